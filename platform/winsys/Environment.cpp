// Environment access and the search along a variable's directory list.
#include <winsys/Environment.h>
#include <winsys/FileAttributes.h>

#include <cstdlib>
#include <cstring>

namespace winsys {

namespace {
bool usableName(const char* name) {
  return name && name[0] != '\0' && std::strchr(name, '=') == nullptr;
}
} // namespace

std::optional<HString> getEnv(const char* name) {
  if (!usableName(name)) return std::nullopt;
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return HString(value);
}

HString getEnvOrEmpty(const char* name) { return getEnv(name).value_or(HString()); }

bool setEnv(const char* name, const HString& value) {
  if (!usableName(name)) return false;
  return ::setenv(name, value.c_str(), 1) == 0;
}

bool unsetEnv(const char* name) {
  if (!usableName(name)) return false;
  return ::unsetenv(name) == 0;
}

HString searchEnvPath(const HString& fileName, const char* envVarName) {
  if (fileName.isEmpty()) return HString();
  std::optional<HString> list = getEnv(envVarName);
  if (!list) return HString();
  const std::string& dirs = list->std();
  std::size_t begin = 0;
  while (begin <= dirs.size()) {
    std::size_t end = dirs.find(':', begin);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(begin, end - begin);
    begin = end + 1;
    if (dir.empty()) continue;
    if (dir.back() != '/') dir += '/';
    HString candidate = HString(dir) + fileName;
    if (isFile(candidate)) return candidate;
  }
  return HString();
}

} // namespace winsys
