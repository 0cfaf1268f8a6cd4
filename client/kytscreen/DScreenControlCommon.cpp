// What the screen objects of a field's controls do alike.
#include "DScreenControlCommon.h"

#include <kytscreen/DScreenField.h>

#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytdefs/FieldScreen.h>
#include <kytdefs/RelatedExpansionControl.h>
#include <kytprim/DRetype.h>
#include <kytprim/Literals.h>
#include <kytrulex/CorrespondentExits.h>
#include <kytrulex/EditExit.h>

#include <haldenui/HColor.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HWindow.h>

#include <cctype>

namespace screencontrol {

// Null also when the list belongs to something other than a field, so callers must test the
// result.
DScreenField* fieldOf(const DScreen& object) {
  DScreenList* list = object.parentList();
  return list ? dynamic_cast<DScreenField*>(list->owner()) : nullptr;
}

void showReadOnlyColour(HWindow& control) {
  control.setBackgroundColor(HColor::fromSystem(HColor::dialogBackground));
}

// An optional field cancels mandatory: a prompted, mandatory control in one gets
// "FieldColorPrompt", not "FieldColorMandPrompt". With neither property, or no colours in the
// profile for the key, the control keeps its present colours.
void applyEditColours(const DScreen& object, HWindow& control, bool prompted, int mandatory) {
  DScreenField* f = fieldOf(object);
  const bool mandatoryNow = mandatory && !(f && f->isOptional());
  const char* key = prompted && mandatoryNow ? "FieldColorMandPrompt"
                    : mandatoryNow           ? "FieldColorMand"
                    : prompted               ? "FieldColorPrompt"
                                             : nullptr;
  const DScreenProfile* profile = object.owner()->profile();
  HColor background, foreground;
  if (key && profile && profile->customColorsWithKey(key, background, foreground)) {
    control.setBackgroundColor(background);
    control.setForegroundColor(foreground);
  }
}

void registerFlyOver(const DScreen& object, HWindow& control, const HString& shortText,
                     const HString& longText) {
  HFlyOverHelpHandler* handler = object.owner()->flyOverHelpHandler();
  if (!handler || (shortText.isEmpty() && longText.isEmpty())) return;
  handler->setTexts(&control, shortText, longText);
  handler->handleEventsFor(&control);
}

void unregisterFlyOver(const DScreen& object, HWindow& control) {
  if (HFlyOverHelpHandler* handler = object.owner()->flyOverHelpHandler())
    handler->removeText(&control);
}

int runEditExit(const DScreen& object, int exitNumber, const HString& controlData, int direction,
                HString& value, HString& error, int& refill, int& rebuild) {
  // Cleared before the early return, so a caller reads 0 for both when no exit runs. The value
  // then stays untouched and the result is success.
  refill = rebuild = 0;
  KytMAPI* part = object.owner()->dataMessage()->owner();
  if (!exitNumber || !part || !part->messageProcessing()) return 1;
  return KytXEdit(exitNumber, controlData, *part->messageProcessing(), part->partName(),
                  direction, value, object.fieldReference(), object.height(), object.width(),
                  error, refill, rebuild);
}

int retypeMismatch(DScreen& object, std::size_t position, const std::function<void()>& clear) {
  DScreenMessage* root = object.owner();
  // A reference into the retype list, not a copy: the count has to survive until the next attempt.
  // Attempts 1 and 2 clear the input and allow another try, while attempt 3 leaves the input and
  // raises the event.
  DRetype& entry = root->dataMessage()->retypeList()->elementAtPosition(position);
  entry.setAttemptCount(entry.attemptCount() + 1);
  if (entry.attemptCount() >= 3) {
    showScreenError(root, getErrorMessage(screentext::library, screentext::retypeFailed));
    if (root->notification()) root->notification()->enableRetypeFailed(1);
    return 0;
  }
  clear();
  showScreenError(root, getErrorMessage(screentext::library, screentext::retypeMismatch));
  return 0;
}

int showRelatedExpansions(DScreen& object, const CFieldScreen& definition, int final) {
  DScreenMessage* root = object.owner();
  const CRelatedExpansionControlList* related = definition.relatedExpansionControls();
  if (!related || !final || root->currentControl() != &object) return 1;
  HString error;
  for (int i = 1; i <= related->count(); ++i) {
    // The offset counts from this object's place in the list: an object at position 3 with offset
    // 2 reaches element 5. Empty places are skipped, and the first expansion that fails ends the
    // loop.
    DScreen* expansion = object.parentList()->elementAtPosition(static_cast<unsigned long>(
        object.position() + related->elementAtPosition(i)->screenOffset()));
    if (expansion && !expansion->buildExpansionData(error)) {
      showScreenError(root, error);
      return 0;
    }
  }
  return 1;
}

int afterWrite(DScreen& object, const CFieldScreen& definition, int& rebuilt, int final,
               int rebuild, int refill, int& pending) {
  DScreenMessage* root = object.owner();
  HString error;
  if (!showRelatedExpansions(object, definition, final)) return 0;
  if (definition.rebuildWhenChanged() || rebuild) {
    // A read that is not final must not replace the screen, so the wish is only noted in pending;
    // redetermination and refill are left out as well.
    if (!final) {
      pending = 1;
      return 1;
    }
    rebuilt = 1;
    DScreen* current = root->currentControl();
    // Held by value, because buildMessage may destroy the current control and its reference with
    // it. Without a current control an empty reference is passed.
    const KytAPIFieldReference focus = current ? current->fieldReference() : KytAPIFieldReference();
    if (!root->buildMessage(1, error, focus)) {
      showScreenError(root, error);
      return 0;
    }
    return 1;
  }
  if (definition.determineMessageTypeForImbeddedMessagesWhenChanged()) {
    // A failed redetermination is shown but does not fail the write: the value is already stored,
    // and the refill below still runs.
    HString redetermination;
    root->redetermineMessageTypeForImbeddedMessages(redetermination);
    if (!redetermination.isEmpty())
      showScreenError(root, getErrorMessage(screentext::library,
                                            screentext::redeterminationFailed,
                                            {redetermination}));
  }
  if (refill) root->fillControl(error);
  return 1;
}

// One step of a forward walk. With A current, B read-only and C editable, A sets found and returns
// 0, B returns 0, and C becomes current and returns 1, which ends the walk.
int takeNextFocus(DScreen& object, HWindow* control, int readOnly, int& found, int scroll,
                  int acceptReadOnly) {
  DScreenMessage* root = object.owner();
  if (root->currentControl() == &object) {
    found = 1;
    return 0;
  }
  if (!found || (readOnly && !acceptReadOnly)) return 0;
  root->setCurrentControl(&object);
  // Without scrolling the window gets the focus directly; otherwise the root looks the object up
  // by its reference and brings it into view.
  if (!scroll) {
    if (control) control->setFocus();
  } else {
    root->setFocusByReference(object.fieldReference(), 2, 1, 0);
  }
  return 1;
}

// The same step for the backward walk, where the caller visits the objects in reverse order.
// Read-only objects are always passed over here.
int takeLastFocus(DScreen& object, HWindow* control, int readOnly, int& found, int scroll) {
  DScreenMessage* root = object.owner();
  if (root->currentControl() == &object) {
    found = 1;
    return 0;
  }
  if (!found || readOnly) return 0;
  root->setCurrentControl(&object);
  if (!scroll) {
    if (control) control->setFocus();
  } else {
    root->setFocusByReference(object.fieldReference(), 1, 1, 0);
  }
  return 1;
}

int passFocus(const DScreen& object, int& found) {
  if (object.owner()->currentControl() == &object) found = 1;
  return 0;
}

void moveFocus(DScreenMessage* root, int how) {
  // With found at 0 the walk first has to meet the current control before another one may take the
  // focus.
  int found = 0, left = 0;
  switch (how) {
  case 0:
    root->setFocusToNextControl(found, 1, 1, 0);
    break;
  case 1:
    root->setFocusToLastControl(found, 1, 1);
    break;
  case 2:
    root->setFocusToNextControlAfterOccurrence(found, left);
    break;
  default:
    root->setFocusToNextControlAfterRS(found, left);
    break;
  }
}

void tabWithReadAndCheck(const DScreen& object, int how) {
  // Tested before the read, so leaving an occurrence or sequence that does not exist has no effect
  // on the data.
  if ((how == 2 || how == 3) && !isInRepeatableSequence(object.fieldReference())) return;
  DScreenMessage* root = object.owner();
  int rebuilt = 0;
  HString error;
  // A failed read or check keeps the focus where it is. Afterwards only root is used, not object,
  // since the read may have rebuilt the screen.
  if (!root->readData(rebuilt, 1) || !root->checkData(error)) return;
  moveFocus(root, how);
}

int navigationKey(const DScreen& object, HWindow* control, HKeyboardEvent& event,
                  const std::function<void(int)>& tab) {
  DScreenMessage* root = object.owner();
  const auto key = event.virtualKey();
  // Home and End without Ctrl fall through to the final 0, which leaves them to the control
  // itself.
  if (key == HKeyboardEvent::home && event.isCtrlDown()) {
    root->top();
    return 1;
  }
  if (key == HKeyboardEvent::end && event.isCtrlDown()) {
    root->bottom();
    return 1;
  }
  if (key == HKeyboardEvent::pageUp || key == HKeyboardEvent::pageDown) {
    // The view port scrolls.
    if (HWindow* parent = control ? control->parent() : nullptr) parent->routeToOwners(event);
    return 1;
  }
  if (key == HKeyboardEvent::tab || key == HKeyboardEvent::backTab) {
    // The move is left to the caller's function, so each kind of control can do its own work
    // before tabbing.
    tab(key == HKeyboardEvent::tab ? 0 : 1);
    return 1;
  }
  return 0;
}

int editableMouseClicked(DScreen& object, HMouseClickEvent& event, bool promptable,
                         int& promptOnMouseUp, const std::function<void()>& prompt) {
  DScreenMessage* root = object.owner();
  switch (event.mouseAction()) {
  case HMouseClickEvent::down:
    root->setMakeReadCheckOnMouseUp(1);
    return 0;
  case HMouseClickEvent::doubleClick:
    // The double-click only sets a mark; the prompt itself waits for the mouse-up, after the
    // current control is settled.
    if (root->currentControl() == &object && promptable) promptOnMouseUp = 1;
    return 0;
  case HMouseClickEvent::up:
    break;
  }
  root->setMakeReadCheckOnMouseUp(0);
  DScreen* current = root->currentControl();
  // Another control is being left, so its data is read as final and checked before this one may
  // become current. If the read fails, the focus goes back to the control being left.
  if (current && current != &object && current != root) {
    int rebuilt = 0;
    if (!root->readData(rebuilt, 1)) {
      root->setFocusByReference(current->fieldReference(), 0, 1, 0);
      return 1;
    }
    HString error;
    if (!root->checkData(error)) return 1;
    if (rebuilt) {
      // This object may be gone with the old screen.
      const KytAPIFieldReference own = object.fieldReference();
      root->setFocusByReference(own, 0, 1, 0);
      // The rebuilt screen may no longer contain the reference; then no control is current and the
      // first one takes the focus.
      if (!root->currentControl()) root->setFocusToFirst();
      return 1;
    }
    object.setFocus();
    return 0;
  }
  root->setCurrentControl(&object);
  if (promptOnMouseUp && promptable) prompt();
  promptOnMouseUp = 0;
  return 0;
}

// Adds to the prompts already in the list without emptying it. If the definition fails, nothing is
// added. Outside a field the option list is passed as an empty string.
int fillPrompts(const DScreen& object, const CFieldScreenTextEdit& definition, const HString& value,
                KytAPICustomerMessageProcessing::PromptList& prompts, HString& error) {
  DScreenField* f = fieldOf(object);
  ScreenPromptList offered;
  if (!definition.fillPromptList(offered, value, f ? f->getOptionList() : HString(),
                                 object.owner()->checkContext(), object.fieldReference(), error))
    return 0;
  for (const ScreenPrompt& p : offered) prompts.add({p.value, p.description});
  return 1;
}

bool promptByWindow(const DScreen& object, const CFieldScreenTextEdit& definition,
                    const HString& text, HString& chosen) {
  DScreenMessage* root = object.owner();
  KytMAPI* part = root->dataMessage()->owner();
  if (!part || !part->messageProcessing()) return false;
  int changed = 0;
  HString error;
  if (!KytXPromptUserWindow(definition.promptExit(), definition.promptExitControlData(),
                            *part->messageProcessing(), part->partName(), root->frameWindow(),
                            object.fieldReference(), text, changed, chosen, error)) {
    showScreenError(root, error);
    return false;
  }
  // The exit can succeed without a choice by the operator; the result is then false and no box
  // appears.
  return changed == 1;
}

namespace {

DScreenCustomKey typedKey(const HKeyboardEvent& event, const HString& character) {
  DScreenCustomKey key;
  // Character positions start at 1. The cast to unsigned char is needed because toupper is
  // undefined for negative values, which a plain char can hold for characters above 127.
  key.character = char(std::toupper(static_cast<unsigned char>(character.charAt(1))));
  key.shift = event.isShiftDown();
  key.ctrl = event.isCtrlDown();
  key.alt = event.isAltDown();
  return key;
}

// Takes the stored key by value, so raising it to upper case leaves the profile alone. With both
// sides raised, a stored 'q' and a typed 'Q' agree in the character.
bool keyMatches(DScreenCustomKey stored, const DScreenCustomKey& typed) {
  stored.character = char(std::toupper(static_cast<unsigned char>(stored.character)));
  return sameKey(stored, typed);
}

} // namespace

bool customKeyTyped(const DScreenMessage* root, const char* name, HKeyboardEvent& event,
                    const HString& character) {
  const DScreenProfile* profile = root->profile();
  return profile && keyMatches(profile->customKeyWithKey(name), typedKey(event, character));
}

bool keyStringTyped(const DScreenMessage* root, HKeyboardEvent& event, const HString& character,
                    HString& text) {
  const DScreenProfile* profile = root->profile();
  if (!profile) return false;
  const DScreenCustomKey typed = typedKey(event, character);
  // The first match in the profile's order wins; a later key string on the same key is not
  // reached.
  for (const DScreenKeyString& keyString : profile->customKeyStrings())
    if (keyMatches(keyString.key, typed)) {
      text = keyString.text;
      return true;
    }
  return false;
}

// The order sets the priority. The exit keys come before the read-only test and so also work in
// read-only controls, while the prompt key, key strings and paste come after it. A prompt key wins
// over a key string on the same key.
int commonCharacterKeys(DScreen& object, int readOnly, HKeyboardEvent& event,
                        const HString& character, const std::function<void(int)>& tab,
                        const std::function<void()>& prompt,
                        const std::function<void(const HString&)>& insert) {
  DScreenMessage* root = object.owner();
  if (customKeyTyped(root, "KeyExitOcc", event, character)) {
    tab(2);
    return 1;
  }
  if (customKeyTyped(root, "KeyExitRS", event, character)) {
    tab(3);
    return 1;
  }
  if (readOnly) {
    screenAlarm();
    return 0;
  }
  if (customKeyTyped(root, "KeyPrompt", event, character)) {
    prompt();
    return 1;
  }
  if (HString text; keyStringTyped(root, event, character, text)) {
    insert(text);
    return 1;
  }
  const char c = character.charAt(1);
  if (event.isCtrlDown() && (c == 'v' || c == 'V')) {
    object.paste();
    return 1;
  }
  if (event.isCtrlDown() && c == 22) return 1;
  // True when exactly one of Alt and Ctrl is down. With both or neither the character goes on to
  // the caller's own steps as -1.
  if (event.isAltDown() != event.isCtrlDown()) return 0;
  return -1;
}

// Number 0 means there is no box for the source. Source 3 with keyTextBox shows the key text box,
// without it only the alarm sounds; source 2 gives the alarm in both cases.
void reportLengthError(DScreenMessage* root, int source, bool keyTextBox) {
  const int number = source == 0                ? screentext::valueTooLong
                     : source == 1              ? screentext::pasteRefused
                     : source == 3 && keyTextBox ? screentext::keyTextRefused
                                                 : 0;
  if (number) showScreenError(root, getErrorMessage(screentext::library, number));
  else if (source == 2 || !keyTextBox) screenAlarm();
}

} // namespace screencontrol
