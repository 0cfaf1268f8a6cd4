// Clang's thread safety analysis: the annotations say which lock guards which member, and a
// clang build with -Wthread-safety checks every access. Other compilers see nothing of them.
#pragma once

#include <mutex>

#if defined(__clang__)
#define KYT_TS(x) __attribute__((x))
#else
#define KYT_TS(x)
#endif

#define KYT_CAPABILITY(name) KYT_TS(capability(name))
#define KYT_SCOPED_CAPABILITY KYT_TS(scoped_lockable)
#define KYT_GUARDED_BY(m) KYT_TS(guarded_by(m))
#define KYT_PT_GUARDED_BY(m) KYT_TS(pt_guarded_by(m))
#define KYT_REQUIRES(...) KYT_TS(requires_capability(__VA_ARGS__))
#define KYT_EXCLUDES(...) KYT_TS(locks_excluded(__VA_ARGS__))
#define KYT_ACQUIRE(...) KYT_TS(acquire_capability(__VA_ARGS__))
#define KYT_RELEASE(...) KYT_TS(release_capability(__VA_ARGS__))
#define KYT_NO_THREAD_SAFETY_ANALYSIS KYT_TS(no_thread_safety_analysis)

namespace kyt {

// std::mutex as a capability the analysis knows.
class KYT_CAPABILITY("mutex") Mutex {
public:
  void lock() KYT_ACQUIRE() { m_.lock(); }
  void unlock() KYT_RELEASE() { m_.unlock(); }

private:
  std::mutex m_;
};

class KYT_SCOPED_CAPABILITY MutexLock {
public:
  explicit MutexLock(Mutex& m) KYT_ACQUIRE(m) : m_(m) { m_.lock(); }
  ~MutexLock() KYT_RELEASE() { m_.unlock(); }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

private:
  Mutex& m_;
};

} // namespace kyt
