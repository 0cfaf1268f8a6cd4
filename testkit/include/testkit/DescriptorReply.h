// A reply put into a transport's data descriptor, for fake transports of tests and fuzzers.
#pragma once

#include <kyttran/areas.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace testkit {

// Puts text into the descriptor as a transport does, growing the buffer when it must.
inline void putReply(DBD& dbd, const std::string& text) {
  if (dbd.data_size <= text.size()) {
    uint32_t size = static_cast<uint32_t>((text.size() / 1024 + 1) * 1024);
    dbd.data = static_cast<char*>(std::realloc(dbd.data, size));
    dbd.data_size = size;
  }
  std::memcpy(dbd.data, text.data(), text.size());
  dbd.data_length = static_cast<uint32_t>(text.size());
}

} // namespace testkit
