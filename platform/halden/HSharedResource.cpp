// Named lock across processes: flock on a file in the runtime lock directory. flock does not
// exclude two descriptors of one process from each other in a useful way, so every object of
// one name in a process shares one slot: a recursive mutex for the threads, one descriptor
// for the flock, and a depth so that only the outermost lock and unlock touch the file.
#include <halden/HException.h>
#include <halden/HResource.h>

#include <cerrno>
#include <cstdlib>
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

// Opens the lock file once per process; the caller holds the slot's mutex.
void openFor(HSharedResource::Slot& slot) {
  if (slot.fd >= 0) return;
  int fd = open(slot.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) refuse("cannot open the lock file", slot.path, errno);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    refuse("the lock file is not a file of ours:", slot.path, 0);
  }
  slot.fd = fd;
}

// Slots live as long as the process: a name is locked again and again by short-lived objects.
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<HSharedResource::Slot>> slots;
};

Registry& registry();

// A forked child holds none of its parent's locks: the mutexes may have been held by threads the
// child does not have, and the inherited descriptors share the parent's flock (closing them is
// safe, unlocking them would free the parent's lock).
void resetInChild() {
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

Registry& registry() {
  static Registry* r = [] {
    auto* created = new Registry;
    pthread_atfork(nullptr, nullptr, resetInChild);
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
  return slot;
}

} // namespace

HString HSharedResource::lockDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    checkOwnDirectory(runtime);
    HString dir = HString(runtime) + "/kyt";
    checkOwnDirectory(dir);
    return dir;
  }
  HString dir = "/tmp/kyt-" + HString(static_cast<unsigned long>(geteuid()));
  checkOwnDirectory(dir);
  return dir;
}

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
  std::lock_guard<std::recursive_mutex> guard(slot_->mutex);
  openFor(*slot_);
}

HSharedResource::~HSharedResource() = default;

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
  while (flock(slot_->fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    int error = errno;
    slot_->mutex.unlock();
    refuse("cannot lock", slot_->path, error);
  }
  slot_->depth = 1;
}

void HSharedResource::unlock() {
  if (slot_->depth <= 0) return;
  if (--slot_->depth == 0) flock(slot_->fd, LOCK_UN);
  slot_->mutex.unlock();
}
