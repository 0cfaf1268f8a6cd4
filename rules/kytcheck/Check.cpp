// The one comparison of the check rules: two texts read as one of nine value types.
#include <kytcheck/Check.h>
#include <kytcheck/KytMAmount.h>

#include <kytprim/Helpers.h>
#include <kytprim/SortedData.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Answered whenever the comparison cannot be made.
constexpr int holds = 1;

int digitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base != 16) return -1;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The signed value of the digits, or nothing when a character is no digit of the base or the
// magnitude does not fit in 64 bits: such an operand is unreadable.
std::optional<std::int64_t> readInteger(const HString& text, int base, int positive) {
  constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (char c : text.view()) {
    const int d = digitValue(c, base);
    if (d < 0) return std::nullopt;
    if (value > (largest - d) / base) return std::nullopt;
    value = value * base + d;
  }
  return positive ? value : -value;
}

int readAmount(KytMAmount& amount, const HString& text, int type) {
  switch (type) {
    case CCheck::europeanAmount:
      return amount.setEuropean(text);
    case CCheck::americanAmount:
      return amount.setAmerican(text);
    case CCheck::europeanAmountWithDelimiters:
      return amount.setEuropeanWithDelimiters(text);
    default:
      return amount.setAmericanWithDelimiters(text);
  }
}

// The relation of the operator on the order of a to b (-1, 0, 1).
int relationHolds(int order, int comparisonOperator) {
  switch (comparisonOperator) {
    case CCheck::equal:
      return order == 0;
    case CCheck::notEqual:
      return order != 0;
    case CCheck::less:
      return order < 0;
    case CCheck::lessOrEqual:
      return order <= 0;
    case CCheck::greaterOrEqual:
      return order >= 0;
    default:
      return order > 0;
  }
}

template <typename T>
int orderOf(const T& a, const T& b) {
  if (a == b) return 0;
  return a > b ? 1 : -1;
}

} // namespace

int CCheck::compare(int positiveA, const HString& a, int positiveB, const HString& b,
                    int comparisonOperator, int comparisonType) {
  if (a.isEmpty() || b.isEmpty()) return holds;
  if (comparisonOperator < equal || comparisonOperator > greater) return holds;

  switch (comparisonType) {
    case string:
      return relationHolds(::compare(a, b), comparisonOperator);
    case hexadecimal:
    case decimal: {
      const int base = comparisonType == hexadecimal ? 16 : 10;
      const auto x = readInteger(a, base, positiveA);
      if (!x) return holds;
      const auto y = readInteger(b, base, positiveB);
      if (!y) return holds;
      return relationHolds(orderOf(*x, *y), comparisonOperator);
    }
    case europeanAmount:
    case americanAmount:
    case europeanAmountWithDelimiters:
    case americanAmountWithDelimiters: {
      KytMAmount x;
      if (!readAmount(x, a, comparisonType)) return holds;
      KytMAmount y;
      if (!readAmount(y, b, comparisonType)) return holds;
      x.setNegative(positiveA == 0);
      y.setNegative(positiveB == 0);
      return relationHolds(orderOf(x, y), comparisonOperator);
    }
    case alphanumeric:
      if (!a.isAlphanumeric() || !b.isAlphanumeric()) return holds;
      return relationHolds(::compare(a, b), comparisonOperator);
    case alphanumericEbcdic:
      // Letters and digits only: small letters, then capitals, then digits, each by code value.
      if (!a.isAlphanumeric() || !b.isAlphanumeric()) return holds;
      return relationHolds(compareEbcdicString(a, b), comparisonOperator);
    default:
      return holds;
  }
}
