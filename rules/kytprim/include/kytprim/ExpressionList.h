// A condition of the definition model: a boolean expression in postfix form over named check
// results, an arena list of tagged element pointers.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/ExpressionElement.h>

// extractData: 1 read, 0 not a condition record (position unchanged) or an element failed. The
// list must be the last allocation before the call, so that its pointers follow its count.
class KYT_EXPORT CExpressionList : public CRecordList<CExpressionList, CExpressionPointer> {
public:
  static constexpr RecordCode recordCode{"110"};
  static constexpr SharedKindName sharedKind = SharedKindName::expressionList;

  CExpressionList() { init(); }
  // 1 true, 0 false; an empty condition is true. text receives the text of the first false
  // result that has one, when it is empty on entry. An id without a result is
  // false; an operator short of values raises HEmptyException.
  int evaluate(const DResultList& results, HString& text) const;
  void init() {}
};

static_assert(sizeof(CExpressionList) == 4 && alignof(CExpressionList) == 1);
