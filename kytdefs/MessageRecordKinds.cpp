// The message side's record kinds in the record registry, among them a whole message table read
// from text, so that the one record fuzz target reaches every reader.
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageId.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageList.h>
#include <kytdefs/MessageSequenceEntries.h>

#include <kytprim/ClientRules.h>
#include <kytprim/RecordRegistry.h>

namespace {

// The text is the table's line; base categories are looked for in the context's directory.
int readMessageTable(HString& text, int& position, HString& error, DClientRules& rules) {
  auto* categories = new CMessageCategoryList;
  rules.setMessageCategory("RECORDS");
  return categories->loadTableText("RECORDS", text.subString(position), error, rules);
}

const bool registered = [] {
  addRecordKinds({
      recordKindEntry<CMessageId>("CMessageId"),
      recordKindEntry<CDataKey>("CDataKey"),
      recordKindEntry<CMessageIndexImbeddedInSequenceList>("CMessageIndexImbeddedInSequenceList"),
      recordKindEntry<CMessageIndexList>("CMessageIndexList"),
      recordKindEntry<CMessageMessageBeginRS>("CMessageMessageBeginRS"),
      recordKindEntry<CMessageMessageEndRS>("CMessageMessageEndRS"),
      recordKindEntry<CMessageMessageBeginSequence>("CMessageMessageBeginSequence"),
      recordKindEntry<CMessageMessageEndSequence>("CMessageMessageEndSequence"),
      recordKindEntry<CMessageControlPointer>("CMessageControlPointer"),
      recordKindEntry<CMessageControlList>("CMessageControlList"),
      // Named by its table code.
      RecordKindEntry{"MessageTable", "502", &readMessageTable},
  });
  return true;
}();

} // namespace
