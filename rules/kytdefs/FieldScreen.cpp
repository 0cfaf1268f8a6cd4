// Reading the controls of a field screen definition: each kind's record, then its common part.
#include <kytdefs/ExitUsage.h>
#include <kytdefs/FieldScreen.h>
#include <kytdefs/Prompt.h>
#include <kytdefs/RelatedExpansionControl.h>

#include <kytcheck/CheckList.h>

#include <kytprim/BufferPair.h>
#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

namespace {

// One character as a decimal digit; any other character reads as 0.
int getDigit(HString& text, int& position) {
  // Position moves on by one whatever the character is, so a non-digit does not shift the fields
  // behind it.
  HString c = fieldCharacters(text, position, 1);
  ++position;
  char d = c.view()[0];
  return d >= '0' && d <= '9' ? d - '0' : 0;
}

} // namespace

// Reads the part common to all kinds of control. The derived readers call it last, because it
// follows their own fields in the text.
int CFieldScreen::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CFieldScreen>(text, position)) return 0;
  column_.set(getInteger(text, position));
  line_.set(getInteger(text, position));
  printLine_.set(getInteger(text, position));
  height_.set(getInteger(text, position));
  width_.set(getInteger(text, position));
  editable_.set(getInteger(text, position));
  // These two lists, each with a string behind it, are in the text only for this value of
  // editable. Reading them for another value would take the flags that follow for list data.
  if (editable() == editableConditional) {
    CCheckList* checks = nullptr;
    int read = extractSharedRule(checks, text, position, error, rules);
    // The list is attached before the result is tested, so the control holds what was read even on
    // failure. The other shared lists here are handled the same way.
    conditionalEditableList_.set(this, checks);
    if (!read) return 0;
    // The value is dropped, but the read is needed to reach the next field.
    getLLString(text, position); // not used
    CExpressionList* condition = nullptr;
    read = extractSharedRule(condition, text, position, error, rules);
    conditionalEditableExpressionList_.set(this, condition);
    if (!read) return 0;
    getLLString(text, position); // not used
  }
  redetermine_.set(getBoolean(text, position));
  rebuild_.set(getBoolean(text, position));
  CRelatedExpansionControlList* related = nullptr;
  int read = extractSharedRule(related, text, position, error, rules);
  relatedExpansionControls_.set(this, related);
  // The related controls are the last field, so their result is that of the whole common part.
  return read;
}

int CFieldScreenLiteral::extractData(HString& text, int& position, HString& error,
                                     DClientRules& rules) {
  if (!skipRecordCode<CFieldScreenLiteral>(text, position)) return 0;
  fromLiteralList_.set(getBoolean(text, position));
  unusedFlag_.set(getBoolean(text, position));
  // Alignment takes a single character, where the numbers around it are read with getInteger.
  alignment_.set(getDigit(text, position));
  literal_.set(this, rules.extractString(text, position));
  literalIndex_.set(getInteger(text, position));
  return CFieldScreen::extractData(text, position, error, rules);
}

// Reads the fields strictly in table order, with helpers for the groups whose length depends on a
// value read before. A failure in the character set or prompt ends the read before the common
// part.
int CFieldScreenTextEdit::extractData(HString& text, int& position, HString& error,
                                      DClientRules& rules) {
  if (!skipRecordCode<CFieldScreenTextEdit>(text, position)) return 0;
  itemKind_.set(getDigit(text, position));
  dataArea_.set(getInteger(text, position));
  subfield_.set(getInteger(text, position));
  modeValue_.set(getInteger(text, position));
  editExit_.set(getInteger(text, position));
  // Numbers of 0 or below stand for no exit and are kept off the report. The control data is in
  // the text either way and is read regardless.
  if (editExit() > 0) recordExitUsage(rules, exitKind::edit, editExit());
  editExitControlData_.set(this, rules.extractMultiLineString(text, position));
  verifyExit_.set(getInteger(text, position));
  verifyExitControlData_.set(this, rules.extractMultiLineString(text, position));
  upperCase_.set(getBoolean(text, position));
  // Must be read before extractCharacterSet, which consults this flag to decide whether a missing
  // set is an error.
  characterSetCheck_.set(getBoolean(text, position));
  if (!extractCharacterSet(text, position, error, rules)) return 0;
  if (!extractPrompt(text, position, error, rules)) return 0;
  shortFlyOverHelp_.set(this, rules.extractString(text, position));
  longFlyOverHelp_.set(this, rules.extractString(text, position));
  extractCreateFill(text, position, rules);
  return CFieldScreen::extractData(text, position, error, rules);
}

// An unknown character set fails the read only when the check is switched on. Otherwise the
// pointer stays null and reading goes on, so users of it must allow for null.
int CFieldScreenTextEdit::extractCharacterSet(HString& text, int& position, HString& error,
                                              DClientRules& rules) {
  HString key = getLLString(text, position);
  const CCharacterSet* set = rules.characterSet(key);
  characterSet_.set(this, set);
  if (set || !characterSetCheck()) return 1;
  // Joins name and option for the message: "20" with option "C" gives "20 C", and without an
  // option just "20". readDefinitionEntry has set both in rules.
  HString field = rules.fieldName();
  if (!rules.option().isEmpty()) field += HString(" ") + rules.option();
  error =
      getErrorMessage("kytmtg", kytmtg::characterSetNotFound, {rules.fieldCategory(), field, key});
  return 0;
}

int CFieldScreenTextEdit::extractPrompt(HString& text, int& position, HString& error,
                                        DClientRules& rules) {
  promptKind_.set(getInteger(text, position));
  // Without a prompt nothing more is in the text, not even the append flag, which then keeps its
  // earlier value.
  if (promptKind() == promptNone) return 1;
  if (promptKind() == promptByList) {
    CPromptList* prompts = nullptr;
    int read = extractSharedRule(prompts, text, position, error, rules);
    promptList_.set(this, prompts);
    if (!read) return 0;
  } else {
    // Every kind other than none and list is read as an exit number with its control data.
    promptExit_.set(getInteger(text, position));
    promptExitControlData_.set(this, rules.extractMultiLineString(text, position));
    recordExitUsage(rules, exitKind::promptUserWindow, promptExit());
  }
  // Follows both the list and the exit form, so it is read after the branches join.
  promptAppends_.set(getBoolean(text, position));
  return 1;
}

// The value read first decides which fields follow. With 0 there are none. With 3 come the literal
// index, then the active exit, its control data and one dropped string; with 4 an exit number and
// its control data take the place of the index.
void CFieldScreenTextEdit::extractCreateFill(HString& text, int& position, DClientRules& rules) {
  createFill_.set(getInteger(text, position));
  switch (createFill()) {
    case 0:
      return;
    case 2:
      literalUsedInCreate_.set(this, rules.extractString(text, position));
      break;
    case 3:
      createLiteralIndex_.set(getInteger(text, position));
      break;
    case 4:
      createLiteralExit_.set(getInteger(text, position));
      createLiteralExitControlData_.set(this, rules.extractMultiLineString(text, position));
      break;
    // Other values, such as 1, have no data of their own but still carry the active exit fields
    // read below.
    default:
      break;
  }
  createFillActiveExit_.set(getInteger(text, position));
  createFillActiveExitControlData_.set(this, rules.extractMultiLineString(text, position));
  getLLString(text, position); // not used
}

int CFieldScreenExpansion::extractData(HString& text, int& position, HString& error,
                                       DClientRules& rules) {
  if (!skipRecordCode<CFieldScreenExpansion>(text, position)) return 0;
  dataArea_.set(getInteger(text, position));
  subfield_.set(getInteger(text, position));
  expansionKind_.set(getInteger(text, position));
  // Kind 0 names an exit; any other value is followed by a prompt list instead.
  if (expansionKind() == 0) {
    expansionExit_.set(getInteger(text, position));
    expansionExitControlData_.set(this, rules.extractMultiLineString(text, position));
    recordExitUsage(rules, exitKind::expansion, expansionExit());
  } else {
    CPromptList* prompts = nullptr;
    int read = extractSharedRule(prompts, text, position, error, rules);
    promptList_.set(this, prompts);
    if (!read) return 0;
  }
  // Three fields are passed over to reach the common part; leaving one out would shift everything
  // after it.
  getLLString(text, position); // not used
  getInteger(text, position);  // not used
  getInteger(text, position);  // not used
  return CFieldScreen::extractData(text, position, error, rules);
}

// The values list comes before the help texts and the edit exit. If it cannot be read, the
// position of the rest is unknown, so the read stops there.
int CFieldScreenListBox::extractData(HString& text, int& position, HString& error,
                                     DClientRules& rules) {
  if (!skipRecordCode<CFieldScreenListBox>(text, position)) return 0;
  dataArea_.set(getInteger(text, position));
  subfield_.set(getInteger(text, position));
  CBufferPairList* values = nullptr;
  int read = extractSharedRule(values, text, position, error, rules);
  values_.set(this, values);
  if (!read) return 0;
  fullHeight_.set(getBoolean(text, position));
  shortFlyOverHelp_.set(this, rules.extractString(text, position));
  longFlyOverHelp_.set(this, rules.extractString(text, position));
  editExit_.set(getInteger(text, position));
  // As for the text edit, only the report depends on the number; the control data is read in any
  // case.
  if (editExit() > 0) recordExitUsage(rules, exitKind::edit, editExit());
  editExitControlData_.set(this, rules.extractMultiLineString(text, position));
  getLLString(text, position); // not used
  return CFieldScreen::extractData(text, position, error, rules);
}
