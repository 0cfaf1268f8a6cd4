// The processing object itself: construction, copies, the live objects, part names and the
// part windows.
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIMessageWindows.h>

#include "EnvelopeSet.h"
#include "MessageProcessingErrors.h"
#include "ProcessingObjects.h"

#include <kytdata/KytMAPI.h>

#include <kytcore/KytAPITrace.h>

const char* const KytAPIMessageProcessing::classId = "KytAPIMessageProcessing";
std::atomic<long> KytAPIMessageProcessing::classCounter{0};
const char* const KytAPIMessageProcessing::bodyPart = "KytMPBody";
const char* const KytAPIMessageProcessing::relatedDataPart = "KytMPRelData";
const char* const KytAPIMessageProcessing::envelopePart = "KytMPEnv";

namespace {

constexpr unsigned long traceCreated = 2300;
constexpr unsigned long traceDestroyed = 2301;

KytAPIMessage emptyHostMessage() { return KytAPIMessage("", "", KytAPIItemList(), "", "", ""); }

} // namespace

// What the rule exits and the customer's view reach of the object.
class KytAPIMessageProcessing::Access : public KytAPIProcessingAccess {
public:
  explicit Access(KytAPIMessageProcessing& owner) : owner_(owner) {}
  HString messageTitle() const override { return owner_.messageTitle(); }
  HString messageReference() const override { return owner_.messageReference(); }
  int readMessageData(int& status, const HString& part, KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport& report, HString& data) override {
    return owner_.readMessageData(status, part, reference, report, data);
  }
  int writeMessageData(int& status, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report, const HString& data) override {
    return owner_.writeMessageData(status, part, reference, report, data);
  }
  int eraseMessageData(int& status, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report) override {
    return owner_.eraseMessageData(status, part, reference, report);
  }
  int queryMessageData(int& status, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report) const override {
    return owner_.queryMessageData(status, part, reference, report);
  }
  int operation() const override { return owner_.operation(); }
  KytAPIServer* server() const override { return owner_.server(); }
  // Without an owning window the handler is not asked and the runner is null, which the customer's
  // view passes on to runUserExit.
  KytAPIActivityWindowRunner* owningWindow() const override {
    return owner_.owningWindow()
               ? owner_.windowHandler().activityWindowRunner(owner_.owningWindow())
               : nullptr;
  }
  KytAPIMPUserExitAnchorList* userExitAnchorList() const override {
    return owner_.userExitAnchorList();
  }
  KytAPIUser* user() const override { return owner_.user(); }
  const void* workingStorage() const override { return owner_.workingStorageAddress(); }
  // May give null: makeSecondProcessing makes nothing when the object is not a registered one of
  // this class or when building the second one raises an HException.
  std::unique_ptr<ImbeddedMessageProcessing> secondProcessing() override {
    return makeSecondProcessing(owner_);
  }
  void enableMessageWindows(int enable) override { owner_.enableMessageWindows(enable); }
  HSet<HString>* queueRelatedData() override { return owner_.queueRelatedData(); }
  KytAPIMessageWindowHandler& windowHandler() const override { return owner_.windowHandler(); }

private:
  // The owner holds this object in access_, so the reference stays valid for as long as the Access
  // is registered.
  KytAPIMessageProcessing& owner_;
};

KytAPIMessageProcessing::KytAPIMessageProcessing(void* workingStorage, KytAPIServer* server,
                                                 KytAPIUser* user,
                                                 KytAPIMPUserExitAnchorList* anchorList)
    : KytAPIMessageProcessing(workingStorage, server, user, anchorList,
                              KytMAPIPartServices::dataTree()) {}

// partServices is kept by address and has to outlive the object. The window handler is the batch
// one until setWindowHandler names another.
KytAPIMessageProcessing::KytAPIMessageProcessing(void* workingStorage, KytAPIServer* server,
                                                 KytAPIUser* user,
                                                 KytAPIMPUserExitAnchorList* anchorList,
                                                 KytMAPIPartServices& partServices)
    : partServices_(&partServices), windowHandler_(&batchMessageWindowHandler()),
      hostMessage_(emptyHostMessage()) {
  // Taken before the trace, which prints it; the atomic counter gives objects made on several
  // threads different numbers.
  instanceNumber_ = ++classCounter;
  trace(traceCreated);
  // Checked before the envelope set is allocated, as the destructor does not run for a constructor
  // that throws.
  if (!workingStorage || !server || !user || !anchorList)
    kytmpap::raise(kytmpap::nullMember, {}, kytmpap::callerError);
  workingStorage_ = workingStorage;
  server_ = server;
  user_ = user;
  userExitAnchorList_ = anchorList;
  try {
    envelopeSet_ = new KytAPIMPEnvelopeSet;
  } catch (...) {
    kytmpap::raise(kytmpap::envelopeSetFailed);
  }
  // Last, so that a lookup finds the object when it is complete.
  enterLive();
}

// The copy shares the server, user, anchor list, part services and windows with the source by
// address, but gets its own parts, instance number and place among the live objects.
KytAPIMessageProcessing::KytAPIMessageProcessing(const KytAPIMessageProcessing& other)
    : windowHandler_(other.windowHandler_), hostMessage_(emptyHostMessage()) {
  instanceNumber_ = ++classCounter;
  trace(traceCreated);
  if (!other.workingStorage_ || !other.server_ || !other.user_ || !other.userExitAnchorList_)
    kytmpap::raise(kytmpap::copyNullMember, {}, kytmpap::callerError);
  workingStorage_ = other.workingStorage_;
  server_ = other.server_;
  user_ = other.user_;
  userExitAnchorList_ = other.userExitAnchorList_;
  partServices_ = other.partServices_;
  owningWindow_ = other.owningWindow_;
  bodyWindow_ = other.bodyWindow_;
  relatedDataWindow_ = other.relatedDataWindow_;
  envelopeWindow_ = other.envelopeWindow_;
  try {
    mappingErrorNumber_ = other.mappingErrorNumber_;
    mappingErrorPart_ = other.mappingErrorPart_;
    hostMessage_ = other.hostMessage_;
    queueRelatedData_ = other.queueRelatedData_;
    network_ = other.network_;
    copyPartsFrom(other);
  } catch (...) {
    // The destructor does not run when this constructor throws, so the parts copied so far are
    // freed here.
    deleteParts();
    kytmpap::raise(kytmpap::copyFailed);
  }
  enterLive();
}

// This object keeps its own instance number and its entry among the live objects, so handles to it
// stay valid.
KytAPIMessageProcessing& KytAPIMessageProcessing::operator=(const KytAPIMessageProcessing& other) {
  // Without this, deleteParts would destroy the very parts that are about to be copied.
  if (this == &other) return *this;
  if (!other.workingStorage_ || !other.server_ || !other.user_ || !other.userExitAnchorList_)
    kytmpap::raise(kytmpap::assignNullMember, {}, kytmpap::callerError);
  mappingErrorPart_ = other.mappingErrorPart_;
  mappingErrorNumber_ = other.mappingErrorNumber_;
  workingStorage_ = other.workingStorage_;
  queueRelatedData_ = other.queueRelatedData_;
  server_ = other.server_;
  user_ = other.user_;
  userExitAnchorList_ = other.userExitAnchorList_;
  partServices_ = other.partServices_;
  windowHandler_ = other.windowHandler_;
  owningWindow_ = other.owningWindow_;
  bodyWindow_ = other.bodyWindow_;
  relatedDataWindow_ = other.relatedDataWindow_;
  envelopeWindow_ = other.envelopeWindow_;
  // The lock is not copied: whatever the source had, this object is unlocked afterwards.
  windowsLocked_ = 0;
  try {
    hostMessage_ = other.hostMessage_;
    network_ = other.network_;
    deleteParts();
    copyPartsFrom(other);
  } catch (...) {
    // After a failure no half-copied parts remain, but the members assigned above keep the other
    // object's values. The object stays live without an envelope set, so code that reads envelopes
    // has to allow for null.
    deleteParts();
    kytmpap::raise(kytmpap::assignFailed);
  }
  return *this;
}

KytAPIMessageProcessing::~KytAPIMessageProcessing() {
  // Off the list before its parts go, so that lookups no longer find an object being taken down.
  if (access_) liveProcessingObjects().leave(this);
  trace(traceDestroyed);
  deleteParts();
}

int isOwnProcessingObject(const KytAPIMessageProcessing* processing) {
  // The registry hands out the general KytAPIProcessingAccess, so being live is not enough: the
  // cast succeeds for the Access that enterLive registers. An address not found gives null, which
  // stays null through the cast and answers 0. makeSecondProcessing relies on this before it reads
  // the object's members.
  return dynamic_cast<KytAPIMessageProcessing::Access*>(liveProcessingObjects().find(processing))
             ? 1
             : 0;
}

int KytAPIMessageProcessing::isValidObject(const KytAPIMessageProcessing* processing) {
  return liveProcessingObjects().find(processing) ? 1 : 0;
}

void KytAPIMessageProcessing::enterLive() {
  // The registry is given a plain pointer, so access_ has to exist first and stay until the
  // destructor leaves the registry.
  access_ = std::make_unique<Access>(*this);
  liveProcessingObjects().enter(this, access_.get());
}

void KytAPIMessageProcessing::trace(unsigned long number) const {
  const HString none;
  KytAPITrace(KytAPITrace::APIObject, "kytamptr.dll", number, classId, HString(instanceNumber_),
              none, none, none, none, none, none, none, none, none, none, none, none, none, 'T');
}

// Leaves no body, related data or envelopes, and no envelope set.
void KytAPIMessageProcessing::deleteParts() {
  // Each pointer is cleared after its delete, so calling this again, as the destructor does after
  // a failed assignment, does no harm.
  delete body_;
  body_ = nullptr;
  delete relatedData_;
  relatedData_ = nullptr;
  delete envelopeSet_;
  envelopeSet_ = nullptr;
}

// The copies belong to this object; the own parts are gone already.
void KytAPIMessageProcessing::copyPartsFrom(const KytAPIMessageProcessing& other) {
  if (other.body_) body_ = new KytMAPI(*other.body_, this);
  if (other.relatedData_) relatedData_ = new KytMAPI(*other.relatedData_, this);
  // The set is made in any case, so a source that has none, as a failed assignment leaves it,
  // gives an empty one.
  envelopeSet_ = new KytAPIMPEnvelopeSet;
  if (!other.envelopeSet_) return;
  for (const auto& [id, envelope] : *other.envelopeSet_)
    envelopeSet_->add(std::make_unique<KytAPIMPEnvelope>(*envelope, this));
}

void KytAPIMessageProcessing::replaceEnvelopeSet() {
  delete envelopeSet_;
  // Cleared in case the allocation throws, since the destructor would delete the old set again.
  envelopeSet_ = nullptr;
  envelopeSet_ = new KytAPIMPEnvelopeSet;
}

KytMAPI* KytAPIMessageProcessing::newPart(const HString& name) {
  return new KytMAPI(workingStorage_, this, name, *partServices_);
}

KytMAPI* KytAPIMessageProcessing::envelopePartOf(const HString& part) const {
  if (!part.startsWith(envelopePart) || !envelopeSet_) return nullptr;
  // envelopePart has 8 characters and positions count from 1, so the id starts at 9: KytMPEnvABC
  // looks up ABC, the reverse of how mapFromKytAPIMessage builds the name.
  KytAPIMPEnvelope* envelope = envelopeSet_->find(part.subString(9));
  return envelope ? static_cast<KytMAPI*>(envelope->internalEnvelope()) : nullptr;
}

// Without a body the answer is -1.
int KytAPIMessageProcessing::operation() const { return body_ ? body_->operation() : -1; }

void KytAPIMessageProcessing::setMessagePartWindow(const HString& part, HFrameWindow* window) {
  if (part == bodyPart)
    bodyWindow_ = window;
  else if (part == relatedDataPart)
    relatedDataWindow_ = window;
  // One window serves all envelopes and is set by the bare prefix; a name with an id behind it,
  // such as KytMPEnvABC, changes nothing.
  if (part == envelopePart) envelopeWindow_ = window;
}

void KytAPIMessageProcessing::enableWindows(int enable) {
  KytAPIMessageWindowHandler& handler = windowHandler();
  // The lock is not looked at here; the callers decide. Windows that are null are skipped.
  for (HFrameWindow* window : {bodyWindow_, relatedDataWindow_, envelopeWindow_}) {
    if (!window) continue;
    if (enable)
      handler.enable(window);
    else
      handler.disable(window);
  }
}

void KytAPIMessageProcessing::enableMessageWindows(int enable) {
  kytmpap::guarded(kytmpap::enableWindowsFailed, {}, [&] {
    // Enabling is ignored while the windows are locked, disabling works at any time, and values
    // other than 0 and 1 do nothing.
    if (enable == 1 && !windowsLocked_) enableWindows(1);
    if (enable == 0) enableWindows(0);
  });
}

void KytAPIMessageProcessing::lockMessageWindows(int lock) {
  kytmpap::guarded(kytmpap::lockWindowsFailed, {}, [&] {
    if (lock != 0 && lock != 1) return;
    windowsLocked_ = lock;
    // Locking disables the windows and unlocking enables all that are set, even those disabled
    // through enableMessageWindows before the lock.
    enableWindows(lock ? 0 : 1);
  });
}

HString KytAPIMessageProcessing::mapMessagePartFromCustomer(
    KytAPICustomerMessageProcessing::MessagePart part) const {
  return messagePartName(part);
}

KytAPICustomerMessageProcessing::MessagePart KytAPIMessageProcessing::mapMessagePartToCustomer(
    const HString& part) const {
  return customerMessagePart(part);
}
