// The accepting side of the stand-in: a loopback listener that turns each allocate into a
// pending conversation and lets the partner program answer its attach.
#include "conversation_internal.h"

#include <cpic/Listener.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cpic {

using namespace detail;

Attach::~Attach() { wipe(); }

void Attach::wipe() { explicit_bzero(password, sizeof password); }

Listener::~Listener() { close(); }

bool Listener::open(uint16_t port) {
  close();
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return false;
  }
  fd_ = fd;
  port_ = ntohs(a.sin_port);
  return true;
}

void Listener::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  port_ = 0;
}

namespace {

// Reads one length-prefixed text of the attach into out (size max + 1).
bool takeText(const std::vector<uint8_t>& p, std::size_t& at, char* out, std::size_t max) {
  if (at >= p.size()) return false;
  std::size_t n = p[at++];
  if (n > max || at + n > p.size()) return false;
  std::memcpy(out, p.data() + at, n);
  out[n] = '\0';
  at += n;
  return true;
}

bool parseAttach(const std::vector<uint8_t>& p, Attach& a) {
  if (p.empty()) return false;
  a.securityType = p[0];
  std::size_t at = 1;
  return takeText(p, at, a.tpName, CPIC_MAX_TP_NAME) &&
         takeText(p, at, a.userId, CPIC_MAX_SECURITY_VALUE) &&
         takeText(p, at, a.password, CPIC_MAX_SECURITY_VALUE) && at == p.size();
}

} // namespace

CM_INT32 Listener::accept(unsigned char* id, Attach& attach, int waitSeconds,
                          int conversationWaitSeconds) {
  attach.wipe();
  if (fd_ < 0 || id == nullptr) return CM_PROGRAM_PARAMETER_CHECK;
  for (;;) {
    pollfd p{fd_, POLLIN, 0};
    int n = ::poll(&p, 1, waitSeconds > 0 ? waitSeconds * 1000 : -1);
    if (n == 0) {
      errno = ETIMEDOUT;
      return CM_PRODUCT_SPECIFIC_ERROR;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return CM_RESOURCE_FAILURE_NO_RETRY;
    int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return CM_RESOURCE_FAILURE_NO_RETRY;
    setNoDelay(fd);
    uint8_t kind = 0;
    std::vector<uint8_t> payload;
    int r = readFrame(fd, waitSeconds, &kind, payload);
    bool ok = r == 0 && kind == kAttach && parseAttach(payload, attach);
    explicit_bzero(payload.data(), payload.size());
    if (!ok) {
      // Not an allocate of ours: drop it and wait for the next one.
      ::close(fd);
      attach.wipe();
      continue;
    }
    ConversationPtr c = newConversation(id);
    c->fd = fd;
    c->waitSeconds = conversationWaitSeconds;
    c->state = State::PendingAttach;
    c->tpName = attach.tpName;
    return CM_OK;
  }
}

CM_INT32 answerAttach(const unsigned char* id, CM_INT32 code) {
  ConversationPtr c = findConversation(id);
  if (!c) return CM_PROGRAM_PARAMETER_CHECK;
  std::lock_guard lock(c->m);
  if (c->state != State::PendingAttach) return CM_PROGRAM_PARAMETER_CHECK;
  uint32_t v = static_cast<uint32_t>(code);
  uint8_t bytes[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                      static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  int w = writeFrame(c->fd, kAttachReply, bytes, sizeof bytes);
  if (w != 0 || code != CM_OK) {
    endConversation(id, *c);
    return w == 0 ? CM_OK : CM_RESOURCE_FAILURE_NO_RETRY;
  }
  c->state = State::Receive;
  return CM_OK;
}

CM_INT32 setPacing(const unsigned char* conversationId, const Pacing& pacing) {
  try {
    ConversationPtr c = findConversation(conversationId);
    if (!c) return CM_PROGRAM_PARAMETER_CHECK;
    std::lock_guard lock(c->m);
    c->pacing = pacing;
    c->pacedBytes = 0;
    return CM_OK;
  } catch (...) {
    return CM_PRODUCT_SPECIFIC_ERROR;
  }
}

} // namespace cpic
