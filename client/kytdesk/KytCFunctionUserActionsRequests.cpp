// The host requests on one message that the operator's choices and the host's answers share, the
// hiding of the messages a selection action finished, and the reset after a failed action.
#include <kytdesk/KytCFunction.h>

#include "FunctionActions.h"
#include "StatusLineText.h"

#include <kytconn/KytAPIMessageQueueing.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>

using namespace kytdesk_actions;
using V = KytCFunctionView;
using MPC = KytMWMessageProcessingController;

const HNotificationId KytCFunctionMessageQueueingFactoryFactory::newObjectCreatedId =
    "KytCFunctionMessageQueueingFactoryFactory::newObjectCreatedId";

KytAPIMessageQueueing* KytCFunctionMessageQueueingFactoryFactory::create() {
  KytAPIMessageListEntry* entry = self_.messageListEntry_;
  auto queueing = std::make_unique<KytAPIMessageQueueing>(
      self_.server_.target(), entry ? entry->functionId() : HString(), entry ? entry->messageId() : HString());
  queueing->enableNotification();
  KytAPIMessageQueueing* made = queueing.get();
  self_.ownMessageQueueing(std::move(queueing));
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(made))));
  return made;
}

void KytCFunction::ownMessageQueueing(std::unique_ptr<KytAPIMessageQueueing> queueing) {
  if (queueing_) {
    queueing_->removeObserver(*this);
    // It may be the notifier of the answer being heard now: it goes at the next choice or answer.
    retired_.push_back(std::move(queueing_));
  }
  queueing_ = std::move(queueing);
  setMessageQueueing(queueing_.get());
  if (queueing_)
    queueing_->addObserver(*this);
}

std::unique_ptr<KytAPIMessageQueueing> KytCFunction::takeMessageQueueing() {
  if (queueing_)
    queueing_->removeObserver(*this);
  setMessageQueueing(nullptr);
  return std::move(queueing_);
}

bool KytCFunction::dispatchServerAction(const HNotificationEvent& event) {
  if (!queueing_ || &event.notifier() != queueing_.get())
    return false;
  if (event.notificationId() == KytAPIMessageQueueing::doneId) {
    retired_.clear();
    handleServerActionCompleted();
  }
  return true;
}

void KytCFunction::endServerActions() {
  // A step still waiting: its answer is taken in, and the queueing object's end releases what
  // it holds, in place of the next request.
  if (queueing_ && selectionStep_ != nextEntry) {
    try {
      queueing_->done();
    } catch (const HException&) {
      // The message is released below all the same; nobody is left to be told.
    }
  }
  selectionStep_ = nextEntry;
  pending_.clear();
  selectionAction_ = 0;
  ownMessageQueueing(nullptr);
  retired_.clear();
  printProcessing_.reset();
}

KytCFunction& KytCFunction::retrieveMessage(KytAPIMessageListEntry* entry, const KytAPIAuditInfo& info) {
  messageListEntry_ = entry;
  messageQueueingFactory_.create();
  queueing_->setAuditInfo(info);
  queueing_->retrieve(LOCK);
  return *this;
}

KytCFunction& KytCFunction::deleteMessage(KytAPIMessageListEntry* entry) {
  messageListEntry_ = entry;
  messageQueueingFactory_.create();
  queueing_->setAuditInfo(audit(MPC::Delete));
  queueing_->purgeUnlocked();
  return *this;
}

KytCFunction& KytCFunction::printMessage(KytAPIMessageListEntry* entry) {
  messageListEntry_ = entry;
  messageQueueingFactory_.create();
  // This host edition takes no queue name and no audit record with a print.
  if (serverType_) {
    queueing_->print(HString(), QUEUE);
    return *this;
  }
  queueing_->setAuditInfo(audit(MPC::CopyToPrint));
  queueing_->print(chosenQueue_.text(), QUEUE);
  return *this;
}

KytCFunction& KytCFunction::printLocalMessage(KytAPIMessageListEntry* entry) {
  messageListEntry_ = entry;
  messageQueueingFactory_.create();
  queueing_->setAuditInfo(audit(MPC::Print));
  queueing_->retrieve(LOCK);
  return *this;
}

KytCFunction& KytCFunction::updatePrintedMessage(int printed) {
  if (!queueing_)
    return *this;
  queueing_->setAuditInfo(audit(MPC::Print));
  if (printed)
    queueing_->reportPrint();
  else
    queueing_->release();
  return *this;
}

HString KytCFunction::getPrintTime() {
  if (serverType_)
    return kytdesk_detail::timeNow();
  return queueing_ ? queueing_->messageId().subString(17) : HString();
}

KytCFunction& KytCFunction::processHiddenElements() {
  KytCFunctionView* view = view_.target();
  if (!view)
    return *this;
  KytCMessageListContainer& container = view->messageListContainer();
  for (HCnrObj* object : processed_) {
    container.hideObject(object);
    container.select(object, false);
    if (KytCMessageListEntry* entry = entryOf(object)) {
      const bool enabled = entry->isEnabledForNotification();
      entry->disableNotification();
      entry->enableHidden(1);
      if (enabled)
        entry->enableNotification();
    }
  }
  container.refresh();
  view->updatePushButtons();
  updateNumberOfMessages();
  const long hidden = view->hiddenMessages().value();
  KytAPIMessageList* list = messageList_.target();
  if (static_cast<long>(container.objectCount()) == hidden && list &&
      static_cast<long>(list->foundNumber()) > hidden && messageBox())
    messageBox()->show(KytAPIMessageText(hiddenButMore, library), 0);
  return *this;
}

template <typename Error> void KytCFunction::resetAfter(const Error& error, HCnrObj* object) {
  selectionStep_ = nextEntry;
  // Forgotten before the error is shown, whose box runs an event loop of its own.
  ownMessageQueueing(nullptr);
  messageListEntry_ = nullptr;
  processHiddenElements();
  handleExceptionOccurred(error, object);
  invalidateActiveMessage();
  if (KytCFunctionView* view = view_.target()) {
    view->enableMultiMessage(0);
    view->updatePushButtons();
    KytCPostHandler::postNotification(*view, *view, V::messageListSequenceModifiedId);
    view->messageListContainer().refresh();
    KytCPostHandler::postNotification(*view, *view, V::deferSetfocusId);
  }
  forgetEditorStart();
  printProcessing_.reset();
}

KytCFunction& KytCFunction::handleExceptionOccurredInProcessUserAction(const HException& error, HCnrObj* object) {
  resetAfter(error, object);
  return *this;
}

KytCFunction& KytCFunction::handleExceptionOccurredInProcessUserAction(const KytAPIException& error,
                                                                       HCnrObj* object) {
  resetAfter(error, object);
  return *this;
}

KytCFunction& KytCFunction::handleExceptionOccurredInProcessUserAction(const KytAPICommError& error,
                                                                       HCnrObj* object) {
  resetAfter(error, object);
  return *this;
}

void KytCFunction::guarded(HCnrObj* object, const std::function<void()>& action) {
  onHostErrors(action, [&](const auto& error) { handleExceptionOccurredInProcessUserAction(error, object); });
}
