// Round trips over TCP on 127.0.0.1 through kyttso, KYTIPO and the TCP host peer with the
// scripted server program (which echoes the request), beside a raw TCP ping-pong of the same
// sizes: the transport's own cost is the difference.
#include <tcp_host_peer/TcpHostPeer.h>

#include <kyttran/areas.h>
#include <kyttran/services.h>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The sizes of the requests (and of their echoed replies).
constexpr int64_t kSizes[] = {1024, 64 * 1024, 4 * 1024 * 1024};

std::string profileText(uint16_t port, const char* authentication) {
  std::string a = authentication;
  return "LNODE\n  local_node_name = WS01\n  zir_trace_level = 0\n"
         "APPL\n  application_name = CLIENT1\n"
         "APPL\n  application_name = SERVER1\n  program_name = scripted_kytasi\n"
         "APPL\n  application_name = LOCAL1\n  program_name = scripted_kytasi\n"
         "SNODE\n  server_node_name = WS01\n  partner_host = 127.0.0.1\n  port_number = " +
         std::to_string(port) +
         "\nAPPL\n  application_name = SERVER1\n  connection_type = TCP/IP\n  cp_timeout = 60\n"
         "  encryption = NONE\n  authentication = " + a +
         "\nAPPL\n  application_name = LOCAL1\n  connection_type = LOCAL\n"
         "  encryption = NONE\n  authentication = " + a +
         "\nCNODE\n  client_node_name = WS01\n"
         "APPL\n  application_name = CLIENT1\n  encryption = NONE\n  authentication = " + a +
         "\n";
}

// One connection of the process through the transport: to the in-process host peer over
// TCP (SERVER1), or through the loop-back module to the same server program (LOCAL1).
class TransportConnection {
 public:
  TransportConnection(const char* application, const char* authentication) {
    char pattern[] = "/tmp/kyt-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    testkit::TcpHostPeerOptions o;
    o.envDir = dir_ + "/";
    peer_ = std::make_unique<testkit::TcpHostPeer>(o);
    peer_->start();
    std::ofstream(dir_ + "/kyttdts.prf") << profileText(peer_->port(), authentication);
    ::setenv("KYT_DIR", dir_.c_str(), 1);
    ::unsetenv("KYT_SCRIPTED_REPLIES");  // the built-in table echoes every request
    std::strcpy(sppa_.server_appl_name, application);
    std::strcpy(sppa_.server_node_name, "WS01");
    sppa_.profile_file = profile_;
    sppa_.primitive = KYTT_CONNECT_REQUEST;
    EI_A eia{};
    ok_ = kyttso(&sppa_, nullptr, &eia, nullptr) == 0;
  }
  ~TransportConnection() {
    sppa_.primitive = KYTT_DISCONNECT_REQUEST;
    kyttso(&sppa_, nullptr, nullptr, nullptr);
    peer_->stop();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  bool ok() const { return ok_; }

  // One request as the host connection layer sends it: a fresh buffer rounded up to 1024.
  bool roundTrip(const std::string& request) {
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

 private:
  std::string dir_;
  char profile_[16] = "kyttdts.prf";
  SPPA sppa_{};
  std::unique_ptr<testkit::TcpHostPeer> peer_;
  bool ok_ = false;
};

bool sendAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

bool recvAll(int fd, char* p, std::size_t n) {
  while (n > 0) {
    ssize_t k = ::recv(fd, p, n, 0);
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

// The baseline: a client and an echoing server thread on one raw TCP connection.
class RawPingPong {
 public:
  explicit RawPingPong(std::size_t size) : size_(size), buffer_(size) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    server_ = std::thread([listener, size] {
      int fd = ::accept(listener, nullptr, nullptr);
      ::close(listener);
      noDelay(fd);
      std::vector<char> data(size);
      while (recvAll(fd, data.data(), size) && sendAll(fd, data.data(), size)) {
      }
      ::close(fd);
    });
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    noDelay(fd_);
  }
  ~RawPingPong() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    server_.join();
  }
  bool roundTrip() {
    return sendAll(fd_, buffer_.data(), size_) && recvAll(fd_, buffer_.data(), size_);
  }

 private:
  static void noDelay(int fd) {
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  std::size_t size_;
  std::vector<char> buffer_;
  int fd_ = -1;
  std::thread server_;
};

void report(benchmark::State& state, int64_t size) {
  state.SetItemsProcessed(state.iterations());
  // Request and reply both cross the connection.
  state.SetBytesProcessed(state.iterations() * size * 2);
}

void transportRoundTrip(benchmark::State& state, const char* application,
                        const char* authentication) {
  static std::unique_ptr<TransportConnection> connection;
  static std::string current;
  std::string key = std::string(application) + "/" + authentication;
  if (current != key) {
    connection.reset();
    connection = std::make_unique<TransportConnection>(application, authentication);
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

// Over TCP: kyttso, KYTIPO, the host peer, kyttsi and the scripted server program.
void BM_TransportRoundTrip(benchmark::State& state) {
  transportRoundTrip(state, "SERVER1", "NONE");
}
// The same with the transport's own authentication of every message.
void BM_TransportRoundTripAuthenticated(benchmark::State& state) {
  transportRoundTrip(state, "SERVER1", "QTX");
}
// The same road without TCP (KYTLBO): what the services, the caller's buffer and the server
// program cost by themselves.
void BM_LoopbackRoundTrip(benchmark::State& state) { transportRoundTrip(state, "LOCAL1", "NONE"); }

void BM_RawTcpPingPong(benchmark::State& state) {
  RawPingPong raw(static_cast<std::size_t>(state.range(0)));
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

}  // namespace

BENCHMARK_MAIN();
