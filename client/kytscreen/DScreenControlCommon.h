// What the editable screen objects (entry field, multi-line edit, list box) and the expansion do
// alike: colours and fly-over help of their control, the edit exit, a failed retype attempt, the
// work after a value was written, the focus steps, the navigation keys, the mouse-up on a
// control while another is current, the custom keys and the clipboard commands.
#pragma once

#include "ScreenTexts.h"

#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenProfile.h>

#include <kytdefs/KytMWMessageProcessingNotification.h>
#include <kytdefs/ScreenObjects.h>

#include <haldenui/HClipboard.h>
#include <haldenui/HEvent.h>

#include <functional>
#include <memory>

class CFieldScreen;
class CFieldScreenTextEdit;
class DScreenField;
class HWindow;

namespace screencontrol {

// The field object whose screen list holds the object; null outside a field.
DScreenField* fieldOf(const DScreen& object);

void showReadOnlyColour(HWindow& control);
// The profile's colours for an editable control that has a prompt and/or mandatory data.
void applyEditColours(const DScreen& object, HWindow& control, bool prompted, int mandatory);
void registerFlyOver(const DScreen& object, HWindow& control, const HString& shortText,
                     const HString& longText);
void unregisterFlyOver(const DScreen& object, HWindow& control);
// The object's control gone: its fly-over help first, then the window.
template <typename Control>
void destroyControl(const DScreen& object, std::unique_ptr<Control>& control) {
  if (!control) return;
  unregisterFlyOver(object, *control);
  control.reset();
}

// The edit exit (0 none) in direction 0 (edit) or 1 (de-edit) on value: 1, or 0 with the text.
int runEditExit(const DScreen& object, int exitNumber, const HString& controlData, int direction,
                HString& value, HString& error, int& refill, int& rebuild);

// A retyped value that does not match the entry at position of the retype list: the attempt is
// counted, and the third one raises the retype-failed event; before the other attempts' box,
// clear runs. Always 0.
int retypeMismatch(DScreen& object, std::size_t position, const std::function<void()>& clear);

// The related expansions of the object built anew after a final read while it is the current
// control. 1, or 0 (the box shown).
int showRelatedExpansions(DScreen& object, const CFieldScreen& definition, int final);

// After the value of a final read was written: the related expansions, the rebuild the
// definition or the exit asks for, the redetermination of imbedded messages and the refill.
// A rebuild asked by a read that is not final sets pending instead. 1, or 0 (the box shown).
int afterWrite(DScreen& object, const CFieldScreen& definition, int& rebuilt, int final,
               int rebuild, int refill, int& pending);

// The focus walks' steps of an object that takes the focus.
int takeNextFocus(DScreen& object, HWindow* control, int readOnly, int& found, int scroll,
                  int acceptReadOnly);
int takeLastFocus(DScreen& object, HWindow* control, int readOnly, int& found, int scroll);
// The steps that never take the focus: this one found when it is current. Always 0.
int passFocus(const DScreen& object, int& found);
// After the tab keys' read and check: 0 next, 1 previous, 2 out of the occurrence, 3 out of the
// repeatable sequence.
void moveFocus(DScreenMessage* root, int how);
// The tab keys' move with the root's read and check first (how 2 and 3 only in a repeatable
// sequence).
void tabWithReadAndCheck(const DScreen& object, int how);
// Ctrl+Home, Ctrl+End, the page keys and the tab keys: 1 consumed, 0 another key.
int navigationKey(const DScreen& object, HWindow* control, HKeyboardEvent& event,
                  const std::function<void(int)>& tab);

// The mouse of an editable control: a double-click on the current control marks the prompt for
// the mouse-up when promptable; the mouse-up takes the data of another current control over
// first. 1 consumed.
int editableMouseClicked(DScreen& object, HMouseClickEvent& event, bool promptable,
                         int& promptOnMouseUp, const std::function<void()>& prompt);

// The prompts the text edit offers for the value.
int fillPrompts(const DScreen& object, const CFieldScreenTextEdit& definition, const HString& value,
                KytAPICustomerMessageProcessing::PromptList& prompts, HString& error);

// The prompt window exit of the text edit over the root's frame window, on the control's text:
// true with the value the operator chose; a failed exit shows its text in an error box. A part
// without processing object prompts nothing.
bool promptByWindow(const DScreen& object, const CFieldScreenTextEdit& definition,
                    const HString& text, HString& chosen);

// The custom keys of the profile on a typed character.
bool customKeyTyped(const DScreenMessage* root, const char* name, HKeyboardEvent& event,
                    const HString& character);
// The first key string of the profile typed: true with its text.
bool keyStringTyped(const DScreenMessage* root, HKeyboardEvent& event, const HString& character,
                    HString& text);

// The box for a length or line error by the change's source: 0 typing, 1 paste, 3 a key
// string's text; 2 (and, where the source has no box of its own, any other) the alarm only.
void reportLengthError(DScreenMessage* root, int source, bool keyTextBox);

template <class Control>
void enableClipboard(KytMWMessageProcessingNotification* notification, Control& control,
                     int readOnly) {
  if (!notification) return;
  if (control.hasSelectedText()) {
    if (readOnly) notification->enableDisableCut(1);
    else notification->enableEnableCut(1);
    notification->enableEnableCopy(1);
  } else {
    notification->enableDisableCut(1);
    notification->enableDisableCopy(1);
  }
  if (readOnly || !HClipboard(&control).hasText()) notification->enableDisablePaste(1);
  else notification->enableEnablePaste(1);
}

// Types a key string's text at the cursor, over the selection: the length check may refuse it
// (the text and the selection then come back), else the text is read and accepted runs.
template <class Control>
void insertKeyText(DScreen& object, Control& control, const HString& custom, bool upper,
                   const std::function<void(const HString&)>& accepted) {
  const HString remembered = control.text();
  HString text = remembered;
  unsigned long p = control.cursorPosition();
  const HRange selection = control.selectedRange();
  const bool selected = control.hasSelectedText();
  if (selected) {
    p = static_cast<unsigned long>(selection.lower());
    text.remove(p + 1, static_cast<std::size_t>(selection.upper() - selection.lower()));
  }
  text.insert(custom.view(), p);
  if (upper) text.upperCase();
  control.setText(text);
  control.setChangedFlag();
  object.lengthCheck(3, remembered);
  if (control.text() != text) {
    if (selected) control.selectRange(selection);
    else control.setCursorPosition(p);
    return;
  }
  int rebuilt = 0;
  object.readData(rebuilt, 0);
  control.setCursorPosition(p + custom.length());
  control.setChangedFlag();
  accepted(text);
}

// The first steps of a typed character in a text control: the exit keys, the read-only alarm,
// the prompt key, the key strings, Ctrl+V and a single Alt or Ctrl. 1 consumed, 0 not, -1 the
// kind goes on with its own steps.
int commonCharacterKeys(DScreen& object, int readOnly, HKeyboardEvent& event,
                        const HString& character, const std::function<void(int)>& tab,
                        const std::function<void()>& prompt,
                        const std::function<void(const HString&)>& insert);

} // namespace screencontrol
