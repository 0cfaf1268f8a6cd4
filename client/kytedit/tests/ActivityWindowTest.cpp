// The activity window over a frame: where it stands, that it closes only by itself, the failed
// start and the refused request, and the one-at-a-time rule.
#include "ActivityFixture.h"

#include <kytedit/KytEditClientServices.h>
#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMuxActivityWindow.h>
#include <kytrulex/KytMuxRetrieveServerData.h>

#include <kytproc/KytAPIUserExitRun.h>

#include <haldenui/HTextControl.h>
#include <kytconn/KytAPIUser.h>
#include <kytconn/KytAPIUserExit.h>
#include <kytcore/KytAPIException.h>
#include <kytsvc/KytCMessageBox.h>

#include <testkit/CompiledRules.h>
#include <testkit/EndedAnchorList.h>
#include <testkit/ProcessingTables.h>
#include <testkit/RecordingObserver.h>

#include <QLabel>
#include <QTimer>

using kytedit_test::WindowedHostTest;

namespace {

// What the modal callback saw, kept for checks after the run. The defaults are the opposite of
// what is expected, so a callback that never ran cannot pass for a good one.
struct Seen {
  bool shown = false;
  HRectangle rect;
  int active = 0;
  bool ownerEnabled = true;
  QString text;
  bool stillUpAfterCloseAttempts = false;
};

} // namespace

TEST_F(WindowedHostTest, ActivityWindowStandsOnItsOwnerAndClosesWhenTheExitHasCompleted) {
  setReply("0 found");
  KytAPIUserExit exit(server_.get(), "X1", "lib");
  KytEditActivityWindowRunner runner(owner_.get());
  EXPECT_FALSE(runner.activityWindowOpen());
  // Closed before the run, so the reply is held back and the window stays up while the callback
  // looks at it. Opening the gate at the end of the callback lets the exit complete.
  gate_.close();
  Seen seen;
  testkit::whenModal([&](QWidget* modal) {
    auto* window = dynamic_cast<KytMuxActivityWindow*>(HWindow::windowFor(modal));
    ASSERT_NE(window, nullptr);
    seen.shown = true;
    seen.rect = window->rect();
    seen.active = KytMuxActivityWindow::isActive();
    seen.ownerEnabled = owner_->isEnabled();
    seen.text = QString::fromStdString(window->textControl().text().std());
    // Nothing the operator does closes it: neither the window system's close nor Escape.
    window->closeRequested();
    QTest::keyClick(modal, Qt::Key_Escape);
    // Gives a close that was merely queued the time to take effect before visibility is read.
    QTest::qWait(50);
    seen.stillUpAfterCloseAttempts = modal->isVisible();
    gate_.open();
  });
  const HString failure = runUserExit(nullptr, &runner, exit, "Fetching the list...");
  EXPECT_TRUE(failure.isEmpty()) << failure.std();
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(owner_->rect(), HRectangle(HPoint(100, 100), HPoint(500, 300))) << owner_->rect().asString().std();
  // The window is centred on its owner although it is wider: the owner's centre is (300, 200), the
  // window measures 581 by 80, so it starts at 300 - 290 = 10 and 200 - 40 = 160.
  EXPECT_EQ(seen.rect, HRectangle(HPoint(10, 160), HPoint(591, 240))) << seen.rect.asString().std();
  EXPECT_EQ(seen.active, 1);
  EXPECT_FALSE(seen.ownerEnabled);
  EXPECT_EQ(seen.text, "Fetching the list...");
  EXPECT_TRUE(seen.stillUpAfterCloseAttempts);
  EXPECT_EQ(exit.executed(), 1);
  // The reply "0 found" splits into the return code 0 and the output text "found".
  EXPECT_EQ(exit.outputData().std(), "found");
  EXPECT_EQ(KytMuxActivityWindow::isActive(), 0);
  EXPECT_TRUE(owner_->isEnabled());
}

// The run disables the message windows, the owner among them; the owner is enabled again for
// the modal run, which keeps it disabled while it lasts and gives it back enabled.
TEST_F(WindowedHostTest, AnOwnerDisabledWithTheMessageWindowsIsEnabledForTheModalRun) {
  setReply("0 found");
  KytAPIUserExit exit(server_.get(), "X1", "lib");
  KytEditActivityWindowRunner runner(owner_.get());
  owner_->disable();
  // Starts as true, so the check fails if the callback never ran.
  bool ownerEnabledDuringRun = true;
  gate_.close();
  testkit::whenModal([&](QWidget*) {
    ownerEnabledDuringRun = owner_->isEnabled();
    gate_.open();
  });
  const HString failure = runUserExit(nullptr, &runner, exit, "Fetching the list...");
  EXPECT_TRUE(failure.isEmpty()) << failure.std();
  EXPECT_FALSE(ownerEnabledDuringRun);
  EXPECT_TRUE(owner_->isEnabled());
  EXPECT_EQ(exit.outputData().std(), "found");
}

TEST_F(WindowedHostTest, AStartThatFailsClosesTheWindowAtOnceWithItsText) {
  // The empty first argument is what makes the start fail; the failure comes back as the result of
  // runUserExit() and no request reaches the transport.
  KytAPIUserExit exit(server_.get(), "", "lib");
  KytEditActivityWindowRunner runner(owner_.get());
  const HString failure = runUserExit(nullptr, &runner, exit, "Working");
  EXPECT_FALSE(failure.isEmpty());
  EXPECT_TRUE(requests().empty()) << "nothing was sent, and executed() was not asked";
  EXPECT_EQ(KytMuxActivityWindow::isActive(), 0);
}

TEST_F(WindowedHostTest, AHostRefusalClosesTheWindowEmptyAndTheCallerGetsTheError) {
  // Return code 4 with a text: the exit was started, but the host refused it. The window reports
  // failures of the start alone, so its result is empty and the refusal surfaces as an exception
  // from executed().
  setReply("4 \"Exit not found\"");
  KytAPIUserExit exit(server_.get(), "X1", "lib");
  KytEditActivityWindowRunner runner(owner_.get());
  EXPECT_TRUE(runner.showModally(exit, "Working").isEmpty());
  EXPECT_THROW(exit.executed(), KytAPIUserExitError);
}

TEST_F(WindowedHostTest, AWindowWithoutUserExitClosesAtOnce) {
  KytMuxActivityWindow window(nullptr, "Nothing", 0, HWindowSystem::desktopWindow(), owner_.get());
  // Construction alone counts as active; the window has not been shown yet.
  EXPECT_EQ(KytMuxActivityWindow::isActive(), 1);
  // Notification is switched on before initializePart(), because that call raises ready. With no
  // exit to run, showModally() returns without any help from the test.
  window.enableNotification();
  window.initializePart();
  window.showModally();
  EXPECT_TRUE(window.errorText().isEmpty());
}

TEST_F(WindowedHostTest, TheActivityTextIsAnnouncedOnlyWhenItChanges) {
  // Held by pointer so that the test can destroy the window itself and then see the active state
  // cleared.
  auto window = std::make_unique<KytMuxActivityWindow>(nullptr, "One", 0, HWindowSystem::desktopWindow(),
                                                       owner_.get());
  testkit::RecordingObserver recorder;
  window->addObserver(recorder);
  window->enableNotification();
  window->initializePart();
  EXPECT_EQ(window->textControl().text(), HString("One"));
  // Drops what initializePart() raised, so that the list holds just what setActivityText() causes.
  // Setting "One" again adds nothing, "Two" adds one id.
  recorder.clear();
  window->setActivityText("One");
  EXPECT_TRUE(recorder.ids.empty());
  window->setActivityText("Two");
  EXPECT_EQ(recorder.ids, (std::vector<std::string>{"KytMuxActivityWindow::activityText"}));
  EXPECT_EQ(window->textControl().text(), HString("Two"));
  window.reset();
  EXPECT_EQ(KytMuxActivityWindow::isActive(), 0);
}

TEST_F(WindowedHostTest, ARequestWhileAnActivityWindowIsUpRunsWithoutOne) {
  setReply("0 direct");
  // Never shown or initialized: its existence is enough for the runner to report a window as open
  // and run the second request directly.
  KytMuxActivityWindow first(nullptr, "First", 0, HWindowSystem::desktopWindow(), owner_.get());
  KytEditActivityWindowRunner runner(owner_.get());
  EXPECT_TRUE(runner.activityWindowOpen());
  KytAPIUserExit exit(server_.get(), "X1", "lib");
  EXPECT_TRUE(runUserExit(nullptr, &runner, exit, "Second").isEmpty());
  EXPECT_EQ(exit.outputData().std(), "direct");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowedHostTest, TheHandlerGivesARunnerPerLiveFrame) {
  KytEditMessageWindowHandler handler;
  KytAPIActivityWindowRunner* runner = handler.activityWindowRunner(owner_.get());
  ASSERT_NE(runner, nullptr);
  // Asking again for the same frame gives the same runner, not a second one.
  EXPECT_EQ(handler.activityWindowRunner(owner_.get()), runner);
  EXPECT_EQ(handler.activityWindowRunner(nullptr), nullptr);
  handler.disable(owner_.get());
  EXPECT_FALSE(owner_->isEnabled());
  handler.enable(owner_.get());
  EXPECT_TRUE(owner_->isEnabled());
}

// Without a notify function the window would never hear of the completion: the run is direct.
TEST(ActivityWindowWithoutNotifyFunction, TheHandlerGivesNoRunner) {
  // The notify function is static and the fixture's SetUp installs it, so this case uses neither
  // the fixture nor a process in which another test may have run.
  kytconn_test::inFreshProcess([] {
    HFrameWindow frame(100, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(0, 0), HSize(200, 100)));
    frame.setDestroyOnClose(false);
    KytEditMessageWindowHandler handler;
    EXPECT_EQ(handler.activityWindowRunner(&frame), nullptr);
    // The free function has to give the same answer as the handler.
    EXPECT_EQ(activityWindowRunnerFor(&frame), nullptr);
  });
}


TEST(KytEditClientServicesTest, AFailureReadsAsTheMessageBoxWouldSayIt) {
  KytEditClientServices services;
  KytCMessageBox box(nullptr);
  const KytAPIUserExitError refused("refused", 0, HException::recoverable, 999, "no text available");
  // The cast passes the error as its base class, the type the box is asked to transform here.
  EXPECT_EQ(services.exceptionText(refused), box.transformExceptionText(static_cast<const KytAPIException&>(refused)));
  EXPECT_TRUE(services.exceptionText(refused).startsWith("KYT1201"));
  // An exception from outside the KytAPIException family keeps its own text, without a message
  // number.
  EXPECT_EQ(services.exceptionText(HException("plain failure")), HString("plain failure"));
}

// The client's own road: a broken connection during a request over the processing object the
// editor makes shows the box and leaves the message loop.
TEST_F(WindowedHostTest, ABrokenConnectionOverTheEditorsProcessingShowsTheBoxAndLeavesTheLoop) {
  kytedit_test::EditorsProcessing editors(server_.get());
  // Replaces the script of SetUp, so the gate and the prepared exit outputs play no part.
  // Attaching works, other requests are answered with "0", and the user exit itself meets the
  // broken link.
  fake_.script = [](SPPA* sppa, DBD* dbd, EI_A* eia) -> uint32_t {
    sppa->server_sys_type = static_cast<uint8_t>('N');
    if (dbd == nullptr) return 0;
    if (std::string(dbd->data, dbd->data_length).rfind("EXECUTEUSEREXIT", 0) != 0) {
      kytconn_test::FakeTransport::setReply(*dbd, "0");
      return 0;
    }
    kytconn_test::FakeTransport::fail(eia, 14, 8, "link down");
    return 8;
  };
  QString said;
  // Set up before the loop starts, because the box blocks the request until it is closed. Activity
  // windows are passed over, so the text read is that of the box.
  kytedit_test::whenModalBox([&](QWidget* modal) {
    if (auto* label = modal->findChild<QLabel*>("text")) said = label->text();
    modal->close();
  });
  // Differs from the expected 0, so a request that never returned is noticed.
  int answer = -1;
  bool ranOut = false;
  HString activity = "working", error;
  // Runs the request from inside the message loop; otherwise there would be no running loop for
  // the failure to leave.
  QTimer::singleShot(0, [&] {
    KytAPIUserExit exit(server_.get(), HString(), HString());
    prepareServerRequest(exit, server_.get(), "AccessCurrencyCodes", ":REQTYP:LIST");
    answer = KytMuxRetrieveServerData(server_.get(), &exit, activity, error,
                                      editors.processing(), nullptr);
  });
  // Only if the loop is never left: the test ends instead of hanging.
  QTimer guard;
  // Fires once after 60 seconds, well beyond the 5 seconds allowed for the box to appear. ranOut
  // then tells this way out from the expected one.
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    ranOut = true;
    HWindowSystem::quit(0);
  });
  guard.start(60000);
  HWindowSystem::run();
  EXPECT_FALSE(ranOut) << "the message loop was not left";
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(said.startsWith("KYT1806")) << said.toStdString();
  // The failure also ends the attachment to the server.
  EXPECT_EQ(server_->attached(), 0);
}
