// The sum check: the summands are added with their signs as amounts or whole numbers and the
// total is compared with the sum.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytcheck/CheckMessages.h>
#include <kytcheck/CheckSumOf.h>
#include <kytcheck/KytMAmount.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

// Compares a total with the signed sum of the values its subfield list delivers. check reads the
// total and, if flagged, its sign, then collects the summands, adds them as amounts or as 64-bit
// whole numbers, and writes the sum in the notation of the record's value type. Both texts then go
// to compare with their signs kept apart. A summand that cannot be read, or a type that is neither
// amount nor whole number, ends the check as holding without a comparison.
constexpr int equalToLiteral = 1037;

// Relies on the amount kinds being consecutive values; a kind added between the two ends would
// count as an amount and take the default branch of the two functions below.
bool isAmountType(int type) {
  return type >= CCheck::europeanAmount && type <= CCheck::americanAmountWithDelimiters;
}

int readAmount(KytMAmount& amount, const HString& text, int type) {
  switch (type) {
    case CCheck::europeanAmount:
      return amount.setEuropean(text);
    case CCheck::americanAmount:
      return amount.setAmerican(text);
    case CCheck::europeanAmountWithDelimiters:
      return amount.setEuropeanWithDelimiters(text);
    // Stands for American amounts with delimiters; check tests isAmountType first, so no other
    // type gets here.
    default:
      return amount.setAmericanWithDelimiters(text);
  }
}

// The counterpart of readAmount: the same type must pick the same notation in both, or the sum
// would be written differently from the way its summands were read.
HString writeAmount(const KytMAmount& amount, int type) {
  switch (type) {
    case CCheck::europeanAmount:
      return amount.european();
    case CCheck::americanAmount:
      return amount.american();
    case CCheck::europeanAmountWithDelimiters:
      return amount.europeanWithDelimiters();
    default:
      return amount.americanWithDelimiters();
  }
}

// A summand of hexadecimal or decimal digits; nothing for another character or a number beyond
// 32 bits, which is as unreadable as a letter.
std::optional<std::int64_t> readWhole(std::string_view text, int base) {
  std::int64_t value = 0;
  for (char c : text) {
    // Stays -1 for a character that is no digit in this base, so "1F" is refused in base 10 and
    // gives 1 * 16 + 15 = 31 in base 16.
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d < 0) return std::nullopt;
    value = value * base + d;
    // Tested after each digit, so value never exceeds 2147483647 before the next multiplication
    // and the 64-bit arithmetic cannot overflow however long the text is.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  return value;
}

} // namespace

// The summand list, value type and sign flag follow the common fields in this order, and the two
// sign strings are present only when the flag is 1.
int CCheckSumOf::extractData(HString& text, int& position, HString& errorText,
                             DClientRules& rules) {
  if (!skipRecordCode<CCheckSumOf>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  CCheckList* list = nullptr;
  const int read = extractSharedRule(list, text, position, errorText, rules);
  setSubfieldList(list);
  if (!read) return 0;
  sumValueType_.set(getInteger(text, position));
  totalSignFlag_.set(getInteger(text, position));
  if (totalSignFlag() == 1) {
    setSignSubfieldPointer(rules.extractString(text, position));
    setSignNegativeSignPointer(rules.extractString(text, position));
  }
  return 1;
}

int CCheckSumOf::check(const HString& data, const HString& networkText, int& position,
                       DRelatedDataList& relatedData, int direction,
                       const KytAPIFieldReference& reference, const CheckContext& context,
                       HString& errorText, DResultList& results) const {
  KytAPIFieldReference toRead(reference);
  HString total;
  bool done = false;
  const int read =
      readCheckedValue({data, networkText, position, relatedData, direction, context, errorText},
                       toRead, results, total, done);
  if (done) return read;

  int totalPositive = 1;
  if (totalSignFlag() == 1) {
    // The sign is read from the total's own place with only the subfield exchanged. The change is
    // made on a copy because toRead must still name the total in the result.
    KytAPIFieldReference signAt(toRead);
    signAt.setSubfield(signSubfield());
    int returnCode = 0;
    HString sign;
    if (!context.access.read(context.message, signAt, returnCode, sign)) {
      errorText = failure(kytmp::messageAccessFailed, {HString(returnCode), toRead.name(),
                                                       HString(toRead.dataArea()),
                                                       toRead.subfield()})
                      .text();
      return checkError;
    }
    // Only an exact match with the record's negative sign makes the total negative; every other
    // text leaves it positive.
    if (sign == signNegativeSign()) totalPositive = 0;
  }

  HSequence<HString> values;
  HSequence<int> signs;
  // Without a list both sequences stay empty and the total is compared with a sum of zero.
  if (subfieldList() &&
      !subfieldList()->getSubfieldListDataAndSign(values, signs, reference, context, errorText))
    return checkError;

  const int type = sumValueType();
  const bool amounts = isAmountType(type);
  const bool whole = type == hexadecimal || type == decimal;
  KytMAmount amountSum;
  std::int64_t wholeSum = 0;
  for (std::size_t i = 1; i <= values.numberOfElements(); ++i) {
    const HString& summand = values.elementAtPosition(i);
    if (summand.isEmpty()) continue;
    // A sign of 0 means negative; a value with no entry in signs counts as positive.
    const bool negative = i <= signs.numberOfElements() && signs.elementAtPosition(i) == 0;
    bool readable = false;
    if (amounts) {
      KytMAmount amount;
      readable = readAmount(amount, summand, type) != 0;
      if (readable) {
        // The sign is set before adding, so a negative summand lowers the sum.
        amount.setNegative(negative);
        amountSum = amountSum + amount;
      }
    } else if (whole) {
      const auto v = readWhole(summand.view(), type == hexadecimal ? 16 : 10);
      readable = v.has_value();
      if (readable) wholeSum += negative ? -*v : *v;
    }
    // One unreadable summand leaves no usable sum, so the check is recorded as holding. A type
    // that is neither amount nor whole number also ends here at its first summand that is not
    // empty.
    if (!readable) {
      record(results, 1, HString(), std::move(toRead));
      return checkHolds;
    }
  }
  // Reached with such a type only when there was no summand with text, as the loop returns at the
  // first one.
  if (!amounts && !whole) {
    record(results, 1, HString(), std::move(toRead));
    return checkHolds;
  }

  HString sum;
  int sumPositive = 1;
  if (amounts) {
    sum = writeAmount(amountSum, type);
    sumPositive = amountSum.isNegative() ? 0 : 1;
  } else {
    // The text carries the size only, as the sign travels in sumPositive: a hexadecimal sum of -31
    // becomes "1F" with sumPositive 0.
    const auto magnitude = static_cast<unsigned long long>(wholeSum < 0 ? -wholeSum : wholeSum);
    char digits[32];
    std::snprintf(digits, sizeof digits, type == hexadecimal ? "%llX" : "%llu", magnitude);
    sum = digits;
    sumPositive = wholeSum < 0 ? 0 : 1;
  }
  if (compare(totalPositive, total, sumPositive, sum, kindOption(), type)) {
    record(results, 1, HString(), std::move(toRead));
    return checkHolds;
  }
  // The operator names are literals numbered in the order of the operators, so the number is found
  // by adding the option to the base. An option outside the range gets an empty name.
  const HString operatorName = kindOption() >= equal && kindOption() <= greater
                                   ? getLiteral(equalToLiteral + kindOption())
                                   : HString();
  const HString shown = sumPositive ? sum : signNegativeSign() + sum;
  record(results, 0, failure(kytmp::literalDiffers, {operatorName, shown}), std::move(toRead));
  return checkFails;
}
