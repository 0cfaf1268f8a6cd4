// Date and time texts in fixed forms, arguments, and the installation root found from a program.
#include <halden/HApplication.h>
#include <halden/HDateTime.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>

// Checks the date and time texts, the stored arguments and the directories of an installation. The
// cases change state of the whole process: TZ and KYT_HOME are saved first and put back at the
// end, while the arguments stay as set.
TEST(HDateTime, FixedFormsInTheLocalZone) {
  const char* oldZone = std::getenv("TZ");
  // Copied because setenv may invalidate what getenv returned; afterwards the old pointer only
  // tells an unset variable from an empty one.
  std::string saved = oldZone ? oldZone : "";
  setenv("TZ", "UTC", 1);
  // Makes the C library read TZ again; without it the conversions could still use the former zone.
  tzset();
  std::time_t moment = 1798210800 + 5; // 2026-12-25 15:00:05 UTC
  EXPECT_EQ(HDateTime::localDate(moment), "12/25/2026");
  EXPECT_EQ(HDateTime::localTime(moment), "15:00:05");
  EXPECT_EQ(HDateTime::localDateTime(moment), "Fri Dec 25 15:00:05 2026");
  EXPECT_EQ(HDateTime::localDate().length(), 10u);
  if (oldZone)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(HApplication, KeepsTheArguments) {
  const char* argv[] = {"/opt/kyt/bin/kytmain", "/TRACE=ALL", nullptr};
  HApplication::setArguments(2, argv);
  EXPECT_EQ(HApplication::argumentCount(), 2u);
  EXPECT_EQ(HApplication::argument(1), "/TRACE=ALL");
  EXPECT_EQ(HApplication::argument(2), "");
}

TEST(HApplication, InstallationRootIsFoundAboveTheProgram) {
  // mkdtemp replaces the X's in this buffer, so the pattern holds the real directory name
  // afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "kyt-root-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path root = pattern;
  std::filesystem::create_directories(root / "share" / "kyt" / "texts");
  std::filesystem::create_directories(root / "tests");
  // No file x_tests exists: the root is found from the directories above the path alone.
  EXPECT_EQ(HApplication::installationRootFor((root / "tests" / "x_tests").string()),
            root.string().c_str());
  EXPECT_EQ(HApplication::installationRootFor((root / "share" / "kyt" / "tool").string()),
            root.string().c_str());
  std::filesystem::remove_all(root);
  EXPECT_EQ(HApplication::installationRootFor(""), "");

  const char* oldHome = std::getenv("KYT_HOME");
  std::string saved = oldHome ? oldHome : "";
  setenv("KYT_HOME", "/srv/kyt/", 1);
  EXPECT_EQ(HApplication::pluginDir(), "/srv/kyt/lib/kyt");
  EXPECT_EQ(HApplication::textDir(), "/srv/kyt/share/kyt/texts");
  // Cleared so that the root checked below comes from the program's own path.
  unsetenv("KYT_HOME");
  // The test program lives in the build tree, whose root holds share/kyt once texts are built.
  HString self = HApplication::executablePath();
  EXPECT_TRUE(self.endsWith("halden_tests")) << self;
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  if (build && std::filesystem::is_directory(std::string(build) + "/share/kyt")) {
    EXPECT_EQ(HApplication::installationRoot(), std::filesystem::canonical(build).string().c_str());
  }
  if (oldHome) setenv("KYT_HOME", saved.c_str(), 1);
}
