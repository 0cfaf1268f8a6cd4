// The common part of the check kinds. So far it holds the comparison of two values that the check
// kinds and the rule exits share; the check base adds its members, readers and check steps here.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT CCheck {
public:
  // Relation of the first operand to the second, as the check records code it.
  enum ComparisonOperator : int {
    equal = 0,
    notEqual = 1,
    less = 2,
    lessOrEqual = 3,
    greaterOrEqual = 4,
    greater = 5,
  };

  // How both operands are read.
  enum ComparisonType : int {
    string = 0,
    hexadecimal = 1,
    decimal = 2,
    europeanAmount = 3,
    americanAmount = 4,
    europeanAmountWithDelimiters = 5,
    americanAmountWithDelimiters = 6,
    alphanumeric = 7,
    alphanumericEbcdic = 8,
  };

  // 1 when a relates to b as the operator says, 0 when not. A sign of 0 makes an integer or
  // amount operand negative. An empty or unreadable operand, an unknown operator and an unknown
  // type all give 1: the callers take a comparison that cannot be made as holding.
  static int compare(int positiveA, HString a, int positiveB, HString b, int comparisonOperator,
                     int comparisonType);
};
