// The client's start-up in this process: without KYT_DIR or the help library it says so and
// opens no window; a failed creation of the logon window answered with Retry opens exactly one
// window, answered with Cancel ends the process with 0; on a sample installation the logon window
// lists the sample's destinations, and closing it saves the profile and returns 0.
#include <kytmain/KytMainStartUp.h>

#include <kytdesk/KytCLogonProfile.h>
#include <kytdesk/KytCLogonView.h>

#include <halden/HException.h>
#include <halden/HResource.h>
#include <kytdesk/KytCLogonActivityWindow.h>
#include <haldenui/HMessageBox.h>
#include <testkit/PrivateRuntimeDir.h>
#include <testkit/SampleInstallation.h>
#include <testkit/ScopedEnv.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The logon window's profile keeps nothing and saves nothing unless a test gives its own.
KytCDeskContext doNothingProfile(KytCDeskContext::ProfileMaker profile = {}) {
  KytCDeskContext context;
  context.profile = profile ? std::move(profile) : [](HWindow*, HKzStringPart&, HKzBooleanPart&) {
    return std::make_unique<KytCLogonProfile>();
  };
  return context;
}

class TestStartUp : public KytMainStartUp {
public:
  explicit TestStartUp(KytCDeskContext::ProfileMaker profile = {}) : KytMainStartUp(doNothingProfile(std::move(profile))) {}
  int failures = 0;
  int attempts = 0;
  std::function<void(KytCLogonView&)> ready;

  int run(std::vector<std::string> arguments = {"/opt/kyt/bin/kyt"}) {
    std::vector<char*> argv;
    for (std::string& a : arguments)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    HException::TraceFn* before = HException::traceFunction();
    const int code = KytMainStartUp::run(static_cast<int>(arguments.size()), argv.data());
    HException::setTraceFunction(before);
    testkit::processPending();
    return code;
  }

protected:
  KytCLogonView* createLogonView(bool local) override {
    ++attempts;
    if (failures-- > 0)
      throw HException("The window could not be made.");
    return KytMainStartUp::createLogonView(local);
  }
  void logonViewReady(KytCLogonView& view) override {
    KytCLogonView* shown = &view;
    QTimer::singleShot(0, [this, shown] {
      if (ready)
        ready(*shown);
      shown->cancelPushButton().click();
    });
  }
};

std::vector<QWidget*> shownLogonWindows() {
  std::vector<QWidget*> found;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "15000" && top->isVisible())
      found.push_back(top);
  return found;
}

void answer(int response, QString* text = nullptr) { testkit::answerMessageBox(response, text); }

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
  EXPECT_EQ(startUp.attempts, 0);
}

TEST(StartUp, RetryAfterAFailedCreationOpensOneWindow) {
  testkit::SampleInstallation kit;
  TestStartUp startUp;
  startUp.failures = 1;
  QString shown;
  answer(HMessageBox::retry, &shown);
  std::size_t windows = 0;
  startUp.ready = [&](KytCLogonView&) { windows = shownLogonWindows().size(); };
  EXPECT_EQ(startUp.run(), 0);
  EXPECT_EQ(shown.toStdString(), "The window could not be made.");
  EXPECT_EQ(startUp.attempts, 2);
  EXPECT_EQ(windows, 1u);
}

TEST(StartUp, CancelAfterAFailedCreationEndsWithZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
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
  TestStartUp startUp([&](HWindow*, HKzStringPart& programName, HKzBooleanPart&) -> std::unique_ptr<KytCLogonProfile> {
    prefix = programName.text();
    return std::make_unique<Saves>(saves);
  });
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
  EXPECT_TRUE(visible);
  EXPECT_EQ(listed, (std::vector<std::string>{"LOCAL", "LOCALTCP", "LOCALSNA", "BATCH"}));
  EXPECT_EQ(description, "Local server, in process");
  EXPECT_EQ(prefix.std(), "Kyt");
  EXPECT_EQ(saves, std::vector<int>{0});
  EXPECT_TRUE(shownLogonWindows().empty());
}

// Whether another holder of the lock file is there now.
bool lockIsHeld(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDWR);
  if (fd < 0)
    return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

// In local mode the window stays hidden with the local user and password filled in, the first
// local destination chosen and the activity window up, and the running client is marked.
TEST(StartUp, LocalModeSignsOnByItself) {
  // The marker is a named lock: another local client running at once must not hold this one's.
  testkit::PrivateRuntimeDir runtime;
  testkit::SampleInstallation kit;
  const std::string marker = HSharedResource(KytMainStartUp::localMarker).lockFileName().std();
  const struct {
    const char* setting;
    std::string password;
  } cases[] = {{nullptr, "QZR"}, {"Xy9", "Xy9"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.password);
    testkit::ScopedEnv password(KytMainStartUp::localPasswordSetting, c.setting);
    TestStartUp startUp;
    bool visible = true, activity = false, marked = false;
    std::string userid, typed, chosen;
    QString refused;
    startUp.ready = [&](KytCLogonView& view) {
      // The installation knows no such password: the sign-on is refused and the client ends.
      answer(HMessageBox::ok, &refused);
      visible = view.isVisible();
      userid = view.useridEntry().text().std();
      typed = view.passwordEntry().text().std();
      chosen = view.destinationCombo().text().std();
      marked = lockIsHeld(marker);
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "14900" && top->isVisible()) {
          activity = true;
          static_cast<HFrameWindow*>(HWindow::windowFor(top))->close();
        }
    };
    EXPECT_EQ(startUp.run({"kyt", "/local"}), 0);
    EXPECT_FALSE(visible);
    EXPECT_EQ(userid, "CLIENT");
    EXPECT_EQ(typed, c.password);
    EXPECT_EQ(chosen, "LOCAL");
    EXPECT_TRUE(activity);
    EXPECT_FALSE(refused.isEmpty());
    EXPECT_TRUE(marked);
    EXPECT_FALSE(lockIsHeld(marker));
  }
}
