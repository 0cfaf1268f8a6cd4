// The TCP host peer's serving loop: one connection at a time, each message read whole
// (envelope, application data, trailer) and answered as the host does: a CC-PDU, an AD-PDU
// reply or an empty status PDU, or an ER-PDU when the inbound service or the server program
// fails, each followed by the change direction trailer.
#include <tcp_host_peer/TcpHostPeer.h>

#include <kyttran/areas.h>
#include <kyttran/de.h>
#include <kyttran/errors.h>
#include <kyttran/pdu.h>
#include <kyttran/services.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

namespace testkit {

namespace {

constexpr uint32_t kMaxData = 4u * 1024u * 1024u;
constexpr std::size_t kReadAhead = 16384;
constexpr uint32_t kRequestBufferStep = 1024;

uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

enum class Got { Ok, Closed, Stopped };

// A client connection: reads wait for the client or for the peer's stop, whichever comes first.
class PeerStream {
public:
  PeerStream(int fd, int wake, const TcpHostPeerOptions& o)
      : fd_(fd),
        wake_(wake),
        idleMs_(o.idleTimeoutSeconds > 0 ? o.idleTimeoutSeconds * 1000 : -1),
        delivery_(o.delivery),
        faultyAnswer_(o.faultyAnswer),
        faultFrom_(o.faultFromByte),
        dripMs_(o.dripIntervalMilliseconds),
        ahead_(new uint8_t[kReadAhead]) {
    // The wait for a client's next message is one read, which the idle time-out ends.
    if (idleMs_ > 0) {
      timeval limit{idleMs_ / 1000, (idleMs_ % 1000) * 1000};
      ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
  }

  Got read(void* out, std::size_t n) {
    auto* dest = static_cast<uint8_t*>(out);
    std::size_t have = 0;
    while (have < n) {
      if (start_ < end_) {
        std::size_t take = end_ - start_ < n - have ? end_ - start_ : n - have;
        std::memcpy(dest + have, ahead_.get() + start_, take);
        start_ += take;
        have += take;
        continue;
      }
      std::size_t want = n - have;
      bool direct = want >= kReadAhead;
      ssize_t got = ::recv(fd_, direct ? dest + have : ahead_.get(), direct ? want : kReadAhead,
                           MSG_DONTWAIT);
      if (got > 0) {
        if (direct) {
          have += static_cast<std::size_t>(got);
        } else {
          start_ = 0;
          end_ = static_cast<std::size_t>(got);
        }
        continue;
      }
      if (got == 0) return Got::Closed;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return Got::Closed;
      if (Got w = wait(POLLIN); w != Got::Ok) return w;
    }
    return Got::Ok;
  }

  // Waits for the client's next message unless its first bytes have been read ahead: one
  // blocking read, which the client's bytes, its going away, the idle time-out or the peer's
  // stop (which shuts the connection down) end.
  Got awaitMessage() {
    if (start_ < end_) return Got::Ok;
    for (;;) {
      ssize_t got = ::recv(fd_, ahead_.get(), kReadAhead, 0);
      if (got > 0) {
        start_ = 0;
        end_ = static_cast<std::size_t>(got);
        return Got::Ok;
      }
      if (got < 0 && errno == EINTR) continue;
      return Got::Closed; // gone, let go when idle, or stopped
    }
  }

  bool writeTrailer(uint8_t function) {
    uint8_t trailer[KYTT_TRAILER_SIZE];
    kyttran::buildTrailer(trailer, function);
    kytthtn(trailer);
    iovec part{trailer, sizeof trailer};
    return write(&part, 1);
  }

  // An envelope in host order, the data that follows it, and the change direction trailer,
  // handed to the socket together.
  bool writeMessage(void* envelope, const char* data, uint32_t length) {
    uint16_t ll = kyttgll(envelope);
    kytthtn(envelope);
    uint8_t trailer[KYTT_TRAILER_SIZE];
    kyttran::buildTrailer(trailer, KYTT_TRAILER_CHANGE_DIRECTION);
    kytthtn(trailer);
    iovec parts[3] = {{envelope, ll}, {const_cast<char*>(data), length}, {trailer, sizeof trailer}};
    return write(parts, 3);
  }

private:
  // Writes the parts in order (an empty part is passed over), the bytes from the fault on as
  // the delivery mode says.
  bool write(iovec* parts, std::size_t count) {
    unsigned answer = answers_++;
    if (delivery_ == TcpHostPeerOptions::Delivery::Whole || answer < faultyAnswer_) {
      return writeWhole(parts, count);
    }
    return writeFaulty(parts, count, answer == faultyAnswer_ ? faultFrom_ : 0);
  }

  bool writeFaulty(iovec* parts, std::size_t count, std::size_t from) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const auto* p = static_cast<const uint8_t*>(parts[i].iov_base);
      for (std::size_t k = 0; k < parts[i].iov_len; ++k, ++written) {
        if (written < from) {
          iovec one{const_cast<uint8_t*>(p + k), 1};
          if (!writeWhole(&one, 1)) return false;
          continue;
        }
        // A stalled host holds back the rest of the connection's bytes.
        if (delivery_ == TcpHostPeerOptions::Delivery::Stall) continue;
        if (pause(dripMs_) != Got::Ok) return false;
        iovec one{const_cast<uint8_t*>(p + k), 1};
        if (!writeWhole(&one, 1)) return false;
      }
    }
    return true;
  }

  // Sleeps unless the peer stops or the client goes away first.
  Got pause(int ms) {
    pollfd p[2] = {{fd_, POLLRDHUP, 0}, {wake_, POLLIN, 0}};
    int n = ::poll(p, 2, ms);
    if (n == 0) return Got::Ok;
    if (n > 0 && p[1].revents != 0) return Got::Stopped;
    return n > 0 && (p[0].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0 ? Got::Closed : Got::Ok;
  }

  bool writeWhole(iovec* parts, std::size_t count) {
    while (count > 0) {
      if (parts->iov_len == 0) {
        ++parts;
        --count;
        continue;
      }
      msghdr m{};
      m.msg_iov = parts;
      m.msg_iovlen = count;
      ssize_t sent = ::sendmsg(fd_, &m, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent < 0) {
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
        if (wait(POLLOUT) != Got::Ok) return false;
        continue;
      }
      auto done = static_cast<std::size_t>(sent);
      while (count > 0 && done >= parts->iov_len) {
        done -= parts->iov_len;
        ++parts;
        --count;
      }
      if (count > 0) {
        parts->iov_base = static_cast<uint8_t*>(parts->iov_base) + done;
        parts->iov_len -= done;
      }
    }
    return true;
  }

  Got wait(short events) {
    pollfd p[2] = {{fd_, events, 0}, {wake_, POLLIN, 0}};
    for (;;) {
      int n = ::poll(p, 2, idleMs_);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Got::Closed; // an idle client is let go
      if (p[1].revents != 0) return Got::Stopped;
      return Got::Ok;
    }
  }

  int fd_;
  int wake_;
  int idleMs_;
  TcpHostPeerOptions::Delivery delivery_;
  unsigned faultyAnswer_;
  std::size_t faultFrom_;
  int dripMs_;
  unsigned answers_ = 0;
  std::unique_ptr<uint8_t[]> ahead_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
};

// The server side of one connection, handed to the inbound service like the loop-back
// module's own area.
class ServerSide {
public:
  ServerSide(const TcpHostPeerOptions& o) : envDir_(o.envDir), profile_(o.profileFile) {
    if (envDir_.empty() || envDir_.back() != '/') envDir_ += '/';
    sppa_.env_dir = envDir_.data();
    sppa_.profile_file = profile_.data();
    sppa_.trace_level = '0';
    sppa_.connection_type = KYTT_CONN_TCPIP;
    sppa_.pdu_envelope = pdu_;
  }

  uint8_t* pdu() { return pdu_; }
  bool connected() const { return connected_; }

  // Passes one indication on; false when the inbound service failed, with eia filled.
  bool indicate(uint16_t primitive, DBD* dbd, EI_A& eia) {
    std::memset(&eia, 0, sizeof eia);
    sppa_.primitive = primitive;
    uint32_t rc = 0;
    kyttsi(&sppa_, dbd, &eia, &rc);
    if (primitive == KYTT_CONNECT_INDICATION && rc == 0) connected_ = true;
    if (primitive == KYTT_DISCONNECT_INDICATION) connected_ = false;
    if (rc != 0 && eia.error_type == 0) {
      eia.error_type = KYTT_CLASS_KYTTSI;
      eia.rc = rc;
    }
    return rc == 0;
  }

private:
  std::string envDir_;
  std::string profile_;
  alignas(8) uint8_t pdu_[KYTT_ENVELOPE_SIZE] = {};
  SPPA sppa_{};
  bool connected_ = false;
};

// The data buffer of a connection's requests, kept from one request to the next so that large
// requests do not allocate fresh memory each time. The inbound service and the server program
// may replace it, so whatever the descriptor holds at the end is released.
class RequestData {
public:
  ~RequestData() {
    if (dbd_.data != nullptr) kyttran_free(dbd_.data);
  }
  // A descriptor for length bytes, with room beyond them as a caller gives it.
  DBD* prepare(uint32_t length) {
    uint32_t size = (length / kRequestBufferStep + 1) * kRequestBufferStep;
    if (dbd_.data_size < size) {
      if (dbd_.data != nullptr) kyttran_free(dbd_.data);
      dbd_.data = static_cast<char*>(kyttran_malloc(size));
      dbd_.data_size = dbd_.data != nullptr ? size : 0;
      if (dbd_.data == nullptr) return nullptr;
    }
    dbd_.data_length = length;
    dbd_.data_format = '0';
    dbd_.encrypted = '0';
    return &dbd_;
  }
  DBD& dbd() { return dbd_; }

private:
  DBD dbd_{};
};

bool sendErrorReport(PeerStream& s, uint8_t* pdu, EI_A& eia) {
  kyttxec(&eia);
  kyttran::buildErrorReport(pdu, eia);
  return s.writeMessage(pdu, nullptr, 0);
}

} // namespace

TcpHostPeer::TcpHostPeer(TcpHostPeerOptions options) : options_(std::move(options)) {}

TcpHostPeer::~TcpHostPeer() {
  stop();
  if (listener_ >= 0) ::close(listener_);
  for (int fd : wake_) {
    if (fd >= 0) ::close(fd);
  }
}

bool TcpHostPeer::listen(std::string* error) {
  auto failed = [&](const char* what) {
    if (error != nullptr) *error = std::string(what) + ": " + std::strerror(errno);
    return false;
  };
  if (wake_[0] < 0 && ::pipe2(wake_, O_CLOEXEC) != 0) return failed("pipe");
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return failed("socket");
  int one = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(options_.port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // never reachable from outside this machine
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    return failed("bind");
  }
  if (::listen(listener_, 4) != 0) return failed("listen");
  socklen_t len = sizeof addr;
  if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    return failed("getsockname");
  }
  port_ = ntohs(addr.sin_port);
  return true;
}

bool TcpHostPeer::start(std::string* error) {
  if (listener_ < 0 && !listen(error)) return false;
  thread_ = std::thread([this] { serve(); });
  return true;
}

void TcpHostPeer::stop() {
  if (!stopping_.exchange(true) && wake_[1] >= 0) {
    char c = 1;
    while (::write(wake_[1], &c, 1) < 0 && errno == EINTR) {
    }
  }
  {
    std::lock_guard<std::mutex> guard(activeMutex_);
    if (active_ >= 0) ::shutdown(active_, SHUT_RDWR);
  }
  if (thread_.joinable()) thread_.join();
}

void TcpHostPeer::serve() {
  while (!stopping_.load()) {
    pollfd p[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    int n = ::poll(p, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || p[1].revents != 0) break;
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    {
      // A stop after this sees the connection; one before it is seen here.
      std::lock_guard<std::mutex> guard(activeMutex_);
      if (stopping_.load()) {
        ::close(fd);
        break;
      }
      active_ = fd;
    }
    serveConnection(fd);
    {
      std::lock_guard<std::mutex> guard(activeMutex_);
      active_ = -1;
    }
    ::close(fd);
    served_.fetch_add(1);
  }
}

void TcpHostPeer::serveConnection(int fd) {
  PeerStream s(fd, wake_[0], options_);
  ServerSide server(options_);
  uint8_t* pdu = server.pdu();
  EI_A eia{};
  RequestData request;
  for (;;) {
    uint8_t head[KYTT_TRAILER_SIZE];
    if (s.awaitMessage() != Got::Ok || s.read(head, 2) != Got::Ok) break;
    uint16_t ll = be16(head);
    if (ll == KYTT_TRAILER_SIZE) {
      if (s.read(head + 2, 3) != Got::Ok || be16(head + 2) != KYTT_DE_TRAILER) break;
      if (head[4] == KYTT_TRAILER_TERMINATION) break;
      // An empty status PDU is answered by one.
      if (!s.writeTrailer(KYTT_TRAILER_CHANGE_DIRECTION)) break;
      continue;
    }
    if (ll < 6 || ll > KYTT_ENVELOPE_SIZE) break;
    std::memcpy(pdu, head, 2);
    if (s.read(pdu + 2, ll - 2u) != Got::Ok || kyttnthl(pdu, ll) != KYTT_CDE_OK) break;
    uint16_t id = kyttgid(pdu);
    if (id == KYTT_DE_AD_PDU) {
      uint32_t length = 0;
      if (!kyttran::readContentLength(pdu, ll, &length) || length > kMaxData) break;
      DBD* d = request.prepare(length);
      if (d == nullptr || s.read(d->data, length) != Got::Ok) break;
    }
    if (s.read(head, KYTT_TRAILER_SIZE) != Got::Ok || be16(head) != KYTT_TRAILER_SIZE ||
        be16(head + 2) != KYTT_DE_TRAILER) {
      break;
    }
    bool sent = false;
    if (id == KYTT_DE_CR_PDU && !server.connected()) {
      sent = server.indicate(KYTT_CONNECT_INDICATION, nullptr, eia)
                 ? s.writeMessage(pdu, nullptr, 0)
                 : sendErrorReport(s, pdu, eia);
    } else if (id == KYTT_DE_AD_PDU && server.connected()) {
      DBD& d = request.dbd();
      if (!server.indicate(KYTT_DELIVER_INDICATION, &d, eia)) {
        sent = sendErrorReport(s, pdu, eia);
      } else if (kyttgid(pdu) == 0) {
        sent = s.writeTrailer(KYTT_TRAILER_CHANGE_DIRECTION);
      } else {
        sent = s.writeMessage(pdu, d.data, d.data_length);
      }
    }
    if (!sent) break;
  }
  // A client that goes away without the termination trailer ends its session all the same.
  if (server.connected()) server.indicate(KYTT_DISCONNECT_INDICATION, nullptr, eia);
}

} // namespace testkit
