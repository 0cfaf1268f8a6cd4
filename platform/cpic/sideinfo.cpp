// Reading the stand-in's side-information file: symbolic destination to partner.
#include <cpic/sideinfo.h>

#include <fileio/SafeFile.h>
#include <fileio/TextLines.h>

#include <arpa/inet.h>

#include <charconv>
#include <cstdlib>
#include <vector>

namespace cpic {
namespace {

// Far more destinations than a workstation names: a bound against a device or a runaway file.
constexpr std::size_t kSideInfoFileLimit = std::size_t(1) << 20;

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool number(const std::string& text, long max, long* out) {
  long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < 0 || v > max) return false;
  *out = v;
  return true;
}

std::string withoutTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

} // namespace

std::string sideInfoPath() {
  if (const char* p = std::getenv(kSideInfoVariable); p != nullptr && *p != '\0') return p;
  const char* dir = std::getenv("KYT_DIR");
  if (dir == nullptr || *dir == '\0') return {};
  std::string path = dir;
  if (path.back() != '/' && path.back() != '\\') path += '/';
  return path + kSideInfoFileName;
}

std::optional<SideInfoEntry> findSideInfo(const std::string& path,
                                          const std::string& symbolicDestination) {
  std::string wanted = withoutTrailingBlanks(symbolicDestination);
  if (wanted.empty() || path.empty()) return std::nullopt;
  fileio::FileError error;
  std::optional<std::string> content = fileio::readRegularFile(path, kSideInfoFileLimit, error);
  if (!content) return std::nullopt;
  std::string_view rest = *content;
  for (std::string_view line; fileio::nextLine(rest, line);) {
    std::vector<std::string> f = fields(std::string(line));
    if (f.empty() || f[0][0] == '#' || f[0] != wanted) continue;
    long port = 0;
    long wait = 0;
    if (f.size() < 4 || f.size() > 5 || !number(f[2], 65535, &port) || port == 0)
      return std::nullopt;
    if (f.size() == 5 && !number(f[4], 86400, &wait)) return std::nullopt;
    if (f[3].size() > 64) return std::nullopt;
    SideInfoEntry e;
    e.symbolicDestination = f[0];
    e.host = f[1];
    e.port = static_cast<uint16_t>(port);
    e.tpName = f[3];
    e.waitSeconds = static_cast<int>(wait);
    return e;
  }
  return std::nullopt;
}

bool isLoopbackHost(const std::string& host) {
  std::string lower;
  for (char c : host) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (lower == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

} // namespace cpic
