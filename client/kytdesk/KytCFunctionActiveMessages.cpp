// The function's editor runs: the controller and the active message made together, the
// messages in process shown in use, and finished ones dropped from the list.
#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCFunctionListView.h>

#include <kytdesk/KytCMessageListEntry.h>

#include <kytedit/KytMWTemplateList.h>
#include <kytsvc/KytCConnections.h>

#include <algorithm>
#include <vector>

const HNotificationId KytCFunctionMpcFactoryFactory::newObjectCreatedId =
    "KytCFunctionMpcFactoryFactory::newObjectCreatedId";
const HNotificationId KytCFunctionActiveMessageFactoryFactory::newObjectCreatedId =
    "KytCFunctionActiveMessageFactoryFactory::newObjectCreatedId";

KytMWMessageProcessingController* KytCFunctionMpcFactoryFactory::create() {
  auto* mpc = new KytMWMessageProcessingController();
  mpc->setProfileForFunction(self_.profileForFunction());
  mpc->setOwningWindow(self_.owningWindow_.target());
  mpc->setTitleObjectText(self_.titleObjectText());
  mpc->setTemplateList(self_.templateList_.get());
  mpc->setProfile(self_.profile_.target());
  mpc->setOwningWindowOfSelectMessageTypeDialog(self_.view_.target());
  mpc->enableNotification();
  mpc->initializePart();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(mpc))));
  return mpc;
}

KytCActiveMessage* KytCFunctionActiveMessageFactoryFactory::create() {
  auto* message = new KytCActiveMessage(self_.messageQueueing_.target(), self_.server_.target(), self_.user_.target(),
                                        &self_.activeMessages_, self_.mpc_.target(), self_.view_.target());
  message->setId(&self_.id_);
  message->setProfile(self_.profile_.target());
  message->enableNotification();
  message->initializePart();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(message))));
  return message;
}

bool KytCFunction::dispatchActiveMessageEvent(const HNotificationEvent& event) {
  const HStandardNotifier* from = &event.notifier();
  if (from == &mpcFactory_ &&
      event.notificationId() == KytCFunctionMpcFactoryFactory::newObjectCreatedId) {
    mpc_.setTarget(static_cast<KytMWMessageProcessingController*>(event.eventData().asPointer()));
    activeMessageFactory_.create();
    return true;
  }
  if (from == &activeMessageFactory_ &&
      event.notificationId() == KytCFunctionActiveMessageFactoryFactory::newObjectCreatedId) {
    auto* message = static_cast<KytCActiveMessage*>(event.eventData().asPointer());
    activeMessages_.addAsLast(message);
    activeMessage_.setTarget(message);
    return true;
  }
  return false;
}

KytCFunction& KytCFunction::setActiveMessage(KytCActiveMessage* message) {
  activeMessage_.setTarget(message);
  return *this;
}

KytCFunction& KytCFunction::setMessageQueueing(KytAPIMessageQueueing* queueing) {
  messageQueueing_.setTarget(queueing);
  return *this;
}

namespace {

using CnrObj = KytCFunctionViewContainerMessageListCnrObj;

HString messageIdOf(KytCActiveMessage& message) {
  return message.oldMessageId().isEmpty() ? KytCActiveMessage::key(message) : message.oldMessageId();
}

CnrObj* objectOf(KytCFunctionView& view, const HString& messageId) {
  for (HCnrObj* object : view.messageListContainer().objects())
    if (auto* message = dynamic_cast<CnrObj*>(object); message && message->entry()->messageId() == messageId)
      return message;
  return nullptr;
}

void deleteActiveMessage(KytCActiveMessage* message) {
  message->disableNotification();
  delete message;
}

} // namespace

KytCFunction& KytCFunction::processActiveMessagesModified() {
  KytCFunctionView* view = view_.target();
  bool hidden = false, dropped = false, stayed = false;
  for (;;) {
    std::size_t position = 0;
    for (std::size_t p = 1; p <= activeMessages_.numberOfElements() && !position; ++p)
      if (!activeMessages_.elementAtPosition(p)->isValid())
        position = p;
    if (!position)
      break;
    KytCActiveMessage* finished = activeMessages_.elementAtPosition(position);
    if (CnrObj* object = view ? objectOf(*view, messageIdOf(*finished)) : nullptr) {
      KytCMessageListContainer& container = view->messageListContainer();
      container.setInUse(object, false);
      if (finished->isRemoveFromView()) {
        finished->enableRemoveFromView(0);
        container.select(object, false);
        object->entry()->disableNotification();
        object->entry()->enableHidden(1);
        object->entry()->enableNotification();
        view->hiddenMessages().setValue(view->hiddenMessages().value() + 1);
        hidden = true;
      }
    }
    stayed = stayed || finished->isLeftInFunction();
    activeMessages_.removeAtPosition(position);
    if (activeMessage_.target() == finished)
      activeMessage_.setTarget(nullptr);
    if (mpc_.target() == finished->mpc())
      mpc_.setTarget(nullptr);
    deleteActiveMessage(finished);
    dropped = true;
  }
  if (!view)
    return *this;
  std::vector<HCnrObj*> inUse;
  for (KytCActiveMessage* message : activeMessages_)
    if (CnrObj* object = objectOf(*view, KytCActiveMessage::key(*message)))
      inUse.push_back(object);
  if (hidden)
    view->updatePushButtons();
  // A message that left this function changed the counts the function list shows.
  if (hidden && !view->isClosing())
    if (KytCFunctionListView* list = functionListView(); list && list->isEnabled())
      list->retrieveFunctionList();
  if (!templateViewOpen_)
    deleteTemplateListView();
  KytCMessageListContainer& container = view->messageListContainer();
  for (HCnrObj* object : container.objects()) {
    const bool use = std::find(inUse.begin(), inUse.end(), object) != inUse.end();
    if (object->isInUse() != use)
      container.setInUse(object, use);
  }
  if ((container.objectCount() > 0 || hidden) && !view->isClosing()) {
    view->positionOnSiblings();
    view->filterMessageListContainer(&container, &view->filterComboBox(), &view->messageListFilterCounter());
  }
  if (dropped && !view->isClosing()) {
    view->setFocus();
    view->positionOnSiblings();
    container.refresh();
  }
  // A message stored or replaced into this function shows as the host now holds it, as after F5.
  if (stayed && !view->isClosing()) view->refreshFlag().setValue(true);
  return *this;
}

KytCFunction& KytCFunction::freeAllActiveMessages() {
  activeMessage_.setTarget(nullptr);
  mpc_.setTarget(nullptr);
  while (activeMessages_.numberOfElements() > 0) {
    KytCActiveMessage* message = activeMessages_.firstElement();
    activeMessages_.removeFirst();
    deleteActiveMessage(message);
  }
  return *this;
}
