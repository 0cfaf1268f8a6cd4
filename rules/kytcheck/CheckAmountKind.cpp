// The amount check kind: its record "122" and its check over the value read.
#include "AmountFault.h"

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckAmount.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/Buffer.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/DResult.h>
#include <kytprim/DeferredText.h>
#include <kytprim/RuleText.h>

// Reads the amount check's record and runs the amount test over a message value. extractData takes
// the fields in the order they stand in the record, each read moving the position on, so the order
// of the calls is the format. check gets the value through readCheckedValue, hands it with the
// stored fields to findAmountFault, and records one result before it returns the matching code.
int CCheckAmount::extractData(HString& text, int& position, HString& errorText,
                              DClientRules& rules) {
  if (!skipRecordCode<CCheckAmount>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  notation_.set(readDecimal(fieldCharacters(text, position, 1), 1, 1));
  // The notation is a single character; the position is stepped over it here so that the maximum
  // length is read from its own start.
  ++position;
  maximumLength_.set(getInteger(text, position));
  decimalsGiven_.set(getBoolean(text, position));
  maximumDecimals_.set(getInteger(text, position));
  setCurrencyInRelatedDataIdPointer(rules.extractString(text, position));
  return 1;
}

int CCheckAmount::check(const HString& data, const HString& networkText, int& position,
                        DRelatedDataList& relatedData, int direction,
                        const KytAPIFieldReference& reference, const CheckContext& context,
                        HString& errorText, DResultList& results) const {
  KytAPIFieldReference toRead(reference);
  // Its own value is tested where the caller holds it, without a copy.
  HString room;
  const HString* checked = nullptr;
  bool done = false;
  const int read =
      readCheckedValue({data, networkText, position, relatedData, direction, context, errorText},
                       toRead, results, room, checked, done);
  // When done is set the outcome is already settled and read is the code to return; checked is not
  // to be followed then.
  if (done) return read;
  const HString& value = *checked;

  // An empty item stands in for a missing one. findAmountFault reads both as no currency, and the
  // decimals are then unlimited unless their number is given.
  const CBuffer none;
  const CBuffer* currencyItem = currencyInRelatedDataIdPointer();
  HString text;
  // The fault's message is made only when the result's text is read.
  AmountFault f = findAmountFault(context.access.ruleExits(context.message),
                                  context.access.processing(context.message), notation(),
                                  maximumLength(), decimalsGiven(), maximumDecimals(),
                                  currencyItem ? currencyItem : &none, value, &relatedData, text);
  // The lookup flag goes first: a failed lookup also carries number 0 and would otherwise count as
  // valid. It is recorded as not passed, with the exit's own text.
  const int verdict = f.currencyLookupFailed ? currencyLookupFailed
                      : f.number == 0        ? valid
                                             : invalid;
  record(results, verdict == valid ? 1 : 0,
         verdict == invalid ? failure(f.number, std::move(f.inserts)) : DeferredText(std::move(text)),
         std::move(toRead));
  return verdict == valid ? checkHolds : verdict == invalid ? checkFails : checkError;
}
