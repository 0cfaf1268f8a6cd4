// The text view's handlers.
#include <kytedit/KytMWTextViewHandlers.h>

#include <kytedit/KytMWTextViewWindow.h>

#include <kytedit/KytMWPostHandler.h>

#include <halden/HException.h>
#include <haldenui/HMultiLineEdit.h>
#include <haldenui/HResourceId.h>
#include <kytprim/Literals.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCHelpMenu.h>

#include <algorithm>

// A disabled window claims the command by returning true, so nothing further acts on it. Otherwise
// the result of showProductInformation decides whether the command counts as handled.
bool KytMWTextViewCommandHandler::command(HCommandEvent& event) {
  if (!window_.isEnabled())
    return true;
  return showProductInformation(event.commandId(), &window_);
}

bool KytMWTextViewCommandHandler::systemCommand(HCommandEvent& event) {
  // Close is claimed with true, because systemClose decides whether the editor ends; passing it on
  // would let the window go even after the operator answers no. Minimize returns false so that the
  // ordinary minimizing still takes place after the two notifications.
  switch (event.commandId()) {
  case HSystemMenu::idClose:
    window_.systemClose();
    return true;
  case HSystemMenu::idMinimize:
    // The controller minimizes the editor's windows together; it hears the editor windows' event.
    window_.notify(KytMWTextViewWindow::minimizeEventId);
    window_.notify(KytMWControllerWindow::minimizeEventId);
    return false;
  default:
    return false;
  }
}

// Returns 0 for yes and 1 for any other answer, which is why systemClose compares with 0. The
// second button is the default. Without a controller the text is 2001.
int KytMWTextViewCommandHandler::prompt() {
  KytMWTextViewController* controller = window_.textViewController();
  KytCMessageBox box(&window_);
  box.setTitle(HResourceId(14802, "kytresus"));
  const int text = controller && controller->hasKey(KytMWTextViewWindow::checkTemplate) ? 2014 : 2001;
  const HMessageBox::Response answer =
      box.show(getErrorMessage("kytmpeu_", text).c_str(),
               HMessageBox::yesNoButton | HMessageBox::warningIcon | HMessageBox::defButton2, 0);
  return answer == HMessageBox::yes ? 0 : 1;
}

// Unlike confirmClose, this asks about a changed message without looking at the profile. The
// dependent windows go first: if they do not all close, the editor stays as it was and no question
// is asked.
void KytMWTextViewWindow::systemClose() {
  if (isLocked())
    return;
  text_->setFocus();
  if (!controller_->closeDependentWindows()) {
    text_->setFocus();
    return;
  }
  if (!controller_->isMessageChanged()) {
    controller_->setUserAction(cancelAction);
  } else if (commandHandler_->prompt() == 0) {
    // Passes 0 where enableChanged passes 1, and does so before the cancel action is set.
    controller_->enableMessageChanged(HString(), 0, 1);
    controller_->setUserAction(cancelAction);
  } else {
    text_->setFocus();
  }
}

bool KytMWTextViewHelpHandler::keysHelpId(HHelpEvent& event) {
  event.setHelpId(keysHelp);
  return true;
}

// Menu identifiers are the window's identifier plus an offset, so the subtraction gives the offset
// to compare. Each flag lets its menu be adjusted once; menuEnded sets both again.
bool KytMWTextViewMenuHandler::menuShowing(HMenuEvent&, HSubmenu& submenu) {
  const unsigned long which = submenu.id() - window_.id();
  KytMWTextViewController* controller = window_.textViewController();
  if (which == KytMWTextViewWindow::viewMenu && rebuildView_) {
    rebuildView_ = false;
    if (controller && controller->hasKey(KytMWTextViewWindow::checkTemplate))
      submenu.removeItem(window_.id() + KytMWTextViewWindow::relatedDataItem);
  } else if (which == KytMWTextViewWindow::envelopesMenu && rebuildEnvelopes_) {
    rebuildEnvelopes_ = false;
    if (controller)
      buildEnvelopes(submenu);
  }
  return true;
}

// The window must have a controller, which menuShowing checks before it calls.
void KytMWTextViewMenuHandler::buildEnvelopes(HSubmenu& submenu) {
  KytMWTextViewController& controller = *window_.textViewController();
  const unsigned long first = window_.id() + KytMWTextViewWindow::firstEnvelopeItem;
  try {
    controller.initializeEnvelopeMenuList();
    // The five items go before new ones are added under the same identifiers; otherwise the menu
    // would hold two items with one identifier.
    for (unsigned long k = 0; k < 5; ++k)
      submenu.removeItem(first + k);
    if (!controller.isEnvelopeActionsEnabled())
      return;
    const std::vector<KytMWTextViewEnvelopeEntry> entries = controller.envelopeMenuList();
    const unsigned long placeholder = window_.id() + KytMWTextViewWindow::envelopePlaceholder;
    // Five items at most, so that none takes the placeholder's identifier.
    const std::size_t count = std::min<std::size_t>(entries.size(), 5);
    bool offered = false;
    for (std::size_t k = 0; k < count; ++k) {
      const KytMWTextViewEnvelopeEntry& entry = entries[k];
      const unsigned long itemId = first + k;
      HMenuItem item(itemId, entry.menuItemText);
      const bool contained = controller.containsEnvelope(entry.envelopeId);
      item.setChecked(contained);
      // Offered when the opposite of its present state is allowed.
      const bool enabled = contained ? entry.removeAllowed : entry.addAllowed;
      item.setEnabled(enabled);
      offered = offered || enabled;
      submenu.addItem(item);
    }
    // If no item can be chosen, the ones just added are taken out again and the placeholder is
    // left alone. One enabled item out of five is enough to keep all five and drop the
    // placeholder.
    if (!offered) {
      for (std::size_t k = 0; k < count; ++k)
        submenu.removeItem(first + k);
    } else {
      submenu.removeItem(placeholder);
    }
  } catch (const HException& e) {
    window_.showException(e);
  }
}

// Rights and contained envelopes can change between two openings, so both menus are due for a new
// look at the next one.
bool KytMWTextViewMenuHandler::menuEnded(HMenuEvent& event) {
  rebuildView_ = true;
  rebuildEnvelopes_ = true;
  return HMenuHandler::menuEnded(event);
}

bool KytMWTextViewMouseHandler::mouseClicked(HMouseClickEvent& event) {
  // After a release the selection is complete once the area has had the event.
  if (event.mouseAction() == HMouseClickEvent::doubleClick || event.mouseAction() == HMouseClickEvent::up)
    KytMWPostHandler::postNotification(window_, KytMWTextViewWindow::mouseHandledId);
  return false;
}

bool KytMWTextViewKeyboardHandler::characterKeyPress(HKeyboardEvent&) { return !window_.isEnabled(); }

bool KytMWTextViewKeyboardHandler::key(HKeyboardEvent& event) {
  if (!window_.isEnabled())
    return true;
  // The handler sees presses only: the changes of a key are looked at once the area has it.
  (void)event;
  // Posted for cursor keys as well as for typed characters, since both can move the cursor or
  // alter the selection.
  KytMWPostHandler::postNotification(window_, KytMWTextViewWindow::keyHandledId);
  return false;
}
