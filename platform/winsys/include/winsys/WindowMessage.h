// Registered window messages: a number from 0xC000 up for each name, the same for the same name
// (compared exactly) for the life of the process; nothing is shared with other processes.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

namespace winsys {

inline constexpr unsigned long firstRegisteredMessage = 0xC000;
inline constexpr unsigned long lastRegisteredMessage = 0xFFFF;

// 0 for an empty name or when the numbers are used up: callers then take their fallback.
KYT_EXPORT unsigned long registerWindowMessage(const HString& name);

} // namespace winsys
