// The settings notebook's own keys: Alt with the mnemonic of save settings, OK or Cancel acts
// from any control of the notebook, and the main Enter key presses no default button.
#include <kytsvc/KytCProfileView.h>

#include <haldenui/HButtons.h>

bool KytCProfileView::clickPushButton(char character) {
  unsigned long button = 0;
  switch (character) {
  case 'S': case 's': button = saveSettingsCheckBox; break;
  case 'O': case 'o': button = oKPushButton; break;
  case 'C': case 'c': button = cancelPushButton; break;
  default: return false;
  }
  control<HButton>(button).click();
  return true;
}

bool KytCProfileViewKeyboardHandler::characterKeyPress(HKeyboardEvent& event) {
  if (event.virtualKey() == HKeyboardEvent::newLine) return true;
  if (!event.isAltDown()) return false;
  return view_->clickPushButton(event.character());
}

bool KytCProfileViewKeyboardHandler::virtualKeyPress(HKeyboardEvent& event) {
  return characterKeyPress(event);
}
