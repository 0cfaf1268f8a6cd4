// Library state and the guard of every call.
#include "Server.h"

#include "Store.h"

#include <kyt/EntryBoundary.h>
#include <qor/qorclapi.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <new>
#include <vector>

namespace qor {

Server& server() {
  static Server instance;
  return instance;
}

// The library has no trace of its own: what went wrong inside a call goes to standard error.
static void reportThrown(const char* entry, const char* text) noexcept {
  std::fprintf(stderr, "qorclapi: %s failed: %s\n", entry, text);
}

std::int32_t startedCall(const std::function<std::int32_t(Server&)>& body, const char* entry) {
  // Whatever fails inside a call, the store's own errors or any other, is a failure of the store
  // to the caller: no exception leaves the library.
  return kyt::guardedEntry(
      entry, std::int32_t{XKD_RC_STORAGE},
      [&] {
        Server& s = server();
        std::lock_guard lock(s.mutex);
        if (!s.db) return std::int32_t{XKD_RC_NOT_STARTED};
        return body(s);
      },
      reportThrown);
}

std::int32_t signedOnCall(const std::function<std::int32_t(Server&)>& body, const char* entry) {
  return startedCall(
      [&](Server& s) -> std::int32_t {
        if (s.session == 0) return XKD_RC_NOT_SIGNED_ON;
        return body(s);
      },
      entry);
}

std::string nowText() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
  return buffer;
}

bool processAlive(std::int64_t pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

void endDeadSessions(sqlite3* db) {
  std::vector<std::int64_t> dead;
  {
    Statement q(db, "SELECT id, pid FROM sessions");
    while (q.step())
      if (!processAlive(q.integer(1))) dead.push_back(q.integer(0));
  }
  for (std::int64_t id : dead) Statement(db, "DELETE FROM sessions WHERE id = ?").bind(1, id).run();
}

} // namespace qor
