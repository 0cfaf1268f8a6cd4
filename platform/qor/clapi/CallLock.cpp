// The library's lock, taken in turn.
#include "CallLock.h"

#include <algorithm>
#include <new>

namespace qor {

bool CallLock::lockUntil(std::chrono::steady_clock::time_point deadline) {
  return take(&deadline);
}

void CallLock::lock() { take(nullptr); }

bool CallLock::take(const std::chrono::steady_clock::time_point* deadline) {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock lock(mutex_);
  if (depth_ > 0 && owner_ == self) {
    ++depth_;
    return true;
  }
  if (depth_ == 0 && waiting_.empty()) {
    owner_ = self;
    depth_ = 1;
    return true;
  }
  const std::uint64_t ticket = nextTicket_++;
  waiting_.push_back(ticket);
  const auto mine = [&] { return depth_ == 0 && waiting_.front() == ticket; };
  if (!deadline) {
    turn_.wait(lock, mine);
  } else if (!turn_.wait_until(lock, *deadline, mine)) {
    waiting_.erase(std::find(waiting_.begin(), waiting_.end(), ticket));
    // The next one may be first now.
    turn_.notify_all();
    return false;
  }
  waiting_.pop_front();
  owner_ = self;
  depth_ = 1;
  return true;
}

void CallLock::unlock() {
  std::lock_guard lock(mutex_);
  if (--depth_ > 0) return;
  owner_ = std::thread::id();
  if (!waiting_.empty()) turn_.notify_all();
}

void CallLock::renewInChild() {
  ::new (&mutex_) std::mutex;
  ::new (&turn_) std::condition_variable;
  // The thread that forked may be inside a call and will leave it; no other thread can.
  if (owner_ != std::this_thread::get_id()) {
    owner_ = std::thread::id();
    depth_ = 0;
  }
  waiting_.clear();
}

} // namespace qor
