// Running a check list: every element is handed the caller's reference, which none can change;
// the first error ends the list.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>

#include <kytprim/KytAPIFieldReference.h>

int CCheckList::check(const HString& data, const HString& networkText, int& position,
                      DRelatedDataList& relatedData, int direction,
                      const KytAPIFieldReference& reference, const CheckContext& context,
                      HString& errorText, DResultList& results) const {
  for (const CCheckPointer& element : *this) {
    if (element.check(data, networkText, position, relatedData, direction, reference, context,
                      errorText, results) == checkError)
      return 0;
  }
  return 1;
}

int CCheckList::getRelatedData(const HString& data, DRelatedDataList& relatedData,
                               const KytAPIFieldReference& reference, const CheckContext& context,
                               HString& errorText) const {
  for (const CCheckPointer& element : *this)
    if (!element.getRelatedData(data, relatedData, reference, context, errorText)) return 0;
  return 1;
}

int CCheckList::getSubfieldListData(HSequence<HString>& values,
                                    KytAPIFieldReferenceList& references,
                                    const KytAPIFieldReference& reference,
                                    const CheckContext& context, HString& errorText) const {
  for (const CCheckPointer& element : *this)
    if (!element.getSubfieldListData(values, references, reference, context, errorText)) return 0;
  return 1;
}

int CCheckList::getSubfieldListDataAndSign(HSequence<HString>& values, HSequence<int>& signs,
                                           const KytAPIFieldReference& reference,
                                           const CheckContext& context, HString& errorText) const {
  for (const CCheckPointer& element : *this)
    if (!element.getSubfieldListDataAndSign(values, signs, reference, context, errorText)) return 0;
  return 1;
}
