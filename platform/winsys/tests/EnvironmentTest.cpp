// Environment access, file attributes and the search along a variable's directories.
#include <winsys/Environment.h>
#include <winsys/FileAttributes.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class EnvironmentTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kyt-env-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    for (const char* dir : {"a", "b", "c"}) std::filesystem::create_directory(root_ / dir);
    std::ofstream(root_ / "b" / "kytmp.msg") << "2100\tx\n";
    std::ofstream(root_ / "c" / "kytmp.msg") << "2100\ty\n";
    // A directory of the searched name must not count as the file.
    std::filesystem::create_directory(root_ / "a" / "kytmtg.msg");
    std::ofstream(root_ / "c" / "kytmtg.msg") << "9178\tz\n";
  }
  void TearDown() override {
    winsys::unsetEnv("KYT_TEST_SEARCH");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::string dir(const char* name) const { return (root_ / name).string(); }
  std::filesystem::path root_;
};

} // namespace

TEST_F(EnvironmentTest, SearchTakesTheFirstDirectoryHoldingTheFile) {
  struct Case {
    const char* what;
    std::string list;
    const char* file;
    std::string expected;
  } cases[] = {
      {"first of two copies", dir("a") + ":" + dir("b") + ":" + dir("c"), "kytmp.msg",
       dir("b") + "/kytmp.msg"},
      {"empty elements and trailing slash", "::" + dir("a") + "/::" + dir("c") + "/", "kytmp.msg",
       dir("c") + "/kytmp.msg"},
      {"directory of that name skipped", dir("a") + ":" + dir("c"), "kytmtg.msg",
       dir("c") + "/kytmtg.msg"},
      {"not found", dir("a") + ":" + dir("b"), "kytswnak.dat", ""},
      {"empty list", "", "kytmp.msg", ""},
      {"empty file name", dir("b"), "", ""},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(winsys::setEnv("KYT_TEST_SEARCH", c.list.c_str()));
    EXPECT_EQ(winsys::searchEnvPath(c.file, "KYT_TEST_SEARCH"), c.expected.c_str()) << c.what;
  }
  winsys::unsetEnv("KYT_TEST_SEARCH");
  EXPECT_EQ(winsys::searchEnvPath("kytmp.msg", "KYT_TEST_SEARCH"), "");
}

TEST_F(EnvironmentTest, UnsetAndEmptyVariablesDiffer) {
  winsys::unsetEnv("KYT_TEST_SEARCH");
  EXPECT_FALSE(winsys::getEnv("KYT_TEST_SEARCH").has_value());
  winsys::setEnv("KYT_TEST_SEARCH", "");
  ASSERT_TRUE(winsys::getEnv("KYT_TEST_SEARCH").has_value());
  EXPECT_EQ(*winsys::getEnv("KYT_TEST_SEARCH"), "");
  EXPECT_FALSE(winsys::setEnv("A=B", "x"));
  EXPECT_FALSE(winsys::getEnv(nullptr).has_value());
}

TEST_F(EnvironmentTest, FileAttributesTellKindAndSize) {
  HString file = (dir("b") + "/kytmp.msg").c_str();
  EXPECT_TRUE(winsys::isFile(file));
  EXPECT_FALSE(winsys::isDirectory(file));
  EXPECT_EQ(winsys::fileSize(file), 7u);
  EXPECT_GT(winsys::modificationTime(file), 0);
  EXPECT_TRUE(winsys::isDirectory(dir("a").c_str()));
  EXPECT_FALSE(winsys::isFile(dir("a").c_str()));
  EXPECT_FALSE(winsys::exists((dir("a") + "/missing").c_str()));
  EXPECT_EQ(winsys::fileSize((dir("a") + "/missing").c_str()), 0u);
  EXPECT_FALSE(winsys::fileAttributes("").has_value());
}
