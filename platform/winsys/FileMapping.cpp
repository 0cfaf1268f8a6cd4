// Named file mappings on shm_open/mmap. POSIX keeps a shared memory object until it is unlinked,
// Windows until its last handle or view is gone; the companion file's flocks tell the two apart:
// each handle (with its views) holds LOCK_SH on it, and a process that can take LOCK_EX knows
// that nobody else holds the object. Creating, opening and removing run under a named lock of
// the mapping, so that the test and the unlink or create that follows it are one step.
#include <winsys/FileMapping.h>

#include <halden/HException.h>
#include <halden/HResource.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace winsys {

unsigned long windowsError(int error) {
  switch (error) {
    case 0:
      return errorSuccess;
    case EACCES:
    case EPERM:
      return errorAccessDenied;
    case ENOMEM:
      return errorNotEnoughMemory;
    case EINVAL:
    case EFBIG:
      return errorInvalidParameter;
    case EEXIST:
      return errorAlreadyExists;
    case ENAMETOOLONG:
      return errorFileNameTooLong;
    case EMFILE:
    case ENFILE:
      return errorTooManyOpenFiles;
    case ENOSPC:
      return errorDiskFull;
    default:
      return errorGenFailure;
  }
}

struct FileMapping::Holder {
  HString name;
  HString object;
  HString holderFile;
  int memoryFd = -1; // the open object, while the handle is open
  int holderFd = -1; // LOCK_SH on the companion file while the handle or a view lives
  std::uint64_t size = 0;
  pid_t owner = getpid(); // a forked child shares the holder's lock, it does not own it
  ~Holder();
};

namespace {

// FNV-1a: the same in every process and every build, so long names meet.
std::uint64_t stableHash(const std::string& text) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string plainName(const HString& name) {
  std::string out;
  bool changed = false;
  for (char c : name.std()) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_' || c == '.';
    out += plain ? c : '_';
    changed = changed || !plain;
  }
  if (!out.empty() && out[0] == '.') {
    out[0] = '_';
    changed = true;
  }
  // Names that had to change, or that are too long for the system, keep apart by a hash.
  if (changed || out.size() > 200) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(stableHash(name.std())));
    out = out.substr(0, 180) + "-" + hash;
  }
  return out;
}

// What a process keeps per mapping name: the named lock that serialises create, open and remove
// between processes and threads, and the companion file's name. Kept for the life of the
// process (per user), as the lock slots themselves are, so that opening again costs no directory
// checks.
struct NameEntry {
  std::unique_ptr<HSharedResource> guard;
  HString holderFile;
};

NameEntry& entryFor(const HString& name) {
  static auto* mutex = new std::mutex;
  static auto* entries = new std::map<std::string, NameEntry>;
  std::lock_guard<std::mutex> lock(*mutex);
  // A process that changed its user has its own lock directory.
  NameEntry& entry = (*entries)[std::to_string(geteuid()) + "/" + name.std()];
  if (!entry.guard) {
    std::string plain = plainName(name);
    entry.holderFile = HSharedResource::lockDirectory() + "/" + HString(plain) + ".map";
    entry.guard = std::make_unique<HSharedResource>("mapping-" + HString(plain));
  }
  return entry;
}

int openHolderFile(const HString& path, unsigned long& error) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = windowsError(errno);
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    ::close(fd);
    error = errorAccessDenied;
    return -1;
  }
  return fd;
}

int flockRetry(int fd, int operation) {
  int rc;
  do rc = ::flock(fd, operation);
  while (rc != 0 && errno == EINTR);
  return rc;
}

struct View {
  std::size_t length;
  std::shared_ptr<FileMapping::Holder> holder;
};

struct Views {
  std::mutex mutex;
  std::map<void*, View> byAddress;
};

Views& views() {
  static Views* v = new Views; // outlives every static that may still unmap
  return *v;
}

} // namespace

FileMapping::Holder::~Holder() {
  if (memoryFd >= 0) ::close(memoryFd);
  if (holderFd < 0) return;
  if (owner != getpid()) {
    ::close(holderFd);
    return;
  }
  try {
    HResourceLock lock(*entryFor(name).guard);
    // Our own lock turns exclusive only when no other handle or view holds the object; losing
    // the shared one on the way does not matter, as it is closed next.
    if (flockRetry(holderFd, LOCK_EX | LOCK_NB) == 0) ::shm_unlink(object.c_str());
    ::close(holderFd);
  } catch (...) {
    // Without the guard the object stays; the next creator finds it unheld and removes it.
    ::close(holderFd);
  }
}

HString FileMapping::objectName(const HString& name) { return "/" + HString(plainName(name)); }

HString FileMapping::holderFileName(const HString& name) { return entryFor(name).holderFile; }

bool FileMapping::exists(const HString& name) {
  int fd = ::shm_open(objectName(name).c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

FileMapping::FileMapping(std::shared_ptr<Holder> holder) : holder_(std::move(holder)) {}

FileMapping::~FileMapping() {
  if (holder_->memoryFd >= 0) ::close(holder_->memoryFd);
  holder_->memoryFd = -1;
}

std::uint64_t FileMapping::size() const { return holder_->size; }
const HString& FileMapping::name() const { return holder_->name; }

std::unique_ptr<FileMapping> FileMapping::create(const HString& name, std::uint64_t size,
                                                 unsigned long& lastError) {
  if (name.isEmpty() || size == 0 || size > std::uint64_t(PTRDIFF_MAX)) {
    lastError = errorInvalidParameter;
    return nullptr;
  }
  auto holder = std::make_shared<Holder>();
  holder->name = name;
  holder->object = objectName(name);
  NameEntry& entry = entryFor(name);
  HResourceLock lock(*entry.guard);
  holder->holderFile = entry.holderFile;
  // Until the object is ours the holder must not remove anything when it goes.
  int holderFd = openHolderFile(holder->holderFile, lastError);
  if (holderFd < 0) return nullptr;
  auto fail = [&](int error) {
    lastError = windowsError(error);
    ::close(holderFd);
    return nullptr;
  };

  bool unheld = flockRetry(holderFd, LOCK_EX | LOCK_NB) == 0;
  if (!unheld && errno != EWOULDBLOCK) return fail(errno);
  int fd = -1;
  if (!unheld) {
    fd = ::shm_open(holder->object.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0 && errno != ENOENT) return fail(errno);
    if (fd >= 0) {
      // Only a mapping of this user is ever used, whoever made the name.
      struct stat st;
      int statError = fstat(fd, &st) != 0 ? errno : st.st_uid != geteuid() ? EACCES : 0;
      if (statError != 0) {
        ::close(fd);
        return fail(statError);
      }
      if (flockRetry(holderFd, LOCK_SH) != 0) {
        int error = errno;
        ::close(fd);
        return fail(error);
      }
      holder->memoryFd = fd;
      holder->holderFd = holderFd;
      holder->size = std::uint64_t(st.st_size);
      lastError = errorAlreadyExists;
      return std::unique_ptr<FileMapping>(new FileMapping(holder));
    }
  } else {
    // Nobody holds it: whatever is left over belongs to a process that is gone.
    ::shm_unlink(holder->object.c_str());
  }

  fd = ::shm_open(holder->object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  // An object that nobody of ours holds and that could not be removed is another user's.
  if (fd < 0) return fail(errno == EEXIST ? EACCES : errno);
  // shm_open applies the umask; the mode is the access list, so it is set exactly.
  if (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, off_t(size)) != 0) {
    int error = errno;
    ::close(fd);
    ::shm_unlink(holder->object.c_str());
    return fail(error);
  }
  if (flockRetry(holderFd, LOCK_SH) != 0) {
    int error = errno;
    ::close(fd);
    ::shm_unlink(holder->object.c_str());
    return fail(error);
  }
  holder->memoryFd = fd;
  holder->holderFd = holderFd;
  holder->size = size;
  lastError = errorSuccess;
  return std::unique_ptr<FileMapping>(new FileMapping(holder));
}

void* FileMapping::mapView(unsigned long& error) {
  if (holder_->memoryFd < 0) {
    error = errorInvalidParameter;
    return nullptr;
  }
  // Populated at once: the caller reads the whole of it, and one call beats a fault per page.
  void* address = ::mmap(nullptr, std::size_t(holder_->size), PROT_READ | PROT_WRITE,
                         MAP_SHARED | MAP_POPULATE, holder_->memoryFd, 0);
  if (address == MAP_FAILED) {
    error = windowsError(errno);
    return nullptr;
  }
  Views& v = views();
  std::lock_guard<std::mutex> guard(v.mutex);
  v.byAddress[address] = View{std::size_t(holder_->size), holder_};
  error = errorSuccess;
  return address;
}

bool unmapViewOfFile(void* address) {
  std::shared_ptr<FileMapping::Holder> holder;
  {
    Views& v = views();
    std::lock_guard<std::mutex> guard(v.mutex);
    auto it = v.byAddress.find(address);
    if (it == v.byAddress.end()) return false;
    ::munmap(address, it->second.length);
    holder = std::move(it->second.holder);
    v.byAddress.erase(it);
  }
  return true; // the holder, when it was the last, lets go outside the views' lock
}

} // namespace winsys
