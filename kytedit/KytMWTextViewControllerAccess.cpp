// The text view's requests to the editor controller. Where the controller has no operation of
// its own yet, the processing object serves the request directly.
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

#include <map>

namespace {

constexpr const char* bodyPart = KytMWMessageProcessingController::bodyPartName;
// Prefixes of the allowed keys; what follows the prefix is the envelope's ID.
constexpr const char* addKey = "KytMEnvAdd";
constexpr const char* removeKey = "KytMEnvRemove";

// Turns the processing object's result, 0 for failure, and its error text into an exception.
void throwIfFailed(int done, const HString& error) {
  if (!done)
    throw HException(error.c_str());
}

} // namespace

KytMWTextViewController::~KytMWTextViewController() = default;

// The controller is itself the notifier, so listeners are connected to it directly and not to this
// access object.
HStandardNotifier& KytMWTextViewControllerAccess::notifier() { return controller_; }
HString KytMWTextViewControllerAccess::titleObjectText() const { return controller_.titleObjectText(); }
HString KytMWTextViewControllerAccess::titleViewText() const { return controller_.titleViewText(); }

bool KytMWTextViewControllerAccess::hasKey(const HString& key) const {
  // A missing key set means that no key is allowed.
  const HSet<HString>* keys = controller_.queueRelatedData();
  return keys && keys->contains(key);
}

HString KytMWTextViewControllerAccess::body() const {
  // Without a message the body reads as empty, so a caller cannot tell that from a message with an
  // empty body.
  return controller_.message() ? controller_.message()->body() : HString();
}

void KytMWTextViewControllerAccess::setBody(const HString& body) {
  if (KytAPIMessage* message = controller_.message())
    message->setBody(body);
}

// False also when there is no message.
bool KytMWTextViewControllerAccess::hasEnvelopes() const {
  return controller_.message() && !controller_.message()->envelopes().isEmpty();
}

HString KytMWTextViewControllerAccess::formattingErrorMessage() const { return controller_.formattingErrorMessage(); }

unsigned long KytMWTextViewControllerAccess::mappingErrorOffset() const {
  // The part name is required by the call but dropped here. The offset stays 0 when there is no
  // processing object.
  HString part;
  unsigned long number = 0;
  if (KytAPIMessageProcessing* processing = controller_.messageProcessingAPI())
    processing->mappingErrorInformation(part, number);
  return number;
}

// Hands the current body text to the processing object to be mapped. The error message is cleared
// first, so that an old failure is not shown during the new attempt, and then holds the outcome.
// Without a processing object the result is 0 and the earlier error message stays.
int KytMWTextViewControllerAccess::mapBodyFromNet(HFrameWindow* window) {
  KytAPIMessageProcessing* processing = controller_.messageProcessingAPI();
  if (!processing)
    return 0;
  controller_.setFormattingErrorMessage(HString());
  HString error;
  const int mapped = processing->mapMessagePartFromNet(bodyPart, HString(), body(), error, window);
  controller_.setFormattingErrorMessage(mapped ? HString() : error);
  return mapped;
}

// The reverse direction: the processing object produces the text and the message body is replaced
// only on success. After a failure the body is unchanged and the error message says why. The first
// argument is ignored.
int KytMWTextViewControllerAccess::mapBodyToNet(unsigned long, HFrameWindow* window) {
  // The body's own network layout: the definitions hold one for each message.
  KytAPIMessageProcessing* processing = controller_.messageProcessingAPI();
  if (!processing)
    return 0;
  controller_.setFormattingErrorMessage(HString());
  HString text, error;
  const int mapped = processing->mapMessagePartToNet(bodyPart, HString(), text, error, window);
  if (mapped)
    setBody(text);
  else
    controller_.setFormattingErrorMessage(error);
  return mapped;
}

// The body's next formatted window uses the chosen screen layout of the message's definition;
// a position the definition does not have leaves the layout as it is.
void KytMWTextViewControllerAccess::selectBodyLayout(unsigned long screenPosition) {
  // Each step may be missing, and a null is carried down the chain to the single test below.
  const KytMAPI* body = controller_.messagePartData(bodyPart);
  const DMessage* tree = body ? body->messageData() : nullptr;
  const CMessage* definition = tree ? tree->message() : nullptr;
  const CScreenIdList* screens = definition ? definition->screenIdList() : nullptr;
  // Positions count from 1: with three screens, 1 to 3 are accepted, while 0 and 4 change nothing.
  // The zero test must come before the lookup.
  if (!screens || screenPosition == 0 || screenPosition > static_cast<unsigned long>(screens->count()))
    return;
  controller_.setMessageBodyLayout(screens->elementAtPosition(static_cast<int>(screenPosition))->layoutId());
}

HString KytMWTextViewControllerAccess::messageType() const { return controller_.messageType(); }
HString KytMWTextViewControllerAccess::messageCategory() const { return controller_.messageCategory(); }
HString KytMWTextViewControllerAccess::messageHomeLT() const { return controller_.messageHomeLT(); }

// The number is cast without a check, so callers must pass a value of the controller's UserAction.
void KytMWTextViewControllerAccess::setUserAction(int action) {
  controller_.setUserAction(KytMWMessageProcessingController::UserAction(action));
}

int KytMWTextViewControllerAccess::isMessageChanged() const { return controller_.isMessageChanged(); }
// The window argument is ignored; the controller is asked about the body without naming a window.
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
// Clears the controller's pointer to the text view, so that it no longer finds a window that has
// gone.
void KytMWTextViewControllerAccess::textViewGone() { controller_.setTextViewAvailable(nullptr); }

void KytMWTextViewControllerAccess::enableAutomaticPopupOfCommentAfterReject(int on) {
  controller_.enableAutomaticPopupOfCommentAfterReject(on);
}

// False tells the caller that there was no window to bring up. The frame is enabled and shown
// before it is given the focus.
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

// Does nothing when no formatted view is open, so a repeated call does no harm.
void KytMWTextViewControllerAccess::deleteFormattedView() {
  KytMWFormattedViewWindow* window = controller_.formattedViewAvailable();
  if (!window)
    return;
  // Cleared before the delete, so that code reached from the window's destructor does not find the
  // dying window through the controller.
  controller_.setFormattedViewAvailable(nullptr);
  delete window;
}

// Rebuilds envelopes_ from the allowed keys. The keys KytMEnvAddABC and KytMEnvRemoveABC both lead
// to the map entry ABC, giving one menu entry with both actions allowed; with the first key alone,
// only adding is allowed. The list is a snapshot, so call this again after the keys change.
void KytMWTextViewControllerAccess::initializeEnvelopeMenuList() {
  // One entry per envelope that an allowed key lets the operator add or remove.
  std::map<std::string, KytMWTextViewEnvelopeEntry> byId;
  if (const HSet<HString>* keys = controller_.queueRelatedData())
    for (const HString& key : *keys) {
      const std::string& k = key.std();
      for (const auto& [prefix, add] : {std::pair{addKey, true}, std::pair{removeKey, false}}) {
        const std::string p = prefix;
        // The length must be greater, not equal: a key that is just the prefix names no envelope
        // and is skipped.
        if (k.size() > p.size() && k.compare(0, p.size(), p) == 0) {
          // Creates the entry on the first key for this ID and finds it again on the second.
          KytMWTextViewEnvelopeEntry& entry = byId[k.substr(p.size())];
          entry.envelopeId = HString(k.substr(p.size()));
          entry.menuItemText = entry.envelopeId;
          (add ? entry.addAllowed : entry.removeAllowed) = true;
        }
      }
    }
  // Emptied even when there are no keys, so entries from an earlier call do not remain.
  envelopes_.clear();
  // The map yields its entries sorted by ID, so the menu order does not depend on the order of the
  // keys.
  for (auto& [id, entry] : byId)
    envelopes_.push_back(entry);
}

// Returns a copy, which a later rebuild does not alter.
std::vector<KytMWTextViewEnvelopeEntry> KytMWTextViewControllerAccess::envelopeMenuList() const { return envelopes_; }
bool KytMWTextViewControllerAccess::isEnvelopeActionsEnabled() const { return controller_.isEnvelopeActionsEnabled(); }

// Only a result of 1 counts as contained. Any other result, or no processing object, reads as
// false, and the error text is dropped.
bool KytMWTextViewControllerAccess::containsEnvelope(const HString& envelopeId) const {
  KytAPIMessageProcessing* processing = controller_.messageProcessingAPI();
  HString error;
  return processing && processing->containsEnvelope(envelopeId, error) == 1;
}

// A failure reaches the caller as an HException carrying the processing object's text. Without a
// processing object nothing happens and nothing is thrown.
void KytMWTextViewControllerAccess::addEnvelope(const HString& envelopeId) {
  if (KytAPIMessageProcessing* processing = controller_.messageProcessingAPI()) {
    HString error;
    throwIfFailed(processing->createEnvelope(envelopeId, error, controller_.owningWindow()), error);
  }
}

// Reports failures in the same way as addEnvelope().
void KytMWTextViewControllerAccess::removeEnvelope(const HString& envelopeId) {
  if (KytAPIMessageProcessing* processing = controller_.messageProcessingAPI()) {
    HString error;
    throwIfFailed(processing->deleteEnvelope(envelopeId, error, controller_.owningWindow()), error);
  }
}

bool KytMWTextViewControllerAccess::hasEnvelopePages() const { return !controller_.envelopePageList().isEmpty(); }

// The window owns the access object made here and passes a plain pointer on. A null controller
// leaves the text view without one.
void KytMWTextViewWindow::setMessageProcessingController(KytMWMessageProcessingController* controller) {
  ownController_.reset();
  if (controller)
    ownController_ = std::make_unique<KytMWTextViewControllerAccess>(*controller);
  setTextViewController(ownController_.get());
}
