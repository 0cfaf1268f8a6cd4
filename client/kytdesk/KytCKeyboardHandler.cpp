#include <kytdesk/KytCKeyboardHandler.h>

#include <haldenui/HEvent.h>

bool KytCKeyboardHandler::characterKeyPress(HKeyboardEvent& event) {
  return !(event.isAltDown() || event.isCtrlDown());
}
