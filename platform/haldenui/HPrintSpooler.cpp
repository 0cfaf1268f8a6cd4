// The spooler's interfaces and where the PDF queue writes its files.
#include <haldenui/HPrintSpooler.h>

#include <cstdlib>
#include <filesystem>

#include <pwd.h>
#include <unistd.h>

HPrintDevice::~HPrintDevice() = default;
HString HPrintDevice::writtenFile() const { return HString(); }
HPrintSpooler::~HPrintSpooler() = default;

HString HPrintSpooler::printDirectory() {
  if (const char* dir = std::getenv("KYT_PRINT_DIR"); dir && *dir)
    return dir;
  std::filesystem::path data;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    data = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* user = getpwuid(getuid());
      home = user && user->pw_dir ? user->pw_dir : "/";
    }
    data = std::filesystem::path(home) / ".local/share";
  }
  return (data / "kyt/print").string();
}
