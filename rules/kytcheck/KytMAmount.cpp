// Digit-string arithmetic of money amounts: the notations are read through the amount test,
// so the digits held are always digits.
#include "AmountFault.h"

#include <kytcheck/CheckAmount.h>
#include <kytcheck/KytMAmount.h>

#include <kytprim/RuleExits.h>

namespace {

// The setters validate with these maximums; the amount itself has no limit.
constexpr int maximumText = 999;
constexpr int maximumDecimals = 999;

int digit(char c) { return c - '0'; }

// -1, 0 or 1 on magnitudes of normalized amounts.
int compareMagnitudes(const KytMAmount& a, const KytMAmount& b) {
  const HString& ia = a.integerPart();
  const HString& ib = b.integerPart();
  if (ia.length() != ib.length()) return ia.length() < ib.length() ? -1 : 1;
  if (int c = ia.std().compare(ib.std())) return c < 0 ? -1 : 1;
  std::string da = a.decimalPart().std();
  std::string db = b.decimalPart().std();
  const std::size_t d = std::max(da.size(), db.size());
  da.resize(d, '0');
  db.resize(d, '0');
  if (int c = da.compare(db)) return c < 0 ? -1 : 1;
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

// Both operands padded to the same integer and decimal lengths, digits as one text each.
struct Aligned {
  std::string a;
  std::string b;
  std::size_t integerLength;
};

Aligned align(const KytMAmount& a, const KytMAmount& b) {
  const std::size_t i = std::max(a.integerPart().length(), b.integerPart().length());
  const std::size_t d = std::max(a.decimalPart().length(), b.decimalPart().length());
  auto padded = [&](const KytMAmount& x) {
    std::string s(i - x.integerPart().length(), '0');
    s += x.integerPart().std();
    s += x.decimalPart().std();
    s.resize(i + d, '0');
    return s;
  };
  return {padded(a), padded(b), i};
}

KytMAmount fromDigits(const std::string& digits, std::size_t integerLength, int negative) {
  KytMAmount result;
  HString text(digits.substr(0, integerLength));
  text += ',';
  text += HString(digits.substr(integerLength));
  result.split(text, ',', HString());
  result.setNegative(negative);
  return result;
}

} // namespace

KytMAmount::KytMAmount() : integerPart_("0"), negative_(0) {}

int KytMAmount::isNegative() const {
  if (integerPart_ == "0" && decimalPart_.isEmpty()) return 0;
  return negative_;
}

int KytMAmount::split(const HString& text, char decimalSeparator,
                      const HString& thousandsDelimiter) {
  const std::size_t at = text.view().find(decimalSeparator);
  if (at == std::string_view::npos) return 0;
  HString integer(text.view().substr(0, at));
  if (!thousandsDelimiter.isEmpty()) integer.change(thousandsDelimiter.view(), "");
  integerPart_ = integer;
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

KytMAmount KytMAmount::add(KytMAmount a, KytMAmount b) {
  Aligned x = align(a, b);
  std::string sum = x.a;
  int carry = 0;
  for (std::size_t i = sum.size(); i-- > 0;) {
    const int s = digit(x.a[i]) + digit(x.b[i]) + carry;
    sum[i] = static_cast<char>('0' + s % 10);
    carry = s / 10;
  }
  std::size_t integerLength = x.integerLength;
  if (carry) {
    sum.insert(sum.begin(), static_cast<char>('0' + carry));
    ++integerLength;
  }
  return fromDigits(sum, integerLength, 0);
}

KytMAmount KytMAmount::sub(KytMAmount a, KytMAmount b) {
  int negative = 0;
  if (compareMagnitudes(b, a) > 0) {
    std::swap(a, b);
    negative = 1;
  }
  Aligned x = align(a, b);
  std::string difference = x.a;
  int borrow = 0;
  for (std::size_t i = difference.size(); i-- > 0;) {
    int d = digit(x.a[i]) - digit(x.b[i]) - borrow;
    borrow = d < 0 ? 1 : 0;
    if (d < 0) d += 10;
    difference[i] = static_cast<char>('0' + d);
  }
  return fromDigits(difference, x.integerLength, negative);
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
