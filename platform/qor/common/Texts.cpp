// Catalogue lookup: "number<TAB>text" lines, "#" comments, \n \t \\ escapes.
#include "Texts.h"

#include <charconv>
#include <dlfcn.h>

#include <fileio/SafeFile.h>
#include <fileio/TextLines.h>

namespace qor {

std::string catalogueText(const char* stem, int number, const void* anchor) {
  std::string fallback = std::string(stem) + " " + std::to_string(number);
  Dl_info info{};
  if (!dladdr(anchor, &info) || !info.dli_fname) return fallback;
  std::string lib(info.dli_fname);
  std::size_t slash = lib.rfind('/');
  std::string dir = slash == std::string::npos ? std::string(".") : lib.substr(0, slash);
  fileio::FileError error;
  std::optional<std::string> content = fileio::readRegularFile(
      dir + "/../share/kyt/texts/" + stem + ".msg", fileio::kReadLimit, error);
  if (!content) return fallback;
  std::string_view rest = *content;
  for (std::string_view line; fileio::nextLine(rest, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::size_t tab = line.find('\t');
    int n = 0;
    if (tab == std::string::npos ||
        std::from_chars(line.data(), line.data() + tab, n).ptr != line.data() + tab)
      continue;
    if (n == number) return fileio::unescape(line.substr(tab + 1));
  }
  return fallback;
}

} // namespace qor
