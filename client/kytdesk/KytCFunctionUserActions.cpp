// The operator's choice in the function window: what it applies to, whether it may run, the
// operator's confirmation, and the first host request with the desktop's audit record.
#include <kytdesk/KytCFunction.h>

#include "FunctionActions.h"

#include <haldenui/HResourceId.h>
#include <kytconn/KytAPIMessageQueueing.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytsvc/KytCMessageBox.h>

#include <algorithm>

using namespace kytdesk_actions;
using V = KytCFunctionView;
using MPC = KytMWMessageProcessingController;

namespace {

bool contains(const HCnrCtl& container, HCnrObj* object) {
  const std::vector<HCnrObj*> objects = container.objects();
  return std::find(objects.begin(), objects.end(), object) != objects.end();
}

} // namespace

KytCFunction& KytCFunction::processUserAction() {
  KytCFunctionView* view = view_.target();
  if (!view || !view->isEnabled())
    return *this;
  retired_.clear();
  // Refused before the choice is taken: the running steps keep their mode and go on.
  if (!pending_.empty()) {
    messageBox()->show(KytAPIMessageText(refused, library), 0);
    return *this;
  }
  view->setActiveUserAction(view->userAction());
  const std::uint8_t action = view->activeUserAction();
  KytCMessageListContainer& container = view->messageListContainer();
  HCnrObj* object = container.cursoredObject();
  if (view->cursorReset()) {
    const std::vector<HCnrObj*> selected = container.selectedObjects();
    if (selected.empty())
      return *this;
    object = selected.front();
    view->clearCursorReset();
  }
  if (action != V::Create && action != V::Templates) {
    const long shown = static_cast<long>(container.objectCount()) - view->messageListFilterCounter().value() -
                       view->hiddenMessages().value();
    if (shown == 0)
      return *this;
    if (object && object->isHidden()) {
      container.setInUse(object, false);
      return *this;
    }
  } else if (object && object->isHidden()) {
    container.setInUse(object, false);
  }

  switch (action) {
  case V::NoAction:
    if (KytCMessageListEntry* entry = entryOf(object); entry && isMessageStarted(entry))
      restoreView(entry);
    else if (object)
      container.setInUse(object, false);
    break;
  case V::Display:
  case V::Edit:
  case V::Retype:
  case V::Authorize:
  case V::Dispatch:
    startSingleMessage(action, object);
    break;
  case V::Create:
    startCreate();
    break;
  case V::Templates:
    openTemplateListView();
    break;
  case V::MinimizeAll:
  case V::RestoreAll:
  case V::CloseAll:
  case V::MinimizeSelected:
  case V::RestoreSelected:
  case V::CloseSelected:
    actOnEditorWindows(action, object);
    break;
  default:
    if (isSelectionAction(action))
      startSelection(action, object);
    break;
  }
  // The dialog lives only for the choice it was opened for.
  selectQueueView_.reset();
  return *this;
}

void KytCFunction::startSingleMessage(std::uint8_t action, HCnrObj* object) {
  KytCMessageListEntry* entry = entryOf(object);
  if (!entry)
    return;
  // A message already in an editor is never fetched twice.
  if (isMessageStarted(entry)) {
    restoreView(entry);
    return;
  }
  KytCFunctionView& view = *view_.target();
  if ((action == V::Retype || action == V::Authorize) && !entry->isSequentialOperationAllowed()) {
    view.messageListContainer().setInUse(object, false);
    return;
  }
  view.messageListContainer().setInUse(object, true);
  const char* kind = action == V::Display  ? MPC::queueDisplay
                     : action == V::Edit   ? MPC::queueEdit
                     : action == V::Retype ? MPC::queueRetype
                     : action == V::Authorize ? MPC::queueAuthorize
                                              : MPC::queueDispatch;
  guarded(nullptr, [&] {
    view.indicateApiCriticalActive();
    messageListEntry_ = entry;
    messageQueueingFactory_.create();
    view.buildStatusLine(KytAPIMessageText(retrieving, library, entry->messageInfo1()));
    queueing_->setAuditInfo(audit(MPC::queueAttributeAsString(kind)));
    queueing_->retrieve(action == V::Display ? NOLOCK : LOCK);
  });
}

void KytCFunction::startCreate() {
  // One new message at a time: the editor of the one being made comes back instead.
  if (restoreCreateInProgress())
    return;
  KytCFunctionView& view = *view_.target();
  const HString functionId = functions_.begin() != functions_.end() ? functions_.begin()->id() : id_.text();
  KytAPIMessageListEntry entry(functionId, "");
  guarded(nullptr, [&] {
    view.indicateApiCriticalActive();
    messageListEntry_ = &entry;
    messageQueueingFactory_.create();
    view.buildStatusLine(KytAPIMessageText(obtainingNew, library));
    queueing_->getNew();
  });
  messageListEntry_ = nullptr;
}

bool KytCFunction::chooseQueue(std::uint8_t action, HCnrObj* object) {
  if (action != V::Print && action != V::MoveTo)
    return true;
  KytAPIUser* user = user_.target();
  queueChoices_ = KytAPIItemList();
  if (action == V::Print) {
    KytCMessageListEntry* entry = entryOf(object);
    if (user && entry)
      if (const KytAPIFunctionListEntry* function = user->functions().locate(entry->functionId()))
        queueChoices_ = function->printQueues();
    if (queueChoices_.isEmpty() && user)
      queueChoices_ = user->printQueues();
    if (queueChoices_.isEmpty()) {
      // This host edition prints without a queue name.
      if (serverType_) {
        chosenQueue_.setText("");
        return true;
      }
      messageBox()->show(KytAPIMessageText(noPrintQueue, library), 0);
      return false;
    }
  } else {
    if (user)
      queueChoices_ = user->moveToQueues();
    if (queueChoices_.isEmpty()) {
      messageBox()->show(KytAPIMessageText(noMoveQueue, library), 0);
      return false;
    }
  }
  if (KytCSelectQueueView::isActive()) {
    messageBox()->show(KytAPIMessageText(refused, library), 0);
    return false;
  }
  KytCProfileForFunction* settings = profileForFunction_.target();
  setQueueList(&queueChoices_);
  setQueueDialogPrompt(HResourceId(action == V::Print ? printPrompt : moveToPrompt).string());
  chosenQueueIndex_.setValue(!settings ? 0
                             : action == V::Print ? settings->selectCopyToPrintIndex()
                                                  : settings->selectMoveToIndex());
  chosenQueue_.setText("");
  selectQueueViewFactory_.create();
  if (chosenQueue_.text().isEmpty())
    return false;
  if (settings) {
    if (action == V::Print)
      settings->setSelectCopyToPrintIndex(chosenQueueIndex_.value());
    else
      settings->setSelectMoveToIndex(chosenQueueIndex_.value());
  }
  return true;
}

void KytCFunction::startSelection(std::uint8_t action, HCnrObj* object) {
  if (!object)
    return;
  if (!chooseQueue(action, object))
    return;
  KytCFunctionView& view = *view_.target();
  KytCMessageListContainer& container = view.messageListContainer();
  if (action != V::Delete && !contains(container, object)) {
    messageBox()->show(KytAPIMessageText(notInList, library), 0);
    return;
  }
  const std::vector<HCnrObj*> chosen =
      object->isSelected() ? container.selectedObjects() : std::vector<HCnrObj*>{object};
  const unsigned long question = action == V::Delete       ? confirmDelete
                                 : action == V::Print      ? confirmPrint
                                 : action == V::PrintLocal ? confirmPrintLocal
                                 : action == V::MoveTo     ? confirmMove
                                 : action == V::Authenticate ? confirmAuthenticate
                                                             : confirmMarkAsFailed;
  const HString count(static_cast<unsigned long>(chosen.size()));
  const HString queue = action == V::MoveTo ? chosenQueue_.text() : HString();
  unsigned long inEditor = 0;
  if (messageBox()->show(KytAPIMessageText(question, library, count, queue), 0) == HMessageBox::yes) {
    for (HCnrObj* each : chosen) {
      KytCMessageListEntry* entry = entryOf(each);
      if (entry && isMessageStarted(entry))
        ++inEditor;
      else
        pending_.push_back(each);
    }
  } else {
    container.refresh();
  }
  if (inEditor > 0 &&
      messageBox()->show(KytAPIMessageText(inProcess, library, HString(inEditor)), 0) != HMessageBox::yes) {
    pending_.clear();
    container.refresh();
    return;
  }
  if (action == V::PrintLocal) {
    severalMessages_ = pending_.size() > 1 ? 1 : 0;
    printerState_ = 0;
  }
  processed_.clear();
  selectionAction_ = action;
  selectionStep_ = nextEntry;
  view.enableMultiMessage(1);
  view.indicateApiCriticalActive();
  handleServerActionCompleted();
}
