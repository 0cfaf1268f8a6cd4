// The echo server program: a kytasi whose reply to a deliver indication is the request in the
// same buffer, untouched. It keeps the rest of the server program contract (key bytes at
// connect, a buffer larger than the reply, return codes with error type 14).
#include <kyttran/areas.h>
#include <kyttran/errors.h>
#include <testkit/ServerProgramFailure.h>
#include <testkit/EchoServer.h>

#include <cstdlib>

namespace {

enum : uint32_t {
  kNoStorage = 1,
  kBadPrimitive = 3,
  kBadArea = 4,
};

constexpr uint32_t kGrowStep = 1024;

const char* message(uint32_t code) {
  switch (code) {
    case kNoStorage:
      return "Echo server program: reply storage not allocated";
    case kBadPrimitive:
      return "Echo server program: invalid service primitive";
    default:
      return "Echo server program: invalid SPPA or DBD";
  }
}

uint32_t failWith(uint32_t code, EI_A* eia, uint32_t* rc) {
  return testkit::reportServerProgramFailure(code, message(code), eia, rc);
}

// The request is the reply: only a buffer without room beyond it grows, in steps of 1024.
uint32_t deliver(DBD* dbd, EI_A* eia, uint32_t* rc) {
  if (dbd == nullptr || (dbd->data == nullptr && dbd->data_length != 0)) {
    return failWith(kBadArea, eia, rc);
  }
  if (dbd->data_size > dbd->data_length) return 0;
  uint32_t size = dbd->data_size;
  while (size <= dbd->data_length) size += kGrowStep;
  void* grown = std::realloc(dbd->data, size);
  if (grown == nullptr) return failWith(kNoStorage, eia, rc);
  dbd->data = static_cast<char*>(grown);
  dbd->data_size = size;
  return 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) uint32_t kytasi(SPPA* sppa, DBD* dbd, EI_A* eia,
                                                                  uint32_t* rc) {
  uint32_t ignored = 0;
  if (rc == nullptr) rc = &ignored;
  *rc = 0;
  if (sppa == nullptr) return failWith(kBadArea, eia, rc);
  switch (sppa->primitive) {
    case KYTT_CONNECT_INDICATION:
      sppa->asl_correlation[1] = testkit::kEchoKey1;
      sppa->asl_correlation[2] = testkit::kEchoKey2;
      return 0;
    case KYTT_DELIVER_INDICATION:
      return deliver(dbd, eia, rc);
    case KYTT_DISCONNECT_INDICATION:
      return 0;
    default:
      return failWith(kBadPrimitive, eia, rc);
  }
}
