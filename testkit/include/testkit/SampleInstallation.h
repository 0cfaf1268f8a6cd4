// A sample installation in a temporary directory, served by the real local server: the build's
// sample transport profile and CPI-C side information, its TABLES and messages, and server/ with
// the store made from the seed under the test password; KYT_DIR names it and the build's plug-in
// directory serves it. The user profile and the registry file are kept inside it too. On request
// the TCP/IP host peer and the APPC partner programs serve the profile's TCP/IP and APPC
// destinations, and a destination SCRIPTED is served by the scripted server program with a reply
// table. Everything it started or set goes when it does.
#pragma once

#include <testkit/ScopedEnv.h>
#include <testkit/ScriptedServer.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testkit {

// The password of the sample users (the store takes it from the setting when it is created).
inline constexpr const char* kSamplePassword = "Pw4sample";

inline std::string buildDir() {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  return build ? build : ".";
}

inline std::string sourceDir() {
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  return source ? source : ".";
}

inline std::string buildPluginDir() { return buildDir() + "/lib/kyt"; }

inline std::string fileText(const std::filesystem::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// The first of the plug-ins that the build has not made, or empty.
inline std::string missingPlugin(std::initializer_list<const char*> files) {
  for (const char* file : files)
    if (!std::filesystem::exists(buildPluginDir() + "/" + file))
      return file;
  return {};
}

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
  if (!sanitized)
    return false;
  void* loaded = ::dlopen("libcrypt.so.1", RTLD_NOW | RTLD_NOLOAD);
  if (loaded == nullptr)
    return true;
  ::dlclose(loaded);
  return false;
}

class SampleInstallation {
public:
  static constexpr const char* scriptedNick = "SCRIPTED";
  static constexpr const char* scriptedApplication = "KYTSCRPT";

  SampleInstallation() {
    const std::filesystem::path sample = buildDir() + "/share/kyt/sample";
    if (!std::filesystem::is_directory(sample)) {
      ADD_FAILURE() << sample << " is not built";
      return;
    }
    std::filesystem::copy(sample, dir_.path(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(dir_.path() / "config");
    profile_ = fileText(file("kyttdts.prf"));
    sideInfo_ = fileText(file("cpic-sideinfo"));
  }
  ~SampleInstallation() {
    for (pid_t pid : partners_) {
      ::kill(pid, SIGTERM);
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
  }
  SampleInstallation(const SampleInstallation&) = delete;
  SampleInstallation& operator=(const SampleInstallation&) = delete;

  const std::filesystem::path& path() const { return dir_.path(); }
  std::string file(const std::string& name) const { return dir_.file(name); }
  const std::string& profile() const { return profile_; }

  // Replaces the first occurrence of what in the transport profile.
  void editProfile(const std::string& what, const std::string& with) {
    const std::size_t at = profile_.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    profile_.replace(at, what.size(), with);
    std::ofstream(file("kyttdts.prf")) << profile_;
  }

  // The transport trace (level 3, into the installation) and the server log's trace records.
  void enableTraces() {
    editProfile("zir_trace_level = 0", "zir_trace_level = 3\n  zir_trace_dir = " + dir_.path().string());
    std::ofstream(file("server/server.conf"), std::ios::app) << "trace_level = 1\n";
  }

  // The TCP/IP destination LOCALTCP is served by the host peer program.
  void startHostPeer() {
    unsigned port = 0;
    startPartner("kyt-host-peer", {}, &port);
    if (::testing::Test::HasFatalFailure())
      return;
    editProfile("port_number      = 7201", "port_number      = " + std::to_string(port));
  }

  // The APPC destination LOCALSNA is served by the APPC partner program. Both ends bound their
  // waits, so a conversation that stalls ends the test instead of hanging.
  void startAppcPartner() {
    unsigned port = 0;
    startPartner("kyt-appc-partner", {"--idle-timeout", "30"}, &port);
    if (::testing::Test::HasFatalFailure())
      return;
    const std::string sample = "KYTAPPC 127.0.0.1 7202 KYTPTNR 60";
    const std::size_t at = sideInfo_.find(sample);
    ASSERT_NE(at, std::string::npos) << sideInfo_;
    sideInfo_.replace(at, sample.size(), "KYTAPPC 127.0.0.1 " + std::to_string(port) + " KYTPTNR 30");
    std::ofstream(file("cpic-sideinfo")) << sideInfo_;
  }

  // A destination SCRIPTED of the workstation's node, connection type LOCAL, served by the scripted
  // server program with the reply table given (see testkit/ScriptedServer.h).
  void addScriptedDestination(const std::string& replies) {
    setReplies(replies);
    if (scripted_)
      return;
    scripted_ = true;
    editProfile("# The destinations the operator may choose from.",
                std::string("APPL\n  application_name = ") + scriptedApplication + "\n  program_name     = " +
                    kScriptedProgram + "\n\n# The destinations the operator may choose from.");
    editProfile("# The clients this node accepts.",
                std::string("APPL\n  application_name = ") + scriptedApplication + "\n  informal_name    = " +
                    scriptedNick + "\n  free_form_name   = Scripted server\n  connection_type  = LOCAL\n" +
                    "  encryption       = NONE\n  authentication   = QTX\n\n# The clients this node accepts.");
  }
  void setReplies(const std::string& replies) { std::ofstream(file("replies")) << replies; }

private:
  // Starts a partner program of the build on a free loop-back port, with this installation as the
  // server side's, and reads the port it listens on.
  void startPartner(const char* name, std::initializer_list<const char*> options, unsigned* port) {
    const std::string program = buildDir() + "/bin/" + name;
    ASSERT_TRUE(std::filesystem::exists(program)) << name << " is not built";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string dir = dir_.path().string();
    std::vector<const char*> argv{program.c_str(), "--port", "0", "--profile-dir", dir.c_str()};
    argv.insert(argv.end(), options);
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned == 0)
      partners_.push_back(pid);
    else
      ::close(out[0]);
    ASSERT_EQ(spawned, 0);
    std::FILE* line = ::fdopen(out[0], "r");
    const int read = std::fscanf(line, "%u", port);
    std::fclose(line);
    ASSERT_EQ(read, 1) << name << " did not start";
  }

  TempDir dir_;
  ScopedEnv kytDir_{"KYT_DIR", (dir_.path().string() + "/").c_str()};
  ScopedEnv password_{"KYT_SAMPLE_PASSWORD", kSamplePassword};
  ScopedEnv pluginDir_{"KYT_PLUGIN_DIR", buildPluginDir().c_str()};
  ScopedEnv sideInfo_env_{"KYT_CPIC_SIDEINFO", nullptr}; // the one in KYT_DIR counts
  ScopedEnv config_{"XDG_CONFIG_HOME", (dir_.path() / "config").string().c_str()};
  ScopedEnv registry_{"KYT_REGISTRY", (dir_.path() / "config" / "registry.ini").string().c_str()};
  ScopedEnv replies_{kScriptedRepliesVariable, (dir_.path() / "replies").string().c_str()};
  std::string profile_;
  std::string sideInfo_;
  std::vector<pid_t> partners_;
  bool scripted_ = false;
};

} // namespace testkit
