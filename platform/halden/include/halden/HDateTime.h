// Local date and time as text, formatted in the "C" locale whatever the process's locale is.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <ctime>

namespace HDateTime {

// strftime of the local time of the moment (now when 0) with the "C" locale.
KYT_EXPORT HString formatLocal(const char* format, std::time_t moment = 0);
// "%m/%d/%Y": 12/21/2026.
KYT_EXPORT HString localDate(std::time_t moment = 0);
// "%H:%M:%S": 15:04:05.
KYT_EXPORT HString localTime(std::time_t moment = 0);
// "%c" of the "C" locale: Mon Dec 21 15:04:05 2026.
KYT_EXPORT HString localDateTime(std::time_t moment = 0);

} // namespace HDateTime
