// Server directory, configuration and fixed-field copies shared by the server libraries.
#include "ServerDir.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include <fileio/SafeFile.h>
#include <fileio/TextLines.h>

namespace qor {

// A few settings; a larger file is not a configuration.
constexpr std::size_t kConfigLimit = std::size_t(1) << 20;

std::string serverDirectory() {
  const char* dir = std::getenv("KYT_DIR");
  if (!dir || !*dir) return {};
  std::string path(dir);
  if (path.back() != '/') path += '/';
  return path + "server/";
}

bool ensureServerDirectory(std::string* reason) {
  std::string dir = serverDirectory();
  if (dir.empty()) {
    if (reason) *reason = "KYT_DIR is not set";
    return false;
  }
  // The directory holds the store with the password hashes and the server log.
  fileio::FileError error;
  if (fileio::ensurePrivateDirectory(dir, error)) return true;
  if (reason) *reason = "the server directory " + error.text;
  return false;
}

std::vector<std::string> ServerConfig::all(std::string_view key) const {
  std::vector<std::string> values;
  for (const auto& [k, v] : entries)
    if (k == key) values.push_back(v);
  return values;
}

std::string ServerConfig::value(std::string_view key) const {
  std::string last;
  for (const auto& [k, v] : entries)
    if (k == key) last = v;
  return last;
}

static std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

ServerConfig readServerConfig() {
  ServerConfig config;
  std::string dir = serverDirectory();
  if (dir.empty()) return config;
  fileio::FileError error;
  std::optional<std::string> content =
      fileio::readRegularFile(dir + "server.conf", kConfigLimit, error);
  if (!content) return config;
  std::string_view rest = *content;
  for (std::string_view line; fileio::nextLine(rest, line);) {
    std::string_view l = trim(line);
    if (l.empty() || l.front() == '#') continue;
    auto eq = l.find('=');
    if (eq == std::string_view::npos) continue;
    config.entries.emplace_back(std::string(trim(l.substr(0, eq))),
                                std::string(trim(l.substr(eq + 1))));
  }
  return config;
}

namespace {

enum class Kind { Text, Switch, Number };

struct Setting {
  const char* key;
  Kind kind;
  long largest = 0; // of a number with a bound: the largest taken
};

// The settings the server's libraries read.
constexpr Setting kSettings[] = {
    {"exit_library", Kind::Text},
    {"exit_directory", Kind::Text},
    {"authentication_check", Kind::Switch},
    {"trace_level", Kind::Number},
    {"tables_name", Kind::Text},
    {"store_busy_timeout", Kind::Number, kLargestStoreBusyTimeout},
};

std::string valueFault(const Setting& setting, std::string_view value) {
  const Kind kind = setting.kind;
  if (value.empty()) return "has no value";
  if (kind == Kind::Switch) {
    for (std::string_view known : {"on", "off", "yes", "no", "1", "0"})
      if (value == known) return {};
    return "is \"" + std::string(value) + "\", not on or off";
  }
  if (kind == Kind::Number && setting.largest > 0 && !settingNumber(value, setting.largest))
    return "is \"" + std::string(value) + "\", not a number from 0 to " +
           std::to_string(setting.largest);
  if (kind == Kind::Number && value.find_first_not_of("0123456789") != std::string_view::npos)
    return "is \"" + std::string(value) + "\", not a number";
  return {};
}

} // namespace

std::vector<std::string> serverConfigComplaints() {
  std::vector<std::string> complaints;
  std::string dir = serverDirectory();
  if (dir.empty()) return complaints;
  const std::string path = dir + "server.conf";
  fileio::FileError error;
  std::optional<std::string> content = fileio::readRegularFile(path, kConfigLimit, error);
  if (!content) return complaints;
  std::string_view rest = *content;
  std::size_t number = 0;
  for (std::string_view line; fileio::nextLine(rest, line);) {
    ++number;
    const std::string where = path + " line " + std::to_string(number) + ": ";
    std::string_view l = trim(line);
    if (l.empty() || l.front() == '#') continue;
    auto eq = l.find('=');
    if (eq == std::string_view::npos) {
      complaints.push_back(where + "not a setting (key=value), ignored");
      continue;
    }
    std::string_view key = trim(l.substr(0, eq));
    std::string_view value = trim(l.substr(eq + 1));
    const Setting* known = nullptr;
    for (const Setting& s : kSettings)
      if (key == s.key) known = &s;
    if (!known) {
      complaints.push_back(where + "unknown setting \"" + std::string(key) + "\", ignored");
    } else if (std::string fault = valueFault(*known, value); !fault.empty()) {
      complaints.push_back(where + "the value of " + std::string(key) + " " + fault);
    }
  }
  return complaints;
}

std::optional<long> settingNumber(std::string_view value, long largest) {
  if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  long number = 0;
  const char* end = value.data() + value.size();
  const auto [ptr, error] = std::from_chars(value.data(), end, number);
  if (error != std::errc() || ptr != end || number > largest) return std::nullopt;
  return number;
}

void copyField(char* field, std::size_t size, std::string_view text) {
  if (!field || size == 0) return;
  std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, size - n);
}

std::string fieldText(const char* field, std::size_t size) {
  if (!field) return {};
  const void* end = std::memchr(field, 0, size);
  return std::string(field, end ? static_cast<const char*>(end) - field : size);
}

} // namespace qor
