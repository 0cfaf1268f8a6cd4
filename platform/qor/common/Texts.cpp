// Catalogue lookup: "number<TAB>text" lines, "#" comments, \n \t \\ escapes.
#include "Texts.h"

#include <charconv>
#include <dlfcn.h>
#include <fstream>

namespace qor {

static std::string unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

std::string catalogueText(const char* stem, int number, const void* anchor) {
  std::string fallback = std::string(stem) + " " + std::to_string(number);
  Dl_info info {};
  if (!dladdr(anchor, &info) || !info.dli_fname)
    return fallback;
  std::string lib(info.dli_fname);
  std::size_t slash = lib.rfind('/');
  std::string dir = slash == std::string::npos ? std::string(".") : lib.substr(0, slash);
  std::ifstream in(dir + "/../share/kyt/texts/" + stem + ".msg");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty() || line[0] == '#')
      continue;
    std::size_t tab = line.find('\t');
    int n = 0;
    if (tab == std::string::npos || std::from_chars(line.data(), line.data() + tab, n).ptr != line.data() + tab)
      continue;
    if (n == number)
      return unescape(line.substr(tab + 1));
  }
  return fallback;
}

} // namespace qor
