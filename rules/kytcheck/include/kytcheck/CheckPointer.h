// One element of a check list: the check kind and a reference to the check object. Check
// objects have no virtual functions, so the pointer creates the object of the kind its record
// code names and dispatches every operation by the kind.
#pragma once

#include <kytcheck/Check.h>
#include <kytcheck/CheckAmount.h>
#include <kytcheck/CheckCharacterSet.h>
#include <kytcheck/CheckConditionKinds.h>
#include <kytcheck/CheckCodeWord.h>
#include <kytcheck/CheckCrossFieldUser.h>
#include <kytcheck/CheckDateTime.h>
#include <kytcheck/CheckLengthRange.h>
#include <kytcheck/CheckOption.h>
#include <kytcheck/CheckQueueFunctionRelatedData.h>
#include <kytcheck/CheckSWIFTCurrency.h>
#include <kytcheck/CheckSumOf.h>
#include <kytcheck/CheckPresenceKinds.h>

#include <kytprim/RecordKind.h>

// The kinds, in the order of the alternatives of CCheckPointer.
enum CCheckKind : int {
  checkBaseKind = 0,
  checkAmountKind = 1,
  checkCharacterSetKind = 2,
  checkCodeWordKind = 3,
  checkDateTimeKind = 4,
  checkEmptyKind = 5,
  checkLengthKind = 6,
  checkLiteralKind = 7,
  checkMappingDirectionKind = 8,
  checkOptionKind = 9,
  checkPresentKind = 10,
  checkRangeKind = 11,
  checkSumOfKind = 12,
  checkSWIFTCurrencyKind = 13,
  checkTrueKind = 14,
  checkUserKind = 15,
  checkNumberOfOccurrencesKind = 16,
  checkSubfieldComparisonKind = 17,
  checkFieldPresentInNumberOfOccurrencesKind = 18,
  checkCrossFieldUserKind = 19,
  checkQueueFunctionRelatedDataKind = 20,
  checkEnvironmentVariableKind = 21,
  checkPlatformKind = 22,
  checkFieldPositionKind = 23,
};

// extractData reads a shared element ("IdCheck"): 1 read, or linked to the identical element
// read before; 0 for a record code of no kind (nothing consumed) or when the kind's record fails.
class KYT_EXPORT CCheckPointer
    : public CTaggedRecordRef<CCheckPointer, CCheck, CCheckAmount, CCheckCharacterSet,
                              CCheckCodeWord, CCheckDateTime, CCheckEmpty, CCheckLength,
                              CCheckLiteral, CCheckMappingDirection, CCheckOption, CCheckPresent,
                              CCheckRange, CCheckSumOf, CCheckSWIFTCurrency, CCheckTrue, CCheckUser,
                              CCheckNumberOfOccurrences, CCheckSubfieldComparison,
                              CCheckFieldPresentInNumberOfOccurrences, CCheckCrossFieldUser,
                              CCheckQueueFunctionRelatedData, CCheckEnvironmentVariable,
                              CCheckPlatform, CCheckFieldPosition> {
public:
  static constexpr SharedKindName sharedKind = SharedKindName::check;

  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int kind() const { return tag(); }
  // Stores the check object under the present kind (null: none).
  void setCheck(void* check) { setTarget(kind(), check); }

  // The kind's check; a plain check, a kind that tests nothing yet and an unknown kind answer
  // checkHolds and record nothing.
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;
  // The kind's id; empty for an unknown kind.
  HString id() const;

  // Plain checks only: getData answers checkHolds and leaves value for another kind,
  // getRelatedData answers 0, the list readers answer 1 and add nothing.
  int getData(HString& value, const CheckCall& call, const KytAPIFieldReference& reference) const;
  int getRelatedData(const HString& data, DRelatedDataList& relatedData,
                     const KytAPIFieldReference& reference, const CheckContext& context,
                     HString& errorText) const;
  int getSubfieldListData(HSequence<HString>& values, KytAPIFieldReferenceList& references,
                          const KytAPIFieldReference& reference, const CheckContext& context,
                          HString& errorText) const;
  int getSubfieldListDataAndSign(HSequence<HString>& values, HSequence<int>& signs,
                                 const KytAPIFieldReference& reference, const CheckContext& context,
                                 HString& errorText) const;

  CCheck* checkBase() const { return get<CCheck>(); }
  CCheckAmount* checkAmount() const { return get<CCheckAmount>(); }
  CCheckCharacterSet* checkCharacterSet() const { return get<CCheckCharacterSet>(); }
  CCheckCodeWord* checkCodeWord() const { return get<CCheckCodeWord>(); }
  CCheckDateTime* checkDateTime() const { return get<CCheckDateTime>(); }
  CCheckEmpty* checkEmpty() const { return get<CCheckEmpty>(); }
  CCheckLength* checkLength() const { return get<CCheckLength>(); }
  CCheckLiteral* checkLiteral() const { return get<CCheckLiteral>(); }
  CCheckMappingDirection* checkMappingDirection() const { return get<CCheckMappingDirection>(); }
  CCheckOption* checkOption() const { return get<CCheckOption>(); }
  CCheckPresent* checkPresent() const { return get<CCheckPresent>(); }
  CCheckRange* checkRange() const { return get<CCheckRange>(); }
  CCheckSumOf* checkSumOf() const { return get<CCheckSumOf>(); }
  CCheckSWIFTCurrency* checkSWIFTCurrency() const { return get<CCheckSWIFTCurrency>(); }
  CCheckTrue* checkTrue() const { return get<CCheckTrue>(); }
  CCheckUser* checkUser() const { return get<CCheckUser>(); }
  CCheckNumberOfOccurrences* checkNumberOfOccurrences() const {
    return get<CCheckNumberOfOccurrences>();
  }
  CCheckSubfieldComparison* checkSubfieldComparison() const {
    return get<CCheckSubfieldComparison>();
  }
  CCheckFieldPresentInNumberOfOccurrences* checkFieldPresentInNumberOfOccurrences() const {
    return get<CCheckFieldPresentInNumberOfOccurrences>();
  }
  CCheckCrossFieldUser* checkCrossFieldUser() const { return get<CCheckCrossFieldUser>(); }
  CCheckQueueFunctionRelatedData* checkQueueFunctionRelatedData() const {
    return get<CCheckQueueFunctionRelatedData>();
  }
  CCheckEnvironmentVariable* checkEnvironmentVariable() const {
    return get<CCheckEnvironmentVariable>();
  }
  CCheckPlatform* checkPlatform() const { return get<CCheckPlatform>(); }
  CCheckFieldPosition* checkFieldPosition() const { return get<CCheckFieldPosition>(); }

  // The common part of the check, whatever its kind; null when there is none.
  const CCheck* common() const;
};

static_assert(sizeof(CCheckPointer) == 8 && alignof(CCheckPointer) == 1);
