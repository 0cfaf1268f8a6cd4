// bin/kytinfo on the sample installation of the build, and without one.
#include <winsys/Registry.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <regex>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the built bin/kytinfo as a child process and checks its printed report and exit code. Both
// tests point KYT_REGISTRY at a registry file in a fresh temporary directory; the child inherits
// that variable, so it must be set before runKytinfo is called. One test stores "Path" in that
// file first, the other leaves it out.
const char* const currentKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Zanto Qel Components\\Zanto Message Processing Client";

// The program's standard output and exit code.
std::pair<std::string, int> runKytinfo() {
  std::string program = std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/bin/kytinfo";
  std::FILE* pipe = ::popen(program.c_str(), "r");
  if (pipe == nullptr) return {"", -2};
  std::string out;
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;)
    out.append(block, got);
  // pclose yields a wait status from which the exit code still has to be extracted. The
  // substitutes -2 and -3 lie outside 0 to 255, so no real exit code can be mistaken for them.
  int status = ::pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -3};
}

} // namespace

TEST(Program, ReportsTheSampleInstallation) {
  testkit::TempDir config;
  testkit::ScopedEnv registry("KYT_REGISTRY", config.file("registry.ini").c_str());
  const std::string sample = std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/share/kyt/sample";
  winsys::Registry(HString(config.file("registry.ini"))).writeValue(currentKey, "Path", sample);

  auto [report, rc] = runKytinfo();
  EXPECT_EQ(rc, 0) << report;
  EXPECT_EQ(report.rfind("Zanto Message Processing Client - Installation Information\n", 0), 0u);
  EXPECT_NE(report.find("Install path:  " + sample + "/\n"), std::string::npos) << report;
  // Each list's name column is as wide as its longest name.
  for (const char* entry : {"\nKYTINFO +[0-9]", "\nKYTCLIX +SO  ", "\nKYTSWNAK DAT ", "\nVOVIVIDU QXB "})
    EXPECT_TRUE(std::regex_search(report, std::regex(entry))) << entry << " in\n" << report;
}

TEST(Program, AnInstallationWithoutPathEndsWithMinusOne) {
  testkit::TempDir config;
  testkit::ScopedEnv registry("KYT_REGISTRY", config.file("registry.ini").c_str());
  auto [report, rc] = runKytinfo();
  // Only the low eight bits of an exit code reach the parent, so -1 arrives as 255.
  EXPECT_EQ(rc, 255);
  EXPECT_NE(report.find("\n** Error: Installation not valid.\n"), std::string::npos) << report;
}
