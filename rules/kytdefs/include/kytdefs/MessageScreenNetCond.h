// The entries that steer the walk of a screen or network layout: the condition ("524") moves the
// walk to another position of the same layout when its condition holds, the label ("525") marks
// such a place and tells how many repeatable-sequence levels the field reference keeps there.
// Their screen and print side is here; the network walk calls the same branch test with its own
// text, cursor and direction.
#pragma once

#include <kytprim/RecordKind.h>

#include <halden/HSequence.h>
#include <halden/HString.h>

class CCheckList;
class CExpressionList;
class DClientRules;
struct CheckContext;
class DResultList;
class KytAPIFieldReference;

namespace kytmp {
inline constexpr int branchOutsideLayout = 2252;
inline constexpr int branchLoop = 2253;
} // namespace kytmp

class KYT_EXPORT CMessageScreenNetCond : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"524"};

  CMessageScreenNetCond() { targetPosition_.set(0); }
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int controlType() const { return 6; }
  // The branch test with the checks' arguments of the screen (no text, position 1, direction 0):
  // taken set, 1; 0 with the check's text when a check ended in error.
  int testBranch(const KytAPIFieldReference& reference, const CheckContext& context, HString& error,
                 int& taken) const;
  // Whether the condition holds over the branch checks' results; an empty condition holds.
  int conditionHolds(const DResultList& results) const;
  // 1 without an element: the checks need not run.
  int alwaysBranches() const;
  // Sets index so that the walk goes on at the target: 1, or 0 with 2252 for a target below 1.
  int takeBranch(int& index, HString& error) const;
  // The screen walks: 1 go on (index moved when the branch is taken), 0 with the error text.
  int buildView(const KytAPIFieldReference& reference, const CheckContext& context, int& index,
                HString& error) const;
  int print(const KytAPIFieldReference& reference, const CheckContext& context, int& index,
            HString& error) const;

  int targetPosition() const { return targetPosition_.get(); }
  CCheckList* branchList() const { return branchList_.get(this); }
  void setBranchList(const CCheckList* list) { branchList_.set(this, list); }
  CExpressionList* branchExpressionList() const { return branchExpressionList_.get(this); }
  void setBranchExpressionList(const CExpressionList* list) {
    branchExpressionList_.set(this, list);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(targetPosition_, branchList_, branchExpressionList_);
  }

private:
  ArenaSigned targetPosition_;
  ArenaRef<CCheckList> branchList_;
  ArenaRef<CExpressionList> branchExpressionList_;
};

class KYT_EXPORT CMessageScreenNetLabel : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"525"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int controlType() const { return 7; }
  // The network walk's step: drops the last levels beyond rsDepth (a negative depth keeps all).
  void keepRSLevels(HSequence<int>& levels) const;
  // In a screen layout the label changes nothing.
  int print() const { return 1; }

  int rsDepth() const { return rsDepth_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(rsDepth_); }

private:
  ArenaSigned rsDepth_;
};

static_assert(sizeof(CMessageScreenNetCond) == 12 && alignof(CMessageScreenNetCond) == 1);
static_assert(sizeof(CMessageScreenNetLabel) == 4 && alignof(CMessageScreenNetLabel) == 1);
