// The message store: one SQLite connection, statements with bound parameters only, transactions.
// A statement is prepared once per connection and text, and reset for its next use.
#pragma once

#include <kyt/Export.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A test program defines this to pause a writer once it finds the writers' queue taken, before it
// waits; no program of the system defines it.
extern "C" KYT_EXPORT __attribute__((weak)) void qorStoreWaitHook();

namespace qor {

// A failure of the store; every call turns it into XKD_RC_STORAGE.
class StoreError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The store stayed in use by another process for the whole busy time-out: nothing was changed,
// and the same call may succeed once the other process lets go. Every call turns it into
// XKD_RC_BUSY.
class StoreBusy : public StoreError {
public:
  using StoreError::StoreError;
};

// How long a call waits for a store that another process holds, in milliseconds: the setting
// store_busy_timeout (seconds) of server.conf, read at each open of a store; 15 s when not set.
int storeBusyTimeout();
// Reads the setting anew and returns it.
int readStoreBusyTimeout();
// The text of StoreBusy for the store at path: the process that holds it where its locks tell.
std::string storeBusyText(const std::string& path);
// The text of StoreBusy for a conflict within the process's own connection (SQLite's locked
// result): another statement of the same connection holds what the call needs.
std::string ownConflictText(const std::string& path);
// What a damaged store says, with the advice to restore it; why is SQLite's reason.
std::string damagedStoreText(const std::string& path, const std::string& why);
// Throws StoreBusy when rc is SQLite's busy or locked result, with what of the store at db, and
// StoreError with the damaged-store text when rc says the store is damaged or no database.
void throwIfBusy(sqlite3* db, int rc);

// The deadline of a call: the busy time-out from its start. Every wait of the call, for the
// library's lock, the writers' queue and the store's own lock, ends by it. Calls made inside a
// call keep the outer one's.
class CallDeadline {
public:
  CallDeadline();
  explicit CallDeadline(int timeout); // milliseconds
  ~CallDeadline();
  CallDeadline(const CallDeadline&) = delete;
  CallDeadline& operator=(const CallDeadline&) = delete;
  // The deadline of this thread's call; outside one, the busy time-out from now.
  static std::chrono::steady_clock::time_point current();

private:
  bool outermost_ = false;
};

class Statement {
public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Binding is by position, from 1; every value of a statement is bound, never spliced in.
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, std::int64_t value);
  Statement& bindBlob(int index, const void* data, std::size_t size);
  Statement& bindNull(int index);

  bool step(); // true while a row is there
  void run();  // steps once, expects no row
  std::string text(int column) const;
  std::int64_t integer(int column) const;
  bool isNull(int column) const;
  // Copies the blob into the record of the given size; a shorter blob leaves the rest zero.
  void blob(int column, void* record, std::size_t size) const;

private:
  sqlite3* db_;
  std::string sql_;
  sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back unless committed, so a failed call leaves nothing behind.
// Writers of every process on the store take turns in its writers' queue; the queue and the
// store's own write lock are waited for together no longer than the busy time-out (StoreBusy).
class Transaction {
public:
  explicit Transaction(sqlite3* db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

private:
  sqlite3* db_;
  int queue_ = -1; // the writers' queue held, or -1
  bool open_ = true;
};

// Where the store stands: which connection of the process, changes committed by other
// connections and those of this one. A connection opened or closed changes it whatever the
// counters say, as they start again with each connection. Where the log's shared index can be
// read, its header stands for the others' changes, read without a lock.
struct StoreVersion {
  std::uint64_t connection = 0;
  std::int64_t others = -1;
  std::int64_t own = -1;
  std::array<std::uint32_t, 12> logHeader{};
  bool operator==(const StoreVersion&) const = default;
};
StoreVersion storeVersion(sqlite3* db);

sqlite3* openStore(const std::string& path);
// For readers beside the server: no writes, no journal change, nothing created.
sqlite3* openStoreReadOnly(const std::string& path);
void closeStore(sqlite3* db);
void execute(sqlite3* db, const char* sql); // fixed statements without values only
std::int64_t lastRowId(sqlite3* db);
int changes(sqlite3* db);

} // namespace qor
