// Log settings: directory forms, client and server sets, the lock name refusal, the window
// messages, and switching sets while other threads write records.
#include "TraceLogFixture.h"

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPITraceFunction.h>

#include <winsys/WindowMessage.h>

#include <atomic>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class KytAPILogTest : public kyttest::TraceLogFixture {};

TEST_F(KytAPILogTest, DirectoriesEndInOneSeparator) {
  struct {
    const char* given;
    const char* stored;
  } const cases[] = {
      {"/var/log/kyt", "/var/log/kyt/"}, {"/var/log/kyt/", "/var/log/kyt/"}, {"", ""},
      {"C:\\logs", "C:/logs/"},          {"C:\\logs\\", "C:/logs/"},
  };
  for (const auto& c : cases) {
    KytAPILog::setServerApiDir(c.given);
    EXPECT_EQ(KytAPILog::serverApiDir(), c.stored) << c.given;
    KytAPILog::setClientNlsDir(c.given);
    EXPECT_EQ(KytAPILog::clientNlsDir(), c.stored) << c.given;
    EXPECT_EQ(KytAPILog::nlsDir(), c.stored) << c.given; // client set is active
  }
}

TEST_F(KytAPILogTest, OnlyTheActiveSetReachesTheActiveValues) {
  KytAPILog::setServerLogFile("server.log");
  KytAPILog::setServerApiDir("/srv/api");
  EXPECT_EQ(KytAPILog::serverLogFile(), "server.log");
  EXPECT_EQ(KytAPILog::logFile(), "api.log");
  KytAPILog::setServerLogging();
  EXPECT_EQ(KytAPILog::logFile(), "server.log");
  EXPECT_EQ(KytAPILog::apiDir(), "/srv/api/");
  KytAPILog::setServerLogFile("server2.log"); // active now: reaches it at once
  KytAPILog::setClientLogFile("client2.log"); // not active: waits for setClientLogging
  EXPECT_EQ(KytAPILog::logFile(), "server2.log");
  KytAPILog::setClientLogging();
  EXPECT_EQ(KytAPILog::logFile(), "client2.log");
  EXPECT_EQ(KytAPILog::clientLogLockSemName(), "kytalock");
  EXPECT_EQ(KytAPILog::serverLogLockSemName(), "kytalock");
}

TEST_F(KytAPILogTest, LockNameIsRefusedOnceTheLockExists) {
  // A fresh process, so that no lock exists before the first record.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        KytAPILog::setServerLogLockSemName("kyt-test-before");
        bool stored = KytAPILog::serverLogLockSemName() == "kyt-test-before";
        KytAPILog::setServerLogLockSemName("kytalock");
        std::exit(stored ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");

  HException::TraceFn* previous =
      HException::setTraceFunction(&KytAPITraceFunctionObject::KytAPITraceFn);
  KytAPITrace::addTrace(KytAPITrace::Develope);
  KytAPITrace(KytAPITrace::Develope, "the lock exists from the first record on", '@');
  HString name = KytAPILog::clientLogLockSemName();
  EXPECT_NO_THROW(KytAPILog::setClientLogLockSemName(name));
  try {
    KytAPILog::setClientLogLockSemName("kyt-test-other");
    ADD_FAILURE() << "a new lock name was taken after the lock existed";
  } catch (const KytAPICommError& e) {
    EXPECT_EQ(e.errorId(), KytAPIBasicError::ResourceInUse);
    EXPECT_TRUE(e.isRecoverable());
    EXPECT_STREQ(e.errorCodeGroup(), "KYTApiBasics");
    EXPECT_EQ(e.zirClass(), 0);
    EXPECT_EQ(e.zirEC(), 0);
    ASSERT_EQ(e.locationCount(), 1u);
    EXPECT_EQ(e.locationAtIndex(0)->fileName(), "kytalog");
    EXPECT_EQ(e.locationAtIndex(0)->functionName(),
              "KytAPILog::setClientLogLockSemName(const HString&)");
    HString text(e.text(1));
    EXPECT_TRUE(text.includes(name.view()) && text.includes("kyt-test-other")) << text;
  }
  HException::setTraceFunction(previous);
  EXPECT_EQ(KytAPILog::clientLogLockSemName(), name);
  // The refusal was logged before it was thrown.
  std::string written = log();
  EXPECT_NE(written.find("KytAPICommError exception thrown"), std::string::npos) << written;
}

TEST_F(KytAPILogTest, WindowMessagesAreRegisteredPerProcess) {
  unsigned long numbers[] = {KytAPILog::iWMUserAPI, KytAPILog::iWMUserCLI, KytAPILog::iWMUserCLIf,
                             KytAPILog::iWMUserMP};
  for (std::size_t i = 0; i < std::size(numbers); ++i) {
    EXPECT_GE(numbers[i], 0xC000u) << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(numbers[i], numbers[j]) << i << " " << j;
  }
  // Registered under the name followed by this process's ID: the same name gives the same number.
  const char* names[] = {"Kyt_Korvo_ZANTO_FamilyClient_APItoServer",
                         "Kyt_Korvo_ZANTO_FamilyClient_EndUserInterface",
                         "Kyt_Korvo_ZANTO_FamilyClient_EndUserInterfaceFocus",
                         "Kyt_Korvo_ZANTO_FamilyClient_MessageProcessing"};
  HString pid(static_cast<unsigned long>(getpid()));
  for (std::size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(winsys::registerWindowMessage(HString(names[i]) + pid), numbers[i]) << names[i];
}

// A record sees one whole set: with each set naming its own directory, file and text directory,
// every record lands in the file of one set with that same set's text.
TEST_F(KytAPILogTest, SwitchingSetsWhileRecordsAreWrittenKeepsEachRecordConsistent) {
  testkit::TempDir serverDir;
  kyttest::writeFile(dir.file("kytsets.msg"), "1\tclient\n");
  kyttest::writeFile(serverDir.file("kytsets.msg"), "1\tserver\n");
  KytAPILog::setServerApiDir(HString(serverDir.path().string()));
  KytAPILog::setServerNlsDir(HString(serverDir.path().string()));
  KytAPILog::setServerLogFile("api.log");
  KytAPITrace::addTrace(KytAPITrace::APIAction);

  std::atomic<bool> stop{false};
  std::thread switcher([&] {
    for (int i = 0; i < 2000 && !stop; ++i) {
      if (i % 2)
        KytAPILog::setClientLogging();
      else
        KytAPILog::setServerLogging();
    }
  });
  std::vector<std::thread> writers;
  const HString e;
  for (int t = 0; t < 3; ++t)
    writers.emplace_back([&] {
      for (int i = 0; i < 100; ++i)
        KytAPITrace(KytAPITrace::APIAction, "kytsets.dll", 1, e, e, e, e, e, e, e, e, e, e, e, e, e,
                    e, e, 'T');
    });
  for (auto& w : writers) w.join();
  stop = true;
  switcher.join();
  KytAPILog::setClientLogging();

  std::string client = log();
  std::string server = kyttest::readFile(serverDir.file("api.log"));
  EXPECT_EQ(client.find("server"), std::string::npos);
  EXPECT_EQ(server.find("client"), std::string::npos);
  auto count = [](const std::string& s, const std::string& word) {
    std::size_t n = 0;
    for (std::size_t at = s.find(word); at != std::string::npos; at = s.find(word, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(client, "\nclient\n") + count(server, "\nserver\n"), 300u);
}

} // namespace
