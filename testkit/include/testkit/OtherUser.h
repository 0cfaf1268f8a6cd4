// Runs a check as another user, for the cases that only a user without rights can show (an
// unreadable file). Only root can switch; callers skip with that reason otherwise.
#pragma once

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace testkit {

inline constexpr uid_t kOtherUser = 65534; // nobody

inline bool canSwitchUser() { return geteuid() == 0; }

// True when body returned true in a child process that runs as kOtherUser.
inline bool holdsAsOtherUser(const std::function<bool()>& body) {
  pid_t child = fork();
  if (child == 0) {
    bool held = setgid(kOtherUser) == 0 && setuid(kOtherUser) == 0 && body();
    _exit(held ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace testkit
