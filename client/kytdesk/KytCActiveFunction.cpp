/*
 * Ties one KytCFunction, which it owns, to a shared sequence of active functions that it only
 * borrows. The variable function_ passes on its target's events, and dispatchNotificationEvent
 * receives them once initializePart has added the observer. Closing a window marks the entry
 * invalid, posts a notice to the function list window and frees the messages; the function itself
 * is deleted later, in term.
 */
#include <kytdesk/KytCActiveFunction.h>

#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCFunctionListView.h>
#include <kytdesk/KytCFunctionView.h>

#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/KytCPostHandler.h>

const HNotificationId KytCActiveFunction::readyId = "KytCActiveFunction::readyId";
const HNotificationId KytCActiveFunction::functionId = "KytCActiveFunction::function";
const HNotificationId KytCActiveFunction::activeFunctionsId = "KytCActiveFunction::activeFunctions";
const HNotificationId KytCActiveFunction::validId = "KytCActiveFunction::valid";
const HNotificationId KytCActiveFunction::idId = "KytCActiveFunction::id";
unsigned long KytCActiveFunction::classCounter_ = 0;

KytCActiveFunction::KytCActiveFunction(KytCFunction* function, KytCActiveFunctionSequence* activeFunctions)
    : activeFunctions_(activeFunctions) {
  function_.setTarget(function);
  init();
}

KytCActiveFunction::~KytCActiveFunction() {
  term();
  function_.removeObserver(*this);
}

// Sets valid_ directly, so no validId is raised for a new object. Numbers start at 1, since the
// counter is raised before it is read.
KytCActiveFunction& KytCActiveFunction::init() {
  instanceNumber_ = ++classCounter_;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
  valid_ = true;
  return *this;
}

// Runs its body once, so an early call and the destructor's own do not delete the function twice.
KytCActiveFunction& KytCActiveFunction::term() {
  if (termed_)
    return *this;
  termed_ = true;
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
  KytCFunction* function = function_.target();
  // The variable is emptied before the delete, so nobody reaches a dying function through it.
  function_.setTarget(nullptr);
  delete function;
  return *this;
}

KytCActiveFunction& KytCActiveFunction::initializePart() {
  function_.enableNotification();
  function_.addObserver(*this);
  notifyObservers(readyId);
  return *this;
}

KytCActiveFunction& KytCActiveFunction::setActiveFunctions(KytCActiveFunctionSequence* sequence) {
  if (sequence != activeFunctions_) {
    activeFunctions_ = sequence;
    notifyObservers(activeFunctionsId);
  }
  return *this;
}

KytCActiveFunction& KytCActiveFunction::enableValid(int on) {
  // Reduced to a bool before comparing: enableValid(2) on a valid entry changes nothing and raises
  // nothing.
  const bool value = on != 0;
  if (value != valid_) {
    valid_ = value;
    notifyObservers(validId);
  }
  return *this;
}

KytCActiveFunction& KytCActiveFunction::setId(const HString& id) {
  if (id != id_) {
    id_ = id;
    notifyObservers(idId);
  }
  return *this;
}

KytCActiveFunction& KytCActiveFunction::handleFunctionViewCloseEvent(const HNotificationEvent& event) {
  if (!activeFunctions_)
    return *this;
  for (KytCActiveFunction* active : *activeFunctions_) {
    KytCFunction* function = active->function();
    // The cast yields the function's notifier base, whose address may differ from the function's
    // own, so that it compares with the event's sender.
    if (!function || static_cast<HStandardNotifier*>(function) != &event.notifier())
      continue;
    // Invalid before the notice is posted, so the list window finds the entry already marked.
    // Without a list window the messages are still freed.
    active->enableValid(false);
    if (KytCFunctionListView* window = function->functionListView())
      KytCPostHandler::postNotification(*window, *window, KytCFunctionListView::functionListSequenceModifiedId);
    function->freeAllActiveMessages();
    break;
  }
  return *this;
}

KytCActiveFunction& KytCActiveFunction::handleFunctionViewMinimizedEvent(const HNotificationEvent&) {
  if (KytCFunction* function = function_.target())
    if (KytCFunctionListView* window = function->functionListView())
      KytCPostHandler::postNotification(*window, *window, KytCFunctionListView::functionViewMinimizedId);
  return *this;
}

bool KytCActiveFunction::closeFunctionView() {
  KytCFunction* function = function_.target();
  KytCFunctionView* view = function ? function->functionView() : nullptr;
  // The window's guarded close: it may ask, or refuse while a request runs.
  return !view || view->closeView() != 0;
}

HObserver& KytCActiveFunction::dispatchNotificationEvent(const HNotificationEvent& event) {
  if (&event.notifier() != &function_)
    return *this;
  const HNotificationId id = event.notificationId();
  // The event arrives in the variable's name. It is rebuilt with the function as sender, because
  // the handler searches the sequence for that address.
  if (id == KytCFunction::FunctionViewCloseEvent)
    handleFunctionViewCloseEvent(HNotificationEvent(id, *function_.target(), false, event.eventData()));
  else if (id == KytCFunction::FunctionViewMinimized)
    handleFunctionViewMinimizedEvent(event);
  else if (id == HKzVariable::targetChangedId)
    notifyObservers(HNotificationEvent(functionId, *this, true, event.eventData()));
  return *this;
}
