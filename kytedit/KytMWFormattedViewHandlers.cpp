// The body window's command and client keyboard handlers.
#include <kytedit/KytMWFormattedViewHandlers.h>

#include "MnemonicKeys.h"

#include <kytedit/KytMWFormattedViewWindow.h>
#include <kytedit/KytMWMessageProcessingController.h>

#include <haldenui/HFrameWindow.h>
#include <kytsvc/KytCProdInfoDialog.h>

bool KytMWFormattedViewCommandHandler::command(HCommandEvent& event) {
  // Reporting the command as handled keeps a disabled window from acting on it.
  if (!window_->isEnabled())
    return true;
  if (event.commandId() == KytMWFormattedViewWindow::productInformationId) {
    KytCProdInfoDialog info(window_);
    info.showModally();
    return true;
  }
  return false;
}

bool KytMWFormattedViewCommandHandler::systemCommand(HCommandEvent& event) {
  switch (event.commandId()) {
  case HSystemMenu::idClose:
    // The window closes through the controller's Cancel, never by the frame's own close.
    systemClose();
    return true;
  case HSystemMenu::idMinimize:
    // The controller minimizes the message's windows before the frame goes.
    window_->announceMinimize();
    return false;
  default:
    return false;
  }
}

// Every early return leaves the window open. The steps run from the cheapest obstacle to the
// operator's decision, and Cancel is set only when all of them have passed.
void KytMWFormattedViewCommandHandler::systemClose() {
  KytMWFormattedViewWindow& window = *window_;
  if (!window.isEnabled()) {
    window.positionOnSiblings();
    window.setFocusToCurrentControl();
    return;
  }
  // The control being edited is read before the change tests below, so that an entry still in
  // progress is counted as a change.
  window.setFocusToCurrentControl();
  window.readCurrentControl();
  if (window.isReadCurrentControlFailed()) {
    // Resets the failure mark, so that the next attempt to close starts afresh.
    window.enableReadCurrentControlFailed(0);
    return;
  }
  KytMWMessageProcessingController* controller = window.messageProcessingController();
  if (!controller)
    return;
  if (!controller->closeDependentWindows()) {
    window.setFocusToCurrentControl();
    return;
  }
  // Either kind of change, in the message as a whole or in this window's body, is enough to ask
  // the operator.
  if (controller->isMessageChanged() || controller->isMessageBodyChanged(&window)) {
    if (prompt() != 0) {
      window.setFocusToCurrentControl();
      return;
    }
    // The operator has agreed to leave, so the change mark is cleared before Cancel goes out.
    controller->enableMessageChanged("", 0, 1);
  }
  controller->setUserAction(KytMWMessageProcessingController::Cancel);
}

// The result is reversed: 0 means leave and 1 means stay, which is why systemClose() stops on
// anything but 0.
int KytMWFormattedViewCommandHandler::prompt() { return window_->askLeave() ? 0 : 1; }

bool KytMWFormattedViewClientKeyboardHandler::characterKeyPress(HKeyboardEvent& event) {
  return kytedit::mnemonicCharacterKey(*window_, event);
}

// While the window is disabled every key is swallowed here; otherwise keys take their normal way.
bool KytMWFormattedViewClientKeyboardHandler::key(HKeyboardEvent&) { return !window_->isEnabled(); }
