// Where the local server keeps its files, its configuration, and bounded text copies into fixed
// fields.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

// $KYT_DIR/server/ with a trailing "/", empty when KYT_DIR is not set.
std::string serverDirectory();
// Creates the server directory (mode 0700) when missing; false when it cannot be had, or when
// it is a link, another user's, or writable by others, with the reason in *reason.
bool ensureServerDirectory(std::string* reason = nullptr);

// The local server's configuration: server.conf in the server directory, "key=value" lines,
// "#" comments; a key may repeat.
struct ServerConfig {
  std::vector<std::pair<std::string, std::string>> entries;
  std::vector<std::string> all(std::string_view key) const;
  std::string value(std::string_view key) const;
};
ServerConfig readServerConfig();

// What of server.conf cannot be understood: lines that are no "key=value", unknown keys and
// values of the wrong kind, each "<file> line <n>: ...". The reader takes the rest as it is.
std::vector<std::string> serverConfigComplaints();

// The largest store_busy_timeout taken, in seconds: a day. A larger value is refused as one that
// is no number, and the default taken.
inline constexpr long kLargestStoreBusyTimeout = 86400;
// The value of a number setting: digits only, at most largest; nothing otherwise.
std::optional<long> settingNumber(std::string_view value, long largest);

// Copies at most size - 1 bytes of text into field and zero-fills the rest of it.
void copyField(char* field, std::size_t size, std::string_view text);
// The text of a field up to its first zero byte, never beyond size.
std::string fieldText(const char* field, std::size_t size);

} // namespace qor

#define QOR_COPY(field, text) ::qor::copyField((field), sizeof(field), (text))
#define QOR_TEXT(field) ::qor::fieldText((field), sizeof(field))
