// The queue-data check: whether the message is processed with the check's text among the queue
// related data of its processing object. It reads no message data, so its results carry an
// empty reference.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytcheck/CheckMessages.h>
#include <kytcheck/CheckQueueFunctionRelatedData.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>

// Reads one text of its own after the common check record and looks for it in the queue data of
// the message being processed. extractData takes the record code, then the base fields, then the
// text, because each read moves the shared position on to the next. check first lets performTest
// decide whether to go on, and each of its paths calls record once, with 1 for a check that holds
// and 0 otherwise.
int CCheckQueueFunctionRelatedData::extractData(HString& text, int& position, HString& errorText,
                                                DClientRules& rules) {
  if (!skipRecordCode<CCheckQueueFunctionRelatedData>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  setQueueFunctionRelatedDataPointer(rules.extractString(text, position));
  return 1;
}

int CCheckQueueFunctionRelatedData::check(const HString& data, const HString& networkText,
                                          int& position, DRelatedDataList& relatedData,
                                          int direction, const KytAPIFieldReference& reference,
                                          const CheckContext& context, HString& errorText,
                                          DResultList& results) const {
  const KytAPIFieldReference none;
  const int perform = performTest(
      {data, networkText, position, relatedData, direction, context, errorText}, reference);
  // Any outcome other than checkHolds ends the check and goes back to the caller unchanged,
  // recorded with the text then in errorText.
  if (perform != checkHolds) {
    record(results, 0, errorText, none);
    return perform;
  }
  const HString wanted = queueFunctionRelatedData();
  const HSet<HString>* queueData = context.access.queueRelatedData(context.message);
  // A null set is treated like one without the text: both fall through to the message that names
  // the wanted text.
  if (queueData && queueData->contains(wanted)) {
    record(results, 1, HString(), none);
    return checkHolds;
  }
  record(results, 0, getErrorMessage("kytmp", kytmp::queueDataMissing, {wanted}), none);
  return checkFails;
}
