// The batch program of docs/batch.md, run as it stands on a sample installation made from the build:
// the sample MT 103 maps, checks, prints and comes back as it was; the one without beneficiary
// stops at the mapping with the reason; the network's message rules judge the statements and the
// transfer in a legacy currency.
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string buildDir() { return std::getenv("KYT_TEST_BUILD_DIR"); }

std::string fileText(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

struct Outcome {
  int status = -1;
  std::string output; // standard output and error together
};

class BatchExample : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::copy(buildDir() + "/share/kyt/sample", dir_.path(),
                          std::filesystem::copy_options::recursive);
  }

  // The program with the installation's settings in place of any this process has.
  Outcome run(const std::string& message, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> settings;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "KYT_", 4) != 0) settings.emplace_back(*e);
    settings.push_back("KYT_DIR=" + dir_.path().string() + "/");
    settings.push_back("KYT_SAMPLE_PASSWORD=Pw4batch");
    settings.push_back("KYT_BATCH_PASSWORD=Pw4batch");
    settings.insert(settings.end(), extra.begin(), extra.end());
    std::vector<char*> env;
    for (std::string& s : settings) env.push_back(s.data());
    env.push_back(nullptr);
    std::string program = buildDir() + "/bin/kyt-batch-example";
    std::string tables = dir_.file("TABLES");
    std::string file = dir_.file("messages/" + message);
    std::vector<char*> argv{program.data(), tables.data(), file.data(), nullptr};

    Outcome r;
    int out[2];
    if (::pipe(out) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
      r.output.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    if (spawned == 0) ::waitpid(pid, &r.status, 0);
    return r;
  }

  testkit::TempDir dir_;
};

} // namespace

TEST_F(BatchExample, TheSampleTransferGoesThroughAndComesBackAsItWas) {
  Outcome r = run("MT103.fin");
  ASSERT_TRUE(WIFEXITED(r.status)) << r.output;
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.output;
  const std::string separator = "\n--- mapped back ---\n";
  std::size_t at = r.output.find(separator);
  ASSERT_NE(at, std::string::npos) << r.output;
  EXPECT_NE(r.output.substr(0, at).find("REF"), std::string::npos) << "the printout";
  std::string back = r.output.substr(at + separator.size());
  EXPECT_EQ(back, fileText(dir_.file("messages/MT103.fin")) + "\n");
}

TEST_F(BatchExample, AMessageWithoutItsBeneficiaryStopsAtTheMapping) {
  Outcome r = run("MT103-no-beneficiary.fin");
  ASSERT_TRUE(WIFEXITED(r.status)) << r.output;
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.output;
  EXPECT_NE(r.output.find("kyt-batch-example: mapping from network text failed: "),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("59"), std::string::npos) << r.output;
}

TEST_F(BatchExample, TheMessageRulesJudgeTheSampleStatementsAndTransfers) {
  struct Case {
    const char* file;
    std::vector<std::string> settings;
    const char* error; // null: the check passes
    const char* field;
  } const cases[] = {
      {"MT103.fin", {}, nullptr, nullptr},
      {"MT940.fin", {}, nullptr, nullptr},
      {"MT950.fin", {}, nullptr, nullptr},
      {"MT940-unbalanced.fin", {}, "KYT2512E", "SW62"},
      {"MT103-legacy-currency.fin", {}, "KYT2645E: The currency DEM of SW32", "SW32"},
      // Switched off in the process's environment, the balance is not looked at.
      {"MT940-unbalanced.fin", {"KYT_CHECK_SW62=no"}, nullptr, nullptr},
      {"MT103-legacy-currency.fin", {"KYT_CHECK_SW62=no"}, "KYT2645E", "SW32"},
      // The narrative and header rules refuse these at their fields; the sample's texts of the
      // subfields stand for the rules' own.
      {"MT103-field72-free-text.fin", {}, "KYT8050E", "SW72"},
      {"MT103-field72-reject-reason.fin", {}, "KYT8050E", "SW72"},
      {"MT103-priority-monitoring.fin", {}, "KYT8052E", "SWAH"},
      {"MT940-ocmt-unclosed.fin", {}, "KYT8051E", "SW86"},
      {"MT940-ocmt.fin", {}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.settings.empty() ? "" : " " + c.settings[0]));
    Outcome r = run(c.file, c.settings);
    ASSERT_TRUE(WIFEXITED(r.status)) << r.output;
    if (!c.error) {
      EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.output;
      continue;
    }
    EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.output;
    const std::size_t at = r.output.find("kyt-batch-example: the check failed: ");
    ASSERT_NE(at, std::string::npos) << r.output;
    const std::string errors = r.output.substr(at);
    EXPECT_NE(errors.find(std::string(" ") + c.field + " "), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
  }
}

// The host lists EUR, so MT940-ocmt.fin checks clean; a currency it does not list is refused.
TEST_F(BatchExample, AnAmountCodeWordInACurrencyTheHostDoesNotListIsRefused) {
  std::string text = fileText(dir_.file("messages/MT940-ocmt.fin"));
  const std::size_t at = text.find("/OCMT/EUR");
  ASSERT_NE(at, std::string::npos);
  text.replace(at + 6, 3, "XXX");
  std::ofstream(dir_.file("messages/MT940-ocmt-unknown.fin"), std::ios::binary) << text;
  Outcome r = run("MT940-ocmt-unknown.fin");
  ASSERT_TRUE(WIFEXITED(r.status)) << r.output;
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.output;
  EXPECT_NE(r.output.find(" SW86 "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("KYT8051E"), std::string::npos) << r.output;
}
