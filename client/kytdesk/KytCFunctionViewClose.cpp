// The function window's guarded close: the first request asks while a message is open in the
// editor, closes the dependent windows, marks the window as closing and posts the release of
// its host list; the close that follows the release passes.
#include <kytdesk/KytCFunctionViewHandlers.h>

#include <kytdesk/KytCActiveMessage.h>
#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCFunctionView.h>
#include <kytdesk/KytCTemplateListView.h>
#include <kytedit/KytMWMessageProcessingController.h>

#include <haldenui/HFrameWindow.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCHelpMenu.h>

// Returns 0 only when this call started the close. A refusal and a close already under way both
// give 1, so a caller cannot tell them apart by the result.
int kytdesk_detail::promptClose(KytCFunctionView& view) {
  if (view.isClosing())
    return 1;
  bool cancel = false;
  if (!view.messageListContainer().inUseObjects().empty()) {
    // The window comes forward before the box opens, so the operator sees which function the
    // question is about.
    view.setFocus();
    view.positionOnSiblings();
    KytCMessageBox box(&view);
    box.setTitle("Confirm closing message:");
    // Only an explicit no keeps the window open; any other answer goes on to the dependent
    // windows.
    if (box.show(KytAPIMessageText(KytCFunctionView::closePromptText, "kytcmsg.dll"), 0) == HMessageBox::no)
      cancel = true;
  }
  // After a no, the short circuit leaves the editors untouched.
  if (!cancel && !view.closeAllViews(0))
    cancel = true;
  // The mark must be set before the release is posted: the later close passes the handlers only if
  // isClosing is already true, and would otherwise ask again.
  view.enableClosing(cancel ? 0 : 1);
  if (!cancel) {
    view.activityIndicatorControl().startAnimation();
    view.setWaitPointer(true);
    // Posted and not called, so the release starts after the current close event has been dealt
    // with.
    KytCPostHandler::postNotification(view, view, KytCFunctionView::closeFunctionId);
  }
  return cancel ? 1 : 0;
}

unsigned long KytCFunctionViewCloseHandler::classCounter_ = 0;

KytCFunctionViewCloseHandler::KytCFunctionViewCloseHandler() : instanceNumber_(++classCounter_) {
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

KytCFunctionViewCloseHandler::~KytCFunctionViewCloseHandler() {
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

bool KytCFunctionViewCloseHandler::command(HCommandEvent& event) {
  return showProductInformation(event.commandId(), event.window());
}

// True means the command is used up here, false lets the frame carry it out. Minimizing is
// therefore reported and still happens, while a first close request is held back.
bool KytCFunctionViewCloseHandler::systemCommand(HCommandEvent& event) {
  auto* view = dynamic_cast<KytCFunctionView*>(event.window());
  if (!view)
    return false;
  switch (event.commandId()) {
  case HSystemMenu::idClose:
    if (view->isClosing())
      return false;
    prompt(view);
    return true;
  case HSystemMenu::idMinimize:
    view->handleMinimizedEvent();
    return false;
  default:
    return false;
  }
}

int KytCFunctionViewCloseHandler::prompt(KytCFunctionView* view) { return kytdesk_detail::promptClose(*view); }

unsigned long KytCFunctionViewCloseMessageHandler::classCounter_ = 0;

KytCFunctionViewCloseMessageHandler::KytCFunctionViewCloseMessageHandler() : instanceNumber_(++classCounter_) {
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

KytCFunctionViewCloseMessageHandler::~KytCFunctionViewCloseMessageHandler() {
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

// Closes that arrive as a message and not as a system command meet the same check. Both handlers
// share promptClose and the view's closing mark, so whichever comes second finds the close under
// way and lets it through.
bool KytCFunctionViewCloseMessageHandler::dispatchHandlerEvent(HEvent& event) {
  if (event.eventId() != HEvent::closeMessage)
    return false;
  auto* view = dynamic_cast<KytCFunctionView*>(event.window());
  if (!view || view->isClosing())
    return false;
  prompt(view);
  return true;
}

int KytCFunctionViewCloseMessageHandler::prompt(KytCFunctionView* view) {
  return kytdesk_detail::promptClose(*view);
}

// Turns the result round for callers: 1 if this call started the close, 0 if it was refused or
// already running.
int KytCFunctionView::closeView() { return closeHandler_->prompt(this) == 0 ? 1 : 0; }

// Every editor of the function is asked to close, then the template window; one refusal keeps
// the function open with what is left.
int KytCFunctionView::closeAllViews(int post) {
  // The loop works on its own copy of the pointers, so it does not depend on the function's list
  // staying unchanged while editors close.
  std::vector<KytCActiveMessage*> messages;
  if (function_)
    for (KytCActiveMessage* message : function_->activeMessages())
      messages.push_back(message);
  // A disabled window, as during a normal host request, refuses at once and no editor is asked.
  if (!isEnabled()) {
    positionOnSiblings();
    setFocus();
    return 0;
  }
  std::size_t counted = 0;
  bool refused = false;
  for (KytCActiveMessage* message : messages) {
    KytMWMessageProcessingController* mpc = message->mpc();
    if (!mpc)
      continue;
    if (!mpc->closeViews()) {
      refused = true;
      break;
    }
    message->enableValid(0);
    ++counted;
  }
  // This comes before the check for a refusal, so editors that did close are still reported: if
  // the second of three refuses, the first is already marked invalid and the list is updated for
  // it. A nonzero post defers the update through the message queue.
  if (counted) {
    if (post == 0 && function_)
      function_->processActiveMessagesModified();
    else
      KytCPostHandler::postNotification(*this, *this, messageListSequenceModifiedId);
  }
  if (refused)
    return 0;
  KytCTemplateListView* templates = function_ ? function_->templateListView() : nullptr;
  if (templates && !templates->closeView())
    return 0;
  // With no active messages 0 equals 0, so the result is 1 and the close goes ahead.
  return counted == messages.size() ? 1 : 0;
}
