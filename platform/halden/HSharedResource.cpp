// Named lock across processes: flock on a file in the runtime lock directory. flock does not
// exclude two descriptors of one process from each other in a useful way, so every object of
// one name in a process shares one slot: a recursive mutex for the threads, one descriptor
// for the flock, kept while the process uses the name, and a depth so that only the outermost
// lock and unlock touch the file.
//
// A lock file goes when the last object of its name in a process is gone and the name is no
// longer among the few that the process keeps open for its next use, or when the process
// exits. It is removed only by a process that holds its flock, and a lock taken on a file that
// was removed meanwhile (its link count is 0) is dropped and taken again on the file that now
// stands at the path: the flock of a removed file excludes nobody.
#include <halden/HException.h>
#include <halden/HResource.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <map>
#include <new>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

struct HSharedResource::Slot {
  std::recursive_mutex mutex;
  HString path;
  int fd = -1;
  int depth = 0; // only the outermost lock and unlock of this process touch the file
  int users = 0; // objects of the name, under the registry's mutex
};

namespace {

HString errnoText(int error) {
  return HString(std::error_code(error, std::generic_category()).message());
}

[[noreturn]] void refuse(const HString& what, const HString& path, int error) {
  HString text = what + " " + path;
  if (error != 0) text += ": " + errnoText(error);
  HALDEN_THROW(HAccessError(text.c_str()));
}

void checkOwnDirectory(const HString& dir) {
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    refuse("cannot create the lock directory", dir, errno);
  struct stat st;
  if (lstat(dir.c_str(), &st) != 0) refuse("cannot use the lock directory", dir, errno);
  if (!S_ISDIR(st.st_mode)) refuse("the lock directory is not a directory:", dir, 0);
  if (st.st_uid != geteuid()) refuse("the lock directory belongs to another user:", dir, 0);
  if ((st.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0)
    refuse("cannot restrict the lock directory", dir, errno);
}

// The lock directory as found for the user and the runtime directory setting it was found
// under: made and checked once per process, and again when either changes or the directory went
// away.
struct DirectoryCache {
  std::mutex mutex;
  bool known = false;
  std::string runtime; // XDG_RUNTIME_DIR as it was, "\0" when unset
  uid_t user = 0;
  HString dir;
};

DirectoryCache& directoryCache() {
  static auto* cache = new DirectoryCache; // never destroyed: locks are taken during exit
  return *cache;
}

HString findLockDirectory() {
  const HString own = "/tmp/kyt-" + HString(static_cast<unsigned long>(geteuid()));
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // A window program without a runtime directory takes this one as its runtime directory: its
  // locks stay where those of the programs without one are.
  if (runtime && runtime[0] == '/' && own != runtime) {
    checkOwnDirectory(runtime);
    HString dir = HString(runtime) + "/kyt";
    checkOwnDirectory(dir);
    return dir;
  }
  checkOwnDirectory(own);
  return own;
}

HString cachedLockDirectory(bool again) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string setting = runtime ? std::string(runtime) : std::string(1, '\0');
  DirectoryCache& cache = directoryCache();
  std::lock_guard<std::mutex> guard(cache.mutex);
  uid_t user = geteuid();
  if (!again && cache.known && cache.runtime == setting && cache.user == user) return cache.dir;
  cache.known = false;
  cache.dir = findLockDirectory();
  cache.runtime = setting;
  cache.user = user;
  cache.known = true;
  return cache.dir;
}

// Opens the lock file once per process use of the name; the caller holds the slot's mutex.
void openFor(HSharedResource::Slot& slot) {
  if (slot.fd >= 0) return;
  int fd = open(slot.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 && errno == ENOENT) {
    // The directory went away since it was made: make it again.
    cachedLockDirectory(true);
    fd = open(slot.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  }
  if (fd < 0) refuse("cannot open the lock file", slot.path, errno);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    refuse("the lock file is not a file of ours:", slot.path, 0);
  }
  slot.fd = fd;
}

// Names that no object uses any more whose files stay open for their next use, at most.
constexpr std::size_t kKeptUnused = 16;

// A name is locked again and again by short-lived objects: its slot stays while objects use it
// and while it is among the latest unused names.
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<HSharedResource::Slot>> slots;
  std::deque<std::string> unused; // oldest first
};

Registry& registry();

// A forked child holds none of its parent's locks: the mutexes may have been held by threads the
// child does not have, and the inherited descriptors share the parent's flock (closing them is
// safe, unlocking them would free the parent's lock).
void resetInChild() {
  new (&directoryCache().mutex) std::mutex;
  Registry& r = registry();
  new (&r.mutex) std::mutex;
  for (auto& entry : r.slots) {
    HSharedResource::Slot& slot = *entry.second;
    new (&slot.mutex) std::recursive_mutex;
    if (slot.fd >= 0) close(slot.fd);
    slot.fd = -1;
    slot.depth = 0;
  }
}

// Removes the file of a slot that nobody takes any more, when no process holds its lock now;
// a holder elsewhere removes it in its turn. The caller holds the slot's mutex or the slot alone.
void removeFile(HSharedResource::Slot& slot) {
  if (slot.fd < 0) return;
  struct stat st;
  if (flock(slot.fd, LOCK_EX | LOCK_NB) == 0 && fstat(slot.fd, &st) == 0 && st.st_nlink > 0)
    unlink(slot.path.c_str());
  close(slot.fd); // releases the flock
  slot.fd = -1;
}

// At exit the files of the names this process took go, unless a thread holds one now; exit
// never waits for a thread that is busy with the registry.
void removeAtExit() {
  Registry& r = registry();
  std::unique_lock<std::mutex> guard(r.mutex, std::try_to_lock);
  if (!guard.owns_lock()) return;
  for (auto& entry : r.slots) {
    HSharedResource::Slot& slot = *entry.second;
    if (!slot.mutex.try_lock()) continue;
    if (slot.depth == 0) removeFile(slot);
    slot.mutex.unlock();
  }
}

Registry& registry() {
  static Registry* r = [] {
    auto* created = new Registry;
    pthread_atfork(nullptr, nullptr, resetInChild);
    std::atexit(removeAtExit);
    return created;
  }();
  return *r;
}

std::shared_ptr<HSharedResource::Slot> slotFor(const HString& path) {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.mutex);
  auto& slot = r.slots[path.std()];
  if (!slot) {
    slot = std::make_shared<HSharedResource::Slot>();
    slot->path = path;
  }
  if (slot->users++ == 0) {
    auto at = std::find(r.unused.begin(), r.unused.end(), path.std());
    if (at != r.unused.end()) r.unused.erase(at);
  }
  return slot;
}

// The last object of a name is gone: the name joins the unused ones, and the oldest of those
// beyond the bound leaves the process with its file.
void releaseSlot(const std::shared_ptr<HSharedResource::Slot>& slot) {
  std::shared_ptr<HSharedResource::Slot> evicted;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    if (--slot->users > 0) return;
    r.unused.push_back(slot->path.std());
    if (r.unused.size() <= kKeptUnused) return;
    auto at = r.slots.find(r.unused.front());
    r.unused.pop_front();
    if (at == r.slots.end()) return;
    evicted = std::move(at->second);
    r.slots.erase(at);
  }
  // No object reaches the evicted slot any more, and a new object of its name gets a new slot.
  removeFile(*evicted);
}

} // namespace

HString HSharedResource::lockDirectory() { return cachedLockDirectory(false); }

HString HSharedResource::fileNameFor(const HString& name) {
  std::string out;
  for (char c : name.std()) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_' || c == '.';
    out += plain ? c : '_';
  }
  if (!out.empty() && out[0] == '.') out[0] = '_';
  // Keep within NAME_MAX; the hash keeps long names apart.
  if (out.size() > 200)
    out = out.substr(0, 180) + "-" + std::to_string(std::hash<std::string>{}(name.std()));
  return HString(out);
}

HSharedResource::HSharedResource(const HString& name) : name_(name) {
  if (name.isEmpty()) HALDEN_THROW(HInvalidParameter("a shared resource needs a name"));
  slot_ = slotFor(lockDirectory() + "/" + fileNameFor(name) + ".lock");
  try {
    std::lock_guard<std::recursive_mutex> guard(slot_->mutex);
    openFor(*slot_);
  } catch (...) {
    releaseSlot(slot_);
    throw;
  }
}

HSharedResource::~HSharedResource() { releaseSlot(slot_); }

HString HSharedResource::lockFileName() const { return slot_->path; }

void HSharedResource::lock() {
  slot_->mutex.lock();
  if (slot_->depth > 0) {
    ++slot_->depth;
    return;
  }
  try {
    openFor(*slot_);
  } catch (...) {
    slot_->mutex.unlock();
    throw;
  }
  for (;;) {
    if (flock(slot_->fd, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      int error = errno;
      slot_->mutex.unlock();
      refuse("cannot lock", slot_->path, error);
    }
    struct stat st;
    if (fstat(slot_->fd, &st) != 0 || st.st_nlink > 0) break;
    // Removed by its last holder while this process waited: the lock is the new file's.
    close(slot_->fd);
    slot_->fd = -1;
    try {
      openFor(*slot_);
    } catch (...) {
      slot_->mutex.unlock();
      throw;
    }
  }
  slot_->depth = 1;
}

void HSharedResource::unlock() {
  if (slot_->depth <= 0) return;
  if (--slot_->depth == 0) flock(slot_->fd, LOCK_UN);
  slot_->mutex.unlock();
}
