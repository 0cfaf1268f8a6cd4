// The host's answer to the request in progress: the editor starts on the message fetched, or the
// selection action goes on message by message, one host request a step.
#include <kytdesk/KytCFunction.h>

#include "FunctionActions.h"

#include <kytconn/KytAPIMessageQueueing.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>

using namespace kytdesk_actions;
using V = KytCFunctionView;
using MPC = KytMWMessageProcessingController;

KytCFunction& KytCFunction::handleServerActionCompleted() {
  KytCFunctionView* view = view_.target();
  if (!view)
    return *this;
  // A selection in progress keeps its own mode, whatever the operator chose since.
  const std::uint8_t action = selectionAction_ ? selectionAction_ : view->activeUserAction();
  switch (action) {
  case V::Display:
  case V::Create:
  case V::Edit:
  case V::Retype:
  case V::Authorize:
  case V::Dispatch:
    completeSingleMessage(action);
    break;
  default:
    if (isSelectionAction(action))
      completeSelectionStep(action);
    break;
  }
  forgetActiveMessage();
  messageListEntry_ = nullptr;
  if (KytCFunctionView* still = view_.target())
    still->buildStatusLine();
  return *this;
}

void KytCFunction::completeSingleMessage(std::uint8_t action) {
  guarded(nullptr, [&] {
    view_->indicateApiCriticalInactive();
    if (!queueing_ || !queueing_->done())
      return;
    if (action == V::Create) {
      const HString functionId = functions_.begin() != functions_.end() ? functions_.begin()->id() : id_.text();
      queueing_->setFunctionId(functionId);
      ensureTemplateList();
    }
    setFmwTitle();
    startEditor(action);
  });
}

void KytCFunction::completeSelectionStep(std::uint8_t action) {
  KytCFunctionView& view = *view_.target();
  if (pending_.empty()) {
    finishSelection(action);
    return;
  }
  view.messageListContainer().show(true);
  HCnrObj* object = pending_.front();
  onHostErrors(
      [&] {
        if (selectionStep_ == nextEntry)
          startEntry(action, object);
        // Nothing is done for a step before its answer is in.
        else if (queueing_ && queueing_->done())
          answerStep(action, object);
      },
      [&](const auto& error) { stopSelection(error, object); });
}

template <typename Error> void KytCFunction::stopSelection(const Error& error, HCnrObj* object) {
  // A message still locked by the step goes back to the host before the selection stops.
  if (queueing_ && (queueing_->state() == KytAPIMessageQueueing::locked ||
                    queueing_->state() == KytAPIMessageQueueing::lockedChanged)) {
    try {
      queueing_->release();
      queueing_->done();
    } catch (const HException&) {
      // The queueing object's end releases it then.
    }
  }
  // The selection ends before the error is shown: the box's own event loop may deliver the
  // release's answer, which must find no step to go on with.
  pending_.clear();
  selectionAction_ = 0;
  ownMessageQueueing(nullptr);
  handleExceptionOccurredInProcessUserAction(error, object);
}

void KytCFunction::startEntry(std::uint8_t action, HCnrObj* object) {
  KytCMessageListEntry* entry = entryOf(object);
  KytCFunctionView& view = *view_.target();
  if (!entry || isMessageStarted(entry)) {
    if (entry) {
      messageBox()->show(KytAPIMessageText(alreadyOpen, library, entry->messageInfo1()), 0);
      restoreView(entry);
    }
    pending_.erase(pending_.begin());
    handleServerActionCompleted();
    return;
  }
  const HString name = entry->messageInfo1();
  const HString queue = chosenQueue_.text();
  switch (action) {
  case V::MoveTo:
    view.buildStatusLine(KytAPIMessageText(moving, library, name, queue));
    selectionStep_ = lockedRetrieveSent;
    retrieveMessage(entry, audit(MPC::MoveTo));
    break;
  case V::Authenticate:
    view.buildStatusLine(KytAPIMessageText(authenticating, library, name));
    selectionStep_ = lockedRetrieveSent;
    retrieveMessage(entry, audit(MPC::Authenticate));
    break;
  case V::AuthenticateFailed:
    view.buildStatusLine(KytAPIMessageText(markingAsFailed, library, name));
    selectionStep_ = lockedRetrieveSent;
    retrieveMessage(entry, audit(MPC::MarkAsFailed));
    break;
  case V::Delete:
    view.buildStatusLine(KytAPIMessageText(deleting, library, name, queue));
    selectionStep_ = deleteSent;
    deleteMessage(entry);
    break;
  case V::Print:
    view.buildStatusLine(KytAPIMessageText(printing, library, name, queue));
    selectionStep_ = hostPrintSent;
    printMessage(entry);
    break;
  default:
    view.buildStatusLine(KytAPIMessageText(printingLocally, library, name));
    selectionStep_ = localPrintRetrieveSent;
    printLocalMessage(entry);
    break;
  }
}

void KytCFunction::answerStep(std::uint8_t action, HCnrObj* object) {
  switch (selectionStep_) {
  case lockedRetrieveSent:
    if (action == V::MoveTo) {
      selectionStep_ = moveSent;
      queueing_->move(chosenQueue_.text());
    } else if (action == V::Authenticate) {
      selectionStep_ = authenticateSent;
      queueing_->authenticate(AUTHENTICATE);
    } else {
      selectionStep_ = markAsFailedSent;
      queueing_->authenticate(MARKASFAILED);
    }
    return;
  case moveSent:
  case deleteSent:
    hideWhenFinished(object);
    finishEntry();
    return;
  case authenticateSent:
  case markAsFailedSent:
    answerAuthentication(object);
    return;
  case hostPrintSent:
    finishEntry();
    return;
  case localPrintRetrieveSent:
    printLocally(object);
    return;
  default:
    // A cancelled printout drops the rest of the selection once this message is released.
    if (printCancelled_) {
      pending_.clear();
      selectionStep_ = nextEntry;
      handleServerActionCompleted();
    } else {
      finishEntry();
    }
    return;
  }
}

void KytCFunction::hideWhenFinished(HCnrObj* object) {
  processed_.push_back(object);
  HKzLongPart& hidden = view_->hiddenMessages();
  hidden.setValue(hidden.value() + 1);
}

void KytCFunction::finishEntry() {
  if (!pending_.empty())
    pending_.erase(pending_.begin());
  selectionStep_ = nextEntry;
  handleServerActionCompleted();
}

void KytCFunction::finishSelection(std::uint8_t action) {
  KytCFunctionView& view = *view_.target();
  selectionAction_ = 0;
  selectionStep_ = nextEntry;
  view.enableMultiMessage(0);
  view.updatePushButtons();
  view.indicateApiCriticalInactive();
  KytCMessageListContainer& container = view.messageListContainer();
  if (action == V::Print || action == V::PrintLocal) {
    if (action == V::PrintLocal) {
      ownMessageQueueing(nullptr);
      printProcessing_.reset();
    }
    KytCPostHandler::postNotification(view, view, V::deferSetfocusId);
    processHiddenElements();
    container.refresh();
    return;
  }
  processHiddenElements();
  KytCPostHandler::postNotification(view, view, V::deferSetfocusId);
  if (action != V::Delete)
    view.setActiveUserAction(V::NoAction);
  container.refresh();
}

KytCFunction::AuthenticationResult KytCFunction::authenticationResult(long serverResult) {
  switch (serverResult) {
  case 1001: return {1248, "Message header is invalid"};
  case 1002: return {1248, "Message is too long for adding an authentication trailer"};
  case 1003: return {1248, "Authentication key not found"};
  case 1004: return {1248, "Message not to be authenticated"};
  case 1005: return {1248, "Message has no text"};
  case 1008: return {1248, "No FIN/COPY definition for PAC trailer found"};
  case 1009: return {1248, "PAC trailer is empty (BYPASS mode)"};
  case 1010: return {1248, "Authentication record is suspended/excluded"};
  case 1011: return {1248, "Authentication key is discontinued"};
  case 1020: return {1245, ""};
  case 1007: return {1246, ""};
  case 1021: return {1247, ""};
  default: return {1248, "General error on server"};
  }
}

void KytCFunction::answerAuthentication(HCnrObj* object) {
  const AuthenticationResult result = authenticationResult(queueing_->serverResult());
  const KytAPIItemList targets = queueing_->targets();
  const HString targetText = targets.isEmpty() ? KytAPIMessageText(noTargets, library).text()
                                               : KytAPIMessageText(routedTo, library, targets.print()).text();
  const HString name = nameOf(object);
  if (result.reason.isEmpty())
    messageBox()->show(KytAPIMessageText(result.number, library, name, targetText), 0);
  else
    messageBox()->show(KytAPIMessageText(result.number, library, name, result.reason, targetText), 0);
  // A message the host routed on leaves the list.
  if (!targets.isEmpty())
    hideWhenFinished(object);
  finishEntry();
}
