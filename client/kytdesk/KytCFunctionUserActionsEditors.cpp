// What the choices and answers do with the function's editors: the messages in process, their
// windows, and the editor's start on a message the host gave.
#include <kytdesk/KytCFunction.h>

#include "FunctionActions.h"

#include <kytdesk/KytCActiveMessage.h>

#include <kytconn/KytAPIMessageQueueing.h>
#include <kytedit/KytMWTemplateList.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCProfile.h>

#include <vector>

using namespace kytdesk_actions;
using V = KytCFunctionView;

namespace {

// A copy: closing an editor may change the function's list.
std::vector<KytCActiveMessage*> copyOf(const KytCActiveMessages& messages) {
  std::vector<KytCActiveMessage*> copy;
  for (KytCActiveMessage* message : messages)
    copy.push_back(message);
  return copy;
}

} // namespace

int KytCFunction::isMessageStarted(KytAPIMessageListEntry* entry) {
  if (!entry)
    return 0;
  for (KytCActiveMessage* message : copyOf(activeMessages_))
    if (KytCActiveMessage::key(*message) == entry->messageId())
      return 1;
  return 0;
}

KytCFunction& KytCFunction::restoreView(KytAPIMessageListEntry* entry) {
  for (KytCActiveMessage* message : copyOf(activeMessages_)) {
    if (KytCActiveMessage::key(*message) != entry->messageId())
      continue;
    if (message->isValid() && message->mpc())
      message->mpc()->restoreViews();
    break;
  }
  return *this;
}

bool KytCFunction::restoreCreateInProgress() {
  bool found = false;
  for (KytCActiveMessage* message : copyOf(activeMessages_)) {
    if (!KytCActiveMessage::key(*message).isEmpty() || !message->isValid())
      continue;
    if (message->mpc())
      message->mpc()->restoreViews();
    found = true;
  }
  return found;
}

void KytCFunction::actOnEditorWindows(std::uint8_t action, HCnrObj* object) {
  KytCFunctionView& view = *view_.target();
  const std::vector<KytCActiveMessage*> messages = copyOf(activeMessages_);
  if (action == V::MinimizeAll || action == V::RestoreAll) {
    for (KytCActiveMessage* message : messages)
      if (KytMWMessageProcessingController* mpc = message->mpc())
        action == V::MinimizeAll ? mpc->minimizeViews() : mpc->restoreViews();
    return;
  }
  if (action == V::CloseAll) {
    if (!view.isClosing()) {
      view.enableClosing(1);
      view.closeAllViews(1);
      view.enableClosing(0);
    }
    return;
  }
  if (!object)
    return;
  const std::vector<HCnrObj*> chosen =
      object->isSelected() ? view.messageListContainer().selectedObjects() : std::vector<HCnrObj*>{object};
  bool closed = false;
  for (HCnrObj* each : chosen) {
    KytCMessageListEntry* entry = entryOf(each);
    if (!entry)
      continue;
    for (KytCActiveMessage* message : messages) {
      KytMWMessageProcessingController* mpc = message->mpc();
      if (!mpc || KytCActiveMessage::key(*message) != entry->messageId())
        continue;
      if (action == V::CloseSelected) {
        if (mpc->closeViews()) {
          message->enableValid(0);
          closed = true;
        }
        continue;
      }
      action == V::MinimizeSelected ? mpc->minimizeViews() : mpc->restoreViews();
      break;
    }
  }
  // The finished ones are dropped when the window raises its event in a later turn.
  if (closed)
    KytCPostHandler::postNotification(view, view, V::messageListSequenceModifiedId);
}

void KytCFunction::startEditor(std::uint8_t action) {
  const HString printTime = getPrintTime();
  KytMWMessageProcessingController* mpc = mpcFactory_.create();
  // The active message made with the controller owns the queueing object from now on.
  KytAPIMessageQueueing* queueing = takeMessageQueueing().release();
  if (!mpc || !queueing)
    return;
  mpc->createMessageProcessingAPI(workingStorage_, server_.target(), user_.target(), anchors_);
  mpc->setMessageApplicationList(applications_);
  setAllowedUserActions(*mpc, queueing->functionId());
  auto* message = new KytAPIMessage(queueing->message());
  KytCProfile* profile = profile_.target();
  mpc->setPrintInformation(queueing->functionId(), printTime,
                           profile ? static_cast<unsigned long>(profile->printLinesPerPage()) : 0);
  mpc->setMessage(message);
  switch (action) {
  case V::Display:
    mpc->displayMessage();
    break;
  case V::Create:
    mpc->createMessage();
    break;
  case V::Edit:
    mpc->editMessage(user_.target());
    break;
  case V::Retype:
    mpc->retypeMessage();
    break;
  case V::Authorize:
    mpc->authorizeMessage();
    break;
  default:
    mpc->dispatchMessage();
    break;
  }
}

void KytCFunction::forgetActiveMessage() { activeMessage_.setTarget(nullptr); }

void KytCFunction::invalidateActiveMessage() {
  if (KytCActiveMessage* message = activeMessage_.target())
    message->enableValid(0);
}

void KytCFunction::forgetEditorStart() { mpc_.setTarget(nullptr); }
