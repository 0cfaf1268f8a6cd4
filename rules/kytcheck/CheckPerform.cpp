// The steps every check kind shares before its own test: the perform-only-when condition, and
// the reference to read.
#include <kytcheck/CheckContext.h>
#include <kytcheck/Check.h>
#include <kytcheck/CheckList.h>

#include <kytprim/DResult.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/Literals.h>

int CCheck::performTest(const CheckCall& call, const KytAPIFieldReference& reference) const {
  const CExpressionList* condition = performOnlyWhenExpressionList();
  if (!condition || condition->count() <= 0) return checkHolds;
  // Its results are the condition's alone; they never reach the caller's list.
  DResultList results;
  const CCheckList* checks = performOnlyWhenList();
  if (checks && !checks->check(call.data, call.networkText, call.position, call.relatedData,
                               call.direction, reference, call.context, call.errorText, results))
    return checkError;
  HString unused(" "); // not empty, so it takes no result's text
  return condition->evaluate(results, unused) ? checkHolds : checkFails;
}

void CCheck::record(DResultList& results, int value, const DeferredText& text,
                    const KytAPIFieldReference& reference) const {
  record(results, value, text, KytAPIFieldReference(reference));
}

void CCheck::record(DResultList& results, int value, const DeferredText& text,
                    KytAPIFieldReference&& reference) const {
  results.add(DResult::RulesImageId{id_.view(this)}, value, text, std::move(reference));
}

void CCheck::record(DResultList& results, int value, DeferredText&& text,
                    KytAPIFieldReference&& reference) const {
  results.add(DResult::RulesImageId{id_.view(this)}, value, std::move(text), std::move(reference));
}

int CCheck::prepareCheck(const CheckCall& call, KytAPIFieldReference& reference,
                         DResultList& results, bool& absent) const {
  absent = false;
  const int perform = performTest(call, reference);
  if (perform != checkHolds) {
    record(results, 0, HString(), reference);
    return perform;
  }
  int notPresent = 0;
  if (getReferenceToRead(call.context, call.relatedData, reference, call.errorText, notPresent))
    return checkHolds;
  if (!notPresent) return checkError;
  absent = true;
  return checkHolds;
}

int CCheck::readCheckedValue(const CheckCall& call, KytAPIFieldReference& reference,
                             DResultList& results, HString& value, bool& done,
                             std::size_t needed) const {
  const HString* checked = nullptr;
  const int read = readCheckedValue(call, reference, results, value, checked, done, needed);
  if (!done && checked != &value) value = *checked;
  return read;
}

int CCheck::readCheckedValue(const CheckCall& call, KytAPIFieldReference& reference,
                             DResultList& results, HString& room, const HString*& checked,
                             bool& done, std::size_t needed) const {
  bool absent = false;
  done = true;
  checked = &room;
  const int prepared = prepareCheck(call, reference, results, absent);
  if (prepared != checkHolds) return prepared;
  if (absent) {
    record(results, 1, HString(), reference);
    return checkHolds;
  }
  // A check of the value itself is handed the data without a read; the others read at the
  // reference just turned into the one to read.
  if (checksOwnValue())
    checked = &call.data;
  else if (getDataAt(room, call, reference, needed) == checkError)
    return checkError;
  done = false;
  return checkHolds;
}

DeferredText CCheck::failure(int number, std::vector<HString> inserts) const {
  return DeferredText("kytmp", number, std::move(inserts));
}
