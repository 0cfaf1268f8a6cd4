// The font dialog part.
#include <haldenui/HKzFontDialog.h>
#include <haldenui/HWindow.h>

const HNotificationId HKzFontDialog::readyId = "HKzFontDialog::readyId";
const HNotificationId HKzFontDialog::okPressedId = "HKzFontDialog::okPressed";

HKzFontDialog::HKzFontDialog(HWindow* owner) : HKzPart(readyId), owner_(owner) {}

bool HKzFontDialog::showModally() {
  HWindow* owner = HWindow::isValid(owner_) ? owner_ : nullptr;
  HFontDialog dialog(owner, owner, settings_);
  if (!dialog.pressedOK())
    return false;
  settings_.font = dialog.font();
  notifyObservers(okPressedId);
  return true;
}
