// The main of window tests: one QApplication for the program, on the offscreen platform unless
// the environment names another, with the DejaVu fonts the set-up installs. With
// KYT_TEST_DISPLAY=xvfb the program runs on an X server of its own (testkit/Display.h).
#include "ToolkitLeaks.h"

#include <haldenui/HWindowSystem.h>
#include <testkit/Display.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include <cstdlib>
#include <cstring>
#include <string>

// Read by the leak checker of sanitizer builds at start-up.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return toolkitLeakSuppressions;
}

namespace {

// Every test skips with the reason where the display the program asked for could not be had.
class NoDisplay : public testing::Environment {
public:
  explicit NoDisplay(std::string reason) : reason_(std::move(reason)) {}
  void SetUp() override { GTEST_SKIP() << reason_; }

private:
  std::string reason_;
};

bool listingOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
      return true;
  return false;
}

} // namespace

int main(int argc, char** argv) {
  testkit::display::Server display;
  std::string noDisplay;
  const char* wanted = std::getenv("KYT_TEST_DISPLAY");
  if (wanted && std::strcmp(wanted, "xvfb") == 0 && !listingOnly(argc, argv)) {
    if (display.start(noDisplay))
      testkit::display::setServer(&display);
    else
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // No test prints on paper: the spooler offers its PDF queue alone.
  setenv("KYT_PRINTERS", "pdf", 1);
  testing::InitGoogleTest(&argc, argv);
  if (!noDisplay.empty())
    testing::AddGlobalTestEnvironment(new NoDisplay(noDisplay));
  int status = 0;
  {
    HWindowSystem windowSystem(argc, argv);
    QApplication::setFont(QFont("DejaVu Sans", 10));
    status = RUN_ALL_TESTS();
  }
  testkit::display::setServer(nullptr);
  return status;
}
