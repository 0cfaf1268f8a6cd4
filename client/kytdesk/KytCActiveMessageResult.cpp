// The editor's final action carried out on the host: one handler per request kind and action,
// the routing word written into the related data, the audit information of the result side,
// and the editor answered once the host has.
#include <kytdesk/KytCActiveMessage.h>

#include <kytdesk/KytCFunction.h>

#include <kytdesk/KytCLogonView.h>
#include <kytdesk/KytCMessageOk.h>

#include <halden/HException.h>
#include <kytcore/KytAPIAuditInfo.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessage.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCProfileForFunction.h>
#include <kytsvc/ResourceTexts.h>

#include <array>
#include <string>

namespace {

using C = KytMWMessageProcessingController;
using Handler = void (KytCActiveMessage::*)();

// Goes into the audit information as the process name, whether that is set for a routed message, a
// locked retrieve or a reported print.
constexpr const char* process = "KYTMAIN";
// Compared with serverRC() of a KytAPIException. This one code means the host already has the
// message, so the editor is let go instead of being kept open for another try.
constexpr long routerError = 51;
// The order matters twice. It is the column order of the table in handlerFor, and it is the
// priority when the related data names more than one kind: with both KytMQEdit and KytMQDispatch
// present, the request counts as an edit.
constexpr std::array<const char*, 6> requestKinds{"KytMQCreate",    "KytMQEdit",    "KytMQRetype",
                                                  "KytMQAuthorize", "KytMQDisplay", "KytMQDispatch"};

// Inserts not given stay empty strings, so a caller passes as many as the numbered text takes.
HString text(unsigned long id, const HString& insert1 = HString(), const HString& insert2 = HString(),
             const HString& insert3 = HString()) {
  return KytAPIMessageText(id, "kytcmsg.dll", insert1, insert2, insert3).text();
}

// Marked noreturn so that code after a call may rely on the check that led to it, as writeMSGOK
// does when it dereferences the message.
[[noreturn]] void refuse(unsigned long id) { throw HException(text(id).c_str(), 0, HException::unrecoverable); }

using kytsvc::resourceText;

} // namespace

// Looks for the known kinds in the controller's related data and returns the first hit. An empty
// string stands for no controller, no related data or no known kind, and handleMessageProcessed
// turns it into an error answer.
HString KytCActiveMessage::requestKind() const {
  Controller* controller = mpc();
  if (!controller || !controller->queueRelatedData())
    return HString();
  const HSet<HString> data = *controller->queueRelatedData();
  for (const char* kind : requestKinds)
    if (data.contains(HString(kind)))
      return kind;
  return HString();
}

HString KytCActiveMessage::mpFunctionAsString() const { return Controller::queueAttributeAsString(requestKind()); }

// Finds the handler as a table cell: the action picks the row, the kind the column. Delete on a
// KytMQEdit request gives column 1 and so handleDeleteMessage, while Delete on KytMQCreate gives a
// null cell. Null means the action is not offered for that kind, and the caller must test for it.
KytCActiveMessage::Handler KytCActiveMessage::handlerFor(const HString& kind, Controller::UserAction action) const {
  using A = KytCActiveMessage;
  // Columns: create, edit, retype, authorize, display, dispatch.
  using Row = std::array<Handler, 6>;
  constexpr Handler no = nullptr;
  // The rows follow the numeric order of Controller::UserAction from Accept to Print without gaps,
  // because the row index is the action minus Accept. A new action needs its row at the same place
  // in this table as in the enumeration.
  static const Row rows[] = {
      /* Accept */ {&A::handleStoreAccepted, &A::handleAcceptMessage, &A::handleAcceptMessage, &A::handleAcceptMessage,
                    no, &A::handleAcceptMessage},
      /* AcceptWithParm */
      {&A::handleAcceptWithParametersMessage, &A::handleAcceptWithParametersMessage,
       &A::handleAcceptWithParametersMessage, &A::handleAcceptWithParametersMessage, no,
       &A::handleAcceptWithParametersMessage},
      /* Cancel */
      {&A::handleCancelMessage, &A::handleCancelMessage, &A::handleCancelMessage, &A::handleCancelMessage,
       &A::handleCancelMessage, &A::handleCancelMessage},
      /* CancelSelectMessageType */ {&A::handleCancelSelectMessageType, no, no, no, no, no},
      /* Delete */
      {no, &A::handleDeleteMessage, &A::handleDeleteMessage, &A::handleDeleteMessage, no, &A::handleDeleteMessage},
      /* DeleteByRouting */
      {no, &A::handleDeleteByRoutingMessage, &A::handleDeleteByRoutingMessage, &A::handleDeleteByRoutingMessage, no,
       &A::handleDeleteByRoutingMessage},
      /* MoveTo */ {no, no, no, no, &A::handleMoveToMessage, &A::handleMoveToMessage},
      /* Reject */ {no, no, &A::handleRejectMessage, &A::handleRejectMessage, no, &A::handleRejectMessage},
      /* Replace */
      {no, &A::handleReplaceMessage, &A::handleReplaceMessage, &A::handleReplaceMessage, &A::handleReplaceMessage,
       &A::handleReplaceMessage},
      /* Requeue */
      {&A::handleRequeueMessage, &A::handleRequeueMessage, &A::handleRequeueMessage, &A::handleRequeueMessage,
       &A::handleRequeueMessage, &A::handleRequeueMessage},
      /* RouteToEdit */
      {no, no, &A::handleRouteToEditMessage, &A::handleRouteToEditMessage, &A::handleRouteToEditMessage,
       &A::handleRouteToEditMessage},
      /* CopyToPrint */
      {&A::handleCopyToPrintMessage, &A::handleCopyToPrintMessage, &A::handleCopyToPrintMessage,
       &A::handleCopyToPrintMessage, &A::handleCopyToPrintMessage, &A::handleCopyToPrintMessage},
      /* Authenticate */ {no, no, no, no, &A::handleAuthenticateMessage, &A::handleAuthenticateMessage},
      /* MarkAsFailed */ {no, no, no, no, &A::handleMarkAsFailedMessage, &A::handleMarkAsFailedMessage},
      /* RouteToTelex */ {no, &A::handleRouteToTelexMessage, no, no, no, &A::handleRouteToTelexMessage},
      /* Save */ {&A::handleStoreSaved, &A::handleSaveMessage, no, no, no, &A::handleSaveMessage},
      /* SaveAsTemplate */ {&A::handleSaveAsTemplateMessage, &A::handleSaveAsTemplateMessage, no, no, no, no},
      /* Print */ {no, no, no, no, no, no},
  };
  // Must come before the table is indexed, as an action outside Accept to Print would read beyond
  // the rows.
  if (action < Controller::Accept || action > Controller::Print)
    return nullptr;
  for (std::size_t column = 0; column < requestKinds.size(); ++column)
    if (kind == requestKinds[column])
      return rows[action - Controller::Accept][column];
  return nullptr;
}

// Entry point once the editor has ended an action. It clears what the previous action left, notes
// the new action, and runs the handler under guarded. The handler either answers the editor itself
// or starts a host call whose completion gives the answer later.
void KytCActiveMessage::handleMessageProcessed(const HNotificationEvent*) {
  Controller* controller = mpc();
  if (!valid_ || !controller)
    return;
  // Both flags start as false, so a handler sets just those it needs. With both left false the
  // editor gets ResponseOkRestore and the message stays in the view.
  removeOnCompletion_ = finishOnCompletion_ = false;
  // A verb still waiting for a locked retrieve belongs to the previous action and must not run for
  // this one.
  afterRetrieve_ = {};
  dialogOwner_ = controller->formattedViewAvailable();
  processedAction_ = controller->messageProcessed();
  const HString kind = requestKind();
  if (kind.isEmpty()) {
    answer(Controller::ResponseError, text(1303, mpFunctionAsString()));
    return;
  }
  const Handler handler = handlerFor(kind, processedAction_);
  if (!handler) {
    answer(Controller::ResponseError,
           text(1302, mpFunctionAsString(), Controller::userActionAsString(processedAction_)));
    return;
  }
  // From here a done event counts as an answer only after the handler has gone through host() or
  // completeAtOnce().
  awaitingReply_ = false;
  guarded([&] { (this->*handler)(); });
}

// Closes the exchange with the editor without a host result: the targets stay empty and no
// completion is awaited any more, so a late done event does not answer a second time.
void KytCActiveMessage::answer(Controller::Response response, const HString& shown) {
  awaitingReply_ = false;
  if (Controller* controller = mpc())
    controller->completeProcessingOfMessage(controller->messageReference(), HString(), response, shown);
}

// Turns an exception into an answer, since the editor would otherwise wait for one that never
// comes. The clauses are tried in order, and the communication error stands first because it also
// stops the API. Exceptions of other types pass through to the caller.
void KytCActiveMessage::guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const KytAPICommError& error) {
    handleExceptionOccurred(error);
  } catch (const KytAPIException& error) {
    handleExceptionOccurred(error);
  } catch (const HException& error) {
    handleExceptionOccurred(error);
  }
}

// The editor is answered before the API is stopped, so it has the error text in hand when the
// connection goes down.
void KytCActiveMessage::handleExceptionOccurred(const KytAPICommError& error) {
  KytCMessageBox box(nullptr);
  box.transformExceptionText(error);
  answer(Controller::ResponseError, box.transformedExceptionText());
  KytCLogonView::stopApi(nullptr);
}

void KytCActiveMessage::handleExceptionOccurred(const KytAPIException& error) {
  KytCMessageBox box(nullptr);
  box.transformExceptionText(error);
  if (error.serverRC() != routerError) {
    answer(Controller::ResponseError, box.transformedExceptionText());
    return;
  }
  // The router failed after the host took the message: the editor ends and the list follows.
  awaitingReply_ = false;
  if (Controller* controller = mpc())
    controller->completeProcessingOnError(controller->messageReference(), "ROUTER_ERROR", Controller::ResponseError,
                                          box.transformedExceptionText());
  // Uses the flags the handler set before its host call. After an accept both are true, so
  // serverRC 51 still ends this message and takes it out of the view.
  finishCompletion();
}

void KytCActiveMessage::handleExceptionOccurred(const HException& error) {
  KytCMessageBox box(nullptr);
  box.transformExceptionText(error);
  answer(Controller::ResponseError, box.transformedExceptionText());
}

// Puts the routing word into the message's related data. It has to run before handOverMessage,
// which passes the message on. Without a message it throws, guarded answers with the refusal text,
// and nothing has been sent to the host.
void KytCActiveMessage::writeMSGOK(const HString& word) {
  KytAPIMessage* message = mpc()->message();
  if (!message)
    refuse(KytCMessageOk::refusedText);
  message->setRelatedData(KytCMessageOk::write(message->relatedData(), word));
}

// Reads field SWAH in two steps: subfield 1 first, and its value decides what is read next. "I"
// leads to subfield 3 and "O" to subfield 5; with another value the subfield stays 1 and the same
// place is read again. A missing processing API or a failed read gives an empty string, so the
// audit information is still written.
HString KytCActiveMessage::readTOBIC() {
  KytAPIMessageProcessing* processing = mpc()->messageProcessingAPI();
  if (!processing)
    return HString();
  KytAPIFieldReference reference;
  reference.setName("SWAH");
  reference.setPosition(1);
  reference.setDataArea(1);
  reference.setSubfield("1");
  reference.setOption(0);
  // Captures the reference object itself, so the second call sees the subfield changed in between.
  // A nonzero return counts as a successful read.
  auto read = [&](HString& value) {
    KytAPIMessageManipulationReport report;
    int status = 0;
    return processing->readMessageData(status, Controller::bodyPartName, reference, report, value) != 0;
  };
  HString value;
  if (!read(value))
    return HString();
  if (value == "I")
    reference.setSubfield("3");
  else if (value == "O")
    reference.setSubfield("5");
  return read(value) ? value : HString();
}

// Copies application, category and type from the open message instance into the message, so that
// the host gets what the editor shows now. Without a message there is nothing to bring up to date.
void KytCActiveMessage::setMessageTypeInfo() {
  Controller* controller = mpc();
  KytAPIMessage* message = controller->message();
  if (!message)
    return;
  const Controller::MessageInstanceInformation info = controller->getMessageInstanceInformation();
  message->setApplication(info.applicationId);
  message->setCategory(info.category);
  message->setType(info.messageType);
}

void KytCActiveMessage::setStandardAuditInfo() {
  messageQueueing()->setAuditInfo(
      KytAPIAuditInfo(process, readTOBIC(), mpFunctionAsString(), Controller::userActionAsString(processedAction_)));
}

// Prepares the queueing object for a host verb. The type information is set first because
// setMessage takes the message as it then stands, and the audit information is set last. Without a
// message only the audit information is set.
void KytCActiveMessage::handOverMessage() {
  setMessageTypeInfo();
  if (KytAPIMessage* message = mpc()->message())
    messageQueueing()->setMessage(*message);
  setStandardAuditInfo();
}

// Common path for actions on a message the host already holds: the word first, then the hand-over,
// then a replace with routing. Callers set the completion flags beforehand, because the router
// error path reads them if replace throws.
void KytCActiveMessage::routeMessageWithMsgok(const HString& word) {
  writeMSGOK(word);
  handOverMessage();
  host().replace(ROUTE);
}

// Counterpart of routeMessageWithMsgok for a message the host does not hold yet, so it ends in
// addNew rather than replace. The caller chooses whether the host routes it.
void KytCActiveMessage::handleStoreMessage(const KytAPIMessageRouting& routing, const HString& word) {
  writeMSGOK(word);
  removeOnCompletion_ = finishOnCompletion_ = true;
  // Only a real store changes the function id. A message saved as incomplete, or requeued while
  // new, keeps the id it has, and so does a store on the other platforms.
  if ((platform2_ || platformA_ || platformN_) && word == words_.store)
    messageQueueing()->setFunctionId("SMCREATE");
  handOverMessage();
  host().addNew(routing);
}

void KytCActiveMessage::handleStoreAccepted() { handleStoreMessage(ROUTE, words_.store); }

void KytCActiveMessage::handleStoreSaved() { handleStoreMessage(ROUTE, words_.incomplete); }

void KytCActiveMessage::handleAcceptMessage() {
  removeOnCompletion_ = finishOnCompletion_ = true;
  routeMessageWithMsgok(words_.accept);
}

void KytCActiveMessage::handleRejectMessage() {
  removeOnCompletion_ = finishOnCompletion_ = true;
  routeMessageWithMsgok(words_.reject);
}

void KytCActiveMessage::handleDeleteByRoutingMessage() {
  removeOnCompletion_ = finishOnCompletion_ = true;
  routeMessageWithMsgok(words_.deleteByRouting);
}

void KytCActiveMessage::handleRouteToEditMessage() {
  removeOnCompletion_ = finishOnCompletion_ = true;
  routeMessageWithMsgok(words_.routeToEdit);
}

void KytCActiveMessage::handleRouteToTelexMessage() {
  removeOnCompletion_ = finishOnCompletion_ = true;
  routeMessageWithMsgok(words_.routeToTelex);
}

// Keeps the message where it is: NOROUTE leaves it in its queue and removeOnCompletion_ stays
// false, while the editor is still closed.
void KytCActiveMessage::handleSaveMessage() {
  writeMSGOK(words_.incomplete);
  handOverMessage();
  removeOnCompletion_ = false;
  finishOnCompletion_ = true;
  host().replace(NOROUTE);
}

void KytCActiveMessage::handleDeleteMessage() {
  removeOnCompletion_ = finishOnCompletion_ = true;
  host().purge();
}

void KytCActiveMessage::handleCancelSelectMessageType() {
  finishOnCompletion_ = true;
  host().release();
}

// Ends work on an unchanged message. If it is locked or blocked for print the host has to let go
// of it, through reportPrint when it was printed meanwhile and through release otherwise. With no
// hold there is nothing to send, so the editor is answered at once. Set finishOnCompletion_ before
// calling, as that answer reads it immediately.
void KytCActiveMessage::endHold() {
  KytAPIMessageQueueing* queueing = messageQueueing();
  if (queueing->lockOption() == LOCK || blockedForPrint_) {
    if (mpc()->isPrintFlagChanged()) {
      queueing->setAuditInfo(KytAPIAuditInfo(process, "", Controller::userActionAsString(Controller::Print), ""));
      host().reportPrint();
    } else {
      host().release();
    }
    return;
  }
  completeAtOnce();
}

void KytCActiveMessage::handleReplaceMessage() {
  finishOnCompletion_ = true;
  // A changed message is written back without routing and without a new routing word. An unchanged
  // one just has its hold ended.
  if (mpc()->isMessageChanged()) {
    handOverMessage();
    host().replace(NOROUTE);
    return;
  }
  endHold();
}

void KytCActiveMessage::handleCancelMessage() {
  finishOnCompletion_ = true;
  KytAPIMessageQueueing* queueing = messageQueueing();
  // Outside a create request the message is already in a queue, so cancelling changes nothing on
  // the host beyond ending the hold.
  if (mpc()->requestType() != KytMAPI::RequestCreate) {
    endHold();
    return;
  }
  if (platform2_ || platformA_ || platformN_) {
    // A new element is unknown to the host and is added with the cancel word, then routed. One
    // that is already there is replaced with the same word and leaves the view as well.
    if (queueing->state() == KytAPIMessageQueueing::newElement) {
      writeMSGOK(words_.cancel);
      handOverMessage();
      host().addNew(ROUTE);
    } else {
      removeOnCompletion_ = true;
      routeMessageWithMsgok(words_.cancel);
    }
    return;
  }
  // On C, I and V a message fetched with a lock is released; on an edition the desktop does not
  // know nothing is sent, and the editor is answered at once either way.
  if (qelEdition_ && queueing->lockOption() == LOCK)
    host().release();
  else
    completeAtOnce();
}

void KytCActiveMessage::handleRequeueMessage() {
  removeOnCompletion_ = finishOnCompletion_ = true;
  KytAPIMessageQueueing* queueing = messageQueueing();
  // A new element has nothing on the host to requeue, so it is stored as incomplete without
  // routing instead.
  if (queueing->state() == KytAPIMessageQueueing::newElement) {
    handleStoreMessage(NOROUTE, words_.incomplete);
    return;
  }
  // The id is noted before the requeue call, while the queueing object still carries that of the
  // message being requeued.
  setOldMessageId(queueing->messageId());
  handOverMessage();
  host().requeue();
}

void KytCActiveMessage::handleAcceptWithParametersMessage() {
  if (KytCParameterView::isActive()) {
    answer(Controller::ResponseError, text(1404));
    return;
  }
  // Emptied first so that a word from an earlier dialog is not taken for this one. The code counts
  // on the dialog having ended when create() returns, since the entry is read right afterwards; an
  // empty word gives the editor back unchanged.
  parameterEntry_.setText("");
  parameterDialogFactory_.create();
  parameterDialog_.reset();
  const HString word = parameterEntry_.text();
  if (word.isEmpty()) {
    answer(Controller::ResponseRestore, HString());
    return;
  }
  removeOnCompletion_ = finishOnCompletion_ = true;
  routeMessageWithMsgok(word);
}

// Runs a verb in two stages for messages that are shown without a lock. The verb is parked in
// afterRetrieve_, the message is fetched with a lock, and handleMessageServerActionCompleted runs
// the verb when the retrieve is done. awaitingReply_ stays false until then, so the retrieve
// itself is not taken for the final answer.
void KytCActiveMessage::retrieveLockedThen(Controller::UserAction action, std::function<void()> verb) {
  KytAPIMessageQueueing* queueing = messageQueueing();
  queueing->setAuditInfo(KytAPIAuditInfo(process, "", Controller::userActionAsString(action), ""));
  // Parked before the retrieve is started, so that the verb is in place whenever the completion
  // arrives.
  afterRetrieve_ = std::move(verb);
  try {
    queueing->retrieve(LOCK);
  } catch (...) {
    // Without this the next done event would run a verb whose lock was never requested
    // successfully.
    afterRetrieve_ = {};
    throw;
  }
}

void KytCActiveMessage::handleMoveToMessage() {
  if (KytCSelectQueueView::isActive()) {
    answer(Controller::ResponseError, text(1404));
    return;
  }
  queueCopy_ = user()->moveToQueues();
  if (queueCopy_.numberOfElements() == 0) {
    answer(Controller::ResponseError, text(1503));
    return;
  }
  queueChoices_.setTarget(&queueCopy_);
  if (KytCProfileForFunction* settings = functionProfile())
    queuePosition_.setValue(settings->selectMoveToIndex());
  queueDialogTitle_.setText(resourceText(522));
  queueDialogFactory_.create();
  queueDialog_.reset();
  const HString queue = chosenQueue_.text();
  if (queue.isEmpty()) {
    answer(Controller::ResponseRestore, HString());
    return;
  }
  if (KytCProfileForFunction* settings = functionProfile())
    settings->setSelectMoveToIndex(queuePosition_.value());
  // The queue name is captured by value because the verb runs after this method has returned. The
  // flags are set inside the verb, so a failed retrieve leaves both the editor and the message in
  // place.
  retrieveLockedThen(Controller::MoveTo, [this, queue] {
    removeOnCompletion_ = finishOnCompletion_ = true;
    try {
      host().move(queue);
    } catch (const KytAPIException&) {
      // The lock was taken for this move alone, so a failed move gives it back. Rethrowing lets
      // guarded answer the editor.
      messageQueueing()->release();
      throw;
    }
  });
}

void KytCActiveMessage::handleAuthenticateMessage() {
  retrieveLockedThen(Controller::Authenticate, [this] {
    removeOnCompletion_ = finishOnCompletion_ = true;
    try {
      host().authenticate(AUTHENTICATE);
    } catch (const KytAPIException&) {
      messageQueueing()->release();
      throw;
    }
  });
}

void KytCActiveMessage::handleMarkAsFailedMessage() {
  retrieveLockedThen(Controller::MarkAsFailed, [this] {
    removeOnCompletion_ = finishOnCompletion_ = true;
    host().authenticate(MARKASFAILED);
  });
}

void KytCActiveMessage::printWithoutQueue() {
  KytAPIMessageQueueing* queueing = messageQueueing();
  // With a lock the editor's current message is handed over and printed as MESSAGE. Without one no
  // message is passed and the host is asked to print as QUEUE.
  if (queueing->lockOption() == LOCK) {
    setMessageTypeInfo();
    if (KytAPIMessage* message = mpc()->message())
      queueing->setMessage(*message);
    host().print("", MESSAGE);
  } else {
    host().print("", QUEUE);
  }
}

void KytCActiveMessage::handleCopyToPrintMessage() {
  if (KytCSelectQueueView::isActive()) {
    answer(Controller::ResponseError, text(1404));
    return;
  }
  KytAPIUser* signedOn = user();
  const KytAPIFunctionListEntry* function = signedOn->functions().locate(messageQueueing()->functionId());
  // The print queues of the current function come first; those of the user serve only when the
  // function is not found or lists none.
  queueCopy_ = function ? function->printQueues() : KytAPIItemList();
  if (queueCopy_.numberOfElements() == 0)
    queueCopy_ = signedOn->printQueues();
  // Only a queue this print chose counts: one an earlier move left behind is no choice.
  chosenQueue_.setText("");
  if (queueCopy_.numberOfElements() == 0) {
    if (!qelEdition_)
      answer(Controller::ResponseError, text(1504));
    else
      printWithoutQueue();
    return;
  }
  queueChoices_.setTarget(&queueCopy_);
  queueDialogTitle_.setText(resourceText(523));
  // The qelEdition_ path shows no dialog, and where others would get an error or a restore for
  // want of a queue it prints without one.
  if (!qelEdition_) {
    if (KytCProfileForFunction* settings = functionProfile())
      queuePosition_.setValue(settings->selectCopyToPrintIndex());
    queueDialogFactory_.create();
    queueDialog_.reset();
  }
  const HString queue = chosenQueue_.text();
  if (!queue.isEmpty()) {
    if (KytCProfileForFunction* settings = functionProfile())
      settings->setSelectCopyToPrintIndex(queuePosition_.value());
    host().print(queue, QUEUE);
  } else if (!qelEdition_) {
    answer(Controller::ResponseRestore, HString());
  } else {
    printWithoutQueue();
  }
}

void KytCActiveMessage::handleSaveAsTemplateMessage() {
  if (KytCSaveTemplateView::isActive()) {
    answer(Controller::ResponseError, text(1404));
    return;
  }
  if (qelEdition_) {
    newTemplateName_.setText("QelTemplateId");
  } else {
    // A dialog left without OK names no template, whatever an earlier one named.
    newTemplateName_.setText("");
    newTemplateDescription_.setText("");
    templateDialogFactory_.create();
  }
  if (newTemplateName_.text().isEmpty()) {
    answer(Controller::ResponseRestore, HString());
    return;
  }
  Controller* controller = mpc();
  KytAPITemplate* stored = templateObjectFactory_.create();
  // Works on a copy, so the type information set below does not touch the message still open in
  // the editor. Without a message the template is built on an empty one.
  KytAPIMessage copy = controller->message() ? *controller->message()
                                             : KytAPIMessage("", "", KytAPIItemList(), "", "", "");
  const Controller::MessageInstanceInformation info = controller->getMessageInstanceInformation();
  copy.setApplication(info.applicationId);
  copy.setCategory(info.category);
  copy.setType(info.messageType);
  stored->setMessage(copy);
  stored->setFunctionId(messageQueueing()->functionId());
  // The store bypasses host(), so its result arrives in handleTemplateServerActionCompleted and
  // not in the completion of the message queueing.
  stored->store();
}

// Final host verbs go through here, so that the flag is up before the verb is called and a
// completion that arrives during the call is recognised as the answer.
KytAPIMessageQueueing& KytCActiveMessage::host() {
  awaitingReply_ = true;
  return *messageQueueing();
}

// Takes the normal completion path without a host call, so flags, answer and list update are
// handled in one place. The done() test there applies here too.
void KytCActiveMessage::completeAtOnce() {
  awaitingReply_ = true;
  handleMessageServerActionCompleted();
}

KytCSaveTemplateView* KytCActiveMessage::templateDialog() const {
  return dynamic_cast<KytCSaveTemplateView*>(templateDialog_.get());
}

// Carries out the two flags after the editor was answered. The list notification is posted to the
// view, and only when the message was finished or removed.
void KytCActiveMessage::finishCompletion() {
  if (finishOnCompletion_)
    enableValid(0);
  if (removeOnCompletion_)
    enableRemoveFromView(1);
  if (finishOnCompletion_ || removeOnCompletion_)
    if (KytCFunctionView* view = functionView())
      KytCPostHandler::postNotification(*view, *view, KytCFunctionView::messageListSequenceModifiedId);
}

void KytCActiveMessage::handleMessageServerActionCompleted() {
  KytAPIMessageQueueing* queueing = messageQueueing();
  Controller* controller = mpc();
  if (!valid_ || !queueing || !controller)
    return;
  if (afterRetrieve_) {
    // The locked retrieve is in: a refused lock is reported, else the verb goes.
    std::function<void()> verb = std::move(afterRetrieve_);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly; otherwise
    // the completion of the verb itself could land in this branch again.
    afterRetrieve_ = {};
    guarded([&] {
      if (queueing->done())
        verb();
    });
    return;
  }
  // A done event of no final action (the block of a local print) is not an answer.
  if (!awaitingReply_)
    return;
  guarded([&] {
    if (!queueing->done())
      return;
    awaitingReply_ = false;
    const HString reference = controller->messageReference();
    HString result;
    if (processedAction_ == Controller::Authenticate || processedAction_ == Controller::MarkAsFailed) {
      const KytCFunction::AuthenticationResult found = KytCFunction::authenticationResult(queueing->serverResult());
      const HString targets =
          queueing->targets().numberOfElements() == 0 ? text(1250) : text(1249, queueing->targets().print());
      // The reason has its own insert between reference and targets. Without a reason the text
      // gets two inserts rather than an empty one in the middle.
      result = found.reason.isEmpty() ? text(found.number, reference, targets)
                                      : text(found.number, reference, found.reason, targets);
    }
    leftInFunction_ =
        finishOnCompletion_ && id_.hasTarget() && queueing->targets().containsKey(id_->text());
    std::string targets = queueing->targets().print().std();
    // A single target is shown without the brackets of a printed list: "(Q1)" becomes "Q1". "()"
    // first becomes ")", then find_last_not_of gives npos, npos + 1 wraps to 0 and the rest is
    // erased. Several targets keep their brackets.
    if (queueing->targets().numberOfElements() <= 1) {
      targets.erase(0, targets.find_first_not_of('('));
      targets.erase(targets.find_last_not_of(')') + 1);
    }
    controller->completeProcessingOfMessage(reference, HString(targets),
                                            finishOnCompletion_ ? Controller::ResponseOkLeave
                                                                : Controller::ResponseOkRestore,
                                            result);
    finishCompletion();
  });
}

void KytCActiveMessage::handleTemplateServerActionCompleted() {
  Controller* controller = mpc();
  KytAPITemplate* stored = templateObject();
  if (!valid_ || !controller || !stored)
    return;
  guarded([&] {
    if (!stored->done())
      return;
    // The editor stays open after a template is stored. The new template id takes the place of the
    // message reference, except under qelEdition_, where it is left empty.
    controller->completeProcessingOfMessage(qelEdition_ ? HString() : stored->templateId(), HString(),
                                            Controller::ResponseOkRestore, HString());
  });
}
