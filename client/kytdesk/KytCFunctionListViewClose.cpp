// Closing the function list window is signing off: the operator confirms, every window of an
// opened function closes, and the controller is told before the frame goes.
#include <kytdesk/KytCFunctionListView.h>

#include <kytdesk/KytCFunctionList.h>
#include <kytdesk/KytCLogonView.h>

#include <halden/HException.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCHelpMenu.h>

#include <algorithm>

namespace {
constexpr unsigned long signOffQuestion = 1402;
} // namespace

bool KytCFunctionListViewCloseHandler::prompt(KytCFunctionListView& view) {
  if (view.isSignOffAllowed())
    return true;
  if (view.isClosing())
    return false;
  try {
    if (!view.user() || view.user()->functions().isEmpty()) {
      view.allowSignOff();
      return true;
    }
  } catch (const KytAPICommError& error) {
    KytCLogonView::stopApi(&view);
    return false;
  } catch (const HException&) {
    return false;
  }
  view.setFocus();
  view.positionOnSiblings();
  KytCMessageBox box(&view);
  box.setTitle("Confirm sign off:");
  if (box.show(KytAPIMessageText(signOffQuestion, "kytcmsg.dll"), 0) != HMessageBox::yes)
    return false;
  if (!view.closeAllViews(0))
    return false;
  view.cleanupFunctionListSequence();
  view.activityIndicatorControl().startAnimation();
  view.setWaitPointer(true);
  view.allowSignOff();
  return true;
}

bool KytCFunctionListViewCloseHandler::command(HCommandEvent& event) {
  return showProductInformation(event.commandId(), &view_);
}

bool KytCFunctionListViewCloseHandler::systemCommand(HCommandEvent& event) {
  if (event.commandId() == HSystemMenu::idClose)
    return !prompt(view_);
  if (event.commandId() == HSystemMenu::idMinimize)
    view_.handleMinimizedEvent();
  return false;
}

bool KytCFunctionListViewCloseMessageHandler::dispatchHandlerEvent(HEvent& event) {
  if (event.eventId() != HEvent::closeMessage)
    return false;
  return !KytCFunctionListViewCloseHandler::prompt(view_);
}

bool KytCFunctionListView::closeAllViews(int post) {
  if (!isEnabled()) {
    positionOnSiblings();
    setFocus();
    return false;
  }
  if (isClosing())
    return false;
  KytCFunctionList* controller = functionList_;
  if (!controller)
    return true;
  enableClosing(true);
  KytCActiveFunctionSequence& active = controller->activeFunctions();
  const std::size_t opened = active.size();
  std::size_t closed = 0;
  for (KytCActiveFunction* function : KytCActiveFunctionSequence(active)) {
    if (!function->isValid())
      continue;
    if (!function->closeFunctionView())
      break;
    function->enableValid(false);
    ++closed;
  }
  if (closed) {
    if (post)
      KytCPostHandler::postNotification(*this, *this, functionListSequenceModifiedId);
    else
      controller->processActiveFunctionsModified();
  }
  enableClosing(false);
  return closed == opened || controller->activeFunctions().empty();
}

KytCFunctionListView& KytCFunctionListView::appendFunctionListEntry(KytCFunctionListEntry* entry) {
  entry->disableNotification();
  sequence_.push_back(entry);
  container_.refreshItems();
  return *this;
}

KytCFunctionListView& KytCFunctionListView::removeFunctionListEntry(const HString& id) {
  auto found = std::find_if(sequence_.begin(), sequence_.end(),
                            [&](const KytCFunctionListEntry* entry) { return entry->id() == id; });
  if (found == sequence_.end())
    return *this;
  KytCFunctionListEntry* entry = *found;
  sequence_.erase(found);
  container_.refreshItems();
  delete entry;
  return *this;
}
