// Queue element tokens and message locks. A token belongs to the session that drew it; at most one
// token holds the lock of a message, and a lock whose session's process is gone is free again.
#pragma once

#include <cstdint>

struct sqlite3;

namespace qor {

struct Token {
  std::uint32_t token = 0;
  std::int64_t message = 0; // 0 for the token of a new message
  bool locked = false;
};

// The next token number; after 4294967295 comes 1, and numbers still in use are skipped.
std::uint32_t drawToken(sqlite3* db);
std::uint32_t newToken(sqlite3* db, std::int64_t session, std::int64_t message, bool locked);
// XKD_RC_OK with the new token, or XKD_RC_LOCKED when another token holds the lock.
std::int32_t lockMessage(sqlite3* db, std::int64_t session, std::int64_t message,
                         std::uint32_t& token);
// A token of this session; false when unknown, released or of another session.
bool findToken(sqlite3* db, std::int64_t session, std::uint32_t token, Token& found);
void dropToken(sqlite3* db, std::uint32_t token);

} // namespace qor
