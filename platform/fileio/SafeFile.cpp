// Safe opening of files and checks of directories and plug-ins.
#include <fileio/SafeFile.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

namespace {

// Always returns false, so a bool check can refuse with one return fail(...). The reason is a
// phrase without a subject because the path is put in front: "/tmp/a" and "is a symbolic link"
// give "/tmp/a: is a symbolic link".
bool fail(FileError& error, int code, const std::string& path, const std::string& why) {
  error.code = code;
  error.why = why;
  error.text = path + ": " + why;
  return false;
}

// Must directly follow the failed call. errno is copied first, since building the strings may
// change it.
bool failErrno(FileError& error, const std::string& path) {
  int code = errno;
  return fail(error, code, path, std::strerror(code));
}

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a plain file";
}

// Either bit is enough: 0775 and 0757 count as writable by others, 0755 does not.
bool writableByOthers(const struct stat& st) { return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// Compares with the effective user id, the one the kernel uses for file access, and also accepts
// root.
bool trustedOwner(const struct stat& st) { return st.st_uid == geteuid() || st.st_uid == 0; }

// Closes the descriptor on every early return. Copying is deleted because two owners would close
// the same number twice.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Leaves -1 behind, so the destructor closes nothing and the caller owns the descriptor.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

private:
  int fd_;
};

// Works on the text alone: "/a/b.so" gives "/a", "/b.so" gives "/", and "b.so" gives ".".
std::string directoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// On failure out is unchanged and errno is still that of realpath, which the callers pass on
// through failErrno. The resolved text is allocated with malloc, hence the free.
bool realPath(const std::string& path, std::string& out) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return false;
  out = resolved;
  std::free(resolved);
  return true;
}

} // namespace

std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit,
                                           FileError& error, Links links) {
  // O_NONBLOCK makes the open of a FIFO without a writer return at once, so that the type check
  // below can refuse it. O_NOFOLLOW concerns only the last component of the path; links in the
  // directories before it are still followed.
  int flags =
      O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
  Descriptor fd(::open(path.c_str(), flags));
  if (fd.get() < 0) {
    if (errno == ELOOP && links == Links::Refuse) {
      fail(error, ELOOP, path, "is a symbolic link");
      return std::nullopt;
    }
    failErrno(error, path);
    return std::nullopt;
  }
  // Asks the open descriptor, not the path, so the answer is about the file that will be read even
  // if the name is replaced meanwhile.
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) {
    failErrno(error, path);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    fail(error, EINVAL, path, std::string("is ") + kindOf(st.st_mode) + ", not a regular file");
    return std::nullopt;
  }
  std::string tooLarge = "is larger than " + std::to_string(limit) + " bytes";
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    fail(error, EFBIG, path, tooLarge);
    return std::nullopt;
  }
  std::string content;
  // The spare byte leaves room for the read that meets the end: a file of 10 bytes gets a buffer
  // of 11, the first read fills 10 and the next returns 0 without any growth.
  content.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t used = 0;
  // The size may change while it is read: read until the end, never past the bound.
  for (;;) {
    // A full buffer means that the file has grown since fstat. With limit 64 and a buffer of 11
    // the new size is min(4118, 65) = 65; if those 65 bytes fill up as well, the content is over
    // the limit.
    if (used == content.size()) {
      if (content.size() > limit) {
        fail(error, EFBIG, path, tooLarge);
        return std::nullopt;
      }
      content.resize(std::min(content.size() * 2 + 4096, limit + 1));
    }
    ssize_t n = ::read(fd.get(), content.data() + used, content.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failErrno(error, path);
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  if (used > limit) {
    fail(error, EFBIG, path, tooLarge);
    return std::nullopt;
  }
  // Cuts off the unused tail, at least the spare byte when the size has not changed.
  content.resize(used);
  return content;
}

int openPrivateFile(const std::string& path, WriteMode mode, FileError& error) {
  // O_TRUNC is left out because it would empty an existing file before its type and owner are
  // checked; ftruncate does it after them. O_NONBLOCK makes a FIFO without a reader fail with
  // ENXIO instead of waiting for one.
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  // With O_EXCL a link at the path fails with EEXIST, even a dangling one, so ELOOP for a link
  // comes from the other two modes.
  if (mode == WriteMode::CreateNew) flags |= O_EXCL;
  if (mode == WriteMode::Append) flags |= O_APPEND;
  Descriptor fd(::open(path.c_str(), flags, 0600));
  if (fd.get() < 0) {
    if (errno == ELOOP) return fail(error, ELOOP, path, "is a symbolic link"), -1;
    return failErrno(error, path), -1;
  }
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) return failErrno(error, path), -1;
  if (!S_ISREG(st.st_mode))
    return fail(error, EINVAL, path,
                std::string("is ") + kindOf(st.st_mode) + ", not a regular file"),
           -1;
  // Root's files are refused too unless the process runs as root, unlike in checkPluginFile.
  if (st.st_uid != geteuid()) return fail(error, EPERM, path, "belongs to another user"), -1;
  if (mode == WriteMode::Truncate && ftruncate(fd.get(), 0) != 0) return failErrno(error, path), -1;
  // Only the opening had to be non-blocking; writes wait as usual.
  int status = fcntl(fd.get(), F_GETFL);
  if (status < 0 || fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0)
    return failErrno(error, path), -1;
  return fd.release();
}

std::FILE* openPrivateStream(const std::string& path, WriteMode mode, FileError& error) {
  int fd = openPrivateFile(path, mode, error);
  if (fd < 0) return nullptr;
  // The "w" of fdopen does not truncate, so it fits CreateNew as well as Truncate. From here on
  // the stream owns the descriptor, and fclose closes it.
  std::FILE* stream = fdopen(fd, mode == WriteMode::Append ? "a" : "w");
  if (!stream) {
    // Before close, which may change errno.
    failErrno(error, path);
    close(fd);
  }
  return stream;
}

bool checkPrivateDirectory(const std::string& path, FileError& error) {
  struct stat st {};
  // lstat looks at the link itself; stat would report the directory behind it.
  if (lstat(path.c_str(), &st) != 0) return failErrno(error, path);
  if (S_ISLNK(st.st_mode)) return fail(error, ELOOP, path, "is a symbolic link, not a directory");
  if (!S_ISDIR(st.st_mode))
    return fail(error, ENOTDIR, path,
                std::string("is ") + kindOf(st.st_mode) + ", not a directory");
  if (st.st_uid != geteuid()) return fail(error, EPERM, path, "belongs to another user");
  if (writableByOthers(st)) return fail(error, EPERM, path, "can be written by other users");
  return true;
}

bool ensurePrivateDirectory(const std::string& path, FileError& error) {
  // Trailing slashes go because lstat on "link/" would follow the link and miss it. "made/"
  // becomes "made", while "/" stays as it is.
  std::string name = path;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  // EEXIST says only that something has this name; the check that follows decides whether it is an
  // acceptable directory.
  if (::mkdir(name.c_str(), 0700) != 0 && errno != EEXIST) return failErrno(error, name);
  return checkPrivateDirectory(name, error);
}

bool checkPluginFile(const std::string& path, FileError& error) {
  if (path.empty() || path.front() != '/')
    return fail(error, EINVAL, path, "is not an absolute path");
  std::string directory;
  // The directory is resolved through all its links, so the checks apply to the real one and the
  // comparison with a link's target below is between two resolved paths.
  if (!realPath(directoryOf(path), directory)) return failErrno(error, path);
  struct stat st {};
  if (stat(directory.c_str(), &st) != 0) return failErrno(error, path);
  if (!trustedOwner(st))
    return fail(error, EPERM, path, "lies in " + directory + ", which belongs to another user");
  if (writableByOthers(st))
    return fail(error, EPERM, path,
                "lies in " + directory + ", which can be written by other users");
  if (lstat(path.c_str(), &st) != 0) return failErrno(error, path);
  if (S_ISLNK(st.st_mode)) {
    std::string target;
    if (!realPath(path, target)) return failErrno(error, path);
    // The parents must be equal: a link in /p to /p/good.so passes, one to /p/sub/good.so does
    // not.
    if (directoryOf(target) != directory)
      return fail(error, EPERM, path, "is a link out of its directory");
  }
  // Overwrites the lstat result, so for a link the type, owner and mode checks below apply to its
  // target.
  if (stat(path.c_str(), &st) != 0) return failErrno(error, path);
  if (!S_ISREG(st.st_mode))
    return fail(error, EINVAL, path,
                std::string("is ") + kindOf(st.st_mode) + ", not a regular file");
  if (!trustedOwner(st)) return fail(error, EPERM, path, "belongs to another user");
  if (writableByOthers(st)) return fail(error, EPERM, path, "can be written by other users");
  return true;
}

} // namespace fileio
