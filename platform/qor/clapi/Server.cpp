// Library state and the guard of every call.
#include "Server.h"

#include "Store.h"

#include "../common/ServerDir.h"

#include <kyt/EntryBoundary.h>
#include <qor/qorclapi.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <new>
#include <vector>

#include <pthread.h>

namespace qor {

Server& server() {
  static Server instance;
  static const bool renewedInChildren =
      ::pthread_atfork(nullptr, nullptr, [] { server().mutex.renewInChild(); }) == 0;
  (void)renewedInChildren;
  return instance;
}

std::string& startFailure() {
  thread_local std::string text;
  return text;
}

std::string& callFailure() {
  thread_local std::string text;
  return text;
}

// The library has no trace of its own: what went wrong inside a call goes to standard error.
// The text is kept too, so that the server program can tell its client why the call failed.
static void reportThrown(const char* entry, const char* text) noexcept {
  std::fprintf(stderr, "qorclapi: %s failed: %s\n", entry, text);
  try {
    callFailure() = text;
  } catch (...) {
  }
}

std::int32_t startedCall(const std::function<std::int32_t(Server&)>& body, const char* entry) {
  // Whatever fails inside a call, the store's own errors or any other, is a failure of the store
  // to the caller: no exception leaves the library.
  return kyt::guardedEntry(
      entry, std::int32_t{XKD_RC_STORAGE},
      [&] {
        Server& s = server();
        CallDeadline deadline;
        if (!s.mutex.lockUntil(CallDeadline::current())) {
          // Another call of the process holds the library all that time, waiting for the store.
          reportThrown(entry, storeBusyText(serverDirectory() + "qorstore.db").c_str());
          return std::int32_t{XKD_RC_BUSY};
        }
        std::lock_guard lock(s.mutex, std::adopt_lock);
        if (!s.db) return std::int32_t{XKD_RC_NOT_STARTED};
        try {
          return body(s);
        } catch (const StoreBusy& busy) {
          // Not a failure of the store: the caller may try the same call again.
          reportThrown(entry, busy.what());
          return std::int32_t{XKD_RC_BUSY};
        }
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

namespace {

std::string firstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The state letter and the start time of /proc/<pid>/stat; false when there is no such process.
// The fields after the name are counted from its closing parenthesis, since a name may hold
// blanks and parentheses of its own.
bool readStat(std::int64_t pid, char& state, std::string& started) {
  std::string line = firstLine("/proc/" + std::to_string(pid) + "/stat");
  std::size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int n = 3; fields >> field; ++n) {
    if (n == 3) state = field.empty() ? '?' : field[0];
    if (n == 22) {
      started = field;
      return true;
    }
  }
  return false;
}

} // namespace

std::string processStamp(std::int64_t pid) {
  char state = '?';
  std::string started;
  std::string boot = firstLine("/proc/sys/kernel/random/boot_id");
  if (boot.empty() || !readStat(pid, state, started)) return {};
  return boot + " " + started;
}

bool sessionAlive(std::int64_t pid, const std::string& stamp) {
  if (pid <= 0) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
  char state = '?';
  std::string started;
  if (!readStat(pid, state, started)) return true; // no /proc: the number is all there is
  if (state == 'Z' || state == 'X') return false;  // killed, not yet reaped by its parent
  return stamp.empty() || stamp == processStamp(pid);
}

void endDeadSessions(sqlite3* db) {
  std::vector<std::int64_t> dead;
  {
    Statement q(db, "SELECT id, pid, process FROM sessions");
    while (q.step())
      if (!sessionAlive(q.integer(1), q.text(2))) dead.push_back(q.integer(0));
  }
  for (std::int64_t id : dead) Statement(db, "DELETE FROM sessions WHERE id = ?").bind(1, id).run();
}

} // namespace qor
