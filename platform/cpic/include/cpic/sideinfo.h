// The side-information file of the CPI-C stand-in: which partner a symbolic destination names.
// One destination a line, fields separated by blanks or TABs:
//   <symbolic destination> <host> <port> <partner program name> [<wait seconds>]
// "#" starts a comment line; a trailing CR is dropped. The host must be a loopback address
// ("localhost", 127.x.x.x or ::1): the stand-in carries conversation security values without a
// secured channel. Wait seconds bound every wait of the conversation (0 or absent: the wait the
// allocating program sets with cpicSetDefaultWait, else no bound); a wait that runs out ends the
// call with CM_PRODUCT_SPECIFIC_ERROR. The file holds no security values.
#pragma once

#include <kyt/Export.h>

#include <cstdint>
#include <optional>
#include <string>

namespace cpic {

inline constexpr const char* kSideInfoVariable = "KYT_CPIC_SIDEINFO";
inline constexpr const char* kSideInfoFileName = "cpic-sideinfo";

struct SideInfoEntry {
  std::string symbolicDestination;
  std::string host;
  uint16_t port = 0;
  std::string tpName;
  int waitSeconds = 0;
};

// $KYT_CPIC_SIDEINFO, else $KYT_DIR/cpic-sideinfo; empty when neither is set.
KYT_EXPORT std::string sideInfoPath();

// The entry of a destination (compared without its trailing blanks), or nothing when the file
// cannot be read, lacks the destination or its line is malformed.
KYT_EXPORT std::optional<SideInfoEntry> findSideInfo(const std::string& path,
                                                     const std::string& symbolicDestination);

// True for the host names the stand-in connects to.
KYT_EXPORT bool isLoopbackHost(const std::string& host);

} // namespace cpic
