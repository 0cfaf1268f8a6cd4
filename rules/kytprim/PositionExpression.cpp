// Reading and evaluating position expressions. The arithmetic is that of 32-bit integers, done
// in 64 bits and truncated, so that no table data can overflow or trap; a zero divisor is an
// error of the expression.
#include "ExpressionStack.h"

#include <kytprim/Buffer.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/ExpressionMessages.h>
#include <kytprim/Literals.h>
#include <kytprim/PositionExpression.h>
#include <kytprim/RuleText.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Computes a position from a postfix list of numbers, references to earlier results and arithmetic
// operations. Each element works on a stack that the list's evaluate creates for the run, and the
// bottom value becomes the position. A failing element sets the error text and returns 0, which
// ends the run.
const HString messageLibrary("kytmp");

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Empty text, a sign or a blank fails the test: "12" passes, "-12" does not.
bool isAllDigits(const HString& text) {
  std::string_view s = text.view();
  return !s.empty() && std::all_of(s.begin(), s.end(), isDigit);
}

// White space as the "C" locale classifies it.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int truncated(std::int64_t value) { return static_cast<std::int32_t>(value); }

} // namespace

// Reads leading white space, one optional sign and then digits up to the first other character, so
// " -12A" gives -12 and text without digits gives 0.
int decimalValue(const HString& text) {
  std::string_view s = text.view();
  std::size_t i = 0;
  while (i < s.size() && isSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // One above the largest int, so that a negative number can still reach the minimum. Capping at
  // every digit keeps the 64-bit product from overflowing however long the text is.
  constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
  std::int64_t magnitude = 0;
  for (; i < s.size() && isDigit(s[i]); ++i)
    magnitude = std::min(magnitude * 10 + (s[i] - '0'), limit);
  std::int64_t value = negative ? -magnitude : magnitude;
  // "2147483648" becomes 2147483647, while "-2147483648" is kept exactly.
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

int CMessageDeterminationPositionExpression::extractData(HString& text, int& position, HString&,
                                                         DClientRules& rules) {
  if (!skipRecordCode<CMessageDeterminationPositionExpression>(text, position)) return 0;
  kind_.set(getInteger(text, position));
  setStringPointer(rules.extractString(text, position));
  return 1;
}

int CMessageDeterminationPositionExpression::evaluate(HStack<int>& stack, HString& error,
                                                      const HString& description,
                                                      DKeyStringResultList& results) const {
  HString s = string();
  switch (kind()) {
    case number:
      stack.push(decimalValue(s));
      return 1;
    case resultReference: {
      if (!results.containsElementWithKey(s)) {
        error = getErrorMessage(messageLibrary, kytmp::positionReferenceMissing, {description, s});
        return 0;
      }
      const DKeyStringResult& result = results.elementWithKey(s);
      // Only results of kind dataText must consist of digits; other kinds go straight to
      // decimalValue.
      if (result.kind() == DKeyStringResult::dataText && !isAllDigits(result.text())) {
        error =
            getErrorMessage(messageLibrary, kytmp::positionReferenceNotNumeric, {description, s});
        return 0;
      }
      stack.push(decimalValue(result.text()));
      return 1;
    }
    case operation: {
      // The right operand was pushed last and comes off first: 7, 3, "-" gives x = 3, y = 7 and
      // the result 4.
      std::int64_t x = stack.pop();
      std::int64_t y = stack.pop();
      if (s.view() == "+") {
        stack.push(truncated(y + x));
        return 1;
      }
      if (s.view() == "-") {
        stack.push(truncated(y - x));
        return 1;
      }
      if (s.view() == "*") {
        stack.push(truncated(y * x));
        return 1;
      }
      // Any operator other than the three above is carried out as a division.
      if (x == 0) {
        error = getErrorMessage(messageLibrary, kytmp::positionDivisionByZero, {description, s});
        return 0;
      }
      // Truncates toward zero; the minimum divided by -1 wraps to itself as 32-bit division would.
      stack.push(truncated(y / x));
      return 1;
    }
    default:
      return 1;
  }
}

int CMessageDeterminationPositionExpressionList::evaluate(int& value, HString& error,
                                                          const HString& description,
                                                          DKeyStringResultList& results) const {
  HStack<int> stack(expressionStackSizeHint);
  for (int i = 1; i <= count(); ++i)
    if (!elementAtPosition(i)->evaluate(stack, error, description, results)) return 0;
  // Reached only when all elements succeeded, so value is unchanged after an error. An empty list
  // leaves nothing on the stack, and bottomOfStack raises HEmptyException.
  value = bottomOfStack(stack);
  return 1;
}
