// Cross-check rules: a condition over the results of checks that already ran, and the checking
// error to report when it is false. A message holds one list of them for the message as a whole;
// a repeatable-sequence cross check holds one that runs once per occurrence.
#pragma once

#include <kytprim/ArenaField.h>
#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class CBufferList;
class CCheckList;
class CExpressionList;
class CMessage;
class DClientRules;
class DRelatedDataList;
class DResultList;
class KytAPIFieldReference;
class KytAPIMPMessageErrorList;

namespace kytmtg {
inline constexpr int errorGroupUnknownForMessage = 9389; // category, type, rule name, group
} // namespace kytmtg

class KYT_EXPORT CCrossCheckRule : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"570"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Appends one error when the rule's condition is false over results. The message is not used.
  void check(KytAPIMPMessageErrorList& errors, const CMessage* message, const DResultList& results,
             const DRelatedDataList& relatedData, const HSequence<int>& rsNumbers) const;
  // The reference of the cursor result; an empty reference when no result has that id.
  KytAPIFieldReference getCursorFieldReference(const DResultList& results) const;

  int displayFieldReference() const { return displayFieldReference_.get(); }
  int errorNumber() const { return errorNumber_.get(); }
  HString useFieldReferenceFromIdToPositionCursor() const { return cursorResultId_.text(this); }
  const CBuffer* useFieldReferenceFromIdToPositionCursorPointer() const {
    return cursorResultId_.get(this);
  }
  void setUseFieldReferenceFromIdToPositionCursorPointer(const CBuffer* b) {
    cursorResultId_.set(this, b);
  }
  HString overrideErrorFile() const { return overrideErrorFile_.text(this); }
  const CBuffer* overrideErrorFilePointer() const { return overrideErrorFile_.get(this); }
  void setOverrideErrorFilePointer(const CBuffer* b) { overrideErrorFile_.set(this, b); }
  const CBufferList* overrideErrorValues() const { return overrideErrorValues_.get(this); }
  void setOverrideErrorValues(const CBufferList* list) { overrideErrorValues_.set(this, list); }
  const CExpressionList* checkingExpressionList() const { return checkingExpression_.get(this); }
  void setCheckingExpressionList(const CExpressionList* list) {
    checkingExpression_.set(this, list);
  }
  HString insertToStartOfMessage() const { return insertToStart_.text(this); }
  const CBuffer* insertToStartOfMessagePointer() const { return insertToStart_.get(this); }
  void setInsertToStartOfMessagePointer(const CBuffer* b) { insertToStart_.set(this, b); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(displayFieldReference_, cursorResultId_, overrideErrorFile_, errorNumber_,
                    overrideErrorValues_, checkingExpression_, insertToStart_);
  }

private:
  ArenaSigned displayFieldReference_;
  ArenaText cursorResultId_;
  ArenaText overrideErrorFile_;
  ArenaSigned errorNumber_;
  ArenaRef<const CBufferList> overrideErrorValues_;
  ArenaRef<const CExpressionList> checkingExpression_;
  ArenaText insertToStart_;
};

// Record "571": a count, then per rule a number that is not kept and the rule.
class KYT_EXPORT CCrossCheckRuleList : public CArenaList<CCrossCheckRule> {
public:
  static constexpr RecordCode recordCode{"571"};
  static constexpr SharedKindName sharedKind = SharedKindName::crossCheckRuleList;

  CCrossCheckRuleList() { init(); }
  void init() {}
  // The list must be the last allocation, so that its rules follow its count.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Every rule in order; each false one has appended its error.
  void check(KytAPIMPMessageErrorList& errors, const CMessage* message, const DResultList& results,
             const DRelatedDataList& relatedData, const HSequence<int>& rsNumbers) const;
};

// The three shared cross-field lists that a message and a repeatable-sequence cross check both
// hold, in record order: the conditions, the related data list and the cross-check rules.
struct CrossFieldLists {
  CCheckList* conditions = nullptr;
  CCheckList* related = nullptr;
  CCrossCheckRuleList* rules = nullptr;
};
// 1 read; 0 at the first list that fails, those after it left null.
KYT_EXPORT int extractCrossFieldLists(CrossFieldLists& lists, HString& text, int& position,
                                      HString& error, DClientRules& rules);

// The text steps of a false rule, kept apart so that each can be tested on its own.
namespace cross_check_text {
// Characters 1 to 9 of text (blank-padded), the prefix, one blank, the rest.
KYT_EXPORT HString insertPrefix(const HString& text, const HString& prefix);
// "%rs", "%sequence", "%field " and "%O " as the occurrence path names them.
KYT_EXPORT HString replaceMarkers(const HString& text, const HSequence<int>& rsNumbers);
} // namespace cross_check_text

static_assert(sizeof(CCrossCheckRule) == 28 && alignof(CCrossCheckRule) == 1);
static_assert(sizeof(CCrossCheckRuleList) == 4 && alignof(CCrossCheckRuleList) == 1);
