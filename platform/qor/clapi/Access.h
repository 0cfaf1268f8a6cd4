// What the signed-on user may reach: their functions, print queues and move-to queues.
#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace qor {

bool userHasFunction(sqlite3* db, const std::string& user, const std::string& function);
bool userHasQueue(sqlite3* db, const std::string& user, char kind,
                  const std::string& name); // 'P' or 'M'
bool functionExists(sqlite3* db, const std::string& function);
std::vector<std::string> userFunctions(sqlite3* db, const std::string& user);
// The function a routed message goes on to; empty when it stays.
std::string routeTarget(sqlite3* db, const std::string& function);

// Key operators of a key search and their SQL comparison; "=" and "<>" with a wildcard in the
// value compare by pattern.
struct KeyOperator {
  const char* word;
  const char* sql;
};
const KeyOperator* keyOperators(int& count);
const KeyOperator* findKeyOperator(const std::string& word);

} // namespace qor
