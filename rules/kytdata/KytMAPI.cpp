// The part facade: it owns the part's data tree and forwards to it.
#include <kytdata/DMessage.h>
#include <kytdata/DMessageCheckAccess.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>
#include <kytdata/Rules.h>

#include <kytproc/KytAPIMessageProcessing.h>
#include <kytprim/RuleExits.h>

#include <halden/HSortedCollection.h>

namespace {

constexpr char noRules[] = "KYTMAPI Programming Error : the part has no rules";

// The untyped pointer must really be a CMessageProcessing, as the cast cannot check it. A null
// pointer gives a part without rules, which can be built but is refused by createMessage.
CRules* rulesOf(void* workingStorage) {
  if (!workingStorage) return nullptr;
  return static_cast<CMessageProcessing*>(workingStorage)->rules();
}

} // namespace

KytMAPIPartServices::~KytMAPIPartServices() = default;

// The definition alone: the data tree follows it with no data.
int KytMAPIPartServices::createMessage(DMessage& message, const HString& category,
                                       const HString& messageType, const HString& version,
                                       const HString& release, HString& error) {
  const CRules* rules = message.rules();
  // Tested here so that a part without rules gets a message of its own, and its data tree is left
  // alone.
  if (!rules) {
    error = noRules;
    return 0;
  }
  return message.createMessage(category, messageType, version, release, error);
}

int KytMAPIPartServices::mapFromNet(DMessage& message, const HString& network,
                                    const HString& text, HString& error, int& position,
                                    int callExit) {
  return message.mapFromNet(network, text, error, position, callExit);
}

int KytMAPIPartServices::mapToNet(const DMessage& message, const HString& network, HString& text,
                                  HString& error) {
  return message.mapToNet(network, text, error);
}

int KytMAPIPartServices::checkMessage(const DMessage& message, KytAPIMPMessageErrorList& errors) {
  return message.checkMessage(errors);
}

int KytMAPIPartServices::print(const DMessage& message, HString& out, const HString& layoutId,
                               int onlyFieldsWithData, HString& error) {
  return message.print(out, layoutId, onlyFieldsWithData, error);
}

KytMAPIPartServices& KytMAPIPartServices::dataTree() {
  // One object serves every part that is given no services of its own. Being static, it outlives
  // the calls that take its address.
  static KytMAPIPartServices services;
  return services;
}

// This and the shorter constructors only fill in defaults; the one that takes all six arguments
// does the work.
KytMAPI::KytMAPI(void* workingStorage, KytAPIMessageProcessing* processing, const HString& partName)
    : KytMAPI(workingStorage, processing, partName, rulesStorageExits(),
              DMessageCheckAccess::dataTree(), KytMAPIPartServices::dataTree()) {}

KytMAPI::KytMAPI(void* workingStorage, KytAPIMessageProcessing* processing, const HString& partName,
                 const RuleExits& exits)
    : KytMAPI(workingStorage, processing, partName, exits, DMessageCheckAccess::dataTree(),
              KytMAPIPartServices::dataTree()) {}

KytMAPI::KytMAPI(void* workingStorage, KytAPIMessageProcessing* processing, const HString& partName,
                 const RuleExits& exits, CheckMessageAccess& access)
    : KytMAPI(workingStorage, processing, partName, exits, access,
              KytMAPIPartServices::dataTree()) {}

KytMAPI::KytMAPI(void* workingStorage, KytAPIMessageProcessing* processing, const HString& partName,
                 KytMAPIPartServices& services)
    : KytMAPI(workingStorage, processing, partName, rulesStorageExits(),
              DMessageCheckAccess::dataTree(), services) {}

// The services are kept as a pointer and not owned, so they must outlive this part and every copy
// of it, since assignment passes the pointer on.
KytMAPI::KytMAPI(void* workingStorage, KytAPIMessageProcessing* processing, const HString& partName,
                 const RuleExits& exits, CheckMessageAccess& access, KytMAPIPartServices& services)
    : workingStorage_(workingStorage),
      processing_(processing),
      partName_(partName),
      messageData_(new DMessage(exits, access)),
      services_(&services) {
  // The owner link is how the data tree's exits reach the processing object and the part name, so
  // it is set before the tree is used.
  messageData_->setOwner(this);
  messageData_->setRules(rulesOf(workingStorage));
}

// Leaves the deep copy to operator=, which deletes what messageData_ holds; the member therefore
// needs its null initial value at this point.
KytMAPI::KytMAPI(const KytMAPI& other) { *this = other; }

// The copied tree is already owned by this part, so exits that go through the owner see the new
// processing object as soon as it is set.
KytMAPI::KytMAPI(const KytMAPI& other, KytAPIMessageProcessing* processing) : KytMAPI(other) {
  processing_ = processing;
}

KytMAPI& KytMAPI::operator=(const KytMAPI& other) {
  if (this == &other) return *this;
  // The tree is copied before any member changes, so if that copy throws, this part keeps its old
  // state. Only the tree is duplicated: working storage, processing object and services are shared
  // with the other part.
  DMessage* copy = other.messageData_ ? new DMessage(*other.messageData_) : nullptr;
  // Without this the new tree would not be tied to this part, and exits could not find its
  // processing object and name.
  if (copy) copy->setOwner(this);
  workingStorage_ = other.workingStorage_;
  processing_ = other.processing_;
  partName_ = other.partName_;
  services_ = other.services_;
  delete messageData_;
  messageData_ = copy;
  return *this;
}

KytMAPI::~KytMAPI() { delete messageData_; }

int KytMAPI::createMessage(const HString& category, const HString& messageType,
                           const HString& version, const HString& release, HString& error) {
  return services_->createMessage(*messageData_, category, messageType, version, release, error);
}

int KytMAPI::mapFromNet(const HString& text, const HString& network, HString& error,
                        int& position) {
  // The services take network before text, the reverse of this method's order. Both are HString,
  // so the compiler does not notice a mix-up.
  return services_->mapFromNet(*messageData_, HString(network), text, error, position, 1);
}

int KytMAPI::mapToNet(HString& text, const HString& network, HString& error) const {
  // Emptied first, so the caller's old content never ends up in front of the mapped text.
  text = HString();
  return services_->mapToNet(*messageData_, HString(network), text, error);
}

int KytMAPI::checkMessage(KytAPIMPMessageErrorList& errors) const {
  return services_->checkMessage(*messageData_, errors);
}

namespace {

// Puts "KytMQPrint" into the processing object's request kinds (a set of its own when it has
// none) and takes back exactly what it put in when it goes out of scope.
class PrintRequestBracket {
public:
  // Without a processing object the bracket does nothing. Otherwise both flags note what was
  // really changed, for the destructor to undo.
  explicit PrintRequestBracket(KytAPIMessageProcessing* processing) : processing_(processing) {
    if (!processing_) return;
    HSet<HString>* kinds = processing_->queueRelatedData();
    if (!kinds) {
      // The processing object now points into this bracket, so the destructor has to unhook the
      // set before local_ is destroyed.
      processing_->setQueueRelatedData(&local_);
      installed_ = true;
      kinds = &local_;
    }
    // add tells whether the entry is new. For a print inside a print the inner bracket finds it
    // present, keeps added_ false and leaves it for the outer one to remove.
    added_ = kinds->add(printRequest);
  }
  ~PrintRequestBracket() {
    if (!processing_) return;
    if (added_)
      if (HSet<HString>* kinds = processing_->queueRelatedData()) kinds->remove(printRequest);
    if (installed_) processing_->setQueueRelatedData(nullptr);
  }
  PrintRequestBracket(const PrintRequestBracket&) = delete;
  PrintRequestBracket& operator=(const PrintRequestBracket&) = delete;

private:
  static constexpr const char* printRequest = "KytMQPrint";
  KytAPIMessageProcessing* processing_;
  HSet<HString> local_;
  bool installed_ = false;
  bool added_ = false;
};

} // namespace

int KytMAPI::print(HString& out, const HString& layoutId, int onlyFieldsWithData,
                   HString& error) const {
  // It has to be a named local: a temporary would end with this statement and take the request
  // kind back before print runs.
  PrintRequestBracket bracket(processing_);
  return services_->print(*messageData_, out, layoutId, onlyFieldsWithData, error);
}

// Reading, writing, querying and erasing go straight to the data tree and not through services_,
// so a part given other services still handles its fields the same way.
int KytMAPI::read(int& status, const KytAPIFieldReference& reference,
                  KytAPIMessageManipulationReport& report, HString& data) const {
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

// The full constructor always makes a tree and a copy takes one from its source, so these forwards
// use messageData_ without a test.
HString KytMAPI::messageTitle() const { return messageData_->messageTitle(); }
int KytMAPI::hasChanged() const { return messageData_->hasChanged(); }
void KytMAPI::setHasChanged(int changed) { messageData_->setHasChanged(changed); }
int KytMAPI::operation() const { return messageData_->operation(); }
