// The expansion object: a grey read-only line or text, filled from the definition's expansion,
// reached by the focus only as a last resort.
#include <kytscreen/DScreenExpansion.h>

#include "DScreenControlCommon.h"

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DControlMultiLineEdit.h>
#include <kytscreen/DFontMetrics.h>
#include <kytscreen/DScreenHelp.h>

#include <kytdefs/FieldScreen.h>

#include <haldenui/HFont.h>

#include <cmath>

DScreenExpansion::DScreenExpansion(DScreenMessage* owner, DScreenList* parent, int position,
                                   const KytAPIFieldReference& reference, int x, int y, int height,
                                   int width, const CFieldScreenExpansion* definition)
    : DScreen(owner, parent, position, reference, x, y, height, width), definition_(definition) {}

DScreenExpansion::~DScreenExpansion() = default;

HWindow* DScreenExpansion::control() const {
  return lineControl_ ? static_cast<HWindow*>(lineControl_.get()) : textControl_.get();
}

HString DScreenExpansion::text() const {
  if (lineControl_) return lineControl_->text();
  return textControl_ ? textControl_->text() : HString();
}

int DScreenExpansion::buildView(HWindow* parent, int, HString& error) {
  clearView();
  const DFontMetrics& m = *owner_->fontMetrics();
  const int lines = definition_ ? definition_->height() : 1;
  const double characterWidth = double(m.characterWidth());
  if (lines == 1) {
    const HRectangle rect(HPoint(m.columnsToPixels(x_) + long(std::trunc(-0.5 * characterWidth)),
                                 m.linesToPixels(y_)),
                          HSize(long(std::trunc((DScreen::width() + 1.2) * characterWidth)),
                                long(m.entryFieldHeight())));
    HStyle style = HEntryField::defaultStyle();
    style &= ~HEntryField::autoScroll;
    style |= HEntryField::readOnly;
    lineControl_ = std::make_unique<DControlEntryField>(this, owner_->controlIdCounter()++, parent,
                                                        parent, rect, style);
    lineControl_->setLimit(32767);
    lineControl_->enableReadOnly();
  } else {
    HStyle style = HMultiLineEdit::defaultStyle();
    style &= ~HMultiLineEdit::wordWrap;
    style |= HMultiLineEdit::ignoreTab | HMultiLineEdit::readOnly;
    if (lines <= 10) style &= ~HMultiLineEdit::verticalScroll;
    const long shownLines = lines <= 10 ? lines + 1 : 11;
    const HRectangle rect(HPoint(m.columnsToPixels(x_), m.linesToPixels(y_)),
                          HSize(m.columnsToPixels(DScreen::width()),
                                shownLines * long(m.characterHeight())));
    textControl_ = std::make_unique<DControlMultiLineEdit>(this, owner_->controlIdCounter()++,
                                                           parent, parent, rect, style);
  }
  screencontrol::showReadOnlyColour(*control());
  control()->setHelpId(screenhelp::expansionHelp);
  if (m.font()) control()->setFont(*m.font());
  return buildExpansionData(error);
}

int DScreenExpansion::buildExpansionData(HString& error) {
  if (!definition_) return 1;
  // Without text of its own, a value the expansion does not know shows nothing.
  HString shown;
  if (!definition_->getExpansionData(reference_, owner_->checkContext(), shown, error)) return 0;
  if (lineControl_) lineControl_->setText(shown);
  else if (textControl_) textControl_->setText(shown);
  return 1;
}

void DScreenExpansion::clearView() {
  lineControl_.reset();
  textControl_.reset();
}

void DScreenExpansion::clearViewData() {
  if (lineControl_) lineControl_->setText("");
  if (textControl_) textControl_->setText("");
}

int DScreenExpansion::characterKeyPress(HKeyboardEvent& event, HString& text, HWindow* control) {
  return owner_->characterKeyPressOnANoneCharacterControl(event, text, control, reference_);
}

int DScreenExpansion::virtualKeyPress(HKeyboardEvent& event) {
  // It holds no data: the tab keys move on without reading or checking.
  return screencontrol::navigationKey(*this, control(), event,
                                      [this](int how) { screencontrol::moveFocus(owner_, how); });
}

int DScreenExpansion::mouseClicked(HMouseClickEvent& event) {
  DScreenMessage* root = owner_;
  if (event.mouseAction() == HMouseClickEvent::down) {
    root->setMakeReadCheckOnMouseUp(1);
    return 0;
  }
  if (event.mouseAction() != HMouseClickEvent::up) return 0;
  root->setMakeReadCheckOnMouseUp(0);
  DScreen* current = root->currentControl();
  if (current && current != this && current != root) {
    const KytAPIFieldReference other = current->fieldReference();
    int rebuilt = 0;
    if (!root->readData(rebuilt, 1)) {
      root->setFocusByReference(other, 0, 1, 0);
      return 1;
    }
    HString error;
    if (!root->checkData(error)) return 1;
    if (rebuilt) {
      const KytAPIFieldReference own = reference_;
      root->setFocusByReference(own, 0, 1, position_);
      return 1;
    }
  }
  root->setCurrentControl(this);
  return 0;
}

void DScreenExpansion::setFocus() {
  if (HWindow* window = control()) window->setFocus();
  owner_->setCurrentControl(this);
}

// A walk that accepts read-only controls stops here only when nothing after it takes the focus.
int DScreenExpansion::setFocusToNextControl(int& found, int, int, int acceptReadOnly) {
  if (owner_->currentControl() == this) {
    found = 1;
    return 0;
  }
  if (found && acceptReadOnly) setFocus();
  return 0;
}

int DScreenExpansion::setFocusToLastControl(int& found, int, int) {
  return screencontrol::passFocus(*this, found);
}

int DScreenExpansion::setFocusToNextControlAfterOccurrence(int& found, int&) {
  return screencontrol::passFocus(*this, found);
}

int DScreenExpansion::setFocusToNextControlAfterRS(int& found, int&) {
  return screencontrol::passFocus(*this, found);
}

int DScreenExpansion::setFocusToControlByReference(
    const KytAPIFieldReference& reference, int expansionPosition,
    const CMessageIndexImbeddedInSequenceList*, int, int, int, HSequence<int>&, int& column,
    int& line, int, int) {
  if (reference.dataArea() != reference_.dataArea() ||
      reference.subfield() != reference_.subfield() || expansionPosition != position_)
    return 0;
  setFocus();
  column += x_;
  line += y_;
  return 1;
}

void DScreenExpansion::copy() {
  if (lineControl_) lineControl_->copy();
  if (textControl_) textControl_->copy();
}

void DScreenExpansion::enableDisableClipBoardOperations(
    KytMWMessageProcessingNotification* notification) {
  if (!notification) return;
  const bool selected = (lineControl_ && lineControl_->hasSelectedText()) ||
                        (textControl_ && textControl_->hasSelectedText());
  if (selected) notification->enableEnableCopy(1);
  else notification->enableDisableCopy(1);
  notification->enableDisableCut(1);
  notification->enableDisablePaste(1);
}

void DScreenExpansion::changeOccurrenceNumber(int messageLevel, int rsLevel, int increment) {
  changeOccurrenceInReference(reference_, messageLevel, rsLevel, increment);
}
