// The installation directory of an older installation, from its uninstall string: the text
// after " -c" up to the registration library, else the directory of the uninstall log after
// " -f". Either separator may stand in the string; the result uses "/".
#include <kytinfo/InstallationReport.h>

namespace kytinfo {

namespace {

constexpr std::size_t optionLength = 3; // " -c", " -f"

// The text from p + 3 to q - 1 with a separator, when q lies beyond p + 3.
HString between(const HString& text, HString::Position p, HString::Position q) {
  if (q <= p + optionLength) return HString();
  return text.subString(p + optionLength, q - p - optionLength) + "/";
}

} // namespace

HString installationPathFromUninstallString(const HString& uninstallString) {
  HString text(uninstallString);
  text.change("\\", "/");
  if (HString::Position p = text.indexOf(" -c")) {
    HString::Position q = text.indexOf("/_ISREG32.DLL", p);
    if (q != 0 && q > p + optionLength) return between(text, p, q);
  }
  if (HString::Position p = text.indexOf(" -f")) {
    if (HString::Position log = text.indexOf(".isu", p)) {
      HString::Position q = text.lastIndexOf('/', log);
      if (q != 0) return between(text, p, q);
    }
  }
  return HString();
}

} // namespace kytinfo
