// The screen's message boxes.
#include <kytscreen/DScreenBoxes.h>

#include <kytscreen/DScreenMessageRoot.h>

#include <kytdefs/ScreenObjects.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HMessageBox.h>

namespace {

// What the root was given to answer its boxes with; null when they are shown.
const ScreenBoxAnswerer* answererOf(DScreenMessage* root) {
  // A null root or a message that is not a DScreenMessageRoot gives null from the cast, so callers
  // may pass either and get the real box.
  const auto* made = dynamic_cast<const DScreenMessageRoot*>(root);
  return made && made->boxAnswerer() ? &made->boxAnswerer() : nullptr;
}

} // namespace

void showScreenError(DScreenMessage* root, const HString& text) {
  // The second argument tells the answerer the kind of box: false for a plain error, true for a
  // question.
  if (const ScreenBoxAnswerer* answer = answererOf(root)) {
    (*answer)(text, false);
    return;
  }
  HMessageBox box(root ? root->frameWindow() : nullptr);
  box.show(text.c_str(), HMessageBox::errorIcon | HMessageBox::okButton);
}

// Only OK gives 1; every other result of the box gives 0. With an answerer, no window is created.
int confirmScreenWarning(DScreenMessage* root, const HString& text) {
  if (const ScreenBoxAnswerer* answer = answererOf(root)) return (*answer)(text, true) ? 1 : 0;
  HMessageBox box(root ? root->frameWindow() : nullptr);
  return box.show(text.c_str(), HMessageBox::warningIcon | HMessageBox::okCancelButton) ==
                 HMessageBox::ok
             ? 1
             : 0;
}
