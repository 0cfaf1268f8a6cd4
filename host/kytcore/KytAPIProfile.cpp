// The settings store on a profile file: operations in memory, loading of one application under
// the named lock, and the merged write-back through a temporary file.
#include <fileio/SafeFile.h>
#include <fileio/TextLines.h>

#include <kytcore/KytAPIProfile.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIIniFileLine.h>
#include <kytcore/KytAPIMessageText.h>

#include <halden/HException.h>
#include <halden/HResource.h>

#include <fileio/SafeFile.h>
#include <fileio/TextLines.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const lockName = "kytaplck";
const char* const keyAccessText = "key access error";
const char* const generalAccessText = "General application/key access error.";

// A failure numbered as its text in "kytaexcp.dll".
HAccessError numbered(std::uint32_t id, const HString& insert, const char* function,
                      unsigned long line) {
  KytAPIMessageText text(id, "kytaexcp.dll", insert);
  HAccessError error(text.text().c_str(), id, HException::unrecoverable);
  error.setErrorCodeGroup(KytAPIBasicError::BasicErr);
  error.addLocation(HExceptionLocation("kytaprof", function, line));
  return error;
}

[[noreturn]] void raise(HAccessError error) {
  error.logExceptionData();
  throw error;
}

[[noreturn]] void raiseNotFound(const char* what, const HString& name, const char* function,
                                unsigned long line) {
  HString text = HString(what) + " \"" + name + "\" not found.";
  HAccessError error(text.c_str(), 0, HException::unrecoverable);
  error.addLocation(HExceptionLocation("kytaprof", function, line));
  raise(error);
}

// Runs an operation's body; what it raises leaves as HAccessError, with the newest text of a
// class-library exception or otherText for anything else.
template <class Body>
auto accessing(const char* otherText, Body&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const HException& exception) {
    throw HAccessError(exception.text(0), exception.errorId(), HException::unrecoverable);
  } catch (...) {
    throw HAccessError(otherText, 0, HException::unrecoverable);
  }
}

enum class FileRead { done, missing, failed };

// The whole file. Read errors are told apart from the end of the file, which a stream would
// not do: write-back must never take a half-read file for the whole. A FIFO, a device or a
// file beyond any profile's size is a read error too.
FileRead readFile(const HString& fileName, std::string& content) {
  fileio::FileError error;
  std::optional<std::string> read =
      fileio::readRegularFile(fileName.std(), fileio::kReadLimit, error);
  if (!read) return error.code == ENOENT ? FileRead::missing : FileRead::failed;
  content = std::move(*read);
  return FileRead::done;
}

// Calls each(text, number) for every line that is not empty, with the text as kept in memory and
// the line's number in the file, until each returns false. Lines are taken whole, however long.
template <class Each>
void forEachLine(const std::string& content, Each&& each) {
  std::string_view rest = content;
  unsigned long number = 0;
  for (std::string_view line; fileio::nextLine(rest, line);) {
    ++number;
    if (!line.empty() && !each(KytAPIIniFileLine::fromFile(HString(line.data(), line.size())), number))
      return;
  }
}

// The element of the key, or null.
template <class Set>
auto findIn(const Set& set, const HString& k) -> decltype(&set.elementWithKey(k)) {
  return set.containsElementWithKey(k) ? &set.elementWithKey(k) : nullptr;
}

bool writeAll(int fd, const std::string& content) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// The file that write-back replaces: through a symbolic link, the file it names.
std::filesystem::path replacedPath(const HString& fileName) {
  std::filesystem::path path(fileName.std());
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target;
}

void syncDirectory(const std::filesystem::path& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

} // namespace

KytAPIProfile::KytAPIProfile(const HString& fileName, int writable)
    : fileName_(validate(fileName, writable)), readOnly_(writable == 0 ? 1 : 0) {}

KytAPIProfile::KytAPIProfile(const KytAPIProfile&) : readOnly_(1) {
  raise(numbered(KytAPIBasicError::ProfileFunction, "",
                 "KytAPIProfile::KytAPIProfile(const KytAPIProfile&)", __LINE__));
}

KytAPIProfile& KytAPIProfile::operator=(const KytAPIProfile& other) {
  if (this == &other) return *this;
  fileName_ = other.fileName_;
  defaultApplicationName_ = other.defaultApplicationName_;
  applications_ = other.applications_;
  lines_ = other.lines_;
  workingKeys_ = other.workingKeys_;
  defaultLoaded_ = other.defaultLoaded_;
  flushed_ = false;
  return *this;
}

KytAPIProfile::~KytAPIProfile() {
  if (readOnly_ || flushed_) return;
  // A destructor must not throw: the failure is logged, where it was raised or here.
  try {
    writeBack();
  } catch (const HException&) {
  } catch (...) {
    HAccessError error("The profile could not be written back.", 0, HException::unrecoverable);
    error.addLocation(HExceptionLocation("kytaprof", "KytAPIProfile::~KytAPIProfile()", __LINE__));
    error.logExceptionData();
  }
}

HString KytAPIProfile::name() const { return fileName_; }

HString KytAPIProfile::defaultApplicationName() const { return defaultApplicationName_; }

KytAPIProfile& KytAPIProfile::setDefaultApplicationName(const char* name) {
  try {
    if (!workingKeys_.isEmpty() && !defaultApplicationName_.isEmpty())
      applications_.addOrReplaceElementWithKey(
          KytAPIIniFileAppl(defaultApplicationName_, workingKeys_));
    defaultApplicationName_ = name ? HString(name) : HString();
    workingKeys_.removeAll();
    defaultLoaded_ = defaultApplicationName_.isEmpty();
    loadDefault();
  } catch (...) {
    workingKeys_.removeAll();
  }
  return *this;
}

KytAPIProfile& KytAPIProfile::addOrReplaceElementWithKey(const char* key, long value,
                                                         const char* application) {
  return addOrReplaceElementWithKey(key, HString(value), application);
}

KytAPIProfile& KytAPIProfile::addOrReplaceElementWithKey(const char* key, const HString& value,
                                                         const char* application) {
  Target t = target(application, key, true);
  return accessing(keyAccessText, [&]() -> KytAPIProfile& {
    if (t.isDefault) {
      loadDefault();
      workingKeys_.addOrReplaceElementWithKey(KytAPIIniFileKey(key, value));
    } else {
      KytAPIIniFileKeys keys;
      if (const KytAPIIniFileAppl* appl = load(t.name)) keys = appl->keys();
      keys.addOrReplaceElementWithKey(KytAPIIniFileKey(key, value));
      applications_.addOrReplaceElementWithKey(KytAPIIniFileAppl(t.name, keys));
    }
    flushed_ = false;
    return *this;
  });
}

KytAPIProfile& KytAPIProfile::deleteElementWithApplication(const char* application) {
  Target t = target(application, nullptr, false);
  return accessing(keyAccessText, [&]() -> KytAPIProfile& {
    load(t.name);
    applications_.removeElementWithKey(t.name);
    if (t.isDefault) {
      workingKeys_.removeAll();
      defaultLoaded_ = true;
    }
    flushed_ = false;
    return *this;
  });
}

KytAPIProfile& KytAPIProfile::deleteElementWithKey(const char* key, const char* application) {
  Target t = target(application, key, true);
  return accessing(keyAccessText, [&]() -> KytAPIProfile& {
    flushed_ = false;
    if (t.isDefault) {
      loadDefault();
      workingKeys_.removeElementWithKey(key);
      if (workingKeys_.isEmpty()) applications_.removeElementWithKey(t.name);
      return *this;
    }
    const KytAPIIniFileAppl* appl = load(t.name);
    if (!appl) return *this;
    KytAPIIniFileKeys keys = appl->keys();
    keys.removeElementWithKey(key);
    if (keys.isEmpty())
      applications_.removeElementWithKey(t.name);
    else
      applications_.addOrReplaceElementWithKey(KytAPIIniFileAppl(t.name, keys));
    return *this;
  });
}

HString KytAPIProfile::elementWithKey(const char* key, const char* application) {
  Target t = target(application, key, true);
  return accessing(generalAccessText, [&] { return valueOf(t, key); });
}

long KytAPIProfile::integerWithKey(const char* key, const char* application) {
  Target t = target(application, key, true);
  return accessing(generalAccessText, [&] { return static_cast<long>(valueOf(t, key).asInt()); });
}

std::optional<HString> KytAPIProfile::valueWithKey(const char* key, const char* application) {
  Target t = target(application, key, true);
  return accessing(generalAccessText, [&]() -> std::optional<HString> {
    const KytAPIIniFileKeys* keys = keysOf(t);
    const KytAPIIniFileKey* found = keys ? findIn(*keys, HString(key)) : nullptr;
    if (!found) return std::nullopt;
    return found->value();
  });
}

int KytAPIProfile::containsApplication(const char* application) {
  if (!application || !*application)
    raise(numbered(KytAPIBasicError::ProfileInvalid, "",
                   "KytAPIProfile::containsApplication(const char*)", __LINE__));
  HString name(application);
  if (name == defaultApplicationName_) {
    loadDefault();
    if (!workingKeys_.isEmpty()) return 1;
  }
  return load(name) ? 1 : 0;
}

int KytAPIProfile::containsKeyName(const char* key, const char* application) {
  Target t = target(application, key, true);
  if (t.isDefault) {
    loadDefault();
    if (!workingKeys_.isEmpty()) return workingKeys_.containsElementWithKey(key) ? 1 : 0;
  }
  const KytAPIIniFileAppl* appl = load(t.name);
  return appl && appl->keys().containsElementWithKey(key) ? 1 : 0;
}

unsigned long KytAPIProfile::numberOfKeys(const char* application) {
  Target t = target(application, nullptr, false);
  if (t.isDefault) {
    loadDefault();
    if (!workingKeys_.isEmpty()) return workingKeys_.numberOfElements();
  }
  const KytAPIIniFileAppl* appl = load(t.name);
  return appl ? appl->keys().numberOfElements() : 0;
}

std::vector<HString> KytAPIProfile::keyNames(const char* application) {
  Target t = target(application, nullptr, false);
  const KytAPIIniFileKeys* keys = nullptr;
  if (t.isDefault) {
    loadDefault();
    if (!workingKeys_.isEmpty()) keys = &workingKeys_;
  }
  if (!keys)
    if (const KytAPIIniFileAppl* appl = load(t.name)) keys = &appl->keys();
  std::vector<HString> names;
  if (keys)
    for (const KytAPIIniFileKey& k : *keys) names.push_back(k.name());
  return names;
}

unsigned long KytAPIProfile::lineOfApplication(const char* application) const {
  const std::string name = application && *application ? application : defaultApplicationName_.std();
  const auto found = lines_.find(name);
  return found == lines_.end() ? 0 : found->second;
}

unsigned long KytAPIProfile::numberOfApplications() const {
  raise(numbered(KytAPIBasicError::ProfileFunction, "",
                 "KytAPIProfile::numberOfApplications() const", __LINE__));
}

HString KytAPIProfile::applicationOrKeyAt(const Cursor&) const {
  raise(numbered(KytAPIBasicError::ProfileFunction, "",
                 "KytAPIProfile::applicationOrKeyAt(const Cursor&) const", __LINE__));
}

KytAPIProfile::Target KytAPIProfile::target(const char* application, const char* key,
                                            bool takesKey) const {
  HString name = application && *application ? HString(application) : defaultApplicationName_;
  if (name.isEmpty() || (takesKey && !key))
    raise(numbered(KytAPIBasicError::ProfileInvalid, "", "KytAPIProfile::target()", __LINE__));
  return {name, name == defaultApplicationName_};
}

const KytAPIIniFileAppl* KytAPIProfile::load(const HString& application) {
  if (!applications_.containsElementWithKey(application)) readApplFromFile(application);
  return findIn(applications_, application);
}

void KytAPIProfile::loadDefault() {
  if (defaultLoaded_) return;
  if (const KytAPIIniFileAppl* appl = load(defaultApplicationName_)) workingKeys_ = appl->keys();
  defaultLoaded_ = true;
}

const KytAPIIniFileKeys* KytAPIProfile::keysOf(const Target& t) {
  if (t.isDefault) {
    loadDefault();
    return &workingKeys_;
  }
  const KytAPIIniFileAppl* appl = load(t.name);
  return appl ? &appl->keys() : nullptr;
}

HString KytAPIProfile::valueOf(const Target& t, const char* key) {
  const KytAPIIniFileKeys* keys = keysOf(t);
  if (!keys) raiseNotFound("Application", t.name, "KytAPIProfile::elementWithKey()", __LINE__);
  const KytAPIIniFileKey* found = findIn(*keys, HString(key));
  if (!found) raiseNotFound("Key", key, "KytAPIProfile::elementWithKey()", __LINE__);
  return found->value();
}

// File access

HString KytAPIProfile::validate(const HString& fileName, int writable) {
  struct stat st;
  bool exists = ::stat(fileName.c_str(), &st) == 0;
  // Opened without waiting: a FIFO is no profile.
  int fd = exists && S_ISREG(st.st_mode)
               ? ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
               : -1;
  if (fd >= 0) {
    ::close(fd);
    return fileName;
  }
  if (!writable)
    raise(numbered(KytAPIBasicError::ProfileNotFound, fileName,
                   "KytAPIProfile::validate(const HString&, int)", __LINE__));
  // A file that exists but cannot be read is left alone: creating it anew would empty it.
  if (!exists)
    fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && exists == false && errno == EEXIST) return fileName;
  if (fd < 0)
    raise(numbered(KytAPIBasicError::ProfileOpenErr, fileName,
                   "KytAPIProfile::validate(const HString&, int)", __LINE__));
  ::close(fd);
  return fileName;
}

KytAPIProfile& KytAPIProfile::readApplFromFile(const HString& application) {
  const char* function = "KytAPIProfile::readApplFromFile(const HString&)";
  HSharedResource resource(lockName);
  HResourceLock hold(resource);
  std::string content;
  FileRead read = readFile(fileName_, content);
  if (read == FileRead::missing) return *this;
  bool found = false;
  forEachLine(content, [&](const HString& text, unsigned long number) {
    KytAPIIniFileLine line(text);
    if (line.name().isEmpty() || line.name() != application) return true;
    try {
      KytAPIIniFileAppl appl("", KytAPIIniFileKeys());
      appl.extract(text);
      applications_.addOrReplaceElementWithKey(appl);
      lines_[application.std()] = number;
      found = true;
      return false;
    } catch (...) {
      // Only this line is lost: a later line of the name may still read, and what was loaded
      // or changed before stays.
      numbered(KytAPIBasicError::ProfileReadErr, fileName_, function, __LINE__).logExceptionData();
      return true;
    }
  });
  // Unread, the application is not known to be absent: a change made as if it were would
  // replace its line with the change alone.
  if (!found && read == FileRead::failed)
    raise(numbered(KytAPIBasicError::ProfileReadErr, fileName_, function, __LINE__));
  return *this;
}

KytAPIProfile& KytAPIProfile::flush() {
  if (readOnly_) return *this;
  writeBack();
  flushed_ = true;
  return *this;
}

bool KytAPIProfile::readLines(KytAPIIniFileLines& lines, std::string& content,
                              std::vector<HString>& unreadable) const {
  FileRead read = readFile(fileName_, content);
  if (read != FileRead::done) return read == FileRead::missing;
  try {
    forEachLine(content, [&](const HString& text, unsigned long) {
      KytAPIIniFileLine line(text);
      if (line.name().isEmpty()) {
        // Blanks alone hold nothing to lose.
        if (text.std().find_first_not_of(" \t\r\n") != std::string::npos)
          unreadable.push_back(text);
        return true;
      }
      try {
        KytAPIIniFileAppl("", KytAPIIniFileKeys()).extract(text);
      } catch (...) {
        unreadable.push_back(text);
      }
      lines.add(line);
      return true;
    });
  } catch (...) {
    return false;
  }
  return true;
}

namespace {

// The profile as it was, beside it under ".unreadable" (a number added when an earlier copy is
// there), mode 0600 as the profile: write-back drops the lines it cannot read, and they may hold
// settings that the user wants back. Empty when no copy could be written.
std::string keepCopy(const std::filesystem::path& target, const std::string& content) {
  for (int n = 0; n < 100; ++n) {
    std::string name = target.string() + ".unreadable" + (n ? "." + std::to_string(n) : "");
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {};
    bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written) return name;
    ::unlink(name.c_str());
    return {};
  }
  return {};
}

} // namespace

void KytAPIProfile::writeBack() {
  const char* function = "KytAPIProfile::~KytAPIProfile()";
  HSharedResource resource(lockName);
  HResourceLock hold(resource);

  // Lines of applications this object does not hold are carried over: without all of them,
  // writing would drop other users' settings, so nothing is written.
  KytAPIIniFileLines lines;
  std::string old;
  std::vector<HString> unreadable;
  if (!readLines(lines, old, unreadable))
    raise(numbered(KytAPIBasicError::ProfileReadErr, fileName_, function, __LINE__));

  if (!workingKeys_.isEmpty() && !defaultApplicationName_.isEmpty())
    applications_.addOrReplaceElementWithKey(
        KytAPIIniFileAppl(defaultApplicationName_, workingKeys_));

  std::string content;
  for (const KytAPIIniFileAppl& appl : applications_) {
    lines.removeElementWithKey(appl.name());
    content += KytAPIIniFileLine::encodeLineEnds(appl.dump()).view();
    content += "\r\n";
  }
  for (const KytAPIIniFileLine& line : lines) {
    if (line.text().isEmpty() || line.text() == "\n") continue;
    content += KytAPIIniFileLine::toFile(line.text()).view();
    content += "\r\n";
  }

  // Lines that cannot be read and that the new file would not carry over are kept beside it.
  std::filesystem::path target = replacedPath(fileName_);
  const bool loses = std::any_of(unreadable.begin(), unreadable.end(), [&](const HString& text) {
    const std::string line = "\n" + KytAPIIniFileLine::toFile(text).std() + "\r\n";
    return ("\n" + content).find(line) == std::string::npos;
  });
  if (loses) {
    const std::string kept = keepCopy(target, old);
    // Without the copy, the lines would be lost: nothing is written.
    if (kept.empty())
      raise(numbered(KytAPIBasicError::ProfileWriteErr, fileName_, function, __LINE__));
    HException told(("The profile " + fileName_.std() +
                     " holds lines that cannot be read; it is "
                     "kept as it was in " +
                     kept + " and written anew without them.")
                        .c_str());
    told.addLocation(HExceptionLocation("kytaprof", function, __LINE__));
    told.logExceptionData();
  }

  // The old file stays whole until the new one is complete on disk.
  std::filesystem::path directory = target.parent_path();
  if (directory.empty()) directory = ".";
  std::string temporary = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) raise(numbered(KytAPIBasicError::ProfileOpenErr, fileName_, function, __LINE__));
  bool written = writeAll(fd, content) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (!written) {
    ::unlink(temporary.c_str());
    raise(numbered(KytAPIBasicError::ProfileWriteErr, fileName_, function, __LINE__));
  }
  replaceFile(HString(temporary), HString(target.string()));
  syncDirectory(directory);
}

void KytAPIProfile::replaceFile(const HString& temporaryName, const HString& fileName) {
  if (::rename(temporaryName.c_str(), fileName.c_str()) == 0) return;
  ::unlink(temporaryName.c_str());
  raise(numbered(KytAPIBasicError::ProfileWriteErr, fileName_, "KytAPIProfile::replaceFile()",
                 __LINE__));
}
