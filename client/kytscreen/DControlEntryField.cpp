// The entry field control of a screen object.
#include <kytscreen/DControlEntryField.h>

#include <kytdefs/ScreenObjects.h>

#include <QLineEdit>

// With passThrough set no key is consumed here; otherwise Enter, newLine, up and down end here,
// reaching neither the screen nor the edit.
bool DControlEntryField::virtualKeyPress(HKeyboardEvent& event) {
  if (flags_.passThrough) return false;
  switch (event.virtualKey()) {
  case HKeyboardEvent::enter:
  case HKeyboardEvent::newLine:
  case HKeyboardEvent::up:
  case HKeyboardEvent::down:
    return true;
  default:
    break;
  }
  if (screen_->virtualKeyPress(event)) return true;
  textcontrol::passOn(*this, event, flags_);
  textcontrol::readAfterEdit(screen_);
  return true;
}

// The caller owns the returned menu and must expect null when the widget is no QLineEdit.
QMenu* DControlEntryField::standardContextMenu() {
  auto* edit = qobject_cast<QLineEdit*>(widget());
  return edit ? edit->createStandardContextMenu() : nullptr;
}
