// Deferred notifications of the editor's windows, dropped for windows that went away meanwhile.
#include <kytedit/KytMWPostHandler.h>

#include <kytedit/KytMWObjectTrace.h>

#include <haldenui/HWindow.h>
#include <kytcore/KytAPILog.h>

unsigned long KytMWPostHandler::classCounter_ = 0;

KytMWPostHandler::KytMWPostHandler() : instanceNumber_(++classCounter_) {
  KytMWObjectTrace::write(KytMWObjectTrace::created, classId, instanceNumber_);
}

KytMWPostHandler::~KytMWPostHandler() {
  KytMWObjectTrace::write(KytMWObjectTrace::destroyed, classId, instanceNumber_);
  --classCounter_;
}

void KytMWPostHandler::postNotification(const HWindow& notifier, HNotificationId id) {
  notifier.postEvent(KytAPILog::iWMUserMP, HEventParameter(&notifier),
                     HEventParameter(static_cast<const void*>(id)));
}

bool KytMWPostHandler::dispatchHandlerEvent(HEvent& event) {
  if (event.eventId() != KytAPILog::iWMUserMP)
    return false;
  void* notifier = event.parameter1().asPointer();
  const HNotificationId id(static_cast<const char*>(event.parameter2().asPointer()));
  // Only a live window is a notifier here: a parameter of another kind is never dereferenced.
  if (id && HWindow::isValid(notifier)) {
    auto* window = static_cast<HWindow*>(notifier);
    window->notifyObservers(HNotificationEvent(id, *window, true));
  }
  return true;
}
