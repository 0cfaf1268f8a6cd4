// The library's lock of the process's one connection. Threads take it in the order they came,
// so that none is overtaken again and again while others call, and a thread that waits for it
// gives up at its call's deadline. The thread that holds it may take it again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace qor {

class CallLock {
public:
  // False when the deadline came first.
  bool lockUntil(std::chrono::steady_clock::time_point deadline);
  void lock();
  void unlock();
  // In a child, right after the fork: the holder and the waiters that were other threads of the
  // parent are not there, and the mutex and condition are as they left them.
  void renewInChild();

private:
  bool take(const std::chrono::steady_clock::time_point* deadline); // none: no end

  std::mutex mutex_;
  std::condition_variable turn_;
  std::thread::id owner_;
  int depth_ = 0;
  std::uint64_t nextTicket_ = 0;
  std::deque<std::uint64_t> waiting_; // tickets in the order they came
};

} // namespace qor
