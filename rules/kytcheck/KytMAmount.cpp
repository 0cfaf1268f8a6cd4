// Digit-string arithmetic of money amounts: the notations are read through the amount test,
// so the digits held are always digits.
#include "AmountFault.h"

#include <kytcheck/CheckAmount.h>
#include <kytcheck/KytMAmount.h>

#include <kytprim/RuleExits.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The setters validate with these maximums; the amount itself has no limit.
constexpr int maximumText = 999;
constexpr int maximumDecimals = 999;

int digit(char c) { return c - '0'; }

// An amount's digits as if padded with zeros to the given integer length and beyond its
// decimals: both operands of a sum are read in place, without padded copies.
struct AlignedDigits {
  std::string_view integer;
  std::string_view decimals;
  std::size_t integerLength;

  char at(std::size_t i) const {
    if (i < integerLength) {
      const std::size_t pad = integerLength - integer.size();
      return i < pad ? '0' : integer[i - pad];
    }
    const std::size_t d = i - integerLength;
    return d < decimals.size() ? decimals[d] : '0';
  }
};

AlignedDigits aligned(const KytMAmount& x, std::size_t integerLength) {
  return {x.integerPart().view(), x.decimalPart().view(), integerLength};
}

// -1, 0 or 1 on magnitudes of normalized amounts; the shorter decimals count as padded with
// zeros, compared byte by byte.
int compareMagnitudes(const KytMAmount& a, const KytMAmount& b) {
  const HString& ia = a.integerPart();
  const HString& ib = b.integerPart();
  if (ia.length() != ib.length()) return ia.length() < ib.length() ? -1 : 1;
  if (int c = ia.std().compare(ib.std())) return c < 0 ? -1 : 1;
  const std::string_view da = a.decimalPart().view();
  const std::string_view db = b.decimalPart().view();
  const std::size_t d = std::max(da.size(), db.size());
  for (std::size_t i = 0; i < d; ++i) {
    const auto x = static_cast<unsigned char>(i < da.size() ? da[i] : '0');
    const auto y = static_cast<unsigned char>(i < db.size() ? db[i] : '0');
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

HString grouped(const HString& digits, char delimiter) {
  HString out;
  const std::size_t n = digits.length();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += delimiter;
    out += digits.data()[i];
  }
  return out;
}

} // namespace

// The digits of a sum or difference, the first integerLength of them before the separator, as
// split would take them from that text with a comma between the parts.
void KytMAmount::setDigits(std::string_view digits, std::size_t integerLength, int negative) {
  setNegative(negative);
  const std::size_t comma = digits.substr(0, integerLength).find(',');
  if (comma != std::string_view::npos) {
    integerPart_ = HString(digits.substr(0, comma));
    std::string decimals(digits.substr(comma + 1, integerLength - comma - 1));
    decimals += ',';
    decimals += digits.substr(integerLength);
    decimalPart_ = HString(std::move(decimals));
    normalize();
    return;
  }
  // Normalized as the parts are taken, into the texts' own room.
  std::string_view integer = digits.substr(0, integerLength);
  integer.remove_prefix(std::min(integer.find_first_not_of('0'), integer.size()));
  std::string_view decimals = digits.substr(integerLength);
  decimals = decimals.substr(0, decimals.find_last_not_of('0') + 1);
  integerPart_.std().assign(integer.empty() ? std::string_view("0") : integer);
  decimalPart_.std().assign(decimals);
}

KytMAmount::KytMAmount() : integerPart_("0"), negative_(0) {}

int KytMAmount::isNegative() const {
  if (integerPart_ == "0" && decimalPart_.isEmpty()) return 0;
  return negative_;
}

int KytMAmount::split(const HString& text, char decimalSeparator,
                      const HString& thousandsDelimiter) {
  const std::size_t at = text.view().find(decimalSeparator);
  if (at == std::string_view::npos) return 0;
  integerPart_ = HString(text.view().substr(0, at));
  if (!thousandsDelimiter.isEmpty()) integerPart_.change(thousandsDelimiter.view(), "");
  decimalPart_ = HString(text.view().substr(at + 1));
  normalize();
  return 1;
}

void KytMAmount::normalize() {
  integerPart_.stripLeadingCharacters("0");
  if (integerPart_.isEmpty()) integerPart_ = "0";
  decimalPart_.stripTrailingCharacters("0");
}

int KytMAmount::set(const HString& text, int notation, const HString& delimiter) {
  // The amount test with decimals given, as the static check makes it; its text is not needed.
  HString ignored;
  if (findAmountFault(rulesStorageExits(), nullptr, notation, maximumText, 1, maximumDecimals,
                      nullptr, text, nullptr, ignored)
          .number)
    return 0;
  return split(text, CCheckAmount::decimalSeparator(notation), delimiter);
}

int KytMAmount::setEuropean(const HString& text) {
  return set(text, CCheckAmount::european, HString());
}
int KytMAmount::setAmerican(const HString& text) {
  return set(text, CCheckAmount::american, HString());
}
int KytMAmount::setEuropeanWithDelimiters(const HString& text) {
  return set(text, CCheckAmount::europeanWithDelimiters, HString("."));
}
int KytMAmount::setAmericanWithDelimiters(const HString& text) {
  return set(text, CCheckAmount::americanWithDelimiters, HString(","));
}

HString KytMAmount::european() const { return integerPart_ + "," + decimalPart_; }
HString KytMAmount::american() const { return integerPart_ + "." + decimalPart_; }
HString KytMAmount::europeanWithDelimiters() const {
  return grouped(integerPart_, '.') + "," + decimalPart_;
}
HString KytMAmount::americanWithDelimiters() const {
  return grouped(integerPart_, ',') + "." + decimalPart_;
}

int KytMAmount::operator==(const KytMAmount& other) const {
  return integerPart_ == other.integerPart_ && decimalPart_ == other.decimalPart_ &&
         isNegative() == other.isNegative();
}

int KytMAmount::operator>(const KytMAmount& other) const {
  const int negative = isNegative();
  if (negative != other.isNegative()) return other.isNegative();
  const int c = compareMagnitudes(*this, other);
  return negative ? c < 0 : c > 0;
}

KytMAmount KytMAmount::add(const KytMAmount& a, const KytMAmount& b) {
  const std::size_t integerLength = std::max(a.integerPart().length(), b.integerPart().length());
  const std::size_t length =
      integerLength + std::max(a.decimalPart().length(), b.decimalPart().length());
  const AlignedDigits x = aligned(a, integerLength);
  const AlignedDigits y = aligned(b, integerLength);
  // One place ahead for the last carry.
  std::string sum(length + 1, '0');
  int carry = 0;
  for (std::size_t i = length; i-- > 0;) {
    const int s = digit(x.at(i)) + digit(y.at(i)) + carry;
    sum[i + 1] = static_cast<char>('0' + s % 10);
    carry = s / 10;
  }
  KytMAmount result;
  if (carry) {
    sum[0] = static_cast<char>('0' + carry);
    result.setDigits(sum, integerLength + 1, 0);
  } else {
    result.setDigits(std::string_view(sum).substr(1), integerLength, 0);
  }
  return result;
}

KytMAmount KytMAmount::sub(const KytMAmount& a, const KytMAmount& b) {
  // The greater magnitude less the smaller, negative when b's is the greater.
  const bool swapped = compareMagnitudes(b, a) > 0;
  const KytMAmount& larger = swapped ? b : a;
  const KytMAmount& smaller = swapped ? a : b;
  const std::size_t integerLength =
      std::max(larger.integerPart().length(), smaller.integerPart().length());
  const std::size_t length =
      integerLength + std::max(larger.decimalPart().length(), smaller.decimalPart().length());
  const AlignedDigits x = aligned(larger, integerLength);
  const AlignedDigits y = aligned(smaller, integerLength);
  std::string difference(length, '0');
  int borrow = 0;
  for (std::size_t i = length; i-- > 0;) {
    int d = digit(x.at(i)) - digit(y.at(i)) - borrow;
    borrow = d < 0 ? 1 : 0;
    if (d < 0) d += 10;
    difference[i] = static_cast<char>('0' + d);
  }
  KytMAmount result;
  result.setDigits(difference, integerLength, swapped ? 1 : 0);
  return result;
}

KytMAmount KytMAmount::operator+(const KytMAmount& other) const {
  const int a = isNegative();
  const int b = other.isNegative();
  if (a && b) {
    KytMAmount sum = add(*this, other);
    sum.setNegative(1);
    return sum;
  }
  if (a) return sub(other, *this);
  if (b) return sub(*this, other);
  return add(*this, other);
}

KytMAmount KytMAmount::operator-(const KytMAmount& other) const {
  const int a = isNegative();
  const int b = other.isNegative();
  if (a && b) return sub(other, *this);
  if (a) {
    KytMAmount sum = add(*this, other);
    sum.setNegative(1);
    return sum;
  }
  if (b) return add(*this, other);
  return sub(*this, other);
}
