// Locks of the class library: a private (in-process, re-entrant) resource, a named resource
// shared between processes, and the scoped lock that holds either with unlimited wait.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>
#include <kyt/ThreadSafety.h>

#include <memory>
#include <mutex>

class KYT_EXPORT KYT_CAPABILITY("resource") HResource {
public:
  virtual ~HResource();
  virtual void lock() KYT_ACQUIRE() = 0;
  virtual void unlock() KYT_RELEASE() = 0;
};

// A lock for the threads of one process; the holding thread may take it again.
class KYT_EXPORT KYT_CAPABILITY("resource") HPrivateResource : public HResource {
public:
  HPrivateResource();
  ~HPrivateResource() override;
  HPrivateResource(const HPrivateResource&) = delete;
  HPrivateResource& operator=(const HPrivateResource&) = delete;
  void lock() override KYT_ACQUIRE();
  void unlock() override KYT_RELEASE();

private:
  std::recursive_mutex mutex_;
};

// A lock named across processes: every object of the same name, in this process or another,
// excludes the others. Stands on flock of "<lock directory>/<name>.lock", so the system frees
// it when the holder dies. The holding thread may take it again.
class KYT_EXPORT HSharedResource : public HResource {
public:
  // Raises HInvalidParameter for an empty name and HAccessError when the lock directory or
  // the lock file cannot be used.
  explicit HSharedResource(const HString& name);
  ~HSharedResource() override;
  HSharedResource(const HSharedResource&) = delete;
  HSharedResource& operator=(const HSharedResource&) = delete;
  void lock() override;
  void unlock() override;
  const HString& name() const { return name_; }
  // The lock file that stands for the name.
  HString lockFileName() const;

  // $XDG_RUNTIME_DIR/kyt, else (and when XDG_RUNTIME_DIR is /tmp/kyt-<uid> itself)
  // /tmp/kyt-<uid>: created with mode 0700 and refused unless it is a real directory of ours.
  // Raises HAccessError.
  static HString lockDirectory();
  // The name as a file name: bytes other than letters, digits, '-', '_' and '.' become '_',
  // a leading '.' too, so that no name escapes the directory.
  static HString fileNameFor(const HString& name);

  struct Slot;

private:
  HString name_;
  std::shared_ptr<Slot> slot_;
};

// Holds a resource from construction to destruction, waiting as long as it takes.
class KYT_EXPORT KYT_SCOPED_CAPABILITY HResourceLock {
public:
  explicit HResourceLock(HResource& resource) KYT_ACQUIRE(resource) : resource_(resource) {
    resource_.lock();
  }
  ~HResourceLock() KYT_RELEASE() { resource_.unlock(); }
  HResourceLock(const HResourceLock&) = delete;
  HResourceLock& operator=(const HResourceLock&) = delete;

private:
  HResource& resource_;
};
