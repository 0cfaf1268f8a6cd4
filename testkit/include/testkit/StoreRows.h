// The rows of a query of a local server's store, read-only, each row's columns joined by "|";
// for tests that check what the host recorded.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace testkit {

// Runs one query on a read-only connection opened and closed within the call; a failed open or
// prepare fails the test and returns no rows.
inline std::vector<std::string> storeRows(const std::string& file, const std::string& sql,
                                          std::initializer_list<std::string> parameters = {}) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file;
    // SQLite usually hands out a handle even when opening fails, so it is closed here too.
    sqlite3_close(db);
    return rows;
  }
  // Waits up to 5000 ms for a lock another connection holds.
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
    return rows;
  }
  // SQLite numbers parameters from 1.
  int index = 1;
  for (const std::string& p : parameters)
    sqlite3_bind_text(statement, index++, p.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
      if (c > 0)
        row += "|";
      const unsigned char* text = sqlite3_column_text(statement, c);
      // NULL reads as empty text: 7, NULL, x gives "7||x".
      row += text ? reinterpret_cast<const char*>(text) : "";
    }
    rows.push_back(row);
  }
  // Finalized first, since sqlite3_close refuses while a statement is open.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

} // namespace testkit
