// The sign-on password scramble and its inverse. The values are integers far below 2^53, so the
// double arithmetic of both sides is exact and the inverse steps give back the byte.
#include <kytcore/KytAPIPasswordScramble.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace KytAPIPasswordScramble {

namespace {
double byteValue(char c) { return static_cast<double>(static_cast<unsigned char>(c)); }
} // namespace

double widthLimit(const char firstKey, const char secondKey) {
  const double k1 = byteValue(firstKey);
  const double k2 = byteValue(secondKey);
  return std::max({(k2 + M + P) * (k1 + P), (k1 + P) + (M * k2 + P), (k1 + P) * (M * k2 + P),
                   (k2 + M + P) + (k1 + P)});
}

int digitCount(const double limit) {
  int count = 1;
  for (double work = limit; work > 15; work /= 16) ++count;
  return count;
}

double scrambleValue(unsigned char x, const char firstKey, const char secondKey, int phase) {
  const double f = byteValue(firstKey) + phase;
  const double s = byteValue(secondKey) + phase;
  const double v = x;
  switch (phase) {
    case 0:
      return (v + s) * f;
    case 1:
      return s * v + f;
    case 3:
      return s + v + f;
    default:
      return s * v * f;
  }
}

int nextPhase(int phase, bool& goingUp) {
  if (goingUp) {
    if (phase < P) return phase + 1;
    goingUp = false;
    return phase - 1;
  }
  if (phase > 0) return phase - 1;
  goingUp = true;
  return phase + 1;
}

namespace {

// The inverse step of one phase, cut toward zero; the low byte is the character.
char unscrambleValue(double v, const char firstKey, const char secondKey, int phase) {
  const double f = byteValue(firstKey) + phase;
  const double s = byteValue(secondKey) + phase;
  double x = 0;
  switch (phase) {
    case 0:
      x = v / f - s;
      break;
    case 1:
      x = (v - f) / s;
      break;
    case 3:
      x = v - s - f;
      break;
    default:
      x = v / (s * f);
      break;
  }
  // Text that was not made by encrypt may give any value: take the low byte without overflow.
  if (x >= 0 && x < 9007199254740992.0)
    return static_cast<char>(static_cast<unsigned char>(static_cast<std::uint64_t>(x) & 255));
  double low = std::fmod(std::trunc(x), 256.0);
  if (low < 0) low += 256.0;
  return static_cast<char>(static_cast<unsigned char>(low));
}

} // namespace
} // namespace KytAPIPasswordScramble

namespace {

// Writes count digits of value, most significant first, at the end of out.
void appendHex(std::string& out, double value, int count) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out.append(static_cast<std::size_t>(count), '0');
  // Scrambled values are whole numbers well inside 2^53: integer digits are the same digits.
  if (value >= 0 && value < 9007199254740992.0 && value == std::trunc(value)) {
    auto n = static_cast<std::uint64_t>(value);
    for (std::size_t i = out.size(); count-- > 0; n >>= 4) out[--i] = digits[n & 15];
    return;
  }
  double v = value;
  for (std::size_t i = out.size(); count-- > 0;) {
    double d = std::trunc(std::fmod(v, 16.0));
    v = (v - d) / 16;
    out[--i] = d >= 0 && d <= 15 ? digits[static_cast<int>(d)] : '?';
  }
}

// The value of the digits of text; other characters count as 0 but keep their place.
double readHex(std::string_view text) {
  double value = 0;
  for (char c : text) {
    value *= 16;
    if (c >= '0' && c <= '9')
      value += c - '0';
    else if (c >= 'A' && c <= 'F')
      value += c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      value += c - 'a' + 10;
  }
  return value;
}

} // namespace

HString double2hex(const double value, const double limit) {
  HString out;
  appendHex(out.std(), value, KytAPIPasswordScramble::digitCount(limit));
  return out;
}

double hex2double(const HString& text) { return readHex(text.view()); }

HString encrypt(const HString& text, const char firstKey, const char secondKey) {
  using namespace KytAPIPasswordScramble;
  if (firstKey == 0) return text;
  const int count = digitCount(widthLimit(firstKey, secondKey));
  HString out;
  out.std().reserve(text.length() * static_cast<std::size_t>(count));
  int phase = 0;
  bool goingUp = true;
  for (char c : text.view()) {
    appendHex(out.std(), scrambleValue(static_cast<unsigned char>(c), firstKey, secondKey, phase),
              count);
    phase = nextPhase(phase, goingUp);
  }
  return out;
}

HString decrypt(const HString& text, const char firstKey, const char secondKey) {
  using namespace KytAPIPasswordScramble;
  if (firstKey == 0) return text;
  const std::size_t width = static_cast<std::size_t>(digitCount(widthLimit(firstKey, secondKey)));
  HString out;
  int phase = 0;
  bool goingUp = true;
  const std::string_view digits = text.view();
  out.std().reserve(digits.size() / width + 1);
  for (std::size_t at = 0; at < digits.size(); at += width) {
    // A short last group is read as if filled with blanks, which count as 0.
    std::string_view group = digits.substr(at, width);
    double v = readHex(group);
    for (std::size_t pad = group.size(); pad < width; ++pad) v *= 16;
    out += unscrambleValue(v, firstKey, secondKey, phase);
    phase = nextPhase(phase, goingUp);
  }
  return out;
}
