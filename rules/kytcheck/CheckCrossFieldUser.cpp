// The cross-field check: the cross-field rule exit evaluates the rule of the record's number over
// the whole message and may point the result at the data concerned.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckCrossFieldUser.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

#include <cstdio>

namespace {

// The literal whose text becomes the first key of the exit report line written in extractData.
constexpr int crossFieldCheckingLiteral = 385;

} // namespace

// The reads must follow the order of the record, since each goes on from the position the one
// before left: record code, base part, exit number, control data. A record that fails in the first
// two gives 0 before any exit field is set.
int CCheckCrossFieldUser::extractData(HString& text, int& position, HString& errorText,
                                      DClientRules& rules) {
  if (!skipRecordCode<CCheckCrossFieldUser>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  exitNumber_.set(getInteger(text, position));
  setExitControlDataPointer(rules.extractMultiLineString(text, position));
  // The report is optional: without a list no line is written, and the record is still accepted.
  if (DSortedDataList* report = rules.exitReport()) {
    char number[16];
    // Exit 42 gives the key "00042", so keys of up to five digits sort as text in number order.
    std::snprintf(number, sizeof number, "%05d", exitNumber());
    DSortedData line(0);
    line.setKey1(getLiteral(crossFieldCheckingLiteral));
    line.setKey2(number);
    report->add(line);
  }
  return 1;
}

int CCheckCrossFieldUser::check(const HString&, const HString&, int&, DRelatedDataList&, int,
                                const KytAPIFieldReference& reference, const CheckContext& context,
                                HString& errorText, DResultList& results) const {
  CheckMessageAccess& access = context.access;
  // The exit may redirect this copy. If it does not, the result points at the caller's own
  // reference.
  KytAPIFieldReference concerned(reference);
  int returnCode = 0;
  DeferredText text;
  // The return value tells whether the exit could be called, and returnCode what the rule decided.
  // Only a failed call becomes checkError.
  if (!access.crossFieldCheck(exitNumber(), exitControlData(), access.processing(context.message),
                              access.partName(context.message), returnCode, text, concerned)) {
    errorText = text.text();
    return checkError;
  }
  const int holds = returnCode != 0 ? 1 : 0;
  record(results, holds, std::move(text), std::move(concerned));
  return holds ? checkHolds : checkFails;
}
