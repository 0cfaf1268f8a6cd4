// Socket I/O with a time-out on every wait; errors are Winsock numbers. Sends and reads never
// block; only the wait for a partner's next message is a read that blocks, bounded by the
// socket's receive time-out.
#include "tcp_stream.h"

#include "socket_errors.h"

#include <kyttran/trace.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

namespace ipo {

namespace {

constexpr std::size_t kReadAhead = 16384;
constexpr const char* kTag = "KYTIPO";

int toMilliseconds(int seconds) {
  if (seconds <= 0) return 0;
  if (seconds > INT_MAX / 1000) return INT_MAX;
  return seconds * 1000;
}

// What the host field names as a dotted address: a leading digit other than 0 and a dot.
bool looksDotted(const char* host) {
  return host[0] >= '1' && host[0] <= '9' && std::strchr(host, '.') != nullptr;
}

} // namespace

Lookup lookUpHost(const char* host, uint16_t port) {
  Lookup out;
  out.address.sin_family = AF_INET;
  out.address.sin_port = htons(port);
  // The numeric address is used directly: a reverse lookup would fail wherever no name
  // server knows the address, though the address itself is all a connection needs.
  if (looksDotted(host) && inet_pton(AF_INET, host, &out.address.sin_addr) == 1) return out;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  errno = 0;
  int eai = host[0] == '\0' ? EAI_NONAME : getaddrinfo(host, nullptr, &hints, &found);
  if (eai != 0) {
    out.error = resolverErrorCode(eai, errno);
    return out;
  }
  std::memcpy(&out.address.sin_addr, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr,
              sizeof out.address.sin_addr);
  freeaddrinfo(found);
  return out;
}

TcpStream::TcpStream() : ahead_(new unsigned char[kReadAhead]) {}

TcpStream::~TcpStream() { close(); }

void TcpStream::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  aheadStart_ = aheadEnd_ = 0;
  hasDeadline_ = false;
  blocking_ = false;
  receiveTimeout_ = 0;
  deferred_ = 0;
}

// Connected: reads may block from now on, each call saying whether it waits.
void TcpStream::becomeBlocking() {
  int flags = ::fcntl(fd_, F_GETFL);
  blocking_ = flags >= 0 && ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

uint32_t TcpStream::open(const sockaddr_in& address, bool noDelay, int timeoutSeconds,
                         uint32_t* error) {
  close();
  *error = 0;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    *error = socketErrorCode(errno);
    return 12;
  }
  fd_ = fd;
  noDelay_ = noDelay;
  if (noDelay) {
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    becomeBlocking();
    return 0;
  }
  if (errno != EINPROGRESS) {
    *error = socketErrorCode(errno);
    return 13;
  }
  // The connect itself is bounded too: an address that never answers must not hang the caller.
  Wait w = waitFor(POLLOUT, timeoutSeconds, error);
  if (w == Wait::Timeout) *error = kWsaTimedOut;
  if (w != Wait::Ready) return 13;
  int soError = 0;
  socklen_t len = sizeof soError;
  if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) soError = errno;
  if (soError != 0) {
    *error = socketErrorCode(soError);
    return 13;
  }
  becomeBlocking();
  return 0;
}

void TcpStream::startDeadline(int seconds) {
  hasDeadline_ = true;
  deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(toMilliseconds(seconds));
}

// The wait's own time-out, cut to what is left of the message's deadline.
int TcpStream::waitMilliseconds(int timeoutSeconds) const {
  int ms = toMilliseconds(timeoutSeconds);
  if (!hasDeadline_) return ms;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline_ - std::chrono::steady_clock::now());
  if (left.count() <= 0) return 0;
  return left.count() < ms ? static_cast<int>(left.count()) : ms;
}

TcpStream::Wait TcpStream::waitFor(short events, int timeoutSeconds, uint32_t* error) {
  pollfd p{fd_, events, 0};
  for (;;) {
    int n = ::poll(&p, 1, waitMilliseconds(timeoutSeconds));
    if (n > 0) return Wait::Ready;
    if (n == 0) return Wait::Timeout;
    if (errno == EINTR) continue;
    *error = socketErrorCode(errno);
    return Wait::Failed;
  }
}

// After a call that moved no bytes: true when it is worth calling again (interrupted, or the socket
// became ready within the time-out); otherwise r says why not.
bool TcpStream::awaitRetry(short events, int timeoutSeconds, IoResult& r) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) {
    r.end = IoEnd::Failed;
    r.error = socketErrorCode(errno);
    return false;
  }
  Wait w = waitFor(events, timeoutSeconds, &r.error);
  if (w == Wait::Timeout) {
    r.end = IoEnd::Timeout;
    r.error = kWsaTimedOut;
    return false;
  }
  if (w == Wait::Failed) {
    r.end = IoEnd::Failed;
    return false;
  }
  return true;
}

IoResult TcpStream::readSome(void* out, std::size_t n, int timeoutSeconds) {
  IoResult r;
  if (deferred_ != 0) {
    // What the wait's own read met is told where a read after a wait would have met it.
    r.end = deferred_ < 0 ? IoEnd::Closed : IoEnd::Failed;
    if (deferred_ > 0) r.error = socketErrorCode(deferred_);
    deferred_ = 0;
    return r;
  }
  for (;;) {
    ssize_t got = ::recv(fd_, out, n, MSG_DONTWAIT);
    if (got > 0) {
      r.bytes = static_cast<std::size_t>(got);
      return r;
    }
    if (got == 0) {
      r.end = IoEnd::Closed;
      return r;
    }
    if (!awaitRetry(POLLIN, timeoutSeconds, r)) return r;
  }
}

IoResult TcpStream::receive(void* out, std::size_t n, int timeoutSeconds, FILE* trace,
                            std::size_t maxPiece) {
  IoResult r;
  auto* dest = static_cast<unsigned char*>(out);
  if (fd_ < 0) {
    r.end = IoEnd::Failed;
    r.error = socketErrorCode(ENOTCONN);
    return r;
  }
  while (r.bytes < n) {
    std::size_t want = n - r.bytes;
    if (aheadStart_ < aheadEnd_) {
      std::size_t take = aheadEnd_ - aheadStart_ < want ? aheadEnd_ - aheadStart_ : want;
      std::memcpy(dest + r.bytes, ahead_.get() + aheadStart_, take);
      aheadStart_ += take;
      r.bytes += take;
      continue;
    }
    if (want > maxPiece) want = maxPiece;
    IoResult part;
    if (want < kReadAhead) {
      part = readSome(ahead_.get(), kReadAhead, timeoutSeconds);
      aheadStart_ = 0;
      aheadEnd_ = part.bytes;
    } else {
      part = readSome(dest + r.bytes, want, timeoutSeconds);
      r.bytes += part.bytes;
    }
    if (!part.complete()) {
      r.end = part.end;
      r.error = part.error;
      kyttfprintf(trace, "%s_rcv %d bytes already received; %d bytes remaining.\n", kTag,
                  static_cast<int>(r.bytes), static_cast<int>(n - r.bytes));
      return r;
    }
    kyttfprintf(trace, "%s_rcv %d bytes received.\n", kTag, static_cast<int>(part.bytes));
  }
  return r;
}

IoResult TcpStream::awaitData(int timeoutSeconds) {
  IoResult r;
  if (fd_ < 0) {
    r.end = IoEnd::Failed;
    r.error = socketErrorCode(ENOTCONN);
    return r;
  }
  if (aheadStart_ < aheadEnd_ || deferred_ != 0) return r;
  if (blocking_ && !hasDeadline_ && timeoutSeconds > 0) return readAhead(timeoutSeconds);
  Wait w = waitFor(POLLIN, timeoutSeconds, &r.error);
  if (w == Wait::Timeout) {
    r.end = IoEnd::Timeout;
    r.error = kWsaTimedOut;
  } else if (w == Wait::Failed) {
    r.end = IoEnd::Failed;
  }
  return r;
}

// The wait for a message as one blocking read into the read-ahead: the partner's first bytes
// end it as a readable socket would, the socket's receive time-out as the wait's own would.
IoResult TcpStream::readAhead(int timeoutSeconds) {
  IoResult r;
  if (receiveTimeout_ != timeoutSeconds) {
    timeval limit{timeoutSeconds, 0};
    if (::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0) {
      r.end = IoEnd::Failed;
      r.error = socketErrorCode(errno);
      return r;
    }
    receiveTimeout_ = timeoutSeconds;
  }
  for (;;) {
    ssize_t got = ::recv(fd_, ahead_.get(), kReadAhead, 0);
    if (got > 0) {
      aheadStart_ = 0;
      aheadEnd_ = static_cast<std::size_t>(got);
      return r;
    }
    if (got == 0) {
      deferred_ = -1;
      return r;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      r.end = IoEnd::Timeout;
      r.error = kWsaTimedOut;
      return r;
    }
    deferred_ = errno;
    return r;
  }
}

IoResult TcpStream::receiveAvailable(void* out, std::size_t n, int timeoutSeconds) {
  IoResult r;
  if (fd_ < 0 || n == 0) return r;
  if (aheadStart_ < aheadEnd_) {
    std::size_t take = aheadEnd_ - aheadStart_ < n ? aheadEnd_ - aheadStart_ : n;
    std::memcpy(out, ahead_.get() + aheadStart_, take);
    aheadStart_ += take;
    r.bytes = take;
    return r;
  }
  return readSome(out, n, timeoutSeconds);
}

bool TcpStream::sendAll(iovec* parts, std::size_t count, bool more, int timeoutSeconds,
                        IoResult& r) {
  while (count > 0) {
    if (parts->iov_len == 0) {
      ++parts;
      --count;
      continue;
    }
    msghdr m{};
    m.msg_iov = parts;
    m.msg_iovlen = count;
    ssize_t sent = ::sendmsg(fd_, &m, MSG_NOSIGNAL | MSG_DONTWAIT | (more ? MSG_MORE : 0));
    if (sent < 0) {
      if (!awaitRetry(POLLOUT, timeoutSeconds, r)) return false;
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

IoResult TcpStream::sendMessage(const void* head, std::size_t headLength, const void* data,
                                std::size_t dataLength, const void* tail, std::size_t tailLength,
                                int timeoutSeconds, FILE* trace, std::size_t maxPiece) {
  IoResult r;
  if (fd_ < 0) {
    r.end = IoEnd::Failed;
    r.error = socketErrorCode(ENOTCONN);
    return r;
  }
  const auto* p = static_cast<const uint8_t*>(data);
  bool first = true;
  bool pieces = false;
  do {
    std::size_t piece = dataLength - r.bytes < maxPiece ? dataLength - r.bytes : maxPiece;
    bool last = r.bytes + piece == dataLength;
    if (dataLength > 0) {
      kyttfprintf(trace, "%s_snd %d bytes to be sent. %d bytes remaining.\n", kTag,
                  static_cast<int>(piece), static_cast<int>(dataLength - r.bytes));
      kyttfprintf(trace, "%s_snd Try to send %d bytes.\n", kTag, static_cast<int>(piece));
    }
    iovec parts[3] = {{const_cast<void*>(first ? head : nullptr), first ? headLength : 0},
                      {const_cast<uint8_t*>(p + r.bytes), piece},
                      {const_cast<void*>(last ? tail : nullptr), last ? tailLength : 0}};
    if (!sendAll(parts, 3, !last, timeoutSeconds, r)) return r;
    if (dataLength > 0)
      kyttfprintf(trace, "%s_snd %d bytes sent.\n", kTag, static_cast<int>(piece));
    r.bytes += piece;
    pieces = pieces || !first || !last;
    first = false;
  } while (r.bytes < dataLength);
  // A message of one piece leaves in one segment with nothing unacknowledged before it; the
  // end of a longer one is pushed as send does.
  if (pieces) pushMessageEnd();
  return r;
}

// The trailer ends a message, and the partner sends nothing before it has the whole message:
// holding its last bytes back for coalescing would only wait for the partner's delayed
// acknowledgement. Switching coalescing off for a moment sends them; it then stays as the
// profile chose.
void TcpStream::pushMessageEnd() {
  if (noDelay_) return;
  int on = 1;
  int off = 0;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &off, sizeof off);
}

} // namespace ipo
