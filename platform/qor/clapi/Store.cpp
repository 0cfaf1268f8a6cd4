// SQLite under the message store. WAL with full sync: a writer killed in the middle of a
// transaction leaves the last committed state.
#include "Store.h"

#include "../common/ServerDir.h"
#include "../common/Texts.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <map>
#include <new>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <mutex>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <pthread.h>
#include <csignal>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <sqlite3.h>

namespace qor {

namespace {

// Raised by every open and close of a connection.
std::atomic<std::uint64_t> connections{0};

// Prepared statements that are not in use, by connection and text: a statement is prepared once
// and reset for its next use, until its connection closes.
struct PreparedStatements {
  std::mutex mutex;
  std::map<std::pair<sqlite3*, std::string>, std::vector<sqlite3_stmt*>> idle;
};

// Statements of one text in use at once beyond this are not kept.
constexpr std::size_t kIdleAtMost = 4;

PreparedStatements& prepared() {
#ifdef QOR_STORE_IN_UNLOADED_LIBRARY
  // An exit library is unloaded after each call, its stores closed before: the set goes with it.
  static PreparedStatements all;
  return all;
#else
  static auto* all = new PreparedStatements; // never destroyed: stores close during exit
  return *all;
#endif
}

sqlite3_stmt* takePrepared(sqlite3* db, const std::string& sql) {
  PreparedStatements& p = prepared();
  std::lock_guard lock(p.mutex);
  auto at = p.idle.find({db, sql});
  if (at == p.idle.end() || at->second.empty()) return nullptr;
  sqlite3_stmt* stmt = at->second.back();
  at->second.pop_back();
  return stmt;
}

void keepPrepared(sqlite3* db, const std::string& sql, sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  {
    PreparedStatements& p = prepared();
    std::lock_guard lock(p.mutex);
    std::vector<sqlite3_stmt*>& idle = p.idle[{db, sql}];
    if (idle.size() < kIdleAtMost) {
      idle.push_back(stmt);
      return;
    }
  }
  sqlite3_finalize(stmt);
}

void finalizePrepared(sqlite3* db) {
  PreparedStatements& p = prepared();
  std::lock_guard lock(p.mutex);
  for (auto at = p.idle.begin(); at != p.idle.end();) {
    if (at->first.first != db) {
      ++at;
      continue;
    }
    for (sqlite3_stmt* stmt : at->second) sqlite3_finalize(stmt);
    at = p.idle.erase(at);
  }
}

constexpr int kDefaultBusyTimeout = 15000;
// The text of a conflict within the process's own connection.
constexpr int kOwnConflictText = 13;
std::atomic<int> busyTimeout{kDefaultBusyTimeout};

// Whether the process is there and not a zombie.
bool processAlive(long pid) {
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return true;
  return line[close + 2] != 'Z' && line[close + 2] != 'X';
}

// The process, other than this one, that holds a write lock on one of the files, as the kernel's
// table of locks tells it: flock and record locks both show there with their process. A flock
// shows the process that took it, which may have ended while a child it made holds the lock on:
// a process that is gone is no holder to name. 0 when none is told (a lock not by process, its
// taker gone, or no table).
pid_t writeLockHolder(const std::vector<std::string>& files) {
  std::vector<std::pair<dev_t, ino_t>> ids;
  for (const std::string& file : files) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) ids.emplace_back(st.st_dev, st.st_ino);
  }
  std::ifstream table("/proc/locks");
  // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"; a waiter's line has "->" after the number.
  for (std::string line; std::getline(table, line);) {
    std::istringstream words(line);
    std::string number, kind, mode, access, where;
    long pid = 0;
    if (!(words >> number >> kind >> mode >> access >> pid >> where) || kind == "->" ||
        access != "WRITE" || pid <= 0 || pid == ::getpid())
      continue;
    unsigned major = 0, minor = 0;
    unsigned long inode = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%lu", &major, &minor, &inode) != 3) continue;
    for (const auto& [dev, ino] : ids)
      if (dev == makedev(major, minor) && ino == inode && processAlive(pid))
        return static_cast<pid_t>(pid);
  }
  return 0;
}

std::string replaced(std::string text, std::string_view mark, const std::string& value) {
  if (std::size_t at = text.find(mark); at != std::string::npos)
    text.replace(at, mark.size(), value);
  return text;
}

} // namespace

int storeBusyTimeout() { return busyTimeout.load(std::memory_order_relaxed); }

int readStoreBusyTimeout() {
  // A value that is no number of seconds up to the largest is logged as such by the log's check
  // of server.conf; the default stands for it.
  const std::optional<long> seconds =
      settingNumber(readServerConfig().value("store_busy_timeout"), kLargestStoreBusyTimeout);
  const int ms = seconds ? static_cast<int>(*seconds * 1000) : kDefaultBusyTimeout;
  busyTimeout.store(ms, std::memory_order_relaxed);
  return ms;
}

std::string storeBusyText(const std::string& path) {
  const pid_t holder = writeLockHolder({path, path + "-writer", path + "-shm", path + "-wal"});
  const void* anchor = reinterpret_cast<const void*>(&storeBusyText);
  std::string text = catalogueText("qorclapi", holder ? 1 : 2, anchor);
  return replaced(replaced(text, "%1", path), "%2", std::to_string(holder));
}

std::string ownConflictText(const std::string& path) {
  const void* anchor = reinterpret_cast<const void*>(&ownConflictText);
  return replaced(catalogueText("qorclapi", kOwnConflictText, anchor), "%1", path);
}

std::string damagedStoreText(const std::string& path, const std::string& why) {
  return path + " cannot be read as the store (" + why +
         "); it is left as it is: restore the store from a copy";
}

static std::string storeFile(sqlite3* db) {
  const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
  return file ? file : "";
}

void throwIfBusy(sqlite3* db, int rc) {
  if ((rc & 0xff) == SQLITE_LOCKED) throw StoreBusy(ownConflictText(storeFile(db)));
  if ((rc & 0xff) == SQLITE_BUSY) throw StoreBusy(storeBusyText(storeFile(db)));
  if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
    throw StoreError(damagedStoreText(storeFile(db), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

static void check(sqlite3* db, int rc, const char* what) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  throwIfBusy(db, rc);
  throw StoreError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db), sql_(sql) {
  stmt_ = takePrepared(db_, sql_);
  if (stmt_) return;
  check(db_,
        sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt_, nullptr),
        "prepare");
}

Statement::~Statement() {
  if (stmt_) keepPrepared(db_, sql_, stmt_);
}

Statement& Statement::bind(int index, std::string_view text) {
  check(
      db_,
      sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT),
      "bind");
  return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
  check(db_, sqlite3_bind_int64(stmt_, index, value), "bind");
  return *this;
}

Statement& Statement::bindBlob(int index, const void* data, std::size_t size) {
  check(db_, sqlite3_bind_blob(stmt_, index, data, static_cast<int>(size), SQLITE_TRANSIENT),
        "bind");
  return *this;
}

Statement& Statement::bindNull(int index) {
  check(db_, sqlite3_bind_null(stmt_, index), "bind");
  return *this;
}

bool Statement::step() {
  int rc = sqlite3_step(stmt_);
  check(db_, rc, "step");
  return rc == SQLITE_ROW;
}

void Statement::run() {
  if (step()) throw StoreError("statement returned a row");
}

std::string Statement::text(int column) const {
  const unsigned char* t = sqlite3_column_text(stmt_, column);
  if (!t) return {};
  return std::string(reinterpret_cast<const char*>(t),
                     static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

bool Statement::isNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

void Statement::blob(int column, void* record, std::size_t size) const {
  std::memset(record, 0, size);
  const void* data = sqlite3_column_blob(stmt_, column);
  std::size_t n = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column));
  if (data) std::memcpy(record, data, n < size ? n : size);
}

namespace {

// Writers of this thread that hold the queue: a transaction begun inside another (which the
// store refuses) must not wait for the queue it holds itself.
thread_local int queueHeld = 0;

// The deadline of the call on this thread, from its start; none outside a call.
thread_local std::optional<std::chrono::steady_clock::time_point> callDeadline;

// The longest look between two tries for the queue, where no wait in the kernel's queue can be
// had: short enough that a writer takes its turn soon after the queue is free, long enough that
// a waiting writer costs next to nothing.
constexpr auto kLookAtMost = std::chrono::milliseconds(2);

#ifndef QOR_STORE_IN_UNLOADED_LIBRARY
// The wait in the kernel's queue of the writers' flock, which hands the lock on to the writers in
// the order they came, so that none is overtaken for long. A blocking flock can be ended only by
// a signal, and the library takes none from the program: a thread of the process waits there for
// the writer, which waits for it on a condition that ends at its call's deadline. A writer that
// gives up leaves the thread in the queue for the next writer of the process to take over, so
// there is one such wait at most; a lock it gets with no writer to take it is let go at once.
struct KernelWait {
  std::mutex mutex;
  std::condition_variable asked; // for the thread: a wait to begin
  std::condition_variable done;  // for the writers: the wait ended
  pid_t process = 0;             // the process whose thread it is: a child has none of its own
  char path[PATH_MAX] = {};      // the queue to wait for; no memory of its own to renew
  bool asking = false;           // a wait asked for and not yet begun
  bool waiting = false;          // a wait asked for or in the queue
  int callers = 0;               // writers waiting for it
  int taken = -1;                // the descriptor holding the lock, for the next writer
};

KernelWait& kernelWait() {
  static auto* wait = [] {
    auto* w = new KernelWait; // never destroyed: its thread outlives the statics
    // A child has only the thread that forked: the parent's thread, still counted as waiting on
    // the conditions the child copied, would never take its turn there, and a signal to them can
    // then wait for it without end. The child starts anew, without memory to allocate or free.
    ::pthread_atfork(nullptr, nullptr, [] { ::new (&kernelWait()) KernelWait; });
    return w;
  }();
  return *wait;
}

void letGo(int fd) {
  ::flock(fd, LOCK_UN); // a copy of the descriptor in a child keeps no lock
  ::close(fd);
}

// The thread's life: one wait in the queue after another, as the writers ask.
[[noreturn]] void waitInQueueForWriters(KernelWait* w) {
  std::unique_lock lock(w->mutex);
  for (;;) {
    w->asked.wait(lock, [&] { return w->asking; });
    w->asking = false;
    const std::string path = w->path;
    lock.unlock();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    int rc = fd < 0 ? -1 : ::flock(fd, LOCK_EX);
    while (rc != 0 && fd >= 0 && errno == EINTR) rc = ::flock(fd, LOCK_EX);
    lock.lock();
    w->waiting = false;
    if (rc == 0 && w->callers > 0) {
      w->taken = fd;
    } else if (fd >= 0) {
      letGo(fd);
    }
    w->done.notify_all();
  }
}

// The descriptor that holds the queue, -1 at the deadline; nothing when no wait in the kernel
// can be had (a wait for another store's queue, no thread).
std::optional<int> waitInKernel(const std::string& path,
                                std::chrono::steady_clock::time_point deadline) {
  KernelWait& w = kernelWait();
  std::unique_lock lock(w.mutex);
  if (w.process != ::getpid()) {
    // The first wait of the process, or of a child, which the fork left a wait without a thread.
    try {
      std::thread(waitInQueueForWriters, &w).detach();
    } catch (const std::system_error&) {
      return std::nullopt;
    }
    w.process = ::getpid();
  }
  if (w.taken < 0 && !w.waiting) {
    if (path.size() >= sizeof w.path) return std::nullopt;
    std::memcpy(w.path, path.c_str(), path.size() + 1);
    w.asking = w.waiting = true;
    w.asked.notify_one();
  } else if (path != w.path) {
    return std::nullopt;
  }
  ++w.callers;
  w.done.wait_until(lock, deadline, [&] { return w.taken >= 0 || !w.waiting; });
  --w.callers;
  const int fd = w.taken;
  w.taken = -1;
  if (fd < 0 && !w.waiting) return std::nullopt; // the wait failed: look instead
  return fd;
}
#endif

// The writers' queue of a store: an exclusive flock on "<store>-writer". The lock goes with its
// process; one that holds it and does not go on (stopped, frozen) holds up the others no longer
// than the deadline.
int enterWriterQueue(sqlite3* db, std::chrono::steady_clock::time_point deadline) {
  if (queueHeld > 0) return -1;
  const char* file = sqlite3_db_filename(db, "main");
  if (!file || !*file) return -1;
  std::string path = std::string(file) + "-writer";
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1; // the store's own lock still keeps writers apart
  bool hooked = false;
  auto look = std::chrono::microseconds(50);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      ::close(fd);
      return -1;
    }
    if (!hooked && qorStoreWaitHook != nullptr) qorStoreWaitHook();
    hooked = true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      ::close(fd);
      throw StoreBusy(storeBusyText(file));
    }
#ifndef QOR_STORE_IN_UNLOADED_LIBRARY
    // A thread must not outlive the library that is unloaded after each call: there, looks only.
    if (const std::optional<int> taken = waitInKernel(path, deadline)) {
      if (*taken < 0) continue; // the deadline
      ::close(fd);
      fd = *taken;
      break;
    }
#endif
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(look, deadline - now));
    look = std::min<std::chrono::microseconds>(look * 2, kLookAtMost);
  }
  ++queueHeld;
  return fd;
}

void leaveWriterQueue(int& fd) {
  if (fd < 0) return;
  --queueHeld;
  ::flock(fd, LOCK_UN); // also where a child holds a copy of the descriptor
  ::close(fd);
  fd = -1;
}

} // namespace

CallDeadline::CallDeadline() : CallDeadline(storeBusyTimeout()) {}

CallDeadline::CallDeadline(int timeout) {
  if (callDeadline) return;
  callDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
  outermost_ = true;
}

CallDeadline::~CallDeadline() {
  if (outermost_) callDeadline.reset();
}

std::chrono::steady_clock::time_point CallDeadline::current() {
  return callDeadline ? *callDeadline
                      : std::chrono::steady_clock::now() +
                            std::chrono::milliseconds(storeBusyTimeout());
}

Transaction::Transaction(sqlite3* db) : db_(db) {
  // The queue and the store's write lock share what is left of the call's time-out.
  const int timeout = storeBusyTimeout();
  const auto deadline = CallDeadline::current();
  queue_ = enterWriterQueue(db, deadline);
  try {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Only what the queue left of the time-out; a turn taken at once leaves it whole.
    const bool waited = left.count() < timeout - 1;
    if (waited)
      sqlite3_busy_timeout(db_, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (waited) sqlite3_busy_timeout(db_, timeout);
    throwIfBusy(db_, rc);
    if (rc != SQLITE_OK) throw StoreError(std::string("begin: ") + sqlite3_errmsg(db_));
  } catch (...) {
    leaveWriterQueue(queue_);
    throw;
  }
}

Transaction::~Transaction() {
  if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  leaveWriterQueue(queue_);
}

void Transaction::commit() {
  execute(db_, "COMMIT");
  open_ = false;
  leaveWriterQueue(queue_);
}

sqlite3* openStore(const std::string& path) {
  // The store holds password hashes: it is the owner's alone, and SQLite gives its WAL and
  // shared-memory files the mode of the database file.
  // Never through a link: the mode is set on the file itself.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) throw StoreError("cannot open " + path + ": " + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    throw StoreError(path + " is not a plain file of this user");
  }
  ::fchmod(fd, 0600);
  ::close(fd);
  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(path.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw StoreError("open: " + why);
  }
  ++connections;
  const int timeout = readStoreBusyTimeout();
  sqlite3_busy_timeout(db, timeout);
  try {
    // Switching a new file to WAL needs it alone for a moment, and the busy handler does not wait
    // for that: a second process that creates the store at the same time retries, boundedly.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    for (;;) {
      int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) break;
      if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) {
        throwIfBusy(db, rc);
        throw StoreError(std::string("journal mode: ") + sqlite3_errmsg(db));
      }
      sqlite3_sleep(50);
    }
    execute(db, "PRAGMA synchronous=FULL");
    execute(db, "PRAGMA foreign_keys=ON");
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  return db;
}

sqlite3* openStoreReadOnly(const std::string& path) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw StoreError("open: " + why);
  }
  sqlite3_busy_timeout(db, readStoreBusyTimeout());
  return db;
}

namespace {

// The header at the start of the log's shared index: two copies that every commit, and every
// restart of the log, writes anew, the second copy first. Two equal copies of the known layout
// tell where the store stands as a read would see it, without the read lock that a statement
// takes on the index. False where it cannot tell: no index mapped yet, another layout, or a
// header being written just then.
bool logIndexHeader(sqlite3* db, std::array<std::uint32_t, 12>& header) {
  constexpr int kIndexPage = 32768;
  constexpr std::uint32_t kIndexLayout = 3007000;
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
      file == nullptr || file->pMethods == nullptr || file->pMethods->iVersion < 2 ||
      file->pMethods->xShmMap == nullptr) {
    return false;
  }
  volatile void* region = nullptr;
  if (file->pMethods->xShmMap(file, 0, kIndexPage, 0, &region) != SQLITE_OK || !region)
    return false;
  // Other processes write it while it is read: word by word, each read once.
  const auto* words = static_cast<const std::uint32_t*>(const_cast<const void*>(region));
  std::array<std::uint32_t, 12> second{};
  for (std::size_t i = 0; i < header.size(); ++i)
    header[i] = __atomic_load_n(words + i, __ATOMIC_ACQUIRE);
  for (std::size_t i = 0; i < second.size(); ++i)
    second[i] = __atomic_load_n(words + header.size() + i, __ATOMIC_ACQUIRE);
  // The byte after the change counter says the header was written.
  const bool initialised = reinterpret_cast<const unsigned char*>(header.data())[12] == 1;
  return header == second && header[0] == kIndexLayout && initialised;
}

} // namespace

StoreVersion storeVersion(sqlite3* db) {
  StoreVersion v;
  v.connection = connections.load();
  v.own = sqlite3_total_changes64(db);
  if (!logIndexHeader(db, v.logHeader)) {
    v.logHeader = {};
    Statement q(db, "PRAGMA data_version");
    if (q.step()) v.others = q.integer(0);
  }
  return v;
}

void closeStore(sqlite3* db) {
  ++connections;
  finalizePrepared(db);
  sqlite3_close(db);
}

void execute(sqlite3* db, const char* sql) {
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  if (rc == SQLITE_OK) return;
  std::string why = error ? error : sqlite3_errstr(rc);
  sqlite3_free(error);
  throwIfBusy(db, rc);
  throw StoreError(why);
}

std::int64_t lastRowId(sqlite3* db) { return sqlite3_last_insert_rowid(db); }

int changes(sqlite3* db) { return sqlite3_changes(db); }

} // namespace qor
