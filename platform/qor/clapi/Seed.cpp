// Seed loader. The seed is data: tab-separated records, one a line, with \r \n \t \\ escapes; every
// value reaches the store as a bound parameter.
#include "Seed.h"

#include "../common/ServerDir.h"
#include "MessageStore.h"
#include "ReferenceSeed.h"
#include "Passwords.h"
#include "Schema.h"
#include "Store.h"

#include <qor/qorclapi.h>

#include <fileio/SafeFile.h>
#include <fileio/TextLines.h>

#include <algorithm>

#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <system_error>
#include <unistd.h>
#include <map>
#include <sqlite3.h>
#include <sys/stat.h>
#include <vector>

namespace qor {

static bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string seedFile() {
  std::string own = serverDirectory();
  if (!own.empty() && fileExists(own + "qorseed.txt")) return own + "qorseed.txt";
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&prepareStore), &info) || !info.dli_fname) return {};
  std::string lib(info.dli_fname);
  std::size_t slash = lib.rfind('/');
  std::string dir = slash == std::string::npos ? std::string(".") : lib.substr(0, slash);
  std::string installed = dir + "/../share/kyt/sample/server/qorseed.txt";
  return fileExists(installed) ? installed : std::string();
}

struct Record {
  std::size_t line = 0; // in the seed file, for the reason of a refused record
  std::vector<std::string> fields;
};

static std::vector<Record> readSeed(const std::string& path) {
  fileio::FileError error;
  std::optional<std::string> content = fileio::readRegularFile(path, fileio::kReadLimit, error);
  if (!content) throw StoreError("cannot read the seed " + error.text);
  if (content->find('\0') != std::string::npos) {
    std::size_t line = 1 + static_cast<std::size_t>(std::count(
                               content->begin(), content->begin() + content->find('\0'), '\n'));
    throw StoreError(path + " line " + std::to_string(line) + ": a NUL byte");
  }
  std::vector<Record> records;
  std::string_view rest = *content;
  std::size_t number = 0;
  for (std::string_view line; fileio::nextLine(rest, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    Record r{number, {}};
    std::size_t start = 0;
    for (;;) {
      std::size_t tab = line.find('\t', start);
      // Message and template bodies are network text, whose lines end in CR LF.
      r.fields.push_back(fileio::unescape(
          line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start),
          fileio::Escapes::TextAndCarriageReturn));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    records.push_back(std::move(r));
  }
  return records;
}

static const std::string& at(const Record& r, std::size_t i) {
  static const std::string empty;
  return i < r.fields.size() ? r.fields[i] : empty;
}

// The fields that name what a record makes: without them the store would hold rows that no
// sign-on, list or lookup can reach.
struct RequiredFields {
  const char* kind;
  std::size_t count; // fields 1..count must not be empty
};
constexpr RequiredFields kRequired[] = {
    {"user", 1},       {"function", 1},      {"property", 2}, {"key", 3},      {"grant", 2},
    {"printqueue", 2}, {"movetoqueue", 2},   {"msgtype", 3},  {"header", 2},   {"template", 2},
    {"message", 1},    {"correspondent", 2}, {"nickname", 2}, {"currency", 2}, {"relationship", 3},
};

static void checkRecord(const Record& r, const std::string& path) {
  const std::string& kind = at(r, 0);
  for (const RequiredFields& required : kRequired) {
    if (kind != required.kind) continue;
    for (std::size_t i = 1; i <= required.count; ++i)
      if (at(r, i).empty())
        throw StoreError(path + " line " + std::to_string(r.line) + ": field " +
                         std::to_string(i + 1) + " of the " + kind + " record is empty");
    return;
  }
  throw StoreError(path + " line " + std::to_string(r.line) + ": unknown seed record \"" + kind +
                   "\"");
}

static void insertRow(sqlite3* db, const char* sql, const std::vector<std::string>& texts) {
  Statement s(db, sql);
  for (std::size_t i = 0; i < texts.size(); ++i) s.bind(static_cast<int>(i + 1), texts[i]);
  s.run();
}

static void loadRecord(sqlite3* db, const Record& r, const std::string& password,
                       std::map<std::string, int>& positions) {
  const std::string& kind = at(r, 0);
  std::string position = std::to_string(positions[kind + "\t" + at(r, 1)]++);
  if (kind == "user") {
    Statement(db, "INSERT INTO users (id, hash, name, origin, language) VALUES (?, ?, ?, ?, ?)")
        .bind(1, at(r, 1))
        .bind(2, hashPassword(password))
        .bind(3, at(r, 2))
        .bind(4, at(r, 3))
        .bind(5, at(r, 4))
        .run();
  } else if (kind == "function") {
    insertRow(db, "INSERT INTO functions (id, info, route_to) VALUES (?, ?, ?)",
              {at(r, 1), at(r, 2), at(r, 3)});
  } else if (kind == "property") {
    insertRow(db, "INSERT INTO properties (function, position, word) VALUES (?, ?, ?)",
              {at(r, 1), position, at(r, 2)});
  } else if (kind == "key") {
    insertRow(db, "INSERT INTO key_fields (function, position, key_id, name) VALUES (?, ?, ?, ?)",
              {at(r, 1), position, at(r, 2), at(r, 3)});
  } else if (kind == "grant") {
    insertRow(db, "INSERT INTO user_functions (user, function, position) VALUES (?, ?, ?)",
              {at(r, 1), at(r, 2), position});
  } else if (kind == "printqueue" || kind == "movetoqueue") {
    insertRow(db, "INSERT INTO user_queues (user, kind, name, position) VALUES (?, ?, ?, ?)",
              {at(r, 1), kind == "printqueue" ? "P" : "M", at(r, 2), position});
  } else if (kind == "msgtype") {
    insertRow(
        db, "INSERT INTO message_types (position, application, category, type) VALUES (?, ?, ?, ?)",
        {std::to_string(positions["msgtype"]++), at(r, 1), at(r, 2), at(r, 3)});
  } else if (kind == "header") {
    insertRow(db, "INSERT INTO list_headers (position, text) VALUES (?, ?)", {at(r, 1), at(r, 2)});
  } else if (kind == "template") {
    TELEX telex{};
    copyField(reinterpret_cast<char*>(&telex), sizeof telex, at(r, 8));
    Statement(db,
              "INSERT INTO templates (function, template_id, info, origin, application, category, "
              "type, body, "
              "telex) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, at(r, 1))
        .bind(2, at(r, 2))
        .bind(3, at(r, 3))
        .bind(4, at(r, 4))
        .bind(5, at(r, 5))
        .bind(6, at(r, 6))
        .bind(7, at(r, 7))
        .bind(8, at(r, 9))
        .bindBlob(9, &telex, sizeof telex)
        .run();
  } else if (kind == "message") {
    SMSGTYPE type{};
    QOR_COPY(type.application, at(r, 2));
    QOR_COPY(type.category, at(r, 3));
    QOR_COPY(type.type, at(r, 4));
    SMSGRDATA data{};
    data.envelopeType = 2;
    insertMessage(db, at(r, 1), at(r, 6), data, SMSGENV{}, type, at(r, 5), at(r, 1));
  } else {
    loadReferenceRecord(db, r.fields);
  }
}

static bool seeded(sqlite3* db) {
  Statement q(db, "SELECT value FROM meta WHERE name = 'seeded'");
  return q.step() && q.integer(0) == 1;
}

static std::int32_t fillStore(sqlite3* db) {
  Transaction t(db);
  createSchema(db);
  std::string path = seedFile();
  const char* password = std::getenv("KYT_SAMPLE_PASSWORD");
  if (path.empty() || !password || !*password) return XKD_RC_NOT_PREPARED;
  std::vector<Record> records = readSeed(path);
  if (records.empty()) return XKD_RC_NOT_PREPARED;
  // The sign-on field takes 8 characters: a longer setting is cut as the sign-on cuts it.
  std::string sample = std::string(password).substr(0, 8);
  std::map<std::string, int> positions;
  for (const Record& r : records) checkRecord(r, path);
  for (const Record& r : records) {
    try {
      loadRecord(db, r, sample, positions); // each user gets a salt of its own
    } catch (const StoreError& e) {
      throw StoreError(path + " line " + std::to_string(r.line) + ": " + e.what());
    }
  }
  execute(db,
          "INSERT INTO meta (name, value) VALUES ('seeded', 1), ('next_token', 1), "
          "('next_template_token', 1)");
  t.commit();
  return XKD_RC_OK;
}

static void removeStoreFiles(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal", "-writer"})
    ::unlink((path + suffix).c_str());
}

// A new store is filled under a name of its own and linked into place whole, so that the store's
// name never stands for a half-made or empty file, and of two processes creating it one wins.
static std::int32_t createStore(const std::string& path) {
  std::string building = path + ".new." + std::to_string(::getpid());
  removeStoreFiles(building);
  std::int32_t rc = XKD_RC_STORAGE;
  try {
    sqlite3* db = openStore(building);
    try {
      rc = fillStore(db);
    } catch (...) {
      closeStore(db);
      throw;
    }
    closeStore(db); // the last connection folds the journal into the file
  } catch (...) {
    removeStoreFiles(building);
    throw;
  }
  if (rc == XKD_RC_OK && ::link(building.c_str(), path.c_str()) != 0 && errno != EEXIST) {
    std::string why = std::strerror(errno);
    removeStoreFiles(building);
    throw StoreError("cannot put the new store in place as " + path + ": " + why);
  }
  removeStoreFiles(building);
  return rc;
}

// What is there under the store's name is the operator's: a file that cannot be the store is
// refused and left for a restore, never taken for a new one.
static void checkStoreFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return; // opening it says what is wrong
  if (st.st_size == 0)
    throw StoreError(path + " is empty; it is left as it is: restore the store from a copy");
  static const char kHeader[] = "SQLite format 3";
  char head[sizeof kHeader] = {};
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  bool database = fd >= 0 && ::read(fd, head, sizeof head) == static_cast<ssize_t>(sizeof head) &&
                  std::memcmp(head, kHeader, sizeof kHeader) == 0;
  if (fd >= 0) ::close(fd);
  if (!database)
    throw StoreError(path +
                     " is not a database; it is left as it is: restore the store from a copy");
}

// Reads the seeded mark on a connection that changes nothing, so that a database that is not the
// store is not even switched to the store's journal. Empty when the mark is there. A store that
// another process holds is no unreadable one: StoreBusy.
static std::string probeStore(const std::string& path) {
  sqlite3* db = nullptr;
  std::string why;
  int rc =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) {
    why = db ? sqlite3_errmsg(db) : "cannot open";
  } else {
    sqlite3_busy_timeout(db, readStoreBusyTimeout());
    sqlite3_stmt* q = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE name = 'seeded'", -1, &q, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(q);
      if (rc == SQLITE_DONE || (rc == SQLITE_ROW && sqlite3_column_int64(q, 0) != 1))
        why = "not seeded";
      if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) why = sqlite3_errmsg(db);
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
    throw StoreBusy(storeBusyText(path));
  return why;
}

// A store in the making is named for the process that makes it: one whose process is gone was
// left by a crash and is no store, so it goes with its journal files. A name whose process runs
// (another server making the store, or a process that took the number over) stays.
static void removeLeftNewStores(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string stem = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".new.";
  std::error_code ec;
  std::vector<std::string> left;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, stem.size(), stem) != 0) continue;
    std::string::size_type digits = stem.size();
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
    if (digits == stem.size() || digits - stem.size() > 9) continue;
    const std::string suffix = name.substr(digits);
    if (suffix != "" && suffix != "-wal" && suffix != "-shm" && suffix != "-journal" &&
        suffix != "-writer")
      continue;
    const pid_t pid = static_cast<pid_t>(std::stol(name.substr(stem.size(), digits - stem.size())));
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    left.push_back(dir + "/" + name);
  }
  for (const std::string& file : left) ::unlink(file.c_str());
}

std::int32_t prepareStore(const std::string& path, sqlite3*& opened) {
  opened = nullptr;
  removeLeftNewStores(path);
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) throw StoreError("cannot read " + path + ": " + std::strerror(errno));
    std::int32_t rc = createStore(path);
    if (rc != XKD_RC_OK) return rc;
  }
  checkStoreFile(path);
  static const char kLeft[] = "; it is left as it is: restore the store from a copy";
  const auto unreadable = [&](const StoreError& e) {
    std::string why = e.what();
    return why.find(path) != std::string::npos
               ? e
               : StoreError(damagedStoreText(path, why));
  };
  struct stat file {};
  const bool plain = ::lstat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode);
  if (std::string why = plain ? probeStore(path) : std::string(); !why.empty())
    throw StoreError(damagedStoreText(path, why));
  sqlite3* db = nullptr;
  try {
    db = openStore(path);
  } catch (const StoreBusy&) {
    throw;
  } catch (const StoreError& e) {
    throw unreadable(e);
  }
  try {
    Transaction t(db);
    if (!seeded(db)) throw StoreError(path + " holds no store" + kLeft);
    createSchema(db); // what a later version adds; IF NOT EXISTS for the rest
    t.commit();
  } catch (const StoreBusy&) {
    closeStore(db);
    throw;
  } catch (const StoreError& e) {
    closeStore(db);
    throw unreadable(e);
  } catch (...) {
    closeStore(db);
    throw;
  }
  opened = db;
  return XKD_RC_OK;
}

} // namespace qor
