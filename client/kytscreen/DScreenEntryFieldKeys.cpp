// The keys of the entry field object: exit keys, custom keys and key strings, power typing, the
// option letter's keys, the tab keys and the character check.
#include <kytscreen/DScreenEntryField.h>

#include "DScreenControlCommon.h"

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenField.h>
#include <kytscreen/DScreenProfile.h>

#include <kytdefs/FieldScreen.h>

#include <haldenui/HEvent.h>


void DScreenEntryField::writeOption(const HString& letter, int moveOn) {
  DScreenField* f = field();
  const int written = f ? f->writeOptionToMessage(letter, control_.get()) : 0;
  if (((written && moveOn) || moveOn == 2) && owner_->customizableOptionForPowerTyping() == 1) {
    int found = 0;
    owner_->setFocusToNextControl(found, 1, 1, 0);
  }
}

void DScreenEntryField::insertKeyText(const HString& custom) {
  const bool upper = (definition_ && definition_->upperCase()) || kind() == itemOption;
  screencontrol::insertKeyText(*this, *control_, custom, upper, [this](const HString& text) {
    if (kind() == itemOption) writeOption(text, 1);
    else characterKeyPressCompleted();
  });
}

int DScreenEntryField::characterKeyPress(HKeyboardEvent& event, HString& text, HWindow*) {
  if (!control_ || text.isEmpty()) return 0;
  const int common = screencontrol::commonCharacterKeys(
      *this, readOnly_, event, text, [this](int how) { tabFromControl(how); },
      [this] { prompt(); }, [this](const HString& custom) { insertKeyText(custom); });
  if (common >= 0) return common;
  const char c = text.charAt(1);
  if (kind() == itemOption) {
    // A blank stands for the letter that means any option.
    writeOption(c == ' ' ? HString("*") : text.upperCased(), 1);
    return 1;
  }
  if (kind() == itemSubfield && !control_->hasSelectedText() &&
      (control_->isInsertMode() || control_->cursorPosition() >= control_->text().length()) &&
      int(control_->text().length()) >= DScreen::width()) {
    screenAlarm();
    return 1;
  }
  return refuseCharacter(definition_, text);
}

void DScreenEntryField::characterKeyPressCompleted() {
  if (!control_ || !owner_->customizableOptionForPowerTyping()) return;
  unsigned long position = control_->cursorPosition();
  if (control_->hasSelectedText() && position) --position;
  if (int(position) == DScreen::width()) moveOnFromFullControl();
}

int DScreenEntryField::virtualKeyPress(HKeyboardEvent& event) {
  if (!control_) return 0;
  if (textControlKeys(event, control_.get())) return 1;
  const auto key = event.virtualKey();
  if (kind() != itemOption) return 0;
  // F1 asks for help, which the frame answers; it is no key for the letter.
  if (key == HKeyboardEvent::f1) return 0;
  if (readOnly_) {
    screenAlarm();
    return 1;
  }
  const bool oneSelected =
      control_->hasSelectedText() && control_->selectedText().length() == 1;
  if (key == HKeyboardEvent::backSpace) {
    if (control_->cursorPosition() == 1 && !oneSelected) writeOption("", 0);
    return 1;
  }
  if (key == HKeyboardEvent::deleteKey) {
    if (control_->cursorPosition() == 0 || oneSelected) writeOption("", 0);
    return 1;
  }
  return 0;
}

void DScreenEntryField::tabFromControl(int how) {
  if (kind() != itemOption) {
    DScreenFieldControl::tabFromControl(how);
    return;
  }
  if ((how == 2 || how == 3) && !isInRepeatableSequence(reference_)) return;
  HString error;
  const int fill = owner_->customizableOptionForAutomaticOptionFill();
  DScreenField* f = field();
  const bool letters = f && !f->getOptionList().isEmpty();
  if ((fill == 0 || (fill == 1 && letters)) && !owner_->checkData(error)) return;
  screencontrol::moveFocus(owner_, how);
}
