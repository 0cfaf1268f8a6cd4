// Test fixture: a scripted partner on 127.0.0.1 that serves one connection with bytes the test
// chooses, to show how the module meets a partner that breaks off, stalls or misbehaves.
#pragma once

#include <kyttran/areas.h>
#include <kyttran/de.h>
#include <kyttran/pdu.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace kytipo_test {

using Bytes = std::vector<uint8_t>;

// The left operand is taken by value and extended, so calls can be chained, as in envelope + data
// + trailer, without changing the arrays they are built from.
inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Cuts a message short for a partner that breaks off inside it; n must not exceed b.size().
inline Bytes head(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + n); }

// The length is read while the envelope is still in host order, since kytthtn converts it in
// place; the array passed in is changed as well.
inline Bytes networkOrder(uint8_t* envelope) {
  uint16_t ll = kyttgll(envelope);
  kytthtn(envelope);
  return Bytes(envelope, envelope + ll);
}

inline Bytes trailer(uint8_t function = KYTT_TRAILER_CHANGE_DIRECTION) {
  uint8_t t[KYTT_TRAILER_SIZE];
  kyttran::buildTrailer(t, function);
  return networkOrder(t);
}

inline Bytes connectConfirm() {
  SPPA s{};
  s.sp_timeout = 600;
  s.server_sys_type = '2';
  s.server_security_method = KYTT_METHOD_NONE;
  uint8_t envelope[KYTT_ENVELOPE_SIZE] = {};
  kyttran::buildConnectConfirm(envelope, s);
  return networkOrder(envelope);
}

// Gives the envelope alone. For a whole reply the test adds contentLength bytes of data and a
// trailer; fewer bytes make a partner that breaks off.
inline Bytes replyEnvelope(uint32_t contentLength) {
  SPPA s{};
  s.encryption = KYTT_METHOD_NONE;
  s.authentication = KYTT_METHOD_NONE;
  DBD d{};
  d.data_length = contentLength;
  uint8_t envelope[KYTT_ENVELOPE_SIZE] = {};
  kyttgad(envelope, &s, &d, "");
  return networkOrder(envelope);
}

inline Bytes errorReport(const EI_A& eia) {
  uint8_t envelope[KYTT_ENVELOPE_SIZE] = {};
  kyttran::buildErrorReport(envelope, eia);
  return networkOrder(envelope);
}

// The script runs on a thread of its own. The port is known once the constructor returns, and the
// destructor wakes the thread from its polls through the release pipe.
class WirePeer {
public:
  using Script = std::function<void(WirePeer&)>;

  explicit WirePeer(Script script, const char* address = "127.0.0.1") {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    ::inet_pton(AF_INET, address, &addr.sin_addr);
    socklen_t len = sizeof addr;
    // The port in addr is still 0, so bind takes a free one and getsockname writes it back for
    // port().
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::pipe2(release_, O_CLOEXEC) != 0) {
      std::abort();
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this, script] {
      // Polls before accepting, so a test whose client never connects can still end the thread.
      if (!waitReadable(listener_)) return;
      fd_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd_ < 0) return;
      script(*this);
      closeConnection();
    });
  }

  ~WirePeer() {
    // Nobody reads this byte, so the pipe stays readable and every later wait fails at once. The
    // descriptors are closed after the join, when the thread no longer uses them.
    char c = 1;
    (void)!::write(release_[1], &c, 1);
    thread_.join();
    ::close(listener_);
    ::close(release_[0]);
    ::close(release_[1]);
  }

  uint16_t port() const { return port_; }

  // Reads one message of the client, up to and including its trailer; false when the
  // connection ended first.
  bool readMessage() {
    for (;;) {
      uint8_t segment[KYTT_ENVELOPE_SIZE];
      if (!read(segment, 2)) return false;
      // The length counts its own two bytes: 01 2C is 300, so 298 more bytes are read.
      uint16_t ll = static_cast<uint16_t>((segment[0] << 8) | segment[1]);
      if (ll < 5 || ll > KYTT_ENVELOPE_SIZE || !read(segment + 2, ll - 2u)) return false;
      uint16_t id = static_cast<uint16_t>((segment[2] << 8) | segment[3]);
      if (id == KYTT_DE_TRAILER) return true;
      if (id != KYTT_DE_AD_PDU) continue;
      uint32_t length = 0;
      if (kyttnthl(segment, ll) != 0 || !kyttran::readContentLength(segment, ll, &length)) {
        return false;
      }
      // The data behind an AD-PDU has no header of its own; it is read away so that the next round
      // starts at a header.
      std::vector<uint8_t> data(length);
      if (length != 0 && !read(data.data(), length)) return false;
    }
  }

  void write(const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      // MSG_NOSIGNAL turns a connection closed by the client into an error return instead of a
      // signal that would end the test process.
      ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  // Keeps the connection open without a word until the test ends.
  void hold() { waitReadable(-1); }

  void closeConnection() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second call harmless when the script has already closed the connection.
    fd_ = -1;
  }

private:
  // Waits for fd (or only for the release when fd is -1); false once the test releases.
  bool waitReadable(int fd) {
    pollfd p[2] = {{release_[0], POLLIN, 0}, {fd, POLLIN, 0}};
    int n = ::poll(p, fd >= 0 ? 2 : 1, 30000);
    // A release wins over waiting data, and 30 seconds without either count as a release.
    return n > 0 && p[0].revents == 0;
  }

  bool read(uint8_t* out, std::size_t n) {
    std::size_t have = 0;
    while (have < n) {
      if (!waitReadable(fd_)) return false;
      ssize_t got = ::recv(fd_, out + have, n - have, 0);
      if (got <= 0) return false;
      have += static_cast<std::size_t>(got);
    }
    return true;
  }

  int listener_ = -1;
  int fd_ = -1;
  int release_[2] = {-1, -1};
  uint16_t port_ = 0;
  std::thread thread_;
};

} // namespace kytipo_test
