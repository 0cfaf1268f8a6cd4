// The display checks over stand-in windows: a sound window passes the step check, and each
// window that breaks one check (placed off the screen, resizing itself, busy, showing "~find"
// or a cut text) fails it. Also the program's own X server, and keys through it.
#include <testkit/Display.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace display = testkit::display;

// The program runs on its own display also when it is run by hand or whole.
[[maybe_unused]] const int wantsDisplay = setenv("KYT_TEST_DISPLAY", "xvfb", 0);

// The failures the step check reports over the window, joined.
std::string stepFailures(QWidget& window, const std::string& step) {
  testing::TestPartResultArray results;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    display::checkStep(window, step + ".png");
  }
  std::string all;
  for (int i = 0; i < results.size(); ++i)
    all += results.GetTestPartResult(i).message() + std::string("\n");
  return all;
}

// A button's mnemonic clicks it a moment later, as a click that shows itself.
bool eventually(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 3000)
    QTest::qWait(20);
  return done();
}

// A small dialog an operator would accept: a label with its buddy, a field, two buttons.
std::unique_ptr<QDialog> soundDialog() {
  auto dialog = std::make_unique<QDialog>();
  dialog->setWindowTitle("Find");
  auto* layout = new QVBoxLayout(dialog.get());
  auto* label = new QLabel("Text to &find:");
  auto* field = new QLineEdit;
  label->setBuddy(field);
  layout->addWidget(label);
  layout->addWidget(field);
  layout->addWidget(new QLabel("Save & close"));
  auto* find = new QPushButton("&Search");
  find->setObjectName("find");
  find->setDefault(true);
  layout->addWidget(find);
  layout->addWidget(new QPushButton("Cancel"));
  dialog->move(200, 150);
  return dialog;
}

class DisplayChecks : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(display::active()) << "not on the X server"; }
  void TearDown() override { testkit::processPending(); }
};

TEST_F(DisplayChecks, TheProgramRunsOnAnXServerAndWindowManagerOfItsOwn) {
  ASSERT_NE(display::server(), nullptr);
  EXPECT_GT(display::server()->serverPid(), 0);
  EXPECT_GT(display::server()->windowManagerPid(), 0);
  EXPECT_EQ(kill(display::server()->serverPid(), 0), 0);
  EXPECT_EQ(QGuiApplication::platformName(), "xcb");
  EXPECT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1600, 1000));
}

TEST_F(DisplayChecks, ASoundWindowPassesTheStepAndItsPictureIsWritten) {
  std::unique_ptr<QDialog> dialog = soundDialog();
  dialog->show();
  EXPECT_EQ(stepFailures(*dialog, "sound-dialog"), "");
  const std::string file = display::outputDir() + "/sound-dialog.png";
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_EQ(QImage(QString::fromStdString(file)).size(), QSize(1600, 1000));
}

// The frame's title bar counts: a client area just below the screen's top edge fails too.
TEST_F(DisplayChecks, AFrameOutsideTheScreenFails) {
  struct Case {
    const char* what;
    bool frameAt;  // the position is the frame's, else the client area's
    QPoint where;
  };
  for (const Case& c : {Case{"frame at -20,-20", true, {-20, -20}}, Case{"client area at 300,2", false, {300, 2}},
                        Case{"frame past the right edge", true, {1500, 300}}}) {
    SCOPED_TRACE(c.what);
    QWidget window;
    window.setWindowTitle("Placed");
    if (c.frameAt) {
      window.resize(300, 200);
      window.move(c.where);
    } else {
      window.setGeometry(QRect(c.where, QSize(300, 200)));
    }
    window.show();
    const std::string fault = display::frameOutsideScreen(window);
    EXPECT_NE(fault.find("outside the screen"), std::string::npos) << fault;
    EXPECT_NE(stepFailures(window, "placed").find("outside the screen"), std::string::npos);
  }
}

// The watch checks every window once it has settled: one left with its title bar above the screen
// is a fault, however it got there; one that passes through such a place and is put right, and
// one inside the screen, are not.
TEST_F(DisplayChecks, TheFrameWatchFindsAWindowThatSettlesOffTheScreen) {
  display::FrameWatch watch;
  QWidget inside, corrected, above;
  inside.setWindowTitle("Inside");
  inside.setGeometry(200, 200, 300, 200);
  corrected.setWindowTitle("Corrected");
  corrected.setGeometry(0, 0, 300, 200);
  above.setWindowTitle("Above");
  above.setGeometry(QRect(QPoint(400, 0), QSize(300, 200)));
  for (QWidget* w : {&inside, &corrected, &above}) w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&corrected));
  corrected.move(100, 100);
  const std::string faults = watch.faults();
  EXPECT_EQ(watch.checked(), 3);
  EXPECT_NE(faults.find("\"Above\" settled with its frame"), std::string::npos) << faults;
  EXPECT_EQ(faults.find("Inside"), std::string::npos) << faults;
  EXPECT_EQ(faults.find("Corrected"), std::string::npos) << faults;
}

TEST_F(DisplayChecks, AWindowThatResizesItselfOnATimerFails) {
  QWidget window;
  window.setWindowTitle("Growing");
  window.setGeometry(200, 200, 300, 200);
  QTimer grow;
  QObject::connect(&grow, &QTimer::timeout, &window, [&] { window.resize(window.width() + 7, window.height()); });
  window.show();
  grow.start(300);
  const std::string fault = display::unsteadyGeometry(window);
  EXPECT_NE(fault.find("without input"), std::string::npos) << fault;
  EXPECT_NE(stepFailures(window, "growing").find("the frame went from"), std::string::npos);
}

TEST_F(DisplayChecks, AWindowThatKeepsTheClientBusyFails) {
  QWidget window;
  window.setWindowTitle("Busy");
  window.setGeometry(200, 200, 300, 200);
  QTimer busy;
  QObject::connect(&busy, &QTimer::timeout, &window, [] {
    QElapsedTimer spin;
    spin.start();
    while (spin.elapsed() < 5) {
    }
  });
  window.show();
  busy.start(0);
  const std::string fault = display::unsteadyGeometry(window);
  EXPECT_NE(fault.find("ms of CPU time"), std::string::npos) << fault;
  EXPECT_EQ(fault.find("the frame went"), std::string::npos) << fault;
}

TEST_F(DisplayChecks, MnemonicMarkersAndCutTextsFail) {
  struct Case {
    const char* what;
    std::function<QWidget*()> make;
    const char* fault;  // empty where the widget passes
  };
  const std::vector<Case> cases{
      {"label with ~find", [] { return new QLabel("Text to ~find:"); }, "shows a mnemonic marker"},
      {"label with & but no buddy", [] { return new QLabel("&Template"); }, "shows a mnemonic marker"},
      {"label with a lone & between words", [] { return new QLabel("Save & close"); }, ""},
      {"button with ~", [] { return new QPushButton("~Sign on"); }, "shows a mnemonic marker"},
      {"button with a mnemonic", [] { return new QPushButton("&Sign on"); }, ""},
      {"button with a doubled & before a letter", [] { return new QPushButton("&&Sign on"); },
       "shows a mnemonic marker"},
      {"label cut",
       [] {
         auto* label = new QLabel("The message has been saved in the function");
         label->setFixedWidth(60);
         return label;
       },
       "is cut"},
      {"button cut",
       [] {
         auto* button = new QPushButton("Deselect all templates");
         button->setFixedWidth(40);
         return button;
       },
       "is cut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    window.setWindowTitle("Texts");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(c.make());
    window.move(200, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::string fault = display::markersOrCutTexts(window);
    if (*c.fault)
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    else
      EXPECT_EQ(fault, "");
  }
}

TEST_F(DisplayChecks, MenuTitlesShowingAnAmpersandFail) {
  QMainWindow window;
  window.menuBar()->addMenu("&Message");
  QMenu* shown = window.menuBar()->addMenu("&&Template");
  shown->addAction("&Edit\tCtrl+E");
  window.move(200, 200);
  window.resize(400, 300);
  window.show();
  const std::string fault = display::markersOrCutTexts(window);
  EXPECT_NE(fault.find("\"&&Template\" shows a mnemonic marker"), std::string::npos) << fault;
  EXPECT_EQ(fault.find("&Message"), std::string::npos) << fault;
  EXPECT_EQ(fault.find("&Edit"), std::string::npos) << fault;
}

// The keys that broke at a real display, through the X server: Qt's own shortcut and focus
// handling takes them.
TEST_F(DisplayChecks, KeysGoThroughTheXServerToTheFocusWindow) {
  QMainWindow main;
  main.setWindowTitle("Keys");
  main.setGeometry(100, 100, 400, 300);
  int refreshed = 0;
  QAction* refresh = main.menuBar()->addMenu("&View")->addAction("&Refresh");
  refresh->setShortcut(Qt::Key_F5);
  QObject::connect(refresh, &QAction::triggered, [&] { ++refreshed; });
  auto* field = new QLineEdit;
  main.setCentralWidget(field);
  main.show();
  field->setFocus();
  EXPECT_EQ(display::pressKey(*field, Qt::Key_F5), "");
  EXPECT_TRUE(eventually([&] { return refreshed == 1; })) << "F5 with the focus in the field";

  std::unique_ptr<QDialog> dialog = soundDialog();
  int found = 0;
  QObject::connect(dialog->findChild<QPushButton*>("find"), &QPushButton::clicked, [&] { ++found; });
  dialog->show();
  auto* typed = dialog->findChild<QLineEdit*>();
  typed->setFocus();
  EXPECT_EQ(display::pressKey(*typed, Qt::Key_C), "");
  EXPECT_EQ(typed->text(), "c");
  EXPECT_EQ(display::pressKey(*typed, Qt::Key_S, Qt::AltModifier), "");
  EXPECT_TRUE(eventually([&] { return found == 1; })) << "Alt+S";
  EXPECT_EQ(display::pressKey(*typed, Qt::Key_Return), "");
  EXPECT_TRUE(eventually([&] { return found == 2; })) << "Enter on the default button";
  EXPECT_EQ(display::pressKey(*typed, Qt::Key_Escape), "");
  EXPECT_TRUE(eventually([&] { return !dialog->isVisible(); })) << "Escape";
  // The label's mnemonic takes the focus to its buddy.
  dialog->show();
  dialog->findChild<QPushButton*>("find")->setFocus();
  EXPECT_EQ(display::pressKey(*dialog, Qt::Key_F, Qt::AltModifier), "");
  EXPECT_TRUE(eventually([&] { return QApplication::focusWidget() == typed; })) << "Alt+F";
  dialog->hide();
  EXPECT_EQ(display::click(*field), "");
  EXPECT_TRUE(eventually([&] { return QApplication::focusWidget() == field; }));
}

// A road's step with a fault mended elsewhere: the marked failure is taken as known, every
// other failure of the step stands.
TEST(KnownFaults, OnlyTheMarkedFailuresOfAStepAreTakenAsKnown) {
  testing::TestPartResultArray results;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    display::withKnownFaults({"F5 did not refresh", "never shown"}, [] {
      ADD_FAILURE() << "F5 did not refresh the counts";
      ADD_FAILURE() << "the frame lies outside the screen";
    });
  }
  ASSERT_EQ(results.size(), 1);
  EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("the frame lies outside"), std::string::npos);
}

// Run by the test below in a process of its own: says where its server and window manager are
// and waits to be killed.
TEST(DisplayServer, DISABLED_HoldsTheDisplayUntilKilled) {
  const char* file = std::getenv("KYT_HOLD_DISPLAY_PIDS");
  ASSERT_NE(file, nullptr);
  ASSERT_NE(display::server(), nullptr);
  {
    std::ofstream out(std::string(file) + ".part");
    out << display::server()->serverPid() << " " << display::server()->windowManagerPid() << " "
        << std::getenv("DISPLAY") << "\n";
  }
  std::filesystem::rename(std::string(file) + ".part", file);
  for (;;)
    pause();
}

bool gone(pid_t pid) {
  if (kill(pid, 0) != 0)
    return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string word, state;
  stat >> word >> word >> state;
  return state == "Z";
}

// A test program killed outright (as a timeout kills it) takes its X server and window manager
// with it.
TEST(DisplayServer, AKilledProgramLeavesNeitherServerNorWindowManagerBehind) {
  const std::string file = std::filesystem::temp_directory_path() / ("kyt-display-" + std::to_string(getpid()));
  std::filesystem::remove(file);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("KYT_HOLD_DISPLAY_PIDS", file.c_str(), 1);
    setenv("KYT_TEST_DISPLAY", "xvfb", 1);
    execl("/proc/self/exe", "display-holder", "--gtest_also_run_disabled_tests",
          "--gtest_filter=DisplayServer.DISABLED_HoldsTheDisplayUntilKilled", static_cast<char*>(nullptr));
    _exit(127);
  }
  QElapsedTimer clock;
  clock.start();
  while (!std::filesystem::exists(file) && clock.elapsed() < 30000)
    usleep(50 * 1000);
  pid_t xvfb = 0, wm = 0;
  std::string number;
  std::ifstream(file) >> xvfb >> wm >> number;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  std::filesystem::remove(file);
  ASSERT_GT(xvfb, 0) << "the program did not come up on its display";
  ASSERT_GT(wm, 0);
  clock.restart();
  while (!(gone(xvfb) && gone(wm)) && clock.elapsed() < 10000)
    usleep(50 * 1000);
  EXPECT_TRUE(gone(xvfb)) << "Xvfb " << xvfb;
  EXPECT_TRUE(gone(wm)) << "openbox " << wm;
  // The server's lock file and socket go with it.
  ASSERT_EQ(number.rfind(":", 0), 0u) << number;
  const std::string lock = "/tmp/.X" + number.substr(1) + "-lock";
  const std::string socket = "/tmp/.X11-unix/X" + number.substr(1);
  // Another test's server may take the number as soon as it is free: its lock, made before its
  // socket and dropped after it, names that server.
  const bool socketThere = std::filesystem::exists(socket);
  pid_t holder = 0;
  std::ifstream(lock) >> holder;
  EXPECT_NE(holder, xvfb) << lock;
  if (socketThere) {
    EXPECT_TRUE(holder > 0 && !gone(holder)) << socket << " is left with no server holding " << lock;
  }
}

} // namespace
