// The envelope window's handlers.
#include <kytedit/KytMWEnvelopeViewHandlers.h>

#include <kytedit/KytMWEnvelopeViewWindow.h>
#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWPostHandler.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HResourceId.h>
#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytdefs/ScreenObjects.h>
#include <kytprim/Literals.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCHelpMenu.h>

using Window = KytMWEnvelopeViewWindow;

// The result of showProductInformation tells whether the command was its own; any other command id
// goes on to the next handler.
bool KytMWEnvelopeViewCommandHandler::command(HCommandEvent& event) {
  return showProductInformation(event.commandId(), &window_);
}

// For a close, true keeps the window open and false lets the default processing close it.
bool KytMWEnvelopeViewCommandHandler::systemCommand(HCommandEvent& event) {
  switch (event.commandId()) {
  case HSystemMenu::idClose: {
    // A disabled window cannot be closed; it is raised and its current field gets the focus
    // instead.
    if (!window_.isEnabled()) {
      window_.positionOnSiblings();
      window_.setFocusToCurrentControl();
      return true;
    }
    // The field being typed in is read first, since its value may be the only change and
    // isEnvelopesChanged is asked afterwards.
    window_.readCurrentControl();
    // The refusal stays set until the next operation's read guard.
    if (window_.isReadCurrentControlFailed())
      return true;
    KytMWMessageProcessingController* controller = window_.messageProcessingController();
    // Without a controller or a change there is nothing to lose, so the window closes without a
    // question.
    if (!controller || !controller->isEnvelopesChanged(&window_))
      return false;
    // 0 stands for yes. The changed mark of the envelopes is taken back before the close goes on;
    // any other answer returns to the field.
    if (prompt() == 0) {
      controller->enableMessageChanged(KytMWMessageProcessingController::envelopePartName, 0, 0);
      return false;
    }
    window_.setFocusToCurrentControl();
    return true;
  }
  case HSystemMenu::idMinimize:
    // The controller decides, once the minimize is through, what the other windows do.
    KytMWPostHandler::postNotification(window_, KytMWControllerWindow::minimizeEventId);
    // False lets the minimize itself take place, and the posted notification arrives after it.
    return false;
  default:
    return false;
  }
}

// Returns 0 for yes and 1 for every other response. The second button, No, is the default, so a
// hasty Enter does not give up the changes.
int KytMWEnvelopeViewCommandHandler::prompt() {
  KytCMessageBox box(&window_);
  box.setTitle(HResourceId(14827, "kytresus"));
  const HMessageBox::Response answer =
      box.show(getErrorMessage("kytmpeu_", 2008).c_str(),
               HMessageBox::yesNoButton | HMessageBox::warningIcon | HMessageBox::defButton2, 0);
  return answer == HMessageBox::yes ? 0 : 1;
}

bool KytMWEnvelopeViewHelpHandler::keysHelpId(HHelpEvent& event) {
  event.setHelpId(keysHelp);
  return true;
}

// True swallows the key. Ctrl is tested before Alt, so Ctrl with Alt passes through. With Alt
// alone, 'n' is a page move and is swallowed, while 'x' matches no letter of clickPushButton,
// which returns 0, and goes on.
bool KytMWEnvelopeViewClientKeyboardHandler::characterKeyPress(HKeyboardEvent& event) {
  if (!window_.isEnabled())
    return true;
  if (event.isCtrlDown())
    return false;
  if (!event.isAltDown())
    return true;
  return window_.clickPushButton(event.character()) != 0;
}

// While the window is disabled every key is consumed here; otherwise none is.
bool KytMWEnvelopeViewClientKeyboardHandler::key(HKeyboardEvent&) { return !window_.isEnabled(); }

bool KytMWEnvelopeViewMenuHandler::menuShowing(HMenuEvent&, HSubmenu& submenu) {
  // Menu ids are offsets from the window's id, so the difference identifies the submenu. Each flag
  // lets its submenu be adjusted once until menuEnded sets it again, so items are not removed
  // twice while the menu is open.
  const unsigned long which = submenu.id() - window_.id();
  if (which == Window::actionsMenu && processActionsSubmenu_) {
    processActionsSubmenu_ = false;
    adjustActions(submenu);
  } else if (which == Window::editMenu && processEditSubmenu_) {
    processEditSubmenu_ = false;
    adjustEdit(submenu);
  }
  return true;
}

void KytMWEnvelopeViewMenuHandler::adjustActions(HSubmenu& submenu) {
  const unsigned long accept = window_.id() + Window::acceptItem;
  const unsigned long save = window_.id() + Window::saveItem;
  // These three keys outrank dispatch. Under dispatch, telexTestKey takes away Save alone,
  // telexEditKey alone keeps both items, and with neither key both go.
  if (window_.hasKey(Window::authorize) || window_.hasKey(Window::display) || window_.hasKey(Window::retype)) {
    submenu.removeItem(accept).removeItem(save);
  } else if (window_.hasKey(Window::dispatch)) {
    if (window_.hasKey(Window::telexTestKey))
      submenu.removeItem(save);
    else if (!window_.hasKey(Window::telexEditKey))
      submenu.removeItem(accept).removeItem(save);
  } else if (window_.hasKey(Window::checkTemplate)) {
    submenu.removeItem(accept);
  }
}

void KytMWEnvelopeViewMenuHandler::adjustEdit(HSubmenu& submenu) {
  const unsigned long n = window_.id();
  // Under dispatch the clipboard items stay in one case only: telexTestKey without telexEditKey.
  // No key of the two, telexEditKey alone, or both together remove them.
  const bool clipboardGoes =
      window_.hasKey(Window::authorize) || window_.hasKey(Window::retype) ||
      (window_.hasKey(Window::dispatch) && (!window_.hasKey(Window::telexTestKey) || window_.hasKey(Window::telexEditKey)));
  if (clipboardGoes) {
    submenu.removeItem(n + Window::cutItem).removeItem(n + Window::copyItem).removeItem(n + Window::pasteItem);
  } else if (!window_.hasKey(Window::dispatch)) {
    submenu.removeItem(n + Window::fourthEditItem);
  }
}

bool KytMWEnvelopeViewMenuHandler::menuEnded(HMenuEvent& event) {
  // Both flags are set again, whichever submenu was shown, so the next opening is adjusted afresh.
  processActionsSubmenu_ = true;
  processEditSubmenu_ = true;
  return HMenuHandler::menuEnded(event);
}

bool KytMWEnvelopePageHandler::pageSelected(HPageSelectEvent& event) {
  // The flag covers a single selection and is used up by it, so the following one is handled
  // normally.
  if (ignoreNextSelect_) {
    ignoreNextSelect_ = false;
    return false;
  }
  KytMWMessageProcessingController* controller = window_.messageProcessingController();
  if (!controller)
    return false;
  // Finds the envelope whose page was selected and moves the focus to the current field of its
  // screen. Any missing link, from the data to the control, leaves the focus where it is. The
  // result is false throughout, so the notebook's own processing continues.
  for (KytMWEnvelopePageItem* item : controller->envelopePageList()) {
    if (item->pageHandle() != event.pageId())
      continue;
    KytMAPI* data = controller->messagePartData(KytMWMessageProcessingController::envelopePartName + item->envelopeId());
    DMessage* tree = data ? data->messageData() : nullptr;
    DScreenMessage* root = tree ? tree->screenMessage() : nullptr;
    if (DScreen* current = root ? root->currentControl() : nullptr)
      current->setFocus();
    break;
  }
  return false;
}
