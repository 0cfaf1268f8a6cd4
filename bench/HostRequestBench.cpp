// Host requests through the host objects against the real server program kythost over a copy of
// the sample installation: a server check (CHECKZANTO) and a function list retrieval
// (GETFUNCTIONLIST), over the local connection in this process and over TCP/IP on 127.0.0.1 to
// the kyt-host-peer program, beside the raw framed TCP round trip of the same machine.
//   kyt-host-request-bench [benchmark options]
//   kyt-host-request-bench --cycles N check|list|both local|tcp [--seconds LIMIT]
// The second form runs cycles of a server check, a function list or both, over one road, until
// N cycles or LIMIT seconds (default 3600), whichever comes first, and prints the client's and
// the peer's resident memory every 10 seconds; it stops at the first error. A soak runs it with
// "both tcp"; strace counts it with "check local".
#include "RawPingPong.h"

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIException.h>

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "Pw4bench";

fs::path buildDir() {
  const char* build = std::getenv("KYT_BENCH_BUILD_DIR");
  return build ? build : KYT_BENCH_BUILD_DIR_DEFAULT;
}

std::string fileText(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// A copy of the sample installation, with its own store (made with the bench's password).
fs::path copyOfSample(const fs::path& into) {
  fs::create_directories(into);
  fs::permissions(into, fs::perms::owner_all);
  fs::copy(buildDir() / "share/kyt/sample", into, fs::copy_options::recursive);
  return into;
}

// Resident set of a process in kB, from /proc.
long residentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Two installations: the client's, whose local server runs in this process, and the peer's,
// served by kyt-host-peer; the client's transport profile points its TCP/IP destination at it.
class Installation {
public:
  Installation() {
    char pattern[] = "/tmp/kyt-bench-XXXXXX";
    root_ = mkdtemp(pattern);
    client_ = copyOfSample(root_ / "client");
    peerDir_ = copyOfSample(root_ / "peer");
    ::setenv("KYT_SAMPLE_PASSWORD", kPassword, 1);
    ::unsetenv("KYT_PLUGIN_DIR");
    ::setenv("KYT_DIR", (client_.string() + "/").c_str(), 1);
    startPeer();
    std::string profile = fileText(client_ / "kyttdts.prf");
    const std::string sample = "port_number      = 7201";
    std::size_t at = profile.find(sample);
    if (at != std::string::npos)
      profile.replace(at, sample.size(), "port_number      = " + std::to_string(port_));
    std::ofstream(client_ / "kyttdts.prf") << profile;
  }
  ~Installation() {
    if (peer_ > 0) {
      ::kill(peer_, SIGTERM);
      int status = 0;
      ::waitpid(peer_, &status, 0);
    }
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  bool ok() const { return peer_ > 0 && port_ != 0; }
  pid_t peer() const { return peer_; }

private:
  void startPeer() {
    std::string program = (buildDir() / "bin/kyt-host-peer").string();
    std::string dir = peerDir_.string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "KYT_DIR=", 8) != 0) env.push_back(*e);
    env.push_back("KYT_DIR=" + dir + "/");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<const char*> argv{program.c_str(), "--port", "0", "--profile-dir", dir.c_str(),
                                  nullptr};
    int spawned = ::posix_spawn(&peer_, program.c_str(), &actions, nullptr,
                                const_cast<char**>(argv.data()), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) peer_ = 0;
    std::FILE* line = ::fdopen(out[0], "r");
    if (std::fscanf(line, "%u", &port_) != 1) port_ = 0;
    std::fclose(line);
  }

  fs::path root_;
  fs::path client_;
  fs::path peerDir_;
  pid_t peer_ = 0;
  unsigned port_ = 0;
};

// An attached server object with the sample user signed on.
class Session {
public:
  explicit Session(const char* application) : server_("NodeName", application) {
    server_.attach();
    if (server_.attached() != 1) return;
    user_ = std::make_unique<KytAPIUser>(&server_);
    user_->signOnId("SAMPLE", kPassword, "");
    ok_ = user_->signedOn() == 1;
  }
  ~Session() {
    try {
      if (ok_) user_->signOff();
      user_.reset();
      server_.detach();
      server_.attached();
    } catch (const HException&) {
    }
  }
  bool ok() const { return ok_; }

  bool checkServer() {
    server_.checkZANTO();
    return server_.done() == 1;
  }
  bool functionList() {
    user_->retrieveFunctions();
    return user_->retrieved() == 1 && user_->functions().numberOfElements() > 0;
  }

private:
  KytAPIServer server_;
  std::unique_ptr<KytAPIUser> user_;
  bool ok_ = false;
};

// Ended before main returns: at exit the modules the sessions use may have let go already.
std::unique_ptr<Installation> installation;
std::unique_ptr<Session> local;
std::unique_ptr<Session> overTcp;

// The transport holds one connection a process: the other road's session ends first.
Session* session(bool tcp) {
  std::unique_ptr<Session>& s = tcp ? overTcp : local;
  if (!s) {
    (tcp ? local : overTcp).reset();
    try {
      s = std::make_unique<Session>(tcp ? "KYTHTCP" : "KYTHOST");
    } catch (const HException& e) {
      std::fprintf(stderr, "%s\n", e.text(e.textCount() - 1));
      return nullptr;
    }
  }
  return s->ok() ? s.get() : nullptr;
}

template <bool (Session::*request)()>
void hostRequest(benchmark::State& state, bool tcp) {
  Session* s = installation->ok() ? session(tcp) : nullptr;
  if (!s) {
    state.SkipWithError("no session");
    return;
  }
  try {
    for (auto _ : state)
      if (!(s->*request)()) {
        state.SkipWithError("request failed");
        return;
      }
  } catch (const HException& e) {
    state.SkipWithError(e.text(e.textCount() - 1));
    return;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_RawTcpPingPong1K(benchmark::State& state) {
  bench::RawPingPong raw(1024);
  for (auto _ : state)
    if (!raw.roundTrip()) {
      state.SkipWithError("raw round trip failed");
      return;
    }
  state.SetItemsProcessed(state.iterations());
}
void BM_CheckZantoLocal(benchmark::State& state) {
  hostRequest<&Session::checkServer>(state, false);
}
void BM_CheckZantoTcp(benchmark::State& state) { hostRequest<&Session::checkServer>(state, true); }
void BM_FunctionListLocal(benchmark::State& state) {
  hostRequest<&Session::functionList>(state, false);
}
void BM_FunctionListTcp(benchmark::State& state) {
  hostRequest<&Session::functionList>(state, true);
}

BENCHMARK(BM_RawTcpPingPong1K)->UseRealTime();
BENCHMARK(BM_CheckZantoLocal)->UseRealTime();
BENCHMARK(BM_FunctionListLocal)->UseRealTime();
BENCHMARK(BM_CheckZantoTcp)->UseRealTime();
BENCHMARK(BM_FunctionListTcp)->UseRealTime();

int cycle(long cycles, const std::string& what, bool tcp, long seconds) {
  Session* s = installation->ok() ? session(tcp) : nullptr;
  if (!s) {
    std::fprintf(stderr, "cycles: no session\n");
    return 1;
  }
  bool check = what != "list";
  bool list = what != "check";
  using Clock = std::chrono::steady_clock;
  Clock::time_point start = Clock::now();
  Clock::time_point nextSample = start;
  long done = 0;
  auto sample = [&] {
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%8.0f s  %10ld cycles  client RSS %ld kB  peer RSS %ld kB\n", elapsed, done,
                residentKb(::getpid()), residentKb(installation->peer()));
    std::fflush(stdout);
  };
  try {
    for (; done < cycles; ++done) {
      Clock::time_point now = Clock::now();
      if (now >= nextSample) {
        sample();
        nextSample += std::chrono::seconds(10);
      }
      if (now - start >= std::chrono::seconds(seconds)) break;
      if ((check && !s->checkServer()) || (list && !s->functionList())) {
        std::fprintf(stderr, "cycles: request failed after %ld cycles\n", done);
        return 1;
      }
    }
  } catch (const HException& e) {
    std::fprintf(stderr, "cycles: %s after %ld cycles\n", e.text(e.textCount() - 1), done);
    return 1;
  }
  sample();
  std::printf("cycles: %ld without error\n", done);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  installation = std::make_unique<Installation>();
  int rc = 0;
  if (argc >= 5 && std::strcmp(argv[1], "--cycles") == 0) {
    long seconds = argc >= 7 && std::strcmp(argv[5], "--seconds") == 0 ? std::atol(argv[6]) : 3600;
    rc = cycle(std::atol(argv[2]), argv[3], std::strcmp(argv[4], "tcp") == 0, seconds);
  } else {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  overTcp.reset();
  local.reset();
  installation.reset();
  return rc;
}
