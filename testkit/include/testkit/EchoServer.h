// The echo server program (echo_kytasi.so in the plug-in directory): a kytasi for benchmarks
// that answers every request with the request itself, left where it is in the DBD, so that a
// round trip measures the transport rather than the server program.
#pragma once

#include <cstdint>

namespace testkit {

inline constexpr const char* kEchoProgram = "echo_kytasi";
// The sign-on key bytes the program stores in asl_correlation bytes 1 and 2 at connect.
inline constexpr uint8_t kEchoKey1 = 0x3C;
inline constexpr uint8_t kEchoKey2 = 0xC3;

} // namespace testkit
