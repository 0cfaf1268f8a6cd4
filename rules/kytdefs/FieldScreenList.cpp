// The control entries of a field screen definition and the forwarding by kind.
#include <kytdefs/FieldScreenList.h>

#include <kytprim/ClientRules.h>
#include <kytprim/RuleText.h>

namespace {

// The kind of the record that follows a five-digit length, -1 for none.
int kindOfControlAt(const HString& text, int position) {
  // Only looks at the text without moving position. The numbers returned are the ones the switch
  // in CFieldScreenPointer::extractData and setTarget work with, so a new kind has to be added in
  // each place.
  if (isRecordAt<CFieldScreenLiteral>(text, position)) return 0;
  if (isRecordAt<CFieldScreenTextEdit>(text, position)) return 1;
  if (isRecordAt<CFieldScreenExpansion>(text, position)) return 2;
  if (isRecordAt<CFieldScreenListBox>(text, position)) return 3;
  return -1;
}

// Hands the control to the entry before reading it, so the entry refers to it even when the read
// fails partway.
template <class Control>
int readControl(CFieldScreenPointer& entry, int kind, HString& text, int& position, HString& error,
                DClientRules& rules) {
  auto* control = new Control;
  entry.setTarget(kind, control);
  return control->extractData(text, position, error, rules);
}

} // namespace

int CFieldScreenPointer::extractData(HString& text, int& position, HString& error,
                                     DClientRules& rules) {
  // The record code stands behind the five digits of the length: with position 50 it is looked for
  // at 55. If no known kind is there, 0 is returned with position unchanged and error not set.
  int kind = kindOfControlAt(text, position + 5);
  if (kind < 0) return 0;
  // Must be read although its value is dropped, as it brings position to the record code that the
  // control's reader expects.
  getInteger(text, position); // the length; the record is read in place
  switch (kind) {
    case 0:
      return readControl<CFieldScreenLiteral>(*this, kind, text, position, error, rules);
    case 1:
      return readControl<CFieldScreenTextEdit>(*this, kind, text, position, error, rules);
    case 2:
      return readControl<CFieldScreenExpansion>(*this, kind, text, position, error, rules);
    // Can only be kind 3 here, since negative values have returned above.
    default:
      return readControl<CFieldScreenListBox>(*this, kind, text, position, error, rules);
  }
}

// Gives the control as its common base, whatever its kind. The result stays null if visit finds no
// control to call the function with, and the forwarding methods below then answer 0.
const CFieldScreen* CFieldScreenPointer::fieldScreen() const {
  const CFieldScreen* common = nullptr;
  visit([&](const CFieldScreen& control) { common = &control; });
  return common;
}

int CFieldScreenPointer::editable() const {
  const CFieldScreen* common = fieldScreen();
  return common ? common->editable() : 0;
}

int CFieldScreenPointer::height() const {
  const CFieldScreen* common = fieldScreen();
  return common ? common->height() : 0;
}

int CFieldScreenPointer::determineMessageTypeForImbeddedMessagesWhenChanged() const {
  const CFieldScreen* common = fieldScreen();
  return common ? common->determineMessageTypeForImbeddedMessagesWhenChanged() : 0;
}

int CFieldScreenPointer::rebuildWhenChanged() const {
  const CFieldScreen* common = fieldScreen();
  return common ? common->rebuildWhenChanged() : 0;
}

// Only a text edit can define an option; for the other kinds the pointer is null and the answer is
// 0.
int CFieldScreenPointer::isAnOptionDefinition() const {
  const CFieldScreenTextEdit* edit = fieldScreenTextEdit();
  return edit ? edit->isAnOptionDefinition() : 0;
}

// Stops at the first entry that defines an option; an empty list gives 0.
int CFieldScreenList::hasAnOptionInAScreenDefinition() const {
  for (const CFieldScreenPointer& entry : *this)
    if (entry.isAnOptionDefinition()) return 1;
  return 0;
}
