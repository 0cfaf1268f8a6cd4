// The execute notifier: one lock guards the notify function, the default flag and the set of
// live host objects. notify holds it while the notify function runs, so an object whose
// destructor has begun cannot be torn down while a worker delivers a completion for it.
#include <kytconn/KytAPIExecuteNotifier.h>

#include "LiveObjectText.h"

#include <kytcore/KytAPITrace.h>

#include <halden/HResource.h>
#include <halden/HSortedCollection.h>
#include <loomkit/HNotificationEvent.h>
#include <loomkit/HStandardNotifier.h>

namespace {

using LiveObjects = HSet<HStandardNotifier*>;

// Made on first use and never destroyed: a worker may still deliver while the process exits.
struct NotifierState {
  KytAPIExecuteNotifier::NotifyFn iNotifyFunction = &KytAPIExecuteNotifier::notifyDefault;
  int iDefault = 1;
  LiveObjects iObjects;
  HPrivateResource iEnable;
};

NotifierState& state() {
  static NotifierState* the = new NotifierState;
  return *the;
}

// Created when the library is loaded, so that no first use races another.
[[maybe_unused]] NotifierState& loaded = state();

void traceEvent(unsigned long textId, const char* identifier, const HString& objectText) {
  if (!KytAPITrace::isTrace(KytAPITrace::APIEvent)) return;
  HString e;
  KytAPITrace(KytAPITrace::APIEvent, "kytatrce.dll", textId,
              HString(identifier ? identifier : "NULL"), objectText, e, e, e, e, e, e, e, e, e, e,
              e, e, e, 'T');
}

// The same for an object that the caller holds alive; its text is made only when traced.
void traceEvent(unsigned long textId, const char* identifier, HStandardNotifier* object) {
  if (!KytAPITrace::isTrace(KytAPITrace::APIEvent)) return;
  traceEvent(textId, identifier, object ? object->asString() : HString("NULL"));
}

} // namespace

HString kytconn_detail::liveObjectText(HStandardNotifier* object) {
  if (object == nullptr) return "NULL";
  NotifierState& s = state();
  HResourceLock lock(s.iEnable);
  // Under the lock a registered object cannot get past the first step of its destructor.
  return s.iObjects.contains(object) ? object->asString() : HString("NULL");
}

void KytAPIExecuteNotifier::setNotifyFn(NotifyFn function) {
  HResourceLock lock(state().iEnable);
  state().iNotifyFunction = function;
  state().iDefault = 0;
}

int KytAPIExecuteNotifier::isDefault() {
  HResourceLock lock(state().iEnable);
  return state().iDefault;
}

void KytAPIExecuteNotifier::notifyDefault(const char*, HStandardNotifier*) {}

int KytAPIExecuteNotifier::addObject(HStandardNotifier* object) {
  if (object == nullptr) return 0;
  HResourceLock lock(state().iEnable);
  return state().iObjects.add(object) ? 1 : 0;
}

int KytAPIExecuteNotifier::removeObject(HStandardNotifier* object) {
  if (object == nullptr) return 0;
  HResourceLock lock(state().iEnable);
  return state().iObjects.remove(object) ? 1 : 0;
}

int KytAPIExecuteNotifier::notify(const char* identifier, HStandardNotifier* object) {
  NotifierState& s = state();
  HResourceLock lock(s.iEnable);
  bool called = false;
  if (object != nullptr && s.iObjects.contains(object)) {
    s.iNotifyFunction(identifier, object);
    called = true;
  }
  traceEvent(KytAPITrace::Event, identifier, called ? object : nullptr);
  return called ? 1 : 0;
}

int KytAPIExecuteNotifier::notifyObserver(const char* identifier, HStandardNotifier* object) {
  bool deliverable = false;
  {
    NotifierState& s = state();
    HResourceLock lock(s.iEnable);
    deliverable =
        object != nullptr && s.iObjects.contains(object) && object->isEnabledForNotification();
  }
  HString objectText("NULL");
  if (deliverable) {
    if (KytAPITrace::isTrace(KytAPITrace::APIEvent)) objectText = object->asString();
    object->notifyObservers(HNotificationEvent(identifier, *object, true, HEventData()));
  }
  traceEvent(KytAPITrace::Event2, identifier, objectText);
  return deliverable ? 1 : 0;
}
