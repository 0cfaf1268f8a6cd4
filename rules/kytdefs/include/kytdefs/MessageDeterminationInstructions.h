// The four instructions of a message determination program: Data cuts a text, Scan finds a
// string, If tests and jumps or declares the rule not applicable, Label marks a place. Each
// runs with the program's arguments and its current index and answers 0 error, 1 the rule does
// not apply, 2 go on.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CCheckList;
class CExpressionList;
class CMessageDeterminationPositionExpressionList;
class DClientRules;
class DKeyStringResultList;
struct CheckContext;

// The description of the rule a program runs for, which its error texts and expressions name.
// Made on first use: most rules tried do not apply and never need it.
class KYT_EXPORT DeterminationDescription {
public:
  explicit DeterminationDescription(const CBuffer* buffer) : buffer_(buffer) {}
  explicit DeterminationDescription(const HString& text) : text_(text), made_(true) {}

  const HString& text();

private:
  const CBuffer* buffer_ = nullptr;
  HString text_;
  bool made_ = false;
};

// What every instruction's run is given.
struct DeterminationRun {
  const CheckContext& context;
  const HString& networkText;
  HString& error;
  DeterminationDescription& description;
  DKeyStringResultList& results;
};

class KYT_EXPORT CMessageDeterminationInstructionData : public CArenaObject {
public:
  enum Source : int { earlierResult = 0, networkText = 1, literal = 2 };

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int determineMessageId(DeterminationRun& run, int& index) const;

  HString id() const { return id_.text(this); }
  int sourceKind() const { return sourceKind_.get(); }
  const CBuffer* idPointer() const { return id_.get(this); }
  void setIdPointer(const CBuffer* buffer) { id_.set(this, buffer); }
  const CBuffer* sourceIdPointer() const { return sourceId_.get(this); }
  void setSourceIdPointer(const CBuffer* buffer) { sourceId_.set(this, buffer); }
  const CMessageDeterminationPositionExpressionList* startPositionExpressionPointer() const {
    return start_.get(this);
  }
  void setStartPositionExpressionPointer(const CMessageDeterminationPositionExpressionList* e) {
    start_.set(this, e);
  }
  const CMessageDeterminationPositionExpressionList* endPositionExpressionPointer() const {
    return end_.get(this);
  }
  void setEndPositionExpressionPointer(const CMessageDeterminationPositionExpressionList* e) {
    end_.set(this, e);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(id_, sourceKind_, sourceId_, start_, end_); }

private:
  ArenaText id_;
  ArenaSigned sourceKind_;
  ArenaText sourceId_;
  ArenaRef<const CMessageDeterminationPositionExpressionList> start_;
  ArenaRef<const CMessageDeterminationPositionExpressionList> end_;
};

class KYT_EXPORT CMessageDeterminationInstructionIf : public CArenaObject {
public:
  enum Test : int { checksOnResult = 0, checksOnNetworkText = 1, scanComparison = 2 };

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int determineMessageId(DeterminationRun& run, int& index) const;

  int ifKind() const { return ifKind_.get(); }
  bool testsChecks() const { return ifKind() == checksOnResult || ifKind() == checksOnNetworkText; }
  int comparisonOperator() const { return comparisonOperator_.get(); }
  int action() const { return action_.get(); }
  bool jumps() const { return action() == 0; }
  int labelIndex() const { return labelIndex_.get(); }
  const CBuffer* sourceIdPointer() const { return sourceId_.get(this); }
  void setSourceIdPointer(const CBuffer* buffer) { sourceId_.set(this, buffer); }
  const CCheckList* checkList() const { return checkList_.get(this); }
  void setCheckList(const CCheckList* list) { checkList_.set(this, list); }
  const CExpressionList* checkingExpressionList() const { return condition_.get(this); }
  void setCheckingExpressionList(const CExpressionList* list) { condition_.set(this, list); }
  const CMessageDeterminationPositionExpressionList* scanAgainstExpressionPointer() const {
    return scanAgainst_.get(this);
  }
  void setScanAgainstExpressionPointer(const CMessageDeterminationPositionExpressionList* e) {
    scanAgainst_.set(this, e);
  }

private:
  int condition(DeterminationRun& run, int& holds) const;

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(ifKind_, sourceId_, checkList_, condition_, comparisonOperator_, scanAgainst_,
                    action_, labelIndex_);
  }

private:
  ArenaSigned ifKind_;
  ArenaText sourceId_;
  ArenaRef<const CCheckList> checkList_;
  ArenaRef<const CExpressionList> condition_;
  ArenaSigned comparisonOperator_;
  ArenaRef<const CMessageDeterminationPositionExpressionList> scanAgainst_;
  ArenaSigned action_;
  ArenaSigned labelIndex_;
};

class KYT_EXPORT CMessageDeterminationInstructionLabel : public CArenaObject {
public:
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int determineMessageId(DeterminationRun&, int&) const { return 2; }
};

class KYT_EXPORT CMessageDeterminationInstructionScan : public CArenaObject {
public:
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int determineMessageId(DeterminationRun& run, int& index) const;

  HString id() const { return id_.text(this); }
  int sourceKind() const { return sourceKind_.get(); }
  const CBuffer* idPointer() const { return id_.get(this); }
  void setIdPointer(const CBuffer* buffer) { id_.set(this, buffer); }
  const CBuffer* sourceIdPointer() const { return sourceId_.get(this); }
  void setSourceIdPointer(const CBuffer* buffer) { sourceId_.set(this, buffer); }
  const CMessageDeterminationPositionExpressionList* startPositionExpressionPointer() const {
    return start_.get(this);
  }
  void setStartPositionExpressionPointer(const CMessageDeterminationPositionExpressionList* e) {
    start_.set(this, e);
  }
  const CBuffer* stringToScanForPointer() const { return stringToScanFor_.get(this); }
  void setStringToScanForPointer(const CBuffer* buffer) { stringToScanFor_.set(this, buffer); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(id_, sourceKind_, sourceId_, start_, stringToScanFor_);
  }

private:
  ArenaText id_;
  ArenaSigned sourceKind_;
  ArenaText sourceId_;
  ArenaRef<const CMessageDeterminationPositionExpressionList> start_;
  ArenaText stringToScanFor_;
};

static_assert(sizeof(CMessageDeterminationInstructionData) == 20);
static_assert(sizeof(CMessageDeterminationInstructionIf) == 32);
static_assert(sizeof(CMessageDeterminationInstructionLabel) == 1);
static_assert(sizeof(CMessageDeterminationInstructionScan) == 20);
