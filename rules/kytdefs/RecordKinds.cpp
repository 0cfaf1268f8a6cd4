// The record kinds of the definitions in the registry of record kinds, among them whole
// default setting, field, message and determination tables read from text, so that the one record
// fuzz target reaches every reader. A control entry is reached through its list.
#include <kytdefs/DataArea.h>
#include <kytdefs/DefaultSetting.h>
#include <kytdefs/Field.h>
#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/FieldScreenList.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageDetermination.h>
#include <kytdefs/MessageDeterminationInstructionList.h>
#include <kytdefs/MessageId.h>
#include <kytdefs/MessageImbeddedMessage.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageList.h>
#include <kytdefs/MessageSequenceEntries.h>
#include <kytdefs/Prompt.h>
#include <kytdefs/RelatedExpansionControl.h>
#include <kytdefs/ScreenId.h>
#include <kytdefs/Subfield.h>

#include <kytprim/ClientRules.h>
#include <kytprim/RecordRegistry.h>

namespace {

// The text is a whole default setting table line.
int readDefaultSettingTable(HString& text, int& position, HString& error, DClientRules& rules) {
  auto* categories = new CDefaultSettingCategoryList;
  HString line = text.subString(position);
  return categories->readTableText("RECORDS", line, error, rules);
}

// The text is a whole field definition table line; base fields are looked for in the context's
// directory.
int readFieldTable(HString& text, int& position, HString& error, DClientRules& rules) {
  rules.setFieldCategory("RECORDS");
  auto* list = new CFieldList;
  HString line = text.subString(position);
  return list->get(line, error, rules);
}

// The text is the table's line; base categories are looked for in the context's directory.
int readMessageTable(HString& text, int& position, HString& error, DClientRules& rules) {
  auto* categories = new CMessageCategoryList;
  rules.setMessageCategory("RECORDS");
  return categories->loadTableText("RECORDS", text.subString(position), error, rules);
}

// The text is the table's line; the code named is the table code behind its header.
int readDeterminationTable(HString& text, int& position, HString& error, DClientRules& rules) {
  auto* table = new CMessageDeterminationList;
  HString line = text.subString(position);
  return table->get("RECORDS", line, error, rules);
}

} // namespace

std::span<const RecordKindEntry> definitionRecordKinds() {
  static const RecordKindEntry kinds[] = {
      recordKindEntry<CMessageDeterminationInstructionPointer>(
          "CMessageDeterminationInstructionPointer"),
      recordKindEntry<CMessageDeterminationInstructionList>("CMessageDeterminationInstructionList"),
      recordKindEntry<CMessageDeterminationPointer>("CMessageDeterminationPointer"),
      recordKindEntry<CMessageDeterminationCategoryList>("CMessageDeterminationCategoryList"),
      RecordKindEntry{"DeterminationTable", "591", &readDeterminationTable},
      recordKindEntry<CMessageMessageImbeddedMessage>("CMessageMessageImbeddedMessage"),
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
      // Named by their table codes.
      RecordKindEntry{"MessageTable", "502", &readMessageTable},
      recordKindEntry<CRelatedExpansionControl>("CRelatedExpansionControl"),
      recordKindEntry<CRelatedExpansionControlList>("CRelatedExpansionControlList"),
      recordKindEntry<CFieldScreen>("CFieldScreen"),
      recordKindEntry<CFieldScreenLiteral>("CFieldScreenLiteral"),
      recordKindEntry<CFieldScreenTextEdit>("CFieldScreenTextEdit"),
      recordKindEntry<CFieldScreenExpansion>("CFieldScreenExpansion"),
      recordKindEntry<CFieldScreenListBox>("CFieldScreenListBox"),
      recordKindEntry<CFieldScreenList>("CFieldScreenList"),
      recordKindEntry<CScreenId>("CScreenId"),
      recordKindEntry<CScreenIdList>("CScreenIdList"),
      recordKindEntry<CSubfield>("CSubfield"),
      recordKindEntry<CSubfieldList>("CSubfieldList"),
      recordKindEntry<CDataArea>("CDataArea"),
      recordKindEntry<CDataAreaList>("CDataAreaList"),
      recordKindEntry<CPrompt>("CPrompt"),
      recordKindEntry<CPromptList>("CPromptList"),
      recordKindEntry<CDefaultSettingPointer>("CDefaultSettingPointer"),
      RecordKindEntry{"DefaultSettingTable", "562", &readDefaultSettingTable},
      RecordKindEntry{"FieldTable", "008", &readFieldTable},
  };
  return kinds;
}
