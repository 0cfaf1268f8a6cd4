// Access of the signed-on user, and the key operator table.
#include "Access.h"

#include "Store.h"

namespace qor {

// Answers questions about users and functions from the database, each with one prepared query
// whose values are bound, not pasted into the SQL. The yes-or-no checks select a constant and only
// ask whether a row came back. The operator lookups need no database and read a fixed table.
bool userHasFunction(sqlite3* db, const std::string& user, const std::string& function) {
  Statement q(db, "SELECT 1 FROM user_functions WHERE user = ? AND function = ?");
  q.bind(1, user).bind(2, function);
  return q.step();
}

bool userHasQueue(sqlite3* db, const std::string& user, char kind, const std::string& name) {
  Statement q(db, "SELECT 1 FROM user_queues WHERE user = ? AND kind = ? AND name = ?");
  q.bind(1, user).bind(2, std::string(1, kind)).bind(3, name);
  return q.step();
}

bool functionExists(sqlite3* db, const std::string& function) {
  Statement q(db, "SELECT 1 FROM functions WHERE id = ?");
  q.bind(1, function);
  return q.step();
}

std::vector<std::string> userFunctions(sqlite3* db, const std::string& user) {
  std::vector<std::string> functions;
  Statement q(db, "SELECT function FROM user_functions WHERE user = ? ORDER BY position");
  q.bind(1, user);
  while (q.step()) functions.push_back(q.text(0));
  return functions;
}

// An unknown function and one with an empty target both give an empty text.
std::string routeTarget(sqlite3* db, const std::string& function) {
  Statement q(db, "SELECT route_to FROM functions WHERE id = ?");
  q.bind(1, function);
  return q.step() ? q.text(0) : std::string();
}

static const KeyOperator kOperators[] = {
    {"=", "="}, {"<>", "<>"}, {"<", "<"}, {">", ">"}, {"<=", "<="}, {">=", ">="},
};

const KeyOperator* keyOperators(int& count) {
  count = static_cast<int>(sizeof kOperators / sizeof kOperators[0]);
  return kOperators;
}

// Matches the whole word, so "=>" finds nothing and gives null. The result points into the static
// table and must not be freed.
const KeyOperator* findKeyOperator(const std::string& word) {
  for (const KeyOperator& op : kOperators)
    if (word == op.word) return &op;
  return nullptr;
}

} // namespace qor
