// The option check: the value must be a contiguous piece of the option list.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessages.h>
#include <kytcheck/CheckOption.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/KytAPIFieldReference.h>

int CCheckOption::extractData(HString& text, int& position, HString& errorText,
                              DClientRules& rules) {
  if (!skipRecordCode<CCheckOption>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  setOptionListPointer(rules.extractString(text, position));
  return 1;
}

int CCheckOption::check(const HString& data, const HString& networkText, int& position,
                        DRelatedDataList& relatedData, int direction,
                        const KytAPIFieldReference& reference, const CheckContext& context,
                        HString& errorText, DResultList& results) const {
  KytAPIFieldReference toRead(reference);
  HString value;
  bool done = false;
  const int read =
      readCheckedValue({data, networkText, position, relatedData, direction, context, errorText},
                       toRead, results, value, done);
  if (done) return read;
  const HString options = optionList();
  const bool listed = !value.isEmpty() && options.includes(value.view());
  const DeferredText text = listed ? DeferredText() : failure(kytmp::optionNotListed, {options});
  record(results, listed ? 1 : 0, text, std::move(toRead));
  return listed ? checkHolds : checkFails;
}
