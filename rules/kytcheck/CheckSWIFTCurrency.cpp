// The currency check: the code is the first three characters of the value, or the part the
// record selects, and the host's currency list must know it.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytcheck/CheckMessages.h>
#include <kytcheck/CheckSWIFTCurrency.h>

#include <kytprim/DResult.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>

#include <vector>

namespace {

// Tests a currency code taken from the value against the host's currency exit. readCheckedValue
// fetches the value and may settle the check itself; otherwise the part selection decides between
// the first three characters and a range worked out by setStartEnd. Reasons for failing are
// gathered in one string, and whether it is empty decides both the recorded result and the return
// code. An exit that cannot answer ends the check with checkError and no result recorded here.
constexpr const char* messageLibrary = "kytmp";

} // namespace

int CCheckSWIFTCurrency::extractData(HString& text, int& position, HString& errorText,
                                     DClientRules& rules) {
  if (!skipRecordCode<CCheckSWIFTCurrency>(text, position)) return 0;
  return CCheck::extractData(text, position, errorText, rules);
}

// Gives two separate answers: the return value tells whether the exit could be asked, found
// whether it knows the code. The number of decimals that the exit also delivers is dropped.
int CCheckSWIFTCurrency::currency(const RuleExits& exits, const KytAPIMessageProcessing* processing,
                                  const HString& code, int& found, HString& errorText) {
  int decimals = 0;
  // Cleared first, so an exit that does not set it reads as a code not found.
  found = 0;
  return exits.currency(processing, code, errorText, found, decimals);
}

int CCheckSWIFTCurrency::check(const HString& data, const HString& networkText, int& position,
                               DRelatedDataList& relatedData, int direction,
                               const KytAPIFieldReference& reference, const CheckContext& context,
                               HString& errorText, DResultList& results) const {
  // A copy, because it is moved into the result at the end and the caller's reference is const.
  KytAPIFieldReference toRead(reference);
  HString value;
  bool done = false;
  const int read =
      readCheckedValue({data, networkText, position, relatedData, direction, context, errorText},
                       toRead, results, value, done);
  if (done) return read;

  const KytAPIMessageProcessing* processing = context.access.processing(context.message);
  const RuleExits& exits = context.access.ruleExits(context.message);
  HString failure;
  int found = 0;
  if (partSelection() == 0) {
    if (!currency(exits, processing, value.subString(1, 3), found, errorText)) return checkError;
    if (!found) {
      failure = getErrorMessage(messageLibrary, kytmp::currencyUnknown);
    } else {
      // Looked at only after the code was found. With "EUR" as a known code, a longer value such
      // as "EURX" passes the lookup on its first three characters, and this call judges what
      // follows them: 1 is reported like an unknown currency, 2 as trailing white space.
      const int excess = checkExcessData(value, 3);
      if (excess == 1) failure = getErrorMessage(messageLibrary, kytmp::currencyUnknown);
      if (excess == 2) failure = getErrorMessage(messageLibrary, kytmp::trailingWhiteSpace);
    }
  } else if (partSelection() == 1) {
    int start = 0;
    int end = 0;
    HSequence<HString> inserts;
    const bool inside = setStartEnd(value, start, end, inserts);
    // Taken before the branch because both failure messages below name the two positions.
    const std::vector<HString> positions{inserts.elementAtPosition(1),
                                         inserts.elementAtPosition(2)};
    if (!inside) {
      failure = getErrorMessage(messageLibrary, kytmp::currencyPartUnknown, positions);
    } else {
      if (!currency(exits, processing, partOf(value, start, end), found, errorText))
        return checkError;
      if (!found) failure = getErrorMessage(messageLibrary, kytmp::currencyPartUnknown, positions);
    }
  } else {
    // Any other part selection holds without a currency lookup and without a recorded result.
    return checkHolds;
  }
  record(results, failure.isEmpty() ? 1 : 0, failure, std::move(toRead));
  return failure.isEmpty() ? checkHolds : checkFails;
}
