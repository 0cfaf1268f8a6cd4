// The determination program: reading the instruction records and running them in order.
#include <kytdefs/MessageDeterminationInstructionList.h>

#include "DeterminationTexts.h"

#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

namespace {

// Makes an instruction of the type the caller's pointer asks for. The pointer is set before the
// read, so the caller can attach the instruction whatever the read returns.
template <class Instruction>
int extractInstruction(const Instruction*& instruction, HString& text, int& position,
                       HString& error, DClientRules& rules) {
  auto* made = new Instruction;
  instruction = made;
  return made->extractData(text, position, error, rules);
}

} // namespace

const CMessageDeterminationInstructionData*
CMessageDeterminationInstructionPointer::messageDeterminationInstructionData() const {
  // The instruction is held without its type, so this cast relies on the kind: an instruction must
  // be stored through the setter of its own kind and fetched with the same one. The three
  // functions below follow the same rule.
  return static_cast<const CMessageDeterminationInstructionData*>(instructionOf(data));
}

const CMessageDeterminationInstructionIf*
CMessageDeterminationInstructionPointer::messageDeterminationInstructionIf() const {
  return static_cast<const CMessageDeterminationInstructionIf*>(instructionOf(ifTest));
}

const CMessageDeterminationInstructionLabel*
CMessageDeterminationInstructionPointer::messageDeterminationInstructionLabel() const {
  return static_cast<const CMessageDeterminationInstructionLabel*>(instructionOf(label));
}

const CMessageDeterminationInstructionScan*
CMessageDeterminationInstructionPointer::messageDeterminationInstructionScan() const {
  return static_cast<const CMessageDeterminationInstructionScan*>(instructionOf(scan));
}

int CMessageDeterminationInstructionPointer::extractData(HString& text, int& position,
                                                         HString& error, DClientRules& rules) {
  if (!skipRecordCode<CMessageDeterminationInstructionPointer>(text, position)) return 0;
  // The kind number decides which instruction record follows. Adding a kind needs a case here, one
  // in determineMessageId below, and a typed accessor with its setter.
  int kind = getInteger(text, position);
  int read = 0;
  switch (kind) {
    case data: {
      const CMessageDeterminationInstructionData* instruction = nullptr;
      read = extractInstruction(instruction, text, position, error, rules);
      // Attached before the result is passed on, so a failed read still leaves the instruction
      // with its entry. The other cases do the same.
      setMessageDeterminationInstructionData(instruction);
      return read;
    }
    case ifTest: {
      const CMessageDeterminationInstructionIf* instruction = nullptr;
      read = extractInstruction(instruction, text, position, error, rules);
      setMessageDeterminationInstructionIf(instruction);
      return read;
    }
    case label: {
      const CMessageDeterminationInstructionLabel* instruction = nullptr;
      read = extractInstruction(instruction, text, position, error, rules);
      setMessageDeterminationInstructionLabel(instruction);
      return read;
    }
    case scan: {
      const CMessageDeterminationInstructionScan* instruction = nullptr;
      read = extractInstruction(instruction, text, position, error, rules);
      setMessageDeterminationInstructionScan(instruction);
      return read;
    }
    default:
      // The unknown kind is recorded, but no instruction is made. The read has to stop, since the
      // layout of the record, and so the start of the next one, is not known.
      kind_.set(kind);
      return 0;
  }
}

// Passes on the outcome of the instruction: 0 failed, 1 the rule does not apply, 2 go on. index is
// the loop counter of the running program, handed through so that an If can move it.
int CMessageDeterminationInstructionPointer::determineMessageId(DeterminationRun& run,
                                                                int& index) const {
  const void* instruction = instruction_.get(this);
  // The accessors below are dereferenced without a test of their own, so an entry without an
  // instruction has to be turned away here.
  if (!instruction) return 0;
  switch (instructionKind()) {
    case data:
      return messageDeterminationInstructionData()->determineMessageId(run, index);
    case ifTest:
      return messageDeterminationInstructionIf()->determineMessageId(run, index);
    case label:
      return messageDeterminationInstructionLabel()->determineMessageId(run, index);
    case scan:
      return messageDeterminationInstructionScan()->determineMessageId(run, index);
    default:
      return 0;
  }
}

int CMessageDeterminationInstructionList::extractData(HString& text, int& position, HString& error,
                                                      DClientRules& rules) {
  if (!readListRecord(*this, text, position, error, rules)) return 0;
  // A jump continues after the instruction it names: 0 restarts, count ends the program.
  for (const CMessageDeterminationInstructionPointer& pointer : *this) {
    // The targets are checked after all records are read. Conditions that do not jump are skipped,
    // as their label index is not used.
    const CMessageDeterminationInstructionIf* test = pointer.messageDeterminationInstructionIf();
    // In a program of 5 instructions, 0 to 5 are accepted and 6 is refused. The run has no lower
    // check of its own: a target of -1 would make it ask for the element at position 0.
    if (test && test->jumps() && (test->labelIndex() < 0 || test->labelIndex() > count())) return 0;
  }
  return 1;
}

int CMessageDeterminationInstructionList::determineMessageId(const CheckContext& context,
                                                             const HString& networkText,
                                                             HString& error,
                                                             const HString& description,
                                                             DKeyStringResultList& results) const {
  // Wraps a ready text for callers that have no description object, then runs the same program as
  // the overload below.
  DeterminationDescription made(description);
  return determineMessageId(context, networkText, error, made, results);
}

int CMessageDeterminationInstructionList::determineMessageId(const CheckContext& context,
                                                             const HString& networkText,
                                                             HString& error,
                                                             DeterminationDescription& description,
                                                             DKeyStringResultList& results) const {
  // The run bundles references to the caller's objects, so instructions write their errors and
  // results directly into error and results.
  DeterminationRun run{context, networkText, error, description, results};
  long steps = 0;
  // Instructions count from 1. A jump sets index to the instruction it names and the loop then
  // adds one: a jump to 3 continues with 4, and a jump to the last one leaves the loop.
  for (int index = 1; index <= count(); ++index) {
    // Jumps may lead backwards, so a program could run forever. Steps are counted over the whole
    // run; the program may make exactly stepLimit of them, and the next is refused with an error.
    if (++steps > stepLimit) {
      error = getErrorMessage("kytmp", kytmp::determinationEndlessProgram,
                              {description.text(), HString(stepLimit)});
      return 0;
    }
    int result = elementAtPosition(index)->determineMessageId(run, index);
    if (result == 0) return 0;
    // A condition held and had no jump, so this rule is ruled out. The 1 of an instruction becomes
    // the 2 that tells the rule list to go on.
    if (result == 1) {
      // The texts of conditions that did not hold on the way are no error of a found type.
      error = HString();
      return 2;
    }
  }
  // Running off the end, also with an empty program, means nothing ruled the rule out. Here 1
  // means that it applies, unlike the 1 of a single instruction.
  return 1;
}
