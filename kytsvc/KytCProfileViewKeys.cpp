// The settings notebook's key checks that OK runs, and the operations of the colours,
// interaction, fields display and keys pages, which are wired but do nothing yet.
#include <kytsvc/KytCProfileView.h>

#include <haldenui/HResourceId.h>

#include <set>
#include <string>

namespace {

// The names each in double quotes, separated by a comma and a blank, in ascending order.
HString quotedList(const std::set<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    if (!list.empty()) list += ", ";
    list += '"' + name + '"';
  }
  return HString(list.c_str());
}

std::string displayName(const KytCProfileCustomKey& key) {
  return HResourceId(static_cast<unsigned long>(key.number)).string().c_str();
}

} // namespace

bool KytCProfileView::checkActionKeys(HString& names) {
  const KytCProfile::CustomKeys& keys = workingProfile_->customKeys();
  std::set<std::string> equal;
  for (long i = 0; i < 3; ++i)
    for (long j = i + 1; j < 3; ++j)
      if (keys[i] == keys[j]) {
        equal.insert(displayName(keys[i]));
        equal.insert(displayName(keys[j]));
      }
  if (equal.empty()) return true;
  names = quotedList(equal);
  return false;
}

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

// The pages' own operations come with those pages.
void KytCProfileView::handleAreaChanged() {}
void KytCProfileView::handleForeOrBackGround() {}
void KytCProfileView::handleColorOrRGB(int) {}
void KytCProfileView::handleColorChanged() {}
void KytCProfileView::handleRGBChanged() {}
void KytCProfileView::handleDefaultColors() {}
void KytCProfileView::handleDefaultProcessing() {}
void KytCProfileView::updateMPInteractionButtons() {}
void KytCProfileView::readMPInteractionButtons() {}
void KytCProfileView::updateMPStringKeyButtons() {}
void KytCProfileView::handleSelectedStringChanged() {}
void KytCProfileView::handleUpdateString() {}
void KytCProfileView::handleRemoveString() {}
void KytCProfileView::handleAddString() {}
void KytCProfileView::handleComboBoxTextChanged() {}
void KytCProfileView::fillStringKeyCollection() {}
void KytCProfileView::handleActionChanged() {}
void KytCProfileView::handleDefaultActions() {}
void KytCProfileView::handleDefaultFieldsDisplay() {}
void KytCProfileView::handleActionKeyChanged() {}
void KytCProfileView::handlePushButtonsGotFocusEvent() {}
