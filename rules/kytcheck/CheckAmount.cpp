// The amount test: characters, decimal separator, decimals (given or by currency), grouping,
// trailing white space and length, in that order; the first fault is the one reported.
#include "AmountFault.h"

#include <kytcheck/CheckAmount.h>
#include <kytcheck/CheckMessages.h>

#include <kytprim/Buffer.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>

#include <string_view>
#include <utility>

namespace {

// Finds the first fault in an amount text and turns it into a message. findAmountFault tests views
// of the amount and returns a fault number with its inserts, so a caller can put off making the
// text. checkData maps that fault to valid, invalid or a failed currency lookup; checkAmount is
// the short way in when the number of decimals is known. The notation picks one table row, whose
// separator and delimiter the tests share.
const HString messageLibrary("kytmp");

struct NotationRule {
  char decimalSeparator;
  char thousandsDelimiter;
  bool delimiterAllowed;
  int nameLiteral;
};

// The notation is the index, so the order of the rows matters, and the range in notationRule must
// follow their number. Rows 2 and 3 repeat the characters of rows 0 and 1 but let the delimiter
// appear.
constexpr NotationRule notationRules[] = {
    {',', '.', false, 123},
    {'.', ',', false, 124},
    {',', '.', true, 125},
    {'.', ',', true, 126},
};

const NotationRule* notationRule(int notation) {
  if (notation < 0 || notation > 3) return nullptr;
  return &notationRules[notation];
}

// Reported as the greatest number of decimals where nothing limits them.
constexpr int noMaximum = 32767;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

AmountFault fault(int number, std::vector<HString> inserts) {
  return AmountFault{number, std::move(inserts), false};
}

// Each fourth integer character counted back from the separator is the delimiter, no other is.
bool groupedInThrees(std::string_view amount, std::size_t separatorIndex, char delimiter) {
  int count = 0;
  // In "1.234,56" the separator is at index 5: 4, 3 and 2 are counted, the point comes fourth and
  // resets the count, and 1 ends the loop as grouped. "1234,56" fails at its 1, which comes
  // fourth.
  for (std::size_t i = separatorIndex; i-- > 0;) {
    const char c = amount[i];
    if (++count == 4) {
      if (c != delimiter) return false;
      count = 0;
      continue;
    }
    if (c == delimiter) return false;
  }
  return true;
}

} // namespace

char CCheckAmount::decimalSeparator(int notation) {
  const NotationRule* rule = notationRule(notation);
  return rule ? rule->decimalSeparator : '\0';
}

char CCheckAmount::thousandsDelimiter(int notation) {
  const NotationRule* rule = notationRule(notation);
  return rule ? rule->thousandsDelimiter : '\0';
}

AmountFault findAmountFault(const RuleExits& exits, const KytAPIMessageProcessing* processing,
                            int notation, int maximumLength, int decimalsGiven, int maximumDecimals,
                            const CBuffer* currencyItem, const HString& amount,
                            const DRelatedDataList* relatedData, HString& errorText) {
  const NotationRule* rule = notationRule(notation);
  // A notation without separators allows no character at all; there is no name to show.
  if (!rule) return fault(kytmp::amountCharacter, {HString(notation)});

  // The amount without its trailing white space, as a view: the amount is not copied.
  const std::string_view whole = amount.view();
  // For an empty or all-blank amount find_last_not_of gives npos, and adding 1 wraps to 0: the
  // text is empty and fails the separator test below.
  const std::string_view text = whole.substr(0, whole.find_last_not_of(HString::whiteSpace) + 1);
  const char separator = rule->decimalSeparator;
  const char delimiter = rule->thousandsDelimiter;

  for (char c : text) {
    if (isDigit(c) || c == separator || (rule->delimiterAllowed && c == delimiter)) continue;
    return fault(kytmp::amountCharacter, {getLiteral(rule->nameLiteral)});
  }

  // The separator must occur once and not in first place. It may come last: "100," passes here and
  // skips the decimals block.
  const std::size_t separatorIndex = text.find(separator);
  if (separatorIndex == std::string_view::npos || separatorIndex == 0 ||
      text.find(separator, separatorIndex + 1) != std::string_view::npos)
    return fault(kytmp::decimalSeparator, {HString(separator)});

  if (separatorIndex + 1 < text.length()) {
    int maximum = noMaximum;
    bool limited = false;
    // Given decimals take precedence over the currency. A code that the exit does not find leaves
    // their number unlimited, so just the digits are tested.
    if (decimalsGiven) {
      maximum = maximumDecimals;
      limited = true;
    } else if (currencyItem && currencyItem->length() > 0) {
      const HString itemName(*currencyItem);
      // The check list collects the item; a table that forgot it must not pass unchecked.
      if (!relatedData || !relatedData->containsElementWithKey(itemName))
        return fault(kytmp::currencyItemMissing, {itemName});
      const HString code = relatedData->elementWithKey(itemName).value();
      int found = 0;
      int decimals = 0;
      // A failed exit is told by the flag, not by a number, as number 0 alone means no fault.
      if (exits.currency(processing, code, errorText, found, decimals) == 0)
        return AmountFault{0, {}, true};
      if (found) {
        maximum = decimals;
        limited = true;
      }
    }
    const std::string_view decimalsText = text.substr(separatorIndex + 1);
    bool digitsOnly = true;
    // A delimiter gets through the character test in notations 2 and 3, so the decimals are tested
    // again: "1,2.3" fails here in notation 2.
    for (char c : decimalsText) digitsOnly = digitsOnly && isDigit(c);
    if (!digitsOnly || (limited && static_cast<long long>(decimalsText.size()) > maximum))
      return fault(kytmp::amountDecimals, {HString(maximum)});
  }

  if (rule->delimiterAllowed && !groupedInThrees(text, separatorIndex, delimiter))
    return fault(kytmp::thousandsGrouping, {HString(delimiter)});

  if (text.length() < amount.length()) return fault(kytmp::trailingWhiteSpace, {});

  if (static_cast<long long>(text.length()) > maximumLength)
    return fault(kytmp::amountTooLong, {HString("2"), HString(maximumLength)});

  return AmountFault{};
}

int CCheckAmount::checkAmount(const HString& amount, int notation, int maximumLength,
                              int maximumDecimals, HString& errorText) {
  // With decimalsGiven set to 1 the currency branch is not reached, so an empty list, an empty
  // item and null processing are enough.
  DRelatedDataList noRelatedData;
  return checkData(rulesStorageExits(), nullptr,
                   {notation, maximumLength, 1, maximumDecimals, CBuffer()}, amount, noRelatedData,
                   errorText) == valid;
}

int CCheckAmount::checkData(const RuleExits& exits, const KytAPIMessageProcessing* processing,
                            const AmountRule& rule, const HString& amount,
                            DRelatedDataList& relatedData, HString& errorText) {
  const AmountFault f =
      findAmountFault(exits, processing, rule.notation, rule.maximumLength, rule.decimalsGiven,
                      rule.maximumDecimals, &rule.currencyItem, amount, &relatedData, errorText);
  // Must come before the test of the number, which is 0 here too. errorText is left as the
  // currency exit set it.
  if (f.currencyLookupFailed) return currencyLookupFailed;
  if (f.number == 0) return valid;
  errorText = getErrorMessage(messageLibrary, f.number, f.inserts);
  return invalid;
}
