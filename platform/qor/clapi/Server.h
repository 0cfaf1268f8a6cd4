// The library's state for the one connection of the process, and the guard every call passes.
#pragma once

#include "CallLock.h"

#include <cstdint>
#include <functional>
#include <string>

struct sqlite3;

namespace qor {

struct Server {
  CallLock mutex;
  sqlite3* db = nullptr;
  std::int64_t session = 0; // row of the sessions table while signed on
  std::string user;         // stored spelling of the signed-on user
};

Server& server();
// Why the last start on this thread failed, for the caller's text and log; why its last call
// failed with XKD_RC_STORAGE or _BUSY, for the same. Each thread reads its own.
std::string& startFailure();
std::string& callFailure();

// Runs body under the library lock, waited for no longer than the call's deadline (XKD_RC_BUSY
// then); refuses with XKD_RC_NOT_STARTED or XKD_RC_NOT_SIGNED_ON first.
// Anything body throws becomes XKD_RC_STORAGE (StoreBusy: XKD_RC_BUSY), with its text on standard
// error under the name of the entry (the calling function unless given).
std::int32_t signedOnCall(const std::function<std::int32_t(Server&)>& body,
                          const char* entry = __builtin_FUNCTION());
// The same without the sign-on check (sign-on and password change carry their own credentials).
std::int32_t startedCall(const std::function<std::int32_t(Server&)>& body,
                         const char* entry = __builtin_FUNCTION());

// Date and time texts of the store, in UTC.
std::string nowText(); // YYYY-MM-DD HH:MM:SS
// What tells a process from a later one that got its number: the boot and its start time.
// Empty where the system does not tell.
std::string processStamp(std::int64_t pid);
// The process of a session is still there: not gone, not a zombie, and its number not reused by
// another process since (an empty stamp, of an older store, checks the number only).
bool sessionAlive(std::int64_t pid, const std::string& stamp);
// Ends sessions whose process is gone; their tokens and locks go with them.
void endDeadSessions(sqlite3* db);

} // namespace qor
