// The total amount that must equal the sum of number times value over the occurrences of
// field 68 one sequence level below.
#include "SubfieldCheck.h"

#include <kytcheck/Check.h>
#include <kytcheck/CheckAmount.h>
#include <kytcheck/KytMAmount.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Literals.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <halden/HException.h>

#include <algorithm>
#include <string>

namespace {

constexpr int dataNotAccessible = 2146;
constexpr int valueMustBe = 2183;

bool allDigits(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digits of a decimal text times a number of at most six digits, exactly.
std::string times(const std::string& digits, std::uint64_t factor) {
  std::string product;
  std::uint64_t carry = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const std::uint64_t step = std::uint64_t(*it - '0') * factor + carry;
    product.insert(product.begin(), char('0' + step % 10));
    carry = step / 10;
  }
  for (; carry; carry /= 10) product.insert(product.begin(), char('0' + carry % 10));
  return product.empty() ? "0" : product;
}

// The value of the leading decimal text (digits, then "," or "." and decimals) as an amount.
KytMAmount leadingAmount(const std::string& text) {
  std::size_t end = 0;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  std::string integer = text.substr(0, end);
  std::string decimals;
  if (end < text.size() && (text[end] == ',' || text[end] == '.')) {
    std::size_t after = end + 1;
    while (after < text.size() && text[after] >= '0' && text[after] <= '9') ++after;
    decimals = text.substr(end + 1, after - end - 1);
  }
  KytMAmount amount;
  amount.setEuropean(HString((integer.empty() ? "0" : integer) + "," + decimals));
  return amount;
}

// The amount times the number: the digits without separator multiplied, the separator put back.
KytMAmount product(const KytMAmount& amount, std::uint64_t number) {
  const std::string decimals = amount.decimalPart().std();
  std::string digits = times(amount.integerPart().std() + decimals, number);
  if (digits.size() <= decimals.size()) digits.insert(0, decimals.size() - digits.size() + 1, '0');
  KytMAmount result;
  result.setEuropean(HString(digits.substr(0, digits.size() - decimals.size()) + "," +
                             digits.substr(digits.size() - decimals.size())));
  return result;
}

} // namespace

int DXSubfieldCheck::checkSumOfSW68A() {
  HString scratch;
  if (!CCheckAmount::checkAmount(value_, CCheckAmount::european, 17, 99, scratch)) return 1;
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing_);
  KytAPIFieldReference reference;
  for (std::size_t i = 1; i <= working_.RSLevel().numberOfElements(); ++i)
    reference.RSLevel().add(working_.RSLevel().elementAtPosition(i));
  reference.RSLevel().add(1);
  reference.setName("SW68");
  reference.setPosition(1);
  reference.setOption(0);
  reference.setDataArea(1);
  reference.setSubfield("1");
  auto failedAccess = [&](int code) {
    fail("kytmp", dataNotAccessible,
         {HString(code), reference.name(), HString(reference.dataArea()), reference.subfield()});
    throw HException(errorText_.c_str(), 0, HException::unrecoverable);
  };
  int code = 0;
  KytAPIMessageManipulationReport query;
  if (!access || !access->queryMessageData(code, partName_, reference, query)) failedAccess(code);
  const int count = query.numberOfOccurrences();
  if (count == 0) return 1;
  const std::size_t last = reference.RSLevel().numberOfElements();
  // Summed exactly: a float would lose digits of large totals and report a false difference.
  KytMAmount sum;
  sum.setEuropean("0,");
  for (int i = 1; i <= count; ++i) {
    reference.RSLevel().setToPosition(last, i);
    HString number;
    HString value;
    for (const char* subfield : {"1", "3"}) {
      reference.setSubfield(subfield);
      KytAPIMessageManipulationReport report;
      HString& text = subfield[0] == '1' ? number : value;
      if (!access->readMessageData(code, partName_, reference, report, text)) failedAccess(code);
      if (subfield[0] == '1' && (text.isEmpty() || text.length() > 6 || !allDigits(text.std())))
        return 1;
    }
    sum = sum + product(leadingAmount(value.std()), std::stoull(number.std()));
  }
  const HString sumText = sum.european();
  if (CCheck::compare(1, value_, 1, sumText, CCheck::equal, CCheck::europeanAmount)) return 1;
  return fail("kytmp", valueMustBe, {"=", sumText});
}
