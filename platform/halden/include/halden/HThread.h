// Threads of the class library: a function run on an OS thread with at least the stack size the
// caller gives, and waited for without limit. The OS threads come from a small pool: a thread
// whose function has returned parks and runs the next start whose stack size it holds.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <functional>
#include <memory>

class KYT_EXPORT HThread {
public:
  // No thread here initialises a window system; the flag is accepted for the callers that pass it.
  static constexpr bool defaultAutoInitGUI = false;

  HThread();
  // Waits for a thread that is still running, so that it cannot outlive what it works on.
  ~HThread();
  HThread(const HThread&) = delete;
  HThread& operator=(const HThread&) = delete;

  // Bytes of stack for the next start, at least; 0 takes the system's default. Sizes below the
  // system's minimum are raised to it, and sanitizer builds multiply the size, as their frames
  // are larger.
  HThread& setStackSize(unsigned long bytes);
  unsigned long stackSize() const { return stackSize_; }

  // Runs the function on a thread of its own. An exception that leaves the function ends only that
  // thread. Raises HPreconditionViolation when a started thread was not waited for, HException
  // when the system refuses the thread.
  HThread& start(std::function<void()> function, bool autoInitGUI = defaultAutoInitGUI);
  bool isStarted() const;
  // True from start until the function has returned.
  bool isRunning() const;
  // Waits without limit until the function has returned and what it held is destroyed; at once
  // when none was started, it was waited for, or the thread asks for itself.
  HThread& waitFor();
  // The thread's number (as HCurrentThread::id gives it on that thread); 0 before start.
  unsigned long id() const;

  struct State;

private:
  unsigned long stackSize_ = 0;
  std::shared_ptr<State> state_;
};

// The calling thread.
class KYT_EXPORT HCurrentThread {
public:
  // Waits without limit until the thread has ended.
  static void waitFor(HThread& thread) { thread.waitFor(); }
  // A small decimal number, the same for the life of the thread; threads are numbered from 1 in
  // the order they first ask (or are started by HThread).
  static unsigned long id();
};
