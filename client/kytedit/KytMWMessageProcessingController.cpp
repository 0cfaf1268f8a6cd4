// The controller part: attributes, window setters, change marks, init and term.
#include <kytedit/KytMWMessageProcessingController.h>

#include <kytedit/KytMWObjectTrace.h>
#include <kytedit/KytMWPostHandler.h>

#include "PartConnections.h"

#include <kytcore/KytAPIMessage.h>
#include <kytdata/DMessage.h>
#include <kytdata/DMessageView.h>
#include <kytscreen/DScreenMessageRoot.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytprim/KytAPIMPMessageError.h>

#include <algorithm>
#include <utility>

// Joins the class prefix and the argument's text into one literal: KYTMW_ID(userAction) gives
// "KytMWMessageProcessingController::userAction". The argument is used as text, so a misspelt name
// still compiles.
#define KYTMW_ID(name) "KytMWMessageProcessingController::" #name

const HNotificationId KytMWMessageProcessingController::readyId = KYTMW_ID(readyId);
const HNotificationId KytMWMessageProcessingController::minimizeEventId = KYTMW_ID(minimizeEvent);
const HNotificationId KytMWMessageProcessingController::templateListId = KYTMW_ID(templateList);
const HNotificationId KytMWMessageProcessingController::profileId = KYTMW_ID(profile);
const HNotificationId KytMWMessageProcessingController::profileForFunctionId = KYTMW_ID(profileForFunction);
const HNotificationId KytMWMessageProcessingController::deleteClosedFormattedViewId =
    KYTMW_ID(deleteClosedFormattedView);
const HNotificationId KytMWMessageProcessingController::formattedViewWindowCloseEventId =
    KYTMW_ID(formattedViewWindowCloseEvent);
const HNotificationId KytMWMessageProcessingController::userActionId = KYTMW_ID(userAction);
const HNotificationId KytMWMessageProcessingController::checkingErrorBodyMessageListId =
    KYTMW_ID(checkingErrorBodyMessageList);
const HNotificationId KytMWMessageProcessingController::checkingErrorEnvelopesMessageListId =
    KYTMW_ID(checkingErrorEnvelopesMessageList);
const HNotificationId KytMWMessageProcessingController::envelopeMenuListId = KYTMW_ID(envelopeMenuList);
const HNotificationId KytMWMessageProcessingController::envelopePageListId = KYTMW_ID(envelopePageList);
const HNotificationId KytMWMessageProcessingController::currentViewId = KYTMW_ID(currentView);
const HNotificationId KytMWMessageProcessingController::selectMessageTypeAvailableId =
    KYTMW_ID(selectMessageTypeAvailable);
const HNotificationId KytMWMessageProcessingController::formattedViewAvailableId = KYTMW_ID(formattedViewAvailable);
const HNotificationId KytMWMessageProcessingController::textViewAvailableId = KYTMW_ID(textViewAvailable);
const HNotificationId KytMWMessageProcessingController::zantoDataViewAvailableId = KYTMW_ID(zantoDataViewAvailable);
const HNotificationId KytMWMessageProcessingController::envelopeViewAvailableId = KYTMW_ID(envelopeViewAvailable);

// Makes the notification id and the enable setter for one row of the flag list. The rule column
// decides when setFlag() tells the observers; the initial column is not used here but in init().
#define KYTMW_DEFINE_FLAG(name, Name, initial, rule)                                             \
  const HNotificationId KytMWMessageProcessingController::name##Id = KYTMW_ID(name);             \
  KytMWMessageProcessingController& KytMWMessageProcessingController::enable##Name(int value) {  \
    setFlag(name##_, value, name##Id, rule);                                                     \
    return *this;                                                                                \
  }
// init() expands the same list with another macro, so a row added to it gets its id, setter and
// start value together. The value list below works the same way.
KYTMW_CONTROLLER_FLAGS(KYTMW_DEFINE_FLAG)
#undef KYTMW_DEFINE_FLAG

#define KYTMW_DEFINE_VALUE(Type, name, Name, rule)                                               \
  const HNotificationId KytMWMessageProcessingController::name##Id = KYTMW_ID(name);             \
  KytMWMessageProcessingController& KytMWMessageProcessingController::set##Name(const std::type_identity_t<Type>& value) { \
    setAttribute(name##_, value, name##Id, rule);                                                \
    return *this;                                                                                \
  }
KYTMW_CONTROLLER_VALUES(KYTMW_DEFINE_VALUE)
#undef KYTMW_DEFINE_VALUE

const HNotificationId KytMWMessageProcessingController::messageProcessedId = KYTMW_ID(messageProcessed);

unsigned long KytMWMessageProcessingController::classCounter_ = 0;

namespace {
const char* const bodyPart = KytMWMessageProcessingController::bodyPartName;
const char* const relatedDataPart = KytMWMessageProcessingController::relatedDataPartName;
const char* const envelopePart = KytMWMessageProcessingController::envelopePartName;
} // namespace

KytMWMessageProcessingController::KytMWMessageProcessingController()
    : KytMWMessageProcessingController(rootScreenMaker()) {}

KytMWMessageProcessingController::KytMWMessageProcessingController(const KytMWWindowMakers& windows)
    : KytMWMessageProcessingController(rootScreenMaker(), windows) {}

KytMWMessageProcessingController::KytMWMessageProcessingController(const ScreenMessageMaker& screens,
                                                                   const KytMWWindowMakers& windows)
    : HKzPart(readyId), screens_(screens), selectMessageTypeFactory_(windows.selectMessageType),
      formattedViewFactory_(windows.bodyDialogs), textViewFactory_(windows.textView) {
  // Sets the state only. The connections behind the open events do not exist until
  // initializePart() has run.
  init();
}

KytMWMessageProcessingController::~KytMWMessageProcessingController() {
  term();
  formattedViewVariable_.removeObserver(*this);
  profileForFunction_.removeObserver(*this);
  profile_.removeObserver(*this);
  templateList_.removeObserver(*this);
}

template <typename T>
void KytMWMessageProcessingController::setAttribute(T& member, const T& value, HNotificationId id, Rule rule) {
  // Compared before the assignment overwrites the old value. Observers are told after the store,
  // so a getter called from their handler returns the new value. Under always an equal value is
  // announced too; the other rules act here like change.
  const bool changed = !(member == value);
  member = value;
  if (changed || rule == always)
    notifyObservers(id);
}

void KytMWMessageProcessingController::setFlag(bool& member, int value, HNotificationId id, Rule rule) {
  // Nonzero values all count as on, so going from 1 to 2 is no change.
  const bool on = value != 0;
  const bool changed = member != on;
  member = on;
  // For a flag that is off and is then set to 1, 1, 0, 1: change notifies on the first, third and
  // fourth call, toOne on the first and fourth, everyOne on the first, second and fourth, always
  // on all four.
  if ((rule == change && changed) || (rule == toOne && changed && on) || (rule == everyOne && on) ||
      rule == always)
    notifyObservers(id);
}

void KytMWMessageProcessingController::init() {
  instanceNumber_ = ++classCounter_;
  KytMWObjectTrace::write(KytMWObjectTrace::created, classId, instanceNumber_);
// Plain assignments to the members, so no observer is notified while these start values are set.
#define KYTMW_INIT_FLAG(name, Name, initial, rule) name##_ = initial;
  KYTMW_CONTROLLER_FLAGS(KYTMW_INIT_FLAG)
#undef KYTMW_INIT_FLAG
#define KYTMW_INIT_VALUE(Type, name, Name, rule) name##_ = std::type_identity_t<Type>{};
  KYTMW_CONTROLLER_VALUES(KYTMW_INIT_VALUE)
#undef KYTMW_INIT_VALUE
  // Every request operation sets its kind before a window reads it; display is the harmless one.
  requestType_ = KytMAPI::RequestDisplay;
  userAction_ = NoAction;
  messageProcessed_ = NoAction;
  currentView_ = NoView;
  mpcAddress_ = this;
  setFormattingErrorMessage(HString());
  setPrintInformation("Default", "Default timestamp", 0);
  bodyChanged_ = relatedDataChanged_ = envelopesChanged_ = false;
  messageChanged_ = extraChanged_ = printFlagChanged_ = false;
}

void KytMWMessageProcessingController::term() {
  KytMWObjectTrace::write(KytMWObjectTrace::destroyed, classId, instanceNumber_);
  // The variables let go first, so that nothing points at a window being deleted.
  selectMessageTypeVariable_.setTarget(nullptr);
  formattedViewVariable_.setTarget(nullptr);
  textViewVariable_.setTarget(nullptr);
  zantoDataViewVariable_.setTarget(nullptr);
  envelopeViewVariable_.setTarget(nullptr);
  // The screens of the parts live in the windows' view ports: they go first, then the envelope
  // pages' view ports, then the windows.
  deletePartViews();
  for (KytMWEnvelopePageItem* item : envelopePageList_) delete item;
  // The loop above deleted the items, so the list is emptied to keep no dangling pointers.
  envelopePageList_ = KytMWEnvelopePageList();
  // Closed body windows whose deletion has not come round yet; each forgets itself on the way.
  for (KytMWFormattedViewWindow* closed : std::exchange(closedFormattedViews_, {}))
    if (closed != formattedView_)
      delete closed;
  // std::exchange nulls the member before the delete runs, so a call back from a window's
  // destructor finds nothing to clear: setPartWindow(), for one, sees null equal to null and
  // returns. A closed window that is still formattedView_ was left out of the loop above because
  // it is deleted here, and would otherwise be deleted twice.
  delete std::exchange(selectionDialog_, nullptr);
  delete std::exchange(formattedView_, nullptr);
  delete std::exchange(textView_, nullptr);
  delete std::exchange(zantoDataView_, nullptr);
  delete std::exchange(envelopeView_, nullptr);
  processing_.reset();
  printedMessage_.reset();
  templateMessage_.reset();
  checkingErrorsBodyList_.reset();
  checkingErrorsEnvelopesList_.reset();
  for (KytMWEnvelopeMenuItem* item : envelopeMenuList_) delete item;
  envelopeMenuList_ = KytMWEnvelopeMenuList();
  // The pointer is read first because clearing the variable loses it. The controller owns the
  // template; deleting a null one does nothing.
  KytAPITemplate* templateObject = template_.target();
  template_.setTarget(nullptr);
  delete templateObject;
}

KytMWMessageProcessingController& KytMWMessageProcessingController::initializePart() {
  HStandardNotifier* subParts[] = {&selectMessageTypeFactory_, &selectMessageTypeVariable_,
                                   &formattedViewFactory_,     &textViewFactory_,
                                   &formattedViewVariable_,    &textViewVariable_,
                                   &zantoDataViewFactory_,     &envelopeViewFactory_,
                                   &zantoDataViewVariable_,    &envelopeViewVariable_,
                                   &templateList_,             &template_,
                                   &profile_,                  &profileForFunction_,
                                   &dummyPromptCorrespondentFactory_};
  for (HStandardNotifier* part : subParts)
    part->enableNotification();
  // The events of these four are handled in dispatchNotificationEvent(). The destructor takes the
  // observer off the same four, so both places must stay in step.
  templateList_.addObserver(*this);
  profile_.addObserver(*this);
  profileForFunction_.addObserver(*this);
  formattedViewVariable_.addObserver(*this);
  makeConnections();
  // Sent last, so that an observer answering readyId with an open request finds the connections
  // made.
  notifyObservers(readyId);
  return *this;
}

HObserver& KytMWMessageProcessingController::dispatchNotificationEvent(const HNotificationEvent& event) {
  const HStandardNotifier* from = &event.notifier();
  // A retargeted variable is announced again under the controller's own id. So setProfile()
  // changes profile_, the event arrives here, profileId goes out, and the profileId connection
  // hands the new profile to the open windows.
  const bool retargeted = event.notificationId() == HKzVariable::targetChangedId;
  if (retargeted && from == &templateList_)
    notifyObservers(templateListId);
  else if (retargeted && from == &profile_)
    notifyObservers(profileId);
  else if (retargeted && from == &profileForFunction_)
    notifyObservers(profileForFunctionId);
  else if (from == &formattedViewVariable_ && event.notificationId() == HFrameWindow::closeId) {
    // Observers hear of the close while the variable still points at the closed window; its
    // deletion is put off to a later event.
    notifyObservers(formattedViewWindowCloseEventId);
    deleteClosedFormattedViewLater(formattedViewVariable_.target());
  } else if (event.notificationId() == deleteClosedFormattedViewId) {
    // Only the window itself names the closed window; the variable's copy of the event is passed by.
    auto closed = std::find_if(closedFormattedViews_.begin(), closedFormattedViews_.end(),
                               [from](KytMWFormattedViewWindow* w) { return static_cast<HStandardNotifier*>(w) == from; });
    // Windows not on the list are left alone. The entry is not erased here: the window drops out
    // through forgetFormattedView() as it goes.
    if (closed != closedFormattedViews_.end())
      delete *closed;
  }
  return *this;
}

void KytMWMessageProcessingController::deleteClosedFormattedViewLater(KytMWFormattedViewWindow* window) {
  // A null target is ignored, and a window already listed is not posted again, so two close events
  // lead to one deletion.
  if (!window || std::find(closedFormattedViews_.begin(), closedFormattedViews_.end(), window) != closedFormattedViews_.end())
    return;
  // Listed and observed before the event is posted, because dispatchNotificationEvent() deletes a
  // window only if it is on the list and sent the event itself. Posting lets the close handling,
  // which is still running on the window, finish first.
  closedFormattedViews_.push_back(window);
  window->addObserver(*this);
  KytMWPostHandler::postNotification(*window, deleteClosedFormattedViewId);
}

void KytMWMessageProcessingController::forgetFormattedView(KytMWFormattedViewWindow* window) {
  std::erase(closedFormattedViews_, window);
  // Variable and member are cleared only if they still name this window: a new formatted view may
  // have been opened before the old one was deleted, and must stay in place.
  if (formattedViewVariable_.target() == window)
    formattedViewVariable_.setTarget(nullptr);
  if (formattedView_ == window)
    setFormattedViewAvailable(nullptr);
}

KytMWMessageProcessingController&
KytMWMessageProcessingController::setCheckingErrorBodyMessageList(KytAPIMPMessageErrorList* list) {
  // The controller owns the list. Resetting to the pointer already held would delete it and still
  // keep it, so that case is skipped. The notification goes out either way, which lets a list
  // changed in place be announced by setting it again.
  if (list != checkingErrorsBodyList_.get())
    checkingErrorsBodyList_.reset(list);
  notifyObservers(checkingErrorBodyMessageListId);
  return *this;
}

KytMWMessageProcessingController&
KytMWMessageProcessingController::setCheckingErrorEnvelopesMessageList(KytAPIMPMessageErrorList* list) {
  if (list != checkingErrorsEnvelopesList_.get())
    checkingErrorsEnvelopesList_.reset(list);
  notifyObservers(checkingErrorEnvelopesMessageListId);
  return *this;
}

KytMWMessageProcessingController& KytMWMessageProcessingController::setEnvelopeMenuList(const KytMWEnvelopeMenuList& list) {
  // term() deletes the items of the list held at that time, so they must be allocated with new and
  // have no other owner.
  envelopeMenuList_ = list;
  notifyObservers(envelopeMenuListId);
  return *this;
}

KytMWMessageProcessingController& KytMWMessageProcessingController::setEnvelopePageList(const KytMWEnvelopePageList& list) {
  envelopePageList_ = list;
  notifyObservers(envelopePageListId);
  return *this;
}

KytMWMessageProcessingController& KytMWMessageProcessingController::setCurrentView(CurrentView view) {
  // Notifies only when the view differs, yet the owners below are set on each call, so a changed
  // owningWindow_ reaches the open windows even if the view stays the same.
  setAttribute(currentView_, view, currentViewId, change);
  setZantoDataViewOwner();
  setEnvelopeViewOwner();
  return *this;
}

KytMWMessageProcessingController&
KytMWMessageProcessingController::setSelectMessageTypeAvailable(KytMWControllerSelectionDialog* dialog) {
  setAttribute(selectionDialog_, dialog, selectMessageTypeAvailableId, change);
  return *this;
}



template <typename W>
void KytMWMessageProcessingController::setPartWindow(W*& member, W* window, const HString& part,
                                                     HNotificationId id, KytMWControllerWindow* otherBodyView) {
  if (window == member)
    return;
  // Stored before the check below, so a view that goes is forgotten even when the rest is skipped.
  // With textView_ open, setFormattedViewAvailable(nullptr) ends at that check: formattedView_ is
  // null, the registration stays and formattedViewAvailableId is not sent. Without a text view the
  // body part is given a null window and the id is sent.
  member = window;
  // The other view of the body keeps the body part while this one goes.
  if (!window && otherBodyView)
    return;
  setMessageProcessingAPIMessagePartWindow(part, window ? &window->frame() : nullptr);
  notifyObservers(id);
}

KytMWMessageProcessingController&
KytMWMessageProcessingController::setFormattedViewAvailable(KytMWFormattedViewWindow* window) {
  setPartWindow(formattedView_, window, bodyPart, formattedViewAvailableId, textView_);
  return *this;
}

KytMWMessageProcessingController& KytMWMessageProcessingController::setTextViewAvailable(KytMWControllerTextView* window) {
  // A text view that is gone leaves its variable too.
  if (!window && textView_ && textViewVariable_.target() == &textView_->frame())
    textViewVariable_.setTarget(nullptr);
  // Comes after the check above, which needs the old textView_; this call overwrites it.
  setPartWindow(textView_, window, bodyPart, textViewAvailableId, formattedView_);
  return *this;
}

KytMWMessageProcessingController&
KytMWMessageProcessingController::setZantoDataViewAvailable(KytMWZantoDataViewWindow* window) {
  // A forgotten window goes by itself once closed: its variable must not point to it.
  if (!window && zantoDataViewVariable_.target() == zantoDataView_)
    zantoDataViewVariable_.setTarget(nullptr);
  setPartWindow(zantoDataView_, window, relatedDataPart, zantoDataViewAvailableId, nullptr);
  return *this;
}

KytMWMessageProcessingController&
KytMWMessageProcessingController::setEnvelopeViewAvailable(KytMWEnvelopeViewWindow* window) {
  setPartWindow(envelopeView_, window, envelopePart, envelopeViewAvailableId, nullptr);
  return *this;
}

void KytMWMessageProcessingController::setZantoDataViewOwner() {
  if (zantoDataView_)
    zantoDataView_->setOwner(owningWindow_);
}

void KytMWMessageProcessingController::setEnvelopeViewOwner() {
  if (envelopeView_)
    envelopeView_->setOwner(owningWindow_);
}

KytMWMessageProcessingController& KytMWMessageProcessingController::setProfile(KytCProfile* profile) {
  // Only the variable changes here; profileId follows through dispatchNotificationEvent(), which
  // hears the variable once initializePart() has added the observer.
  profile_.setTarget(profile);
  return *this;
}

KytMWMessageProcessingController& KytMWMessageProcessingController::setProfileForFunction(KytCProfileForFunction* profile) {
  profileForFunction_.setTarget(profile);
  return *this;
}

KytMWMessageProcessingController& KytMWMessageProcessingController::setTemplateList(KytMWTemplateList* list) {
  templateList_.setTarget(list);
  return *this;
}

void KytMWMessageProcessingController::setPrintInformation(const HString& functionId, const HString& text,
                                                           unsigned long number) {
  printFunctionId_ = functionId;
  printText_ = text;
  printNumber_ = number;
}

void KytMWMessageProcessingController::enableMessageChanged(const HString& part, int changed, int extra) {
  // Only the exact value 1 marks; anything else clears, and then an empty part name clears all the
  // parts.
  if (changed == 1) {
    if (part == bodyPart)
      bodyChanged_ = true;
    else if (part == relatedDataPart)
      relatedDataChanged_ = true;
    else if (part == envelopePart)
      envelopesChanged_ = true;
    messageChanged_ = true;
    if (extra)
      extraChanged_ = true;
    return;
  }
  const bool all = part.length() == 0;
  if (all || part == bodyPart)
    bodyChanged_ = false;
  if (all || part == relatedDataPart)
    relatedDataChanged_ = false;
  if (all || part == envelopePart)
    envelopesChanged_ = false;
  // With body and related data marked, clearing the body leaves messageChanged_ set because
  // relatedDataChanged_ is still true; clearing related data next finds all three marks false and
  // drops it.
  if (all || (!bodyChanged_ && !relatedDataChanged_ && !envelopesChanged_))
    messageChanged_ = false;
  // The extra mark is touched only when the caller asks for it, so clearing all parts with extra 0
  // leaves it as it was.
  if (extra)
    extraChanged_ = false;
}

void KytMWMessageProcessingController::deletePartViews() {
  if (!processing_)
    return;
  // This runs on the way out: a part that cannot be reached has no view to drop.
  std::vector<HString> parts{bodyPart, relatedDataPart};
  // term() calls this from the destructor, where an escaping exception would end the program. If
  // reading the envelopes fails, the body, the related data and the envelopes gathered so far are
  // still handled.
  try {
    for (const HString& text : processing_->envelopes())
      if (std::optional<HString> id = KytAPIMessage::tagOf(text))
        parts.push_back(HString(envelopePart) + *id);
  } catch (...) {
  }
  for (const HString& part : parts) {
    // A try for each part, so that one failure does not keep the views of later parts alive. A
    // part without data or without a tree is passed over.
    try {
      if (KytMAPI* data = processing_->messagePartData(part))
        if (DMessage* tree = data->messageData())
          tree->deleteView();
    } catch (...) {
    }
  }
}

void KytMWMessageProcessingController::adoptMessageProcessingAPI(KytAPIMessageProcessing* processing,
                                                                 KytAPIServer* server) {
  // Ownership passes to the controller. Handing in the object already held must not delete it, so
  // only the server pointer is renewed then. The server is not owned: term() does not delete it.
  if (processing != processing_.get())
    processing_.reset(processing);
  server_ = server;
}

void KytMWMessageProcessingController::lockMessageWindows(int lock) {
  if (processing_)
    processing_->lockMessageWindows(lock);
}

void KytMWMessageProcessingController::setMessageProcessingAPIOwningWindow(HFrameWindow* window) {
  if (processing_)
    processing_->setOwningWindow(window);
}

void KytMWMessageProcessingController::setMessageProcessingAPIMessagePartWindow(const HString& part,
                                                                                HFrameWindow* window) {
  // setPartWindow() comes through here on each registration, so windows can be opened and closed
  // without a processing object. A null window means the part has none now.
  if (processing_)
    processing_->setMessagePartWindow(part, window);
}

KytMWMessageProcessingController::CustomerUserAction
KytMWMessageProcessingController::mapUserActionToCustomer(const UserAction action) {
  return customerUserAction(action);
}

HSet<KytMWMessageProcessingController::CustomerQueueAttribute>
KytMWMessageProcessingController::mapQueueAttributesToCustomer(const HSet<HString>& queueRelatedData) {
  return customerQueueAttributes(queueRelatedData);
}
