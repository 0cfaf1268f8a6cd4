// The text view's requests to the editor controller; the processing object answers only what
// the controller keeps no state of (the error offset, whether an envelope is there).
#include <kytedit/KytMWTextViewControllerAccess.h>

#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWTextViewWindow.h>

#include <halden/HException.h>
#include <kytcore/KytAPIMessage.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytdefs/Message.h>
#include <kytdefs/ScreenId.h>
#include <kytnet/NetworkId.h>

namespace {

constexpr const char* bodyPart = KytMWMessageProcessingController::bodyPartName;
} // namespace

KytMWTextViewController::~KytMWTextViewController() = default;

HStandardNotifier& KytMWTextViewControllerAccess::notifier() { return controller_; }
HString KytMWTextViewControllerAccess::titleObjectText() const { return controller_.titleObjectText(); }
HString KytMWTextViewControllerAccess::titleViewText() const { return controller_.titleViewText(); }

bool KytMWTextViewControllerAccess::hasKey(const HString& key) const {
  const HSet<HString>* keys = controller_.queueRelatedData();
  return keys && keys->contains(key);
}

HString KytMWTextViewControllerAccess::body() const {
  return controller_.message() ? controller_.message()->body() : HString();
}

void KytMWTextViewControllerAccess::setBody(const HString& body) {
  if (KytAPIMessage* message = controller_.message())
    message->setBody(body);
}

bool KytMWTextViewControllerAccess::hasEnvelopes() const {
  return controller_.message() && !controller_.message()->envelopes().isEmpty();
}

HString KytMWTextViewControllerAccess::formattingErrorMessage() const { return controller_.formattingErrorMessage(); }

unsigned long KytMWTextViewControllerAccess::mappingErrorOffset() const {
  HString part;
  unsigned long number = 0;
  if (KytAPIMessageProcessing* processing = controller_.messageProcessingAPI())
    processing->mappingErrorInformation(part, number);
  return number;
}

int KytMWTextViewControllerAccess::mapBodyFromNet(HFrameWindow* window) {
  if (!controller_.messageProcessingAPI() || !controller_.message())
    return 0;
  return controller_.mapMessagePartFromNet(bodyPart, controller_.messageBodyNetworkLayout(), window);
}

// The chosen network layout of the message's definition; a position the definition does not
// have keeps the layout the text is in.
int KytMWTextViewControllerAccess::mapBodyToNet(unsigned long networkPosition, HFrameWindow* window) {
  if (!controller_.messageProcessingAPI() || !controller_.message())
    return 0;
  const KytMAPI* body = controller_.messagePartData(bodyPart);
  const DMessage* tree = body ? body->messageData() : nullptr;
  const CMessage* definition = tree ? tree->message() : nullptr;
  const CNetworkIdList* networks = definition ? definition->networkIdList() : nullptr;
  HString layout = controller_.messageBodyNetworkLayout();
  if (networks && networkPosition >= 1 && networkPosition <= static_cast<unsigned long>(networks->count()))
    layout = networks->elementAtPosition(static_cast<int>(networkPosition))->id();
  return controller_.mapMessagePartToNet(bodyPart, layout, window);
}

// The body's next formatted window uses the chosen screen layout of the message's definition;
// a position the definition does not have leaves the layout as it is.
void KytMWTextViewControllerAccess::selectBodyLayout(unsigned long screenPosition) {
  const KytMAPI* body = controller_.messagePartData(bodyPart);
  const DMessage* tree = body ? body->messageData() : nullptr;
  const CMessage* definition = tree ? tree->message() : nullptr;
  const CScreenIdList* screens = definition ? definition->screenIdList() : nullptr;
  if (!screens || screenPosition == 0 || screenPosition > static_cast<unsigned long>(screens->count()))
    return;
  controller_.setMessageBodyLayout(screens->elementAtPosition(static_cast<int>(screenPosition))->layoutId());
}

HString KytMWTextViewControllerAccess::messageType() const { return controller_.messageType(); }
HString KytMWTextViewControllerAccess::messageCategory() const { return controller_.messageCategory(); }
HString KytMWTextViewControllerAccess::messageHomeLT() const { return controller_.messageHomeLT(); }

void KytMWTextViewControllerAccess::setUserAction(int action) {
  controller_.setUserAction(KytMWMessageProcessingController::UserAction(action));
}

int KytMWTextViewControllerAccess::isMessageChanged() const { return controller_.isMessageChanged(); }
int KytMWTextViewControllerAccess::isMessageBodyChanged(HFrameWindow*) { return controller_.isMessageBodyChanged(); }

void KytMWTextViewControllerAccess::enableMessageChanged(const HString& part, int changed, int byOperator) {
  controller_.enableMessageChanged(part, changed, byOperator);
}

void KytMWTextViewControllerAccess::enableMessageBodyViewClosing(int closing) {
  controller_.enableMessageBodyViewClosing(closing);
}

int KytMWTextViewControllerAccess::closeDependentWindows() { return controller_.closeDependentWindows(); }
void KytMWTextViewControllerAccess::lockMessageWindows(int lock) { controller_.lockMessageWindows(lock); }
void KytMWTextViewControllerAccess::enableTextViewClosed(int closed) { controller_.enableTextViewClosed(closed); }
void KytMWTextViewControllerAccess::textViewGone() { controller_.setTextViewAvailable(nullptr); }

void KytMWTextViewControllerAccess::enableAutomaticPopupOfCommentAfterReject(int on) {
  controller_.enableAutomaticPopupOfCommentAfterReject(on);
}

bool KytMWTextViewControllerAccess::showZantoDataViewWindow() {
  KytMWZantoDataViewWindow* window = controller_.zantoDataViewAvailable();
  if (!window)
    return false;
  window->frame().enable();
  window->frame().show();
  window->frame().setFocus();
  return true;
}

void KytMWTextViewControllerAccess::showZantoRelatedData() { controller_.showZantoRelatedData(); }
void KytMWTextViewControllerAccess::showEnvelopes() { controller_.showEnvelopes(); }

void KytMWTextViewControllerAccess::deleteFormattedView() {
  KytMWFormattedViewWindow* window = controller_.formattedViewAvailable();
  if (!window)
    return;
  controller_.setFormattedViewAvailable(nullptr);
  delete window;
}

void KytMWTextViewControllerAccess::initializeEnvelopeMenuList() { controller_.initializeEnvelopeMenuList(); }

std::vector<KytMWTextViewEnvelopeEntry> KytMWTextViewControllerAccess::envelopeMenuList() const {
  std::vector<KytMWTextViewEnvelopeEntry> entries;
  for (const KytMWEnvelopeMenuItem* item : controller_.envelopeMenuList())
    entries.push_back({item->envelopeId(), item->menuItemText(), item->isAddAllowed() != 0,
                       item->isRemoveAllowed() != 0});
  return entries;
}

bool KytMWTextViewControllerAccess::isEnvelopeActionsEnabled() const { return controller_.isEnvelopeActionsEnabled(); }

bool KytMWTextViewControllerAccess::containsEnvelope(const HString& envelopeId) const {
  KytAPIMessageProcessing* processing = controller_.messageProcessingAPI();
  HString error;
  return processing && processing->containsEnvelope(envelopeId, error) == 1;
}

void KytMWTextViewControllerAccess::addEnvelope(const HString& envelopeId) { controller_.addEnvelope(envelopeId); }
void KytMWTextViewControllerAccess::removeEnvelope(const HString& envelopeId) { controller_.removeEnvelope(envelopeId); }

bool KytMWTextViewControllerAccess::hasEnvelopePages() const { return !controller_.envelopePageList().isEmpty(); }

void KytMWTextViewWindow::setMessageProcessingController(KytMWMessageProcessingController* controller) {
  ownController_.reset();
  if (controller)
    ownController_ = std::make_unique<KytMWTextViewControllerAccess>(*controller);
  setTextViewController(ownController_.get());
}
