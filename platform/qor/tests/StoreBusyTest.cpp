// A store that another process holds, its writers' queue or its write lock, ends a call within
// the busy time-out with the busy text; nothing is changed and the same call succeeds once the
// other process lets go.
#include "QorFixture.h"

#include <testkit/StoreHolds.h>
#include <testkit/WaitingChild.h>

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

using namespace qortest;

namespace {

// Has a child process hold the store while this process makes a call that needs it, and measures
// how long the call takes to give up. The fixture first creates the store and stops the server, so
// each test starts the server itself with a store already in place. The tests then compare the
// file's bytes before and during the hold, release the child and repeat the same call, which must
// now succeed. The time-out in the fixture's configuration must agree with this constant.
constexpr auto kTimeout = std::chrono::seconds(2);

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts through a read-only connection of its own. A result of -1 means that the count could not
// be read, which keeps it apart from an empty table.
long long messageCount(const std::string& db) {
  sqlite3* h = nullptr;
  long long n = -1;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM messages", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    n = sqlite3_column_int64(s, 0);
  // Both calls accept null, so this also serves when the opening or the preparing failed.
  sqlite3_finalize(s);
  sqlite3_close(h);
  return n;
}

// Pairs a way of holding the store with the name that a failure message shows for it.
struct Hold {
  const char* name;
  bool (*take)(const std::string&);
};
constexpr Hold kHolds[] = {{"writers' queue", testkit::holdWritersQueue},
                           {"write lock", testkit::holdWriteLock}};

class StoreBusyTest : public ServerDirFixture {
protected:
  void SetUp() override {
    ServerDirFixture::SetUp();
    // Written before the start, because the time-out is read there.
    writeConfig("store_busy_timeout=2\n");
    ASSERT_EQ(XKDInitServer(), 0) << XKDGetStartError();
    ASSERT_EQ(XKDTermServer(), 0);
  }
  std::string db() const { return serverDir() + "qorstore.db"; }

  // What a busy text must say: the store, its holder, to try again, and no advice to restore.
  static void expectBusyText(const std::string& text, pid_t holder) {
    // The process number ties the text to the actual holder, so a text that names a different
    // process fails.
    EXPECT_NE(text.find("qorstore.db is in use by another process (process " +
                        std::to_string(holder) + ")"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("try again"), std::string::npos) << text;
    EXPECT_EQ(text.find("restore"), std::string::npos) << text;
  }
};

TEST_F(StoreBusyTest, AHeldStoreEndsTheStartWithinTheTimeOut) {
  for (const Hold& hold : kHolds) {
    SCOPED_TRACE(hold.name);
    // Read before the child takes its hold, as the state that the refused start must leave behind.
    const std::string before = fileText(db());
    testkit::WaitingChild holder([&] { return hold.take(db()); });
    ASSERT_TRUE(holder.ready());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(XKDInitServer(), XKD_RC_BUSY);
    // One second is allowed on top of the time-out, so the call must return in under 3 seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kTimeout + std::chrono::seconds(1));
    expectBusyText(XKDGetStartError(), holder.pid());
    EXPECT_EQ(signOn(), XKD_RC_NOT_STARTED);
    // Compared as a truth value, so a failure prints the message and not the bytes of the
    // database.
    EXPECT_TRUE(fileText(db()) == before) << "the held store was changed";
    holder.release();
    ASSERT_EQ(XKDInitServer(), 0) << XKDGetStartError();
    EXPECT_EQ(signOn(), 0);
    XKDSignOff();
    // Stopped again so that the next kind of hold also meets a server that is not running.
    ASSERT_EQ(XKDTermServer(), 0);
  }
}

TEST_F(StoreBusyTest, AHeldStoreEndsAStoreRequestWithinTheTimeOutAndTheRequestCanBeMadeAgain) {
  ASSERT_EQ(XKDInitServer(), 0);
  ASSERT_EQ(signOn(), 0);
  for (const Hold& hold : kHolds) {
    SCOPED_TRACE(hold.name);
    // Taken before the hold, when the store can be read freely.
    const long long count = messageCount(db());
    const std::string before = fileText(db());
    testkit::WaitingChild holder([&] { return hold.take(db()); });
    ASSERT_TRUE(holder.ready());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(putMessage("BUSY"), XKD_RC_BUSY);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kTimeout + std::chrono::seconds(1));
    expectBusyText(XKDGetStoreError(), holder.pid());
    EXPECT_TRUE(fileText(db()) == before) << "the held store was changed";
    holder.release();
    // Counted after the release: the refused message must not have been stored late.
    EXPECT_EQ(messageCount(db()), count);
    EXPECT_EQ(putMessage("BUSY"), 0) << XKDGetStoreError();
    // One more and not two, so the repeated call alone has added its message.
    EXPECT_EQ(messageCount(db()), count + 1);
  }
}

// The time-out is the setting's, read at the start: 0 fails at once, and a longer one is waited
// out whole.
TEST_F(StoreBusyTest, TheTimeOutIsTheSettingOfTheServerDirectory) {
  // The two values lie on either side of the fixture's 2 seconds, so a time-out that ignored the
  // file would fail in one round or the other.
  for (const int seconds : {0, 4}) {
    SCOPED_TRACE(seconds);
    writeConfig("store_busy_timeout=" + std::to_string(seconds) + "\n");
    ASSERT_EQ(XKDInitServer(), 0);
    ASSERT_EQ(signOn(), 0);
    testkit::WaitingChild holder([&] { return testkit::holdWritersQueue(db()); });
    ASSERT_TRUE(holder.ready());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(putMessage("BUSY"), XKD_RC_BUSY);
    const auto waited = std::chrono::steady_clock::now() - start;
    // With 4 the call must take from 4 up to but not including 5 seconds; with 0 it must end in
    // under one.
    EXPECT_GE(waited, std::chrono::seconds(seconds));
    EXPECT_LT(waited, std::chrono::seconds(seconds + 1));
    holder.release();
    XKDSignOff();
    // The server must stop here, since the next round's value is read only at a start.
    ASSERT_EQ(XKDTermServer(), 0);
  }
}

} // namespace
