// The part facade: it owns the part's data tree and forwards to it.
#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>
#include <kytdata/Rules.h>

namespace {

// Not owned. Whoever installs an object must keep it alive until another one, or null, has been
// installed.
KytMAPIPartServices* installedServices = nullptr;

// Until a mapping layer is installed a part can be created but not mapped or checked.
constexpr char noMapping[] = "KYTMAPI Programming Error : no network mapping of message parts";

CRules* rulesOf(void* workingStorage) {
  if (!workingStorage) return nullptr;
  // The cast checks nothing: the pointer must address a CMessageProcessing, the header that
  // initializeWorkingStorage creates.
  return static_cast<CMessageProcessing*>(workingStorage)->rules();
}

} // namespace

KytMAPIPartServices::~KytMAPIPartServices() = default;

// The definition alone: the data tree follows it with no data.
int KytMAPIPartServices::createMessage(DMessage& message, const HString& category,
                                       const HString& messageType, const HString& version,
                                       const HString& release, HString& error) {
  // A tree without rules cannot look up a definition, which happens when the part was made with a
  // null working storage or one whose header has no rules.
  const CRules* rules = message.rules();
  if (!rules) {
    error = noMapping;
    return 0;
  }
  return message.createMessage(category, messageType, version, release, error);
}

int KytMAPIPartServices::mapFromNet(DMessage&, const HString&, const HString&, HString& error,
                                    int& position, int) {
  // The position is set even on refusal, so the caller never reads an old value from it.
  position = 0;
  error = noMapping;
  return 0;
}

int KytMAPIPartServices::mapToNet(const DMessage&, const HString&, HString&, HString& error) {
  error = noMapping;
  return 0;
}

// Returns 0 without adding an entry to the list, so an empty error list alone does not mean that
// the check succeeded.
int KytMAPIPartServices::checkMessage(const DMessage&, KytAPIMPMessageErrorList&) { return 0; }

// Returns the object installed before, or null, so that a caller can put it back later. Passing
// null brings back the defaults.
KytMAPIPartServices* KytMAPI::setPartServices(KytMAPIPartServices* services) {
  KytMAPIPartServices* previous = installedServices;
  installedServices = services;
  return previous;
}

// Never returns null: the default object steps in while nothing is installed, so the methods of
// the part call it without a test.
KytMAPIPartServices* KytMAPI::partServices() {
  static KytMAPIPartServices defaults;
  return installedServices ? installedServices : &defaults;
}

// The tree gets this part as its owner, through which rule exits find the processing object and
// the part name, and the rules found in the working storage.
KytMAPI::KytMAPI(void* workingStorage, KytAPIMessageProcessing* processing, const HString& partName)
    : workingStorage_(workingStorage),
      processing_(processing),
      partName_(partName),
      messageData_(new DMessage) {
  messageData_->setOwner(this);
  messageData_->setRules(rulesOf(workingStorage));
}

// Uses the assignment, so the rules for copying a part stand in one place.
KytMAPI::KytMAPI(const KytMAPI& other) { *this = other; }

// The full copy comes first and takes over the source's processing object, which the body then
// replaces. The tree needs no update, because its users ask the owner for the processing object at
// each call.
KytMAPI::KytMAPI(const KytMAPI& other, KytAPIMessageProcessing* processing) : KytMAPI(other) {
  processing_ = processing;
}

KytMAPI& KytMAPI::operator=(const KytMAPI& other) {
  if (this == &other) return *this;
  // The new tree is made before anything of this part is changed. If copying throws, the part
  // still has its old tree and its old values.
  DMessage* copy = other.messageData_ ? new DMessage(*other.messageData_) : nullptr;
  // Without this the copied tree would not lead to this part, and its exits would not get this
  // part's processing object and name.
  if (copy) copy->setOwner(this);
  workingStorage_ = other.workingStorage_;
  processing_ = other.processing_;
  partName_ = other.partName_;
  // The old tree goes only now, when its replacement is ready. Each part deletes its own tree in
  // the destructor, so two parts must never share one.
  delete messageData_;
  messageData_ = copy;
  return *this;
}

KytMAPI::~KytMAPI() { delete messageData_; }

int KytMAPI::createMessage(const HString& category, const HString& messageType,
                           const HString& version, const HString& release, HString& error) {
  return partServices()->createMessage(*messageData_, category, messageType, version, release,
                                       error);
}

// Passes the part's own tree to the installed services, so the result depends on the mapping layer
// in place at the time of the call.
int KytMAPI::mapFromNet(const HString& text, const HString& network, HString& error,
                        int& position) {
  return partServices()->mapFromNet(*messageData_, HString(network), text, error, position, 1);
}

int KytMAPI::mapToNet(HString& text, const HString& network, HString& error) const {
  // Emptied first, so that a refused mapping does not leave the text of an earlier call behind.
  text = HString();
  return partServices()->mapToNet(*messageData_, HString(network), text, error);
}

int KytMAPI::checkMessage(KytAPIMPMessageErrorList& errors) const {
  return partServices()->checkMessage(*messageData_, errors);
}

int KytMAPI::read(int& status, const KytAPIFieldReference& reference,
                  KytAPIMessageManipulationReport& report, HString& data) const {
  // Reads, writes, queries and erasures go straight to the tree and bypass the installed services,
  // so they work without a mapping layer too.
  return messageData_->read(status, reference, report, data, 0, 0);
}

int KytMAPI::write(int& status, const KytAPIFieldReference& reference,
                   KytAPIMessageManipulationReport& report, const HString& data) {
  return messageData_->write(status, reference, report, data, 0, 0, 0);
}

int KytMAPI::query(int& status, const KytAPIFieldReference& reference,
                   KytAPIMessageManipulationReport& report) const {
  return messageData_->query(status, reference, report);
}

int KytMAPI::erase(int& status, const KytAPIFieldReference& reference,
                   KytAPIMessageManipulationReport& report) {
  return messageData_->erase(status, reference, report, 0, 0, 0);
}

HString KytMAPI::messageTitle() const { return messageData_->messageTitle(); }
int KytMAPI::hasChanged() const { return messageData_->hasChanged(); }
void KytMAPI::setHasChanged(int changed) { messageData_->setHasChanged(changed); }
int KytMAPI::operation() const { return messageData_->operation(); }
