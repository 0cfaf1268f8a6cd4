// tools/kyt-run on the sample installation. Without a display it says so and runs the batch
// demonstration. With one it starts the client: a Qt platform that shows nothing stands in for
// the display, local mode signs on by itself, and SIGTERM ends the client through the server
// library's own sign-off, whose exit status is 99. Every run is bounded by timeout, so a client
// that never signs on cannot hang the test.
#include <testkit/PrivateRuntimeDir.h>
#include <testkit/SampleInstallation.h>
#include <testkit/ScopedEnv.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The limit of one run; the tests end theirs much earlier.
constexpr const char* runLimitSeconds = "120";

// kyt-run on the build under the time limit, its output in files of the installation. A run the
// test has not ended goes with the object.
class KytRunProcess {
public:
  KytRunProcess(const testkit::SampleInstallation& kit, const std::vector<std::string>& options) {
    std::vector<std::string> words{
        "timeout", "-k", "10", runLimitSeconds, testkit::sourceDir() + "/tools/kyt-run", testkit::buildDir()};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& word : words)
      argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, kit.file("run.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, kit.file("run.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (::posix_spawnp(&pid_, "timeout", &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~KytRunProcess() {
    if (!status_ && pid_ > 0) {
      ::kill(pid_, SIGKILL);
      finish();
    }
  }
  KytRunProcess(const KytRunProcess&) = delete;
  KytRunProcess& operator=(const KytRunProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // Polls until the condition holds; false when the run ended first or the wait ran out.
  bool waitUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(100);
    while (!condition()) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = decode(status);
        return false;
      }
      if (std::chrono::steady_clock::now() > end)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }
  // Sends the signal unless the run has ended, and waits for its end: the exit status, or 128
  // and the number of the signal that ended it.
  int end(int signal = 0) {
    if (!status_ && signal)
      ::kill(pid_, signal);
    return finish();
  }

private:
  static int decode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }
  int finish() {
    if (!status_) {
      int status = 0;
      status_ = ::waitpid(pid_, &status, 0) == pid_ ? decode(status) : -1;
    }
    return *status_;
  }

  pid_t pid_ = -1;
  std::optional<int> status_;
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(KytRun, WithoutADisplayItSaysSoAndRunsTheBatchDemonstration) {
  const struct {
    const char* name;
    const char* display;
    const char* platform;
  } cases[] = {{"no display set", nullptr, nullptr}, {"the offscreen platform", ":0", "offscreen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::SampleInstallation kit;
    testkit::ScopedEnv display("DISPLAY", c.display);
    testkit::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    testkit::ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
    KytRunProcess run(kit, {});
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.end(), 0) << testkit::fileText(kit.file("run.err"));
    const std::string out = testkit::fileText(kit.file("run.out"));
    EXPECT_EQ(out.rfind("kyt-run: no display found", 0), 0u) << out;
    EXPECT_TRUE(contains(out, "running the batch demonstration instead")) << out;
    EXPECT_TRUE(contains(out, "Attached to NodeName KYTHOST")) << out;
    EXPECT_TRUE(contains(out, "Signed on as SAMPLE")) << out;
    EXPECT_TRUE(contains(out, "Signed off and detached.")) << out;
  }
}

TEST(KytRun, WithADisplayItStartsTheClientOnTheSampleInstallation) {
  // The local client marks itself by a named lock, which other tests' local clients check.
  testkit::PrivateRuntimeDir runtime;
  testkit::SampleInstallation kit;
  // Where the client keeps the user's settings, as the set-up's run names it.
  const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Zanto Qel Components\\Zanto Message Processing Client";
  const std::string registry = "'" + testkit::buildDir() + "/bin/kyt-registry' ";
  ASSERT_EQ(std::system((registry + "set '" + key + "' Path '" + kit.path().string() + "/'").c_str()), 0);
  ASSERT_EQ(std::system((registry + "default '" + key + "' 'Profile path' '" + kit.file("config") + "/'").c_str()), 0);

  testkit::ScopedEnv display("DISPLAY", ":kyt-stand-in");
  testkit::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  testkit::ScopedEnv platform("QT_QPA_PLATFORM", "minimal");
  // kyt-run gives local mode the sample password.
  testkit::ScopedEnv localPassword("KYT_LOCAL_PASSWORD", nullptr);
  const std::string log = kit.file("client.log");
  KytRunProcess run(kit, {"/TRACEFILE=" + log, "/TRALL", "/LOCAL"});
  ASSERT_TRUE(run.started());
  const bool listed =
      run.waitUntil([&] { return contains(testkit::fileText(log), "Function retrieval done: CLIENT"); });
  const std::string trace = testkit::fileText(log);
  EXPECT_TRUE(listed) << testkit::fileText(kit.file("run.err"));
  EXPECT_EQ(run.end(SIGTERM), 99) << "not ended by the server library's sign-off";
  EXPECT_FALSE(contains(testkit::fileText(kit.file("run.out")), "batch demonstration"));
  EXPECT_TRUE(contains(trace, "Server program connect: CONNECTED N")) << trace;
  EXPECT_TRUE(contains(trace, "Sign-on done: CLIENT SAMPBEBBAXXX")) << trace;
  EXPECT_TRUE(contains(trace, "(REPAIR 3 ")) << trace;
}
