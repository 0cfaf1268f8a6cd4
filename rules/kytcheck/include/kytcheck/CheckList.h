// A check list: the checks a message, subfield, layout entry or condition asks for, run in order,
// each recording its result for the caller's condition.
#pragma once

#include <kytcheck/CheckPointer.h>

#include <kytprim/RecordKind.h>

// extractData: 1 read, 0 another record code (position unchanged) or an element failed. The list
// must be the last allocation before the call, so that its elements follow its count. A negative
// count reads as an empty list.
class KYT_EXPORT CCheckList : public CRecordList<CCheckList, CCheckPointer> {
public:
  static constexpr RecordCode recordCode{"120"};
  static constexpr SharedKindName sharedKind = SharedKindName::checkList;

  CCheckList() { init(); }
  void init() {}

  // 1 every element ran without error; 0 at the first that answered checkError, the later ones
  // not run.
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;
  // Each element in order; 0 at the first that fails, else 1.
  int getRelatedData(const HString& data, DRelatedDataList& relatedData,
                     const KytAPIFieldReference& reference, const CheckContext& context,
                     HString& errorText) const;
  int getSubfieldListData(HSequence<HString>& values, KytAPIFieldReferenceList& references,
                          const KytAPIFieldReference& reference, const CheckContext& context,
                          HString& errorText) const;
  int getSubfieldListDataAndSign(HSequence<HString>& values, HSequence<int>& signs,
                                 const KytAPIFieldReference& reference, const CheckContext& context,
                                 HString& errorText) const;
};

static_assert(sizeof(CCheckList) == 4 && alignof(CCheckList) == 1);
