// Round trips over TCP on 127.0.0.1 through kyttso, KYTIPO and the TCP host peer, beside a raw
// TCP ping-pong of the same sizes: the transport's own cost is the difference. The echo server
// program leaves the request in place as the reply and the caller keeps its descriptor, so
// that neither side adds copies the raw ping-pong does not make. The scripted server program
// with a fresh buffer per request stays beside it, for what a test-like road costs.
#include <tcp_host_peer/TcpHostPeer.h>
#include <testkit/EchoServer.h>
#include <testkit/ScriptedServer.h>

#include "RawPingPong.h"

#include <kyttran/areas.h>
#include <kyttran/services.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The sizes of the requests (and of their echoed replies).
constexpr int64_t kSizes[] = {1024, 64 * 1024, 4 * 1024 * 1024};

std::string profileText(uint16_t port, const char* authentication, const char* program) {
  std::string a = authentication;
  std::string p = program;
  return "LNODE\n  local_node_name = WS01\n  zir_trace_level = 0\n"
         "APPL\n  application_name = CLIENT1\n"
         "APPL\n  application_name = SERVER1\n  program_name = " +
         p + "\nAPPL\n  application_name = LOCAL1\n  program_name = " + p +
         "\n"
         "SNODE\n  server_node_name = WS01\n  partner_host = 127.0.0.1\n  port_number = " +
         std::to_string(port) +
         "\nAPPL\n  application_name = SERVER1\n  connection_type = TCP/IP\n  cp_timeout = 60\n"
         "  encryption = NONE\n  authentication = " +
         a +
         "\nAPPL\n  application_name = LOCAL1\n  connection_type = LOCAL\n"
         "  encryption = NONE\n  authentication = " +
         a +
         "\nCNODE\n  client_node_name = WS01\n"
         "APPL\n  application_name = CLIENT1\n  encryption = NONE\n  authentication = " +
         a + "\n";
}

// How the caller hands its requests over.
enum class Caller {
  Fresh, // as the host connection layer does: a fresh buffer, rounded up to 1024, per request
  Kept,  // one descriptor for all requests: the echoed reply is the next request
};

struct Road {
  const char* application;
  const char* authentication;
  const char* program;
  Caller caller;
};

// One connection of the process through the transport: to the in-process host peer over
// TCP (SERVER1), or through the loop-back module to the same server program (LOCAL1).
class TransportConnection {
public:
  explicit TransportConnection(const Road& road) : caller_(road.caller) {
    char pattern[] = "/tmp/kyt-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    testkit::TcpHostPeerOptions o;
    o.envDir = dir_ + "/";
    peer_ = std::make_unique<testkit::TcpHostPeer>(o);
    peer_->start();
    std::ofstream(dir_ + "/kyttdts.prf")
        << profileText(peer_->port(), road.authentication, road.program);
    ::setenv("KYT_DIR", dir_.c_str(), 1);
    ::unsetenv("KYT_SCRIPTED_REPLIES"); // the built-in table echoes every request
    std::strcpy(sppa_.server_appl_name, road.application);
    std::strcpy(sppa_.server_node_name, "WS01");
    sppa_.profile_file = profile_;
    sppa_.primitive = KYTT_CONNECT_REQUEST;
    EI_A eia{};
    ok_ = kyttso(&sppa_, nullptr, &eia, nullptr) == 0;
  }
  ~TransportConnection() {
    if (kept_.data != nullptr) kyttran_free(kept_.data);
    sppa_.primitive = KYTT_DISCONNECT_REQUEST;
    kyttso(&sppa_, nullptr, nullptr, nullptr);
    peer_->stop();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  bool ok() const { return ok_; }

  bool roundTrip(const std::string& request) {
    return caller_ == Caller::Fresh ? freshRoundTrip(request) : keptRoundTrip(request);
  }

private:
  bool freshRoundTrip(const std::string& request) {
    DBD dbd{};
    dbd.data_size = static_cast<uint32_t>((request.size() / 1024 + 1) * 1024);
    dbd.data = static_cast<char*>(kyttran_malloc(dbd.data_size));
    dbd.data_length = static_cast<uint32_t>(request.size());
    std::memcpy(dbd.data, request.data(), request.size());
    sppa_.primitive = KYTT_SEND_REQUEST;
    EI_A eia{};
    bool done = kyttso(&sppa_, &dbd, &eia, nullptr) == 0 && dbd.data_length == request.size();
    kyttran_free(dbd.data);
    return done;
  }

  // The request is copied in once; after that each echoed reply is the next request.
  bool keptRoundTrip(const std::string& request) {
    if (kept_.data == nullptr || kept_.data_length != request.size()) {
      if (kept_.data != nullptr) kyttran_free(kept_.data);
      kept_ = DBD{};
      kept_.data_size = static_cast<uint32_t>((request.size() / 1024 + 1) * 1024);
      kept_.data = static_cast<char*>(kyttran_malloc(kept_.data_size));
      kept_.data_length = static_cast<uint32_t>(request.size());
      std::memcpy(kept_.data, request.data(), request.size());
    }
    sppa_.primitive = KYTT_SEND_REQUEST;
    EI_A eia{};
    return kyttso(&sppa_, &kept_, &eia, nullptr) == 0 && kept_.data_length == request.size();
  }

  Caller caller_;
  DBD kept_{};
  std::string dir_;
  char profile_[16] = "kyttdts.prf";
  SPPA sppa_{};
  std::unique_ptr<testkit::TcpHostPeer> peer_;
  bool ok_ = false;
};

void report(benchmark::State& state, int64_t size) {
  state.SetItemsProcessed(state.iterations());
  // Request and reply both cross the connection.
  state.SetBytesProcessed(state.iterations() * size * 2);
}

// The connection of the last road, ended before main returns: at exit the modules it uses
// may already have released their state.
std::unique_ptr<TransportConnection> connection;
std::string current;

void transportRoundTrip(benchmark::State& state, const Road& road) {
  std::string key = std::string(road.application) + "/" + road.authentication + "/" + road.program +
                    "/" + std::to_string(static_cast<int>(road.caller));
  if (current != key) {
    connection.reset();
    connection = std::make_unique<TransportConnection>(road);
    current = key;
  }
  if (!connection->ok()) {
    state.SkipWithError("connect failed");
    return;
  }
  std::string request(static_cast<std::size_t>(state.range(0)), 'x');
  request.front() = '(';
  request.back() = ')';
  for (auto _ : state) {
    if (!connection->roundTrip(request)) {
      state.SkipWithError("request failed");
      return;
    }
  }
  report(state, state.range(0));
}

using testkit::kEchoProgram;
using testkit::kScriptedProgram;

// Over TCP: kyttso, KYTIPO, the host peer, kyttsi and the echo server program.
void BM_TransportRoundTrip(benchmark::State& state) {
  transportRoundTrip(state, {"SERVER1", "NONE", kEchoProgram, Caller::Kept});
}
// The same with the transport's own authentication of every message.
void BM_TransportRoundTripAuthenticated(benchmark::State& state) {
  transportRoundTrip(state, {"SERVER1", "QTX", kEchoProgram, Caller::Kept});
}
// The same road without TCP (KYTLBO): what the services cost by themselves.
void BM_LoopbackRoundTrip(benchmark::State& state) {
  transportRoundTrip(state, {"LOCAL1", "NONE", kEchoProgram, Caller::Kept});
}
// Over TCP with the scripted server program (three copies of each request) and a fresh buffer
// per request, as the tests drive the transport.
void BM_TransportRoundTripScripted(benchmark::State& state) {
  transportRoundTrip(state, {"SERVER1", "NONE", kScriptedProgram, Caller::Fresh});
}
// The scripted road without TCP.
void BM_LoopbackRoundTripScripted(benchmark::State& state) {
  transportRoundTrip(state, {"LOCAL1", "NONE", kScriptedProgram, Caller::Fresh});
}

void BM_RawTcpPingPong(benchmark::State& state) {
  bench::RawPingPong raw(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    if (!raw.roundTrip()) {
      state.SkipWithError("raw round trip failed");
      return;
    }
  }
  report(state, state.range(0));
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : kSizes) b->Arg(n);
  b->UseRealTime();
}

BENCHMARK(BM_RawTcpPingPong)->Apply(sizes);
BENCHMARK(BM_TransportRoundTrip)->Apply(sizes);
BENCHMARK(BM_TransportRoundTripAuthenticated)->Apply(sizes);
BENCHMARK(BM_LoopbackRoundTrip)->Apply(sizes);
BENCHMARK(BM_TransportRoundTripScripted)->Apply(sizes);
BENCHMARK(BM_LoopbackRoundTripScripted)->Apply(sizes);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  connection.reset();
  return 0;
}
