// The message boxes of the formatted screen, on the frame window of the root screen: errors with
// an OK button and warnings that ask OK or Cancel. A root made with an answerer (the screen
// maker's) has its boxes answered by it instead.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class DScreenMessage;

KYT_EXPORT void showScreenError(DScreenMessage* root, const HString& text);
// 1 when the user answered OK.
KYT_EXPORT int confirmScreenWarning(DScreenMessage* root, const HString& text);
// The alarm of a refused key: no signal on this platform.
inline void screenAlarm() {}
