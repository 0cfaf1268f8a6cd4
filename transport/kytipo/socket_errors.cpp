// errno and resolver results mapped onto the Winsock numbers of the error texts.
#include "socket_errors.h"

#include <netdb.h>

#include <cerrno>

namespace ipo {

namespace {

// Turns the errno of a socket call or the result of a name lookup into one Winsock number. Socket
// errors are searched for in a constant table; resolver results go through a switch that falls
// back on the same search when the cause lies in errno.
struct ErrnoCode {
  int err;
  uint32_t code;
};

// The search stops at the first match, so a second row for the same errno would have no effect.
// Codes may repeat: ECONNRESET and EPIPE both give 10054, so a code can't be mapped back to one
// errno.
constexpr ErrnoCode kErrnoCodes[] = {
    {EINTR, 10004},
    {EBADF, 10009},
    {EACCES, 10013},
    {EFAULT, 10014},
    {EINVAL, 10022},
    {EMFILE, 10024},
    {EAGAIN, 10035},
    {EINPROGRESS, 10036},
    {EALREADY, 10037},
    {ENOTSOCK, 10038},
    {EDESTADDRREQ, 10039},
    {EMSGSIZE, 10040},
    {EPROTOTYPE, 10041},
    {ENOPROTOOPT, 10042},
    {EPROTONOSUPPORT, 10043},
    {ESOCKTNOSUPPORT, 10044},
    {EOPNOTSUPP, 10045},
    {EPFNOSUPPORT, 10046},
    {EAFNOSUPPORT, 10047},
    {EADDRINUSE, 10048},
    {EADDRNOTAVAIL, 10049},
    {ENETDOWN, 10050},
    {ENETUNREACH, 10051},
    {ENETRESET, 10052},
    {ECONNABORTED, 10053},
    {ECONNRESET, 10054},
    {ENOBUFS, 10055},
    {EISCONN, 10056},
    {ENOTCONN, 10057},
    {ESHUTDOWN, 10058},
    // Writing to a connection the partner has closed: Winsock reports the reset.
    {EPIPE, 10054},
    {ETOOMANYREFS, 10059},
    {ETIMEDOUT, 10060},
    {ECONNREFUSED, 10061},
    {ELOOP, 10062},
    {ENAMETOOLONG, 10063},
    {EHOSTDOWN, 10064},
    {EHOSTUNREACH, 10065},
};

constexpr uint32_t kHostNotFound = 11001;
constexpr uint32_t kTryAgain = 11002;
constexpr uint32_t kNoRecovery = 11003;
constexpr uint32_t kNoData = 11004;

} // namespace

uint32_t socketErrorCode(int err) {
  for (const ErrnoCode& e : kErrnoCodes) {
    if (e.err == err) return e.code;
  }
  // No row matched: 0 stays 0, and ENOMEM, for example, keeps its own number.
  return static_cast<uint32_t>(err);
}

uint32_t resolverErrorCode(int eai, int err) {
  switch (eai) {
    case 0:
      return 0;
    case EAI_NONAME:
      return kHostNotFound;
    case EAI_AGAIN:
      return kTryAgain;
#ifdef EAI_NODATA
    // Not every netdb.h defines this constant, hence the guard.
    case EAI_NODATA:
      return kNoData;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY:
      return kNoData;
#endif
    case EAI_SYSTEM:
      return socketErrorCode(err);
    // Results without a case, such as EAI_MEMORY or EAI_FAIL, end as 11003.
    default:
      return kNoRecovery;
  }
}

} // namespace ipo
