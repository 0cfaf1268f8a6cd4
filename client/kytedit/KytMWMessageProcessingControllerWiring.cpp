// The controller's connections: its open events make and initialise the windows, the closed
// events return to the caller, every made window is stored and given the controller and the
// profiles, and the editor font follows the profile's. Connections on one event run in the
// order they are made.
#include <kytedit/KytMWMessageProcessingController.h>

#include "PartConnections.h"

#include <loomkit/HKzAttributeConnection.h>

using kytedit::onEvent;

namespace {

// The editor font and the profile's message processing font, kept alike both ways; the
// profile's is the source.
class FontTie : public HKzAttributeConnection {
public:
  FontTie(HKzVariablePartPointer<KytCProfile*>& profile, KytMWMessageProcessingController& controller)
      : HKzAttributeConnection(&profile, &controller), profile_(profile), controller_(controller) {}
  // Chooses the direction by the sender. A font change in the profile, or a new profile, copies to
  // the controller; a font set on the controller copies back to the profile; other events copy
  // nothing.
  int checkEvent(const HNotificationEvent& event) override {
    const HNotificationId id = event.notificationId();
    if (&event.notifier() == &profile_ &&
        (id == KytCProfile::mpMonoFontId || id == HKzVariable::targetChangedId))
      return copyToTarget;
    if (&event.notifier() == &controller_ &&
        id == KytMWMessageProcessingController::messageProcessingFontId)
      return copyToSource;
    return copyNothing;
  }
  void copySourceToTarget() override {
    // profile_ may have been retargeted to null, which also raises targetChangedId; the controller
    // then keeps the font it had.
    if (profile_.hasTarget())
      controller_.setMessageProcessingFont(profile_->mpMonoFont());
  }
  void copyTargetToSource() override {
    if (profile_.hasTarget())
      profile_->setMpMonoFont(controller_.messageProcessingFont());
  }

private:
  HKzVariablePartPointer<KytCProfile*>& profile_;
  KytMWMessageProcessingController& controller_;
};

// The event data is an untyped pointer, so the sender must have stored exactly a
// KytMWControllerWindow*; with several base classes another pointer type could hold a different
// address. The dynamic_cast then gives null if the window is not a W.
template <typename W> W* windowIn(const HNotificationEvent& event) {
  return dynamic_cast<W*>(static_cast<KytMWControllerWindow*>(event.eventData().asPointer()));
}

} // namespace

void KytMWMessageProcessingController::giveWindowTheController(KytMWControllerWindow* window) {
  // windowIn() gives null for a window of another kind, so null is accepted here.
  if (!window)
    return;
  window->setMessageProcessingController(this);
  // The profiles are handed over now because the profileId connections reach windows only when a
  // profile changes.
  window->setProfile(profile());
  window->setProfileForFunction(profileForFunction());
}

void KytMWMessageProcessingController::forEachWindow(const std::function<void(KytMWControllerWindow&)>& action) {
  KytMWControllerWindow* windows[] = {selectionDialog_, formattedView_, textView_, zantoDataView_, envelopeView_};
  for (KytMWControllerWindow* window : windows)
    if (window)
      action(*window);
}

void KytMWMessageProcessingController::openSelectMessageType() {
  // Storing the dialog in its variable and giving it the controller is left to the factory's
  // newObjectCreatedId connections. A null result or another kind of window ends the request.
  auto* dialog = dynamic_cast<KytMWControllerSelectionDialog*>(
      selectMessageTypeFactory_.create(owningWindowOfSelectMessageTypeDialog_));
  if (!dialog)
    return;
  setSelectMessageTypeAvailable(dialog);
  dialog->setTitleText(titleObjectText_);
  dialog->initializeWindow();
  // Runs until the dialog is closed, so the steps after it are the clean-up and the dialog can be
  // deleted at the end.
  dialog->runModally();
  returnToCaller();
  dialog->enableUserActionProcessing(0);
  // Cleared before the delete so that the variable does not point at freed memory, and only if it
  // still holds this dialog.
  if (selectMessageTypeVariable_.target() == &dialog->frame())
    selectMessageTypeVariable_.setTarget(nullptr);
  delete dialog;
  setSelectMessageTypeAvailable(nullptr);
}

void KytMWMessageProcessingController::openTextView() {
  auto* view = dynamic_cast<KytMWControllerTextView*>(textViewFactory_.create(owningWindow_));
  if (!view)
    return;
  // Registers the view as the body part's window before it is filled; type, category and home LT
  // follow, so they are set when initializeWindow() runs.
  setTextViewAvailable(view);
  setCurrentView(TextView);
  view->setMessageType(messageType());
  view->setMessageCategory(messageCategory());
  view->setMessageHomeLT(messageHomeLT());
  view->initializeWindow();
  view->checkErrorMessage();
  view->frame().setFocus();
  view->frame().show();
}

void KytMWMessageProcessingController::makeConnections() {
  HKzConnectionList& list = connections();
  list.add(onEvent(*this, openSelectMessageTypeId, [this](const HNotificationEvent&) { openSelectMessageType(); }));
  list.add(onEvent(selectMessageTypeFactory_, HKzFactoryPart::newObjectCreatedId, [this](const HNotificationEvent& e) {
    auto* dialog = windowIn<KytMWControllerSelectionDialog>(e);
    selectMessageTypeVariable_.setTarget(dialog ? &dialog->frame() : nullptr);
    if (dialog)
      dialog->addOrRemoveInfoArea();
  }));
  list.add(onEvent(*this, openFormattedViewId, [this](const HNotificationEvent&) {
    // Nothing more happens if the factory gives no formatted view. Otherwise the window is
    // registered, then initialised, and the body is built last.
    auto* window = dynamic_cast<KytMWFormattedViewWindow*>(formattedViewFactory_.create(owningWindow_));
    if (!window)
      return;
    setFormattedViewAvailable(window);
    setCurrentView(FormattedView);
    window->initializeWindow();
    window->fillMessageHeader();
    buildFormattedView(bodyPartName);
  }));
  list.add(onEvent(*this, formattedViewClosedId, [this](const HNotificationEvent&) { returnToCaller(); }));
  list.add(onEvent(*this, openTextViewId, [this](const HNotificationEvent&) { openTextView(); }));
  list.add(onEvent(*this, textViewClosedId, [this](const HNotificationEvent&) { returnToCaller(); }));
  list.add(onEvent(*this, openZantoDataViewId, [this](const HNotificationEvent&) {
    auto* window = dynamic_cast<KytMWZantoDataViewWindow*>(zantoDataViewFactory_.create(owningWindow_));
    if (!window)
      return;
    setZantoDataViewOwner();
    setZantoDataViewAvailable(window);
    window->initializeWindow();
    buildFormattedView(relatedDataPartName);
  }));
  list.add(onEvent(*this, zantoDataViewClosedId, [this](const HNotificationEvent&) { returnToCaller(); }));
  list.add(onEvent(*this, openEnvelopeViewId, [this](const HNotificationEvent&) {
    auto* window = dynamic_cast<KytMWEnvelopeViewWindow*>(envelopeViewFactory_.create(owningWindow_));
    if (!window)
      return;
    setEnvelopeViewOwner();
    setEnvelopeViewAvailable(window);
    window->initializeWindow();
    buildEnvelopesFormattedView();
    // Envelope actions are turned off once the envelope view is open; envelopeViewClosedId turns
    // them on again.
    enableEnvelopeActionsEnabled(0);
  }));
  list.add(onEvent(*this, envelopeViewClosedId, [this](const HNotificationEvent&) {
    returnToCaller();
    enableEnvelopeActionsEnabled(1);
  }));
  list.add(onEvent(*this, messageViewedSuccessfullyId, [this](const HNotificationEvent&) { closeCurrentView(); }));

  // Each made window is stored in its variable and gets the controller and the profiles.
  list.add(onEvent(formattedViewFactory_, HKzFactoryPart::newObjectCreatedId, [this](const HNotificationEvent& e) {
    // The event data is cast twice: the variable needs the exact class, giveWindowTheController()
    // the common base.
    formattedViewVariable_.setTarget(windowIn<KytMWFormattedViewWindow>(e));
    giveWindowTheController(windowIn<KytMWControllerWindow>(e));
  }));
  list.add(onEvent(textViewFactory_, HKzFactoryPart::newObjectCreatedId, [this](const HNotificationEvent& e) {
    auto* view = windowIn<KytMWControllerTextView>(e);
    // The variable holds the view's frame, so code that compares with it must use frame() too, as
    // setTextViewAvailable() does.
    textViewVariable_.setTarget(view ? &view->frame() : nullptr);
    giveWindowTheController(view);
  }));
  list.add(onEvent(zantoDataViewFactory_, HKzFactoryPart::newObjectCreatedId, [this](const HNotificationEvent& e) {
    zantoDataViewVariable_.setTarget(windowIn<KytMWZantoDataViewWindow>(e));
    giveWindowTheController(windowIn<KytMWControllerWindow>(e));
  }));
  list.add(onEvent(envelopeViewFactory_, HKzFactoryPart::newObjectCreatedId, [this](const HNotificationEvent& e) {
    envelopeViewVariable_.setTarget(windowIn<KytMWEnvelopeViewWindow>(e));
    giveWindowTheController(windowIn<KytMWControllerWindow>(e));
  }));
  // Runs after the earlier connection on this event, so addOrRemoveInfoArea() is called before the
  // dialog is given its controller here.
  list.add(onEvent(selectMessageTypeFactory_, HKzFactoryPart::newObjectCreatedId,
                   [this](const HNotificationEvent& e) { giveWindowTheController(windowIn<KytMWControllerWindow>(e)); }));

  // Tied to the variable, so it need not be remade when template_ gets another target.
  list.add(onEvent(template_, KytAPITemplate::doneId, [this](const HNotificationEvent&) { finishCreateFromGivenTemplate(); }));

  // The window is passed as a function because no window exists yet: the target is read when the
  // event arrives, so the connection fits whichever window the variable holds then.
  const auto minimizeOf = [this](HKzVariable& variable, auto window) {
    connections().add(onEvent(variable, KytMWControllerWindow::minimizeEventId,
                              [this, window](const HNotificationEvent&) { handleMinimizeEvents(window()); }));
  };
  minimizeOf(formattedViewVariable_, [this]() -> HFrameWindow* { return formattedViewVariable_.target(); });
  minimizeOf(textViewVariable_, [this]() -> HFrameWindow* { return textViewVariable_.target(); });
  minimizeOf(zantoDataViewVariable_, [this]() -> HFrameWindow* { return zantoDataViewVariable_.target(); });
  minimizeOf(envelopeViewVariable_, [this]() -> HFrameWindow* { return envelopeViewVariable_.target(); });

  // The windows follow the controller's profiles.
  list.add(onEvent(*this, profileId, [this](const HNotificationEvent&) {
    forEachWindow([this](KytMWControllerWindow& window) { window.setProfile(profile()); });
  }));
  list.add(onEvent(*this, profileForFunctionId, [this](const HNotificationEvent&) {
    forEachWindow([this](KytMWControllerWindow& window) { window.setProfileForFunction(profileForFunction()); });
  }));
  list.add(std::make_unique<FontTie>(profile_, *this));

  // The base class step comes last, after the list is filled.
  HKzPart::makeConnections();
}
