// The template object: the setters and collecting getters, GETTEMPLATE, PUTTEMPLATE,
// REPLACETEMPLATE, RELEASETEMPLATE (also forced) and DELETETEMPLATE with their reply handlers.
#include <kytconn/KytAPITemplate.h>

#include <kytconn/KytAPIHostIds.h>
#include <kytconn/KytAPIServer.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITree.h>

namespace {

using V = KytAPIVerbId;
using T = KytAPITemplate;

// The class has no error of its own for a full set of instance numbers (four thousand million
// live templates); the refusal of a setter stands in for it.
const KytAPIHostClass templateClass{"KytAPITemplate", KytAPIHostIds::templateReady,
                                    KytAPIHostArea::hostTemplate, KytAPITemplateError::SetStateErr,
                                    &KytAPITemplate::iNumbers};

KytAPIMessage emptyMessage() { return KytAPIMessage("", "", KytAPIItemList(), "", "", ""); }

HString lockTraceWord(int value) {
  if (value == LOCK) return "LOCK";
  if (value == NOLOCK) return "NOLOCK";
  return "?";
}

} // namespace

const char* const KytAPITemplate::classId = "KytAPITemplate";
const char* const KytAPITemplate::readyId = KytAPIHostIds::templateReady;
const char* const KytAPITemplate::lockOptionId = KytAPIHostIds::templateLockOption;
const char* const KytAPITemplate::functionIdId = KytAPIHostIds::templateFunctionId;
const char* const KytAPITemplate::templateIdId = KytAPIHostIds::templateTemplateId;
const char* const KytAPITemplate::messageId = KytAPIHostIds::templateMessage;
const char* const KytAPITemplate::infoId = KytAPIHostIds::templateInfo;
const char* const KytAPITemplate::doneId = KytAPIHostIds::templateDone;
KytAPIInstanceNumbers KytAPITemplate::iNumbers(100);

KytAPITemplate::KytAPITemplate(KytAPIServer* server, const HString& functionId,
                               const HString& templateId)
    : KytAPIHostObject(templateClass, server), iFunctionId(functionId), iTemplateId(templateId) {
  joinNotifier();
}

KytAPITemplate::KytAPITemplate(KytAPIServer* server, const KytAPIMessage& message)
    : KytAPIHostObject(templateClass, server), iMessage(message) {
  joinNotifier();
}

KytAPITemplate::KytAPITemplate(const KytAPITemplate& other) : KytAPIHostObject(other) {
  *this = other;
  joinNotifier();
}

KytAPITemplate& KytAPITemplate::operator=(const KytAPITemplate& other) {
  KytAPIHostObject::operator=(other);
  iFunctionId = other.iFunctionId;
  iTemplateId = other.iTemplateId;
  iToken = HString();
  iState = DefaultProcessState;
  iLockOption = LOCK;
  iMessage = emptyMessage();
  iDone = 0;
  iRetrievePending = iStorePending = iReplacePending = iReleasePending = iPurgePending = 0;
  return *this;
}

KytAPITemplate::~KytAPITemplate() {
  leaveNotifier();
  if (server() == nullptr) return;
  // Nobody is left to receive an error from here: it goes to the exception log.
  try {
    collect();
  } catch (...) {
    logDropped("KytAPITemplate::~KytAPITemplate()");
  }
  try {
    if (iState == locked || iState == lockedChanged) {
      release();
      getReleaseReply();
    }
  } catch (...) {
    logDropped("KytAPITemplate::~KytAPITemplate()");
  }
}

KytAPITemplate& KytAPITemplate::initializePart() {
  HKzPart::initializePart();
  return *this;
}

void KytAPITemplate::collect() {
  getRetrieveReply();
  getStoreReply();
  getReplaceReply();
  getReleaseReply();
  getPurgeReply();
}

void KytAPITemplate::refuseWhileLocked() const {
  if (iState == locked || iState == lockedChanged) raise(KytAPITemplateError::SetStateErr);
}

void KytAPITemplate::markChanged() {
  if (iState == locked)
    iState = lockedChanged;
  else if (iState == empty || iState == fetched || iState == stored)
    iState = changed;
}

KytAPITemplate& KytAPITemplate::setLockOption(KytAPILockOptions lockOption) {
  OperationTrace trace(*this, "setLockOption");
  collect();
  refuseWhileLocked();
  putLockOption(lockOption);
  return *this;
}

KytAPITemplate& KytAPITemplate::setFunctionId(const HString& functionId) {
  OperationTrace trace(*this, "setFunctionId");
  collect();
  refuseWhileLocked();
  putFunctionId(functionId);
  return *this;
}

const HString& KytAPITemplate::templateId() {
  OperationTrace trace(*this, "templateId");
  getStoreReply();
  return iTemplateId;
}

KytAPITemplate& KytAPITemplate::setTemplateId(const HString& templateId) {
  OperationTrace trace(*this, "setTemplateId");
  collect();
  refuseWhileLocked();
  putTemplateId(templateId);
  return *this;
}

const KytAPIMessage& KytAPITemplate::message() {
  OperationTrace trace(*this, "message");
  collect();
  return iMessage;
}

KytAPITemplate& KytAPITemplate::setMessage(const KytAPIMessage& message) {
  OperationTrace trace(*this, "setMessage");
  collect();
  putMessage(message);
  markChanged();
  return *this;
}

const HString& KytAPITemplate::info() {
  OperationTrace trace(*this, "info");
  collect();
  return iInfo;
}

KytAPITemplate& KytAPITemplate::setInfo(const HString& info) {
  OperationTrace trace(*this, "setInfo");
  collect();
  putInfo(info);
  markChanged();
  return *this;
}

KytAPITemplate::ProcessState KytAPITemplate::state() {
  OperationTrace trace(*this, "state");
  collect();
  return iState;
}

// The pending handler waits for the worker itself: a failed transfer is then consumed with its
// reply (raised once) instead of staying pending and coming back as the verb's return-code error.
int KytAPITemplate::done() {
  traceEntry("done");
  struct Pending {
    int& flag;
    void (KytAPITemplate::*handler)();
  } const inOrder[] = {{iRetrievePending, &T::getRetrieveReply},
                       {iStorePending, &T::getStoreReply},
                       {iReplacePending, &T::getReplaceReply},
                       {iReleasePending, &T::getReleaseReply},
                       {iPurgePending, &T::getPurgeReply}};
  for (const Pending& p : inOrder) {
    if (p.flag == 0) continue;
    (this->*p.handler)();
    return 1;
  }
  return iDone;
}

KytAPITemplate& KytAPITemplate::retrieve(const KytAPILockOptions& lockOption) {
  OperationTrace trace(*this, "retrieve");
  collect();
  traceAction(KytAPITrace::TemplateRetrS,
              {iFunctionId, iTemplateId, lockTraceWord(lockOption), asString(), iToken});
  if (iState != empty && iState != fetched && iState != changed && iState != stored)
    raise(KytAPITemplateError::RetrStateErr);
  if (iFunctionId.isEmpty() || iTemplateId.isEmpty()) raise(KytAPITemplateError::RetrSetErr);
  setLockOption(lockOption);
  send(V::getTemplate, iRetrievePending,
       {iFunctionId, iTemplateId, KytAPIArgument::option(iLockOption)});
  return *this;
}

KytAPITemplate& KytAPITemplate::store() {
  OperationTrace trace(*this, "store");
  collect();
  traceAction(KytAPITrace::TemplateStorS,
              {iFunctionId, iInfo, iMessage.body(), asString(), iToken, iMessage.application(),
               iMessage.category(), iMessage.type(), iTemplateId, iMessage.envelopes().print()});
  if (iState != changed) raise(KytAPITemplateError::StorStateErr);
  if (iFunctionId.isEmpty() || iTemplateId.isEmpty()) raise(KytAPITemplateError::StorSetErr);
  send(V::putTemplate, iStorePending,
       {iFunctionId, iTemplateId, iInfo, iMessage.body(),
        KytAPIArgument::items(iMessage.envelopes()), iMessage.application(), iMessage.category(),
        iMessage.type()});
  return *this;
}

KytAPITemplate& KytAPITemplate::replace() {
  OperationTrace trace(*this, "replace");
  collect();
  traceAction(
      KytAPITrace::TemplateReplS,
      {iFunctionId, iTemplateId, iInfo, iMessage.body(), asString(), iToken, iMessage.application(),
       iMessage.category(), iMessage.type(), iMessage.envelopes().print()});
  if (iState != lockedChanged) raise(KytAPITemplateError::ReplStateErr);
  send(V::replaceTemplate, iReplacePending,
       {iToken, iInfo, iMessage.body(), KytAPIArgument::items(iMessage.envelopes())});
  return *this;
}

KytAPITemplate& KytAPITemplate::release() {
  OperationTrace trace(*this, "release");
  collect();
  traceAction(KytAPITrace::TemplateReleS, {iFunctionId, iTemplateId, asString(), iToken});
  if (iState != locked && iState != lockedChanged) raise(KytAPITemplateError::ReleStateErr);
  // Only a changed template is emptied by the reply, so only then are message and info announced.
  send(V::releaseTemplate, iReleasePending, {iToken}, iState == lockedChanged);
  return *this;
}

KytAPITemplate& KytAPITemplate::purge() {
  OperationTrace trace(*this, "purge");
  collect();
  traceAction(KytAPITrace::TemplatePurgS, {iFunctionId, iTemplateId, asString(), iToken});
  if (iState != locked && iState != lockedChanged) raise(KytAPITemplateError::PurgStateErr);
  if (iFunctionId.isEmpty() || iTemplateId.isEmpty()) raise(KytAPITemplateError::PurgSetErr);
  send(V::deleteTemplate, iPurgePending, {iToken});
  return *this;
}

void KytAPITemplate::getRetrieveReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::getTemplate, iRetrievePending, reply)) return;
  KytAPIMessage fetchedMessage(item(reply, 2), "", itemsOf(child(reply, 3)), item(reply, 5),
                               item(reply, 6), item(reply, 7));
  store(iInfo, item(reply, 4), infoId);
  store(iMessage, fetchedMessage, messageId);
  iToken = item(reply, 8);
  traceAction(KytAPITrace::TemplateRetrE,
              {iInfo, iMessage.body(), asString(), iToken, iMessage.application(),
               iMessage.category(), iMessage.type(), iMessage.envelopes().print()});
  store(iDone, 1, doneId);
  // The request asked for a lock for every option but NOLOCK, so the host holds one then.
  iState = iLockOption == NOLOCK ? fetched : locked;
}

void KytAPITemplate::getStoreReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::putTemplate, iStorePending, reply)) return;
  traceAction(KytAPITrace::TemplateStorE, {iTemplateId, asString(), iToken});
  store(iDone, 1, doneId);
  iToken = HString();
  iState = stored;
}

void KytAPITemplate::getReplaceReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::replaceTemplate, iReplacePending, reply)) return;
  traceAction(KytAPITrace::TemplateReplE, {asString(), iToken});
  store(iDone, 1, doneId);
  iToken = HString();
  iState = stored;
}

void KytAPITemplate::getReleaseReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  Closing closing = takeClosingReply(V::releaseTemplate, iReleasePending, reply, true,
                                     "KytAPITemplate::getReleaseReply()");
  if (closing == Closing::notPending) return;
  traceAction(KytAPITrace::TemplateReleE,
              {asString(), iToken, closing == Closing::forced ? "forced" : "regular"});
  store(iDone, 1, doneId);
  iToken = HString();
  if (iState != lockedChanged) {
    iState = fetched;
    return;
  }
  store(iMessage, emptyMessage(), messageId);
  store(iInfo, HString(), infoId);
  iState = empty;
}

void KytAPITemplate::getPurgeReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::deleteTemplate, iPurgePending, reply)) return;
  traceAction(KytAPITrace::TemplatePurgE, {asString(), iToken});
  store(iDone, 1, doneId);
  store(iMessage, emptyMessage(), messageId);
  store(iInfo, HString(), infoId);
  iToken = HString();
  iState = empty;
}
