// The wait pointer of a frame window while the system works for it: the frame shows the
// system's wait pointer and takes no input until the pointer is reset.
#pragma once

#include <kyt/Export.h>

class HFrameWindow;

// Gives the frame the system's wait pointer, then disables it; nothing for a null frame.
KYT_EXPORT void setPointerToWait(HFrameWindow* frame);
// Enables the frame, then gives it back the default pointer; nothing for a null frame.
KYT_EXPORT void resetPointer(HFrameWindow* frame);
