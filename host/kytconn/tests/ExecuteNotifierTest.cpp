// The execute notifier: the default state, the set of live objects, and the two delivery steps
// (worker to mailbox, mailbox to observers) that drop events for objects gone or silent.
#include <kytconn/KytAPIExecuteNotifier.h>

#include <testkit/CommFixture.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kytconn_test;

namespace {

const char* const signedOnId = "KytAPIUser::signedOn";

int calls = 0;
void countingNotify(const char*, HStandardNotifier*) { ++calls; }

} // namespace

// Checked in a child process, which starts with the notifier as the library loads it.
TEST(ExecuteNotifierDeathTest, DefaultUntilTheFirstInstallEvenOfTheDefault) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TestHost host;
        bool before = KytAPIExecuteNotifier::isDefault() == 1 &&
                      KytAPIExecuteNotifier::notify(signedOnId, &host) == 1;
        KytAPIExecuteNotifier::setNotifyFn(&KytAPIExecuteNotifier::notifyDefault);
        bool after = KytAPIExecuteNotifier::isDefault() == 0;
        std::exit(before && after ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ExecuteNotifier, ObjectSetAddsAndRemovesOnce) {
  HStandardNotifier object;
  EXPECT_EQ(KytAPIExecuteNotifier::addObject(nullptr), 0);
  EXPECT_EQ(KytAPIExecuteNotifier::removeObject(nullptr), 0);
  EXPECT_EQ(KytAPIExecuteNotifier::addObject(&object), 1);
  EXPECT_EQ(KytAPIExecuteNotifier::addObject(&object), 0);
  EXPECT_EQ(KytAPIExecuteNotifier::removeObject(&object), 1);
  EXPECT_EQ(KytAPIExecuteNotifier::removeObject(&object), 0);
}

TEST(ExecuteNotifier, NotifyCallsTheFunctionOnlyForRegisteredObjects) {
  TraceCapture trace({KytAPITrace::APIEvent});
  KytAPIExecuteNotifier::setNotifyFn(&countingNotify);
  calls = 0;
  TestHost host("Host_1");
  HStandardNotifier stranger;
  EXPECT_EQ(KytAPIExecuteNotifier::notify(signedOnId, &host), 1);
  EXPECT_EQ(KytAPIExecuteNotifier::notify(signedOnId, &stranger), 0);
  EXPECT_EQ(KytAPIExecuteNotifier::notify(signedOnId, nullptr), 0);
  EXPECT_EQ(calls, 1);
  std::vector<std::string> records = trace.all();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_NE(records[0].find("KytAPIUser::signedOn"), std::string::npos);
  EXPECT_NE(records[0].find("Host_1"), std::string::npos);
  EXPECT_NE(records[1].find("NULL"), std::string::npos);
  EXPECT_NE(records[2].find("NULL"), std::string::npos);
}

// The window thread's half: the object may be gone or silent by the time the event is handled.
TEST(ExecuteNotifier, NotifyObserverDropsEventsForRemovedOrSilentObjects) {
  TraceCapture trace({KytAPITrace::APIEvent});
  KytAPIExecuteNotifier::setNotifyFn(&Mailbox::post);
  Mailbox::instance().drain();
  Recorder recorder;

  auto live = std::make_unique<TestHost>("Live");
  live->addObserver(recorder);
  live->enableNotification();
  auto gone = std::make_unique<TestHost>("Gone");
  gone->addObserver(recorder);
  gone->enableNotification();
  TestHost silent("Silent"); // registered, never enabled
  silent.addObserver(recorder);

  for (HStandardNotifier* o :
       {static_cast<HStandardNotifier*>(live.get()), static_cast<HStandardNotifier*>(gone.get()),
        static_cast<HStandardNotifier*>(&silent)})
    EXPECT_EQ(KytAPIExecuteNotifier::notify(signedOnId, o), 1);
  HStandardNotifier* goneAddress = gone.get();
  gone.reset(); // destroyed after the worker posted, before the window thread handled it

  std::vector<Mailbox::Event> posted = Mailbox::instance().drain();
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(KytAPIExecuteNotifier::notifyObserver(posted[0].identifier, posted[0].object), 1);
  EXPECT_EQ(posted[1].object, goneAddress);
  EXPECT_EQ(KytAPIExecuteNotifier::notifyObserver(posted[1].identifier, posted[1].object), 0);
  EXPECT_EQ(KytAPIExecuteNotifier::notifyObserver(posted[2].identifier, posted[2].object), 0);
  EXPECT_EQ(KytAPIExecuteNotifier::notifyObserver(signedOnId, nullptr), 0);

  ASSERT_EQ(recorder.ids.size(), 1u);
  EXPECT_EQ(recorder.ids[0], signedOnId);
  std::string text = trace.joined();
  EXPECT_NE(text.find("Live"), std::string::npos);
}

// An observer may destroy the object that notifies it and start new work with the notifier.
TEST(ExecuteNotifier, ObserversRunWithoutTheLock) {
  class Destroyer : public HObserver {
  public:
    std::unique_ptr<TestHost> host;
    int added = 0;
    HObserver& dispatchNotificationEvent(const HNotificationEvent&) override {
      TestHost another("Another");
      added = KytAPIExecuteNotifier::isDefault() == 0 ? 1 : 2;
      host.reset();
      return *this;
    }
  } destroyer;
  KytAPIExecuteNotifier::setNotifyFn(&Mailbox::post);
  destroyer.host = std::make_unique<TestHost>("Doomed");
  destroyer.host->addObserver(destroyer);
  destroyer.host->enableNotification();
  EXPECT_EQ(KytAPIExecuteNotifier::notifyObserver(signedOnId, destroyer.host.get()), 1);
  EXPECT_EQ(destroyer.host, nullptr);
  EXPECT_EQ(destroyer.added, 1);
}
