// Reading the repeatable-sequence cross checks and walking the occurrences they check.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytcheck/CrossCheckRule.h>
#include <kytcheck/RSCrossCheck.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>

#include <kytprim/DRelatedData.h>
#include <kytprim/KytAPIMPMessageError.h>

// The lists are stored even when the read failed; the caller learns of it from the 0 returned.
int CRSCrossCheck::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CRSCrossCheck>(text, position)) return 0;
  rsNumber_.set(getInteger(text, position));
  CrossFieldLists lists;
  int read = extractCrossFieldLists(lists, text, position, error, rules);
  crossFieldConditions_.set(this, lists.conditions);
  crossFieldRelatedList_.set(this, lists.related);
  crossFieldRules_.set(this, lists.rules);
  return read;
}

// Builds the path of sequence numbers from the outermost to the one checked. If getRSNumbers gives
// 1 and 3 for sequence 5, the path is 1, 3, 5, and the walk begins at its first element.
void CRSCrossCheck::check(KytAPIMPMessageErrorList& errors, const CMessage* definition,
                          const CheckContext& context, const DResultList& results,
                          const DRelatedDataList& relatedData) const {
  KytAPIFieldReference reference;
  reference.setName("rs");
  reference.setPosition(rsNumber());
  HSequence<int> path;
  context.access.getRSNumbers(context.message, reference, path);
  path.add(rsNumber());
  checkRS(errors, definition, context, results, relatedData, reference, path, 1);
}

// Walks one level of the path and calls itself for the next. On entry reference holds an
// occurrence number for each level above this one, and it is handed back with the same ones. With
// two occurrences outside and three inside each, the innermost level sees 1,1 to 1,3 and then 2,1
// to 2,3.
void CRSCrossCheck::checkRS(KytAPIMPMessageErrorList& errors, const CMessage* definition,
                            const CheckContext& context, const DResultList& results,
                            const DRelatedDataList& relatedData, KytAPIFieldReference& reference,
                            const HSequence<int>& path, int level) const {
  reference.setPosition(path.elementAtPosition(std::size_t(level)));
  int returnCode = 0;
  int occurrences = 0;
  // A count that cannot be read is taken as no occurrences, so nothing is checked there and no
  // error is added.
  if (!context.access.occurrences(context.message, reference, returnCode, occurrences))
    occurrences = 0;
  const bool last = std::size_t(level) == path.numberOfElements();
  for (int i = 1; i <= occurrences; ++i) {
    reference.RSLevel().add(i);
    bool conditionError = false;
    if (last)
      checkOccurrence(errors, definition, context, results, relatedData, reference, conditionError);
    else
      checkRS(errors, definition, context, results, relatedData, reference, path, level + 1);
    reference.RSLevel().removeLast();
    // The inner walk set the position to its own level's number.
    reference.setPosition(path.elementAtPosition(std::size_t(level)));
    // Only checkOccurrence sets the flag, so this ends the innermost loop alone; the outer levels
    // go on with their next occurrence. The level was removed above, so reference is already
    // restored.
    if (conditionError) return;
  }
}

// Works in a fixed order: related data, conditions, rules. The lists are local, so nothing
// gathered for one occurrence reaches the next.
void CRSCrossCheck::checkOccurrence(KytAPIMPMessageErrorList& errors, const CMessage* definition,
                                    const CheckContext& context, const DResultList& results,
                                    const DRelatedDataList& relatedData,
                                    const KytAPIFieldReference& reference,
                                    bool& conditionError) const {
  DResultList ownResults;
  DRelatedDataList ownRelated;
  HString error;
  if (const CCheckList* related = crossFieldRelatedList())
    if (!related->getRelatedData(HString(), ownRelated, reference, context, error)) {
      // The flag stays false here, so only this occurrence is given up and the next one is still
      // tried.
      errors.add(KytAPIMPMessageError(KytAPIFieldReference(), error, 0));
      return;
    }
  // Merged before the conditions run, because they and the rules both look up related data.
  ownRelated.unionWith(relatedData);
  if (const CCheckList* conditions = crossFieldConditions()) {
    // The check takes position by reference, so it needs a variable, though the value it leaves is
    // not used.
    int position = 1;
    if (!conditions->check(HString(), HString(), position, ownRelated, 0, reference, context, error,
                           ownResults)) {
      errors.add(KytAPIMPMessageError(KytAPIFieldReference(), error, 0));
      conditionError = true;
      return;
    }
  }
  // The caller's results join only now; the conditions fill a list that holds nothing but their
  // own.
  ownResults.unionWith(results);
  if (const CCrossCheckRuleList* crossRules = crossFieldRules())
    crossRules->check(errors, definition, ownResults, ownRelated, reference.RSLevel());
}

// Has the layout of a count followed by entries, each behind an integer that is passed over; the
// first entry that fails ends the read.
int CRSCrossCheckList::extractData(HString& text, int& position, HString& error,
                                   DClientRules& rules) {
  if (!skipRecordCode<CRSCrossCheckList>(text, position)) return 0;
  allocateElements(readRecordCount(text, position));
  for (CRSCrossCheck& entry : *this) {
    getInteger(text, position);
    if (!entry.extractData(text, position, error, rules)) return 0;
  }
  return 1;
}

void CRSCrossCheckList::check(KytAPIMPMessageErrorList& errors, const CMessage* definition,
                              const CheckContext& context, const DResultList& results,
                              const DRelatedDataList& relatedData) const {
  for (const CRSCrossCheck& entry : *this)
    entry.check(errors, definition, context, results, relatedData);
}
