// bin/kyt started as the operator starts it, in a process of its own: without KYT_DIR it says so
// in its box and ends with 0, instead of aborting because the window system was gone before the
// box was made. The modal windows of the child are answered by a small preloaded library.
#include <testkit/SampleInstallation.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Outcome {
  int status = -1; // the exit code, or 128 + the signal that ended it
  std::string output;
};

// Runs bin/kyt with the given environment changes, at most a minute.
Outcome runClient(const std::string& environment) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The preloaded library comes before the sanitizer's runtime.
  const std::string sanitizer =
      std::string("ASAN_OPTIONS='") + (asan ? asan : "") + ":verify_asan_link_order=0' ";
  // Only the client gets the preloaded library: the time-out program cannot load a library
  // built with the sanitizers.
  const std::string command = "env " + environment + " QT_QPA_PLATFORM=offscreen " + sanitizer +
                              "timeout -s KILL 60 env LD_PRELOAD='" KYT_ANSWER_BOX_LIBRARY "' '" +
                              testkit::buildDir() + "/bin/kyt' 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return outcome;
  std::array<char, 4096> chunk;
  while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
    outcome.output.append(chunk.data(), n);
  const int status = pclose(pipe);
  if (WIFEXITED(status))
    outcome.status = WEXITSTATUS(status);
  return outcome;
}

} // namespace

TEST(ChildStartUp, WithoutKytDirTheProgramSaysSoAndEndsWithZero) {
  testkit::TempDir home;
  const Outcome outcome =
      runClient("-u KYT_DIR KYT_HOME='" + home.path().string() + "' XDG_RUNTIME_DIR='" +
                home.path().string() + "'");
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("box: KYT1804E The installation directory is not set."),
            std::string::npos)
      << outcome.output;
  EXPECT_EQ(outcome.output.find("QApplication"), std::string::npos) << outcome.output;
}
