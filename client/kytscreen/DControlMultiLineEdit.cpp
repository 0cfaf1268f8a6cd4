// The multi-line edit control of a screen object.
#include <kytscreen/DControlMultiLineEdit.h>

#include <kytdefs/ScreenObjects.h>

#include <QPlainTextEdit>

bool DControlMultiLineEdit::virtualKeyPress(HKeyboardEvent& event) {
  if (flags_.passThrough) return false;
  const bool joins = event.virtualKey() == HKeyboardEvent::deleteKey ||
                     event.virtualKey() == HKeyboardEvent::backSpace;
  const HString before = joins ? text() : HString();
  if (screen_->virtualKeyPress(event)) return true;
  textcontrol::passOn(*this, event, flags_);
  // Joining lines may break the line rule: only the alarm then.
  if (joins) screen_->lengthCheck(2, before);
  textcontrol::readAfterEdit(screen_);
  return true;
}

QMenu* DControlMultiLineEdit::standardContextMenu() {
  auto* edit = qobject_cast<QPlainTextEdit*>(widget());
  return edit ? edit->createStandardContextMenu() : nullptr;
}
