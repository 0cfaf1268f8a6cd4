// The related-data window's handlers.
#include <kytedit/KytMWZantoDataViewHandlers.h>

#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWPostHandler.h>
#include <kytedit/KytMWZantoDataViewWindow.h>

#include "MnemonicKeys.h"

#include <haldenui/HResourceId.h>
#include <kytprim/Literals.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCHelpMenu.h>

namespace {

using Window = KytMWZantoDataViewWindow;

// Decides what the window does with system commands, keys, help requests and opening menus before
// the frame acts on them. A handler answers true to keep an event from going further and false to
// let it take its course, so a refused close is a true. Closing from the system menu reads the
// field being edited, asks about changed data and then lets the frame close itself. The menus are
// cut down by the rights the controller holds; without a controller or a set of rights they stay
// whole.
bool viewsOnly(const HSet<HString>* allowed) {
  return allowed && (allowed->contains(HString("KytMQDisplay")) || allowed->contains(HString("KytMQDispatch")));
}

} // namespace

// Sets the window before the handler is attached, since the command methods use it without a
// check.
KytMWZantoDataViewCommandHandler& KytMWZantoDataViewCommandHandler::handleClosingOf(KytMWZantoDataViewWindow& window) {
  window_ = &window;
  handleEventsFor(&window);
  return *this;
}

// A disabled window swallows each command; otherwise the product information gets its chance and
// its answer is passed on.
bool KytMWZantoDataViewCommandHandler::command(HCommandEvent& event) {
  if (!window_->isEnabled())
    return true;
  return showProductInformation(event.commandId(), window_);
}

bool KytMWZantoDataViewCommandHandler::systemCommand(HCommandEvent& event) {
  switch (event.commandId()) {
  case HSystemMenu::idClose:
    return systemClose();
  case HSystemMenu::idMinimize:
    // The controller hears of it once the frame has been minimized.
    KytMWPostHandler::postNotification(*window_, Window::minimizeEventId);
    // Sent under the controller window's identifier too, for observers that listen for that one.
    KytMWPostHandler::postNotification(*window_, KytMWControllerWindow::minimizeEventId);
    return false;
  default:
    return false;
  }
}

// Unlike confirmClose, this never calls close(): false lets the frame go on closing, true keeps
// the window. It also asks about changed data whatever the profile says about confirmation.
bool KytMWZantoDataViewCommandHandler::systemClose() {
  Window& window = *window_;
  if (!window.isEnabled()) {
    window.positionOnSiblings();
    window.setFocusToCurrentControl();
    return true;
  }
  // Read before the change check, so that the field still being edited counts as well.
  window.readCurrentControl();
  if (window.isReadCurrentControlFailed()) {
    // Cleared as the window's own operations do, so that the next Close reads again.
    window.enableReadCurrentControlFailed(0);
    window.setFocusToCurrentControl();
    return true;
  }
  KytMWMessageProcessingController* controller = window.messageProcessingController();
  if (!controller)
    return false;
  if (controller->isZantoRelatedDataChanged(&window)) {
    // Zero means the user agreed to leave; any other answer puts the focus back and keeps the
    // window.
    if (prompt() != 0) {
      window.setFocusToCurrentControl();
      return true;
    }
    // The data stay as edited; only their change mark goes.
    controller->enableMessageChanged(KytMWMessageProcessingController::relatedDataPartName, 0, 0);
  }
  // The window goes, so the comment awaited after a reject is given up and the message body can be
  // used again.
  if (controller->isAutomaticPopupOfCommentAfterReject()) {
    controller->enableAutomaticPopupOfCommentAfterReject(0);
    if (KytMWFormattedViewWindow* body = controller->formattedViewAvailable())
      body->enable();
  }
  return false;
}

int KytMWZantoDataViewCommandHandler::prompt() {
  KytCMessageBox box(window_);
  box.setTitle(HResourceId(closeTitle, "kytresus"));
  // No is the default button, so pressing Enter without reading keeps the window and its data.
  const HMessageBox::Response answer =
      box.show(getErrorMessage("kytmpeu_", closeQuestion).c_str(),
               HMessageBox::yesNoButton | HMessageBox::warningIcon | HMessageBox::defButton2, 0);
  // Only an explicit Yes gives 0; every other response counts as staying.
  return answer == HMessageBox::yes ? 0 : 1;
}

bool KytMWZantoDataViewHelpHandler::keysHelpId(HHelpEvent& event) {
  event.setHelpId(keysHelp);
  return true;
}

bool KytMWZantoDataViewClientKeyboardHandler::characterKeyPress(HKeyboardEvent& event) {
  return kytedit::mnemonicCharacterKey(*window_, event);
}

// True swallows the key while the window is disabled; an enabled window lets it pass.
bool KytMWZantoDataViewClientKeyboardHandler::key(HKeyboardEvent&) { return !window_->isEnabled(); }

// Each of the two menus is adjusted once between two calls of menuEnded. The submenu's id less the
// window's id gives the offset that tells which menu is opening.
bool KytMWZantoDataViewMenuHandler::menuShowing(HMenuEvent&, HSubmenu& submenu) {
  KytMWMessageProcessingController* controller = window_->messageProcessingController();
  const HSet<HString>* allowed = controller ? controller->queueRelatedData() : nullptr;
  const unsigned long n = window_->id();
  const unsigned long which = submenu.id() - n;
  if (which == Window::fileMenu && refreshFile_) {
    // Cleared before the work, so that going back to this menu while the menu bar is still active
    // does not remove the entries twice.
    refreshFile_ = false;
    if (viewsOnly(allowed)) {
      submenu.removeItem(n + Window::saveItem);
      submenu.removeItem(n + Window::saveSeparator);
    }
  } else if (which == Window::editMenu && refreshEdit_) {
    refreshEdit_ = false;
    if (viewsOnly(allowed)) {
      // Clipboard events may have enabled these since the set-up, so they are greyed again when
      // the menu opens.
      submenu.enableItem(n + Window::cutItem, false);
      submenu.enableItem(n + Window::pasteItem, false);
    }
  }
  return true;
}

// Arms both menus again for the next time the menu bar is used.
bool KytMWZantoDataViewMenuHandler::menuEnded(HMenuEvent& event) {
  refreshFile_ = true;
  refreshEdit_ = true;
  return HMenuHandler::menuEnded(event);
}
