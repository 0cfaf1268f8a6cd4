// What the directory service and the profile check share inside the library: the value words
// of the profile, the environment directory and the profile path, and the storage whose
// addresses the directory service puts into the SPPA.
#pragma once

#include <kyttran/areas.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kyttran::profile {

// Case-blind equality of two texts (as kyttcmp).
bool sameBlind(std::string_view a, std::string_view b);

// Codes of the value lists; nullopt for a word outside the list.
std::optional<char> clientSysType(std::string_view word);
std::optional<char> serverSysType(std::string_view word);
std::optional<char> connectionType(std::string_view word);
std::optional<char> securityMethod(std::string_view word); // NONE, QTX, APPL
std::optional<uint8_t> yesNo(std::string_view word);

// An unsigned decimal number as strtoul reads it: the leading digits (after an optional '+'),
// 0 when there are none. nullopt for a value beginning with '-' or above 65535.
std::optional<uint16_t> number16(std::string_view word);
// A time-out: a value beginning with "0" means none (65535), otherwise as number16.
std::optional<uint16_t> timeout16(std::string_view word);

// The environment directory from KYT_DIR with a separator at its end; empty, with the C
// runtime's error number in *error, when nothing exists there.
struct EnvironmentDirectory {
  std::string dir;
  bool missing = false; // the directory check found nothing
  int error = 0;
};
EnvironmentDirectory readEnvironmentDirectory();

// The path of the profile named by profileFile (null or empty: the default name) within dir.
std::string profilePath(const std::string& dir, const char* profileFile);
// Marks path as handed out by the directory service, so that both services use it unchanged.
char* handOutPath(const std::string& path);

// A NUL-terminated copy of text that stays at its address, unchanged, for the life of the
// process: SPPAs of several callers (the client's and the inbound service's in one process)
// keep pointing at what the service gave them.
char* keep(std::string_view text);

// Opens the profile for reading; nullptr with errno set when it cannot be read as a file.
std::FILE* openProfile(const std::string& path);

} // namespace kyttran::profile
