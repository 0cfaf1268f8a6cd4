// The settings table of the report: an older installation's registry layout when its version
// key is there, else the current one; the environment; the program and installation paths.
#include <kytinfo/InstallationReport.h>

#include <winsys/Environment.h>
#include <winsys/Registry.h>

#include <halden/HException.h>

namespace kytinfo {

namespace {

const HString olderKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Zanto Windows NT Client");
const HString uninstallKey(
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\"
    "Uninstall\\Zanto Windows NT Client");
const HString currentKey(
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Zanto Qel Components\\"
    "Zanto Message Processing Client");
constexpr std::size_t valueBufferSize = 1024;
const std::string dashes(59, '-');

struct Settings {
  HString version, serviceLevel, profilePath, installPath;
};

// A value as read into the value buffer: cut at its first zero byte; one that does not fit, or
// a registry that cannot be read, gives none.
HString readValue(const winsys::Registry& registry, const HString& key, const HString& name) {
  try {
    std::optional<HString> value = registry.findValue(key, name);
    if (!value || value->length() >= valueBufferSize) return HString();
    return HString(value->std().c_str());
  } catch (const HException&) {
    return HString();
  }
}

bool isOlderInstallation(const winsys::Registry& registry) {
  try {
    return registry.containsKey(olderKey + "\\V3.3");
  } catch (const HException&) {
    return false;
  }
}

Settings olderSettings(const winsys::Registry& registry) {
  Settings s;
  s.version = "3.3";
  s.serviceLevel = readValue(registry, olderKey + "\\ServiceLevel", "PTF");
  s.profilePath = readValue(registry, olderKey + "\\KytProfPath", "Data");
  s.installPath =
      installationPathFromUninstallString(readValue(registry, uninstallKey, "UninstallString"));
  return s;
}

// The report adds the separator to "Path" itself: a value that ends in one, like an empty one,
// names no valid installation.
Settings currentSettings(const winsys::Registry& registry) {
  Settings s;
  s.version = readValue(registry, currentKey, "Version");
  s.serviceLevel = readValue(registry, currentKey, "Service level");
  s.profilePath = readValue(registry, currentKey, "Profile path");
  s.installPath = readValue(registry, currentKey, "Path");
  if (s.installPath.endsWith("/") || s.installPath.endsWith("\\"))
    s.installPath = HString();
  else if (!s.installPath.isEmpty())
    s.installPath += "/";
  return s;
}

void line(std::string& out, const char* label, const HString& value) {
  out += label;
  out += value.std();
  out += '\n';
}

} // namespace

HString printInstallationData(const ReportSources& sources, std::string& out) {
  Settings s = isOlderInstallation(sources.registry) ? olderSettings(sources.registry)
                                                     : currentSettings(sources.registry);
  HString executable = s.installPath.isEmpty() ? HString() : sources.programTree + "/bin/kyt";
  out += dashes + "\n";
  out += "key            value                                       \n";
  out += dashes + "\n";
  line(out, "Version:       ", s.version);
  line(out, "Service level: ", s.serviceLevel);
  line(out, "Profile path:  ", s.profilePath);
  line(out, "KYT_DIR:       ", winsys::getEnvOrEmpty("KYT_DIR"));
  line(out, "KYTT_TRC_DIR:  ", winsys::getEnvOrEmpty("KYTT_TRC_DIR"));
  line(out, "KYTT_TRC_LVL:  ", winsys::getEnvOrEmpty("KYTT_TRC_LVL"));
  line(out, "Executable:    ", executable);
  line(out, "Install path:  ", s.installPath);
  return s.installPath;
}

} // namespace kytinfo
