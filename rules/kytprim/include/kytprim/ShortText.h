// Compares of the short texts that keys and references mostly hold (field names, option letters,
// the message's own names) in a few word loads: the library's compare calls out for each pair,
// which costs more than the few bytes themselves.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kytprim {

// Texts longer than this go to the library's compare, which is quicker over many bytes.
inline constexpr std::size_t shortTextLength = 8;

namespace short_text {

inline std::uint16_t swapped(std::uint16_t w) { return __builtin_bswap16(w); }
inline std::uint32_t swapped(std::uint32_t w) { return __builtin_bswap32(w); }

// Bytes from p, the first one most significant, so that words order as their bytes do.
template <class Word>
Word load(const char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::little) w = swapped(w);
  return w;
}

// The first n bytes of a and b (n at most 8) as two words each: the first and the last bytes,
// overlapping where n is not twice the word. Where the first words are equal, the first byte that
// differs lies in the last words, whose shared bytes are equal.
template <class Word>
int compareWords(const char* a, const char* b, std::size_t n) {
  Word x = load<Word>(a);
  Word y = load<Word>(b);
  if (x == y) {
    x = load<Word>(a + n - sizeof(Word));
    y = load<Word>(b + n - sizeof(Word));
  }
  return (x > y) - (x < y);
}

inline int compareBytes(const char* a, const char* b, std::size_t n) {
  if (n >= 4) return compareWords<std::uint32_t>(a, b, n);
  if (n >= 2) return compareWords<std::uint16_t>(a, b, n);
  if (n == 1) {
    const auto x = static_cast<unsigned char>(*a);
    const auto y = static_cast<unsigned char>(*b);
    return (x > y) - (x < y);
  }
  return 0;
}

} // namespace short_text

// As std::string_view::compare, bytes unsigned: -1, 0 or 1.
inline int compareText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  if (n > shortTextLength) {
    const int c = a.compare(b);
    return (c > 0) - (c < 0);
  }
  if (const int c = short_text::compareBytes(a.data(), b.data(), n)) return c;
  return (a.size() > b.size()) - (a.size() < b.size());
}

inline bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() > shortTextLength) return a == b;
  return short_text::compareBytes(a.data(), b.data(), a.size()) == 0;
}

// A hash of a text for choosing a slot, reading a short one in at most two word loads; the slot's
// own key is compared in full, so only spread matters.
inline std::size_t hashText(std::string_view text) {
  const std::size_t n = text.size();
  const char* p = text.data();
  std::size_t h = n;
  if (n > shortTextLength) {
    for (char c : text) h = h * 31 + static_cast<unsigned char>(c);
    return h;
  }
  if (n >= 4)
    return (h * 31 + short_text::load<std::uint32_t>(p)) * 31 +
           short_text::load<std::uint32_t>(p + n - 4);
  if (n >= 2)
    return (h * 31 + short_text::load<std::uint16_t>(p)) * 31 +
           short_text::load<std::uint16_t>(p + n - 2);
  return n == 1 ? h * 31 + static_cast<unsigned char>(*p) : h;
}

// The slot among slots of a key made of addresses, numbers and text hashes: the key is mixed
// once more, so that every bit of it moves the slot and keys differing in their low bits alone
// (neighbouring addresses, a name's last character) do not share one.
inline std::size_t mixedSlot(std::uint64_t key, std::size_t slots) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) % slots;
}

} // namespace kytprim
