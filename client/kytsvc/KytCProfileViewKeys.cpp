// The settings notebook's action keys: the key checks that OK runs and the operations of the
// keys page's action group.
#include <kytsvc/KytCProfileView.h>

#include "KytCSilently.h"

#include <haldenui/HButtons.h>
#include <haldenui/HListControls.h>
#include <haldenui/HResourceId.h>

#include <set>
#include <string>

namespace {

// The names each in double quotes, separated by a comma and a blank, in ascending order.
HString quotedList(const std::set<std::string>& names) {
  // The set gives the order and drops duplicates. The names Copy and Paste become "Copy", "Paste";
  // a single name gets no comma and an empty set gives an empty string.
  std::string list;
  for (const std::string& name : names) {
    if (!list.empty()) list += ", ";
    list += '"' + name + '"';
  }
  return HString(list.c_str());
}

// A key's number doubles as the resource number of its action's name, so it must stay a valid
// string resource.
std::string displayName(const KytCProfileCustomKey& key) {
  return HResourceId(static_cast<unsigned long>(key.number)).string().c_str();
}

} // namespace

// Compares the three action keys pairwise: 0 with 1, 0 with 2, 1 with 2. On a clash it returns
// false and fills names for the message; on success names is left untouched.
bool KytCProfileView::checkActionKeys(HString& names) {
  const KytCProfile::CustomKeys& keys = workingProfile_->customKeys();
  std::set<std::string> equal;
  for (long i = 0; i < 3; ++i)
    for (long j = i + 1; j < 3; ++j)
      if (keys[i] == keys[j]) {
        // Both names of a pair are noted. If all three keys are equal, each name is inserted
        // twice, but the set keeps it once.
        equal.insert(displayName(keys[i]));
        equal.insert(displayName(keys[j]));
      }
  if (equal.empty()) return true;
  names = quotedList(equal);
  return false;
}

// Compares each action key with each key string. One action key shared by two key strings yields
// two string names and one action name. The two results are written only when it returns false.
bool KytCProfileView::checkStringKeys(HString& stringNames, HString& actionNames) {
  const KytCProfile::CustomKeys& keys = workingProfile_->customKeys();
  std::set<std::string> strings, actions;
  for (long i = 0; i < 3; ++i)
    for (const KytCProfileCustomKeyString& keyString : workingProfile_->customKeyStrings())
      // Compared as keys: the combination alone, not the name.
      if (static_cast<const KytCProfileCustomKey&>(keyString) == keys[i]) {
        strings.insert(keyString.stringName.c_str());
        actions.insert(displayName(keys[i]));
      }
  if (strings.empty()) return true;
  stringNames = quotedList(strings);
  actionNames = quotedList(actions);
  return false;
}

void KytCProfileView::silentlyCheck(unsigned long box, bool on) {
  auto& check = control<HCheckBox>(box);
  KytCSilently quiet(check);
  check.select(on);
}

// Loads the key controls from the chosen action's key. It can also change the working profile,
// when the key's character is not in the list.
void KytCProfileView::handleActionChanged() {
  const unsigned long action = control<HComboBox>(actionComboBox).selection();
  // Only an index below count may reach the keys; anything else, such as no selection, leaves
  // controls and profile as they are.
  if (action >= KytCProfileCustomKeys::count) return;
  KytCProfileCustomKey& key = workingProfile_->customKeys()[static_cast<long>(action)];
  auto& keys = control<HComboBox>(actionKeyComboBox);
  {
    KytCSilently quiet(keys);
    const char wanted[] = {key.character, '\0'};
    const unsigned long found = keys.locateText(wanted, false);
    if (found != HComboBox::notFound) {
      keys.select(found);
    } else {
      // A character the list does not offer takes the list's first.
      const HString first = keys.itemText(0);
      // The profile is changed along with the list so that both agree. An empty list has no first
      // character, and the key then gets noCharacter.
      key.character = first.isEmpty() ? KytCProfileCustomKey::noCharacter : first.c_str()[0];
      keys.select(0);
    }
  }
  silentlyCheck(actionShiftCheckBox, key.shift != 0);
  silentlyCheck(actionCtrlCheckBox, key.ctrl != 0);
  silentlyCheck(actionAltCheckBox, key.alt != 0);
}

// Stores all four controls into the chosen action's key at once. Run while handleActionChanged is
// still setting them one by one, it would store a mixture of the old key and the new one, hence
// the quiet setting there.
void KytCProfileView::handleActionKeyChanged() {
  const unsigned long action = control<HComboBox>(actionComboBox).selection();
  if (action >= KytCProfileCustomKeys::count) return;
  const HString character = control<HComboBox>(actionKeyComboBox).text();
  if (character.isEmpty()) return;
  KytCProfileCustomKey& key = workingProfile_->customKeys()[static_cast<long>(action)];
  key.character = character.c_str()[0];
  key.shift = control<HCheckBox>(actionShiftCheckBox).isSelected() ? 1 : 0;
  key.ctrl = control<HCheckBox>(actionCtrlCheckBox).isSelected() ? 1 : 0;
  key.alt = control<HCheckBox>(actionAltCheckBox).isSelected() ? 1 : 0;
}

// Resets all action keys in the working profile, not just the one shown, and then shows the first
// action.
void KytCProfileView::handleDefaultActions() {
  KytCProfileCustomKeys& keys = workingProfile_->customKeys();
  for (long i = 0; i < static_cast<long>(KytCProfileCustomKeys::count); ++i)
    keys[i] = KytCProfileCustomKeys::defaultKey(i);
  auto& actions = control<HComboBox>(actionComboBox);
  // If the first action is already chosen, choosing it again is no change, so its new key is
  // loaded by a direct call.
  if (actions.selection() == 0) handleActionChanged();
  else actions.select(0);
  actions.setFocus();
}
