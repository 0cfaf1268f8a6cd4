// Creation of the store from the seed, its safety settings, and the refusals before sign-on.
#include "QorFixture.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qortest;

namespace {

// Counts rows of a table through a connection of its own.
long long countRows(const std::string& db, const char* sql) {
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand out a connection even when the opening fails, so it is closed here as well.
    sqlite3_close(h);
    return -1;
  }
  // Waits up to 10 seconds for a lock held by another connection before the query fails.
  sqlite3_busy_timeout(h, 10000);
  sqlite3_stmt* s = nullptr;
  // Stays -1 when the query fails, which no expected count can equal.
  long long n = -1;
  if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    n = sqlite3_column_int64(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(h);
  return n;
}

} // namespace

class StoreTest : public ServerDirFixture {};

// The fixture has set the password, so the test takes it away for the first start only. The second
// start, in the same process and directory, must then load the seed in full.
TEST_F(StoreTest, SeedNeedsTheSamplePasswordSetting) {
  ::unsetenv("KYT_SAMPLE_PASSWORD");
  EXPECT_EQ(XKDInitServer(), XKD_RC_NOT_PREPARED);
  ::setenv("KYT_SAMPLE_PASSWORD", kPassword, 1);
  EXPECT_EQ(XKDInitServer(), 0); // nothing half-loaded stood in the way
  EXPECT_EQ(signOn(), 0);
}

TEST_F(StoreTest, WithoutKytDirNothingStarts) {
  ::unsetenv("KYT_DIR");
  EXPECT_EQ(XKDInitServer(), XKD_RC_NOT_PREPARED);
}

TEST_F(StoreTest, PasswordIsStoredAsSaltedSlowHash) {
  ASSERT_EQ(XKDInitServer(), 0);
  // Stopped first, so the file is read without the server holding it open.
  XKDTermServer();
  sqlite3* h = nullptr;
  ASSERT_EQ(
      sqlite3_open_v2((serverDir() + "qorstore.db").c_str(), &h, SQLITE_OPEN_READONLY, nullptr),
      SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT hash FROM users WHERE id = 'SAMPLE'", -1, &s, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  // Copied into a string because SQLite's text is valid only until the statement is finalized.
  std::string hash = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(h);
  // $y$ is the crypt prefix of yescrypt, which salts the password and is slow by design.
  EXPECT_EQ(hash.rfind("$y$", 0), 0u);
  EXPECT_EQ(hash.find(kPassword), std::string::npos);
  for (const char* file : {"qorstore.db", "qorstore.db-wal"}) {
    struct stat st {};
    // The write-ahead log need not exist after the server has stopped; a missing file is passed
    // over.
    if (::stat((serverDir() + file).c_str(), &st) != 0) continue;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
  }
}

TEST_F(StoreTest, SeedIsLoadedOnceAcrossStartsAndProcesses) {
  // Two processes create the store at the same time; then the parent starts once more.
  pid_t children[2];
  // The parent forks before it has started the server, so neither child inherits a running one.
  for (pid_t& child : children) {
    child = ::fork();
    ASSERT_GE(child, 0);
    // _exit ends the child here without the fixture's teardown, which would delete the directory
    // that the others still use. The status is 0 only if both the start and the stop succeeded.
    if (child == 0) ::_exit(XKDInitServer() == 0 && XKDTermServer() == 0 ? 0 : 1);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ASSERT_EQ(XKDInitServer(), 0);
  XKDTermServer();
  std::string db = serverDir() + "qorstore.db";
  // These are the counts of a single loading; a seed loaded twice would show as more rows or as a
  // failed start above.
  EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM users"), 2);
  EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM messages"), 12);
  EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM templates"), 4);
}

TEST_F(StoreTest, SignOnBeforeStartIsRefused) { EXPECT_EQ(signOn(), XKD_RC_NOT_STARTED); }

TEST_F(StoreTest, EveryCallButSignOnRefusesBeforeSignOn) {
  ASSERT_EQ(XKDInitServer(), 0);
  // The arguments are filled in or zeroed so that the calls can be made at all; the expected
  // answer is the same code whatever they hold.
  char buffer[XKD_TEMPLATE_TOKEN_SIZE] = "T0000001";
  char key[XKD_START_KEY_SIZE] = {};
  char headers[XKD_HEADERS_SIZE];
  char mid[XKD_MESSAGE_ID_SIZE] = {};
  char targets[XKD_TARGETS_SIZE];
  uint32_t n = 0;
  char* text = nullptr;
  SMSGRDATA data{};
  SMSGENV env{};
  SMSGTYPE type{};
  STMPLINFO info{};
  auto tdata = std::make_unique<STMPLDATA>();
  PSMTAPPLICATION types = nullptr;
  PSQUEUEENTRY queues = nullptr;
  PSKEYOPERATOR ops = nullptr;
  PSQUEUENAME names = nullptr;
  PSTEMPLATELISTENTRY tl = nullptr;
  PSMSGLISTENTRY ml = nullptr;
  // The calls capture the variables above by reference, so several share one output pointer. A new
  // entry belongs here when the library gains a call that needs a signed-on user.
  const std::pair<const char*, std::function<int32_t()>> calls[] = {
      {"SignOff", [] { return XKDSignOff(); }},
      {"CheckServer", [] { return XKDCheckServer(); }},
      {"QueryMessageTypeList", [&] { return XKDQueryMessageTypeList(&types); }},
      {"QueryQueueList", [&] { return XKDQueryQueueList(&queues); }},
      {"QueryQueue", [&] { return XKDQueryQueue("REPAIR", &n); }},
      {"GetKeyOperators", [&] { return XKDGetKeyOperators(&ops); }},
      {"QueryPrintQueues", [&] { return XKDQueryPrintQueues(&names); }},
      {"QueryMoveToQueues", [&] { return XKDQueryMoveToQueues(&names); }},
      {"GetTemplateList", [&] { return XKDGetTemplateList("CREATE", &tl); }},
      {"MsgList", [&] { return XKDMsgList(nullptr, nullptr, 1, 0, key, 10, &n, headers, &ml); }},
      {"GetMsg", [&] { return XKDGetMsg("REPAIR", mid, 1, nullptr, &text, &data, &env, &n); }},
      {"CreateMsg", [&] { return XKDCreateMsg(&data, &n); }},
      {"PutMsg",
       [&] { return XKDPutMsg("REPAIR", "", &data, &env, 0, nullptr, &type, mid, targets); }},
      {"GetMsgData", [&] { return XKDGetMsgData(1, &text, &data, &env); }},
      {"ReplaceMsg", [&] { return XKDReplaceMsg(1, "", &data, &env, 0, nullptr, &type, targets); }},
      {"AddMsg",
       [&] { return XKDAddMsg(1, "REPAIR", "", &data, &env, 0, nullptr, &type, mid, targets); }},
      {"RequeueMsg", [&] { return XKDRequeueMsg(1, "", &data, &env, nullptr, &type, mid); }},
      {"ReleaseMsg", [] { return XKDReleaseMsg(1); }},
      {"RouteMsg", [&] { return XKDRouteMsg(1, nullptr, targets); }},
      {"MoveMsg", [&] { return XKDMoveMsg(1, "VERIFY", mid); }},
      {"AuthenticateMsg", [&] { return XKDAuthenticateMsg(1, 1, targets, &n); }},
      {"DelMsg", [] { return XKDDelMsg(1); }},
      {"CopyMsg", [&] { return XKDCopyMsg(1, "PRINT1", mid); }},
      {"GetTemplate",
       [&] { return XKDGetTemplate("CREATE", "PAYEUR", 1, &info, &type, tdata.get(), nullptr); }},
      {"PutTemplate", [&] { return XKDPutTemplate("CREATE", &info, &type, tdata.get()); }},
      {"GetTemplateData",
       [&] { return XKDGetTemplateData(buffer, &info, &type, tdata.get(), nullptr); }},
      {"ReplaceTemplate", [&] { return XKDReplaceTemplate(buffer, &info, tdata.get()); }},
      {"ReleaseTemplate", [&] { return XKDReleaseTemplate(buffer); }},
      {"DeleteTemplate", [&] { return XKDDeleteTemplate(buffer); }},
      {"ExecUserExit", [&] { return XKDExecUserExit("qortestexit", "ECHO", "x", &text); }},
  };
  for (const auto& [name, call] : calls) EXPECT_EQ(call(), XKD_RC_NOT_SIGNED_ON) << name;
  // A refused call must leave its output pointer alone, or a caller could try to free a list that
  // it never received.
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(types, nullptr);
  EXPECT_EQ(queues, nullptr);
  EXPECT_EQ(ml, nullptr);
  // and after a sign-off again
  ASSERT_EQ(signOn(), 0);
  ASSERT_EQ(XKDSignOff(), 0);
  // After the sign-off one call stands for the whole table.
  EXPECT_EQ(XKDQueryQueue("REPAIR", &n), XKD_RC_NOT_SIGNED_ON);
}

TEST_F(StoreTest, SeedAndStoreFailuresKeepTheirReason) {
  // The fields are parted by tabs, and the record's name counts as field 1. That is why the empty
  // user id below is reported as field 2.
  const std::string user = "user\tU1\tName\tORIGIN\tENGLISH\n";
  // An array, because a string built from a plain literal would end at the NUL. The size less one
  // drops the closing null and keeps the one inside.
  static const char withNul[] = "user\tU2\0X\tName\tO\tE\n";
  struct Case {
    const char* name;
    std::string seed;
    std::int32_t rc;
    const char* says;
  } cases[] = {
      {"unknown record", user + "# note\nqueue\tX\n", XKD_RC_STORAGE,
       "line 3: unknown seed record \"queue\""},
      {"duplicate user", user + user, XKD_RC_STORAGE,
       "line 2: step: UNIQUE constraint failed: users.id"},
      {"grant of a missing function", user + "grant\tU1\tNOFUNC\n", XKD_RC_STORAGE, "line 2: "},
      {"user id with a NUL byte", user + std::string(withNul, sizeof withNul - 1), XKD_RC_STORAGE,
       "line 2: a NUL byte"},
      {"empty user id", user + "\nuser\t\tName\tO\tE\n", XKD_RC_STORAGE,
       "line 3: field 2 of the user record is empty"},
  };
  for (const Case& c : cases) {
    // Each case needs a directory without a store, since the seed is read only when the store has
    // to be made.
    std::filesystem::remove_all(serverDir());
    std::filesystem::create_directories(serverDir());
    std::ofstream(serverDir() + "qorseed.txt", std::ios::binary) << c.seed;
    EXPECT_EQ(XKDInitServer(), c.rc) << c.name;
    std::string reason = XKDGetStartError();
    EXPECT_NE(reason.find(c.says), std::string::npos) << c.name << ": " << reason;
    // The reason must also name the seed file, so that the line number can be put to use.
    EXPECT_NE(reason.find("qorseed.txt"), std::string::npos) << c.name << ": " << reason;
  }

  std::filesystem::remove_all(serverDir());
  std::filesystem::create_directories(serverDir());
  // Here a file already stands under the store's name, so the failure comes from the store and not
  // from a seed.
  std::ofstream(serverDir() + "qorstore.db", std::ios::binary) << std::string(4096, 'g');
  EXPECT_EQ(XKDInitServer(), XKD_RC_STORAGE);
  EXPECT_NE(std::string(XKDGetStartError()).find("is not a database"), std::string::npos)
      << XKDGetStartError();

  std::filesystem::remove_all(serverDir());
  EXPECT_EQ(XKDInitServer(), 0);
  // A successful start clears the reason kept from the failed one before it.
  EXPECT_STREQ(XKDGetStartError(), "");
}

namespace {

// A file that cannot be opened gives an empty string.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// Only a missing store is made from the seed: what stands under its name is refused, named and
// left for the operator to restore, however damaged.
TEST_F(StoreTest, DamagedStoreIsRefusedAndLeftAsItIs) {
  std::string db = serverDir() + "qorstore.db";
  // A complete start and stop leaves a finished store, from which the damaged contents below are
  // cut.
  ASSERT_EQ(XKDInitServer(), 0);
  ASSERT_EQ(XKDTermServer(), 0);
  const std::string whole = fileText(db);
  // Makes sure that the first 4096 bytes used below are a real cut and not the whole file.
  ASSERT_GT(whole.size(), 4096u);
  std::string emptyDatabase;
  {
    // Made outside the server directory, so it is never taken for a store. The result is a valid
    // SQLite file with one table that the store does not know.
    std::string other = kytDir_ + "/other.db";
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &h), SQLITE_OK);
    sqlite3_exec(h, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    emptyDatabase = fileText(other);
  }
  struct Case {
    const char* name;
    std::string content;
    // Part of the expected reason. The cut at 10 bytes falls within SQLite's header of 100 bytes,
    // so the file is not recognised at all. For the first page alone, only the store's file name
    // is asked for.
    const char* says;
  } cases[] = {
      {"truncated to 0 bytes", "", "is empty"},
      {"not a database", std::string(300, 'g'), "is not a database"},
      {"cut inside the header", whole.substr(0, 10), "is not a database"},
      {"a database without the store", emptyDatabase, "cannot be read as the store"},
      {"first page alone", whole.substr(0, 4096), "qorstore.db"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(serverDir());
    std::filesystem::create_directories(serverDir());
    std::ofstream(db, std::ios::binary) << c.content;
    EXPECT_EQ(XKDInitServer(), XKD_RC_STORAGE) << c.name;
    std::string reason = XKDGetStartError();
    // The full path is expected, so that the operator knows which file to restore.
    EXPECT_NE(reason.find(db), std::string::npos) << c.name << ": " << reason;
    EXPECT_NE(reason.find(c.says), std::string::npos) << c.name << ": " << reason;
    // Read back after the refusal and compared with what was written, so a repair or a rebuilding
    // would be noticed.
    EXPECT_EQ(fileText(db), c.content) << c.name << ": the file was changed";
    // A refused start must leave the server not started, so that nobody can sign on to a damaged
    // store.
    EXPECT_EQ(signOn(), XKD_RC_NOT_STARTED) << c.name;
    XKDTermServer();
  }
  // With the file gone the store is made anew, and nothing of its making is left beside it.
  std::filesystem::remove_all(serverDir());
  EXPECT_EQ(XKDInitServer(), 0);
  EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM messages"), 12);
  for (const auto& entry : std::filesystem::directory_iterator(serverDir()))
    EXPECT_EQ(entry.path().filename().string().find(".new."), std::string::npos) << entry.path();
}

// A store in the making left by a crash is removed at the next start once its process is gone;
// one whose process still runs, and names of another form, stay.
TEST_F(StoreTest, ANewStoreLeftByAProcessThatIsGoneIsRemovedAtTheStart) {
  const std::string db = serverDir() + "qorstore.db";
  // The child ends at once and is then waited for. Without the wait it would remain as a zombie,
  // and its number would still belong to an existing process.
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(gone, &status, 0), gone);
  const std::string dead = db + ".new." + std::to_string(gone);
  // The parent of the test process is alive throughout, so its number serves as that of a process
  // still at work.
  const std::string running = db + ".new." + std::to_string(::getppid());
  // The first round starts without a store. The second finds the one made by the first, which
  // shows that the clearing up does not depend on a store being made.
  for (const bool made : {false, true}) {
    SCOPED_TRACE(made ? "beside a store" : "before the store is made");
    if (!made) {
      std::filesystem::remove_all(serverDir());
      std::filesystem::create_directories(serverDir());
    }
    // Written again in each round, because the start of the round before has removed some of them.
    // The journal and the log belong to the unfinished store and must go with it.
    for (const std::string& file : {dead, dead + "-journal", dead + "-wal", running, db + ".new.12x",
                                    serverDir() + "other.db.new." + std::to_string(gone)})
      std::ofstream(file, std::ios::binary) << "half";
    ASSERT_EQ(XKDInitServer(), 0) << XKDGetStartError();
    // The full count shows that the half-written files were neither taken for the store nor mixed
    // into it.
    EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM messages"), 12);
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_FALSE(std::filesystem::exists(dead + "-journal"));
    EXPECT_FALSE(std::filesystem::exists(dead + "-wal"));
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_TRUE(std::filesystem::exists(db + ".new.12x"));
    EXPECT_TRUE(std::filesystem::exists(serverDir() + "other.db.new." + std::to_string(gone)));
    XKDTermServer();
  }
}

TEST_F(StoreTest, UnsafeServerDirectoryOrStoreIsRefusedWithTheReason) {
  std::string elsewhere = kytDir_ + "/elsewhere";
  std::filesystem::create_directories(elsewhere);
  // The final slash is cut off because the path has to name the link itself; with the slash, a
  // link would be followed to its directory.
  std::string server = serverDir().substr(0, serverDir().size() - 1);
  struct Case {
    const char* name;
    // Builds the situation from nothing. The mode is set by chmod after mkdir, since the umask
    // would take bits away from the mode given to mkdir.
    std::function<void()> make;
    // A fault of the directory gives XKD_RC_NOT_PREPARED, a fault of the store file in a sound
    // directory XKD_RC_STORAGE.
    std::int32_t rc;
    // The last text ends in the system's wording for ELOOP, which Linux also reports when a file
    // is opened with links forbidden.
    const char* says;
  } cases[] = {
      {"link to another directory", [&] { ::symlink(elsewhere.c_str(), server.c_str()); },
       XKD_RC_NOT_PREPARED, "is a symbolic link"},
      {"writable by others",
       [&] {
         ::mkdir(server.c_str(), 0700);
         ::chmod(server.c_str(), 0777);
       },
       XKD_RC_NOT_PREPARED, "can be written by other users"},
      {"store that is a link",
       [&] {
         ::mkdir(server.c_str(), 0700);
         ::symlink((elsewhere + "/target").c_str(), (server + "/qorstore.db").c_str());
       },
       XKD_RC_STORAGE, "qorstore.db: Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    // remove_all takes away a link without following it, so the directory elsewhere outlives the
    // first case.
    std::filesystem::remove_all(server);
    c.make();
    EXPECT_EQ(XKDInitServer(), c.rc) << c.name;
    EXPECT_NE(std::string(XKDGetStartError()).find(c.says), std::string::npos)
        << c.name << ": " << XKDGetStartError();
  }
  EXPECT_FALSE(std::filesystem::exists(elsewhere + "/target")); // nothing made through the link

  std::filesystem::remove_all(server);
  ASSERT_EQ(XKDInitServer(), 0);
  struct stat st {};
  ASSERT_EQ(::stat(server.c_str(), &st), 0);
  // The start makes the missing directory itself, open to its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}
