// What the editable controls of a field share.
#include <kytscreen/DScreenFieldControl.h>

#include "DScreenControlCommon.h"
#include "ScreenTexts.h"

#include <kytscreen/DScreenField.h>

#include <kytdata/DMessage.h>
#include <kytprim/DRetype.h>
#include <kytdefs/FieldScreen.h>
#include <kytscreen/DFontMetrics.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <haldenui/HFont.h>
#include <haldenui/HTextControl.h>
#include <haldenui/HWindow.h>

// Gives the controls that edit one item of a field their common behaviour: reading the item from
// the data tree, having it checked, taking part in the focus walk and dressing the text window.
// Rules and structural changes are left to the surrounding field, found through field(), and a
// control without one passes its checks. Checks work on the stored value and not on the window's
// text, so readData has to run before checkData, as moveOnFromFullControl does.
DScreenFieldControl::DScreenFieldControl(DScreenMessage* owner, DScreenList* parent, int position,
                                         const KytAPIFieldReference& reference, int x, int y,
                                         int height, int width, int readOnly)
    : DScreen(owner, parent, position, reference, x, y, height, width) {
  readOnly_ = readOnly ? 1 : 0;
}

DScreenField* DScreenFieldControl::field() const { return screencontrol::fieldOf(*this); }

HString DScreenFieldControl::readValue(KytAPIMessageManipulationReport& report) const {
  int status = 0;
  HString value;
  owner_->dataMessage()->read(status, reference_, report, value, itemFormat(), lastItem());
  return value;
}

// A read-only control passes without a look at the data. Setting 2 switches the check off, and
// setting 1 skips it for empty values only, so a mandatory item left blank is not reported under
// setting 1.
int DScreenFieldControl::checkData(HString& error) {
  if (readOnly_) return 1;
  KytAPIMessageManipulationReport report;
  const HString value = readValue(report);
  const int check = owner_->customizableOptionForScreenControlCheck();
  if (check == 2 || (check == 1 && value.isEmpty())) return 1;
  DScreenField* f = field();
  return f ? f->checkControl(reference_, itemFormat(), lastItem(), value, report, emptyOption_,
                             error)
           : 1;
}

void DScreenFieldControl::changeOccurrenceNumber(int messageLevel, int rsLevel, int increment) {
  changeOccurrenceInReference(reference_, messageLevel, rsLevel, increment);
}

int DScreenFieldControl::insertOccurrence(const KytAPIFieldReference& reference, HString& error) {
  DScreenField* f = field();
  return f ? f->insertOccurrence(reference, error) : 1;
}

void DScreenFieldControl::dataErasedByDeleteDialog(const KytAPIFieldReference& reference,
                                                   int passUp, int inside) {
  if (DScreenField* f = field()) f->dataErasedByDeleteDialog(reference, passUp, inside);
}

void DScreenFieldControl::setFocus() {
  if (HWindow* window = focusWindow()) window->setFocus();
  owner_->setCurrentControl(this);
}

int DScreenFieldControl::setFocusToNextControl(int& found, int scroll, int, int acceptReadOnly) {
  return screencontrol::takeNextFocus(*this, focusWindow(), readOnly_, found, scroll,
                                      acceptReadOnly);
}

int DScreenFieldControl::setFocusToLastControl(int& found, int scroll, int) {
  return screencontrol::takeLastFocus(*this, focusWindow(), readOnly_, found, scroll);
}

int DScreenFieldControl::setFocusToNextControlAfterOccurrence(int& found, int&) {
  return screencontrol::passFocus(*this, found);
}

int DScreenFieldControl::setFocusToNextControlAfterRS(int& found, int&) {
  return screencontrol::passFocus(*this, found);
}

// Data area 0 names any item of the field, and subfield "0" any item of its area. For a control at
// area 2, subfield "3", the pairs 2/"3", 2/"0" and 0/anything match, but 1/"3" does not.
bool DScreenFieldControl::namesItem(const KytAPIFieldReference& reference) const {
  const bool sameArea = reference.dataArea() == reference_.dataArea();
  return (sameArea && reference.subfield() == reference_.subfield()) ||
         reference.dataArea() == 0 || (sameArea && reference.subfield() == "0");
}

// The walk has summed up the offsets of the enclosing objects, so adding the control's own gives
// its place in the whole.
int DScreenFieldControl::focusFound(int& column, int& line) {
  setFocus();
  column += x_;
  line += y_;
  return 1;
}

// Shift+Delete, Ctrl+Insert and Shift+Insert are the older keys for cut, copy and paste. They are
// answered with 1 here and don't reach navigationKey.
int DScreenFieldControl::textControlKeys(HKeyboardEvent& event, HWindow* control) {
  const auto key = event.virtualKey();
  if (key == HKeyboardEvent::deleteKey && event.isShiftDown()) return 1;
  if (key == HKeyboardEvent::insert && (event.isCtrlDown() || event.isShiftDown())) return 1;
  // The editor's cut, copy and paste commands reach the object through the root instead.
  return screencontrol::navigationKey(*this, control, event,
                                      [this](int how) { tabFromControl(how); });
}

void DScreenFieldControl::tabFromControl(int how) { screencontrol::tabWithReadAndCheck(*this, how); }

int DScreenFieldControl::runTextEditExit(const CFieldScreenTextEdit* definition, int direction,
                                         HString& value, HString& error, int& refill,
                                         int& rebuild) const {
  refill = rebuild = 0;
  if (!definition) return 1;
  return screencontrol::runEditExit(*this, definition->editExit(),
                                    definition->editExitControlData(), direction, value, error,
                                    refill, rebuild);
}

// Returns 1 for a refused character, the reverse of what characterKeyPress returns. The focus is
// set again after the message so that typing can go on in this control.
int DScreenFieldControl::refuseCharacter(const CFieldScreenTextEdit* definition,
                                         HString& character) {
  HString error;
  if (!definition || definition->characterKeyPress(character, error)) return 0;
  showScreenError(owner_, error);
  setFocus();
  return 1;
}

// Read-only wins over the colours of the definition, so a mandatory item that can't be edited is
// not marked as one to fill in.
void DScreenFieldControl::dressTextControl(HWindow& control, const CFieldScreenTextEdit* definition,
                                           int mandatory) {
  if (readOnly_) {
    screencontrol::showReadOnlyColour(control);
  } else if (definition) {
    screencontrol::applyEditColours(
        *this, control, definition->hasAPrompt(owner_->checkContext(), reference_) != 0, mandatory);
  }
  if (HFont* font = owner_->fontMetrics()->font()) control.setFont(*font);
  if (definition)
    screencontrol::registerFlyOver(*this, control, definition->shortFlyOverHelp(),
                                   definition->longFlyOverHelp());
}

// Compares a text typed a second time with the stored value. If the field's check fails, the user
// is asked: confirming returns 0, declining returns 1, and either way the retype list is not
// consulted. Position 0 means that no retyping is due for this item, which returns 1 as well.
int DScreenFieldControl::verifyRetypedText(HTextControl& control,
                                           const CFieldScreenTextEdit& definition,
                                           const HString& text,
                                           const std::function<void(int)>& removeEntries,
                                           const std::function<void()>& verified) {
  KytAPIMessageManipulationReport report;
  const HString stored = readValue(report);
  HString error;
  DScreenField* f = field();
  if (f && !f->checkControl(reference_, itemFormat(), lastItem(), text, report, emptyOption_,
                            error))
    return confirmScreenWarning(owner_, error) ? 0 : 1;
  DRetypeList* retypes = owner_->dataMessage()->retypeList();
  const int position = retypes ? retypes->positionOf(reference_) : 0;
  if (!position) return 1;
  int matches = 0;
  if (!definition.verifyRetypeData(owner_->checkContext(), text, stored, matches, error)) {
    control.setText("");
    showScreenError(owner_, error);
    return 0;
  }
  if (!matches)
    return screencontrol::retypeMismatch(*this, std::size_t(position),
                                         [&control] { control.setText(""); });
  // The position was looked up before this call and is used up by it, as removing entries can
  // shift those behind. From here on readOnly_ also makes checkData pass.
  removeEntries(position);
  readOnly_ = 1;
  screencontrol::showReadOnlyColour(control);
  // The window gets the stored value after the edit exit has run on it, not the typed text.
  // verified() is reached only if that exit succeeds.
  HString shown = stored;
  int refill = 0, rebuild = 0;
  if (!screencontrol::runEditExit(*this, definition.editExit(), definition.editExitControlData(),
                                  0, shown, error, refill, rebuild)) {
    showScreenError(owner_, error);
    return 0;
  }
  control.setText(shown);
  verified();
  return 1;
}

// Each step needs the one before: the text is stored, then the whole message is checked, and only
// then does the focus move on. A failure leaves it where it is.
void DScreenFieldControl::moveOnFromFullControl() {
  int rebuilt = 0;
  if (!readData(rebuilt, 1)) return;
  HString error;
  if (!owner_->checkData(error)) return;
  int found = 0;
  owner_->setFocusToNextControl(found, 1, 1, 0);
}
