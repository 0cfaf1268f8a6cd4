/*
 * Creates users and function lists and announces each new object to observers, with its raw
 * pointer in the event. A user is built here on the server, while a list comes from the maker
 * stored by setMaker. Until a maker is set, creating a list returns null and notifies no one.
 */
#include <kytdesk/KytCBaseFactories.h>

#include <haldenui/HFrameWindow.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytsvc/KytCProfile.h>

const HNotificationId KytCBaseUserFactoryFactory::newObjectCreatedId = "KytCBaseUserFactoryFactory::newObjectCreated";
const HNotificationId KytCBaseFunctionListFactoryFactory::newObjectCreatedId =
    "KytCBaseFunctionListFactoryFactory::newObjectCreated";

namespace {

// Being local to the function, the maker is constructed on first use, even when setMaker runs
// during static initialization.
KytCBaseFunctionListFactoryFactory::Maker& functionListMaker() {
  static KytCBaseFunctionListFactoryFactory::Maker instance;
  return instance;
}

} // namespace

KytAPIUser* KytCBaseUserFactoryFactory::create() {
  auto* user = new KytAPIUser(&server_);
  user->enableNotification();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(user))));
  return user;
}

void KytCBaseFunctionListFactoryFactory::setMaker(Maker maker) { functionListMaker() = std::move(maker); }

std::unique_ptr<HStandardNotifier> KytCBaseFunctionListFactoryFactory::create() {
  if (!functionListMaker())
    return nullptr;
  std::unique_ptr<HStandardNotifier> list =
      functionListMaker()(Parts{user_.target(), &server_, profile_.target(), owningWindow_.target()});
  // The observers borrow the pointer; ownership goes to the caller afterwards.
  if (list)
    notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(list.get()))));
  return list;
}
