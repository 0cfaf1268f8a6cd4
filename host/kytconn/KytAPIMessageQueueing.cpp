// The queueing object: construction and assignment, the setters and collecting getters, and the
// fifteen verbs on one queue element with their reply handlers.
#include <kytconn/KytAPIMessageQueueing.h>

#include <kytconn/KytAPIHostIds.h>
#include <kytconn/KytAPIServer.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITree.h>

#include <vector>

namespace {

using V = KytAPIVerbId;
using S = KytAPIMessageQueueing;
using Arguments = std::vector<KytAPIArgument>;

// The class has no error of its own for a full set of instance numbers (four thousand million
// live elements); the refusal of a setter stands in for it.
const KytAPIHostClass queueingClass{
    "KytAPIMessageQueueing", KytAPIHostIds::queueingReady, KytAPIHostArea::messageQueueing,
    KytAPIMessageError::SetStateErr, &KytAPIMessageQueueing::iNumbers};

KytAPIMessage emptyMessage() { return KytAPIMessage("", "", KytAPIItemList(), "", "", ""); }
KytAPIAuditInfo emptyAuditInfo() { return KytAPIAuditInfo("", "", "", ""); }

// An option as a start trace shows it: its word for 0 and 1, else "?".
HString traceWord(KytAPIArgumentKind kind, int value) {
  if (value != 0 && value != 1) return "?";
  return KytAPIVerbTable::optionWord(kind, value);
}

// The message as the storing verbs send it: body, related data, envelopes, classification.
void addMessage(Arguments& arguments, const KytAPIMessage& message) {
  arguments.emplace_back(message.body());
  arguments.emplace_back(message.relatedData());
  arguments.push_back(KytAPIArgument::items(message.envelopes()));
  arguments.emplace_back(message.application());
  arguments.emplace_back(message.category());
  arguments.emplace_back(message.type());
}

// The message of a GETMESSAGE or GETNEWMESSAGE reply: body, related data, envelopes.
KytAPIMessage hostMessage(const KytAPITree& reply) {
  return KytAPIMessage(KytAPIHostObject::item(reply, 2), KytAPIHostObject::item(reply, 3),
                       KytAPIHostObject::itemsOf(KytAPIHostObject::child(reply, 4)), "", "", "");
}

} // namespace

const char* const KytAPIMessageQueueing::classId = "KytAPIMessageQueueing";
const char* const KytAPIMessageQueueing::readyId = KytAPIHostIds::queueingReady;
const char* const KytAPIMessageQueueing::functionIdId = KytAPIHostIds::queueingFunctionId;
const char* const KytAPIMessageQueueing::messageIdId = KytAPIHostIds::queueingMessageId;
const char* const KytAPIMessageQueueing::lockOptionId = KytAPIHostIds::queueingLockOption;
const char* const KytAPIMessageQueueing::message_Id = KytAPIHostIds::queueingMessage;
const char* const KytAPIMessageQueueing::targetsId = KytAPIHostIds::queueingTargets;
const char* const KytAPIMessageQueueing::doneId = KytAPIHostIds::queueingDone;
const char* const KytAPIMessageQueueing::auditInfoId = KytAPIHostIds::queueingAuditInfo;
const char* const KytAPIMessageQueueing::serverResultId = KytAPIHostIds::queueingServerResult;
KytAPIInstanceNumbers KytAPIMessageQueueing::iNumbers(100);

KytAPIMessageQueueing::KytAPIMessageQueueing(KytAPIServer* server, const HString& functionId,
                                             const HString& messageId)
    : KytAPIHostObject(queueingClass, server), iFunctionId(functionId), iMessageId(messageId) {
  joinNotifier();
}

KytAPIMessageQueueing::KytAPIMessageQueueing(KytAPIServer* server, const KytAPIMessage& message)
    : KytAPIHostObject(queueingClass, server), iMessage(message) {
  joinNotifier();
}

KytAPIMessageQueueing::KytAPIMessageQueueing(const KytAPIMessageQueueing& other)
    : KytAPIHostObject(other) {
  *this = other;
  joinNotifier();
}

KytAPIMessageQueueing& KytAPIMessageQueueing::operator=(const KytAPIMessageQueueing& other) {
  KytAPIHostObject::operator=(other);
  iFunctionId = other.iFunctionId;
  iMessageId = other.iMessageId;
  iLockOption = other.iLockOption;
  iToken = HString();
  iState = DefaultProcessState;
  iMessage = emptyMessage();
  iTargets = KytAPIItemList();
  iDone = 0;
  iAuditInfo = emptyAuditInfo();
  iGetNewPending = iAddNewPending = iRetrievePending = iBlockPending = iStorePending =
      iReplacePending = 0;
  iRequeuePending = iReleasePending = iRoutePending = iMovePending = iAuthenticatePending = 0;
  iPurgePending = iPurgeUnlockedPending = iPrintPending = iReportPrintPending = 0;
  return *this;
}

KytAPIMessageQueueing::~KytAPIMessageQueueing() {
  leaveNotifier();
  if (server() == nullptr) return;
  // Nobody is left to receive an error from here: it goes to the exception log.
  try {
    collect();
  } catch (...) {
    logDropped("KytAPIMessageQueueing::~KytAPIMessageQueueing()");
  }
  try {
    if (isIn({locked, lockedChanged, newElement, blocked, blockedRetrieved})) {
      release();
      getReleaseReply();
    }
  } catch (...) {
    logDropped("KytAPIMessageQueueing::~KytAPIMessageQueueing()");
  }
}

KytAPIMessageQueueing& KytAPIMessageQueueing::initializePart() {
  HKzPart::initializePart();
  return *this;
}

void KytAPIMessageQueueing::collect() {
  getGetNewReply();
  getAddNewReply();
  getRetrieveReply();
  getBlockReply();
  getStoreReply();
  getReplaceReply();
  getRequeueReply();
  getReleaseReply();
  getRouteReply();
  getMoveReply();
  getAuthenticateReply();
  getPurgeReply();
  getPurgeUnlockedReply();
  getPrintReply();
  getReportprintReply();
}

bool KytAPIMessageQueueing::isIn(std::initializer_list<ProcessState> states) const {
  for (ProcessState s : states)
    if (s == iState) return true;
  return false;
}

void KytAPIMessageQueueing::clearResults() {
  putTargets(KytAPIItemList());
  putServerResult(0);
}

// --- attributes ---

KytAPIMessageQueueing& KytAPIMessageQueueing::setFunctionId(const HString& functionId) {
  OperationTrace trace(*this, "setFunctionId");
  collect();
  if (isIn({locked, lockedChanged, blocked, blockedRetrieved}))
    raise(KytAPIMessageError::SetStateErr);
  putFunctionId(functionId);
  clearResults();
  return *this;
}

const HString& KytAPIMessageQueueing::messageId() {
  getStoreReply();
  return iMessageId;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::setMessageId(const HString& messageId) {
  OperationTrace trace(*this, "setMessageId");
  collect();
  if (isIn({locked, lockedChanged, newElement, blocked, blockedRetrieved}))
    raise(KytAPIMessageError::SetStateErr);
  putMessageId(messageId);
  clearResults();
  return *this;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::setLockOption(KytAPILockOptions lockOption) {
  OperationTrace trace(*this, "setLockOption");
  collect();
  if (isIn({locked, lockedChanged, blocked, blockedRetrieved}))
    raise(KytAPIMessageError::SetStateErr);
  putLockOption(lockOption);
  clearResults();
  return *this;
}

const KytAPIMessage& KytAPIMessageQueueing::message() {
  OperationTrace trace(*this, "message");
  collect();
  return iMessage;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::setMessage(const KytAPIMessage& message) {
  OperationTrace trace(*this, "setMessage");
  collect();
  if (isIn({blocked, blockedRetrieved})) raise(KytAPIMessageError::UpdateErr);
  putMessage(message);
  clearResults();
  if (isIn({idle, retrieved, stored}))
    iState = messageSet;
  else if (iState == locked)
    iState = lockedChanged;
  return *this;
}

const KytAPIItemList& KytAPIMessageQueueing::targets() {
  OperationTrace trace(*this, "targets");
  collect();
  return iTargets;
}

long KytAPIMessageQueueing::serverResult() {
  OperationTrace trace(*this, "serverResult");
  collect();
  return iServerResult;
}

KytAPIMessageQueueing::ProcessState KytAPIMessageQueueing::state() {
  OperationTrace trace(*this, "state");
  collect();
  return iState;
}

const KytAPIAuditInfo& KytAPIMessageQueueing::auditInfo() {
  OperationTrace trace(*this, "auditInfo");
  collect();
  return iAuditInfo;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::setAuditInfo(const KytAPIAuditInfo& auditInfo) {
  OperationTrace trace(*this, "setAuditInfo");
  collect();
  putAuditInfo(auditInfo);
  clearResults();
  return *this;
}

// The pending handler waits for the worker itself: a failed transfer is then consumed with its
// reply (raised once) instead of staying pending and coming back as the verb's return-code error.
int KytAPIMessageQueueing::done() {
  traceEntry("done");
  struct Pending {
    int& flag;
    void (KytAPIMessageQueueing::*handler)();
  } const inOrder[] = {
      {iRetrievePending, &S::getRetrieveReply}, {iStorePending, &S::getStoreReply},
      {iReplacePending, &S::getReplaceReply},   {iRequeuePending, &S::getRequeueReply},
      {iReleasePending, &S::getReleaseReply},   {iRoutePending, &S::getRouteReply},
      {iMovePending, &S::getMoveReply},         {iAuthenticatePending, &S::getAuthenticateReply},
      {iPurgePending, &S::getPurgeReply},       {iPurgeUnlockedPending, &S::getPurgeUnlockedReply},
      {iPrintPending, &S::getPrintReply},       {iReportPrintPending, &S::getReportprintReply},
      {iBlockPending, &S::getBlockReply},       {iGetNewPending, &S::getGetNewReply},
      {iAddNewPending, &S::getAddNewReply},
  };
  for (const Pending& p : inOrder) {
    if (p.flag == 0) continue;
    (this->*p.handler)();
    return 1;
  }
  return iDone;
}

// --- retrieving verbs ---

KytAPIMessageQueueing& KytAPIMessageQueueing::retrieve(const KytAPILockOptions& lockOption) {
  OperationTrace trace(*this, "retrieve");
  collect();
  traceAction(KytAPITrace::MessageRetrS,
              {iFunctionId, iMessageId, traceWord(KytAPIArgumentKind::lockWord, lockOption),
               asString(), iToken, iAuditInfo.print()});
  if (isIn({locked, lockedChanged, newElement, blocked, blockedRetrieved}))
    raise(KytAPIMessageError::RetrStateErr);
  if (iFunctionId.isEmpty() || iMessageId.isEmpty()) raise(KytAPIMessageError::RetrSetErr);
  setLockOption(lockOption);
  send(V::getMessage, iRetrievePending,
       {iFunctionId, iMessageId, KytAPIArgument::option(iLockOption),
        KytAPIArgument::audit(iAuditInfo)});
  return *this;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::getNew() {
  OperationTrace trace(*this, "getNew");
  collect();
  traceAction(KytAPITrace::MessageGetNewS, {asString()});
  if (isIn({locked, lockedChanged, blocked, blockedRetrieved, newElement, messageSet}))
    raise(KytAPIMessageError::GetNewStateErr, stateText());
  send(V::getNewMessage, iGetNewPending, {});
  return *this;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::block() {
  OperationTrace trace(*this, "block");
  collect();
  traceAction(KytAPITrace::MessageBlockS,
              {iFunctionId, iMessageId, asString(), iAuditInfo.print()});
  if (isIn({blocked, blockedRetrieved})) raise(KytAPIMessageError::BlockedStateErr);
  if (!isIn({idle, retrieved})) raise(KytAPIMessageError::BlockStateErr);
  if (iFunctionId.isEmpty() || iMessageId.isEmpty()) raise(KytAPIMessageError::BlockSetErr);
  send(V::blockMessage, iBlockPending,
       {iFunctionId, iMessageId, KytAPIArgument::audit(iAuditInfo)});
  return *this;
}

void KytAPIMessageQueueing::getRetrieveReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::getMessage, iRetrievePending, reply)) return;
  store(iMessage, hostMessage(reply), message_Id);
  iToken = item(reply, 5);
  store(iTargets, KytAPIItemList(), targetsId);
  store(iServerResult, 0L, serverResultId);
  store(iAuditInfo, emptyAuditInfo(), auditInfoId);
  traceAction(KytAPITrace::MessageRetrE, {iMessage.relatedData(), iMessage.body(),
                                          iMessage.envelopes().print(), asString(), iToken});
  store(iDone, 1, doneId);
  iState = iToken.isEmpty() ? retrieved : locked;
}

void KytAPIMessageQueueing::getGetNewReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::getNewMessage, iGetNewPending, reply)) return;
  store(iMessage, hostMessage(reply), message_Id);
  iToken = item(reply, 5);
  store(iMessageId, HString(), messageIdId);
  store(iFunctionId, HString(), functionIdId);
  store(iTargets, KytAPIItemList(), targetsId);
  store(iServerResult, 0L, serverResultId);
  store(iAuditInfo, emptyAuditInfo(), auditInfoId);
  traceAction(KytAPITrace::MessageGetNewE, {iMessage.relatedData(), iMessage.body(),
                                            iMessage.envelopes().print(), asString(), iToken});
  store(iDone, 1, doneId);
  iState = newElement;
}

void KytAPIMessageQueueing::getBlockReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::blockMessage, iBlockPending, reply)) return;
  iToken = item(reply, 2);
  traceAction(KytAPITrace::MessageBlockE, {asString(), iToken});
  store(iDone, 1, doneId);
  iState = iState == idle ? blocked : blockedRetrieved;
}

// --- storing verbs ---

KytAPIMessageQueueing& KytAPIMessageQueueing::addNew(const KytAPIMessageRouting& routing) {
  OperationTrace trace(*this, "addNew");
  collect();
  traceAction(KytAPITrace::MessageAddNewS,
              {iFunctionId, iMessage.relatedData(), iMessage.body(), iMessage.envelopes().print(),
               asString(), iToken, traceWord(KytAPIArgumentKind::routingWord, routing),
               iAuditInfo.print(), iMessage.application(), iMessage.category(), iMessage.type()});
  if (iState != newElement) raise(KytAPIMessageError::AddNewStateErr, stateText());
  if (iFunctionId.isEmpty()) raise(KytAPIMessageError::AddNewSetErr);
  Arguments arguments{iToken, iFunctionId};
  addMessage(arguments, iMessage);
  arguments.push_back(KytAPIArgument::option(routing));
  arguments.push_back(KytAPIArgument::audit(iAuditInfo));
  send(V::addMessage, iAddNewPending, arguments);
  return *this;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::store(const KytAPIMessageRouting& routing) {
  OperationTrace trace(*this, "store");
  collect();
  traceAction(KytAPITrace::MessageStorS,
              {iFunctionId, iMessage.relatedData(), iMessage.body(), iMessage.envelopes().print(),
               traceWord(KytAPIArgumentKind::routingWord, routing), asString(), iToken,
               iAuditInfo.print(), iMessage.application(), iMessage.category(), iMessage.type()});
  if (iState != messageSet) raise(KytAPIMessageError::StorStateErr);
  if (iFunctionId.isEmpty()) raise(KytAPIMessageError::StorSetErr);
  Arguments arguments{iFunctionId};
  addMessage(arguments, iMessage);
  arguments.push_back(KytAPIArgument::option(routing));
  arguments.push_back(KytAPIArgument::audit(iAuditInfo));
  send(V::putMessage, iStorePending, arguments);
  return *this;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::replace(const KytAPIMessageRouting& routing) {
  OperationTrace trace(*this, "replace");
  collect();
  traceAction(KytAPITrace::MessageReplS,
              {iFunctionId, iMessageId, iMessage.relatedData(), iMessage.body(),
               iMessage.envelopes().print(), asString(), iToken,
               traceWord(KytAPIArgumentKind::routingWord, routing), iAuditInfo.print(),
               iMessage.application(), iMessage.category(), iMessage.type()});
  if (iState != lockedChanged) raise(KytAPIMessageError::ReplStateErr);
  Arguments arguments{iToken};
  addMessage(arguments, iMessage);
  arguments.push_back(KytAPIArgument::option(routing));
  arguments.push_back(KytAPIArgument::audit(iAuditInfo));
  send(V::replaceMessage, iReplacePending, arguments);
  return *this;
}

void KytAPIMessageQueueing::getAddNewReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::addMessage, iAddNewPending, reply)) return;
  store(iTargets, itemsOf(child(reply, 2)), targetsId);
  store(iServerResult, 0L, serverResultId);
  store(iMessageId, item(reply, 3), messageIdId);
  traceAction(KytAPITrace::MessageAddNewE, {iMessageId, iTargets.print(), asString(), iToken});
  store(iDone, 1, doneId);
  iState = stored;
}

void KytAPIMessageQueueing::getStoreReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::putMessage, iStorePending, reply)) return;
  store(iTargets, itemsOf(child(reply, 2)), targetsId);
  store(iServerResult, 0L, serverResultId);
  store(iMessageId, item(reply, 3), messageIdId);
  traceAction(KytAPITrace::MessageStorE, {iMessageId, iTargets.print(), asString(), iToken});
  store(iDone, 1, doneId);
  iState = stored;
}

void KytAPIMessageQueueing::getReplaceReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::replaceMessage, iReplacePending, reply)) return;
  store(iTargets, itemsOf(child(reply, 2)), targetsId);
  store(iServerResult, 0L, serverResultId);
  traceAction(KytAPITrace::MessageReplE, {iTargets.print(), asString(), iToken});
  store(iDone, 1, doneId);
  iToken = HString();
  iState = stored;
}

// --- requeue and release ---

KytAPIMessageQueueing& KytAPIMessageQueueing::requeue() {
  OperationTrace trace(*this, "requeue");
  collect();
  traceAction(KytAPITrace::MessageRequS,
              {iFunctionId, iMessageId, iMessage.relatedData(), iMessage.body(),
               iMessage.envelopes().print(), asString(), iToken, iAuditInfo.print(),
               iMessage.application(), iMessage.category(), iMessage.type()});
  if (!isIn({lockedChanged, locked})) raise(KytAPIMessageError::RequStateErr);
  Arguments arguments{iToken};
  addMessage(arguments, iMessage);
  arguments.push_back(KytAPIArgument::audit(iAuditInfo));
  send(V::requeueMessage, iRequeuePending, arguments);
  return *this;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::release() {
  OperationTrace trace(*this, "release");
  collect();
  traceAction(KytAPITrace::MessageReleS, {iFunctionId, iMessageId, asString(), iToken});
  if (!isIn({lockedChanged, locked, newElement, blockedRetrieved, blocked}))
    raise(KytAPIMessageError::ReleStateErr);
  // Only a changed message is emptied by the reply, so only then is the message announced.
  send(V::releaseMessage, iReleasePending, {iToken}, iState == lockedChanged);
  return *this;
}

void KytAPIMessageQueueing::getRequeueReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::requeueMessage, iRequeuePending, reply)) return;
  store(iMessageId, item(reply, 2), messageIdId);
  store(iTargets, KytAPIItemList(), targetsId);
  store(iServerResult, 0L, serverResultId);
  traceAction(KytAPITrace::MessageRequE, {asString(), iToken, iMessageId});
  store(iDone, 1, doneId);
  iToken = HString();
  iState = stored;
}

void KytAPIMessageQueueing::getReleaseReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  bool refused = false;
  Closing closing = takeClosingReply(V::releaseMessage, iReleasePending, reply, true,
                                     "KytAPIMessageQueueing::getReleaseReply()", &refused);
  if (closing == Closing::notPending) return;
  traceAction(KytAPITrace::MessageReleE,
              {asString(), iToken, closing == Closing::forced ? "forced" : "regular"});
  store(iDone, 1, doneId);
  iToken = HString();
  // A block leaves the results of the verb before it; a forced end after a refusal does not.
  if (refused || !isIn({blocked, blockedRetrieved})) {
    store(iTargets, KytAPIItemList(), targetsId);
    store(iServerResult, 0L, serverResultId);
  }
  switch (iState) {
    case lockedChanged:
    case newElement:
      store(iMessage, emptyMessage(), message_Id);
      iState = idle;
      break;
    case blocked:
      iState = idle;
      break;
    case locked:
    case blockedRetrieved:
      iState = retrieved;
      break;
    default:
      break;
  }
}

// --- routing, moving and deleting ---

KytAPIMessageQueueing& KytAPIMessageQueueing::route() {
  OperationTrace trace(*this, "route");
  collect();
  traceAction(KytAPITrace::MessageRoutS,
              {iFunctionId, iMessageId, asString(), iToken, iAuditInfo.print()});
  if (iState != locked) raise(KytAPIMessageError::RoutStateErr, stateText(), iToken);
  send(V::routeMessage, iRoutePending, {iToken, KytAPIArgument::audit(iAuditInfo)});
  return *this;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::move(const HString& newFunctionId) {
  OperationTrace trace(*this, "move");
  collect();
  traceAction(KytAPITrace::MessageMoveS,
              {iFunctionId, iMessageId, newFunctionId, asString(), iToken});
  if (iState != locked) raise(KytAPIMessageError::MoveStateErr);
  send(V::moveMessage, iMovePending, {iToken, newFunctionId});
  return *this;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::purge() {
  OperationTrace trace(*this, "purge");
  collect();
  traceAction(KytAPITrace::MessagePurgS, {iFunctionId, iMessageId, asString(), iToken});
  if (!isIn({locked, lockedChanged})) raise(KytAPIMessageError::PurgStateErr);
  if (iFunctionId.isEmpty() || iMessageId.isEmpty()) raise(KytAPIMessageError::PurgSetErr);
  send(V::deleteMessage, iPurgePending, {iToken});
  return *this;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::purgeUnlocked() {
  OperationTrace trace(*this, "purgeUnlocked");
  collect();
  traceAction(KytAPITrace::MessagePurgUnlockS,
              {iFunctionId, iMessageId, asString(), iAuditInfo.print()});
  if (!isIn({idle, retrieved, stored})) raise(KytAPIMessageError::PurgUnlockStateErr);
  if (iFunctionId.isEmpty() || iMessageId.isEmpty()) raise(KytAPIMessageError::PurgUnlockSetErr);
  send(V::deleteUnlockedMessage, iPurgeUnlockedPending,
       {iFunctionId, iMessageId, KytAPIArgument::audit(iAuditInfo)});
  return *this;
}

void KytAPIMessageQueueing::getRouteReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::routeMessage, iRoutePending, reply)) return;
  store(iTargets, itemsOf(child(reply, 2)), targetsId);
  store(iServerResult, 0L, serverResultId);
  traceAction(KytAPITrace::MessageRoutE, {asString(), iToken, iTargets.print()});
  store(iDone, 1, doneId);
  iToken = HString();
  iState = stored;
}

void KytAPIMessageQueueing::storeEmptyMessage() {
  store(iDone, 1, doneId);
  store(iMessage, emptyMessage(), message_Id);
  store(iTargets, KytAPIItemList(), targetsId);
  store(iServerResult, 0L, serverResultId);
}

void KytAPIMessageQueueing::getMoveReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::moveMessage, iMovePending, reply)) return;
  traceAction(KytAPITrace::MessageMoveE, {asString(), iToken});
  storeEmptyMessage();
  iToken = HString();
  iState = idle;
}

void KytAPIMessageQueueing::getPurgeReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::deleteMessage, iPurgePending, reply)) return;
  traceAction(KytAPITrace::MessagePurgE, {asString(), iToken});
  storeEmptyMessage();
  store(iAuditInfo, emptyAuditInfo(), auditInfoId);
  iToken = HString();
  iState = idle;
}

void KytAPIMessageQueueing::getPurgeUnlockedReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::deleteUnlockedMessage, iPurgeUnlockedPending, reply)) return;
  traceAction(KytAPITrace::MessagePurgUnlockE, {asString(), iFunctionId, iMessageId});
  storeEmptyMessage();
  store(iAuditInfo, emptyAuditInfo(), auditInfoId);
  iToken = HString();
  iState = idle;
}

// --- printing and authenticating ---

KytAPIMessageQueueing& KytAPIMessageQueueing::print(const HString& printQueue,
                                                    const KytAPIMessagePrintModes& mode) {
  OperationTrace trace(*this, "print");
  collect();
  HString modeWord = KytAPIVerbTable::optionWord(KytAPIArgumentKind::printModeWord, mode);
  bool withMessage = mode == MESSAGE;
  traceAction(KytAPITrace::MessagePrntS, {modeWord, printQueue, iFunctionId, iMessageId,
                                          withMessage ? iMessage.relatedData() : HString("*"),
                                          withMessage ? iMessage.body() : HString("*"),
                                          withMessage ? iMessage.envelopes().print() : HString("*"),
                                          asString(), iToken, iAuditInfo.print()});
  bool refused = (mode == MESSAGE && iState == idle) ||
                 (mode == QUEUE &&
                  isIn({locked, lockedChanged, newElement, messageSet, blocked, blockedRetrieved}));
  if (refused) raise(KytAPIMessageError::PrntStateErr, stateText());
  if (mode == QUEUE && (iFunctionId.isEmpty() || iMessageId.isEmpty()))
    raise(KytAPIMessageError::PrntSetErr);
  std::vector<HString> envelopes;
  for (const HString& envelope : iMessage.envelopes()) envelopes.push_back(envelope);
  send(V::printMessage, iPrintPending,
       {KytAPIArgument::option(mode), printQueue, iFunctionId, iMessageId,
        KytAPIArgument::printMessage(mode, iMessage.body(), iMessage.relatedData(),
                                     std::move(envelopes)),
        KytAPIArgument::audit(iAuditInfo)});
  return *this;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::reportPrint() {
  OperationTrace trace(*this, "reportPrint");
  collect();
  traceAction(KytAPITrace::MessageRprnS, {asString(), iToken, iAuditInfo.print()});
  if (!isIn({blocked, blockedRetrieved, locked}))
    raise(KytAPIMessageError::Prnt1StateErr, stateText());
  send(V::reportMessagePrint, iReportPrintPending, {iToken, KytAPIArgument::audit(iAuditInfo)});
  return *this;
}

KytAPIMessageQueueing& KytAPIMessageQueueing::authenticate(
    const KytAPIMessageAuthenticationModes mode) {
  OperationTrace trace(*this, "authenticate");
  collect();
  traceAction(KytAPITrace::MessageAuthenticateS,
              {iFunctionId, iMessageId, asString(), iToken,
               traceWord(KytAPIArgumentKind::authenticationWord, mode)});
  if (iState != locked) raise(KytAPIMessageError::AuthenticateStateErr);
  send(V::authenticateMessage, iAuthenticatePending, {iToken, KytAPIArgument::option(mode)});
  return *this;
}

void KytAPIMessageQueueing::getPrintReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::printMessage, iPrintPending, reply)) return;
  traceAction(KytAPITrace::MessagePrntE, {asString(), iToken});
  store(iDone, 1, doneId);
}

void KytAPIMessageQueueing::getReportprintReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::reportMessagePrint, iReportPrintPending, reply)) return;
  traceAction(KytAPITrace::MessageRprnE, {asString(), iToken});
  store(iDone, 1, doneId);
  iState = iState == blocked ? idle : retrieved;
}

void KytAPIMessageQueueing::getAuthenticateReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::authenticateMessage, iAuthenticatePending, reply)) return;
  store(iServerResult, static_cast<long>(item(reply, 2).asInt()), serverResultId);
  store(iTargets, itemsOf(child(reply, 3)), targetsId);
  traceAction(KytAPITrace::MessageAuthenticateE,
              {asString(), iToken, iTargets.print(), HString(iServerResult)});
  store(iDone, 1, doneId);
  store(iMessage, emptyMessage(), message_Id);
  iToken = HString();
  iState = idle;
}
