// errno and resolver results become the Winsock numbers that the error texts explain.
#include "socket_errors.h"

#include <kyttran/errors.h>

#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>
#include <string>

namespace {

// Each row is checked in two steps, errno to number and number to text through kyttex, so a number
// without its expected text fails too. EPIPE and ECONNRESET share 10054: a write to a connection
// the partner has ended reads the same as a reset.
TEST(SocketErrors, MapOntoExplainedNumbers) {
  struct Case {
    int err;
    uint32_t code;
    const char* text;
  } cases[] = {
      {ECONNREFUSED, 10061, "TCP/IP error: Connection refused"},
      {ECONNRESET, 10054, "TCP/IP error: Connection reset by peer"},
      {EPIPE, 10054, "TCP/IP error: Connection reset by peer"},
      {ETIMEDOUT, 10060, "TCP/IP error: Connection timed out"},
      {ENETUNREACH, 10051, "TCP/IP error: Network is unreachable"},
      {EHOSTUNREACH, 10065, "TCP/IP error: No route to host"},
      {EMFILE, 10024, "TCP/IP error: Too many open files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(ipo::socketErrorCode(c.err), c.code);
    EXPECT_EQ(std::string(kyttex(KYTT_CLASS_SYSTEM_ERROR, c.code, nullptr)), c.text);
  }
}

TEST(SocketErrors, ResolverResultsMapOntoLookupNumbers) {
  EXPECT_EQ(ipo::resolverErrorCode(0, 0), 0u);
  EXPECT_EQ(ipo::resolverErrorCode(EAI_NONAME, 0), 11001u);
  EXPECT_EQ(ipo::resolverErrorCode(EAI_AGAIN, 0), 11002u);
  EXPECT_EQ(ipo::resolverErrorCode(EAI_FAIL, 0), 11003u);
  // EAI_SYSTEM means the resolver left the reason in errno, the second argument, so ECONNREFUSED
  // gives 10061 as it does for a socket call.
  EXPECT_EQ(ipo::resolverErrorCode(EAI_SYSTEM, ECONNREFUSED), 10061u);
  EXPECT_EQ(std::string(kyttex(KYTT_CLASS_HOST_LOOKUP, 11001, nullptr)),
            "Authoritative Answer Host not found");
}

} // namespace
