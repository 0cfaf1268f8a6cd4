// The end of a phase of the editor: the desktop's answer to a reported action, and what comes
// next when one of the message's windows has closed.
#include <kytedit/KytMWMessageProcessingController.h>

#include "ControllerFailures.h"

#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/WaitPointer.h>

#include <haldenui/HResourceId.h>
#include <kytprim/Literals.h>

#include <halden/HException.h>

using namespace kytedit;

namespace {

constexpr const char* checkTemplate = "KytMActCheckTemplate";
constexpr const char* resources = "kytresus";
constexpr int confirmationTitle = 14885; // says what was done, not a check
constexpr int failureTitleText = 14809;
constexpr int templateFailureTitle = 14879;

// The action part of the success message; 0 for an action without one.
int successText(KytMWMessageProcessingController::UserAction action) {
  using C = KytMWMessageProcessingController;
  switch (action) {
  case C::Accept:
  case C::AcceptWithParm:
    return 14810;
  case C::Save:
    return 14811;
  case C::Reject:
    return 14812;
  case C::Requeue:
    return 14813;
  case C::Delete:
    return 14814;
  case C::DeleteByRouting:
    return 14820;
  case C::MoveTo:
    return 14821;
  case C::RouteToEdit:
    return 14822;
  case C::CopyToPrint:
    return 14823;
  case C::RouteToTelex:
    return 14824;
  case C::Replace:
    return 14825;
  case C::Authenticate:
    return 14881;
  case C::MarkAsFailed:
    return 14882;
  default:
    return 0;
  }
}

HString resourceText(int id) { return HResourceId(static_cast<unsigned long>(id), resources).string(); }

void showOk(HFrameWindow* owner, const HString& title, const HString& text) {
  KytCMessageBox box(owner);
  box.setTitle(title.c_str());
  box.show(text.c_str(), HMessageBox::okButton | HMessageBox::informationIcon, 0);
}

} // namespace

void KytMWMessageProcessingController::focusCurrentView() {
  if (currentView_ == FormattedView && formattedView_)
    formattedView_->setFocusToCurrentControl();
  else if (currentView_ == TextView && textView_)
    textView_->setFocusToCurrentControl();
}

void KytMWMessageProcessingController::giveWindowsBack() {
  HFrameWindow* front = frontWindow();
  // The report disabled it; unlocking covers only the windows the processing object knows.
  resetPointer(front);
  lockMessageWindows(0);
  for (KytMWControllerWindow* other : {static_cast<KytMWControllerWindow*>(zantoDataView_),
                                       static_cast<KytMWControllerWindow*>(envelopeView_)})
    if (other)
      other->frame().setWaitPointer(false);
  if (currentView_ == NoView) {
    if (front)
      front->setFocus();
  } else {
    focusCurrentView();
  }
}

HString KytMWMessageProcessingController::failureTitle() const {
  const bool templates = (queueRelatedData_ && queueRelatedData_->contains(HString(checkTemplate))) ||
                         messageProcessed_ == SaveAsTemplate;
  return resourceText(templates ? templateFailureTitle : failureTitleText);
}

void KytMWMessageProcessingController::completeProcessingOfMessage(HString name, HString detail, Response response,
                                                                   HString text) {
  try {
    if (response == ResponseOkLeave || response == ResponseOkRestore) {
      if (messageProcessed_ == CancelSelectMessageType)
        return;
      if (messageProcessed_ != Cancel) {
        HString shown;
        if (queueRelatedData_ && queueRelatedData_->contains(HString(checkTemplate))) {
          if (messageProcessed_ == Save)
            shown = getErrorMessage(editorMessages, 2010, {name});
          else if (messageProcessed_ == Delete)
            shown = getErrorMessage(editorMessages, 2012, {name});
        } else if (messageProcessed_ == SaveAsTemplate) {
          shown = getErrorMessage(editorMessages, 2005, {name});
        } else {
          const HString action = resourceText(successText(messageProcessed_));
          if (detail.isEmpty())
            shown = getErrorMessage(editorMessages, 2003, {action});
          else
            shown = !text.isEmpty() ? text : getErrorMessage(editorMessages, 2004, {action, detail});
        }
        KytCProfile* settings = profile();
        const bool confirm = settings && (response == ResponseOkLeave ? settings->isConfirmOnOKLeave()
                                                                      : settings->isConfirmOnOKRestore());
        if (confirm && !shown.isEmpty())
          showOk(frontWindow(), resourceText(confirmationTitle), shown);
      }
      giveWindowsBack();
      if (response == ResponseOkLeave)
        enableMessageViewedSuccessfully(1);
    } else if (response == ResponseError) {
      const HString title = failureTitle();
      if (messageProcessed_ != CancelSelectMessageType)
        giveWindowsBack();
      showOk(frontWindow(), title, text);
    } else if (response == ResponseRestore) {
      giveWindowsBack();
    }
  } catch (...) {
    try {
      giveWindowsBack();
    } catch (...) {
    }
    throwInternalError(HString(10));
  }
}

void KytMWMessageProcessingController::completeProcessingOnError(HString, HString, Response, HString text) {
  try {
    showOk(frontWindow(), failureTitle(), text);
    giveWindowsBack();
    enableMessageViewedSuccessfully(1);
  } catch (...) {
    try {
      giveWindowsBack();
    } catch (...) {
    }
    throwInternalError(HString(10));
  }
}

void KytMWMessageProcessingController::returnToCaller() {
  shownOnFailure(*this, 28, owningWindow_, [&] {
    if (selectMessageTypeClosed_) {
      openSelectMessageType_ = false;
      selectMessageTypeClosed_ = false;
      enableMessageChanged(HString(), 0, 1);
      if (messageTypeSelected_) {
        messageTypeSelected_ = false;
        if (formattingErrorMessage_.isEmpty())
          enableOpenFormattedView(1);
        else
          enableOpenTextView(1);
      } else {
        setMessageProcessed(CancelSelectMessageType);
      }
    } else if (formattedViewClosed_ || textViewClosed_) {
      // A view closed for a switch opens the other one.
      const bool formatted = formattedViewClosed_;
      // A closed text view goes once its close is done, and with it its registration; the next
      // switch makes a new one.
      if (!formatted && textView_)
        textView_->frame().deleteWhenClosed();
      (formatted ? openFormattedView_ : openTextView_) = false;
      (formatted ? formattedViewClosed_ : textViewClosed_) = false;
      if (messageViewedSuccessfully_) {
        messageViewedSuccessfully_ = false;
        if (formatted && userAction_ == SwitchToTextView)
          enableOpenTextView(1);
        else if (!formatted && userAction_ == SwitchToFormattedView)
          enableOpenFormattedView(1);
      }
    } else if (zantoDataViewClosed_) {
      openZantoDataView_ = false;
      zantoDataViewClosed_ = false;
      focusCurrentView();
      if (automaticPopupOfCommentAfterReject_) {
        enableAutomaticPopupOfCommentAfterReject(0);
        if (zantoDataView_)
          setPointerToWait(&zantoDataView_->frame());
        setUserAction(Reject);
      }
      setZantoDataViewAvailable(nullptr);
    } else if (envelopeViewClosed_) {
      openEnvelopeView_ = false;
      envelopeViewClosed_ = false;
      setEnvelopeViewAvailable(nullptr);
      focusCurrentView();
    }
  });
}
