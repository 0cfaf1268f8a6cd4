// Deferred notifications and focus changes, dropped for windows that went away meanwhile.
#include <kytsvc/KytCPostHandler.h>

#include <haldenui/HWindow.h>
#include <kytcore/KytAPILog.h>
#include <kytsvc/KytCObjectTrace.h>

// Delays a notification or a focus change by posting it to a window as an event and carrying it
// out when the event comes back to this handler. Window pointers travel as bare event parameters,
// so dispatchHandlerEvent asks HWindow::isValid before it uses one. The counter only numbers the
// instances for the trace.
unsigned long KytCPostHandler::classCounter_ = 0;

KytCPostHandler::KytCPostHandler() : instanceNumber_(++classCounter_) {
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

KytCPostHandler::~KytCPostHandler() {
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

void KytCPostHandler::postNotification(const HWindow& to, HWindow& part, HNotificationId id) {
  // The id travels as its bare character pointer, so its text must still exist when the event
  // arrives.
  to.postEvent(KytAPILog::iWMUserCLI, HEventParameter(static_cast<const void*>(id)), HEventParameter(&part));
}

void KytCPostHandler::postFocus(const HWindow& frame, HWindow& target) {
  frame.postEvent(KytAPILog::iWMUserCLIf, HEventParameter(&target), HEventParameter(0UL));
}

bool KytCPostHandler::dispatchHandlerEvent(HEvent& event) {
  if (event.eventId() == KytAPILog::iWMUserCLI) {
    void* part = event.parameter2().asPointer();
    const HNotificationId id(static_cast<const char*>(event.parameter1().asPointer()));
    if (id && HWindow::isValid(part))
      static_cast<HWindow*>(part)->notifyObservers(id);
    return true;
  }
  if (event.eventId() == KytAPILog::iWMUserCLIf) {
    void* target = event.parameter1().asPointer();
    if (HWindow::isValid(target))
      static_cast<HWindow*>(target)->setFocus();
    return true;
  }
  // Both of the handler's own events count as handled even when their window is gone.
  return false;
}
