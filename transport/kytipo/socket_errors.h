// The error numbers that the module reports for socket and resolver failures: the Winsock
// numbers that the transport's error texts explain (classes 33 and 34).
#pragma once

#include <cstdint>

namespace ipo {

inline constexpr uint32_t kWsaTimedOut = 10060;

// The Winsock number of an errno value of a socket call; an errno without a Winsock
// counterpart is reported as it is.
uint32_t socketErrorCode(int err);
// The Winsock number of a getaddrinfo result (err is errno, for EAI_SYSTEM).
uint32_t resolverErrorCode(int eai, int err);

} // namespace ipo
