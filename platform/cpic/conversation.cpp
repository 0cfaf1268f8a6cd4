// The conversation calls of the CPI-C stand-in: set-up, allocate, send, receive, deallocate and
// send error over the framed records of a loopback TCP connection.
#include "conversation_internal.h"

#include <kyt/EntryBoundary.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace cpic::detail {
namespace {

std::mutex gTableLock;
std::map<uint64_t, ConversationPtr> gTable;
uint64_t gNextId = 1;
std::atomic<bool> gStarted{false};

uint64_t idValue(const unsigned char* id) {
  uint64_t v = 0;
  for (int i = 0; i < CPIC_CONVERSATION_ID_SIZE; ++i) v = (v << 8) | id[i];
  return v;
}

} // namespace

Conversation::~Conversation() {
  wipePassword();
  if (fd >= 0) ::close(fd);
}

void Conversation::wipePassword() {
  explicit_bzero(password, sizeof password);
  passwordLength = 0;
}

ConversationPtr newConversation(unsigned char* id) {
  auto c = std::make_shared<Conversation>();
  std::lock_guard lock(gTableLock);
  uint64_t v = gNextId++;
  for (int i = CPIC_CONVERSATION_ID_SIZE - 1; i >= 0; --i, v >>= 8)
    id[i] = static_cast<unsigned char>(v);
  gTable[idValue(id)] = c;
  return c;
}

ConversationPtr findConversation(const unsigned char* id) {
  if (id == nullptr) return nullptr;
  std::lock_guard lock(gTableLock);
  auto it = gTable.find(idValue(id));
  return it == gTable.end() ? nullptr : it->second;
}

void endConversation(const unsigned char* id, Conversation& c) {
  int saved = errno;
  if (c.fd >= 0) ::close(c.fd);
  c.fd = -1;
  c.wipePassword();
  c.hasRest = false;
  c.rest.clear();
  {
    std::lock_guard lock(gTableLock);
    gTable.erase(idValue(id));
  }
  errno = saved;
}

bool started() { return gStarted.load(); }
void setStarted(bool on) { gStarted.store(on); }

} // namespace cpic::detail

using namespace cpic::detail;
using cpic::isLoopbackHost;
using cpic::SideInfoEntry;

namespace {

void set(CM_INT32* out, CM_INT32 v) {
  if (out != nullptr) *out = v;
}

// Ends the conversation with a code; errno is kept for the caller.
CM_INT32 fail(const unsigned char* id, Conversation& c, CM_INT32 code) {
  endConversation(id, c);
  return code;
}

// The stand-in has no trace of its own: what went wrong inside a call goes to standard error.
void reportThrown(const char* entry, const char* text) noexcept {
  std::fprintf(stderr, "CPI-C stand-in: %s abandoned: %s\n", entry, text);
}

// After a call that threw, its conversation is in no known state: it ends.
void abandonConversation(const unsigned char* id) noexcept {
  try {
    if (ConversationPtr c = findConversation(id)) endConversation(id, *c);
  } catch (...) {
  }
}

// The boundary of a conversation call: one whose body throws ends the conversation it names
// (after the exception its state is unknown) and answers with a product-specific error.
template <typename Body>
void guardedCall(const char* entry, const unsigned char* id, CM_INT32* rc, Body&& body) {
  if (kyt::guardedEntry(
          entry, false,
          [&] {
            body();
            return true;
          },
          reportThrown))
    return;
  if (id != nullptr) abandonConversation(id);
  set(rc, CM_PRODUCT_SPECIFIC_ERROR);
}

CM_INT32 frameFailure(int r) {
  return r == kTimedOut ? CM_PRODUCT_SPECIFIC_ERROR : CM_RESOURCE_FAILURE_NO_RETRY;
}

// What arrived while this side holds the turn: only a program error, an abend or the end of
// the partner may come; records older than our own program error are dropped.
CM_INT32 checkIncoming(const unsigned char* id, Conversation& c) {
  while (c.fd >= 0 && readable(c.fd)) {
    uint8_t kind = 0;
    std::vector<uint8_t> payload;
    if (int r = readFrame(c.fd, c.waitSeconds, &kind, payload); r != 0)
      return fail(id, c, frameFailure(r));
    if (c.purging) {
      if (kind == kPurged) c.purging = false;
      continue;
    }
    switch (kind) {
      case kAbend:
        return fail(id, c, CM_DEALLOCATED_ABEND);
      case kProgramError:
        if (writeFrame(c.fd, kPurged, nullptr, 0) != 0)
          return fail(id, c, CM_RESOURCE_FAILURE_NO_RETRY);
        c.state = State::Receive;
        return CM_PROGRAM_ERROR_PURGING;
      case kPurged:
        continue;
      default:
        errno = EPROTO;
        return fail(id, c, CM_RESOURCE_FAILURE_NO_RETRY);
    }
  }
  return CM_OK;
}

CM_INT32 connectTo(Conversation& c, const SideInfoEntry& d) {
  if (!isLoopbackHost(d.host)) {
    errno = EACCES;
    return CM_PARAMETER_ERROR;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  std::string port = std::to_string(d.port);
  if (getaddrinfo(d.host.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr) {
    errno = EHOSTUNREACH;
    return CM_ALLOCATE_FAILURE_NO_RETRY;
  }
  CM_INT32 result = CM_ALLOCATE_FAILURE_RETRY;
  int saved = ECONNREFUSED;
  for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
    bool loop =
        (a->ai_family == AF_INET &&
         (ntohl(reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr) >> 24) == 127) ||
        (a->ai_family == AF_INET6 &&
         IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr));
    if (!loop) continue;
    int fd = ::socket(a->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
      saved = errno;
      continue;
    }
    int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (r != 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int n = ::poll(&p, 1, c.waitSeconds > 0 ? c.waitSeconds * 1000 : -1);
      if (n == 0) {
        ::close(fd);
        saved = ETIMEDOUT;
        result = CM_PRODUCT_SPECIFIC_ERROR;
        break;
      }
      int err = 0;
      socklen_t len = sizeof err;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
      r = err == 0 ? 0 : -1;
      errno = err;
    }
    if (r != 0) {
      saved = errno;
      ::close(fd);
      continue;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    setNoDelay(fd);
    c.fd = fd;
    result = CM_OK;
    break;
  }
  freeaddrinfo(found);
  if (result != CM_OK) errno = saved;
  return result;
}

// The attach payload: security type, then partner program, user ID and password, each as a
// length byte and its characters.
std::vector<uint8_t> attachPayload(const Conversation& c, const std::string& tp) {
  std::vector<uint8_t> p;
  p.push_back(static_cast<uint8_t>(c.securityType));
  auto add = [&p](const char* s, std::size_t n) {
    p.push_back(static_cast<uint8_t>(n));
    p.insert(p.end(), s, s + n);
  };
  add(tp.data(), tp.size());
  add(c.userId.data(), c.userId.size());
  add(c.password, c.passwordLength);
  return p;
}

bool validText(const char* text, const CM_INT32* length, CM_INT32 max) {
  return length != nullptr && *length >= 0 && *length <= max && (text != nullptr || *length == 0);
}

} // namespace

static int cpicStartupBody(uint16_t version) {
  if (version != 1) {
    errno = EINVAL;
    return 1;
  }
  std::string path = cpic::sideInfoPath();
  if (path.empty()) {
    errno = ENOENT;
    return 1;
  }
  int fd =
      ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); // a FIFO must not hold the start
  if (fd < 0) return 1;
  ::close(fd);
  setStarted(true);
  return 0;
}

static int cpicCleanupBody(void) {
  if (!started()) {
    errno = EINVAL;
    return 1;
  }
  setStarted(false);
  return 0;
}

static void cminitBody(unsigned char* id, const char* symDest, CM_INT32* rc) {
  if (id == nullptr || symDest == nullptr) return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  std::string name(symDest, strnlen(symDest, CPIC_SYM_DEST_SIZE));
  auto entry = cpic::findSideInfo(cpic::sideInfoPath(), name);
  if (!entry) {
    errno = ENOENT;
    return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  }
  ConversationPtr c = newConversation(id);
  c->destination = *entry;
  c->tpName = entry->tpName;
  c->waitSeconds = entry->waitSeconds;
  set(rc, CM_OK);
}

namespace {

// Runs a set call on a conversation that is initialized but not yet allocated.
template <typename F>
void setting(const unsigned char* id, CM_INT32* rc, F f) {
  ConversationPtr c = findConversation(id);
  if (!c) return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  std::lock_guard lock(c->m);
  if (c->state != State::Initialized) return set(rc, CM_PROGRAM_STATE_CHECK);
  set(rc, f(*c));
}

} // namespace

static void cmsslBody(const unsigned char* id, const CM_INT32* level, CM_INT32* rc) {
  setting(id, rc, [level](Conversation&) {
    return level != nullptr && *level == CM_NONE ? CM_OK : CM_PROGRAM_PARAMETER_CHECK;
  });
}

static void cmstpnBody(const unsigned char* id, const char* tp, const CM_INT32* length,
                       CM_INT32* rc) {
  setting(id, rc, [&](Conversation& c) {
    if (!validText(tp, length, CPIC_MAX_TP_NAME) || *length == 0) return CM_PROGRAM_PARAMETER_CHECK;
    c.tpName.assign(tp, static_cast<std::size_t>(*length));
    return CM_OK;
  });
}

static void cmscstBody(const unsigned char* id, const CM_INT32* type, CM_INT32* rc) {
  setting(id, rc, [type](Conversation& c) {
    if (type == nullptr || *type < CM_SECURITY_NONE || *type > CM_SECURITY_PROGRAM)
      return CM_PROGRAM_PARAMETER_CHECK;
    c.securityType = *type;
    return CM_OK;
  });
}

static void cmscsuBody(const unsigned char* id, const char* user, const CM_INT32* length,
                       CM_INT32* rc) {
  setting(id, rc, [&](Conversation& c) {
    if (!validText(user, length, CPIC_MAX_SECURITY_VALUE)) return CM_PROGRAM_PARAMETER_CHECK;
    c.userId.assign(user, static_cast<std::size_t>(*length));
    return CM_OK;
  });
}

static void cmscspBody(const unsigned char* id, const char* password, const CM_INT32* length,
                       CM_INT32* rc) {
  setting(id, rc, [&](Conversation& c) {
    if (!validText(password, length, CPIC_MAX_SECURITY_VALUE)) return CM_PROGRAM_PARAMETER_CHECK;
    c.wipePassword();
    if (*length > 0) std::memcpy(c.password, password, static_cast<std::size_t>(*length));
    c.passwordLength = static_cast<std::size_t>(*length);
    return CM_OK;
  });
}

static void cpicSetDefaultWaitBody(const unsigned char* id, const CM_INT32* seconds, CM_INT32* rc) {
  setting(id, rc, [seconds](Conversation& c) {
    if (seconds == nullptr || *seconds < 0) return CM_PROGRAM_PARAMETER_CHECK;
    if (c.destination.waitSeconds == 0) c.waitSeconds = *seconds;
    return CM_OK;
  });
}

static void cmallcBody(const unsigned char* id, CM_INT32* rc) {
  ConversationPtr c = findConversation(id);
  if (!c) return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  std::lock_guard lock(c->m);
  if (c->state != State::Initialized) return set(rc, CM_PROGRAM_STATE_CHECK);
  if (CM_INT32 r = connectTo(*c, c->destination); r != CM_OK) return set(rc, fail(id, *c, r));
  std::vector<uint8_t> payload = attachPayload(*c, c->tpName);
  int w = writeFrame(c->fd, kAttach, payload.data(), payload.size());
  explicit_bzero(payload.data(), payload.size());
  // The partner has what it needs: no copy of the password outlives the allocate.
  c->wipePassword();
  if (w != 0) return set(rc, fail(id, *c, CM_ALLOCATE_FAILURE_NO_RETRY));
  uint8_t kind = 0;
  std::vector<uint8_t> answer;
  int r = readFrame(c->fd, c->waitSeconds, &kind, answer);
  if (r == kTimedOut) return set(rc, fail(id, *c, CM_PRODUCT_SPECIFIC_ERROR));
  if (r != 0 || kind != kAttachReply || answer.size() != 4) {
    if (r == 0) errno = EPROTO;
    return set(rc, fail(id, *c, CM_ALLOCATE_FAILURE_NO_RETRY));
  }
  CM_INT32 code = static_cast<CM_INT32>((uint32_t{answer[0]} << 24) | (uint32_t{answer[1]} << 16) |
                                        (uint32_t{answer[2]} << 8) | answer[3]);
  if (code != CM_OK) {
    errno = 0;
    return set(rc, fail(id, *c, code));
  }
  c->state = State::Send;
  set(rc, CM_OK);
}

static void cmsstBody(const unsigned char* id, const CM_INT32* type, CM_INT32* rc) {
  ConversationPtr c = findConversation(id);
  if (!c) return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  std::lock_guard lock(c->m);
  if (type == nullptr || *type < CM_BUFFER_DATA || *type > CM_SEND_AND_DEALLOCATE) {
    return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  }
  c->sendType = *type;
  set(rc, CM_OK);
}

static void cmsendBody(const unsigned char* id, const void* buffer, const CM_INT32* length,
                       CM_INT32* rts, CM_INT32* rc) {
  set(rts, CM_REQ_TO_SEND_NOT_RECEIVED);
  ConversationPtr c = findConversation(id);
  if (!c) return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  std::lock_guard lock(c->m);
  if (c->state != State::Send) return set(rc, CM_PROGRAM_STATE_CHECK);
  if (length == nullptr || *length < 0 || *length > CPIC_MAX_RECORD ||
      (buffer == nullptr && *length > 0)) {
    return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  }
  if (CM_INT32 r = checkIncoming(id, *c); r != CM_OK) return set(rc, r);
  uint8_t kind = c->sendType == CM_SEND_AND_PREPARE_TO_RECEIVE ? kRecordTurn
                 : c->sendType == CM_SEND_AND_DEALLOCATE       ? kRecordEnd
                                                               : kRecord;
  if (writeRecord(*c, kind, buffer, static_cast<std::size_t>(*length)) != 0) {
    return set(rc, fail(id, *c, CM_RESOURCE_FAILURE_NO_RETRY));
  }
  if (kind == kRecordTurn) c->state = State::Receive;
  if (kind == kRecordEnd) endConversation(id, *c);
  set(rc, CM_OK);
}

static void cmrcvBody(const unsigned char* id, void* buffer, const CM_INT32* requested,
                      CM_INT32* dataReceived, CM_INT32* receivedLength, CM_INT32* status,
                      CM_INT32* rts, CM_INT32* rc) {
  set(dataReceived, CM_NO_DATA_RECEIVED);
  set(receivedLength, 0);
  set(status, CM_NO_STATUS_RECEIVED);
  set(rts, CM_REQ_TO_SEND_NOT_RECEIVED);
  ConversationPtr c = findConversation(id);
  if (!c) return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  std::lock_guard lock(c->m);
  if (requested == nullptr || *requested < 0 || (buffer == nullptr && *requested > 0)) {
    return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  }
  if (c->state == State::Initialized || c->state == State::PendingAttach) {
    return set(rc, CM_PROGRAM_STATE_CHECK);
  }
  if (c->state == State::DeallocatePending) return set(rc, fail(id, *c, CM_DEALLOCATED_NORMAL));
  if (c->state == State::Send) {
    // A receive while holding the turn hands it over first.
    if (writeFrame(c->fd, kRecordTurn, nullptr, 0) != 0)
      return set(rc, fail(id, *c, CM_RESOURCE_FAILURE_NO_RETRY));
    c->state = State::Receive;
  }
  while (!c->hasRest) {
    uint8_t kind = 0;
    std::vector<uint8_t> payload;
    if (int r = readFrame(c->fd, c->waitSeconds, &kind, payload); r != 0) {
      if (r == kTimedOut) writeFrame(c->fd, kAbend, nullptr, 0);
      return set(rc, fail(id, *c, frameFailure(r)));
    }
    if (c->purging) {
      if (kind == kPurged) c->purging = false;
      continue;
    }
    switch (kind) {
      case kRecord:
      case kRecordTurn:
      case kRecordEnd:
        if (kind == kRecordEnd && payload.empty())
          return set(rc, fail(id, *c, CM_DEALLOCATED_NORMAL));
        c->rest = std::move(payload);
        c->restPos = 0;
        c->restKind = kind;
        c->hasRest = true;
        break;
      case kAbend:
        return set(rc, fail(id, *c, CM_DEALLOCATED_ABEND));
      case kProgramError:
        if (writeFrame(c->fd, kPurged, nullptr, 0) != 0)
          return set(rc, fail(id, *c, CM_RESOURCE_FAILURE_NO_RETRY));
        return set(rc, CM_PROGRAM_ERROR_PURGING);
      case kPurged:
        break;
      default:
        errno = EPROTO;
        return set(rc, fail(id, *c, CM_RESOURCE_FAILURE_NO_RETRY));
    }
  }
  std::size_t left = c->rest.size() - c->restPos;
  std::size_t n =
      left < static_cast<std::size_t>(*requested) ? left : static_cast<std::size_t>(*requested);
  if (n > 0) std::memcpy(buffer, c->rest.data() + c->restPos, n);
  c->restPos += n;
  set(receivedLength, static_cast<CM_INT32>(n));
  if (c->restPos < c->rest.size()) {
    set(dataReceived, CM_INCOMPLETE_DATA_RECEIVED);
    return set(rc, CM_OK);
  }
  set(dataReceived, c->rest.empty() ? CM_NO_DATA_RECEIVED : CM_COMPLETE_DATA_RECEIVED);
  c->hasRest = false;
  c->rest.clear();
  if (c->restKind == kRecordTurn) {
    c->state = State::Send;
    set(status, CM_SEND_RECEIVED);
  } else if (c->restKind == kRecordEnd) {
    c->state = State::DeallocatePending;
  }
  set(rc, CM_OK);
}

static void cmsdtBody(const unsigned char* id, const CM_INT32* type, CM_INT32* rc) {
  ConversationPtr c = findConversation(id);
  if (!c) return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  std::lock_guard lock(c->m);
  if (type == nullptr || (*type != CM_DEALLOCATE_SYNC_LEVEL && *type != CM_DEALLOCATE_ABEND)) {
    return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  }
  c->deallocateType = *type;
  set(rc, CM_OK);
}

static void cmdealBody(const unsigned char* id, CM_INT32* rc) {
  ConversationPtr c = findConversation(id);
  if (!c) return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  std::lock_guard lock(c->m);
  if (c->deallocateType == CM_DEALLOCATE_ABEND) {
    if (c->fd >= 0) writeFrame(c->fd, kAbend, nullptr, 0);
    endConversation(id, *c);
    return set(rc, CM_OK);
  }
  switch (c->state) {
    case State::Initialized:
    case State::DeallocatePending:
      endConversation(id, *c);
      return set(rc, CM_OK);
    case State::Send: {
      if (CM_INT32 r = checkIncoming(id, *c); r != CM_OK) return set(rc, r);
      int w = writeFrame(c->fd, kRecordEnd, nullptr, 0);
      endConversation(id, *c);
      return set(rc, w == 0 ? CM_OK : CM_RESOURCE_FAILURE_NO_RETRY);
    }
    default:
      return set(rc, CM_PROGRAM_STATE_CHECK);
  }
}

static void cmserrBody(const unsigned char* id, CM_INT32* rts, CM_INT32* rc) {
  set(rts, CM_REQ_TO_SEND_NOT_RECEIVED);
  ConversationPtr c = findConversation(id);
  if (!c) return set(rc, CM_PROGRAM_PARAMETER_CHECK);
  std::lock_guard lock(c->m);
  if (c->state != State::Send && c->state != State::Receive) return set(rc, CM_PROGRAM_STATE_CHECK);
  c->hasRest = false;
  c->rest.clear();
  if (writeFrame(c->fd, kProgramError, nullptr, 0) != 0)
    return set(rc, fail(id, *c, CM_RESOURCE_FAILURE_NO_RETRY));
  c->purging = true;
  c->state = State::Send;
  set(rc, CM_OK);
}

// The entries: nothing thrown inside crosses into the caller. A call on a conversation that
// throws ends that conversation, as a product-specific error does.

extern "C" int cpicStartup(uint16_t version) {
  int r = kyt::guardedEntry(
      "cpicStartup", -1, [&] { return cpicStartupBody(version); }, reportThrown);
  if (r != -1) return r;
  errno = ENOTRECOVERABLE;
  return 1;
}

extern "C" int cpicCleanup(void) {
  int r = kyt::guardedEntry(
      "cpicCleanup", -1, [&] { return cpicCleanupBody(); }, reportThrown);
  if (r != -1) return r;
  errno = ENOTRECOVERABLE;
  return 1;
}

extern "C" void cminit(unsigned char* id, const char* symDest, CM_INT32* rc) {
  guardedCall("cminit", nullptr, rc, [&] { cminitBody(id, symDest, rc); });
}

extern "C" void cmssl(const unsigned char* id, const CM_INT32* level, CM_INT32* rc) {
  guardedCall("cmssl", id, rc, [&] { cmsslBody(id, level, rc); });
}

extern "C" void cmstpn(const unsigned char* id, const char* tp, const CM_INT32* length,
                       CM_INT32* rc) {
  guardedCall("cmstpn", id, rc, [&] { cmstpnBody(id, tp, length, rc); });
}

extern "C" void cmscst(const unsigned char* id, const CM_INT32* type, CM_INT32* rc) {
  guardedCall("cmscst", id, rc, [&] { cmscstBody(id, type, rc); });
}

extern "C" void cmscsu(const unsigned char* id, const char* user, const CM_INT32* length,
                       CM_INT32* rc) {
  guardedCall("cmscsu", id, rc, [&] { cmscsuBody(id, user, length, rc); });
}

extern "C" void cmscsp(const unsigned char* id, const char* password, const CM_INT32* length,
                       CM_INT32* rc) {
  guardedCall("cmscsp", id, rc, [&] { cmscspBody(id, password, length, rc); });
}

extern "C" void cmallc(const unsigned char* id, CM_INT32* rc) {
  guardedCall("cmallc", id, rc, [&] { cmallcBody(id, rc); });
}

extern "C" void cmsst(const unsigned char* id, const CM_INT32* type, CM_INT32* rc) {
  guardedCall("cmsst", id, rc, [&] { cmsstBody(id, type, rc); });
}

extern "C" void cmsend(const unsigned char* id, const void* buffer, const CM_INT32* length,
                       CM_INT32* rts, CM_INT32* rc) {
  guardedCall("cmsend", id, rc, [&] { cmsendBody(id, buffer, length, rts, rc); });
}

extern "C" void cmrcv(const unsigned char* id, void* buffer, const CM_INT32* requested,
                      CM_INT32* dataReceived, CM_INT32* receivedLength, CM_INT32* status,
                      CM_INT32* rts, CM_INT32* rc) {
  guardedCall("cmrcv", id, rc, [&] {
    cmrcvBody(id, buffer, requested, dataReceived, receivedLength, status, rts, rc);
  });
}

extern "C" void cmsdt(const unsigned char* id, const CM_INT32* type, CM_INT32* rc) {
  guardedCall("cmsdt", id, rc, [&] { cmsdtBody(id, type, rc); });
}

extern "C" void cmdeal(const unsigned char* id, CM_INT32* rc) {
  guardedCall("cmdeal", id, rc, [&] { cmdealBody(id, rc); });
}

extern "C" void cmserr(const unsigned char* id, CM_INT32* rts, CM_INT32* rc) {
  guardedCall("cmserr", id, rc, [&] { cmserrBody(id, rts, rc); });
}

extern "C" void cpicSetDefaultWait(const unsigned char* id, const CM_INT32* seconds, CM_INT32* rc) {
  guardedCall("cpicSetDefaultWait", id, rc, [&] { cpicSetDefaultWaitBody(id, seconds, rc); });
}
