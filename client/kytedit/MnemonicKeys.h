// The client-area keys of an editor window with push buttons: swallowed while the window is
// disabled, Alt with a character clicks the button of that mnemonic.
#pragma once

#include <haldenui/HEvent.h>

namespace kytedit {

template <class Window> bool mnemonicCharacterKey(Window& window, HKeyboardEvent& event) {
  if (!window.isEnabled())
    return true;
  if (event.isCtrlDown())
    return false;
  if (!event.isAltDown())
    return true;
  return window.clickPushButton(event.character()) != 0;
}

} // namespace kytedit
