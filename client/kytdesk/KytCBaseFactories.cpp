/*
 * Creates the user and the function list for the desk base and announces each new object in an
 * event that carries its address.
 */
#include <kytdesk/KytCBaseFactories.h>

#include <kytdesk/KytCFunctionList.h>

#include <haldenui/HFrameWindow.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytsvc/KytCProfile.h>

const HNotificationId KytCBaseUserFactoryFactory::newObjectCreatedId = "KytCBaseUserFactoryFactory::newObjectCreated";
const HNotificationId KytCBaseFunctionListFactoryFactory::newObjectCreatedId =
    "KytCBaseFunctionListFactoryFactory::newObjectCreated";

// The event and the return value carry the same plain pointer, so only one receiver may take
// ownership.
KytAPIUser* KytCBaseUserFactoryFactory::create() {
  auto* user = new KytAPIUser(&server_);
  user->enableNotification();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(user))));
  return user;
}

std::unique_ptr<HStandardNotifier> KytCBaseFunctionListFactoryFactory::create() {
  std::unique_ptr<HStandardNotifier> list;
  if (maker_) {
    list = maker_(Parts{user_.target(), &server_, profile_.target(), owningWindow_.target()});
  } else {
    auto made = std::make_unique<KytCFunctionList>(user_.target(), &server_, profile_.target(), owningWindow_.target());
    made->enableNotification();
    made->initializePart();
    list = std::move(made);
  }
  if (list)
    notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(list.get()))));
  return list;
}
