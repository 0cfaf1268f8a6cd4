// Tables of the message store. Tokens and locks live in the store, so that two processes on one
// database see each other's locks; a lock dies with its session.
#include "Schema.h"

#include "Store.h"

namespace qor {

// Every statement has IF NOT EXISTS because the list also runs on a filled store; it therefore
// never alters an existing table, and a new column needs its own step in createSchema. The partial
// index tokens_lock enforces locking: with a locked token on message 7, a second locked one for 7
// is refused, while unlocked tokens for 7 are not limited. The cascades from sessions and messages
// take effect only on connections with foreign key enforcement on. User ids compare without regard
// to ASCII case. Audit and print_jobs keep msg_id as plain text, so their rows outlast a deleted
// message.
static const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS users (
  id TEXT PRIMARY KEY COLLATE NOCASE, hash TEXT, name TEXT NOT NULL, origin TEXT NOT NULL,
  language TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS functions (id TEXT PRIMARY KEY, info TEXT NOT NULL, route_to TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS properties (
  function TEXT NOT NULL REFERENCES functions(id), position INTEGER NOT NULL, word TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS key_fields (
  function TEXT NOT NULL REFERENCES functions(id), position INTEGER NOT NULL, key_id INTEGER NOT NULL,
  name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS user_functions (
  user TEXT NOT NULL COLLATE NOCASE REFERENCES users(id), function TEXT NOT NULL REFERENCES functions(id),
  position INTEGER NOT NULL, UNIQUE (user, function));
CREATE TABLE IF NOT EXISTS user_queues (
  user TEXT NOT NULL COLLATE NOCASE REFERENCES users(id), kind TEXT NOT NULL, name TEXT NOT NULL,
  position INTEGER NOT NULL, UNIQUE (user, kind, name));
CREATE TABLE IF NOT EXISTS message_types (
  position INTEGER NOT NULL, application TEXT NOT NULL, category TEXT NOT NULL, type TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS list_headers (position INTEGER PRIMARY KEY, text TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS messages (
  id INTEGER PRIMARY KEY AUTOINCREMENT, msg_id TEXT UNIQUE, function TEXT NOT NULL REFERENCES functions(id),
  body TEXT NOT NULL, rdata BLOB NOT NULL, env BLOB NOT NULL, application TEXT NOT NULL,
  category TEXT NOT NULL, type TEXT NOT NULL, last_user TEXT NOT NULL, created TEXT NOT NULL,
  origin TEXT NOT NULL, authenticated INTEGER);
CREATE INDEX IF NOT EXISTS messages_function ON messages(function, id);
CREATE TABLE IF NOT EXISTS message_keys (
  message INTEGER NOT NULL REFERENCES messages(id) ON DELETE CASCADE, key_id INTEGER NOT NULL,
  value TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS message_keys_message ON message_keys(message);
CREATE TABLE IF NOT EXISTS sessions (
  id INTEGER PRIMARY KEY AUTOINCREMENT, pid INTEGER NOT NULL, user TEXT NOT NULL, client TEXT NOT NULL,
  started TEXT NOT NULL, process TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS tokens (
  token INTEGER PRIMARY KEY, session INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
  message INTEGER REFERENCES messages(id) ON DELETE CASCADE, locked INTEGER NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS tokens_lock ON tokens(message) WHERE locked = 1;
CREATE TABLE IF NOT EXISTS templates (
  id INTEGER PRIMARY KEY AUTOINCREMENT, function TEXT NOT NULL REFERENCES functions(id),
  template_id TEXT NOT NULL, info TEXT NOT NULL, origin TEXT NOT NULL, application TEXT NOT NULL,
  category TEXT NOT NULL, type TEXT NOT NULL, body TEXT NOT NULL, telex BLOB NOT NULL,
  UNIQUE (function, template_id));
CREATE TABLE IF NOT EXISTS template_tokens (
  token TEXT PRIMARY KEY, session INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
  template INTEGER NOT NULL UNIQUE REFERENCES templates(id) ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS audit (
  id INTEGER PRIMARY KEY AUTOINCREMENT, msg_id TEXT NOT NULL, user TEXT NOT NULL, action TEXT NOT NULL,
  process TEXT NOT NULL, destination TEXT NOT NULL, function TEXT NOT NULL, completion TEXT NOT NULL,
  at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS print_jobs (
  id INTEGER PRIMARY KEY AUTOINCREMENT, queue TEXT NOT NULL, msg_id TEXT NOT NULL, user TEXT NOT NULL,
  body TEXT NOT NULL, at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS correspondents (
  bic TEXT PRIMARY KEY, name TEXT NOT NULL, branch TEXT NOT NULL, city TEXT NOT NULL,
  telex_address TEXT NOT NULL, telex_number1 TEXT NOT NULL, telex_number2 TEXT NOT NULL,
  telex_answerback1 TEXT NOT NULL, telex_answerback2 TEXT NOT NULL, telex_line TEXT NOT NULL,
  telex_testkey TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS nicknames (nickname TEXT PRIMARY KEY, bic TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS currencies (
  code TEXT PRIMARY KEY, fraction INTEGER NOT NULL, description TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS relationships (
  home_lt TEXT NOT NULL, correspondent_lt TEXT NOT NULL, suspended INTEGER NOT NULL,
  PRIMARY KEY (home_lt, correspondent_lt));
)sql";

// Called for a new store before the seed rows go in, and for an existing one after its seeded mark
// is found. SQLite's table changes are transactional, so other connections see new tables and the
// added column together, once the caller commits.
void createSchema(sqlite3* db) {
  // Has to come first, since the column check below looks at sessions. In a new store this already
  // creates sessions with the process column, so the check finds it and nothing is altered.
  execute(db, kSchema);
  // A store made before sessions kept their process stamp gets the column, empty for old rows.
  bool stamped = Statement(db, "SELECT 1 FROM pragma_table_info('sessions') WHERE name = 'process'")
                     .step();
  // SQLite has no IF NOT EXISTS for ADD COLUMN, and adding a column twice is an error, hence the
  // check. The default is required too: a NOT NULL column can be added only with a default that is
  // not null. Keep this definition equal to the one in kSchema, so that old and new stores end up
  // with the same column.
  if (!stamped) execute(db, "ALTER TABLE sessions ADD COLUMN process TEXT NOT NULL DEFAULT ''");
}

} // namespace qor
