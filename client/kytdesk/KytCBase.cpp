/*
 * Holds the objects one desktop session shares, namely the server, the user, the function list,
 * the profile and the owning window, and republishes their events under its own ids. Factories
 * make the user and the function list, and dispatchNotificationEvent picks the new objects up from
 * the factories' events. That works only after initializePart has registered the observer, so it
 * has to run before anything is created. The variables such as user_ just point at their objects,
 * while ownUser_ and ownFunctionList_ keep them alive.
 */
#include <kytdesk/KytCBase.h>

#include <kytdesk/KytCLogonView.h>

#include <haldenui/HFrameWindow.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIException.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/KytCProfile.h>

const HNotificationId KytCBase::readyId = "KytCBase::readyId";
const HNotificationId KytCBase::ServerDescriptionId = "KytCBase::ServerDescription";
const HNotificationId KytCBase::functionViewViewVisibleId = "KytCBase::functionViewViewVisible";
const HNotificationId KytCBase::ProfileId = "KytCBase::Profile";
const HNotificationId KytCBase::OwningWindowId = "KytCBase::OwningWindow";
const HNotificationId KytCBase::userFunctionsId = "KytCBase::userFunctions";
const HNotificationId KytCBase::userNameId = "KytCBase::userName";
const HNotificationId KytCBase::serverAttachedId = "KytCBase::serverAttached";
const HNotificationId KytCBase::userRetrievedId = "KytCBase::userRetrieved";
const HNotificationId KytCBase::serverDoneId = "KytCBase::serverDone";
const HNotificationId KytCBase::functionListTerminationRequestedId =
    "KytCFunctionList::TerminationRequestedValueTrueEvent";
const HNotificationId KytCBase::functionListVisibleId = "KytCFunctionList::visible";
unsigned long KytCBase::classCounter_ = 0;

// The factories are given *server_, so server_ has to be declared before them in the class. The
// list factory also takes the variables themselves and reads their targets when it creates, so a
// user who arrives later is still found.
KytCBase::KytCBase(KytCProfile* profile, HFrameWindow* owningWindow, KytCDeskContext::FunctionListMaker functionList)
    : HKzPart(readyId), server_(std::make_unique<KytAPIServer>(HString(), HString())), userFactory_(*server_),
      functionListFactory_(*server_, user_, profile_, owningWindow_, std::move(functionList)) {
  profile_.setTarget(profile);
  owningWindow_.setTarget(owningWindow);
  init();
}

KytCBase::~KytCBase() { term(); }

void KytCBase::init() {
  instanceNumber_ = ++classCounter_;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

// Takes the function list down before the user, because the list was built with a pointer to that
// user. Each variable lets go of its target before the object is destroyed. The method runs from
// the destructor, which no exception may leave, hence the catch-all blocks; termed_ makes a second
// call do nothing.
void KytCBase::term() {
  if (termed_)
    return;
  termed_ = true;
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
  functionList_.setTarget(nullptr);
  try {
    ownFunctionList_.reset();
  } catch (...) {
    // The base ends whatever the function list's end says.
  }
  user_.setTarget(nullptr);
  try {
    ownUser_.reset();
  } catch (...) {
    // As above, for the user.
  }
}

KytCBase& KytCBase::initializePart() {
  server_->enableNotification();
  server_->addObserver(*this);
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &userFactory_, &functionListFactory_, &user_, &profile_, &owningWindow_, &functionList_}) {
    part->enableNotification();
    part->addObserver(*this);
  }
  notifyObservers(readyId);
  return *this;
}

KytCBase& KytCBase::setServerDescription(const KytCServerDescription& description) {
  // An equal description raises no event, so observers hear of real changes only.
  if (description == description_)
    return *this;
  description_.takeValuesOf(description);
  notifyObservers(ServerDescriptionId);
  return *this;
}

KytCBase& KytCBase::handleFunctionListViewCloseEvent() {
  if (!user_.hasTarget())
    return *this;
  try {
    // The inactivity timer is stopped before the sign-off. A communication error during the
    // sign-off stops the API; other exceptions go on to the caller.
    KytCLogonView::stopApiInactivityTimer();
    user_->signOff();
  } catch (const KytAPICommError&) {
    KytCLogonView::stopApi(owningWindow_.target());
  }
  return *this;
}

HStandardNotifier* KytCBase::createFunctionList() {
  // The factory announces the list before it returns, so functionList_ already points to the new
  // list when ownership arrives here. If the factory gives nothing, the previous list is kept and
  // returned.
  std::unique_ptr<HStandardNotifier> list = functionListFactory_.create();
  if (list)
    ownFunctionList_ = std::move(list);
  return ownFunctionList_.get();
}

KytCBase& KytCBase::handleFunctionViewVisible() {
  notifyObservers(functionViewViewVisibleId);
  return *this;
}

// Sends the event on with this object as its notifier, keeping the data and the attribute-changed
// mark of the original.
void KytCBase::raise(HNotificationId id, const HNotificationEvent& from) {
  notifyObservers(HNotificationEvent(id, *this, from.isAttributeChangedEvent(), from.eventData()));
}

HObserver& KytCBase::dispatchNotificationEvent(const HNotificationEvent& event) {
  HStandardNotifier* from = &event.notifier();
  const HNotificationId id = event.notificationId();
  if (from == &userFactory_ && id == KytCBaseUserFactoryFactory::newObjectCreatedId) {
    auto* user = static_cast<KytAPIUser*>(event.eventData().asPointer());
    // The factory hands out a plain pointer, and this is where it gets its owner. Whoever calls
    // the factory must not delete the user as well.
    ownUser_.reset(user);
    user_.setTarget(user);
  } else if (from == &functionListFactory_ && id == KytCBaseFunctionListFactoryFactory::newObjectCreatedId) {
    functionList_.setTarget(static_cast<HStandardNotifier*>(event.eventData().asPointer()));
  } else if (from == &functionList_) {
    if (id == functionListTerminationRequestedId)
      handleFunctionListViewCloseEvent();
    else if (id == functionListVisibleId)
      handleFunctionViewVisible();
  } else if (from == &profile_ && id == HKzVariable::targetChangedId) {
    raise(ProfileId, event);
  } else if (from == &owningWindow_ && id == HKzVariable::targetChangedId) {
    raise(OwningWindowId, event);
  } else if (from == &user_) {
    if (id == KytAPIUser::functionsId)
      raise(userFunctionsId, event);
    else if (id == KytAPIUser::nameId)
      raise(userNameId, event);
    else if (id == KytAPIUser::retrievedId)
      raise(userRetrievedId, event);
  } else if (from == server_.get()) {
    if (id == KytAPIServer::attachedId)
      raise(serverAttachedId, event);
    else if (id == KytAPIServer::doneId)
      raise(serverDoneId, event);
  }
  return *this;
}
