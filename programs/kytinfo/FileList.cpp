// The file lists of the report: name, extension, last write date in 2-second steps, size,
// check value and bytes read of each matching file.
#include <kytinfo/InstallationReport.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kytinfo {

namespace {

const std::string dashes(59, '-');

struct Match {
  HString name;
  HString path;
  struct stat info;
};

bool matches(const FileSource& source, const std::string& name, const struct stat& info) {
  if (source.executablesOnly)
    return S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
  return fnmatch(source.pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

void collect(const FileSource& source, std::vector<Match>& found) {
  DIR* dir = ::opendir(source.directory.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name(entry->d_name);
    if (name == "." || name == "..") continue;
    Match m{HString(name), source.directory + HString(name), {}};
    if (::stat(m.path.c_str(), &m.info) != 0) continue;
    if (matches(source, name, m.info)) found.push_back(std::move(m));
  }
  ::closedir(dir);
}

// False when the time has no local date (the list then ends, as when the conversion fails).
// The name of the list's column: up to, not including, the first ".".
HString nameOf(const Match& m) {
  HString::Position dot = m.name.indexOf('.');
  return dot ? m.name.subString(1, dot - 1) : m.name;
}

bool printEntry(const Match& m, int nameWidth, std::set<HString>& names, std::string& out) {
  std::tm local{};
  std::time_t written = m.info.st_mtim.tv_sec;
  if (::localtime_r(&written, &local) == nullptr) return false;
  HString::Position dot = m.name.indexOf('.');
  HString name = nameOf(m);
  HString extension = dot ? m.name.subString(dot + 1, 3) : HString();
  name.upperCase();
  extension.upperCase();
  std::int64_t bytesRead = 0;
  std::uint32_t sum = calculateCheckSum(m.path, bytesRead);
  // A name longer than 8 widens the name column of the whole list, so that the columns after
  // it stay in line; nothing is cut.
  constexpr const char* format = "%-*s %-3s %02d/%02d/%04d %02d:%02d:%02d %08lld %08x %08lld\n";
  auto print = [&](char* to, std::size_t size) {
    return std::snprintf(to, size, format, nameWidth, name.c_str(), extension.c_str(),
                         local.tm_mon + 1,
                         local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min,
                         local.tm_sec / 2 * 2, static_cast<long long>(m.info.st_size), sum,
                         static_cast<long long>(bytesRead));
  };
  int length = print(nullptr, 0);
  if (length < 0) return false;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  print(text.data(), text.size());
  text.resize(static_cast<std::size_t>(length));
  out += text;
  names.insert(m.name);
  return true;
}

} // namespace

void printDirectory(const std::vector<FileSource>& sources, std::set<HString>& names,
                    std::string& out) {
  out += dashes + "\n";
  out += "file         last write date     length1  check    length2 \n";
  out += dashes + "\n";
  std::vector<Match> found;
  for (const FileSource& source : sources) collect(source, found);
  std::stable_sort(found.begin(), found.end(),
                   [](const Match& a, const Match& b) { return a.name < b.name; });
  int nameWidth = 8;
  for (const Match& m : found) nameWidth = std::max(nameWidth, int(nameOf(m).length()));
  for (const Match& m : found)
    if (!printEntry(m, nameWidth, names, out)) return;
}

// Opened without waiting, so that a pipe among the files cannot stop the report.
std::uint32_t calculateCheckSum(const HString& fileName, std::int64_t& bytesRead) {
  bytesRead = 0;
  int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  std::uint32_t sum = 0;
  unsigned char block[1024];
  for (;;) {
    ssize_t got = ::read(fd, block, sizeof block);
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) sum += block[i];
    bytesRead += got;
  }
  ::close(fd);
  return sum;
}

} // namespace kytinfo
