// What the sources of the library share about data elements: the element trace file,
// unaligned header access and the appending of raw bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kyttran::detail {

std::FILE* deTraceFile();

inline uint16_t get16(const void* p) {
  uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void put16(void* p, uint16_t v) { std::memcpy(p, &v, sizeof v); }
inline uint32_t get32(const void* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void put32(void* p, uint32_t v) { std::memcpy(p, &v, sizeof v); }

// Big-endian bytes, as the wire and the key derivations read them.
inline uint32_t be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
inline void putBe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

// Appends an element with n content bytes (host-order header) and returns the point behind it.
uint8_t* insertBytes(uint8_t* p, uint16_t id, const void* data, std::size_t n);
// Appends a text of at most max characters (a fixed field that may lack its NUL); an empty
// text appends nothing.
uint8_t* insertField(uint8_t* p, uint16_t id, const char* field, std::size_t max);

} // namespace kyttran::detail
