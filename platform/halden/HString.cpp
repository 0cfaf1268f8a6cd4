// Byte string with 1-based positions; classification is in the "C" sense, never the locale's.
#include <halden/HString.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <ostream>

namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool isAlpha(unsigned char c) { return isUpper(c) || isLower(c); }
bool isHex(unsigned char c) {
  return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// Word splitting and the strip methods both take their separators from whiteSpace, so they agree
// on where a word ends.
bool isSpace(unsigned char c) {
  return HString::whiteSpace.find(static_cast<char>(c)) != std::string_view::npos;
}

// The caller checks isHex first, as any other byte gives a meaningless number. For 'b' the last
// line gives 98 - 97 + 10 = 11.
int hexValue(unsigned char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return c - 'a' + 10;
}

// 0-based index from a 1-based start; 0 counts as 1.
std::size_t from1(HString::Position start) { return start == 0 ? 0 : start - 1; }
// A failed search becomes 0, which no real match can return because positions start at 1.
HString::Position to1(std::size_t index) { return index == std::string::npos ? 0 : index + 1; }

// Backward search limit: a 1-based start past the end means "from the end".
std::size_t backFrom(HString::Position start, std::size_t size) {
  // With 5 bytes and start 9 this gives min(8, 4) = 4, the last byte. Callers turn start 0 away
  // first, since start - 1 would wrap around.
  return std::min<std::size_t>(start - 1, size == 0 ? 0 : size - 1);
}

// An empty string fails every test built on this, so isDigits() and its siblings also tell that
// there is something to read.
template <class Pred>
bool all(const std::string& s, Pred pred) {
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(),
                     [&](char c) { return pred(static_cast<unsigned char>(c)); });
}

} // namespace

// Null becomes the empty string, as std::string must not be built from a null pointer.
HString::HString(const char* text) : s_(text ? text : "") {}
HString::HString(const char* data, std::size_t length)
    : s_(data ? std::string(data, length) : std::string()) {}
HString::HString(int value) : s_(std::to_string(value)) {}
HString::HString(long value) : s_(std::to_string(value)) {}
HString::HString(long long value) : s_(std::to_string(value)) {}
HString::HString(unsigned value) : s_(std::to_string(value)) {}
HString::HString(unsigned long value) : s_(std::to_string(value)) {}
HString::HString(unsigned long long value) : s_(std::to_string(value)) {}

// Positions outside the string give '\0', which a caller cannot tell from a zero byte stored in
// it.
char HString::charAt(Position pos) const {
  if (pos == 0 || pos > s_.size()) return '\0';
  return s_[pos - 1];
}

HString::Position HString::indexOf(std::string_view needle, Position start) const {
  std::size_t from = from1(start);
  // A start just behind the last byte is still allowed, so an empty needle is found there: in
  // "abc" from 4 the result is 4, from 5 it is 0.
  if (from > s_.size()) return 0;
  return to1(s_.find(needle, from));
}

HString::Position HString::indexOf(char c, Position start) const {
  return indexOf(std::string_view(&c, 1), start);
}

HString::Position HString::indexOfAnyOf(std::string_view set, Position start) const {
  std::size_t from = from1(start);
  if (from >= s_.size()) return 0;
  return to1(s_.find_first_of(set, from));
}

HString::Position HString::indexOfAnyBut(std::string_view set, Position start) const {
  std::size_t from = from1(start);
  if (from >= s_.size()) return 0;
  return to1(s_.find_first_not_of(set, from));
}

// start is the last position where a match may begin, and the match may run on beyond it.
// Searching "abcabc" for "abc" gives 4 from start 4, but 1 from start 3.
HString::Position HString::lastIndexOf(std::string_view needle, Position start) const {
  if (start == 0 || (s_.empty() && !needle.empty())) return 0;
  return to1(s_.rfind(needle, backFrom(start, s_.size())));
}

HString::Position HString::lastIndexOf(char c, Position start) const {
  return lastIndexOf(std::string_view(&c, 1), start);
}

HString::Position HString::lastIndexOfAnyOf(std::string_view set, Position start) const {
  if (start == 0 || s_.empty()) return 0;
  return to1(s_.find_last_of(set, backFrom(start, s_.size())));
}

std::size_t HString::occurrencesOf(std::string_view needle) const {
  // An empty needle would match without moving the search forward, and the loop would not end.
  // Matches do not overlap: "aaaa" holds "aa" twice.
  if (needle.empty()) return 0;
  std::size_t count = 0;
  for (std::size_t at = s_.find(needle); at != std::string::npos;
       at = s_.find(needle, at + needle.size()))
    ++count;
  return count;
}

HString HString::subString(Position start) const {
  std::size_t from = from1(start);
  if (from >= s_.size()) return HString();
  return HString(s_.substr(from));
}

HString HString::subString(Position start, std::size_t length, char pad) const {
  std::size_t from = from1(start);
  // Made in the result itself: no temporary string is copied on the way.
  HString out(from < s_.size() ? std::string(s_, from, length) : std::string());
  // npos means "to the end" and must not reach the padding, which would try to grow the string to
  // that length. Positions 4 to 8 of "abcde" with pad '.' give "de...".
  if (length != npos && out.s_.size() < length) out.s_.append(length - out.s_.size(), pad);
  return out;
}

HString& HString::strip() { return stripLeading().stripTrailing(); }
HString& HString::stripLeading() { return stripLeadingCharacters(whiteSpace); }
HString& HString::stripTrailing() { return stripTrailingCharacters(whiteSpace); }

HString& HString::stripLeadingCharacters(std::string_view chars) {
  // When all bytes belong to the set the search returns npos, and the min turns that into the full
  // size, so the string becomes empty.
  s_.erase(0, std::min(s_.find_first_not_of(chars), s_.size()));
  return *this;
}

HString& HString::stripTrailingCharacters(std::string_view chars) {
  std::size_t last = s_.find_last_not_of(chars);
  s_.erase(last == std::string::npos ? 0 : last + 1);
  return *this;
}

HString& HString::stripCharacters(std::string_view chars) {
  return stripLeadingCharacters(chars).stripTrailingCharacters(chars);
}

// Only the bytes of a to z change; those of multi-byte characters stay as they are.
HString& HString::upperCase() {
  for (char& c : s_)
    if (isLower(static_cast<unsigned char>(c))) c = static_cast<char>(c - 'a' + 'A');
  return *this;
}

HString& HString::lowerCase() {
  for (char& c : s_)
    if (isUpper(static_cast<unsigned char>(c))) c = static_cast<char>(c - 'A' + 'a');
  return *this;
}

// Here index counts the bytes that stay in front of the text, so 0 inserts at the beginning.
// Inserting "x" into "ab" at 4 with pad '.' gives "ab..x".
HString& HString::insert(std::string_view text, Position index, char pad) {
  if (index > s_.size()) s_.append(index - s_.size(), pad);
  s_.insert(index, text);
  return *this;
}

HString& HString::remove(Position start, std::size_t count) {
  std::size_t from = from1(start);
  if (from < s_.size()) s_.erase(from, count);
  return *this;
}

HString& HString::overlayWith(std::string_view text, Position start, char pad) {
  std::size_t from = from1(start);
  if (from > s_.size()) s_.append(from - s_.size(), pad);
  // The string is grown first so that the replacement covers exactly as many bytes as it writes.
  // Overlaying "abc" with "XY" at 5 and pad '.' goes through "abc." to "abc.XY".
  if (s_.size() < from + text.size()) s_.resize(from + text.size());
  s_.replace(from, text.size(), text);
  return *this;
}

// The result is built apart from s_, so replaced text is not searched again: changing "aa" to "a"
// in "aaa" gives "aa". An empty from leaves the string unchanged.
HString& HString::change(std::string_view from, std::string_view to) {
  if (from.empty()) return *this;
  std::string out;
  std::size_t at = 0;
  for (std::size_t hit = s_.find(from); hit != std::string::npos; hit = s_.find(from, at)) {
    out.append(s_, at, hit - at).append(to);
    at = hit + from.size();
  }
  out.append(s_, at, std::string::npos);
  s_ = std::move(out);
  return *this;
}

HString& HString::leftJustify(std::size_t length, char pad) {
  s_.resize(length, pad);
  return *this;
}

// Text that is too long loses its beginning, where leftJustify cuts the end: "12345" at length 3
// becomes "345", and "7" with pad '0' becomes "007".
HString& HString::rightJustify(std::size_t length, char pad) {
  if (s_.size() >= length) {
    s_.erase(0, s_.size() - length);
    return *this;
  }
  s_.insert(0, length - s_.size(), pad);
  return *this;
}

bool HString::isDigits() const { return all(s_, isDigit); }
bool HString::isHexDigits() const { return all(s_, isHex); }
bool HString::isAlphabetic() const { return all(s_, isAlpha); }
bool HString::isAlphanumeric() const {
  return all(s_, [](unsigned char c) { return isAlpha(c) || isDigit(c); });
}
// Each byte must be a letter of that case, so "AB1" is not upper case.
bool HString::isUpperCase() const { return all(s_, isUpper); }
bool HString::isLowerCase() const { return all(s_, isLower); }
bool HString::isBlank() const {
  return all(s_, [](unsigned char c) { return c == ' '; });
}

// Iterative match with one back-tracking point: linear for patterns with few stars.
bool HString::isLike(std::string_view pattern, char any, char one) const {
  std::size_t s = 0, p = 0, starP = std::string_view::npos, starS = 0;
  while (s < s_.size()) {
    // The wildcard is tested before the literal comparison, as the text may hold the same
    // character. It first matches nothing, and starP and starS record where to resume.
    if (p < pattern.size() && pattern[p] == any) {
      starP = p++;
      starS = s;
    } else if (p < pattern.size() && (pattern[p] == one || pattern[p] == s_[s])) {
      ++p;
      ++s;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the latest wildcard takes one more byte. For "abcbd" against "*bd" with any
      // '*', the "b" at index 1 fails on "c", and the retry succeeds from index 3. Earlier
      // wildcards need no retry, as the latest can absorb whatever they would.
      p = starP + 1;
      s = ++starS;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == any) ++p;
  // Once the text is used up, only wildcards that match nothing may be left in the pattern.
  return p == pattern.size();
}

std::size_t HString::numWords() const {
  std::size_t count = 0;
  bool inWord = false;
  for (char c : s_) {
    bool space = isSpace(static_cast<unsigned char>(c));
    if (!space && !inWord) ++count;
    inWord = !space;
  }
  return count;
}

HString HString::word(std::size_t n) const {
  std::size_t count = 0, i = 0;
  while (i < s_.size()) {
    while (i < s_.size() && isSpace(static_cast<unsigned char>(s_[i]))) ++i;
    std::size_t begin = i;
    while (i < s_.size() && !isSpace(static_cast<unsigned char>(s_[i]))) ++i;
    // The begin < i test keeps trailing white space from counting as a word. Words count from 1,
    // so n = 0 gives the empty string, as does an n beyond the last word.
    if (begin < i && ++count == n) return HString(s_.substr(begin, i - begin));
  }
  return HString();
}

std::int64_t HString::asLong() const {
  // Most texts read as numbers are a few plain digits: up to 18 of them cannot overflow.
  if (!s_.empty() && s_.size() <= 18) {
    std::int64_t plain = 0;
    std::size_t at = 0;
    for (; at < s_.size() && isDigit(static_cast<unsigned char>(s_[at])); ++at)
      plain = plain * 10 + (s_[at] - '0');
    // Any sign, space or other byte drops this result, and the general path below reads the text
    // again from the start.
    if (at == s_.size()) return plain;
  }
  std::size_t i = 0;
  while (i < s_.size() && isSpace(static_cast<unsigned char>(s_[i]))) ++i;
  bool negative = false;
  if (i < s_.size() && (s_[i] == '+' || s_[i] == '-')) negative = s_[i++] == '-';
  // Accumulate as a negative number so that the most negative value fits; saturate on overflow.
  std::int64_t value = 0;
  for (; i < s_.size() && isDigit(static_cast<unsigned char>(s_[i])); ++i) {
    int digit = s_[i] - '0';
    // The bound is the smallest value that can still take this digit. From -922337203685477580 an
    // 8 gives exactly INT64_MIN, while a 9 saturates. Once saturated, the value fails this test
    // for all further digits and stays there.
    if (value < (INT64_MIN + digit) / 10) {
      value = INT64_MIN;
      continue;
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
  // INT64_MIN has no positive counterpart, so negating it would overflow; the largest positive
  // value stands in.
  return value == INT64_MIN ? INT64_MAX : -value;
}

std::int32_t HString::asInt() const {
  std::int64_t value = asLong();
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

std::uint32_t HString::asUnsigned() const {
  std::int64_t value = asLong();
  // Magnitudes beyond 32 bits saturate whatever their sign, while "-1" passes and converts to
  // 4294967295.
  if (value > static_cast<std::int64_t>(UINT32_MAX) ||
      value < -static_cast<std::int64_t>(UINT32_MAX))
    return UINT32_MAX;
  // As strtoul does, a negative value is negated in unsigned arithmetic.
  return static_cast<std::uint32_t>(value);
}

HString HString::c2x() const {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s_.size() * 2);
  // The bytes are read as unsigned so that the shift gives an index from 0 to 15; a negative char
  // would index outside the table.
  for (unsigned char c : s_) {
    out += digits[c >> 4];
    out += digits[c & 0x0F];
  }
  return HString(std::move(out));
}

// Conversion ends at the first pair that is not hexadecimal, and a last single digit is dropped:
// "4A4" gives "J".
HString HString::x2c() const {
  std::string out;
  out.reserve(s_.size() / 2);
  for (std::size_t i = 0; i + 1 < s_.size(); i += 2) {
    unsigned char hi = static_cast<unsigned char>(s_[i]),
                  lo = static_cast<unsigned char>(s_[i + 1]);
    if (!isHex(hi) || !isHex(lo)) break;
    out += static_cast<char>(hexValue(hi) * 16 + hexValue(lo));
  }
  return HString(std::move(out));
}

HString HString::d2x() const {
  // A negative number is shown in 64-bit two's complement, so "-1" gives sixteen F digits.
  std::uint64_t value = static_cast<std::uint64_t>(asLong());
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  HString out(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
  return out.upperCase();
}

HString HString::x2d() const {
  std::uint64_t value = 0;
  for (unsigned char c : s_) {
    if (!isHex(c)) break;
    // Beyond 16 digits the high ones are shifted out and the low 64 bits remain. The result is
    // unsigned, so the d2x form of "-1" comes back as 18446744073709551615.
    value = value * 16 + static_cast<std::uint64_t>(hexValue(c));
  }
  return HString(static_cast<unsigned long long>(value));
}

HString operator+(const HString& a, const HString& b) { return HString(a.std() + b.std()); }
// A null pointer on either side of + counts as empty text.
HString operator+(const HString& a, const char* b) { return HString(a.std() + (b ? b : "")); }
HString operator+(const char* a, const HString& b) { return HString((a ? a : "") + b.std()); }
HString operator+(const HString& a, char b) { return HString(a.std() + b); }
std::ostream& operator<<(std::ostream& out, const HString& s) { return out << s.view(); }
