// The condition and label entries of screen and network layouts: reading, the branch test and
// their screen and print side.
#include <kytdefs/MessageScreenNetCond.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>

#include <kytprim/DRelatedData.h>

int CMessageScreenNetCond::extractData(HString& text, int& position, HString& error,
                                       DClientRules& rules) {
  if (!skipRecordCode<CMessageScreenNetCond>(text, position)) return 0;
  // Read for its effect on position: the value is dropped, but without the call the next read
  // would start at the wrong place.
  getLLString(text, position);
  targetPosition_.set(getInteger(text, position));
  CCheckList* checks = nullptr;
  int read = extractSharedRule(checks, text, position, error, rules);
  // Set before the result is tested, so the entry also holds what a failed read left in checks.
  // The condition below is handled the same way.
  branchList_.set(this, checks);
  if (!read) return 0;
  getLLString(text, position);
  CExpressionList* condition = nullptr;
  read = extractSharedRule(condition, text, position, error, rules);
  branchExpressionList_.set(this, condition);
  if (!read) return 0;
  getLLString(text, position);
  return 1;
}

int CMessageScreenNetCond::alwaysBranches() const {
  const CExpressionList* condition = branchExpressionList();
  return !condition || condition->count() == 0 ? 1 : 0;
}

// The first test also protects the evaluation, which needs a condition list. The evaluation's text
// is dropped.
int CMessageScreenNetCond::conditionHolds(const DResultList& results) const {
  if (alwaysBranches()) return 1;
  HString unused;
  return branchExpressionList()->evaluate(results, unused);
}

// Gives two answers: the result says whether the test could be made, taken says whether to branch.
// Checks run first and fill the results that the condition then reads.
int CMessageScreenNetCond::testBranch(const KytAPIFieldReference& reference,
                                      const CheckContext& context, HString& error,
                                      int& taken) const {
  taken = 0;
  // With no condition the checks are not run at all, so they cannot make the entry fail.
  if (alwaysBranches()) {
    taken = 1;
    return 1;
  }
  DRelatedDataList related;
  DResultList results;
  int position = 1;
  // Without a check list the condition is evaluated on empty results.
  if (branchList() && !branchList()->check(HString(), HString(), position, related, 0, reference,
                                           context, error, results))
    return 0;
  taken = conditionHolds(results);
  return 1;
}

int CMessageScreenNetCond::takeBranch(int& index, HString& error) const {
  if (targetPosition() < 1) {
    error = getErrorMessage("kytmp", kytmp::branchOutsideLayout,
                            {HString(index), HString(targetPosition())});
    return 0;
  }
  // Set one before the target: target 5 gives index 4, target 1 gives 0.
  index = targetPosition() - 1;
  return 1;
}

int CMessageScreenNetCond::buildView(const KytAPIFieldReference& reference,
                                     const CheckContext& context, int& index,
                                     HString& error) const {
  int taken = 0;
  if (!testBranch(reference, context, error, taken)) return 0;
  // A branch that is not taken is a success and leaves index alone.
  return taken ? takeBranch(index, error) : 1;
}

int CMessageScreenNetCond::print(const KytAPIFieldReference& reference, const CheckContext& context,
                                 int& index, HString& error) const {
  // Print shares the view's test, so both take the same path through a layout for the same data.
  return buildView(reference, context, index, error);
}

int CMessageScreenNetLabel::extractData(HString& text, int& position, HString&, DClientRules&) {
  if (!skipRecordCode<CMessageScreenNetLabel>(text, position)) return 0;
  getLLString(text, position);
  rsDepth_.set(getInteger(text, position));
  return 1;
}

// Cuts the open sequence levels down to the label's depth, innermost first. With levels {2,3},
// depth 1 leaves {2}, depth 0 leaves none and depth 3 changes nothing; a negative depth also
// leaves them alone.
void CMessageScreenNetLabel::keepRSLevels(HSequence<int>& levels) const {
  if (rsDepth() < 0) return;
  while (levels.numberOfElements() > static_cast<std::size_t>(rsDepth())) levels.removeLast();
}
