// The TCP host peer as the program of the sample installation: started on a free port, it
// reports the port, serves a session and ends on SIGTERM.
#include "tcp_connection.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

extern char** environ;

namespace {

using kytipo_test::TcpConnection;
using kytipo_test::TcpProfile;

class PeerProgram : public TcpConnection {
protected:
  void TearDown() override {
    TcpConnection::TearDown();
    // Positive only while a started program has not been waited for, as when an assertion ended
    // the test early; the kill and wait then leave no process behind.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }

  // Starts the program; returns the port it reports, 0 when it reports none in time.
  uint16_t startProgram() {
    const char* build = std::getenv("KYT_TEST_BUILD_DIR");
    if (build == nullptr) return 0;
    std::string program = std::string(build) + "/bin/kyt-host-peer";
    if (!std::filesystem::exists(program)) return 0;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on standard output does not inherit O_CLOEXEC, so it stays open in the program
    // while both original pipe ends close at exec.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::string dir = dir_.path().string();
    const char* argv[] = {program.c_str(), "--port", "0", "--profile-dir", dir.c_str(), nullptr};
    int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr,
                             const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    out_ = pipeFds[0];
    if (failed != 0) {
      // After a failed spawn the pid is unspecified; 0 keeps TearDown from signalling an unrelated
      // process.
      pid_ = 0;
      return 0;
    }
    std::string text;
    // One read may bring only part of the line, so pieces are gathered up to the newline. The
    // 10000 ms bound each wait, not the whole loop.
    while (text.find('\n') == std::string::npos) {
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, 10000) <= 0) return 0;
      char buf[64];
      ssize_t n = ::read(out_, buf, sizeof buf);
      // The parent's write end is closed by now, so a program that exits without reporting gives
      // end of file here.
      if (n <= 0) return 0;
      text.append(buf, static_cast<std::size_t>(n));
    }
    return static_cast<uint16_t>(std::stoul(text));
  }

  pid_t pid_ = 0;
  int out_ = -1;
};

TEST_F(PeerProgram, ServesASessionAndEndsOnSigterm) {
  writeReplies("(PING)\t(PONG)\n");
  uint16_t port = startProgram();
  ASSERT_NE(port, 0);
  TcpProfile p;
  p.port = port;
  writeProfile(p);
  ASSERT_EQ(connect(), 0u) << lines();
  EXPECT_EQ(sppa_.asl_correlation[1], testkit::kScriptedKey1);
  EXPECT_EQ(send("(PING)"), 0u) << lines();
  EXPECT_EQ(reply_, "(PONG)");
  EXPECT_EQ(disconnect(), 0u);

  ASSERT_EQ(::kill(pid_, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid_, &status, 0), pid_);
  // Already reaped: TearDown must not signal a pid the system may have given to another process.
  pid_ = 0;
  // False if the signal itself killed the program, so the test demands that SIGTERM leads to a
  // normal exit with status 0.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
