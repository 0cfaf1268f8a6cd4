// Platform services of the log and trace code.
#include "KytAPIPlatform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace {

// A named lock: an flock on a file of the runtime lock directory, held with an in-process
// mutex so that threads of one process wait for each other as processes do.
struct NamedLock {
  std::string path;
  std::mutex inProcess;
  int fd = -1;
};

std::string lockDirectory() {
  std::string dir;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) dir = std::string(runtime) + "/kyt";
  else dir = "/tmp/kyt-" + std::to_string(getuid());
  mkdir(dir.c_str(), 0700);
  return dir;
}

} // namespace

namespace kytcore {

HSharedResource* createSharedResource(const HString& name) {
  auto* lock = new NamedLock;
  lock->path = lockDirectory() + "/" + name.std() + ".lock";
  return reinterpret_cast<HSharedResource*>(lock);
}

void lockResource(HSharedResource* resource) {
  auto* lock = reinterpret_cast<NamedLock*>(resource);
  lock->inProcess.lock();
  lock->fd = open(lock->path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock->fd < 0) return; // without the file, threads of this process still wait for each other
  while (flock(lock->fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

void unlockResource(HSharedResource* resource) {
  auto* lock = reinterpret_cast<NamedLock*>(resource);
  if (lock->fd >= 0) {
    flock(lock->fd, LOCK_UN);
    close(lock->fd);
    lock->fd = -1;
  }
  lock->inProcess.unlock();
}

unsigned long registerWindowMessage(const HString& name) {
  static std::mutex guard;
  static std::map<std::string, unsigned long> numbers;
  std::lock_guard<std::mutex> hold(guard);
  return numbers.emplace(name.std(), 0xC000 + numbers.size()).first->second;
}

long processId() { return static_cast<long>(getpid()); }
long threadId() { return static_cast<long>(syscall(SYS_gettid)); }

} // namespace kytcore
