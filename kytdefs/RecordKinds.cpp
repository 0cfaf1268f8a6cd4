// The record kinds of the definitions, added to the registry when the rules library loads. A
// control entry is reached through its list.
#include <kytdefs/DataArea.h>
#include <kytdefs/DefaultSetting.h>
#include <kytdefs/Field.h>
#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/FieldScreenList.h>
#include <kytdefs/Prompt.h>
#include <kytdefs/RelatedExpansionControl.h>
#include <kytdefs/ScreenId.h>
#include <kytdefs/Subfield.h>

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

const bool registered = [] {
  addRecordKinds({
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
      // Named by its table code.
      RecordKindEntry{"DefaultSettingTable", "562", &readDefaultSettingTable},
      RecordKindEntry{"FieldTable", "008", &readFieldTable},
  });
  return true;
}();

} // namespace
