// The accepting side of the CPI-C stand-in, for our own partner programs: a listener on a
// loopback port that takes allocates, shows each attach (partner program name and security
// values) to the program and lets it accept or refuse it. An accepted conversation starts in
// receive state and is driven with the same calls as the allocating side (cmrcv, cmsend, ...).
#pragma once

#include <cpic/cpic.h>
#include <kyt/Export.h>

#include <cstddef>
#include <cstdint>

namespace cpic {

// What an allocate asked for. The password is wiped when the attach is destroyed.
struct KYT_EXPORT Attach {
  char tpName[CPIC_MAX_TP_NAME + 1] = {};
  CM_INT32 securityType = CM_SECURITY_NONE;
  char userId[CPIC_MAX_SECURITY_VALUE + 1] = {};
  char password[CPIC_MAX_SECURITY_VALUE + 1] = {};

  Attach() = default;
  Attach(const Attach&) = delete;
  Attach& operator=(const Attach&) = delete;
  ~Attach();
  void wipe();
};

class KYT_EXPORT Listener {
public:
  Listener() = default;
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener();

  // Listens on 127.0.0.1 at port (0: a free port). False with errno set on failure.
  bool open(uint16_t port = 0);
  uint16_t port() const { return port_; }
  void close();

  // Waits for an allocate (waitSeconds 0: without bound) and reads its attach. CM_OK gives the
  // pending conversation's ID, which answerAttach must answer; CM_PRODUCT_SPECIFIC_ERROR after
  // the wait ran out. conversationWaitSeconds bounds every later wait of the conversation
  // (0: without bound).
  CM_INT32 accept(unsigned char* conversationId, Attach& attach, int waitSeconds,
                  int conversationWaitSeconds);

private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

// How an accepted conversation hands its records to the socket, for partner programs that show
// how a client meets a slow or stalled host: whole, or from a byte on (counted from 0 over what
// the conversation sends after the call, frame bytes included) one byte at a time with a pause
// between bytes, or not at all any more.
struct Pacing {
  enum class Mode { Whole, Drip, Stall };
  Mode mode = Mode::Whole;
  std::size_t fromByte = 0;
  int dripMilliseconds = 500;
};

// Sets the pacing of a conversation's sends: CM_OK, or CM_PROGRAM_PARAMETER_CHECK for an
// unknown ID.
KYT_EXPORT CM_INT32 setPacing(const unsigned char* conversationId, const Pacing& pacing);

// Answers a pending attach: CM_OK accepts it, any other code refuses the allocate with that
// code and ends the conversation. Returns CM_OK, or CM_PROGRAM_PARAMETER_CHECK for an ID that
// has no pending attach, or CM_RESOURCE_FAILURE_NO_RETRY when the answer could not be sent.
KYT_EXPORT CM_INT32 answerAttach(const unsigned char* conversationId, CM_INT32 code);

} // namespace cpic
