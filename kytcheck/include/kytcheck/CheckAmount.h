// The test of a money amount in one of the four notations, offered without a check object to the
// amount value and the rule exits. The amount check kind adds its record and check here.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class CBuffer;
class DRelatedDataList;
class KytAPIMessageProcessing;

class KYT_EXPORT CCheckAmount {
public:
  enum Notation : int {
    european = 0,
    american = 1,
    europeanWithDelimiters = 2,
    americanWithDelimiters = 3,
  };

  // Results of checkData.
  enum : int { valid = 0, invalid = 1, currencyLookupFailed = 2 };

  // 1 when the amount is valid for the notation and the maximums, else 0 with the message in
  // errorText.
  static int checkAmount(const HString& amount, int notation, int maximumLength, int maximumDecimals,
                         HString& errorText);

  // valid, invalid (errorText holds the message) or currencyLookupFailed (errorText as the
  // currency lookup left it). Without decimalsGiven the decimals of the currency whose code the
  // related data item named currencyItem holds limit the decimals.
  static int checkData(const KytAPIMessageProcessing* processing, int notation, int maximumLength, int decimalsGiven,
                       int maximumDecimals, const CBuffer& currencyItem, const HString& amount,
                       DRelatedDataList& relatedData, HString& errorText);

  // The separators of a notation; 0 for a notation that has none.
  static char decimalSeparator(int notation);
  static char thousandsDelimiter(int notation);
};
