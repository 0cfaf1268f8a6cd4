// The batch log: where KytMPAPICreate, which has no error buffer, says why it made no handle.
#pragma once

#include <halden/HString.h>

namespace kytmpapi {

// The setting that names the batch log file; without it nothing is written.
inline constexpr char batchLogSetting[] = "KYT_BATCH_LOG";

// Appends an exception record to the batch log, as the API log writes one, with the user ID
// and the reason, whole and in one piece; the process's API log stays where it is. A log that
// cannot be written is said once on stderr.
void logHandleNotMade(const HString& userId, const HString& reason);

} // namespace kytmpapi
