// The baseline of the round-trip benchmarks: a client and an echoing server thread on one raw
// TCP connection on 127.0.0.1, framed by a fixed size.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <thread>
#include <vector>

namespace bench {

inline bool sendAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

inline bool recvAll(int fd, char* p, std::size_t n) {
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

} // namespace bench
