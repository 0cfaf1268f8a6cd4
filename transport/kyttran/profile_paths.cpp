// Where the transport profile is: the environment directory, the profile path, and the texts
// that the directory service hands out.
#include "profile_internal.h"

#include <kyttran/directory.h>

#include <fileio/SafeFile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace kyttran {

namespace profile {

namespace {

using KeptTexts = std::unordered_map<std::string, std::unique_ptr<std::string>>;
using HandedOutPaths = std::unordered_set<const char*>;

std::mutex& keptLock() {
  static std::mutex m;
  return m;
}

KeptTexts& keptTexts() {
  static KeptTexts* texts = new KeptTexts; // never destroyed: SPPAs may outlive static exit
  return *texts;
}

HandedOutPaths& handedOutPaths() {
  static HandedOutPaths* paths = new HandedOutPaths;
  return *paths;
}

char* keepLocked(std::string_view text) {
  auto& texts = keptTexts();
  auto it = texts.find(std::string(text));
  if (it != texts.end()) return it->second->data();
  // A copy of its own, so that a caller writing into it cannot change the key.
  auto copy = std::make_unique<std::string>(text);
  char* p = copy->data();
  texts.emplace(std::string(text), std::move(copy));
  return p;
}

std::string withSlashes(std::string text) {
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return text;
}

} // namespace

char* keep(std::string_view text) {
  std::lock_guard<std::mutex> lock(keptLock());
  return keepLocked(text);
}

char* handOutPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(keptLock());
  char* p = keepLocked(path);
  handedOutPaths().insert(p);
  return p;
}

EnvironmentDirectory readEnvironmentDirectory() {
  EnvironmentDirectory env;
  const char* value = std::getenv("KYT_DIR");
  std::string dir = value != nullptr ? value : "";
  if (dir.size() > KYTT_ENV_DIR_MAX) dir.clear();
  dir = withSlashes(std::move(dir));
  if (dir.empty() || dir.back() != '/') dir.push_back('/');
  errno = 0;
  if (kyttdck(dir.c_str()) != 0) {
    env.dir = std::move(dir);
    return env;
  }
  env.error = errno != 0 ? errno : ENOENT;
  env.missing = true;
  env.dir = std::move(dir); // kept for the error text; the caller empties it
  return env;
}

std::string profilePath(const std::string& dir, const char* profileFile) {
  {
    std::lock_guard<std::mutex> lock(keptLock());
    if (profileFile != nullptr && handedOutPaths().count(profileFile) != 0) return profileFile;
  }
  if (profileFile == nullptr || *profileFile == '\0') return dir + KYTT_PROFILE_NAME;
  std::string name = withSlashes(profileFile);
  if (name.front() == '/') return name;
  return dir + name;
}

std::FILE* openProfile(const std::string& path) {
  // Opened without waiting, so that a FIFO cannot hold the service; only a plain file of a
  // profile's size is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st;
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  } else if (static_cast<unsigned long long>(st.st_size) > fileio::kReadLimit) {
    error = EFBIG;
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
  }
  std::FILE* f = error == 0 ? ::fdopen(fd, "r") : nullptr;
  if (f == nullptr) {
    if (error == 0) error = errno;
    ::close(fd);
    errno = error;
  }
  return f;
}

} // namespace profile

bool isBareProgramName(const char* name) {
  if (name == nullptr || *name == '\0') return false;
  return std::strpbrk(name, "/\\") == nullptr;
}

} // namespace kyttran
