// The seed's reference data: correspondents, nicknames, currencies and authentication
// relationships, which the reference-data exits read.
#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace qor {

// Loads one record of the kinds correspondent, nickname, currency or relationship (fields as
// the seed file's comments give them). Raises StoreError for a value the table cannot take.
void loadReferenceRecord(sqlite3* db, const std::vector<std::string>& fields);

} // namespace qor
