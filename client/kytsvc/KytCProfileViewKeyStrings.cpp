// The settings notebook's key strings: the list of the working profile's key strings, the
// controls of the one shown, and adding, removing and updating them.
#include <kytsvc/KytCProfileView.h>

#include "KytCSilently.h"

#include <kytsvc/KytCPostHandler.h>

#include <haldenui/HButtons.h>
#include <haldenui/HListControls.h>
#include <haldenui/HMultiLineEdit.h>

#include <QComboBox>
#include <QLineEdit>

namespace {

using V = KytCProfileView;

// The order is a ranking: updateMPStringKeyButtons makes the first enabled button of this list the
// default one.
constexpr unsigned long stringButtons[] = {V::addStringPushButton, V::removeStringPushButton,
                                           V::updateStringPushButton};

} // namespace

// Builds a key string from the page's controls without touching the profile. With typedName the
// name is the text in the entry part, as adding needs; otherwise it is the chosen list entry's,
// and the typed text serves only when no entry is chosen.
KytCProfileCustomKeyString KytCProfileView::keyStringOnPage(bool typedName) const {
  KytCProfileCustomKey key;
  const HString character = control<HComboBox>(stringKeyComboBox).text();
  // With no text there is no first character to take, so the key keeps the character it was
  // constructed with.
  if (!character.isEmpty()) key.character = character.c_str()[0];
  key.shift = control<HCheckBox>(stringShiftCheckBox).isSelected() ? 1 : 0;
  key.ctrl = control<HCheckBox>(stringCtrlCheckBox).isSelected() ? 1 : 0;
  key.alt = control<HCheckBox>(stringAltCheckBox).isSelected() ? 1 : 0;
  auto& names = control<HComboBox>(stringComboBox);
  const unsigned long selected = names.selection();
  const HString name = typedName || selected == HComboBox::notFound ? names.text() : names.itemText(selected);
  return KytCProfileCustomKeyString(key, name, control<HMultiLineEdit>(stringTextMultiLineEdit).text());
}

// Rebuilds the list from the working profile and ends with the first key string shown, so after an
// addition the page shows the list's first entry, not necessarily the new one.
void KytCProfileView::fillStringKeyCollection() {
  auto& names = control<HComboBox>(stringComboBox);
  {
    // The quiet block ends before the selection below, so that the list is complete by the time
    // the page is loaded from it.
    KytCSilently quiet(names);
    names.removeAll();
    for (const KytCProfileCustomKeyString& keyString : workingProfile_->customKeyStrings())
      names.addAsLast(keyString.stringName.c_str());
  }
  // Choosing entry 0 when it is already chosen would be no change, and an empty list has nothing
  // to choose; in both cases the controls are loaded by a direct call.
  if (names.count() == 0 || names.selection() == 0) handleSelectedStringChanged();
  else names.select(0);
}

// Loads the controls from the chosen key string, or resets them when none is chosen, and then
// brings the push buttons in line. The controls are set quietly because they are filled one after
// the other and only the finished set describes a key string.
void KytCProfileView::handleSelectedStringChanged() {
  auto& names = control<HComboBox>(stringComboBox);
  auto& keys = control<HComboBox>(stringKeyComboBox);
  auto& text = control<HMultiLineEdit>(stringTextMultiLineEdit);
  const unsigned long selected = names.selection();
  if (selected == HComboBox::notFound) {
    silentlySelect(stringKeyComboBox, 0);
    for (unsigned long box : {stringShiftCheckBox, stringCtrlCheckBox, stringAltCheckBox}) silentlyCheck(box, false);
    KytCSilently quiet(text);
    text.setText("");
  } else {
    const HString name = names.itemText(selected);
    for (const KytCProfileCustomKeyString& keyString : workingProfile_->customKeyStrings()) {
      // The list holds names only, so the key string is found again by its name; the first match
      // is used.
      if (keyString.stringName != name) continue;
      // locateText takes a zero-terminated string, so the single character is wrapped: 'K' becomes
      // "K".
      const char wanted[] = {keyString.character, '\0'};
      const unsigned long found = keys.locateText(wanted, true);
      if (found != HComboBox::notFound) silentlySelect(stringKeyComboBox, found);
      silentlyCheck(stringShiftCheckBox, keyString.shift != 0);
      silentlyCheck(stringCtrlCheckBox, keyString.ctrl != 0);
      silentlyCheck(stringAltCheckBox, keyString.alt != 0);
      KytCSilently quiet(text);
      text.setText(keyString.stringText);
      break;
    }
  }
  updateMPStringKeyButtons();
}

// Follows the typing in the name field. A name not in the list drops the selection, the name of
// another entry chooses that entry, and the name of the entry already chosen needs nothing.
void KytCProfileView::handleComboBoxTextChanged() {
  auto& names = control<HComboBox>(stringComboBox);
  const HString typed = names.text();
  const unsigned long found = names.locateText(typed.c_str(), false);
  const unsigned long selected = names.selection();
  if (found == HComboBox::notFound) {
    // A name of its own is a new key string: the entry it was typed over is no longer chosen.
    if (selected != HComboBox::notFound) {
      KytCSilently quiet(names);
      // Text and cursor are noted before the selection is dropped and put back afterwards, so that
      // typing goes on at the same place.
      QLineEdit* edit = static_cast<QComboBox*>(names.widget())->lineEdit();
      const int cursor = edit ? edit->cursorPosition() : 0;
      names.deselectAll();
      names.setText(typed.c_str());
      if (edit) edit->setCursorPosition(cursor);
    }
    updateMPStringKeyButtons();
  } else if (found != selected) {
    names.select(found);
  }
}

// Decides from the controls and the stored key strings which push buttons are usable, which one is
// the default, and whether the focus has to be moved. It is run after the page is loaded, after an
// update and when a new name is typed.
void KytCProfileView::updateMPStringKeyButtons() {
  const KytCProfileCustomKeyStrings& strings = workingProfile_->customKeyStrings();
  const KytCProfileCustomKeyString shown = keyStringOnPage(false);
  auto& names = control<HComboBox>(stringComboBox);
  const bool selected = names.selection() != HComboBox::notFound;
  const bool hasText = !shown.stringText.isEmpty();
  bool postFocus = false;
  auto enable = [this, &postFocus](unsigned long button, bool on) {
    HWindow& window = *control(button);
    // The focus has to be asked for before the window is disabled, as a disabled window may no
    // longer have it.
    if (!on && window.hasFocus()) postFocus = true;
    window.enable(on);
  };
  // Removing needs a chosen entry; updating needs in addition a text and a stored key string that
  // differs from the one shown; adding needs a name, a text and a key string not yet stored.
  enable(removeStringPushButton, selected);
  enable(updateStringPushButton, selected && hasText && strings.containsDifferentKeyStringWithSameInfo(shown));
  enable(addStringPushButton, !names.text().isEmpty() && hasText && !strings.contains(shown));
  // The first usable button becomes the default and the others lose it. With add disabled and
  // remove enabled, remove is the default, and group and tab stop stay as they were, since those
  // change only when add is the first usable one. With none usable, nothing changes.
  for (unsigned long button : stringButtons) {
    if (!control(button)->isEnabled()) continue;
    for (unsigned long other : stringButtons) {
      auto& push = control<HPushButton>(other);
      push.enableDefault(other == button);
      if (button == addStringPushButton) push.enableGroup(other == button).enableTabStop(other == button);
    }
    break;
  }
  bool inGroup = false;
  for (unsigned long offset : {stringComboBox, addStringPushButton, removeStringPushButton,
                               updateStringPushButton, stringKeyComboBox, stringTextMultiLineEdit,
                               stringShiftCheckBox, stringCtrlCheckBox, stringAltCheckBox})
    inGroup = inGroup || control(offset)->hasFocus();
  // After the running event; a page the user is not on keeps the focus where it is.
  const bool onPage = notebook().topPage() == pageIds_[keysPage];
  // The focus is moved if a button disabled above had it, or if this page is on top and none of
  // its key string controls has it.
  if (postFocus || (!inGroup && onPage)) KytCPostHandler::postNotification(*this, *this, deferSetFocusId);
}

// Takes the name as typed, since a new key string has no list entry yet.
void KytCProfileView::handleAddString() {
  workingProfile_->customKeyStrings().add(keyStringOnPage(true));
  fillStringKeyCollection();
}

void KytCProfileView::handleRemoveString() {
  auto& names = control<HComboBox>(stringComboBox);
  if (names.selection() == HComboBox::notFound) return;
  // The list is rebuilt only if something was removed; otherwise it still matches the profile.
  if (workingProfile_->customKeyStrings().remove(names.text())) fillStringKeyCollection();
}

void KytCProfileView::handleUpdateString() {
  if (control<HComboBox>(stringComboBox).selection() == HComboBox::notFound) return;
  // The copy is taken before the stored key string is removed, so the removal cannot affect it.
  const KytCProfileCustomKeyString updated = keyStringOnPage(false);
  KytCProfileCustomKeyStrings& strings = workingProfile_->customKeyStrings();
  // Replaces by removing and adding under the same name, which is why the list of names needs no
  // refill and the selection stays.
  strings.remove(updated.stringName);
  strings.add(updated);
  updateMPStringKeyButtons();
}

// Makes the focused push button the default one. Unlike updateMPStringKeyButtons it leaves groups
// and tab stops alone, and without a focused button the default stays where it is.
void KytCProfileView::handlePushButtonsGotFocusEvent() {
  for (unsigned long button : stringButtons) {
    if (!control(button)->hasFocus()) continue;
    for (unsigned long other : stringButtons) control<HPushButton>(other).enableDefault(other == button);
    return;
  }
}
