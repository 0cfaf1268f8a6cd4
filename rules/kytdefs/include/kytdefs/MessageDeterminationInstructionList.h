// A message determination program: the instruction list of a rule by instruction, run over the
// network text into a list of results keyed by instruction id.
#pragma once

#include <kytdefs/MessageDeterminationInstructions.h>

#include <kytprim/ArenaField.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

// The kind of an instruction and a reference to it (record 592).
class KYT_EXPORT CMessageDeterminationInstructionPointer : public CArenaObject {
public:
  enum Kind : int { data = 0, ifTest = 1, label = 2, scan = 3 };
  static constexpr RecordCode recordCode{"592"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int determineMessageId(DeterminationRun& run, int& index) const;

  int instructionKind() const { return kind_.get(); }
  const CMessageDeterminationInstructionData* messageDeterminationInstructionData() const;
  const CMessageDeterminationInstructionIf* messageDeterminationInstructionIf() const;
  const CMessageDeterminationInstructionLabel* messageDeterminationInstructionLabel() const;
  const CMessageDeterminationInstructionScan* messageDeterminationInstructionScan() const;
  void setMessageDeterminationInstructionData(const CMessageDeterminationInstructionData* i) {
    set(data, i);
  }
  void setMessageDeterminationInstructionIf(const CMessageDeterminationInstructionIf* i) {
    set(ifTest, i);
  }
  void setMessageDeterminationInstructionLabel(const CMessageDeterminationInstructionLabel* i) {
    set(label, i);
  }
  void setMessageDeterminationInstructionScan(const CMessageDeterminationInstructionScan* i) {
    set(scan, i);
  }

private:
  void set(int kind, const void* instruction) {
    kind_.set(kind);
    instruction_.set(this, instruction);
  }
  const void* instructionOf(int kind) const {
    return kind == instructionKind() ? instruction_.get(this) : nullptr;
  }

  ArenaSigned kind_;
  ArenaReference instruction_;
};

// Record 593: the count, then the instructions, addressed 1..count. A jump names the index to
// continue after, 0..count; the reader refuses a program with a jump outside it.
class KYT_EXPORT CMessageDeterminationInstructionList
    : public CRecordList<CMessageDeterminationInstructionList,
                         CMessageDeterminationInstructionPointer> {
public:
  static constexpr RecordCode recordCode{"593"};
  // Instructions one run may execute; only a program that jumps back for ever reaches it.
  static constexpr long stepLimit = 100000;

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // 0 error (error set), 1 the program ran to its end, 2 an If declared the rule not applicable.
  int determineMessageId(const CheckContext& context, const HString& networkText, HString& error,
                         const HString& description, DKeyStringResultList& results) const;
  int determineMessageId(const CheckContext& context, const HString& networkText, HString& error,
                         DeterminationDescription& description,
                         DKeyStringResultList& results) const;
};

static_assert(sizeof(CMessageDeterminationInstructionPointer) == 8);
static_assert(sizeof(CMessageDeterminationInstructionList) == 4);
