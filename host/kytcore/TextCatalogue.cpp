// Reading, finding and keeping the numbered text catalogues.
#include <kytcore/TextCatalogue.h>

#include <fileio/SafeFile.h>
#include <fileio/TextLines.h>
#include <winsys/Environment.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <mutex>

namespace {

// One parsed file with the modification time and size it had when load looked at it; load reuses
// the catalogue only while both still match. The catalogue is shared, so replacing an entry leaves
// it intact for callers that still hold it.
struct CachedCatalogue {
  struct timespec modified {};
  off_t size = 0;
  std::shared_ptr<const TextCatalogue> catalogue;
};

std::mutex cacheMutex;
std::unordered_map<std::string, CachedCatalogue>& cache() {
  static auto* byPath = new std::unordered_map<std::string, CachedCatalogue>; // outlives every user
  return *byPath;
}

bool isRegularFile(const std::string& path, struct stat& info) {
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Does nothing: its address lets dladdr tell which loaded library this code lies in.
void findInstallation() {}

// What find has read, by library name, text directory, DPATH and PATH; entries are never removed.
std::mutex foundMutex;
std::unordered_map<std::string, TextCatalogue::Found>& foundCatalogues() {
  static auto* byLookup = new std::unordered_map<std::string, TextCatalogue::Found>; // outlives every user
  return *byLookup;
}

// A lookup this thread made, with the search settings it was made under.
struct KeptLookup {
  std::string library;
  std::string textDirectory;
  std::string dpath;
  std::string path;
  bool dpathSet = false;
  bool pathSet = false;
  TextCatalogue::Found found;
};

// A null value means the variable is unset and matches only a kept unset one, so a DPATH set to an
// empty text and a DPATH not set count as different.
bool sameSetting(const std::string& kept, bool keptSet, const char* value) {
  return value ? keptSet && kept == value : !keptSet;
}

void keepSetting(std::string& kept, bool& keptSet, const char* value) {
  keptSet = value != nullptr;
  kept = value ? value : "";
}

// The closing NUL keeps neighbouring parts apart: "ab" then "c" and "a" then "bc" give different
// keys.
void appendKeyPart(std::string& key, std::string_view part) {
  key.append(part);
  key.push_back('\0');
}

} // namespace

// Only the part after the last slash is changed: "/opt/KytX.DLL" becomes "/opt/kytx.msg", while
// the directory keeps its case.
std::string TextCatalogue::fileNameFor(std::string_view libraryName) {
  std::size_t slash = libraryName.find_last_of('/');
  std::size_t stemStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string directory(libraryName.substr(0, stemStart));
  std::string stem(libraryName.substr(stemStart));
  if (stem.size() >= 4) {
    std::string_view tail = std::string_view(stem).substr(stem.size() - 4);
    if (tail == ".dll" || tail == ".DLL") stem.resize(stem.size() - 4);
  }
  for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return directory + stem + ".msg";
}

// Worked out on the first call and kept for the life of the process. A library at
// "/opt/kyt/lib/libk.so" gives "/opt/kyt/share/kyt/texts/"; the result is empty when the library's
// path is unknown or has no slash.
const std::string& TextCatalogue::installationTextDirectory() {
  static const std::string directory = [] {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&findInstallation), &info) || !info.dli_fname)
      return std::string();
    std::string library(info.dli_fname);
    std::size_t slash = library.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    // The library lies in <tree>/lib; the catalogues in <tree>/share/kyt/texts.
    std::string libDir = library.substr(0, slash);
    // A library path such as "lib/libk.so" leaves "lib" without a slash, so the tree is the
    // current directory.
    std::size_t up = libDir.find_last_of('/');
    std::string tree = up == std::string::npos ? std::string(".") : libDir.substr(0, up);
    return tree + "/share/kyt/texts/";
  }();
  return directory;
}

// A given text directory wins outright and is joined as it stands, so it must end in a slash.
// Otherwise DPATH, PATH and the installation are tried in that order. When nothing is found the
// file name itself comes back, and load then tries a relative one against the current directory.
std::string TextCatalogue::locate(std::string_view libraryName, std::string_view textDirectory) {
  std::string fileName = fileNameFor(libraryName);
  if (!textDirectory.empty()) return std::string(textDirectory) + fileName;
  for (const char* variable : {"DPATH", "PATH"}) {
    HString found = winsys::searchEnvPath(HString(fileName), variable);
    if (!found.isEmpty()) return found.std();
  }
  const std::string& installed = installationTextDirectory();
  struct stat info;
  if (!installed.empty() && fileName.find('/') == std::string::npos &&
      isRegularFile(installed + fileName, info))
    return installed + fileName;
  return fileName;
}

std::string TextCatalogue::searchedPlaces(std::string_view textDirectory) {
  if (!textDirectory.empty()) return "the text directory " + std::string(textDirectory);
  const char* dpath = std::getenv("DPATH");
  std::string places = dpath && *dpath ? "DPATH (" + std::string(dpath) + ")" : "DPATH (not set)";
  places += ", PATH and ";
  const std::string& installed = installationTextDirectory();
  places += installed.empty() ? std::string("the installation's texts") : installed;
  return places;
}

// The file's state is taken before its content is read: if the file changes in between, the entry
// keeps the older time and size, and the next load reads it again. Reading and parsing run outside
// the lock, so two threads may both parse one file; the entry stored last stays.
std::shared_ptr<const TextCatalogue> TextCatalogue::load(const std::string& path) {
  struct stat info;
  if (!isRegularFile(path, info)) return nullptr;
  {
    std::lock_guard<std::mutex> guard(cacheMutex);
    auto it = cache().find(path);
    if (it != cache().end() && it->second.size == info.st_size &&
        it->second.modified.tv_sec == info.st_mtim.tv_sec &&
        it->second.modified.tv_nsec == info.st_mtim.tv_nsec)
      return it->second.catalogue;
  }
  fileio::FileError error;
  std::optional<std::string> content = fileio::readRegularFile(path, fileio::kReadLimit, error);
  if (!content) return nullptr;
  auto catalogue = std::make_shared<const TextCatalogue>(parse(*content));
  std::lock_guard<std::mutex> guard(cacheMutex);
  cache()[path] = CachedCatalogue{info.st_mtim, info.st_size, catalogue};
  return catalogue;
}

// A hit answers without touching the file, so a catalogue once found stays as it was for that key
// even if the file changes. Failures are not stored, so a file that appears later can still be
// found.
TextCatalogue::Found TextCatalogue::find(std::string_view libraryName,
                                         std::string_view textDirectory) {
  thread_local std::string key;
  key.clear();
  appendKeyPart(key, libraryName);
  appendKeyPart(key, textDirectory);
  for (const char* variable : {"DPATH", "PATH"}) {
    const char* value = std::getenv(variable);
    // An unset variable and an empty one search alike, but keep them apart to be safe.
    appendKeyPart(key, value ? std::string_view(value) : std::string_view("\1", 1));
  }
  {
    std::lock_guard<std::mutex> guard(foundMutex);
    auto it = foundCatalogues().find(key);
    if (it != foundCatalogues().end()) return it->second;
  }
  Found found{locate(libraryName, textDirectory), nullptr};
  found.catalogue = load(found.path);
  if (!found.catalogue) return found;
  std::lock_guard<std::mutex> guard(foundMutex);
  foundCatalogues().emplace(key, found);
  return found;
}

// A hit here needs neither the lock nor the joined key of find. The reference points into this
// thread's own storage: a found entry is overwritten by the fourth new catalogue kept after it, a
// failed one by the next failure.
const TextCatalogue::Found& TextCatalogue::findKept(std::string_view libraryName,
                                                    std::string_view textDirectory) {
  // A few libraries take turns; a handful of slots keeps them all.
  thread_local std::array<KeptLookup, 4> kept;
  thread_local std::size_t next = 0;
  thread_local Found missed;
  const char* dpath = std::getenv("DPATH");
  const char* path = std::getenv("PATH");
  for (const KeptLookup& k : kept)
    if (k.found.catalogue && k.library == libraryName && k.textDirectory == textDirectory &&
        sameSetting(k.dpath, k.dpathSet, dpath) && sameSetting(k.path, k.pathSet, path))
      return k.found;
  Found found = find(libraryName, textDirectory);
  if (!found.catalogue) {
    missed = std::move(found);
    return missed;
  }
  KeptLookup& slot = kept[next];
  next = (next + 1) % kept.size();
  slot.library = libraryName;
  slot.textDirectory = textDirectory;
  keepSetting(slot.dpath, slot.dpathSet, dpath);
  keepSetting(slot.path, slot.pathSet, path);
  slot.found = std::move(found);
  return slot.found;
}

// A line holding 12, a tab and "File missing" stores that text under 12. The number must fill
// everything before the tab, so "12a", " 12" and a number too large for unsigned long make the
// line be skipped without an error.
TextCatalogue TextCatalogue::parse(std::string_view content) {
  TextCatalogue catalogue;
  for (std::string_view line; fileio::nextLine(content, line);) {
    if (line.empty() || line.front() == '#') continue;
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) continue;
    unsigned long number = 0;
    auto [stop, error] = std::from_chars(line.data(), line.data() + tab, number);
    if (error != std::errc() || stop != line.data() + tab) continue;
    catalogue.texts_.emplace(number,
                             fileio::unescape(line.substr(tab + 1))); // the first of two lines wins
  }
  return catalogue;
}

std::optional<std::string> TextCatalogue::text(unsigned long number) const {
  auto it = texts_.find(number);
  if (it == texts_.end()) return std::nullopt;
  return it->second;
}

// The pointer reaches into this catalogue, so it is good only while the catalogue lives; text
// returns a copy instead.
const std::string* TextCatalogue::lookup(unsigned long number) const {
  auto it = texts_.find(number);
  return it == texts_.end() ? nullptr : &it->second;
}
