// The registry file: parsed whole on every call, written whole through temp + rename so that a
// reader never sees half a file. Values are kept on one line with \n, \r, \t and \\ escapes;
// every line that a change does not touch is written back as it was read.
#include <halden/HException.h>
#include <winsys/Environment.h>
#include <winsys/Registry.h>

#include <fileio/SafeFile.h>
#include <fileio/TextLines.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace winsys {

namespace {

// A line of the file as it was read; a value line also holds its name and value. Lines that are
// neither (comments, unknown lines) are written back as they were.
struct Value {
  std::string name;
  std::string value;
  std::string line;
  bool isValue = false;
};
// The lines under a key line. The lines before the first key line, and those under a key line
// that is not well formed, belong to no key (keyLine empty, isKey false) and stay where they are.
struct Key {
  std::string name;
  std::string keyLine;
  bool isKey = false;
  std::vector<Value> values;
};
using Contents = std::vector<Key>;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// '\' between the parts, no empty parts, none at either end.
std::string normalKey(const HString& key) {
  std::string out;
  for (char c : key.std()) {
    if (c == '/') c = '\\';
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

bool isBelow(const std::string& key, const std::string& parent) {
  return key.size() > parent.size() && key[parent.size()] == '\\' &&
         sameName(key.substr(0, parent.size()), parent);
}

constexpr const char* kFileHeader =
    "# Settings of the workstation client; written by the programs.";

[[noreturn]] void refuse(const std::string& text) { HALDEN_THROW(HAccessError(text.c_str())); }

// A missing file is an empty registry; one that cannot be read is an error, so that a write
// never replaces values it could not see.
Contents load(const HString& fileName) {
  fileio::FileError error;
  std::optional<std::string> content =
      fileio::readRegularFile(fileName.std(), fileio::kReadLimit, error);
  if (!content && error.code == ENOENT) return {};
  if (!content) refuse("cannot read the registry file " + error.text);
  Contents contents(1);
  std::string_view rest = *content;
  for (std::string_view raw; fileio::nextLine(rest, raw);) {
    std::string line(raw);
    if (!line.empty() && line[0] == '[' && line.back() == ']') {
      contents.push_back(Key{normalKey(HString(line.substr(1, line.size() - 2))), line, true, {}});
      continue;
    }
    Key& key = contents.back();
    std::size_t equals = line.find('=');
    std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line[first] == '[') { // a key line that is not well formed
      contents.push_back(Key{{}, line, false, {}});
      continue;
    }
    if (line.empty() || line[0] == '#' || line[0] == ';' || equals == std::string::npos ||
        !key.isKey) {
      key.values.push_back(Value{{}, {}, line, false});
      continue;
    }
    std::string name = line.substr(0, equals);
    key.values.push_back(Value{
        name, fileio::unescape(line.substr(equals + 1), fileio::Escapes::TextAndCarriageReturn),
        line, true});
  }
  return contents;
}

Key* findKey(Contents& contents, const std::string& key) {
  for (Key& k : contents)
    if (k.isKey && sameName(k.name, key)) return &k;
  return nullptr;
}

Value* findValueIn(Key& key, const std::string& name) {
  for (Value& v : key.values)
    if (v.isValue && sameName(v.name, name)) return &v;
  return nullptr;
}

void save(const HString& fileName, const Contents& contents) {
  std::filesystem::path path(fileName.std());
  std::string temp = path.string() + ".tmp-" + std::to_string(getpid());
  unlink(temp.c_str()); // left by a process of the same number that died while writing
  fileio::FileError error;
  int fd = fileio::openPrivateFile(temp, fileio::WriteMode::CreateNew, error);
  if (fd < 0) refuse("cannot write the registry file " + error.text);
  std::string text;
  for (const Key& key : contents) {
    if (!key.keyLine.empty()) text += key.keyLine + "\n";
    for (const Value& value : key.values) text += value.line + "\n";
  }
  bool written =
      write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  if (!written || rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    unlink(temp.c_str());
    refuse("cannot write the registry file " + path.string() + ": " +
           std::generic_category().message(error));
  }
}

// Serialises read-modify-write of all processes with an flock on a companion lock file.
class WriteLock {
public:
  explicit WriteLock(const HString& fileName) {
    std::filesystem::path path(fileName.std());
    if (path.has_parent_path()) {
      std::error_code ignored;
      if (!std::filesystem::exists(path.parent_path(), ignored)) {
        std::filesystem::create_directories(path.parent_path(), ignored);
        chmod(path.parent_path().c_str(), 0700);
      }
    }
    std::string lockName = path.string() + ".lock";
    fd_ = open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
      refuse("cannot lock the registry file " + lockName + ": " +
             std::generic_category().message(errno));
    while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~WriteLock() { close(fd_); }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

private:
  int fd_;
};

// A first '#', ';' or '[' would make the line read back as a comment or a key.
bool usableValueName(const HString& name) {
  if (!name.isEmpty() && std::string_view("#;[").find(name.std()[0]) != std::string_view::npos)
    return false;
  return name.indexOfAnyOf("=\n\r") == 0;
}

} // namespace

HString Registry::defaultFileName() {
  if (auto file = getEnv("KYT_REGISTRY"); file && !file->isEmpty()) return *file;
  if (auto config = getEnv("XDG_CONFIG_HOME"); config && config->startsWith("/"))
    return *config + "/kyt/registry.ini";
  return getEnvOrEmpty("HOME") + "/.config/kyt/registry.ini";
}

Registry::Registry(const HString& fileName) : fileName_(fileName) {}

std::optional<HString> Registry::findValue(const HString& key, const HString& valueName) const {
  Contents contents = load(fileName_);
  Key* k = findKey(contents, normalKey(key));
  if (!k) return std::nullopt;
  Value* v = findValueIn(*k, valueName.std());
  if (!v) return std::nullopt;
  return HString(v->value);
}

HString Registry::readValue(const HString& key, const HString& valueName) const {
  std::optional<HString> value = findValue(key, valueName);
  if (!value)
    refuse("the registry has no value \"" + valueName.std() + "\" under " + normalKey(key));
  return *value;
}

bool Registry::containsKey(const HString& key) const {
  Contents contents = load(fileName_);
  return findKey(contents, normalKey(key)) != nullptr;
}

std::vector<HString> Registry::valueNames(const HString& key) const {
  Contents contents = load(fileName_);
  std::vector<HString> names;
  if (Key* k = findKey(contents, normalKey(key)))
    for (const Value& v : k->values)
      if (v.isValue) names.emplace_back(v.name);
  return names;
}

void Registry::writeValue(const HString& key, const HString& valueName, const HString& value) {
  std::string name = normalKey(key);
  if (name.empty() || name.find_first_of("[]\n\r") != std::string::npos)
    HALDEN_THROW(HInvalidParameter("a registry key needs a name without brackets or line ends"));
  if (!usableValueName(valueName))
    HALDEN_THROW(HInvalidParameter(
        "a registry value name cannot hold '=' or a line end, nor begin with '#', ';' or '['"));
  WriteLock lock(fileName_);
  Contents contents = load(fileName_);
  if (contents.empty()) contents.push_back(Key{{}, {}, false, {Value{{}, {}, kFileHeader, false}}});
  Key* k = findKey(contents, name);
  if (!k) {
    contents.push_back(Key{name, "[" + name + "]", true, {}});
    k = &contents.back();
  }
  std::string written = "=" + fileio::escape(value.std(), fileio::Escapes::TextAndCarriageReturn);
  // An existing value keeps the spelling of its name.
  if (Value* v = findValueIn(*k, valueName.std()))
    *v = Value{v->name, value.std(), v->name + written, true};
  else
    k->values.push_back(Value{valueName.std(), value.std(), valueName.std() + written, true});
  save(fileName_, contents);
}

bool Registry::deleteValue(const HString& key, const HString& valueName) {
  WriteLock lock(fileName_);
  Contents contents = load(fileName_);
  Key* k = findKey(contents, normalKey(key));
  if (!k) return false;
  std::size_t before = k->values.size();
  std::erase_if(k->values,
                [&](const Value& v) { return v.isValue && sameName(v.name, valueName.std()); });
  if (k->values.size() == before) return false;
  save(fileName_, contents);
  return true;
}

bool Registry::deleteKey(const HString& key) {
  std::string name = normalKey(key);
  if (name.empty()) return false;
  WriteLock lock(fileName_);
  Contents contents = load(fileName_);
  std::size_t before = contents.size();
  std::erase_if(contents, [&](const Key& k) {
    return k.isKey && (sameName(k.name, name) || isBelow(k.name, name));
  });
  if (contents.size() == before) return false;
  save(fileName_, contents);
  return true;
}

} // namespace winsys
