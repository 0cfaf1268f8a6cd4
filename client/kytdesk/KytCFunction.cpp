#include <kytdesk/KytCFunction.h>

#include "FunctionActions.h"

#include <kytdesk/KytCFunctionListView.h>
#include <kytdesk/KytCLogonView.h>
#include <kytdesk/KytCTemplateListView.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>
#include <halden/HException.h>
#include <kytconn/KytAPIMessageQueueing.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytproc/KytAPIMessageProcessing.h>

namespace {
} // namespace

const HNotificationId KytCFunctionFunctionViewFactoryFactory::newObjectCreatedId =
    "KytCFunctionFunctionViewFactoryFactory::newObjectCreatedId";
const HNotificationId KytCFunctionMessageListFactoryFactory::newObjectCreatedId =
    "KytCFunctionMessageListFactoryFactory::newObjectCreatedId";
const HNotificationId KytCFunctionSelectQueueViewFactoryFactory::newObjectCreatedId =
    "KytCFunctionSelectQueueViewFactoryFactory::newObjectCreatedId";
const HNotificationId KytCFunction::readyId = "KytCFunction::readyId";
const HNotificationId KytCFunction::workingStorageId = "KytCFunction::workingStorage";
const HNotificationId KytCFunction::messageApplicationListId = "KytCFunction::messageApplicationList";
const HNotificationId KytCFunction::userExitAnchorListId = "KytCFunction::userExitAnchorList";
const HNotificationId KytCFunction::ServerId = "KytCFunction::Server";
const HNotificationId KytCFunction::ProfileId = "KytCFunction::Profile";
const HNotificationId KytCFunction::FunctionViewId = "KytCFunction::FunctionView";
const HNotificationId KytCFunction::UserId = "KytCFunction::User";
const HNotificationId KytCFunction::messageListId = "KytCFunction::messageList";
const HNotificationId KytCFunction::OwningWindowId = "KytCFunction::OwningWindow";
const HNotificationId KytCFunction::functionListViewId = "KytCFunction::functionListView";
const HNotificationId KytCFunction::FunctionViewCloseEvent = "KytCFunction::FunctionViewCloseEvent";
const HNotificationId KytCFunction::FunctionViewMinimized = "KytCFunction::FunctionViewMinimized";
unsigned long KytCFunction::classCounter_ = 0;

KytCFunctionView* KytCFunctionFunctionViewFactoryFactory::create() {
  auto* view = new KytCFunctionView(self_.server_.target(), self_.profile_.target(), self_.messageList(),
                                    self_.user_.target(), &self_, &self_.id_, self_.profileForFunction(), windowId,
                                    HWindowSystem::desktopWindow(), self_.owningWindow_.target(),
                                    KytCFunctionView::defaultFramingSpec(), KytCFunctionView::defaultStyle());
  view->setFunctionList(self_.functionList());
  view->setFunctionDescription(&self_.description_);
  view->setHelpId(helpId);
  view->enableNotification();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(view))));
  view->initializePart();
  return view;
}

KytAPIMessageList* KytCFunctionMessageListFactoryFactory::create() {
  auto* list = new KytAPIMessageList(self_.server_.target());
  list->setMaxNumber(KytCFunctionView::pageSize);
  list->setKeys(self_.keySearchItems());
  list->enableNotification();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(list))));
  return list;
}

KytCSelectQueueView* KytCFunctionSelectQueueViewFactoryFactory::create() {
  auto* dialog = new KytCSelectQueueView(self_.queueList_.target(), KytCSelectQueueView::functionWindowId,
                                         HWindowSystem::desktopWindow(), self_.view_.target(),
                                         KytCSelectQueueView::defaultFramingSpec(), KytCSelectQueueView::defaultStyle());
  dialog->setSelectedQueue(&self_.chosenQueue_);
  dialog->setPromptText(self_.queueDialogPrompt_.text());
  dialog->setSelectionIndex(&self_.chosenQueueIndex_);
  dialog->setProfile(self_.profile_.target());
  dialog->setHelpId(KytCSelectQueueView::frameHelpId);
  dialog->enableNotification();
  dialog->initializePart();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(dialog))));
  return dialog;
}

KytCFunction::KytCFunction(KytAPIServer* server, KytCProfile* profile, KytAPIListOfFunctionEntries functions,
                           KytAPIUser* user, KytAPIListOfKeySearchItems* keys, HKzStringPart* id,
                           HKzStringPart* description, HFrameWindow* owner, int executeFind)
    : viewFactory_(*this), messageListFactory_(*this), functions_(std::move(functions)),
      selectQueueViewFactory_(*this) {
  server_.setTarget(server);
  profile_.setTarget(profile);
  user_.setTarget(user);
  if (keys)
    keys_ = *keys;
  if (id)
    id_.setText(id->text());
  if (description)
    description_.setText(description->text());
  owningWindow_.setTarget(owner);
  executeFind_.setValue(executeFind != 0);
  for (HStandardNotifier* part :
       std::initializer_list<HStandardNotifier*>{&selectQueueViewFactory_, &chosenQueue_, &chosenQueueIndex_,
                                                 &mpcFactory_, &activeMessageFactory_}) {
    part->enableNotification();
  }
  selectQueueViewFactory_.addObserver(*this);
  mpcFactory_.addObserver(*this);
  activeMessageFactory_.addObserver(*this);
  init();
}

KytCFunction::~KytCFunction() {
  term();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &server_, &profile_, &messageList_, &view_, &viewFactory_, &messageListFactory_, &user_, &id_,
           &owningWindow_, &functionListView_, &executeFind_, &selectQueueViewFactory_, &mpcFactory_,
           &activeMessageFactory_})
    part->removeObserver(*this);
}

KytCFunction& KytCFunction::init() {
  instanceNumber_ = ++classCounter_;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
  const char type = server_.hasTarget() ? server_->type() : ' ';
  serverType_ = type == 'C' || type == 'I' || type == 'V';
  return *this;
}

KytCFunction& KytCFunction::term() {
  if (termed_)
    return *this;
  termed_ = true;
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
  endServerActions();
  freeAllActiveMessages();
  selectQueueView_.reset();
  deleteTemplateListView();
  reportingErrors([this] { templateList_.reset(); });
  if (KytCFunctionView* view = view_.target()) {
    view->forgetFunction();
    view_.setTarget(nullptr);
    delete view;
  }
  reportingErrors([this] {
    if (ownList_) {
      ownList_->disableNotification();
      messageList_.setTarget(nullptr);
      ownList_.reset();
    }
  });
  return *this;
}

void KytCFunction::reportingErrors(const std::function<void()>& action) {
  kytdesk_actions::onHostErrors(action, [this](const auto& error) { handleExceptionOccurred(error, nullptr); });
}

KytCFunction& KytCFunction::initializePart() {
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &server_, &profile_, &messageList_, &view_, &viewFactory_, &messageListFactory_, &user_, &id_,
           &description_, &owningWindow_, &functionListView_, &profileForFunction_, &titleObjectText_,
           &executeFind_}) {
    part->enableNotification();
    part->addObserver(*this);
  }
  addObserver(*this);
  notifyObservers(readyId);
  return *this;
}

KytCFunction& KytCFunction::setWorkingStorage(void* storage) {
  if (storage != workingStorage_) {
    workingStorage_ = storage;
    notifyObservers(workingStorageId);
  }
  return *this;
}

KytCFunction& KytCFunction::setMessageApplicationList(DMessageApplicationList* list) {
  if (list != applications_) {
    applications_ = list;
    notifyObservers(messageApplicationListId);
  }
  return *this;
}

KytCFunction& KytCFunction::setUserExitAnchorList(KytAPIMPUserExitAnchorList* list) {
  if (list != anchors_) {
    anchors_ = list;
    notifyObservers(userExitAnchorListId);
  }
  return *this;
}

void KytCFunction::functionViewEnded(KytCFunctionView* view) {
  if (view_.target() == view)
    view_.setTarget(nullptr);
}

KytCFunction& KytCFunction::setQueueList(KytAPIItemList* queues) {
  queueList_.setTarget(queues);
  return *this;
}

KytCFunction& KytCFunction::setQueueDialogPrompt(const HString& prompt) {
  queueDialogPrompt_.setText(prompt);
  return *this;
}

KytCFunction& KytCFunction::setFunctionListView(KytCFunctionListView* view) {
  functionListView_.setTarget(view);
  return *this;
}

KytCMessageBox* KytCFunction::messageBox() const { return view_.hasTarget() ? &view_->messageBox() : nullptr; }

KytCFunction& KytCFunction::updateNumberOfMessages() {
  KytAPIMessageList* list = messageList_.target();
  KytCFunctionListView* functionList = functionListView_.target();
  KytCFunctionView* view = view_.target();
  if (!list || !functionList || !view || !(list->initiated() || list->retrieved()))
    return *this;
  const long count = static_cast<long>(list->foundNumber()) - view->hiddenMessages().value();
  for (HCnrObj* object : functionList->functionContainer().objects()) {
    auto* function = dynamic_cast<KytCFunctionListViewContainerFunctionListCnrObj*>(object);
    if (!function || function->entry()->id() != id_.text())
      continue;
    KytCFunctionListEntry* entry = function->entry();
    entry->disableNotification();
    if (count >= 0 && static_cast<std::uint32_t>(count) != entry->msgCount()) {
      entry->setMsgCount(static_cast<std::uint32_t>(count));
      function->refreshFromObject();
      functionList->functionContainer().refresh(function);
    }
    break;
  }
  return *this;
}

KytCFunction& KytCFunction::setFmwTitle() {
  if (KytCFunctionView* view = view_.target())
    titleObjectText_.setText(view->title());
  return *this;
}

void KytCFunction::reportError(HCnrObj* object, const HString& text, bool stop, bool endActivity) {
  KytCMessageBox* box = messageBox();
  if (object && box) {
    auto* message = dynamic_cast<KytCFunctionViewContainerMessageListCnrObj*>(object);
    const HString info = message ? message->entry()->messageInfo1() : HString();
    box->show(KytAPIMessageText(errorForMessageText, "kytcmsg.dll", info, text), 0);
  }
  if (stop)
    KytCLogonView::stopApi(owningWindow_.target());
  KytCFunctionView* view = view_.target();
  if (!view)
    return;
  view->buildStatusLine(box ? box->transformedExceptionText() : text);
  if (endActivity)
    view->indicateApiCriticalInactive();
  view->positionOnSiblings();
  view->setFocus();
}

template <typename Error>
void KytCFunction::showError(const Error& error, HCnrObj* object, bool stop, bool endActivity) {
  KytCMessageBox* box = messageBox();
  HString text;
  if (box) {
    text = box->transformExceptionText(error);
    if (!object)
      box->show(error, 0);
  }
  reportError(object, text, stop, endActivity);
}

KytCFunction& KytCFunction::handleExceptionOccurred(const KytAPICommError& error, HCnrObj* object) {
  showError(error, object, true, true);
  return *this;
}

KytCFunction& KytCFunction::handleExceptionOccurred(const KytAPIException& error, HCnrObj* object) {
  showError(error, object, false, true);
  return *this;
}

KytCFunction& KytCFunction::handleExceptionOccurred(const HException& error, HCnrObj* object) {
  showError(error, object, false, true);
  return *this;
}

KytCFunction& KytCFunction::handleExceptionOccurred(const KytAPIMessageError& error, HCnrObj* object) {
  showError(error, object, false, false);
  return *this;
}

HObserver& KytCFunction::dispatchNotificationEvent(const HNotificationEvent& event) {
  if (dispatchActiveMessageEvent(event))
    return *this;
  HStandardNotifier* from = &event.notifier();
  const HNotificationId id = event.notificationId();
  if (dispatchServerAction(event))
    return *this;
  if (from == this) {
    if (id != readyId)
      return *this;
    messageListFactory_.create();
    KytAPIItemList functions;
    for (const KytAPIFunctionListEntry& function : functions_)
      functions.add(function.id());
    messageList_->setFunctions(functions);
    if (!executeFind_.value())
      messageList_->setKeys(KytAPIListOfKeySearchItems());
    if (profile_.hasTarget())
      profileForFunction_.setTarget(profile_->getProfileForFunction(id_.text()));
    viewFactory_.create();
  } else if (from == &viewFactory_ && id == KytCFunctionFunctionViewFactoryFactory::newObjectCreatedId) {
    view_.setTarget(static_cast<KytCFunctionView*>(event.eventData().asPointer()));
  } else if (from == &selectQueueViewFactory_ &&
             id == KytCFunctionSelectQueueViewFactoryFactory::newObjectCreatedId) {
    // The dialog of an earlier choice goes when the next one comes.
    auto* dialog = static_cast<KytCSelectQueueView*>(event.eventData().asPointer());
    selectQueueView_.reset(dialog);
    dialog->setFocus();
    dialog->showModally();
  } else if (from == &messageListFactory_ && id == KytCFunctionMessageListFactoryFactory::newObjectCreatedId) {
    ownList_.reset(static_cast<KytAPIMessageList*>(event.eventData().asPointer()));
    messageList_.setTarget(ownList_.get());
  } else if (from == &view_) {
    if (id == KytCFunctionView::messageListSequenceModifiedId)
      processActiveMessagesModified();
    else if (id == KytCFunctionView::userActionId)
      processUserAction();
    else if (id == HFrameWindow::closeId)
      notifyObservers(HNotificationEvent(FunctionViewCloseEvent, *this, false, event.eventData()));
    else if (id == KytCFunctionView::minimizedId)
      notifyObservers(HNotificationEvent(FunctionViewMinimized, *this, false, event.eventData()));
    else if (id == HKzVariable::targetChangedId)
      notifyObservers(HNotificationEvent(FunctionViewId, *this, true, event.eventData()));
  } else if (templateListView() && from == templateListView()) {
    if (id == HFrameWindow::closeId) {
      templateViewOpen_ = false;
      if (KytCFunctionView* view = view_.target())
        KytCPostHandler::postNotification(*view, *view, KytCFunctionView::messageListSequenceModifiedId);
    } else if (id == KytCTemplateListView::minimizedId) {
      if (KytCFunctionView* view = view_.target())
        view->handleSecondaryMinimized();
    }
  } else if (id == HKzVariable::targetChangedId) {
    const HNotificationId forwarded = from == &server_             ? ServerId
                                      : from == &profile_          ? ProfileId
                                      : from == &user_             ? UserId
                                      : from == &messageList_      ? messageListId
                                      : from == &owningWindow_     ? OwningWindowId
                                      : from == &functionListView_ ? functionListViewId
                                                                   : nullptr;
    if (forwarded)
      notifyObservers(HNotificationEvent(forwarded, *this, true, event.eventData()));
  }
  return *this;
}
