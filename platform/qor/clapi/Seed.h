// First use of a server directory: the store is created and filled from the seed file once.
#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace qor {

// The seed: qorseed.txt in the server directory, else the installation's
// share/kyt/sample/server/qorseed.txt (found from this library's own place). Empty when none.
std::string seedFile();

// Creates the schema and loads the seed unless the store was seeded before; one transaction, so
// that two processes starting together seed once and a crash leaves nothing half-loaded.
// The users of the seed get the password of the setting KYT_SAMPLE_PASSWORD, which is required.
// Returns 0 or XKD_RC_NOT_PREPARED.
std::int32_t prepareStore(sqlite3* db);

} // namespace qor
