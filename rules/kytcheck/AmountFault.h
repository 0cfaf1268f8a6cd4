// The amount test without its message: the amount readers only need to know whether a text is
// an amount, and making the text they would throw away costs a catalogue look-up.
#pragma once

#include <halden/HString.h>

#include <vector>

class CBuffer;
class DRelatedDataList;
class KytAPIMessageProcessing;
class RuleExits;

struct AmountFault {
  int number = 0; // 0: no fault; else the kytmp message
  std::vector<HString> inserts;
  bool currencyLookupFailed = false;
};

// The first fault of the amount, in the order the amount check tests them; errorText is touched
// only by the currency lookup.
AmountFault findAmountFault(const RuleExits& exits, const KytAPIMessageProcessing* processing,
                            int notation, int maximumLength, int decimalsGiven, int maximumDecimals,
                            const CBuffer* currencyItem, const HString& amount,
                            const DRelatedDataList* relatedData, HString& errorText);
