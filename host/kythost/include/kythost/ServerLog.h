// The server-log records of the server program: the two records around every call of the server
// library, and the record of an own reply text.
#pragma once

#include <halden/HString.h>

namespace kythost {

// "function called by <caller>" before a call, "returned to <caller> with rc=<rc>" after it.
void logCallStart(const char* caller, const char* source, int line);
void logCallEnd(const char* caller, const char* source, int line, long rc);
// "failed for <caller>: <reason>" after a call that failed with a reason of its own.
void logCallFailure(const char* caller, const char* source, int line, const char* reason);

} // namespace kythost
