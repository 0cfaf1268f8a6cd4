// Frame reading and writing over the conversation's socket, with the conversation's wait bound.
#include "conversation_internal.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace cpic::detail {
namespace {

using Clock = std::chrono::steady_clock;

int waitReadable(int fd, Clock::time_point deadline, bool bounded) {
  for (;;) {
    int ms = -1;
    if (bounded) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      ms = left.count() < 0 ? 0 : static_cast<int>(left.count());
    }
    pollfd p{fd, POLLIN, 0};
    int n = ::poll(&p, 1, ms);
    if (n > 0) return 0;
    if (n == 0) {
      errno = ETIMEDOUT;
      return kTimedOut;
    }
    if (errno != EINTR) return kEof;
  }
}

int readFull(int fd, void* buffer, std::size_t n, Clock::time_point deadline, bool bounded) {
  auto* p = static_cast<uint8_t*>(buffer);
  while (n > 0) {
    if (int w = waitReadable(fd, deadline, bounded); w != 0) return w;
    ssize_t got = ::recv(fd, p, n, 0);
    if (got == 0) {
      errno = ECONNRESET;
      return kEof;
    }
    if (got < 0) {
      if (errno == EINTR) continue;
      return kEof;
    }
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return 0;
}

} // namespace

int writeFrame(int fd, uint8_t kind, const void* data, std::size_t length) {
  uint8_t header[5] = {kind, static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                       static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
  // Header and payload go out in one write where they fit, so that a record is one segment.
  std::vector<uint8_t> frame(header, header + sizeof header);
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (length > 0) frame.insert(frame.end(), bytes, bytes + length);
  const uint8_t* p = frame.data();
  std::size_t left = frame.size();
  int result = 0;
  while (left > 0) {
    ssize_t sent = ::send(fd, p, left, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      result = kEof;
      break;
    }
    p += sent;
    left -= static_cast<std::size_t>(sent);
  }
  int saved = errno;
  // The frame may carry an attach with the password.
  explicit_bzero(frame.data(), frame.size());
  errno = saved;
  return result;
}

int writeRecord(Conversation& c, uint8_t kind, const void* data, std::size_t length) {
  if (c.pacing.mode == Pacing::Mode::Whole) return writeFrame(c.fd, kind, data, length);
  std::vector<uint8_t> frame{kind, static_cast<uint8_t>(length >> 24),
                             static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 8),
                             static_cast<uint8_t>(length)};
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (length > 0) frame.insert(frame.end(), bytes, bytes + length);
  for (uint8_t b : frame) {
    std::size_t at = c.pacedBytes++;
    if (at >= c.pacing.fromByte) {
      if (c.pacing.mode == Pacing::Mode::Stall) continue;
      // The pause ends early when the other side goes away.
      pollfd p{c.fd, POLLRDHUP, 0};
      if (::poll(&p, 1, c.pacing.dripMilliseconds) > 0) {
        errno = ECONNRESET;
        return kEof;
      }
    }
    ssize_t sent;
    do {
      sent = ::send(c.fd, &b, 1, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent != 1) return kEof;
  }
  return 0;
}

int readFrame(int fd, int waitSeconds, uint8_t* kind, std::vector<uint8_t>& payload) {
  bool bounded = waitSeconds > 0;
  Clock::time_point deadline = Clock::now() + std::chrono::seconds(waitSeconds);
  uint8_t header[5];
  if (int r = readFull(fd, header, sizeof header, deadline, bounded); r != 0) return r;
  uint32_t length = (uint32_t{header[1]} << 24) | (uint32_t{header[2]} << 16) |
                    (uint32_t{header[3]} << 8) | header[4];
  if (length > CPIC_MAX_RECORD) {
    errno = EPROTO;
    return kEof;
  }
  *kind = header[0];
  payload.assign(length, 0);
  if (length == 0) return 0;
  return readFull(fd, payload.data(), length, deadline, bounded);
}

bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

void setNoDelay(int fd) {
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

} // namespace cpic::detail
