// The uninstall string rule of kytinfo, on any bytes.
#include <kytinfo/InstallationReport.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HString text(reinterpret_cast<const char*>(data), size);
  HString path = kytinfo::installationPathFromUninstallString(text);
  // A path found is a part of the string, with its separator.
  if (!path.isEmpty() && (!path.endsWith("/") || path.length() > text.length() + 1))
    __builtin_trap();
  return 0;
}
