/*
 * Wraps a select message type dialog and stands between it and the message processing controller.
 * Calls from outside are handed to the dialog, while the dialog is given this object as its
 * controller, so its requests and queries come back here and are passed on to the real one.
 * Setting a controller connects both directions, and setting null breaks them again. Apart from
 * controllerNotifier, the calls that are passed on tolerate a missing controller and then do
 * nothing or give an empty, zero or null result.
 */
#include <kytedit/KytMWSelectMessageTypeEditorDialog.h>

#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWSelectMessageTypeDialog.h>

KytMWSelectMessageTypeEditorDialog::KytMWSelectMessageTypeEditorDialog(unsigned long id, HWindow* parent,
                                                                       HWindow* owner)
    : dialog_(std::make_unique<KytMWSelectMessageTypeDialog>(id, parent, owner,
                                                             KytMWSelectMessageTypeDialog::defaultFramingSpec(),
                                                             KytMWSelectMessageTypeDialog::defaultStyle())) {}

KytMWSelectMessageTypeEditorDialog::~KytMWSelectMessageTypeEditorDialog() {
  // The dialog may still hold a pointer to this object as its controller, so it has to drop it
  // before the members are destroyed.
  dialog_->setMessageProcessingController(nullptr);
}

HFrameWindow& KytMWSelectMessageTypeEditorDialog::frame() { return *dialog_; }

KytMWSelectMessageTypeEditorDialog& KytMWSelectMessageTypeEditorDialog::initializePart() {
  dialog_->enable();
  dialog_->initializePart();
  return *this;
}

void KytMWSelectMessageTypeEditorDialog::setMessageProcessingController(KytMWMessageProcessingController* controller) {
  controller_ = controller;
  // The dialog gets the application list of the real controller but this object as its controller.
  // With null it loses both, so it does not keep calling an adapter that has nothing to forward
  // to.
  dialog_->setMessageApplicationList(controller ? controller->messageApplicationList() : nullptr);
  dialog_->setMessageProcessingController(controller ? this : nullptr);
}

void KytMWSelectMessageTypeEditorDialog::setProfile(KytCProfile* profile) { dialog_->setProfile(profile); }
void KytMWSelectMessageTypeEditorDialog::setProfileForFunction(KytCProfileForFunction* profile) {
  dialog_->setProfileForFunction(profile);
}
void KytMWSelectMessageTypeEditorDialog::initializeWindow() { dialog_->initializeWindow(); }
// The given text is not used; the dialog's own setTitleText is called without an argument.
void KytMWSelectMessageTypeEditorDialog::setTitleText(const HString&) { dialog_->setTitleText(); }
void KytMWSelectMessageTypeEditorDialog::addOrRemoveInfoArea() { dialog_->addOrRemoveInfoArea(); }
void KytMWSelectMessageTypeEditorDialog::enableUserActionProcessing(int enable) {
  dialog_->enableUserActionProcessing(enable);
}
void KytMWSelectMessageTypeEditorDialog::runModally() { dialog_->showModally(); }
void KytMWSelectMessageTypeEditorDialog::clearBasePart() { dialog_->clearBasePart(); }

// A controller must be set before this call, since a reference leaves no null to fall back on.
HStandardNotifier& KytMWSelectMessageTypeEditorDialog::controllerNotifier() { return *controller_; }
HNotificationId KytMWSelectMessageTypeEditorDialog::messageTypeSelectedEvent() const {
  return KytMWMessageProcessingController::messageTypeSelectedId;
}
HNotificationId KytMWSelectMessageTypeEditorDialog::titleObjectTextEvent() const {
  return KytMWMessageProcessingController::titleObjectTextId;
}
HString KytMWSelectMessageTypeEditorDialog::titleObjectText() const {
  return controller_ ? controller_->titleObjectText() : HString();
}
KytMWTemplateList* KytMWSelectMessageTypeEditorDialog::templateList() const {
  return controller_ ? controller_->templateList() : nullptr;
}
KytAPIServer* KytMWSelectMessageTypeEditorDialog::server() const {
  return controller_ ? controller_->server() : nullptr;
}

int KytMWSelectMessageTypeEditorDialog::createFromGivenMessageType(const HString& category, const HString& messageType,
                                                                   const HString& text1, const HString&) {
  if (!controller_)
    return 0;
  // The panel lists the types of the selected application only, also under all categories.
  const KytMWMessageApplication* application = dialog_->panel().selectedApplication();
  // With no application selected, the application identifier is passed on empty. The fourth
  // argument of this method is not forwarded.
  return controller_->createFromGivenMessageType(application ? application->applicationIdentifier() : HString(),
                                                 category, messageType, text1);
}

void KytMWSelectMessageTypeEditorDialog::createFromGivenTemplate(const HString& templateId, const HString& functionId,
                                                                 const HString& text1, const HString& text2) {
  if (controller_)
    controller_->createFromGivenTemplate(templateId, functionId, text1, text2);
}

void KytMWSelectMessageTypeEditorDialog::enableSelectMessageTypeClosed(int closed) {
  if (controller_)
    controller_->enableSelectMessageTypeClosed(closed);
}

// The controller records the dialog when its factory hands it over, before this can matter.
void KytMWSelectMessageTypeEditorDialog::setSelectMessageTypeAvailable(KytMWSelectMessageTypeDialog*) {
  // The dialog passed in is ignored and this adapter is recorded in its place. Comparing first
  // skips the call when the controller already holds it.
  if (controller_ && controller_->selectMessageTypeAvailable() != this)
    controller_->setSelectMessageTypeAvailable(this);
}
