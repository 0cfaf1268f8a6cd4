// The entry field object: building, filling, reading and checking its value, the focus, the
// clipboard and the prompts. Its keys are in DScreenEntryFieldKeys.cpp.
#include <kytscreen/DScreenEntryField.h>

#include "DScreenControlCommon.h"
#include "ScreenTexts.h"

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DFontMetrics.h>
#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenField.h>
#include <kytscreen/DScreenHelp.h>
#include <kytscreen/DScreenProfile.h>

#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytdefs/FieldScreen.h>
#include <kytdefs/KytMWMessageProcessingNotification.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/RelatedExpansionControl.h>
#include <kytprim/DRetype.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Literals.h>
#include <kytrulex/EditExit.h>

#include <haldenui/HClipboard.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFont.h>

#include <cmath>

DScreenEntryField::DScreenEntryField(DScreenMessage* owner, DScreenList* parent, int position,
                                     const KytAPIFieldReference& reference, int x, int y,
                                     int height, int width,
                                     const CFieldScreenTextEdit* definition, int readOnly,
                                     int retypeRequired, int mandatory, const HString& literal)
    : DScreenFieldControl(owner, parent, position, reference, x, y, height, width, readOnly),
      definition_(definition), retypeRequired_(retypeRequired), mandatory_(mandatory),
      literal_(literal) {}

DScreenEntryField::~DScreenEntryField() { clearView(); }

HWindow* DScreenEntryField::focusWindow() const { return control_.get(); }

int DScreenEntryField::kind() const { return definition_ ? definition_->itemKind() : itemSubfield; }

int DScreenEntryField::runEditExit(int direction, HString& value, HString& error, int& refill,
                                   int& rebuild) const {
  return runTextEditExit(definition_, direction, value, error, refill, rebuild);
}

int DScreenEntryField::buildView(HWindow* parent, int, HString& error) {
  if (DScreenField* f = field()) emptyOption_ = f->getEmptyOption();
  clearView();
  const DFontMetrics& m = *owner_->fontMetrics();
  const long cw = long(m.characterWidth());
  const HRectangle rect(
      HPoint(m.columnsToPixels(x_) + long(std::trunc(-0.5 * double(cw))), m.linesToPixels(y_)),
      HSize(long(std::trunc((DScreen::width() + 1.2) * double(cw))), long(m.entryFieldHeight())));
  HStyle style = HEntryField::defaultStyle();
  style &= ~HEntryField::autoScroll;
  control_ = std::make_unique<DControlEntryField>(this, owner_->controlIdCounter()++, parent,
                                                  parent, rect, style);
  control_->setLimit(32767);
  // Data update goes off: the field types nothing.
  if (readOnly_) control_->enableReadOnly();
  dressTextControl(*control_, definition_, mandatory_);
  const bool optionLetter = definition_ && definition_->itemKind() == 0;
  control_->setHelpId(optionLetter ? screenhelp::optionLetterHelp : screenhelp::entryFieldHelp);
  return fillControl(error);
}

void DScreenEntryField::clearView() {
  screencontrol::destroyControl(*this, control_);
}

void DScreenEntryField::clearViewData() {
  if (control_) control_->setText("");
}

int DScreenEntryField::fillControl(HString&) {
  if (!control_) return 1;
  DScreenField* f = field();
  const HString letters = f ? f->getOptionList() : HString();
  const int operation = owner_->dataMessage()->operation();
  HString shown;
  if (kind() == itemOption && readOnly_ && letters.length() == 1) {
    shown = letters;
  } else if ((operation == 0 || operation == 5) && !literal_.isEmpty()) {
    shown = literal_;
  } else if (!retypeRequired_) {
    KytAPIMessageManipulationReport report;
    shown = readValue(report);
    int refill = 0, rebuild = 0;
    HString exitError;
    runEditExit(0, shown, exitError, refill, rebuild);
    if (kind() == itemOption && owner_->customizableOptionForAutomaticOptionFill() == 2 &&
        shown.isEmpty() && f && f->messageField() &&
        f->messageField()->getMaximumDataAreas(emptyOption_) > 0)
      shown = emptyOption_;
  }
  control_->setText(shown);
  control_->resetChangedFlag();
  return 1;
}

int DScreenEntryField::verifyRetype(const HString& text) {
  DRetypeList* retypes = owner_->dataMessage()->retypeList();
  return verifyRetypedText(
      *control_, *definition_, text,
      [this, retypes](int position) {
        retypes->removeAtPosition(std::size_t(position));
        retypeRequired_ = 0;
        control_->enableReadOnly();
      },
      [this] { control_->resetChangedFlag(); });
}

int DScreenEntryField::readData(int& rebuilt, int final) {
  if (kind() == itemOption || !control_) return 1;
  const CRelatedExpansionControlList* related =
      definition_ ? definition_->relatedExpansionControls() : nullptr;
  if (!control_->isChanged() && !readPending_) {
    // The value shown is the message's own: its expansions are shown anew, and nothing is
    // written or asked of the edit exit (a receiver left as it was asks the host nothing).
    if (!definition_ || !(related && related->count())) return 1;
    return screencontrol::showRelatedExpansions(*this, *definition_, final);
  }
  readPending_ = 0;
  HString text = control_->text();
  int refill = 0, rebuild = 0;
  HString error;
  if (definition_ && definition_->editExit()) {
    if (!final) {
      readPending_ = 1;
    } else {
      if (!runEditExit(1, text, error, refill, rebuild)) {
        readPending_ = 1;
        showScreenError(owner_, error);
        return 0;
      }
      HString shown = text;
      int ignoredRefill = 0, ignoredRebuild = 0;
      if (!runEditExit(0, shown, error, ignoredRefill, ignoredRebuild)) {
        readPending_ = 1;
        showScreenError(owner_, error);
        return 0;
      }
      control_->setText(shown);
      control_->resetChangedFlag();
    }
  }
  if (kind() == itemSubfield && retypeRequired_) {
    if (text.isEmpty() || !final) {
      readPending_ = 1;
      return 1;
    }
    return verifyRetype(text);
  }
  if (kind() == itemSubfield) {
    HString oldValue;
    if (definition_ && definition_->determineMessageTypeForImbeddedMessagesWhenChanged()) {
      KytAPIMessageManipulationReport report;
      oldValue = readValue(report);
    }
    DScreenField* f = field();
    int cancelled = 0;
    if (f && !f->writeDataToMessage(reference_, text, 0, 0, error, rebuilt, cancelled)) {
      if (cancelled) {
        control_->setText(oldValue);
        return 0;
      }
      control_->setText("");
      showScreenError(owner_, error);
      return 0;
    }
    // The write may have replaced this object; what follows reads only its own members.
    control_->resetChangedFlag();
  }
  if (!definition_) return 1;
  return screencontrol::afterWrite(*this, *definition_, rebuilt, final, rebuild, refill,
                                   readPending_);
}

void DScreenEntryField::lengthCheck(int source, const HString& before) {
  if (!control_) return;
  const HString text = control_->text();
  const bool acceptable = (source != 1 || !text.isEmpty()) &&
                          int(text.length()) <= DScreen::width() && !text.includes("\r\n");
  if (acceptable) {
    int rebuilt = 0;
    owner_->readData(rebuilt, 0);
  } else {
    control_->setText(before);
    control_->setChangedFlag();
    screencontrol::reportLengthError(owner_, source, true);
  }
  enableDisableClipBoardOperations(owner_->notification());
}

void DScreenEntryField::enableDisableClipBoardOperations(
    KytMWMessageProcessingNotification* notification) {
  if (control_) screencontrol::enableClipboard(notification, *control_, readOnly_);
}

void DScreenEntryField::copy() {
  if (control_) control_->copy();
}

void DScreenEntryField::cut() {
  if (!control_) return;
  const HString before = control_->text();
  control_->cut();
  if (kind() == itemOption) {
    DScreenField* f = field();
    if (!f || !f->writeOptionToMessage(control_->text().upperCased(), control_.get()))
      control_->setText(before);
  } else {
    int rebuilt = 0;
    owner_->readData(rebuilt, 0);
  }
  enableDisableClipBoardOperations(owner_->notification());
}

void DScreenEntryField::paste() {
  if (!control_) return;
  const HString before = control_->text();
  if (kind() == itemOption) control_->setText("");
  control_->paste();
  if (kind() == itemOption) {
    DScreenField* f = field();
    if (!f || !f->writeOptionToMessage(control_->text().upperCased(), control_.get()))
      control_->setText(before);
  } else {
    lengthCheck(1, before);
  }
}

void DScreenEntryField::prompt() {
  if (!definition_ || !definition_->hasAPrompt(owner_->checkContext(), reference_)) return;
  if (definition_->promptKind() == promptByList || kind() == itemOption) {
    if (owner_->notification()) owner_->notification()->enableOpenPrompt(1);
  } else {
    HString chosen;
    if (control_ && screencontrol::promptByWindow(*this, *definition_, control_->text(), chosen))
      updateControlWithPromptData(chosen);
  }
  int rebuilt = 0;
  owner_->readData(rebuilt, 0);
  if (kind() == itemOption) owner_->setFocusByReference(reference_, 0, 1, 0);
  enableDisableClipBoardOperations(owner_->notification());
}

int DScreenEntryField::fillPromptList(KytAPICustomerMessageProcessing::PromptList& prompts,
                                      HString& error) {
  if (!definition_) return 1;
  KytAPIMessageManipulationReport report;
  return screencontrol::fillPrompts(*this, *definition_, readValue(report), prompts, error);
}

void DScreenEntryField::updateControlWithPromptData(const HString& value) {
  if (!control_) return;
  if (kind() == itemOption) {
    writeOption(value, 2);
    return;
  }
  HString text = definition_ && definition_->promptAppends() ? control_->text() + value : value;
  if (int(text.length()) > DScreen::width()) {
    showScreenError(owner_, getErrorMessage(screentext::library, screentext::promptValueTooLong));
    return;
  }
  control_->setText(text);
  control_->setCursorPosition(text.length());
  control_->setChangedFlag();
  characterKeyPressCompleted();
}

int DScreenEntryField::mouseClicked(HMouseClickEvent& event) {
  const bool promptable = !readOnly_ && definition_ &&
                          (definition_->promptKind() != promptNone || kind() == itemOption);
  return screencontrol::editableMouseClicked(*this, event, promptable, promptOnMouseUp_,
                                             [this] { prompt(); });
}

void DScreenEntryField::setFocusToOption() {
  if (kind() == itemOption) setFocus();
}

void DScreenEntryField::setOption(const HString& option) {
  if (kind() == itemOption && control_) control_->setText(option);
}

int DScreenEntryField::setFocusToControlByReference(
    const KytAPIFieldReference& reference, int expansionPosition,
    const CMessageIndexImbeddedInSequenceList*, int, int, int, HSequence<int>&, int& column,
    int& line, int, int acceptReadOnly) {
  if (readOnly_ && !acceptReadOnly) return 0;
  const bool matches = kind() == itemOption
                           ? reference.option() == 1 || reference.dataArea() == 0
                           : namesItem(reference) && expansionPosition == 0;
  return matches ? focusFound(column, line) : 0;
}
