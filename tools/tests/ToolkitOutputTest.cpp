// A window program says nothing of the toolkit's own on the way: without XDG_RUNTIME_DIR it is
// given a private runtime directory instead of the toolkit's warning, and the platform plug-in's
// notes about window operations it lacks stay out of the output.
#include <testkit/SampleInstallation.h>
#include <testkit/ScopedEnv.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

TEST(ToolkitOutput, AWindowProgramWithoutARuntimeDirectoryPrintsNoToolkitWarnings) {
  testkit::SampleInstallation kit;
  testkit::ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  testkit::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
  // Under the leak check, what the toolkit keeps on its own is left out, as in the window tests.
  const std::string leaks = "suppressions=" + testkit::sourceDir() + "/testkit/window/toolkit-leaks.supp";
  testkit::ScopedEnv leakCheck("LSAN_OPTIONS", leaks.c_str());
  const std::filesystem::path pictures = kit.path() / "pictures";
  std::filesystem::create_directories(pictures);
  const std::string command = "timeout -k 10 120 '" + testkit::buildDir() + "/bin/kyt-screenshot' '" +
                              pictures.string() + "' >'" + kit.file("shot.out") + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string out = testkit::fileText(kit.file("shot.out"));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_TRUE(std::filesystem::exists(pictures / "logon.png")) << out;
  EXPECT_EQ(out.find("XDG_RUNTIME_DIR"), std::string::npos) << out;
  EXPECT_EQ(out.find("This plugin does not support"), std::string::npos) << out;
}
