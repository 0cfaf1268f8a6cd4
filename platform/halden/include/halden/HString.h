// Byte string of the class library, over std::string. Positions are 1-based and 0 means
// "not found", as all the algorithms of the system count them; bytes compare as unsigned values.
#pragma once

#include <kyt/Export.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

class KYT_EXPORT HString {
public:
  using Position = std::size_t;
  static constexpr Position npos = static_cast<Position>(-1);
  // Blank, TAB, LF, VT, FF and CR: what strip removes.
  static constexpr std::string_view whiteSpace{" \t\n\v\f\r"};

  HString() = default;
  HString(const char* text);
  HString(const char* data, std::size_t length);
  HString(std::string text) : s_(std::move(text)) {}
  HString(std::string_view text) : s_(text) {}
  explicit HString(char c) : s_(1, c) {}
  HString(std::size_t count, char c) : s_(count, c) {}
  explicit HString(int value);
  explicit HString(long value);
  explicit HString(long long value);
  explicit HString(unsigned value);
  explicit HString(unsigned long value);
  explicit HString(unsigned long long value);

  // Access
  std::size_t length() const { return s_.size(); }
  std::size_t size() const { return s_.size(); }
  bool isEmpty() const { return s_.empty(); }
  const char* c_str() const { return s_.c_str(); }
  const char* data() const { return s_.data(); }
  const std::string& std() const { return s_; }
  std::string& std() { return s_; }
  std::string_view view() const { return s_; }
  // The byte at 1-based position pos; NUL past either end.
  char charAt(Position pos) const;

  // Searching: 1-based results, 0 when not found. A start of 0 counts as 1.
  Position indexOf(std::string_view needle, Position start = 1) const;
  Position indexOf(char c, Position start = 1) const;
  Position indexOfAnyOf(std::string_view set, Position start = 1) const;
  Position indexOfAnyBut(std::string_view set, Position start = 1) const;
  // Searches backwards from start (default: the end); a start of 0 finds nothing.
  Position lastIndexOf(std::string_view needle, Position start = npos) const;
  Position lastIndexOf(char c, Position start = npos) const;
  Position lastIndexOfAnyOf(std::string_view set, Position start = npos) const;
  std::size_t occurrencesOf(std::string_view needle) const;
  bool includes(std::string_view needle) const { return indexOf(needle) != 0; }
  bool startsWith(std::string_view prefix) const { return view().starts_with(prefix); }
  bool endsWith(std::string_view suffix) const { return view().ends_with(suffix); }

  // Sub-strings: from 1-based start, length characters; positions past the end give pad.
  HString subString(Position start) const;
  HString subString(Position start, std::size_t length, char pad = ' ') const;

  // Editing in place; each returns *this.
  HString& strip();
  HString& stripLeading();
  HString& stripTrailing();
  HString& stripBlanks() { return strip(); }
  HString& stripLeadingCharacters(std::string_view chars);
  HString& stripTrailingCharacters(std::string_view chars);
  HString& stripCharacters(std::string_view chars);
  HString& upperCase();
  HString& lowerCase();
  // Inserts text after position index (0 = at the front); past the end pads with pad.
  HString& insert(std::string_view text, Position index = 0, char pad = ' ');
  // Removes count characters from 1-based start.
  HString& remove(Position start, std::size_t count = npos);
  // Writes text over the string from 1-based start, padding a gap with pad.
  HString& overlayWith(std::string_view text, Position start = 1, char pad = ' ');
  // Replaces every occurrence of from by to, left to right, without rescanning.
  HString& change(std::string_view from, std::string_view to);
  HString& leftJustify(std::size_t length, char pad = ' ');
  HString& rightJustify(std::size_t length, char pad = ' ');

  // Copies that leave this string alone.
  HString stripped() const { return HString(*this).strip(); }
  HString upperCased() const { return HString(*this).upperCase(); }
  HString lowerCased() const { return HString(*this).lowerCase(); }

  // Tests: all false on the empty string, as no character is there to qualify.
  bool isDigits() const;
  bool isHexDigits() const;
  bool isAlphabetic() const;
  bool isAlphanumeric() const;
  bool isUpperCase() const;
  bool isLowerCase() const;
  bool isBlank() const;
  // Pattern match: '*' any run of bytes, '?' any one byte.
  bool isLike(std::string_view pattern, char any = '*', char one = '?') const;

  // Words separated by white space; word(n) is 1-based, empty past the last.
  std::size_t numWords() const;
  HString word(std::size_t n) const;

  // Conversions. asInt/asLong read as strtol does (leading white space, a sign, digits up to the
  // first other byte, 0 without digits) and clamp to 32 bits, as the system's arithmetic expects.
  std::int32_t asInt() const;
  std::int64_t asLong() const;
  std::uint32_t asUnsigned() const;
  // Hex text of each byte ("AB" -> "4142") and back; x2c ignores an odd last digit.
  HString c2x() const;
  HString x2c() const;
  // Decimal text to hex text and back ("255" <-> "FF").
  HString d2x() const;
  HString x2d() const;
  static HString fromHex(std::string_view hex) { return HString(hex).x2c(); }

  HString& operator+=(const HString& other) {
    s_ += other.s_;
    return *this;
  }
  HString& operator+=(const char* other) {
    s_ += other;
    return *this;
  }
  HString& operator+=(std::string_view other) {
    s_ += other;
    return *this;
  }
  HString& operator+=(char c) {
    s_ += c;
    return *this;
  }

  friend bool operator==(const HString& a, const HString& b) { return a.s_ == b.s_; }
  friend bool operator==(const HString& a, const char* b) { return a.s_ == b; }
  friend std::strong_ordering operator<=>(const HString& a, const HString& b) {
    return a.s_.compare(b.s_) <=> 0;
  }
  friend std::strong_ordering operator<=>(const HString& a, const char* b) {
    return a.s_.compare(b) <=> 0;
  }

private:
  std::string s_;
};

KYT_EXPORT HString operator+(const HString& a, const HString& b);
KYT_EXPORT HString operator+(const HString& a, const char* b);
KYT_EXPORT HString operator+(const char* a, const HString& b);
KYT_EXPORT HString operator+(const HString& a, char b);
KYT_EXPORT std::ostream& operator<<(std::ostream& out, const HString& s);

template <>
struct std::hash<HString> {
  std::size_t operator()(const HString& s) const noexcept {
    return std::hash<std::string_view>{}(s.view());
  }
};
