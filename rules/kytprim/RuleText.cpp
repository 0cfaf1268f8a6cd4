// Field readers and writers of the rule text; a table is one line of fixed-width fields.
#include <kytprim/RuleText.h>

#include <istream>
#include <ostream>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0; // conversion does not validate
}

// The character at 1-based position, blank outside the text.
char at(const HString& text, long position) {
  if (position < 1 || position > static_cast<long>(text.length())) return ' ';
  return text.data()[position - 1];
}

// Decimal number of the characters as the readers take them.
int decimalOf(std::string_view digits) {
  std::size_t i = 0;
  std::size_t n = digits.size();
  while (i < n && isSpace(digits[i])) ++i;
  bool negative = false;
  if (i < n && (digits[i] == '-' || digits[i] == '+')) negative = digits[i++] == '-';
  int value = 0;
  // At most five characters reach here from the table fields; the bound keeps longer stream
  // input from overflowing.
  for (; i < n && isDigit(digits[i]) && value < 100000000; ++i)
    value = value * 10 + (digits[i] - '0');
  return negative ? -value : value;
}

HString zeroPadded(unsigned value, std::size_t width) {
  HString digits(value);
  if (digits.length() >= width) return digits;
  return HString(width - digits.length(), '0') + digits;
}

} // namespace

HString fieldCharacters(const HString& text, int position, int count) {
  HString result;
  if (count <= 0) return result;
  result.std().reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) result += at(text, long(position) + i);
  return result;
}

int readDecimal(const HString& text, int position, int count) {
  // Characters inside the text are read in place; only a field reaching outside it is copied.
  if (position >= 1 && count >= 0 &&
      std::size_t(position) - 1 + std::size_t(count) <= text.length())
    return decimalOf(text.view().substr(std::size_t(position) - 1, std::size_t(count)));
  return decimalOf(fieldCharacters(text, position, count).view());
}

int getInteger(HString& text, int& position) {
  bool negative = at(text, position) == '-';
  if (negative) ++position;
  int value = readDecimal(text, position, 5);
  position += 5;
  return negative ? -value : value;
}

int getBoolean(HString& text, int& position) {
  int value = at(text, position) == '1' ? 1 : 0;
  ++position;
  return value;
}

HString getLLString(HString& text, int& position) {
  int length = readDecimal(text, position, 3);
  if (length <= 0) {
    position += 3;
    return HString();
  }
  HString value = fieldCharacters(text, position + 3, length);
  position += 3 + length;
  return value;
}

HString getMultiLineString(HString& text, int& position) {
  HString value;
  int lines = getInteger(text, position);
  for (int i = 1; i <= lines; ++i) {
    value += getLLString(text, position);
    value += "\r\n";
  }
  return value;
}

std::string_view convertStringContainingHexadecimalCharacters(std::string_view v,
                                                              std::string& scratch) {
  std::size_t escape = v.find("\\x");
  // Most separators and literals hold no escape: they are handed back as they are.
  if (escape == std::string_view::npos) return v;
  // NUL beyond the end, as a 1-based character read gives it.
  auto digit = [&](std::size_t i) { return i < v.size() ? v[i] : '\0'; };
  scratch.assign(v.data(), escape);
  for (std::size_t i = escape; i < v.size();) {
    if (v[i] != '\\' || i + 1 == v.size() || v[i + 1] != 'x') {
      scratch += v[i++];
      continue;
    }
    scratch += static_cast<char>(hexValue(digit(i + 2)) * 16 + hexValue(digit(i + 3)));
    i += 4;
  }
  return scratch;
}

HString convertStringContainingHexadecimalCharacters(const HString& s) {
  std::string scratch;
  const std::string_view v = convertStringContainingHexadecimalCharacters(s.view(), scratch);
  if (v.data() == s.data()) return s;
  return HString(std::move(scratch));
}

int validateStringContainingHexadecimalCharacters(HString& s) {
  HString copy(s);
  copy.change("\\X", "\\x");
  std::string& bytes = copy.std();
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '\\' || bytes[i + 1] != 'x') continue;
    if (i + 3 >= bytes.size() || !isHexDigit(bytes[i + 2]) || !isHexDigit(bytes[i + 3])) return 0;
    for (std::size_t k = i + 2; k <= i + 3; ++k)
      if (bytes[k] >= 'a' && bytes[k] <= 'f') bytes[k] = static_cast<char>(bytes[k] - 'a' + 'A');
  }
  s = copy;
  return 1;
}

HString dumpBoolean(int value) { return HString(value != 0 ? "1" : "0"); }

HString dumpInteger(int value) {
  // Magnitude in unsigned arithmetic, so that the most negative int has one too.
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  HString digits = zeroPadded(magnitude, 5);
  return value < 0 ? HString("-") + digits : digits;
}

HString dumpLLString(HString value) {
  return zeroPadded(static_cast<unsigned>(value.length()), 3) + value;
}

HString dumpMultiLineString(HString value) {
  HString lines;
  int count = 0;
  std::size_t from = 1;
  while (from <= value.length()) {
    std::size_t end = value.indexOf("\r\n", from);
    if (end == 0) {
      lines += dumpLLString(value.subString(from));
      ++count;
      break;
    }
    lines += dumpLLString(value.subString(from, end - from));
    ++count;
    from = end + 2;
  }
  return dumpInteger(count) + lines;
}

HString FGetString(std::istream& in, int n) {
  HString result;
  for (int i = 0; i < n; ++i) {
    int c = in.get();
    if (c == std::char_traits<char>::eof()) break;
    result += static_cast<char>(c);
  }
  return result;
}

int FGetInteger(std::istream& in) { return decimalOf(FGetString(in, 5).view()); }

HString FGetLLString(std::istream& in) { return FGetString(in, FGetInteger(in)); }

void FPutString(std::ostream& out, const HString& s) {
  for (std::size_t i = 0; i < s.length(); ++i) out.put(s.data()[i]);
}

void FPutInteger(std::ostream& out, int value) {
  // Lengths and counts only: a negative value is written as 0.
  FPutString(out, zeroPadded(value < 0 ? 0u : static_cast<unsigned>(value), 5));
}

void FPutLLString(std::ostream& out, const HString& s) {
  FPutInteger(out, static_cast<int>(s.length()));
  FPutString(out, s);
}
