// The keys of the entry field object: exit keys, custom keys and key strings, power typing, the
// option letter's keys, the tab keys and the character check.
#include <kytscreen/DScreenEntryField.h>

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenField.h>
#include <kytscreen/DScreenProfile.h>

#include <kytdefs/FieldScreen.h>

#include <haldenui/HEvent.h>

#include <cctype>

namespace {

// Decides for each key in an entry field whether the screen object acts on it or the control may
// edit. The key methods return 1 for a consumed key and 0 to let it through; the caller calls
// characterKeyPressCompleted once a let-through character is in the control. Option fields differ
// from the rest: their letter is written to the message by writeOption instead of being typed.
// Moves to another control go through owner_, and leaving by tab or exit key can be refused by its
// data checks.
DScreenCustomKey typedKey(const HKeyboardEvent& event, const HString& character) {
  DScreenCustomKey key;
  key.character = char(std::toupper(static_cast<unsigned char>(character.charAt(1))));
  key.shift = event.isShiftDown();
  key.ctrl = event.isCtrlDown();
  key.alt = event.isAltDown();
  return key;
}

} // namespace

// typedKey has already raised the typed character to upper case, so only the stored one is raised
// here: a profile key stored as 'x' is compared as 'X'.
bool DScreenEntryField::keyMatches(const DScreenCustomKey& key,
                                   const DScreenCustomKey& typed) const {
  DScreenCustomKey stored = key;
  stored.character = char(std::toupper(static_cast<unsigned char>(stored.character)));
  return sameKey(stored, typed);
}

// With moveOn 0 the focus stays, with 1 it moves on only if the letter was written, and with 2 it
// moves even if not. Each move also needs the power typing option to be exactly 1.
void DScreenEntryField::writeOption(const HString& letter, int moveOn) {
  DScreenField* f = field();
  const int written = f ? f->writeOptionToMessage(letter, control_) : 0;
  if (((written && moveOn) || moveOn == 2) && owner_->customizableOptionForPowerTyping() == 1) {
    int found = 0;
    owner_->setFocusToNextControl(found, 1, 1, 0);
  }
}

void DScreenEntryField::insertKeyText(const HString& custom) {
  const HString remembered = control_->text();
  HString text = remembered;
  unsigned long p = control_->cursorPosition();
  const HRange selection = control_->selectedRange();
  const bool selected = control_->hasSelectedText();
  if (selected) {
    p = static_cast<unsigned long>(selection.lower());
    // The selection counts from 0 and remove from 1. With "ABCD", selection 1 to 3 and key text
    // "xy", p is 1, two characters go from the second on, "AD" becomes "AxyD" and the cursor ends
    // at 3.
    text.remove(p + 1, static_cast<std::size_t>(selection.upper() - selection.lower()));
  }
  text.insert(custom.view(), p);
  if ((definition_ && definition_->upperCase()) || kind() == itemOption) text.upperCase();
  control_->setText(text);
  control_->setChangedFlag();
  lengthCheck(3, remembered);
  // If the control no longer holds the new text after the check, the insertion did not stand:
  // selection or cursor is put back and nothing is read.
  if (control_->text() != text) {
    if (selected) control_->selectRange(selection);
    else control_->setCursorPosition(p);
    return;
  }
  int rebuilt = 0;
  readData(rebuilt, 0);
  control_->setCursorPosition(p + custom.length());
  control_->setChangedFlag();
  if (kind() == itemOption) {
    writeOption(text, 1);
  } else {
    characterKeyPressCompleted();
  }
}

int DScreenEntryField::characterKeyPress(HKeyboardEvent& event, HString& text, HWindow*) {
  if (!control_ || text.isEmpty()) return 0;
  const DScreenCustomKey typed = typedKey(event, text);
  const DScreenProfile* profile = owner_->profile();
  // The exit keys are tested before the read-only check, so they also work in fields that cannot
  // be edited.
  if (profile && keyMatches(profile->customKeyWithKey("KeyExitOcc"), typed)) {
    tabFromControl(2);
    return 1;
  }
  if (profile && keyMatches(profile->customKeyWithKey("KeyExitRS"), typed)) {
    tabFromControl(3);
    return 1;
  }
  if (readOnly_) {
    screenAlarm();
    return 0;
  }
  if (profile && keyMatches(profile->customKeyWithKey("KeyPrompt"), typed)) {
    prompt();
    return 1;
  }
  if (profile)
    for (const DScreenKeyString& keyString : profile->customKeyStrings())
      if (keyMatches(keyString.key, typed)) {
        insertKeyText(keyString.text);
        return 1;
      }
  const char c = text.charAt(1);
  // Consumed after the paste, so that the control does not insert the text a second time.
  if (event.isCtrlDown() && (c == 'v' || c == 'V')) {
    paste();
    return 1;
  }
  if (event.isCtrlDown() && c == 22) return 1;
  // Exactly one of Alt and Ctrl marks a command and is let through. Both together count as typing,
  // since AltGr can arrive that way.
  if (event.isAltDown() != event.isCtrlDown()) return 0;
  if (kind() == itemOption) {
    // A blank stands for the letter that means any option.
    writeOption(c == ' ' ? HString("*") : text.upperCased(), 1);
    return 1;
  }
  // Stops a character that would lengthen a full field. At width 10 with 10 characters, typing at
  // the end or in insert mode raises the alarm, while overtyping at position 4 or replacing a
  // selection goes on.
  if (kind() == itemSubfield && !control_->hasSelectedText() &&
      (control_->isInsertMode() || control_->cursorPosition() >= control_->text().length()) &&
      int(control_->text().length()) >= DScreen::width()) {
    screenAlarm();
    return 1;
  }
  HString error;
  if (!definition_ || definition_->characterKeyPress(text, error)) return 0;
  showScreenError(owner_, error);
  setFocus();
  return 1;
}

void DScreenEntryField::characterKeyPressCompleted() {
  if (!control_ || !owner_->customizableOptionForPowerTyping()) return;
  unsigned long position = control_->cursorPosition();
  if (control_->hasSelectedText() && position) --position;
  // Power typing leaves the field only when the cursor stands right behind its last column: at
  // width 8, position 8. With a selection, position 9 counts as 8. Failed reading or checking
  // keeps the focus here.
  if (int(position) != DScreen::width()) return;
  int rebuilt = 0;
  if (!readData(rebuilt, 1)) return;
  HString error;
  if (!owner_->checkData(error)) return;
  int found = 0;
  owner_->setFocusToNextControl(found, 1, 1, 0);
}

int DScreenEntryField::virtualKeyPress(HKeyboardEvent& event) {
  if (!control_) return 0;
  const auto key = event.virtualKey();
  if (key == HKeyboardEvent::home && event.isCtrlDown()) {
    owner_->top();
    return 1;
  }
  if (key == HKeyboardEvent::end && event.isCtrlDown()) {
    owner_->bottom();
    return 1;
  }
  if (key == HKeyboardEvent::pageUp || key == HKeyboardEvent::pageDown) {
    // The view port scrolls.
    if (HWindow* parent = control_->parent()) parent->routeToOwners(event);
    return 1;
  }
  // These clipboard keys are consumed, so the control does not cut, copy or paste by them on its
  // own.
  if (key == HKeyboardEvent::deleteKey && event.isShiftDown()) return 1;
  if (key == HKeyboardEvent::insert && (event.isCtrlDown() || event.isShiftDown())) return 1;
  if (key == HKeyboardEvent::tab) {
    tabFromControl(0);
    return 1;
  }
  if (key == HKeyboardEvent::backTab) {
    tabFromControl(1);
    return 1;
  }
  if (kind() != itemOption) return 0;
  if (readOnly_) {
    screenAlarm();
    return 1;
  }
  const bool oneSelected =
      control_->hasSelectedText() && control_->selectedText().length() == 1;
  // Backspace and Delete are consumed in an option field even when nothing is written, so the
  // control does not edit the letter itself. The 0 keeps the focus in place.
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
  // Leaving an occurrence or a repeatable sequence makes no sense outside one, so the focus stays.
  if ((how == 2 || how == 3) && !isInRepeatableSequence(reference_)) return;
  HString error;
  if (kind() == itemOption) {
    const int fill = owner_->customizableOptionForAutomaticOptionFill();
    DScreenField* f = field();
    const bool letters = f && !f->getOptionList().isEmpty();
    // Fill option 0 always checks before leaving, 1 only if the field has an option list, and
    // other values skip the check. No read is needed, as writeOption has already written the
    // letter.
    if ((fill == 0 || (fill == 1 && letters)) && !owner_->checkData(error)) return;
  } else {
    int rebuilt = 0;
    if (!owner_->readData(rebuilt, 1) || !owner_->checkData(error)) return;
  }
  int found = 0, left = 0;
  switch (how) {
  case 0:
    owner_->setFocusToNextControl(found, 1, 1, 0);
    break;
  case 1:
    owner_->setFocusToLastControl(found, 1, 1);
    break;
  case 2:
    owner_->setFocusToNextControlAfterOccurrence(found, left);
    break;
  default:
    owner_->setFocusToNextControlAfterRS(found, left);
    break;
  }
}
