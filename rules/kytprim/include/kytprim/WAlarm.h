// The alarm of the formatted screen's entry fields when they refuse a key or an input that is
// too long. The rule primitives raise no alarm of their own: no sound, no message, no state.
#pragma once

#include <kyt/Export.h>

KYT_EXPORT void WAlarm();
