// The activity window's dots and its refusal of input; host completions carried from a worker to
// the window thread, and dropped once the logon window has ended; the application's end on
// request.
#include "DeskFixture.h"

#include <kytdesk/KytCLogonActivityWindow.h>

#include <kytconn/KytAPIExecuteNotifier.h>
#include <kytconn/KytAPIServer.h>
#include <kytcore/KytAPILog.h>

#include <QLabel>
#include <QTest>

#include <thread>

using desktest::DeskTest;

namespace {

const std::vector<desktest::Destination> kOne = {{"LOCAL", "APPLOC", "LOCAL", "In process"}};

// A registered host object whose observer notes the thread it ran on.
struct Completion : HObserver {
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    ids.emplace_back(event.notificationId());
    threads.push_back(std::this_thread::get_id());
    return *this;
  }
  std::vector<std::string> ids;
  std::vector<std::thread::id> threads;
};

constexpr const char* kDoneId = "Host::doneId";

void completeOnAWorker(HStandardNotifier& object) {
  std::thread([&object] { KytAPIExecuteNotifier::notify(kDoneId, &object); }).join();
}

} // namespace

TEST(ActivityWindow, TwentyOneDotsThenOneAndNoInput) {
  KytCLogonActivityWindow window(KytCLogonActivityWindow::windowId, HWindowSystem::desktopWindow(), nullptr,
                                 KytCLogonActivityWindow::defaultFramingSpec(), KytCLogonActivityWindow::defaultStyle(),
                                 KytCLogonActivityWindow::defaultTitle().c_str());
  window.enableNotification();
  window.initializePart();
  window.show();
  EXPECT_TRUE(window.timer().isStarted());
  // A dot every half second.
  EXPECT_EQ(window.timer().interval(), 500);
  EXPECT_FALSE(window.isEnabled());
  EXPECT_TRUE(window.isWaitPointer());
  EXPECT_EQ(window.title().std(), HResourceId(3600).string().std());
  EXPECT_TRUE(window.dotLine().text().isEmpty());
  for (int tick = 1; tick <= 21; ++tick)
    window.timer().timerTickFunc(0);
  EXPECT_EQ(window.dotLine().text().std(), std::string(21, '.'));
  window.timer().timerTickFunc(0);
  EXPECT_EQ(window.dotLine().text().std(), ".");
  // Keys and clicks reach nothing while it is open.
  const HString before = window.dotLine().text();
  QTest::keyClick(window.widget(), Qt::Key_Escape);
  QTest::mouseClick(window.dotLine().widget(), Qt::LeftButton);
  testkit::processPending();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.dotLine().text(), before);
  window.hide();
}

// A logon window and a registered host object with a recording observer.
class Completions : public DeskTest {
protected:
  void SetUp() override {
    DeskTest::SetUp();
    writeProfile(kOne);
    view = logonView();
    host.enableNotification();
    host.addObserver(seen);
    KytAPIExecuteNotifier::addObject(&host);
  }
  void TearDown() override {
    KytAPIExecuteNotifier::removeObject(&host);
    view.reset();
    DeskTest::TearDown();
  }
  std::unique_ptr<KytCLogonView> view;
  HStandardNotifier host;
  Completion seen;
};

TEST_F(Completions, AWorkersCompletionReachesTheObserversOnTheWindowThread) {
  completeOnAWorker(host);
  EXPECT_TRUE(seen.ids.empty()); // not before the window thread takes it
  testkit::processPending();
  ASSERT_EQ(seen.ids, std::vector<std::string>{kDoneId});
  EXPECT_EQ(seen.threads.front(), std::this_thread::get_id());

  // Once the window has ended no completion is posted or raised.
  view->term();
  EXPECT_EQ(KytCLogonView::iPmQueueHandlerWindow.load(), nullptr);
  completeOnAWorker(host);
  testkit::processPending();
  EXPECT_EQ(seen.ids.size(), 1u);
}

// A completion posted while the window was there but delivered after it went is dropped.
TEST_F(Completions, ACompletionForAWindowGoneMeanwhileIsDropped) {
  completeOnAWorker(host);
  view.reset();
  testkit::processPending();
  EXPECT_TRUE(seen.ids.empty());
}

TEST_F(Completions, OtherMessagesGoOnToTheOtherHandlers) {
  HEvent other(KytAPILog::iWMUserCLI);
  KytCPostApiHandler handler;
  EXPECT_FALSE(handler.dispatchHandlerEvent(other));
}

TEST_F(Completions, AbortAnsweredNoChangesNothing) {
  view->show();
  QString shown;
  desktest::answerNextBox(HMessageBox::no, &shown);
  KytCLogonView::abortApplication(true);
  EXPECT_TRUE(shown.startsWith("KYT1701A")) << shown.toStdString();
  EXPECT_TRUE(view->isVisible());
  view->hide();
}

TEST_F(Completions, AbortAnsweredYesEndsWithZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        KytAPIServer server("HOST1", "APPLOC");
        KytCLogonView::staticServer = &server;
        desktest::answerNextBox(HMessageBox::yes);
        KytCLogonView::abortApplication(true);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Completions, AbortWithoutAServerEndsWithZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        KytCLogonView::staticServer = nullptr;
        KytCLogonView::abortApplication(false);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}
