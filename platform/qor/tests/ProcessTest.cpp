// Two processes on one store, and a writer killed in the middle of its writes.
#include "QorFixture.h"

#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace qortest;

namespace {

// A child process that talks with the parent through two pipes, one byte at a time.
struct Child {
  pid_t pid = -1;
  int toParent = -1, fromParent = -1; // child's ends
  int fromChild = -1, toChild = -1;   // parent's ends

  template <class Body>
  void start(Body body) {
    int up[2], down[2];
    ASSERT_EQ(::pipe(up), 0);
    ASSERT_EQ(::pipe(down), 0);
    pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(up[0]);
      ::close(down[1]);
      toParent = up[1];
      fromParent = down[0];
      body(*this);
      ::_exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    fromChild = up[0];
    toChild = down[1];
  }
  void tell(int fd, char c) { (void)!::write(fd, &c, 1); }
  char hear(int fd) {
    char c = 0;
    return ::read(fd, &c, 1) == 1 ? c : 0;
  }
  int finish() {
    ::close(fromChild);
    ::close(toChild);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }
};

uint32_t lockFirst(const std::string& id, int32_t& rc) {
  char* body = nullptr;
  SMSGRDATA data{};
  SMSGENV env{};
  uint32_t token = 0;
  rc = XKDGetMsg("REPAIR", id.c_str(), 1, nullptr, &body, &data, &env, &token);
  XKDFreeString(body);
  return token;
}

long long scalar(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  long long n = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    n = sqlite3_column_int64(s, 0);
  sqlite3_finalize(s);
  return n;
}

class ProcessTest : public ServerDirFixture {
protected:
  void SetUp() override {
    ServerDirFixture::SetUp();
    // Create the store, then close it: no connection may cross a fork.
    ASSERT_EQ(XKDInitServer(), 0);
    ASSERT_EQ(signOn(), 0);
    first_ = messageId("REPAIR", 0);
    ASSERT_FALSE(first_.empty());
    XKDTermServer();
  }
  // Starts the server again in this process, signs on and counts the messages of REPAIR.
  void repairQueueAfterRestart(uint32_t& count) {
    ASSERT_EQ(XKDInitServer(), 0);
    ASSERT_EQ(signOn(), 0);
    ASSERT_EQ(XKDQueryQueue("REPAIR", &count), 0);
  }
  // Opens the store read-only and checks that SQLite finds it whole.
  void openWholeStore(sqlite3*& db) {
    ASSERT_EQ(
        sqlite3_open_v2((serverDir() + "qorstore.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
    sqlite3_finalize(s);
  }
  std::string first_;
};

} // namespace

TEST_F(ProcessTest, LockOfOneProcessHoldsAgainstAnother) {
  Child child;
  child.start([&](Child& c) {
    int32_t rc = 0;
    if (XKDInitServer() != 0 || signOn() != 0) return c.tell(c.toParent, 'E');
    uint32_t token = lockFirst(first_, rc);
    c.tell(c.toParent, rc == 0 ? 'L' : 'E');
    c.hear(c.fromParent);
    c.tell(c.toParent, XKDReleaseMsg(token) == 0 ? 'R' : 'E');
    c.hear(c.fromParent);
    lockFirst(first_, rc); // lock again, then die holding it
    c.tell(c.toParent, rc == 0 ? 'L' : 'E');
    c.hear(c.fromParent);
    ::_exit(0);
  });
  ASSERT_EQ(XKDInitServer(), 0);
  ASSERT_EQ(signOn(), 0);
  ASSERT_EQ(child.hear(child.fromChild), 'L');
  int32_t rc = 0;
  lockFirst(first_, rc);
  EXPECT_EQ(rc, XKD_RC_LOCKED);
  child.tell(child.toChild, 'r');
  ASSERT_EQ(child.hear(child.fromChild), 'R');
  uint32_t mine = lockFirst(first_, rc);
  ASSERT_EQ(rc, 0);
  ASSERT_EQ(XKDReleaseMsg(mine), 0);
  child.tell(child.toChild, 'l');
  ASSERT_EQ(child.hear(child.fromChild), 'L');
  lockFirst(first_, rc);
  EXPECT_EQ(rc, XKD_RC_LOCKED);
  child.tell(child.toChild, 'x');
  child.finish();
  // The lock died with its process.
  mine = lockFirst(first_, rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(XKDReleaseMsg(mine), 0);
}

TEST_F(ProcessTest, KilledWriterLeavesAConsistentStore) {
  long long acknowledged = 0;
  for (int round = 0; round < 3; ++round) {
    Child child;
    child.start([&](Child& c) {
      if (XKDInitServer() != 0 || signOn() != 0) return;
      SMSGTYPE type{{"SWIFTFIN"}, {"SWIFTC1"}, {"103"}};
      for (int i = 0;; ++i) {
        SMSGRDATA data{};
        SMSGENV env{};
        char mid[XKD_MESSAGE_ID_SIZE], targets[XKD_TARGETS_SIZE];
        std::string body =
            ":20:KILL" + std::to_string(i) + "\n:32A:261231EUR" + std::to_string(i) + ",00";
        if (XKDPutMsg("REPAIR", body.c_str(), &data, &env, 0, nullptr, &type, mid, targets) != 0)
          return;
        c.tell(c.toParent, 'p');
      }
    });
    // Let it write a number of messages, then kill it without warning.
    for (int i = 0; i < 10 + round * 7; ++i)
      if (child.hear(child.fromChild) == 'p') ++acknowledged;
    ::kill(child.pid, SIGKILL);
    while (child.hear(child.fromChild) == 'p')
      ++acknowledged; // written before the kill, still in the pipe
    int status = child.finish();
    EXPECT_TRUE(WIFSIGNALED(status));
  }
  uint32_t count = 0;
  ASSERT_NO_FATAL_FAILURE(repairQueueAfterRestart(count));
  // Each round may have committed one message whose acknowledgement the kill cut off.
  EXPECT_GE(count, 3 + acknowledged);
  EXPECT_LE(count, 3 + acknowledged + 3);

  sqlite3* db = nullptr;
  ASSERT_NO_FATAL_FAILURE(openWholeStore(db));
  // Every message is whole: an id and its keys.
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM messages WHERE msg_id IS NULL"), 0);
  EXPECT_EQ(scalar(db,
                   "SELECT COUNT(*) FROM messages m WHERE NOT EXISTS "
                   "(SELECT 1 FROM message_keys k WHERE k.message = m.id AND k.key_id = 1)"),
            0);
  EXPECT_EQ(scalar(db,
                   "SELECT COUNT(*) FROM message_keys k WHERE NOT EXISTS "
                   "(SELECT 1 FROM messages m WHERE m.id = k.message)"),
            0);
  sqlite3_close(db);
}

// Requeueing takes a message out and puts it back as a new queue element: a kill at any point
// leaves exactly one of them, whole, and its lock free again.
TEST_F(ProcessTest, KilledRequeueLeavesTheMessageOnceAndWhole) {
  for (int round = 0; round < 3; ++round) {
    Child child;
    child.start([&](Child& c) {
      if (XKDInitServer() != 0 || signOn() != 0) return;
      SMSGTYPE type{};
      std::string id = messageId("REPAIR", 2);
      for (int i = 0;; ++i) {
        int32_t rc = 0;
        char* body = nullptr;
        SMSGRDATA data{};
        SMSGENV env{};
        uint32_t token = 0;
        // The last message of the function: the one requeued last round, or the last seeded one.
        rc = XKDGetMsg("REPAIR", id.c_str(), 1, nullptr, &body, &data, &env, &token);
        XKDFreeString(body);
        if (rc != 0) return;
        std::string text = ":20:MOVING\n:32A:261231EUR" + std::to_string(i) + ",00";
        char mid[XKD_MESSAGE_ID_SIZE] = {};
        if (XKDRequeueMsg(token, text.c_str(), &data, &env, nullptr, &type, mid) != 0) return;
        id = mid;
        c.tell(c.toParent, 'p');
      }
    });
    for (int i = 0; i < 5 + round * 9; ++i) ASSERT_EQ(child.hear(child.fromChild), 'p');
    ::kill(child.pid, SIGKILL);
    int status = child.finish();
    EXPECT_TRUE(WIFSIGNALED(status));
  }
  uint32_t count = 0;
  ASSERT_NO_FATAL_FAILURE(repairQueueAfterRestart(count));
  EXPECT_EQ(count, 3u) << "no message lost, none doubled";

  sqlite3* db = nullptr;
  ASSERT_NO_FATAL_FAILURE(openWholeStore(db));
  EXPECT_EQ(
      scalar(db,
             "SELECT COUNT(*) FROM messages m JOIN message_keys k ON k.message = m.id "
             "WHERE m.function = 'REPAIR' AND k.key_id = 1 AND k.value IN ('COV0001', 'MOVING')"),
      1);
  // Its related data names it: id, body and keys were written together.
  EXPECT_EQ(scalar(db,
                   "SELECT COUNT(*) FROM messages WHERE substr(CAST(rdata AS TEXT), 1, "
                   "length(msg_id)) <> msg_id"),
            0);
  EXPECT_EQ(scalar(db,
                   "SELECT COUNT(*) FROM message_keys k WHERE NOT EXISTS "
                   "(SELECT 1 FROM messages m WHERE m.id = k.message)"),
            0);
  sqlite3_close(db);
  // The lock of the killed process is free again.
  std::string id = messageId("REPAIR", 2);
  int32_t rc = 0;
  uint32_t token = lockFirst(id, rc);
  EXPECT_EQ(rc, 0) << id;
  EXPECT_EQ(XKDReleaseMsg(token), 0);
}

namespace {

long long storeScalar(const std::string& dir, const std::string& sql) {
  sqlite3* db = nullptr;
  long long n = -1;
  if (sqlite3_open((dir + "qorstore.db").c_str(), &db) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    n = scalar(db, sql.c_str());
  }
  sqlite3_close(db);
  return n;
}

} // namespace

// A process that ends without signing off (killed, and not yet reaped by its parent) leaves its
// session behind; the next start ends it and frees its locks, and so does a sign-on.
TEST_F(ProcessTest, SessionsOfGoneProcessesEndAtTheNextStartAndAtSignOn) {
  for (bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "at the next start" : "at a sign-on");
    Child child;
    child.start([&](Child& c) {
      int32_t rc = 0;
      if (XKDInitServer() != 0 || signOn() != 0) return c.tell(c.toParent, 'E');
      lockFirst(first_, rc);
      c.tell(c.toParent, rc == 0 ? 'L' : 'E');
      c.hear(c.fromParent); // until it is killed
    });
    if (!atStart) {
      ASSERT_EQ(XKDInitServer(), 0);
    }
    ASSERT_EQ(child.hear(child.fromChild), 'L');
    ASSERT_EQ(::kill(child.pid, SIGKILL), 0);
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOWAIT), 0);
    std::string ofChild = "SELECT count(*) FROM sessions WHERE pid = " + std::to_string(child.pid);
    EXPECT_EQ(storeScalar(serverDir(), ofChild), 1);
    ASSERT_EQ(atStart ? XKDInitServer() : signOn(), 0);
    EXPECT_EQ(storeScalar(serverDir(), ofChild), 0);
    EXPECT_EQ(storeScalar(serverDir(), "SELECT count(*) FROM tokens"), 0);
    child.finish();
    XKDSignOff();
    XKDTermServer();
  }
}

// A session whose process number now belongs to another process is ended too; one of an older
// store, without the process stamp, is judged by the number alone.
TEST_F(ProcessTest, ASessionWhoseNumberWasReusedEndsAtTheStart) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((serverDir() + "qorstore.db").c_str(), &db), SQLITE_OK);
  std::string pid = std::to_string(::getpid());
  std::string sql =
      "INSERT INTO sessions (id, pid, user, client, started, process) VALUES "
      "(901, " + pid + ", 'SAMPLE', 'gone', '2026-01-01 00:00:00', 'another-boot 12345'), "
      "(902, " + pid + ", 'SAMPLE', 'older', '2026-01-01 00:00:00', '');"
      "INSERT INTO tokens (token, session, message, locked) VALUES "
      "(9001, 901, (SELECT min(id) FROM messages), 1);";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
  ASSERT_EQ(XKDInitServer(), 0);
  EXPECT_EQ(storeScalar(serverDir(), "SELECT group_concat(id) FROM sessions"), 902);
  EXPECT_EQ(storeScalar(serverDir(), "SELECT count(*) FROM tokens"), 0);
  ASSERT_EQ(signOn(), 0);
  int32_t rc = 0;
  uint32_t token = lockFirst(first_, rc);
  EXPECT_EQ(rc, 0) << "the lock of the ended session is free";
  XKDReleaseMsg(token);
}
