// Numbered texts through the message text service of the foundation layer. Without it, from the
// text catalogues "<stem>.msg" (lines "number<TAB>text"), found along DPATH, then PATH, then in
// the installation's text directory, with the same fallback text naming the path tried.
#include "MessageTextService.h"

#if defined(KYT_HAVE_KYTCORE) && __has_include(<kytcore/KytAPIMessageText.h>)
#include <kytcore/KytAPIMessageText.h>

// Turns a message number and up to nine inserts into a finished text, in one of two ways chosen
// when the code is built. This one passes everything to the message text service. The other finds
// a catalogue file, takes the line with the number, or a fallback text when there is none, and
// then puts the inserts in place of %1 to %9.
HString lookupMessageText(unsigned long number, const HString& libraryFile, const MessageInserts& inserts) {
  KytAPIMessageText text(number, libraryFile.c_str(), inserts[0], inserts[1], inserts[2], inserts[3], inserts[4],
                         inserts[5], inserts[6], inserts[7], inserts[8]);
  return text.text();
}

#else

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// "kytmtg.DLL" -> "kytmtg.msg": lower case, without the library extension.
std::string catalogueName(const HString& libraryFile) {
  HString stem = libraryFile.lowerCased();
  if (stem.endsWith(".dll")) stem = stem.subString(1, stem.length() - 4);
  return stem.std() + ".msg";
}

std::string installedTextDirectory() {
  std::error_code ec;
  // The link names the running program, so "/opt/x/bin/prog" leads to "/opt/x/share/kyt/texts".
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::string();
  return (exe.parent_path().parent_path() / "share" / "kyt" / "texts").string();
}

std::string searchAlong(const char* variable, const std::string& name) {
  const char* value = std::getenv(variable);
  if (!value) return std::string();
  std::string list(value);
  std::size_t from = 0;
  while (from <= list.size()) {
    std::size_t end = list.find(':', from);
    if (end == std::string::npos) end = list.size();
    std::string dir = list.substr(from, end - from);
    // Empty entries, as in "a::b", are passed over and do not stand for the current directory.
    if (!dir.empty()) {
      std::string candidate = dir + (dir.back() == '/' ? "" : "/") + name;
      if (::access(candidate.c_str(), R_OK) == 0) return candidate;
    }
    from = end + 1;
  }
  return std::string();
}

std::string findCatalogue(const std::string& name) {
  std::string found = searchAlong("DPATH", name);
  if (found.empty()) found = searchAlong("PATH", name);
  if (!found.empty()) return found;
  std::string installed = installedTextDirectory() + "/" + name;
  if (::access(installed.c_str(), R_OK) == 0) return installed;
  // The bare name is returned when nothing was found, so that the fallback text can still name a
  // file.
  return name;
}

std::string unescape(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept. Elsewhere it is dropped, and
    // any next character but n and t stands for itself.
    if (text[i] != '\\' || i + 1 == text.size()) {
      result += text[i];
      continue;
    }
    char next = text[++i];
    result += next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return result;
}

bool readCatalogueText(const std::string& path, unsigned long number, HString& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  const std::string wanted = std::to_string(number);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::size_t tab = line.find('\t');
    // The whole field before the tab must equal the number: 12 matches neither "123" nor "012".
    if (tab == std::string::npos || line.compare(0, tab, wanted) != 0) continue;
    text = HString(unescape(line.substr(tab + 1)));
    // An entry with an empty text counts as not found, which leads to the fallback text.
    return !text.isEmpty();
  }
  return false;
}

HString visibleInsert(HString insert) {
  // Line breaks and null characters become "_", so an insert cannot add lines to the message or
  // cut it short.
  for (char& c : insert.std())
    if (c == '\n' || c == '\r' || c == '\0') c = '_';
  return insert;
}

} // namespace

HString lookupMessageText(unsigned long number, const HString& libraryFile, const MessageInserts& inserts) {
  std::string path = findCatalogue(catalogueName(libraryFile));
  HString text;
  if (!readCatalogueText(path, number, text)) {
    text = HString(missingTextPrefix) + "\"" + HString(path) + "\".\nMsgId: " + HString(number) + "\nMsgParameters:";
    // The placeholders written here are filled by the same loop that serves catalogue texts.
    for (int i = 1; i <= 9; ++i) text += HString("\n  %") + HString(i);
  }
  for (int i = 1; i <= 9; ++i) text.change((HString("%") + HString(i)).view(), visibleInsert(inserts[i - 1]).view());
  if (text.includes(missingTextPrefix)) {
    // An empty insert leaves a line of two blanks in the parameter list; such lines are removed,
    // and the last one goes with the trailing blanks.
    text.change("  \n", "");
    text.stripTrailing();
  }
  HString first = text.subString(1, 7);
  // Drops a leading identifier that the text repeats. In "ABC1234 ABC1234 text" the first seven
  // characters occur again at 9, so the result starts there. Starts 8 to 12 allow up to four
  // characters between the two.
  for (std::size_t p = 8; p <= 12 && text.length() >= 7; ++p) {
    if (text.subString(p, 7) != first) continue;
    text = text.subString(p);
    break;
  }
  return text;
}

#endif
