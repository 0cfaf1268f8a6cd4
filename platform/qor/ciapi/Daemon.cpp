// The local server daemon's registration, directories and named resources. The daemon is the
// server directory itself: a named resource is a marker file under resources/ that holds the pid
// of its owner, so that a process that died leaves a resource that the next one may own.
#include "../common/ServerDir.h"

#include <qor/qorciapi.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Lets cooperating processes claim, look up and give back names through files in a shared
// directory. A caller opens first, then signs on, and only then may ask for names; each refused
// step returns a reason code that is also left in the global below. One mutex guards the state
// within the process, while a file lock orders claims between processes. Ownership is therefore
// kept twice, as a name in this process's set and as a pid in the marker, and a release consults
// both.
int qordapi_reason = QORD_REASON_NONE;

namespace {

struct Daemon {
  std::mutex mutex;
  bool open = false;
  std::string program;
  std::set<std::string> owned;
  // Keeps the text behind the pointer that QORDQuery returns; the next query overwrites it.
  std::string queried;
};

Daemon& daemon() {
  static Daemon instance;
  return instance;
}

int16_t fail(int reason) {
  qordapi_reason = reason;
  return static_cast<int16_t>(reason);
}

int16_t succeed() {
  qordapi_reason = QORD_REASON_NONE;
  return 0;
}

std::string markerPath(const std::string& name) {
  return qor::serverDirectory() + "resources/" + name;
}

// Gives -1 when the marker cannot be opened, 0 when it is empty or holds no number, and otherwise
// the pid. A lookup fails only on -1; a claim may take over both -1 and 0.
long markerOwner(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[32] = {};
  ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  return n > 0 ? std::strtol(text, nullptr, 10) : 0;
}

// Signal 0 delivers nothing and only tests for the process. An error other than ESRCH, such as
// EPERM for another user's process, still means that it exists. Pids of 0 and below are kept out
// because kill would address groups of processes.
bool ownerAlive(long pid) {
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}

// Serialises the check and the claim of a name between the processes of one server directory;
// released when closed, also when the process dies.
class ResourceDirectoryLock {
public:
  ResourceDirectoryLock()
      : fd_(::open((qor::serverDirectory() + "resources/.lock").c_str(),
                   O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    if (fd_ < 0) return;
    // A signal can interrupt the wait, so EINTR tries again.
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~ResourceDirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  ResourceDirectoryLock(const ResourceDirectoryLock&) = delete;
  ResourceDirectoryLock& operator=(const ResourceDirectoryLock&) = delete;
  bool held() const { return fd_ >= 0; }

private:
  int fd_;
};

// Writes a file of its own and renames it over the marker, so a reader finds either the old pid or
// the whole new one, never a half-written number.
bool writeMarker(const std::string& path) {
  std::string temporary = path + "." + std::to_string(::getpid()) + ".new";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::string pid = std::to_string(::getpid());
  bool ok = ::write(fd, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size());
  ::close(fd);
  return ok && ::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

KYT_EXTERN_C int16_t QORDOpen(void) {
  Daemon& d = daemon();
  std::lock_guard lock(d.mutex);
  if (!qor::ensureServerDirectory()) return fail(QORD_REASON_NO_DIRECTORY);
  ::mkdir((qor::serverDirectory() + "resources").c_str(), 0700);
  d.open = true;
  return succeed();
}

KYT_EXTERN_C int16_t QORDSignon(const char* program) {
  Daemon& d = daemon();
  std::lock_guard lock(d.mutex);
  if (!d.open) return fail(QORD_REASON_NOT_OPEN);
  if (!program || !*program) return fail(QORD_REASON_INVALID_ARGUMENT);
  d.program = program;
  return succeed();
}

// Ends the sign-on only; the open state and the owned names stay.
KYT_EXTERN_C int16_t QORDSignoff(void) {
  Daemon& d = daemon();
  std::lock_guard lock(d.mutex);
  if (d.program.empty()) return fail(QORD_REASON_NOT_SIGNED_ON);
  d.program.clear();
  return succeed();
}

KYT_EXTERN_C const char* QORDQuery(int item) {
  Daemon& d = daemon();
  std::lock_guard lock(d.mutex);
  d.queried = item == QORD_QUERY_API_DIRECTORY ? qor::serverDirectory() : std::string();
  return d.queried.c_str();
}

KYT_EXTERN_C int16_t QORDGetName(const char* alias, char* buffer, int flags, const char* appendix) {
  Daemon& d = daemon();
  std::lock_guard lock(d.mutex);
  if (!d.open) return fail(QORD_REASON_NOT_OPEN);
  if (d.program.empty()) return fail(QORD_REASON_NOT_SIGNED_ON);
  if (!alias || !*alias || !buffer || (flags != QORD_GET && flags != QORD_OWN_CREATE))
    return fail(QORD_REASON_INVALID_ARGUMENT);
  std::string name = std::string(alias) + (appendix ? appendix : "");
  // A slash would lead out of the resources directory, and a leading dot could name the lock file.
  if (name.size() >= QORD_NAME_SIZE || name.find('/') != std::string::npos || name[0] == '.')
    return fail(QORD_REASON_INVALID_ARGUMENT);
  std::string path = markerPath(name);
  if (flags == QORD_GET) {
    if (markerOwner(path) < 0) return fail(QORD_REASON_NOT_FOUND);
  } else {
    // Held from reading the owner to writing the marker; otherwise two processes could both find a
    // dead owner and both claim the name.
    ResourceDirectoryLock claim;
    if (!claim.held()) return fail(QORD_REASON_NO_DIRECTORY);
    long owner = markerOwner(path);
    // A process may claim its own name again; only another live owner stands in the way.
    if (owner != ::getpid() && ownerAlive(owner)) return fail(QORD_REASON_OWNED_ELSEWHERE);
    if (!writeMarker(path)) return fail(QORD_REASON_NO_DIRECTORY);
    d.owned.insert(name);
  }
  qor::copyField(buffer, QORD_NAME_SIZE, name);
  return succeed();
}

KYT_EXTERN_C int16_t QORDFreeResource(const char* alias, const char* appendix) {
  Daemon& d = daemon();
  std::lock_guard lock(d.mutex);
  if (!d.open) return fail(QORD_REASON_NOT_OPEN);
  if (!alias) return fail(QORD_REASON_INVALID_ARGUMENT);
  std::string name = std::string(alias) + (appendix ? appendix : "");
  if (!d.owned.erase(name)) return fail(QORD_REASON_NOT_FOUND);
  ResourceDirectoryLock claim;
  // The pid is read again because the set alone does not prove ownership: a forked child inherits
  // the set but has another pid, and must leave its parent's marker.
  if (markerOwner(markerPath(name)) == ::getpid()) ::unlink(markerPath(name).c_str());
  return succeed();
}
