// The common frame of the formatted windows of a message.
#include <kytedit/KytMWMessagePartWindow.h>

const HNotificationId KytMWMessagePartWindow::readyId = "KytMWMessagePartWindow::readyId";
const HNotificationId KytMWMessagePartWindow::messageProcessingControllerId =
    "KytMWMessagePartWindow::messageProcessingController";
const HNotificationId KytMWMessagePartWindow::profileId = "KytMWMessagePartWindow::profile";
const HNotificationId KytMWMessagePartWindow::profileForFunctionId =
    "KytMWMessagePartWindow::profileForFunction";

KytMWMessagePartWindow::KytMWMessagePartWindow(unsigned long id, HWindow* parent, HWindow* owner,
                                               const HRectangle& rect, const Style& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title), minimizeHandler_(this) {
  // The controller deletes its windows itself.
  setDestroyOnClose(false);
  postHandler_.handleEventsFor(this);
  minimizeHandler_.handleEventsFor(this);
}

KytMWMessagePartWindow::~KytMWMessagePartWindow() {
  // Detached in the reverse order of the constructor, while the handlers, which are members, still
  // exist; they are destroyed after this body.
  minimizeHandler_.stopHandlingEventsFor(this);
  postHandler_.stopHandlingEventsFor(this);
}

KytMWMessagePartWindow& KytMWMessagePartWindow::initializePart() {
  enableNotification();
  // Connections are in place before readyId goes out, so an observer that reacts to it meets a
  // wired window.
  connections_.initialize();
  notifyObservers(readyId);
  return *this;
}

void KytMWMessagePartWindow::setMessageProcessingController(KytMWMessageProcessingController* controller) {
  // Setting the pointer already held sends nothing. A replaced controller is not deleted here.
  if (controller == controller_)
    return;
  controller_ = controller;
  notifyObservers(messageProcessingControllerId);
}

void KytMWMessagePartWindow::setProfile(KytCProfile* profile) {
  if (profile == profile_)
    return;
  profile_ = profile;
  // Sent after the pointer is stored, so an observer that reads it back gets the new profile.
  notifyObservers(profileId);
}

void KytMWMessagePartWindow::setProfileForFunction(KytCProfileForFunction* profile) {
  if (profile == profileForFunction_)
    return;
  profileForFunction_ = profile;
  notifyObservers(profileForFunctionId);
}

void KytMWMessagePartWindow::setFocusToCurrentControl() {
  // Without a client window the frame itself takes the focus.
  if (HWindow* current = client())
    current->setFocus();
  else
    setFocus();
}
