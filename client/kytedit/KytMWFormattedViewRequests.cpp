// The body window's requests: the value being typed taken over, a waiting window brought
// forward, the close and delete questions, the check, the print and the user action passed on;
// and the save-check file that records each check.
#include <kytedit/KytMWFormattedViewWindow.h>

#include "ControllerFailures.h"
#include "PartConnections.h"

#include <kytedit/KytMWMessageProcessingController.h>

#include <halden/HException.h>
#include <haldenui/HButtons.h>
#include <haldenui/HMenu.h>
#include <haldenui/HResourceId.h>
#include <kytdata/KytMAPI.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/Literals.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCProfile.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using C = KytMWMessageProcessingController;
using W = KytMWFormattedViewWindow;

enum : unsigned long {
  leaveTitle = 14802, checkTitle = 14808, deleteTitle = 14816,
  leaveMessageQuestion = 2001, deleteMessageQuestion = 2002, messageCorrect = 2006, templateCorrect = 2011,
  deleteTemplateQuestion = 2013, leaveTemplateQuestion = 2014
};

struct RequestRow {
  W::UserRequest request;
  C::UserAction action;
  // The menu entry that must be enabled for the request to go on; 0: none.
  unsigned long item;
};

constexpr RequestRow requestRows[] = {
    {W::acceptRequest, C::Accept, W::acceptItem},
    {W::acceptWithParmRequest, C::AcceptWithParm, 0},
    {W::cancelRequest, C::Cancel, 0},
    {W::deleteRequest, C::Delete, 0},
    {W::deleteByRoutingRequest, C::DeleteByRouting, 0},
    {W::moveToRequest, C::MoveTo, 0},
    {W::authenticateRequest, C::Authenticate, 0},
    {W::markAsFailedRequest, C::MarkAsFailed, 0},
    {W::rejectRequest, C::Reject, W::rejectItem},
    {W::replaceRequest, C::Replace, 0},
    {W::requeueRequest, C::Requeue, 0},
    {W::routeToEditRequest, C::RouteToEdit, 0},
    {W::copyToPrintRequest, C::CopyToPrint, 0},
    {W::routeToTelexRequest, C::RouteToTelex, W::routeToTelexItem},
    {W::saveRequest, C::Save, W::saveItem},
    {W::saveAsTemplateRequest, C::SaveAsTemplate, 0},
    {W::printRequest, C::Print, 0},
};

const std::string boxLine(77, '=');

} // namespace

void KytMWFormattedViewWindow::unlockWindows() {
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    controller->lockMessageWindows(0);
}

bool KytMWFormattedViewWindow::redirectedToWaitingWindow() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller)
    return false;
  KytMWMessagePartWindow* waiting = nullptr;
  if (KytMWZantoDataViewWindow* related = controller->zantoDataViewAvailable(); related && !related->isEnabled())
    waiting = related;
  else if (KytMWEnvelopeViewWindow* envelopes = controller->envelopeViewAvailable(); envelopes && !envelopes->isEnabled())
    waiting = envelopes;
  if (!waiting)
    return false;
  waiting->positionOnSiblings();
  waiting->setFocusToCurrentControl();
  return true;
}

// The window is locked while a request runs: it is enabled for the time of the box.
int KytMWFormattedViewWindow::askQuestion(unsigned long titleText, unsigned long text) {
  const bool wasEnabled = isEnabled();
  enable();
  KytCMessageBox box(this);
  box.setTitle(HResourceId(titleText, "kytresus"));
  const HMessageBox::Response answer =
      box.show(getErrorMessage(kytedit::editorMessages, static_cast<int>(text)).c_str(),
               HMessageBox::yesNoButton | HMessageBox::warningIcon | HMessageBox::defButton2, 0);
  if (!wasEnabled)
    disable();
  return answer == HMessageBox::yes;
}

int KytMWFormattedViewWindow::askLeave() {
  return askQuestion(leaveTitle, isTemplate() ? leaveTemplateQuestion : leaveMessageQuestion);
}

void KytMWFormattedViewWindow::setUserAction(UserRequest request) {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller || userActionProcessing_ || !isEnabled() || redirectedToWaitingWindow())
    return;
  enableUserActionProcessing(1);
  readCurrentControl();
  if (isReadCurrentControlFailed()) {
    positionOnSiblings();
    setFocusToCurrentControl();
    enableReadCurrentControlFailed(0);
    enableUserActionProcessing(0);
    unlockWindows();
    return;
  }
  C::UserAction action = C::NoAction;
  for (const RequestRow& row : requestRows)
    if (row.request == request) {
      unsigned long item = row.item;
      if (request == saveRequest && isTemplate())
        item = saveTemplateItem;
      if (!item || menuBar_->menuItem(id() + item).isEnabled())
        action = row.action;
    }
  if (request == rejectRequest && action != C::NoAction) {
    // The comment is asked first; the host-data window completes the reject, the windows stay locked.
    controller->enableAutomaticPopupOfCommentAfterReject(1);
    if (KytMWZantoDataViewWindow* related = controller->zantoDataViewAvailable()) {
      related->setFocusToCurrentControl();
      related->enable();
      related->show();
    } else {
      controller->showZantoRelatedData();
    }
    enableUserActionProcessing(0);
    return;
  }
  if (action != C::NoAction)
    controller->setUserAction(action);
  else
    unlockWindows();
  enableUserActionProcessing(0);
}

void KytMWFormattedViewWindow::checkMessage() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller || userActionProcessing_)
    return;
  enableUserActionProcessing(1);
  try {
    readCurrentControl();
    if (isReadCurrentControlFailed()) {
      enableReadCurrentControlFailed(0);
    } else if (!controller->checkMessageBody(0, 1)) {
      SaveCheck(0);
    } else {
      SaveCheck(1);
      if (controller->checkMessageEnvelopesInBackground(1)) {
        // A check from the keyboard runs with the window enabled, and so it stays.
        const bool wasEnabled = isEnabled();
        enable();
        KytCMessageBox box(this);
        box.setTitle(HResourceId(checkTitle, "kytresus"));
        box.show(getErrorMessage(kytedit::editorMessages, isTemplate() ? templateCorrect : messageCorrect).c_str(),
                 HMessageBox::okButton | HMessageBox::informationIcon, 0);
        if (!wasEnabled)
          disable();
      }
    }
  } catch (const HException& e) {
    enableUserActionProcessing(0);
    unlockWindows();
    showException(e);
    return;
  }
  enableUserActionProcessing(0);
  unlockWindows();
}

int KytMWFormattedViewWindow::confirmClose() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!isEnabled()) {
    positionOnSiblings();
    setFocus();
    return 0;
  }
  if (!controller)
    return 1;
  controller->enableMessageBodyViewClosing(1);
  if (!controller->closeDependentWindows() || userActionProcessing_) {
    controller->enableMessageBodyViewClosing(0);
    return 0;
  }
  enableUserActionProcessing(1);
  int result = 0;
  if (!controller->isMessageChanged() && !controller->isMessageBodyChanged(this)) {
    result = 1;
    controller->setUserAction(C::Cancel);
    enableUserActionProcessing(0);
  } else {
    KytCProfile* settings = profile();
    const bool leave = !(settings && settings->isConfirmOnCancelLeave()) || askLeave();
    if (leave) {
      result = 1;
      controller->enableMessageChanged("", 0, 1);
      controller->setUserAction(C::Cancel);
      enableUserActionProcessing(0);
    } else {
      enableUserActionProcessing(0);
      unlockWindows();
      setFocusToCurrentControl();
    }
  }
  controller->enableMessageBodyViewClosing(0);
  return result;
}

void KytMWFormattedViewWindow::confirmDelete(int byRouting) {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller || userActionProcessing_ || redirectedToWaitingWindow())
    return;
  enableUserActionProcessing(1);
  if (!currentControlTakenOver()) {
    enableUserActionProcessing(0);
    unlockWindows();
    return;
  }
  positionOnSiblings();
  if (askQuestion(deleteTitle, isTemplate() ? deleteTemplateQuestion : deleteMessageQuestion)) {
    controller->setUserAction(byRouting ? C::DeleteByRouting : C::Delete);
  } else {
    unlockWindows();
    setFocusToCurrentControl();
  }
  enableUserActionProcessing(0);
}

void KytMWFormattedViewWindow::formatPrintout() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  auto printEntriesOn = [this] {
    menuBar_->enableItem(id() + printItem, true);
    menuBar_->enableItem(id() + printTemplateItem, true);
  };
  if (!controller) {
    printEntriesOn();
    return;
  }
  if (!userActionProcessing_) {
    if (redirectedToWaitingWindow()) {
      printEntriesOn();
      return;
    }
    enableUserActionProcessing(1);
  }
  try {
    if (!currentControlTakenOver()) {
      enableUserActionProcessing(0);
      unlockWindows();
      printEntriesOn();
      return;
    }
    // The entries come back with the controller's "message printed".
    controller->formatPrintout(0, "");
  } catch (const HException& e) {
    enableUserActionProcessing(0);
    unlockWindows();
    printEntriesOn();
    showException(e);
    return;
  }
  enableUserActionProcessing(0);
  unlockWindows();
}

int KytMWFormattedViewWindow::clickPushButton(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
  case 'A': pushButton(acceptButton).click(); return 1;
  case 'C':
    // Only one of the two is visible; a hidden one is disabled and clicks to nothing.
    pushButton(cancelMessageButton).click();
    pushButton(cancelTemplateButton).click();
    return 1;
  case 'H': pushButton(helpButton).click(); return 1;
  case 'R': pushButton(rejectButton).click(); return 1;
  case 'S': pushButton(saveButton).click(); return 1;
  case 'X': pushButton(routeToTelexButton).click(); return 1;
  default: return 0;
  }
}

void KytMWFormattedViewWindow::SaveCheck(int passed) {
  const char* name = std::getenv("ZANTO_SAVE_CHECK");
  if (!name || !*name)
    return;
  std::ofstream out(name, std::ios::out | std::ios::app | std::ios::binary);
  if (!out)
    return;
  out << '\n' << boxLine << "\n| Message in default network format"
      << std::string(77 - 35 - 1, ' ') << "|\n" << boxLine << '\n';
  KytMWMessageProcessingController* controller = messageProcessingController();
  KytMAPI* body = controller ? controller->messagePartData(KytMWMessageProcessingController::bodyPartName) : nullptr;
  HString text, error;
  if (body && body->mapToNet(text, "", error))
    out << text.std();
  else
    out << "Mapping failed : " << error.std();
  if (!passed) {
    out << '\n' << boxLine << "\n| Error found in message" << std::string(77 - 24 - 1, ' ') << "|\n" << boxLine;
    if (KytAPIMPMessageErrorList* errors = controller ? controller->checkingErrorBodyMessageList() : nullptr) {
      HString printed;
      errors->print(printed);
      out << printed.std();
    }
  }
}

void KytMWFormattedViewWindow::makeRequestConnections() {
  const std::pair<unsigned long, UserRequest> items[] = {
      {acceptItem, acceptRequest}, {acceptWithParmItem, acceptWithParmRequest}, {rejectItem, rejectRequest},
      {routeToEditItem, routeToEditRequest}, {copyToPrintItem, copyToPrintRequest},
      {routeToTelexItem, routeToTelexRequest}, {moveToItem, moveToRequest}, {authenticateItem, authenticateRequest},
      {markAsFailedItem, markAsFailedRequest}, {saveItem, saveRequest}, {saveAsTemplateItem, saveAsTemplateRequest},
      {replaceItem, replaceRequest}, {requeueItem, requeueRequest}, {saveTemplateItem, saveRequest}};
  for (const auto& [item, request] : items)
    onCommand(item, [this, request = request] { setUserAction(request); });
  for (unsigned long item : {checkItem, checkTemplateItem})
    onCommand(item, [this] { checkMessage(); });
  for (unsigned long item : {printItem, printTemplateItem})
    onCommand(item, [this, item] {
      menuBar_->enableItem(id() + item, false);
      formatPrintout();
    });
  onCommand(deleteMessageItem, [this] { confirmDelete(0); });
  onCommand(deleteByRoutingItem, [this] { confirmDelete(1); });
  onCommand(deleteTemplateItem, [this] { confirmDelete(0); });
  for (unsigned long item : {closeMessageItem, closeTemplateItem})
    onCommand(item, [this] { confirmClose(); });

  const std::pair<unsigned long, std::function<void()>> buttons[] = {
      {acceptButton, [this] { setUserAction(acceptRequest); }},
      {routeToTelexButton, [this] { setUserAction(routeToTelexRequest); }},
      {saveButton, [this] { setUserAction(saveRequest); }},
      {rejectButton, [this] { setUserAction(rejectRequest); }},
      {cancelMessageButton, [this] { confirmClose(); }},
      {cancelTemplateButton, [this] { confirmClose(); }}};
  for (const auto& [button, action] : buttons) {
    pushButton(button).enableNotification();
    connections().add(kytedit::onEvent(pushButton(button), HButton::buttonClickId,
                                       [action = action](const HNotificationEvent&) { action(); }));
  }
}

void KytMWFormattedViewWindow::announceMinimize() { notify(KytMWControllerWindow::minimizeEventId, HEventData(true)); }
