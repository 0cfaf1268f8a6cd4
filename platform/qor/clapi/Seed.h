// First use of a server directory: the store is created and filled from the seed file once.
#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace qor {

// The seed: qorseed.txt in the server directory, else the installation's
// share/kyt/sample/server/qorseed.txt (found from this library's own place). Empty when none.
std::string seedFile();

// Opens the store at path. Where no file is there, a new store is made from the seed first, in one
// go, so that two processes starting together seed once and a crash leaves nothing half-loaded;
// the users of the seed get the password of the setting KYT_SAMPLE_PASSWORD, which is required.
// A file that is there but empty, not a database or not a seeded store is refused (StoreError
// naming it) and left untouched. Returns 0 with the connection, or XKD_RC_NOT_PREPARED.
std::int32_t prepareStore(const std::string& path, sqlite3*& opened);

} // namespace qor
