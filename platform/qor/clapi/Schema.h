// The tables of the message store.
#pragma once

struct sqlite3;

namespace qor {

// Creates what is missing; runs inside the caller's transaction.
void createSchema(sqlite3* db);

} // namespace qor
