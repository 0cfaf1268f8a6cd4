// The client's start-up in this process: without KYT_DIR or the help library it says so and
// opens no window; a failed creation of the logon window answered with Retry opens exactly one
// window, answered with Cancel ends the process with 0; on a sample installation the logon window
// lists the sample's destinations, and closing it saves the profile and returns 0.
#include <kytmain/KytMainStartUp.h>

#include <kytdesk/KytCLogonProfile.h>
#include <kytdesk/KytCLogonView.h>

#include <halden/HException.h>
#include <haldenui/HMessageBox.h>
#include <testkit/SampleInstallation.h>
#include <testkit/ScopedEnv.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

class TestStartUp : public KytMainStartUp {
public:
  // How many creations still have to fail. With 1, the first call finds 1, throws and leaves 0;
  // the second finds 0 and makes the real window. Further calls only take it below zero, which
  // still means success.
  int failures = 0;
  int attempts = 0;
  std::function<void(KytCLogonView&)> ready;

  // The arguments are taken by value because argv points into their characters, which have to stay
  // alive and writable for the whole run. The closing null follows the convention of main and is
  // not counted in argc.
  int run(std::vector<std::string> arguments = {"/opt/kyt/bin/kyt"}) {
    std::vector<char*> argv;
    for (std::string& a : arguments)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    // The trace function is global to the process, so it is put back after the run and a change
    // made by the start-up does not reach the next test.
    HException::TraceFn* before = HException::traceFunction();
    const int code = KytMainStartUp::run(static_cast<int>(arguments.size()), argv.data());
    HException::setTraceFunction(before);
    // Delivers what is still queued, so that the checks after the run do not see windows whose
    // closing is only half done.
    testkit::processPending();
    return code;
  }

protected:
  KytCLogonView* createLogonView(bool local) override {
    // Counted before the throw, so failed creations are included.
    ++attempts;
    if (failures-- > 0)
      throw HException("The window could not be made.");
    return KytMainStartUp::createLogonView(local);
  }
  void logonViewReady(KytCLogonView& view) override {
    KytCLogonView* shown = &view;
    // The zero timer fires only once events are processed again, after this method has returned.
    // The ready function then looks at the window while it is up, and the click on Cancel closes
    // it, without which the run would wait for an operator.
    QTimer::singleShot(0, [this, shown] {
      if (ready)
        ready(*shown);
      shown->cancelPushButton().click();
    });
  }
};

// Top-level windows are recognised by their object name; one that exists but is hidden does not
// count.
std::vector<QWidget*> shownLogonWindows() {
  std::vector<QWidget*> found;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "15000" && top->isVisible())
      found.push_back(top);
  return found;
}

void answer(int response, QString* text = nullptr) { testkit::answerMessageBox(response, text); }

// Notes the flag of each save instead of storing a profile. The list belongs to the test, so it
// can still be read when the start-up has already destroyed this object.
struct Saves : KytCLogonProfile {
  explicit Saves(std::vector<int>& saves) : saves_(saves) {}
  void save(int flag) override { saves_.push_back(flag); }
  std::vector<int>& saves_;
};

} // namespace

TEST(StartUp, WithoutKytDirItIsMessage1804AndNoWindow) {
  testkit::ScopedEnv noDir("KYT_DIR", nullptr);
  TestStartUp startUp;
  QString shown;
  // The answer has to be arranged before the run, since the message box blocks until somebody
  // responds to it.
  answer(HMessageBox::ok, &shown);
  EXPECT_EQ(startUp.run(), 0);
  EXPECT_TRUE(shown.startsWith("KYT1804E")) << shown.toStdString();
  EXPECT_EQ(startUp.attempts, 0);
  EXPECT_TRUE(shownLogonWindows().empty());
}

TEST(StartUp, WithoutTheHelpLibraryItIsMessage1813) {
  testkit::SampleInstallation kit;
  TestStartUp startUp;
  startUp.setHelpLibrary("kytnohelp.hlp");
  QString shown;
  answer(HMessageBox::ok, &shown);
  EXPECT_EQ(startUp.run(), 0);
  EXPECT_TRUE(shown.startsWith("KYT1813E")) << shown.toStdString();
  // No attempt shows that the help library is checked before any window is made.
  EXPECT_EQ(startUp.attempts, 0);
}

TEST(StartUp, RetryAfterAFailedCreationOpensOneWindow) {
  testkit::SampleInstallation kit;
  TestStartUp startUp;
  startUp.failures = 1;
  QString shown;
  answer(HMessageBox::retry, &shown);
  std::size_t windows = 0;
  // Counted while the window is up; after the run it is closed and the count would be 0.
  startUp.ready = [&](KytCLogonView&) { windows = shownLogonWindows().size(); };
  EXPECT_EQ(startUp.run(), 0);
  EXPECT_EQ(shown.toStdString(), "The window could not be made.");
  EXPECT_EQ(startUp.attempts, 2);
  EXPECT_EQ(windows, 1u);
}

TEST(StartUp, CancelAfterAFailedCreationEndsWithZero) {
  // The threadsafe style runs the test binary again for the child instead of going on from a bare
  // fork, which suits a process whose libraries may have started threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Cancel has to end the process inside the run. Should the run return instead, the exit with 3
  // makes the test fail.
  EXPECT_EXIT(
      {
        testkit::SampleInstallation kit;
        TestStartUp startUp;
        startUp.failures = 1;
        answer(HMessageBox::cancel);
        startUp.run();
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

// The start-up on the sample installation, offscreen: the window lists the sample's destinations
// and describes the selected one; its close saves the profile and the start-up returns 0.
TEST(StartUp, OnTheSampleInstallationTheLogonWindowListsItsDestinations) {
  testkit::SampleInstallation kit;
  std::vector<int> saves;
  HString prefix;
  // The maker is kept statically and refers to locals of this test, so it is taken out again right
  // after the run.
  KytCLogonProfile::setMaker([&](HWindow*, HKzStringPart& programName, HKzBooleanPart&) {
    prefix = programName.text();
    return std::make_unique<Saves>(saves);
  });
  TestStartUp startUp;
  std::vector<std::string> listed;
  std::string description;
  bool visible = false;
  startUp.ready = [&](KytCLogonView& view) {
    visible = view.isVisible();
    for (unsigned long i = 0; i < view.destinationCombo().count(); ++i)
      listed.push_back(view.destinationCombo().itemText(i).std());
    description = view.information().shownText().std();
  };
  EXPECT_EQ(startUp.run({"/opt/kyt/bin/Kyt.bin", "/TR"}), 0);
  KytCLogonProfile::setMaker({});
  EXPECT_TRUE(visible);
  EXPECT_EQ(listed, (std::vector<std::string>{"LOCAL", "LOCALTCP", "LOCALSNA", "BATCH"}));
  EXPECT_EQ(description, "Local server, in process");
  // The program path Kyt.bin with its directory arrives as Kyt: directory and extension are
  // dropped, the case is kept.
  EXPECT_EQ(prefix.std(), "Kyt");
  // Exactly one save, with flag 0.
  EXPECT_EQ(saves, std::vector<int>{0});
  EXPECT_TRUE(shownLogonWindows().empty());
}
