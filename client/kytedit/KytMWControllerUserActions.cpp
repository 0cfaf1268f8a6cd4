// The user's final action on the message: which actions are checked first, which are mapped
// back to network text, the question that offers an alternative when the check fails, the
// customer's completion exit, and the report to the desktop.
#include <kytedit/KytMWMessageProcessingController.h>

#include "ControllerFailures.h"

#include <kytcore/KytAPIMessage.h>
#include <kytcust/CustomerExits.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytrulex/CustomerExitFrame.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/WaitPointer.h>

#include <kytprim/Literals.h>

#include <halden/HException.h>

using namespace kytedit;

namespace {

using Controller = KytMWMessageProcessingController;

constexpr const char* actReject = "KytMActReject";
constexpr const char* actRouteToEdit = "KytMActRouteToEdit";
constexpr const char* actSave = "KytMActSave";
constexpr const char* telexEnvelope = "envTelex";

bool isMapGroup(Controller::UserAction action) {
  switch (action) {
  case Controller::MoveTo:
  case Controller::Replace:
  case Controller::Requeue:
  case Controller::RouteToEdit:
  case Controller::CopyToPrint:
  case Controller::Authenticate:
  case Controller::MarkAsFailed:
  case Controller::Save:
  case Controller::SaveAsTemplate:
    return true;
  default:
    return false;
  }
}

} // namespace

void KytMWMessageProcessingController::report(UserAction action, HString& exitText) {
  if (!callUserExitMPCompleted(action, exitText)) {
    lockMessageWindows(0);
    return;
  }
  setMessageProcessed(action);
}

void KytMWMessageProcessingController::mapAndReport(UserAction action, HString& exitText) {
  HFrameWindow* body = formattedView_ ? &formattedView_->frame() : nullptr;
  if (!mapMessageToNet(body)) {
    showException(HException(formattingErrorMessage_.c_str(), 0), body);
    lockMessageWindows(0);
    return;
  }
  report(action, exitText);
}

KytMWMessageProcessingController::UserAction
KytMWMessageProcessingController::askForAlternative(const char* insert) {
  const HSet<HString>* keys = queueRelatedData_;
  auto has = [keys](const char* key) { return keys && keys->contains(HString(key)); };
  UserAction alternative = Cancel;
  int text = 2018;
  HMessageBox::Style buttons = HMessageBox::okButton;
  HString error;
  if (has(actReject)) {
    alternative = Reject, text = 2016, buttons = HMessageBox::yesNoButton | HMessageBox::defButton2;
  } else if (has(actRouteToEdit) && processing_ && processing_->containsEnvelope(telexEnvelope, error)) {
    alternative = RouteToEdit, text = 2015, buttons = HMessageBox::yesNoButton | HMessageBox::defButton2;
  } else if (has(actSave)) {
    alternative = Save, text = 2017, buttons = HMessageBox::yesNoButton | HMessageBox::defButton1;
  }
  HFrameWindow* owner = currentView_ == FormattedView ? (formattedView_ ? &formattedView_->frame() : nullptr)
                                                       : (textView_ ? &textView_->frame() : nullptr);
  KytCMessageBox box(owner);
  const HMessageBox::Response answer =
      box.show(getErrorMessage(editorMessages, text, {HString(insert)}).c_str(), buttons | HMessageBox::errorIcon, 0);
  if (owner && HWindow::isValid(owner))
    owner->setFocus();
  return answer == HMessageBox::yes ? alternative : Cancel;
}

KytMWMessageProcessingController::UserAction
KytMWMessageProcessingController::checkThenMapAndReport(UserAction action, HString& exitText) {
  KytCProfile* settings = profile();
  int popUp = 1;
  if (settings)
    popUp = action == RouteToTelex ? settings->isPopUpCheckingErrorsOnRouteToTelex()
                                   : settings->isPopUpCheckingErrorsOnAccept();
  const char* insert = nullptr;
  if (!checkMessageBody(0, popUp))
    insert = "body";
  else if (!checkMessageEnvelopesInBackground(popUp))
    insert = "envelopes";
  if (!insert) {
    mapAndReport(action, exitText);
    return action;
  }
  if (popUp) {
    // The checking-errors dialog shows the errors; the user goes on editing.
    lockMessageWindows(0);
    return action;
  }
  const UserAction answer = askForAlternative(insert);
  if (answer == Cancel || answer == Reject)
    setMessageProcessed(answer);
  else
    mapAndReport(answer, exitText);
  return answer;
}

void KytMWMessageProcessingController::setUserAction(UserAction action) {
  HString exitText;
  UserAction stored = action;
  switch (action) {
  case Accept:
  case AcceptWithParm:
  case RouteToTelex:
    stored = checkThenMapAndReport(action, exitText);
    break;
  case Delete:
  case DeleteByRouting:
  case Reject:
    report(action, exitText);
    break;
  case Cancel:
  case CancelSelectMessageType:
    setMessageProcessed(action);
    break;
  case Print:
    if (queueRelatedData_) {
      queueRelatedData_->add(HString(queuePrint));
      if (!environment_.isEmpty())
        queueRelatedData_->add(environment_);
    }
    report(action, exitText);
    break;
  case SwitchToTextView:
  case SwitchToFormattedView:
    enableKeepDependentWindows(1);
    enableMessageViewedSuccessfully(1);
    break;
  default:
    if (isMapGroup(action)) {
      if (action == Save) {
        closeCheckingErrorsDialog(formattedView_);
        closeCheckingErrorsDialog(envelopeView_);
      }
      mapAndReport(action, exitText);
    }
    break;
  }
  userAction_ = stored;
  notifyObservers(userActionId);
}

int KytMWMessageProcessingController::callUserExitMPCompleted(const UserAction action, HString& text) {
  HString body = message_ ? message_->body() : HString();
  const HSet<CustomerQueueAttribute> kinds =
      mapQueueAttributesToCustomer(queueRelatedData_ ? *queueRelatedData_ : HSet<HString>());
  const CustomerExitResult result =
      callCustomerExit<decltype(&KytXUserMessageProcessingCompleted)>(customer_exit::messageProcessingCompleted, text,
                                                                       processing_.get(), mapUserActionToCustomer(action),
                                                                       kinds, body, text);
  if (result == customer_exit::rejected) {
    showException(HException(text.c_str(), 0), formattedView_ ? &formattedView_->frame() : nullptr);
    return 0;
  }
  // The exit may have changed the body.
  if (message_)
    message_->setBody(body);
  return 1;
}

HFrameWindow* KytMWMessageProcessingController::frontWindow() const {
  KytMWControllerWindow* front = currentView_ == FormattedView ? static_cast<KytMWControllerWindow*>(formattedView_)
                                 : currentView_ == TextView    ? static_cast<KytMWControllerWindow*>(textView_)
                                                               : static_cast<KytMWControllerWindow*>(selectionDialog_);
  return front ? &front->frame() : nullptr;
}

void KytMWMessageProcessingController::setMessageProcessed(UserAction action) {
  guardedOperation(23, [&] {
    messageProcessed_ = action;
    if (action != NoAction) {
      setPointerToWait(frontWindow());
      for (KytMWControllerWindow* other : {static_cast<KytMWControllerWindow*>(zantoDataView_),
                                           static_cast<KytMWControllerWindow*>(envelopeView_)})
        if (other)
          other->frame().setWaitPointer(true);
    }
    notifyObservers(messageProcessedId);
  });
}
