// The real server program kythost over the seeded sample store, for the end-to-end cases: a
// KYT_DIR with the sample transport profile (its transport trace switched on into the same
// directory) and the server directory (its log's trace records switched on), and the partner programs that serve the TCP/IP and APPC
// destinations of that profile through their own inbound service and kythost.
#pragma once

#include "LocalServer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace kytconn_test {

// The password of the sample users (the store takes it from the setting when it is created).
inline constexpr const char* kSamplePassword = "Pw4sample";

// The sample store hashes passwords through libcrypt, which the server program brings into the
// process only when it is loaded. The address sanitizer's crypt_r interceptor binds at start and
// then has nothing to call: the real server program can run under it only when the test program
// already had libcrypt at start.
inline bool cryptUnusable() {
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  constexpr bool sanitized = true;
#else
  constexpr bool sanitized = false;
#endif
#else
  constexpr bool sanitized = false;
#endif
  if (!sanitized) return false;
  void* loaded = ::dlopen("libcrypt.so.1", RTLD_NOW | RTLD_NOLOAD);
  if (loaded == nullptr) return true;
  ::dlclose(loaded);
  return false;
}

// The first of the plug-ins that the build has not made, or empty; the cases that need it skip.
inline std::string missingPlugin(std::initializer_list<const char*> files) {
  for (const char* file : files)
    if (!std::filesystem::exists(buildPluginDir() + "/" + file)) return file;
  return {};
}

inline std::string fileText(const std::filesystem::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

class KythostTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string missing = missingPlugin(
        {"kythost.so", "qornoos.so", "KYTLBO.so", "KYTIPO.so", "kytclix.so"});
    // The build makes every plug-in before this program, so a missing one is a failure.
    ASSERT_EQ(missing, "") << "not built";
    // The sanitized build links libcrypt into every program (see the top-level build).
    ASSERT_FALSE(cryptUnusable()) << "libcrypt was not in the sanitized program at start";
    profile_ = fileText(std::string(std::getenv("KYT_TEST_SOURCE_DIR")) + "/sample/kyttdts.prf");
    const std::string level = "zir_trace_level = 0";
    std::size_t at = profile_.find(level);
    ASSERT_NE(at, std::string::npos);
    profile_.replace(at, level.size(),
                     "zir_trace_level = 3\n  zir_trace_dir = " + dir_.path().string());
    std::ofstream(dir_.file("kyttdts.prf")) << profile_;
    std::filesystem::create_directories(dir_.path() / "server");
    // The server's log with its trace records, so that what it writes is looked at too.
    std::ofstream(dir_.file("server/server.conf")) << "trace_level = 1\n";
  }

  void TearDown() override {
    if (peer_ == 0) return;
    ::kill(peer_, SIGTERM);
    int status = 0;
    ::waitpid(peer_, &status, 0);
  }

  // Starts a partner program of the build on a free loop-back port, with this test's KYT_DIR as
  // the server side's, and reads the port it listens on.
  void startPartner(const char* name, std::initializer_list<const char*> options, unsigned* port) {
    std::string program = std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/bin/" + name;
    ASSERT_TRUE(std::filesystem::exists(program)) << name << " is not built";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string dir = dir_.path().string();
    std::vector<const char*> argv{program.c_str(), "--port", "0", "--profile-dir", dir.c_str()};
    argv.insert(argv.end(), options);
    argv.push_back(nullptr);
    int spawned = ::posix_spawn(&peer_, program.c_str(), &actions, nullptr,
                                const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) peer_ = 0;
    ASSERT_EQ(spawned, 0);
    std::FILE* line = ::fdopen(out[0], "r");
    int read = std::fscanf(line, "%u", port);
    std::fclose(line);
    ASSERT_EQ(read, 1) << name << " did not start";
  }

  // Points the sample destination of TCP/IP at the host peer program.
  void startPeer() {
    unsigned port = 0;
    startPartner("kyt-host-peer", {}, &port);
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string sample = "port_number      = 7201";
    std::size_t at = profile_.find(sample);
    ASSERT_NE(at, std::string::npos);
    profile_.replace(at, sample.size(), "port_number      = " + std::to_string(port));
    std::ofstream(dir_.file("kyttdts.prf")) << profile_;
  }

  // Points the sample side-information file's APPC destination at the APPC partner program.
  // Both ends bound their waits, so a conversation that stalls ends the test instead of hanging.
  void startAppcPartner() {
    unsigned port = 0;
    startPartner("kyt-appc-partner", {"--idle-timeout", "30"}, &port);
    if (IsSkipped() || HasFatalFailure()) return;
    std::string sideInfo =
        fileText(std::string(std::getenv("KYT_TEST_SOURCE_DIR")) + "/sample/cpic-sideinfo");
    const std::string sample = "KYTAPPC 127.0.0.1 7202 KYTPTNR 60";
    std::size_t at = sideInfo.find(sample);
    ASSERT_NE(at, std::string::npos) << sideInfo;
    sideInfo.replace(at, sample.size(),
                     "KYTAPPC 127.0.0.1 " + std::to_string(port) + " KYTPTNR 30");
    std::ofstream(dir_.file("cpic-sideinfo")) << sideInfo;
  }

  testkit::TempDir dir_;
  testkit::TempDir plugins_;
  testkit::ScopedEnv kytDir_{"KYT_DIR", (dir_.path().string() + "/").c_str()};
  testkit::ScopedEnv password_{"KYT_SAMPLE_PASSWORD", kSamplePassword};
  testkit::ScopedEnv pluginDir_{"KYT_PLUGIN_DIR", nullptr};
  testkit::ScopedEnv sideInfo_{"KYT_CPIC_SIDEINFO", nullptr}; // the one in KYT_DIR counts
  std::string profile_;
  pid_t peer_ = 0;
};

} // namespace kytconn_test
