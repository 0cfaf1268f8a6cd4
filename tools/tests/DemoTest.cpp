// The batch demonstration on the sample installation: one line per sample message with what it
// shows and its verdict, the whole printouts in a file of the installation; --verbose prints
// them instead.
#include <testkit/PrivateRuntimeDir.h>
#include <testkit/SampleInstallation.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <string>
#include <vector>

namespace {

// kyt-demo with its output in demo.out of the installation; its exit status.
int runDemo(const testkit::SampleInstallation& kit, const std::string& options) {
  const std::string command = "timeout -k 10 120 '" + testkit::buildDir() + "/bin/kyt-demo' " + options +
                              " >'" + kit.file("demo.out") + "' 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(start, 0) == 0) found.push_back(line);
  return found;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(KytDemo, ShowsOneLinePerSampleMessageAndPutsThePrintoutsIntoAFile) {
  testkit::PrivateRuntimeDir runtime;
  testkit::SampleInstallation kit;
  ASSERT_EQ(runDemo(kit, ""), 0) << testkit::fileText(kit.file("demo.out"));
  const std::string out = testkit::fileText(kit.file("demo.out"));

  std::vector<std::string> messages;
  for (const auto& entry : std::filesystem::directory_iterator(kit.path() / "messages"))
    if (entry.path().extension() == ".fin") messages.push_back(entry.path().filename().string());
  ASSERT_FALSE(messages.empty());
  for (const std::string& file : messages) {
    SCOPED_TRACE(file);
    const std::vector<std::string> lines = linesStartingWith(out, "  " + file + " (");
    ASSERT_EQ(lines.size(), 1u) << out;
    // Every sample message has its text in the index, and a verdict after it.
    const std::string& line = lines.front();
    const std::size_t verdict = line.find("): ");
    ASSERT_NE(verdict, std::string::npos) << line;
    const std::string said = line.substr(verdict + 3);
    EXPECT_TRUE(said.rfind("mapped", 0) == 0 || said.rfind("refused by the mapping: KYT", 0) == 0) << line;
  }
  EXPECT_TRUE(contains(out, "  MT103.fin (the sample single customer credit transfer): mapped, checked clean\n")) << out;
  EXPECT_TRUE(contains(out, "  MT103.fin without field 59: refused by the check: KYT2112E")) << out;
  EXPECT_TRUE(contains(out, "  MT940-unbalanced.fin (a statement that does not balance): mapped, refused by the check: SW62 KYT2512E"))
      << out;
  EXPECT_TRUE(contains(out, "  MT103-no-beneficiary.fin (an MT 103 without its mandatory beneficiary field 59): "
                            "refused by the mapping: KYT2227E"))
      << out;
  EXPECT_FALSE(contains(out, "printout:")) << out;

  const std::string printoutsFile = kit.file("demo-printouts.txt");
  EXPECT_TRUE(contains(out, "The whole printouts are in " + printoutsFile)) << out;
  const std::string printouts = testkit::fileText(printoutsFile);
  EXPECT_TRUE(contains(printouts, "Message MT103.fin:\n  mapped from network text\n  check: no errors\n  printout:"))
      << printouts;
  // The seed knows every party of the sample messages: their addresses expand.
  EXPECT_FALSE(contains(printouts, "Address not found in")) << printouts;
  EXPECT_TRUE(contains(out, "Signed off and detached.")) << out;
}

TEST(KytDemo, VerboseShowsThePrintoutsOnTheScreen) {
  testkit::PrivateRuntimeDir runtime;
  testkit::SampleInstallation kit;
  ASSERT_EQ(runDemo(kit, "--verbose"), 0) << testkit::fileText(kit.file("demo.out"));
  const std::string out = testkit::fileText(kit.file("demo.out"));
  EXPECT_TRUE(contains(out, "Message MT103.fin:\n  mapped from network text\n  check: no errors\n  printout:")) << out;
  EXPECT_TRUE(contains(out, "  check without field 59:\n")) << out;
  EXPECT_FALSE(contains(out, "The whole printouts are in")) << out;
  EXPECT_FALSE(std::filesystem::exists(kit.file("demo-printouts.txt")));
}

TEST(KytDemo, AnUnknownOptionIsRefusedWithTheUsage) {
  testkit::SampleInstallation kit;
  EXPECT_EQ(runDemo(kit, "--loud"), 2);
  EXPECT_TRUE(contains(testkit::fileText(kit.file("demo.out")), "usage: kyt-demo [--verbose]"));
}

// A refused connect: the error's lines one each, none empty, none filled with blanks, and the
// transport's numbers not again after the line that gives them.
TEST(KytDemo, AnErrorShowsEachOfItsLinesOnce) {
  testkit::PrivateRuntimeDir runtime;
  testkit::SampleInstallation kit;
  EXPECT_EQ(runDemo(kit, "--application NOSUCH"), 1);
  const std::string out = testkit::fileText(kit.file("demo.out"));
  ASSERT_TRUE(contains(out, "kyt-demo: KytAPICommError:\n  KYT00")) << out;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_FALSE(line.find_first_not_of(' ') == std::string::npos) << "an empty line in\n" << out;
    EXPECT_NE(line.back(), ' ') << line;
    EXPECT_EQ(line.find('|'), std::string::npos) << line;
  }
}
