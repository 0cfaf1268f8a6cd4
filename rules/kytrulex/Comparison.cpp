/*
 * Tells whether two values are equal: the customer's exit is asked first, and if it leaves the
 * matter open the built-in rule for amounts decides. Amounts are compared as text, without
 * conversion to numbers.
 */
#include <kytrulex/Comparison.h>
#include <kytrulex/CustomerExitFrame.h>

#include <kytprim/Literals.h>

#include <algorithm>

namespace {

constexpr int amountComparison = 11;
constexpr int noComparisonExit = 2154;

std::string withoutAny(std::string text, std::string_view characters) {
  text.erase(std::remove_if(text.begin(), text.end(),
                            [characters](char c) { return characters.find(c) != characters.npos; }),
             text.end());
  return text;
}

// Turns "0012,50" into "12,5" and text of zeros only into an empty view, so "0" and "000" match.
// The result points into the argument's text, which must outlive it.
std::string_view withoutEndZeros(std::string_view text) {
  const std::size_t first = text.find_first_not_of('0');
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of('0') - first + 1);
}

} // namespace

int compare11(const HString& first, const HString& second) {
  const std::string a = withoutAny(first.std(), " ");
  const std::string b = withoutAny(second.std(), " ");
  // A minus sign counts wherever it stands, so "12-" equals "-12".
  const bool aNegative = a.find('-') != a.npos;
  const bool bNegative = b.find('-') != b.npos;
  if (aNegative != bNegative) return 0;
  const std::string aBare = withoutAny(a, "+-");
  const std::string bBare = withoutAny(b, "+-");
  return withoutEndZeros(aBare) == withoutEndZeros(bBare) ? 1 : 0;
}

int KytXComparison(int exitNumber, const HString& controlData, const HString& first,
                   const HString& second, int& equal, HString& errorText) {
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserComparison)>(
      customer_exit::comparison, errorText, exitNumber, controlData, first, second, equal,
      errorText);
  if (int result = 0; settledByCustomer(answer, result)) return result;
  if (exitNumber != amountComparison) {
    errorText = getErrorMessage("kytmp", noComparisonExit, {HString(exitNumber)});
    return 0;
  }
  // The verdict is in equal; the returned 1 says only that the comparison was made.
  equal = compare11(first, second);
  return 1;
}
