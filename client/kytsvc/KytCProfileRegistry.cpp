// Where the profile file is: the registry value "Profile path", a directory or the file's full
// name, and the rule that completes a directory to the file's name.
#include <kytsvc/KytCProfile.h>

#include <halden/HException.h>
#include <winsys/Registry.h>

#include <string>

namespace {

constexpr const char* keyText =
    "SOFTWARE\\Korvo\\Zanto Qel Components\\Zanto Message Processing Client";
constexpr const char* valueName = "Profile path";
// The value's buffer holds this many bytes with the terminating zero.
constexpr std::size_t valueBufferSize = 1024;

HString registryKey() { return HString("HKEY_LOCAL_MACHINE\\") + keyText; }

[[noreturn]] void refuse(const HString& what, const char* name) {
  HAccessError error((what + " \"" + name + "\" not accessible.").c_str(), 0,
                     HException::unrecoverable);
  error.logExceptionData();
  HALDEN_THROW(error);
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

} // namespace

HString getProfilePathFromRegistry() {
  winsys::Registry registry;
  std::optional<HString> value;
  try {
    if (!registry.containsKey(registryKey())) refuse("Registry Key", keyText);
    value = registry.findValue(registryKey(), valueName);
  } catch (const HAccessError&) {
    refuse("Registry Key", keyText);
  }
  if (!value || value->length() >= valueBufferSize) refuse("Registry Value", valueName);
  // A value written with its terminating zero byte ends there.
  std::string text = value->std();
  if (std::size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return HString(text);
}

void setProfilePathToRegistry(const HString& path) {
  winsys::Registry registry;
  try {
    registry.writeValue(registryKey(), valueName, HString(path.std().substr(0, valueBufferSize)));
  } catch (const HException&) {
    refuse("Registry Value", valueName);
  }
}

HString KytCProfile::profileFileNameFor(const HString& path, const HString& prefix) {
  const HString fileName = (prefix + ".INI").upperCased();
  const HString upper = path.upperCased();
  if (upper.isLike(("*/" + fileName).view()) || upper.isLike(("*\\" + fileName).view()))
    return path;
  HString name = path;
  if (name.isEmpty() || !isSeparator(name.charAt(name.length()))) name += '/';
  return name + prefix + ".INI";
}
