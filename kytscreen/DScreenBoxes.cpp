// The screen's message boxes.
#include <kytscreen/DScreenBoxes.h>

#include <kytdefs/ScreenObjects.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HMessageBox.h>

// Shows errors and asks for confirmation, through a message box or through one answerer shared by
// the whole program. A set answerer replaces both boxes; its second argument is false for an error
// and true for a question.
DScreenBoxAnswerer& screenBoxAnswerer() {
  static DScreenBoxAnswerer answerer;
  return answerer;
}

void showScreenError(DScreenMessage* root, const HString& text) {
  if (screenBoxAnswerer()) {
    screenBoxAnswerer()(text, false);
    return;
  }
  HMessageBox box(root ? root->frameWindow() : nullptr);
  box.show(text.c_str(), HMessageBox::errorIcon | HMessageBox::okButton);
}

// Gives 1 for OK alone; any other way out of the box gives 0.
int confirmScreenWarning(DScreenMessage* root, const HString& text) {
  if (screenBoxAnswerer()) return screenBoxAnswerer()(text, true) ? 1 : 0;
  HMessageBox box(root ? root->frameWindow() : nullptr);
  return box.show(text.c_str(), HMessageBox::warningIcon | HMessageBox::okCancelButton) ==
                 HMessageBox::ok
             ? 1
             : 0;
}
