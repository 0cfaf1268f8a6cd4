// The wait for a held store ends by the call's deadline whatever the program does with its
// signals, however long a thread is held before it waits, and for every thread of the process
// that waits at once; the busy time-out's setting out of range is refused; a store damaged
// inside a table is said to be damaged by the first call that meets it; a child of the process
// waits in its own right.
#include "QorFixture.h"

#include <qor/qorcglog.h>

#include <testkit/StoreHolds.h>
#include <testkit/WaitingChild.h>

#include <kyt/Export.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qortest;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr auto kTimeout = 2s;

#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
constexpr bool kThreadSanitizer = __has_feature(thread_sanitizer);
#else
constexpr bool kThreadSanitizer = false;
#endif

// While set, a writer that finds the writers' queue taken is held this long before it waits, as
// a thread that the system does not run on, or a debugger, holds it.
std::atomic<bool> gHoldBeforeWait{false};
std::atomic<Clock::rep> gGoneOn{0};
constexpr auto kHeld = 3s;

} // namespace

extern "C" KYT_EXPORT void qorStoreWaitHook() {
  if (!gHoldBeforeWait.load()) return;
  std::this_thread::sleep_for(kHeld);
  gGoneOn.store(Clock::now().time_since_epoch().count());
}

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StoreWaitTest : public ServerDirFixture {
protected:
  void SetUp() override {
    ServerDirFixture::SetUp();
    writeConfig("store_busy_timeout=2\n");
    ASSERT_EQ(XKDInitServer(), 0) << XKDGetStartError();
  }
  std::string db() const { return serverDir() + "qorstore.db"; }
};

// The process's status when a child that runs body ends, or -1 when it has not ended in 30 s
// (it is killed then).
int inChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  for (int i = 0; i < 300; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(100ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

// The child that inChild ran ended by itself, with the status asked for.
testing::AssertionResult endedWith(int status, int expected) {
  if (status == -1) return testing::AssertionFailure() << "the child did not end";
  if (!WIFEXITED(status)) return testing::AssertionFailure() << "ended by signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) != expected)
    return testing::AssertionFailure() << "ended with " << WEXITSTATUS(status) << ", not " << expected;
  return testing::AssertionSuccess();
}

// The program resets its real-time signals to their default action after a sign-on that the
// held store refused, and later ignores them: the sign-on is refused in time again each time and
// the program lives on.
TEST_F(StoreWaitTest, TheProgramsOwnRealTimeSignalsNeitherKillNorHoldTheWait) {
  const std::string store = db();
  const int status = inChild([&] {
    testkit::WaitingChild holder([&] { return testkit::holdWritersQueue(store); });
    if (!holder.ready()) return 10;
    const auto refusedInTime = [] {
      const auto start = Clock::now();
      return signOn() == XKD_RC_BUSY && Clock::now() - start < kTimeout + 1s;
    };
    if (!refusedInTime()) return 11;
    for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) std::signal(signo, SIG_DFL);
    if (!refusedInTime()) return 12;
    for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) std::signal(signo, SIG_IGN);
    if (!refusedInTime()) return 13;
    holder.release();
    return signOn() == 0 ? 0 : 14;
  });
  EXPECT_TRUE(endedWith(status, 0)) << "the wait did not end in time";
}

// A writer held past its deadline just before it waits ends as soon as it goes on.
TEST_F(StoreWaitTest, AWriterHeldPastItsDeadlineBeforeItWaitsEndsWhenItGoesOn) {
  ASSERT_EQ(signOn(), 0);
  testkit::WaitingChild holder([&] { return testkit::holdWritersQueue(db()); });
  ASSERT_TRUE(holder.ready());
  gGoneOn.store(0);
  gHoldBeforeWait.store(true);
  std::atomic<int32_t> rc{-1};
  std::thread writer([&] { rc.store(putMessage("WAIT")); });
  // Bounded: a wait that does not end is ended by letting the holder go.
  const auto start = Clock::now();
  while (rc.load() == -1 && Clock::now() - start < kHeld + 5s) std::this_thread::sleep_for(10ms);
  const auto ended = Clock::now();
  gHoldBeforeWait.store(false);
  holder.release();
  writer.join();
  ASSERT_NE(gGoneOn.load(), 0) << "the writer was not held before its wait";
  EXPECT_EQ(rc.load(), XKD_RC_BUSY);
  const Clock::time_point goneOn{Clock::duration(gGoneOn.load())};
  EXPECT_LT(ended - goneOn, 1s);
}

// Eight threads of the process write while another process holds the writers' queue: each is
// refused within the time-out from its own start, not after the others' waits.
TEST_F(StoreWaitTest, EveryThreadOfTheProcessEndsWithinItsOwnTimeOut) {
  ASSERT_EQ(signOn(), 0);
  testkit::WaitingChild holder([&] { return testkit::holdWritersQueue(db()); });
  ASSERT_TRUE(holder.ready());
  struct Call {
    int32_t rc = -1;
    Clock::duration took{};
    std::string text;
  };
  std::vector<Call> calls(8);
  std::vector<std::thread> threads;
  for (Call& call : calls)
    threads.emplace_back([&call] {
      const auto start = Clock::now();
      call.rc = putMessage("WAIT");
      call.took = Clock::now() - start;
      call.text = XKDGetStoreError();
    });
  for (std::thread& t : threads) t.join();
  for (const Call& call : calls) {
    EXPECT_EQ(call.rc, XKD_RC_BUSY);
    EXPECT_LT(call.took, kTimeout + 1s);
    EXPECT_NE(call.text.find("(process " + std::to_string(holder.pid()) + ")"), std::string::npos)
        << call.text;
  }
  holder.release();
  EXPECT_EQ(putMessage("WAIT"), 0) << XKDGetStoreError();
}

// The process that took the writers' queue has ended, and the child it made holds the queue on:
// the busy text names no process that is gone.
TEST_F(StoreWaitTest, TheBusyTextNamesNoHolderThatIsGone) {
  ASSERT_EQ(signOn(), 0);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const std::string store = db();
  const pid_t taker = ::fork();
  if (taker == 0) {
    if (!testkit::holdWritersQueue(store)) ::_exit(1);
    if (::fork() == 0) {
      const pid_t self = ::getpid();
      if (::write(ready[1], &self, sizeof self) != sizeof self) ::_exit(1);
      ::sleep(30);
      ::_exit(0);
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  int status = 0;
  ::waitpid(taker, &status, 0);
  pid_t child = 0;
  const bool held = ::read(ready[0], &child, sizeof child) == sizeof child;
  ::close(ready[0]);
  ASSERT_TRUE(held);
  EXPECT_EQ(putMessage("WAIT"), XKD_RC_BUSY);
  const std::string text = XKDGetStoreError();
  ::kill(child, SIGKILL);
  EXPECT_EQ(text.find("process " + std::to_string(taker)), std::string::npos) << text;
  EXPECT_NE(text.find("is in use by another process"), std::string::npos) << text;
}

// A busy time-out out of range is logged as a value that is not a number of it, and the default
// stands: the call waits for the held store beyond a moment, and takes its turn once it is free.
TEST_F(StoreWaitTest, ABusyTimeOutOutOfRangeIsRefusedAndTheDefaultTaken) {
  XKDTermServer();
  for (const char* value : {"99999999999", "2147483648", "2147484", "86401"}) {
    SCOPED_TRACE(value);
    std::filesystem::remove(serverDir() + "server.log");
    writeConfig(std::string("store_busy_timeout=") + value + "\n");
    ASSERT_EQ(XKDInitServer(), 0) << XKDGetStartError();
    // A log of its own directory tells what of server.conf it does not take once.
    const std::string other = kytDir_ + "/" + value;
    ::setenv("KYT_DIR", other.c_str(), 1);
    QORLog("T", 0, 0, "KYT", 0, 0, 1, "QORCLAPI", "I", "run", "kyt", 1, "elsewhere");
    ::setenv("KYT_DIR", kytDir_.c_str(), 1);
    QORLog("T", 0, 0, "KYT", 0, 0, 1, "QORCLAPI", "I", "run", "kyt", 1, "here");
    EXPECT_NE(fileText(serverDir() + "server.log")
                  .find(std::string("line 1: the value of store_busy_timeout is \"") + value +
                        "\", not a number from 0 to 86400"),
              std::string::npos)
        << fileText(serverDir() + "server.log");
    ASSERT_EQ(signOn(), 0);
    testkit::WaitingChild holder([&] { return testkit::holdWritersQueue(db()); });
    ASSERT_TRUE(holder.ready());
    std::thread release([&] {
      std::this_thread::sleep_for(1500ms);
      holder.release();
    });
    const auto start = Clock::now();
    EXPECT_EQ(putMessage("WAIT"), 0) << XKDGetStoreError();
    EXPECT_GE(Clock::now() - start, 1s);
    release.join();
    XKDSignOff();
    XKDTermServer();
  }
  writeConfig("store_busy_timeout=abc\n");
  ASSERT_EQ(XKDInitServer(), 0) << XKDGetStartError();
}

// The root page of the messages table, damaged in the file while no connection is open: the first
// call that reads the table says the store is damaged and how to mend it, and so does a write.
TEST_F(StoreWaitTest, AStoreDamagedInsideATableIsToldByTheFirstCallThatMeetsIt) {
  ASSERT_EQ(signOn(), 0);
  const std::string id = messageId("REPAIR", 0);
  ASSERT_FALSE(id.empty());
  XKDSignOff();
  ASSERT_EQ(XKDTermServer(), 0);
  long long root = 0, pageSize = 0;
  {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db().c_str(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, "SELECT rootpage FROM sqlite_master WHERE name = 'messages'", -1, &s,
                       nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) root = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_prepare_v2(h, "PRAGMA page_size", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) pageSize = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(h);
  }
  ASSERT_GT(root, 1);
  ASSERT_GT(pageSize, 0);
  {
    // The page's kind byte: no kind of page there is.
    std::fstream file(db(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((root - 1) * pageSize);
    file.put('\x55');
  }
  ASSERT_EQ(XKDInitServer(), 0) << XKDGetStartError();
  ASSERT_EQ(signOn(), 0);
  char* body = nullptr;
  SMSGRDATA data{};
  SMSGENV env{};
  uint32_t token = 0;
  EXPECT_EQ(XKDGetMsg("REPAIR", id.c_str(), 0, nullptr, &body, &data, &env, &token),
            XKD_RC_STORAGE);
  const std::string text = XKDGetStoreError();
  EXPECT_NE(text.find(db() + " cannot be read as the store ("), std::string::npos) << text;
  EXPECT_NE(text.find("restore the store from a copy"), std::string::npos) << text;
  EXPECT_EQ(putMessage("WAIT"), XKD_RC_STORAGE);
  EXPECT_NE(std::string(XKDGetStoreError()).find("restore the store from a copy"),
            std::string::npos)
      << XKDGetStoreError();
}

// A process that has waited for the store, its waits handed on by a thread of the library, forks:
// the child's own waits end as well, each once the store is free, as often as it waits.
TEST_F(StoreWaitTest, AChildOfAProcessThatHasWaitedWaitsInItsOwnRight) {
  if (kThreadSanitizer)
    GTEST_SKIP() << "ThreadSanitizer ends a child of a process with threads that starts a thread";
  // Waits that end when the holder lets go, half a second into each: 0 when each wrote.
  const auto waitsThatEnd = [](const std::string& store) {
    for (int wait = 0; wait < 4; ++wait) {
      testkit::WaitingChild holder([&] { return testkit::holdWritersQueue(store); });
      if (!holder.ready()) return 1;
      std::thread release([&] {
        std::this_thread::sleep_for(500ms);
        holder.release();
      });
      const int32_t rc = putMessage("WAIT");
      release.join();
      if (rc != 0) return 2;
    }
    return 0;
  };
  ASSERT_EQ(signOn(), 0);
  ASSERT_EQ(waitsThatEnd(db()), 0);
  XKDSignOff();
  ASSERT_EQ(XKDTermServer(), 0);
  const std::string store = db();
  const int status = inChild([&] {
    if (XKDInitServer() != 0 || signOn() != 0) return 10;
    return 20 + waitsThatEnd(store);
  });
  EXPECT_TRUE(endedWith(status, 20)) << "the child's waits did not end";
}

// Another thread is inside a call, waiting for the held store, when the process forks: the
// child, which has no such thread, is not kept waiting for it.
TEST_F(StoreWaitTest, AChildIsNotHeldByACallOfAThreadItDoesNotHave) {
  ASSERT_EQ(signOn(), 0);
  testkit::WaitingChild holder([&] { return testkit::holdWritersQueue(db()); });
  ASSERT_TRUE(holder.ready());
  std::atomic<bool> calling{false};
  std::thread writer([&] {
    calling.store(true);
    putMessage("WAIT");
  });
  while (!calling.load()) std::this_thread::yield();
  std::this_thread::sleep_for(300ms);
  // Held for the other thread, the start would be refused as busy at its deadline.
  const int status = inChild([] { return XKDInitServer() == 0 ? 0 : 1; });
  writer.join();
  holder.release();
  EXPECT_TRUE(endedWith(status, 0));
}

} // namespace
