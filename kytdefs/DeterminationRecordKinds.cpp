// The determination side's record kinds in the record registry, among them a whole
// determination table read from text, so that the one record fuzz target reaches every reader.
#include <kytdefs/MessageDetermination.h>
#include <kytdefs/MessageDeterminationInstructionList.h>

#include <kytprim/RecordRegistry.h>

namespace {

// The text is the table's line; the code named is the table code behind its header.
int readDeterminationTable(HString& text, int& position, HString& error, DClientRules& rules) {
  auto* table = new CMessageDeterminationList;
  HString line = text.subString(position);
  return table->get("RECORDS", line, error, rules);
}

const bool registered = [] {
  addRecordKinds({
      recordKindEntry<CMessageDeterminationInstructionPointer>(
          "CMessageDeterminationInstructionPointer"),
      recordKindEntry<CMessageDeterminationInstructionList>("CMessageDeterminationInstructionList"),
      recordKindEntry<CMessageDeterminationPointer>("CMessageDeterminationPointer"),
      recordKindEntry<CMessageDeterminationCategoryList>("CMessageDeterminationCategoryList"),
      RecordKindEntry{"DeterminationTable", "591", &readDeterminationTable},
  });
  return true;
}();

} // namespace
