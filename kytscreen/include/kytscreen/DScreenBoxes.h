// The message boxes of the formatted screen, on the frame window of the root screen: errors with
// an OK button and warnings that ask OK or Cancel. A test installs an answerer in their place.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <functional>

class DScreenMessage;

// warning is true for the OK/Cancel boxes; the answer is 1 for OK, 0 for Cancel.
using DScreenBoxAnswerer = std::function<int(const HString& text, bool warning)>;
// Empty: the real boxes are shown.
KYT_EXPORT DScreenBoxAnswerer& screenBoxAnswerer();

KYT_EXPORT void showScreenError(DScreenMessage* root, const HString& text);
// 1 when the user answered OK.
KYT_EXPORT int confirmScreenWarning(DScreenMessage* root, const HString& text);
// The alarm of a refused key: no signal on this platform.
inline void screenAlarm() {}
