// A forked process that sets something up, tells the parent whether that worked and then waits:
// until the parent kills it (what a crashed process leaves behind) or releases it (it then tears
// down and ends). The child ends with _exit, so nothing of the test framework runs twice.
#pragma once

#include <csignal>
#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testkit {

class WaitingChild {
public:
  explicit WaitingChild(const std::function<bool()>& setUp,
                        const std::function<void()>& tearDown = {}) {
    int ready[2], hold[2];
    if (pipe(ready) != 0) return;
    if (pipe(hold) != 0) {
      closeBoth(ready);
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(hold[1]);
      char ok = setUp() ? '1' : '0';
      ssize_t ignored = write(ready[1], &ok, 1);
      char c;
      ignored = read(hold[0], &c, 1); // end of file when the parent releases
      (void)ignored;
      if (tearDown) tearDown();
      _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    hold_ = hold[1];
    char ok = 0;
    ready_ = pid_ > 0 && read(ready[0], &ok, 1) == 1 && ok == '1';
    close(ready[0]);
  }
  WaitingChild(const WaitingChild&) = delete;
  WaitingChild& operator=(const WaitingChild&) = delete;
  ~WaitingChild() { kill(); }

  // Whether the child's set-up worked.
  bool ready() const { return ready_; }
  // Its process id until it is reaped, then -1.
  pid_t pid() const { return pid_; }
  // SIGKILL, then reaps it: true when it died of the signal.
  bool kill() {
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGKILL);
    return reap() && WIFSIGNALED(status_);
  }
  // Lets it tear down and end, and reaps it.
  void release() {
    if (hold_ >= 0) close(hold_);
    hold_ = -1;
    reap();
  }

private:
  static void closeBoth(int fds[2]) {
    close(fds[0]);
    close(fds[1]);
  }
  bool reap() {
    if (pid_ <= 0) return false;
    bool reaped = waitpid(pid_, &status_, 0) == pid_;
    pid_ = -1;
    if (hold_ >= 0) close(hold_);
    hold_ = -1;
    return reaped;
  }

  pid_t pid_ = -1;
  int hold_ = -1;
  int status_ = 0;
  bool ready_ = false;
};

} // namespace testkit
