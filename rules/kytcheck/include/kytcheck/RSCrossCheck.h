// Repeatable-sequence cross checks: the cross-check rules of one repeatable sequence, run once for
// every occurrence with the check results and related data of that occurrence, beneath those of
// the message.
#pragma once

#include <kytprim/ArenaField.h>
#include <kytprim/ArenaList.h>
#include <kytprim/RecordKind.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class CCheckList;
class CCrossCheckRuleList;
class CMessage;
class DClientRules;
struct CheckContext;
class DRelatedDataList;
class DResultList;
class KytAPIFieldReference;
class KytAPIMPMessageErrorList;

class KYT_EXPORT CRSCrossCheck : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"572"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Walks every occurrence of the repeatable sequence, at every nesting level.
  void check(KytAPIMPMessageErrorList& errors, const CMessage* definition,
             const CheckContext& context, const DResultList& results,
             const DRelatedDataList& relatedData) const;
  // One level of the walk: reference names the sequence at that level with the occurrence
  // numbers of the levels above.
  void checkRS(KytAPIMPMessageErrorList& errors, const CMessage* definition,
               const CheckContext& context, const DResultList& results,
               const DRelatedDataList& relatedData, KytAPIFieldReference& reference,
               const HSequence<int>& path, int level) const;

  int rsNumber() const { return rsNumber_.get(); }
  const CCheckList* crossFieldConditions() const { return crossFieldConditions_.get(this); }
  void setCrossFieldConditions(const CCheckList* list) { crossFieldConditions_.set(this, list); }
  const CCheckList* crossFieldRelatedList() const { return crossFieldRelatedList_.get(this); }
  void setCrossFieldRelatedList(const CCheckList* list) { crossFieldRelatedList_.set(this, list); }
  const CCrossCheckRuleList* crossFieldRules() const { return crossFieldRules_.get(this); }
  void setCrossFieldRules(const CCrossCheckRuleList* list) { crossFieldRules_.set(this, list); }

private:
  void checkOccurrence(KytAPIMPMessageErrorList& errors, const CMessage* definition,
                       const CheckContext& context, const DResultList& results,
                       const DRelatedDataList& relatedData, const KytAPIFieldReference& reference,
                       bool& conditionError) const;

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(rsNumber_, crossFieldConditions_, crossFieldRelatedList_, crossFieldRules_);
  }

private:
  ArenaSigned rsNumber_;
  ArenaRef<const CCheckList> crossFieldConditions_;
  ArenaRef<const CCheckList> crossFieldRelatedList_;
  ArenaRef<const CCrossCheckRuleList> crossFieldRules_;
};

// Record "573": a count, then per entry a number that is not kept and the entry.
class KYT_EXPORT CRSCrossCheckList : public CArenaList<CRSCrossCheck> {
public:
  static constexpr RecordCode recordCode{"573"};
  // Its kind shares nothing: each message reads its own.
  static constexpr const char* sharedKindName = "IdRSCrossCheckList";

  CRSCrossCheckList() { init(); }
  void init() {}
  // The list must be the last allocation, so that its entries follow its count.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  void check(KytAPIMPMessageErrorList& errors, const CMessage* definition,
             const CheckContext& context, const DResultList& results,
             const DRelatedDataList& relatedData) const;
};

static_assert(sizeof(CRSCrossCheck) == 16 && alignof(CRSCrossCheck) == 1);
static_assert(sizeof(CRSCrossCheckList) == 4 && alignof(CRSCrossCheckList) == 1);
