// The body window's command, help and client keyboard handlers.
#include <kytedit/KytMWFormattedViewHandlers.h>

#include "MnemonicKeys.h"

#include <kytedit/KytMWFormattedViewWindow.h>
#include <kytedit/KytMWMessageProcessingController.h>

#include <haldenui/HFrameWindow.h>
#include <kytsvc/KytCProdInfoDialog.h>

bool KytMWFormattedViewCommandHandler::command(HCommandEvent& event) {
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

void KytMWFormattedViewCommandHandler::systemClose() {
  KytMWFormattedViewWindow& window = *window_;
  if (!window.isEnabled()) {
    window.positionOnSiblings();
    window.setFocusToCurrentControl();
    return;
  }
  window.setFocusToCurrentControl();
  window.readCurrentControl();
  if (window.isReadCurrentControlFailed()) {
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
  if (controller->isMessageChanged() || controller->isMessageBodyChanged(&window)) {
    if (prompt() != 0) {
      window.setFocusToCurrentControl();
      return;
    }
    controller->enableMessageChanged("", 0, 1);
  }
  controller->setUserAction(KytMWMessageProcessingController::Cancel);
}

int KytMWFormattedViewCommandHandler::prompt() { return window_->askLeave() ? 0 : 1; }

bool KytMWFormattedViewHelpHandler::keysHelpId(HHelpEvent& event) {
  event.setHelpId(keysHelp);
  return true;
}

bool KytMWFormattedViewHelpHandler::subitemNotFound(HHelpEvent& event) {
  HHelpWindow* help = window_->helpWindow();
  if (!help)
    return false;
  if (!event.isMenuItem()) {
    // The window's panel follows the request kind; the dialog parts' handler after this one
    // knows only the panel the window was built with.
    if (event.topicId() != window_->id() || !window_->helpId())
      return false;
    help->show(window_->helpId());
    return true;
  }
  KytMWMessageProcessingController* controller = window_->messageProcessingController();
  const HSet<HString>* allowed = controller ? controller->queueRelatedData() : nullptr;
  auto has = [allowed](const char* key) { return allowed && allowed->contains(HString(key)); };
  unsigned long panel = menuHelp;
  if (has("KytMQDisplay")) {
    if (has("KytMActCheckTemplate"))
      panel = templateDisplayMenuHelp;
  } else if (has("KytMQEdit") && has("KytMActCheckTemplate")) {
    panel = templateEditMenuHelp;
  }
  help->show(panel);
  return true;
}

bool KytMWFormattedViewClientKeyboardHandler::characterKeyPress(HKeyboardEvent& event) {
  return kytedit::mnemonicCharacterKey(*window_, event);
}

bool KytMWFormattedViewClientKeyboardHandler::key(HKeyboardEvent&) { return !window_->isEnabled(); }
