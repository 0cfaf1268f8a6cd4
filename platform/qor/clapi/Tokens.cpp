// Tokens and locks in the store, so that every process on the database sees them.
#include "Tokens.h"

#include "Server.h"
#include "Store.h"

#include <qor/qorclapi.h>

namespace qor {

static std::uint32_t advance(std::int64_t value) {
  return value >= 4294967295LL || value < 1 ? 1u : static_cast<std::uint32_t>(value + 1);
}

std::uint32_t drawToken(sqlite3* db) {
  std::int64_t next = 1;
  {
    Statement q(db, "SELECT value FROM meta WHERE name = 'next_token'");
    if (q.step()) next = q.integer(0);
  }
  if (next < 1 || next > 4294967295LL) next = 1;
  for (;;) {
    Statement used(db, "SELECT 1 FROM tokens WHERE token = ?");
    used.bind(1, next);
    if (!used.step()) break;
    next = advance(next);
  }
  Statement(db, "INSERT OR REPLACE INTO meta (name, value) VALUES ('next_token', ?)")
      .bind(1, std::int64_t{advance(next)})
      .run();
  return static_cast<std::uint32_t>(next);
}

std::uint32_t newToken(sqlite3* db, std::int64_t session, std::int64_t message, bool locked) {
  std::uint32_t token = drawToken(db);
  Statement insert(db, "INSERT INTO tokens (token, session, message, locked) VALUES (?, ?, ?, ?)");
  insert.bind(1, std::int64_t{token}).bind(2, session);
  if (message)
    insert.bind(3, message);
  else
    insert.bindNull(3);
  insert.bind(4, std::int64_t{locked ? 1 : 0}).run();
  return token;
}

std::int32_t lockMessage(sqlite3* db, std::int64_t session, std::int64_t message,
                         std::uint32_t& token) {
  std::int64_t holder = 0;
  bool alive = false;
  {
    Statement q(db,
                "SELECT s.id, s.pid, s.process FROM tokens t JOIN sessions s ON s.id = t.session "
                "WHERE t.message = ? AND t.locked = 1");
    q.bind(1, message);
    if (q.step()) {
      holder = q.integer(0);
      alive = sessionAlive(q.integer(1), q.text(2));
    }
  }
  if (holder) {
    if (alive) return XKD_RC_LOCKED;
    Statement(db, "DELETE FROM sessions WHERE id = ?").bind(1, holder).run();
  }
  token = newToken(db, session, message, true);
  return XKD_RC_OK;
}

bool findToken(sqlite3* db, std::int64_t session, std::uint32_t token, Token& found) {
  Statement q(db, "SELECT message, locked FROM tokens WHERE token = ? AND session = ?");
  q.bind(1, std::int64_t{token}).bind(2, session);
  if (!q.step()) return false;
  found.token = token;
  found.message = q.isNull(0) ? 0 : q.integer(0);
  found.locked = q.integer(1) == 1;
  return true;
}

void dropToken(sqlite3* db, std::uint32_t token) {
  Statement(db, "DELETE FROM tokens WHERE token = ?").bind(1, std::int64_t{token}).run();
}

} // namespace qor
