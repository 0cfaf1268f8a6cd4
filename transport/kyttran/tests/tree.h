// Test helpers: element trees written as nested lists, and hexadecimal text of byte strings.
#pragma once

#include <kyttran/de.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kyttran::test {

using Bytes = std::vector<uint8_t>;

// One element in host order; a structured one from its children.
inline Bytes elem(uint16_t id, const Bytes& content) {
  Bytes out(4);
  uint16_t ll = static_cast<uint16_t>(content.size() + 4);
  std::memcpy(out.data(), &ll, 2);
  std::memcpy(out.data() + 2, &id, 2);
  out.insert(out.end(), content.begin(), content.end());
  return out;
}
inline Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
inline Bytes elem(uint16_t id, const std::string& s) { return elem(id, text(s)); }
inline Bytes group(uint16_t id, std::initializer_list<Bytes> children) {
  Bytes content;
  for (const auto& c : children) content.insert(content.end(), c.begin(), c.end());
  return elem(id, content);
}
inline Bytes num32(uint32_t v) {
  Bytes b(4);
  std::memcpy(b.data(), &v, 4);
  return b;
}

// Wire bytes from hexadecimal text; blanks are ignored.
inline Bytes hex(const std::string& h) {
  Bytes out;
  std::string digits;
  for (char c : h) {
    if (c != ' ') digits += c;
  }
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    out.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
  }
  return out;
}
inline std::string toHex(const uint8_t* p, std::size_t n) {
  static const char* d = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    s += d[p[i] >> 4];
    s += d[p[i] & 15];
  }
  return s;
}
inline std::string toHex(const Bytes& b) { return toHex(b.data(), b.size()); }

} // namespace kyttran::test
