// The sample installation keeps one password, however it was chosen, and refuses a setting that
// disagrees with it before anything signs on with it.
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// What one run of the password step left behind. The status is the exit code, or -1 when the shell
// did not exit normally. Only out loses a line end; err stays as written, since the tests just
// search it.
struct Outcome {
  int status;
  std::string out; // the password printed, line end taken off
  std::string err;
};

// A file that cannot be opened reads as empty text, so a missing file and an empty one look the
// same to the callers. The conflict test relies on this where no password was kept.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the set-up's password step on dir, with the setting given or unset.
Outcome choose(const testkit::TempDir& dir, std::optional<std::string> setting) {
  // KYT_TEST_SOURCE_DIR must be set in the test's environment: a std::string cannot be built from
  // a null pointer.
  const std::string program =
      std::string(std::getenv("KYT_TEST_SOURCE_DIR")) + "/tools/kyt-sample-password";
  // Unset means removed with env -u, not merely left alone; otherwise a KYT_SAMPLE_PASSWORD in the
  // environment of the test run would decide the result. The value stands between single quotes,
  // so it must not contain one.
  std::string command =
      setting ? "KYT_SAMPLE_PASSWORD='" + *setting + "' " : "env -u KYT_SAMPLE_PASSWORD ";
  command += "'" + program + "' '" + dir.path().string() + "' >'" + dir.file("out") + "' 2>'" +
             dir.file("err") + "'";
  int raw = std::system(command.c_str());
  Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir.file("out")),
                  slurp(dir.file("err"))};
  // Takes off one line end at most, so a second one would still make the comparisons with the kept
  // file fail.
  if (!outcome.out.empty() && outcome.out.back() == '\n') outcome.out.pop_back();
  return outcome;
}

} // namespace

// Runs the step three times on one directory: the first run chooses, the later two must find that
// choice again, without a setting and with an equal one.
TEST(SamplePassword, OnePasswordPerInstallationWhicheverWayChosen) {
  const struct {
    const char* name;
    std::optional<std::string> first;
  } cases[] = {{"chosen by the setting", "Sesame42"}, {"chosen at random", std::nullopt}};
  for (const auto& c : cases) {
    testkit::TempDir dir;
    Outcome first = choose(dir, c.first);
    ASSERT_EQ(first.status, 0) << c.name << ": " << first.err;
    if (c.first) {
      EXPECT_EQ(first.out, *c.first) << c.name;
    }
    // A chosen password keeps its own length; a random one must have 8 characters.
    EXPECT_EQ(first.out.size(), c.first ? c.first->size() : 8u) << c.name;
    EXPECT_EQ(slurp(dir.file("sample-password")), first.out) << c.name;
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("sample-password").c_str(), &info), 0) << c.name;
    // Masks the bits of group and others: mode 0600 gives 0, while 0640 would give 040 and fail.
    EXPECT_EQ(info.st_mode & 077, 0u) << c.name << ": others may read the password";

    Outcome without = choose(dir, std::nullopt);
    EXPECT_EQ(without.status, 0) << c.name << ": " << without.err;
    EXPECT_EQ(without.out, first.out) << c.name << ": a run without the setting";
    Outcome same = choose(dir, first.out);
    EXPECT_EQ(same.status, 0) << c.name << ": " << same.err;
    EXPECT_EQ(same.out, first.out) << c.name << ": a run with the same setting";
  }
}

TEST(SamplePassword, AConflictingOrUnknownPasswordStopsTheSetUp) {
  const struct {
    const char* name;
    std::optional<std::string> kept; // the file, when there is one
    // Stands for a qorstore.db in the directory; the test writes a few letters, not a real store.
    bool seeded;                     // a store exists already
    std::optional<std::string> setting;
    std::string message; // part of the error; empty: no error, the setting is kept
  } cases[] = {
      {"setting disagrees with the kept password", "Sesame42", true, "Other99",
       "is not the password"},
      {"store seeded, nothing kept, no setting", std::nullopt, true, std::nullopt,
       "has no kept password"},
      {"store seeded, nothing kept, setting given", std::nullopt, true, "Sesame42", ""},
  };
  for (const auto& c : cases) {
    testkit::TempDir dir;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // step runs.
    if (c.kept) std::ofstream(dir.file("sample-password")) << *c.kept;
    if (c.seeded) std::ofstream(dir.file("qorstore.db")) << "store";
    Outcome outcome = choose(dir, c.setting);
    // With nothing kept there is no password to compare the setting with, so the step accepts it
    // and writes it to the file even though a store exists.
    if (c.message.empty()) {
      EXPECT_EQ(outcome.status, 0) << c.name << ": " << outcome.err;
      EXPECT_EQ(slurp(dir.file("sample-password")), *c.setting) << c.name;
      continue;
    }
    EXPECT_NE(outcome.status, 0) << c.name;
    EXPECT_TRUE(outcome.out.empty()) << c.name << ": printed " << outcome.out;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.name << ": " << outcome.err;
    // A refusal must leave the file as it was; where none was kept, the expected text is empty.
    EXPECT_EQ(slurp(dir.file("sample-password")), c.kept.value_or(""))
        << c.name << ": the kept password changed";
  }
}

// The run command checks the password before it builds anything: a wrong one costs no build.
TEST(SamplePassword, TheRunCommandRefusesAWrongPasswordBeforeItBuilds) {
  testkit::TempDir home;
  const std::string sample = home.path().string() + "/data/kyt/sample";
  ASSERT_EQ(std::system(("mkdir -p '" + sample + "' && printf Right123 >'" + sample + "/sample-password'").c_str()), 0);
  const std::string setup = std::string(std::getenv("KYT_TEST_SOURCE_DIR")) + "/tools/kyt-setup";
  const std::string command = "XDG_DATA_HOME='" + home.path().string() + "/data' KYT_SAMPLE_PASSWORD=Wrong456 " +
                              "timeout -k 10 120 '" + setup + "' run >'" + home.file("out") + "' 2>'" +
                              home.file("err") + "'";
  const int raw = std::system(command.c_str());
  const std::string out = slurp(home.file("out")), err = slurp(home.file("err"));
  // Exactly 1, the command's own refusal: a run cut off by timeout would give 124 instead.
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << out << err;
  EXPECT_NE(err.find("KYT_SAMPLE_PASSWORD is not the password of the sample installation"), std::string::npos) << err;
  EXPECT_EQ(out.find("kyt-setup: building"), std::string::npos) << out;
}
