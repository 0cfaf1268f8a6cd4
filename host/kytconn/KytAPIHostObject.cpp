// The request cycle of the host objects.
#include <kytconn/KytAPIHostObject.h>

#include <kytconn/KytAPIClientComm.h>
#include <kytconn/KytAPIExecuteNotifier.h>
#include <kytconn/KytAPIRequestReply.h>
#include <kytconn/KytAPIServer.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITree.h>

#include <loomkit/HNotificationEvent.h>

#include <array>
#include <map>

namespace {

// Carries the request cycle that the host objects share: a verb is sent with a pending flag
// raised, and the matching take function later lowers the flag, waits for the worker, fetches the
// reply and checks it. The reply's return code is looked at first and its shape is then matched
// against the verb's grammar. One request ID per object is kept, so a derived class must collect
// an outstanding reply before it sends again. Errors are built as the class that belongs to the
// object's area and can be raised, or logged and dropped when a detach is forced. Around this lie
// the instance numbers, the registration with the notifier and the traces.
constexpr const char* exceptionLibrary = "kytaexcp.dll";
constexpr const char* traceLibrary = "kytatrce.dll";

// Builds the error as its concrete class E but does not throw it, so the caller can still decide
// to drop it. With a null logAt nothing is logged; otherwise the location is added first, so that
// the log entry contains it.
template <class E>
KytAPIPendingError build(const char* group, const HString& text, uint32_t errorId, long serverRC,
                         const HString& serverText, const HExceptionLocation* logAt) {
  E error(text.c_str(), errorId, HException::recoverable, serverRC, serverText);
  error.setErrorCodeGroup(group);
  if (logAt != nullptr) {
    error.addLocation(*logAt);
    error.logExceptionData();
  }
  return KytAPIPendingError::hold(std::move(error));
}

// Spreads the array over the fixed fifteen inserts of the trace call; positions the caller did not
// fill go out as empty strings.
void numberedTrace(KytAPITrace::TraceGroup group, uint32_t traceId,
                   const std::array<HString, 15>& in) {
  KytAPITrace(group, traceLibrary, traceId, in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7],
              in[8], in[9], in[10], in[11], in[12], in[13], in[14], 'T');
}

} // namespace

// Hands out a number that no live object holds, or 0 when the set is full. Since 0 means failure,
// it is never given out as a number.
uint32_t KytAPIInstanceNumbers::create() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The second test keeps the search below finite: there are UINT32_MAX nonzero numbers, so with
  // fewer in use at least one is free.
  if (iCounters.numberOfElements() >= capacity_ || iCounters.numberOfElements() >= UINT32_MAX)
    return 0;
  do {
    // Counts on from the last number instead of filling gaps: after 5, 6 is tried even if 2 is
    // free again. After UINT32_MAX it wraps to 1, stepping over 0.
    iCount0 = iCount0 == UINT32_MAX ? 1 : iCount0 + 1;
  } while (iCounters.contains(iCount0));
  iCounters.add(iCount0);
  return iCount0;
}

void KytAPIInstanceNumbers::destroy(uint32_t number) {
  std::lock_guard<std::mutex> lock(mutex_);
  iCounters.remove(number);
}

bool KytAPIInstanceNumbers::inUse(uint32_t number) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return iCounters.contains(number);
}

// The number is taken before the trace, which prints it. If none is free the constructor throws,
// so the destructor does not run and there is no number to give back. Registering with the
// notifier is left to the derived constructor.
KytAPIHostObject::KytAPIHostObject(const KytAPIHostClass& hostClass, KytAPIServer* server)
    : HKzPart(hostClass.readyId), class_(&hostClass), server_(server) {
  instance_ = class_->numbers->create();
  if (instance_ == 0) raiseAreaError(class_->area, class_->createFailure);
  objectTrace(KytAPITrace::ConstructObject);
}

// A copy is an object of its own with its own number; it shares the class description and the
// server but does not take over the request ID.
KytAPIHostObject::KytAPIHostObject(const KytAPIHostObject& other)
    : HKzPart(other), class_(other.class_), server_(other.server_) {
  instance_ = class_->numbers->create();
  if (instance_ == 0) raiseAreaError(class_->area, class_->createFailure);
  objectTrace(KytAPITrace::ConstructObject);
}

// Instance number and class stay as they are. The request ID is reset, so a derived assignment has
// to clear its pending flags too, or a handler would ask for the reply of request 0.
KytAPIHostObject& KytAPIHostObject::operator=(const KytAPIHostObject& other) {
  server_ = other.server_;
  requestId_ = 0;
  return *this;
}

KytAPIHostObject::~KytAPIHostObject() {
  // A derived destructor that forgot to leave must not leave a dangling registration.
  KytAPIExecuteNotifier::removeObject(this);
  // Given back last, so that the number cannot pass to another object while this one is still
  // registered under it.
  class_->numbers->destroy(instance_);
}

// To be called as the last step of a derived constructor, once the derived members exist, because
// from here on the notifier knows the object.
void KytAPIHostObject::joinNotifier() { KytAPIExecuteNotifier::addObject(this); }

// To be called first in a derived destructor, while the object is still whole. The base destructor
// removes the object once more.
void KytAPIHostObject::leaveNotifier() {
  KytAPIExecuteNotifier::removeObject(this);
  objectTrace(KytAPITrace::DestructObject);
}

// Yields for example "KytAPIMessageList_7" for the list with instance number 7.
HString KytAPIHostObject::asString() const {
  return HString(class_->classId) + "_" + HString(static_cast<unsigned long>(instance_));
}

// Needs a server and its client communication; neither pointer is tested here.
KytAPIClientComm& KytAPIHostObject::communication() { return *server_->clientComm(); }

// Returns the error instead of throwing it, since a closing verb may want to drop it. The template
// area leaves the switch and shares the final return, which also gives every other value a result.
KytAPIPendingError KytAPIHostObject::areaError(KytAPIHostArea area, const HString& text,
                                               uint32_t errorId, long serverRC,
                                               const HString& serverText,
                                               const HExceptionLocation* logAt) {
  switch (area) {
    case KytAPIHostArea::server:
      return build<KytAPIServerError>(KytAPIServerError::ServerErr, text, errorId, serverRC,
                                      serverText, logAt);
    case KytAPIHostArea::user:
      return build<KytAPIUserError>(KytAPIUserError::UserErr, text, errorId, serverRC, serverText,
                                    logAt);
    case KytAPIHostArea::userExit:
      return build<KytAPIUserExitError>(KytAPIUserExitError::UserExitErr, text, errorId, serverRC,
                                        serverText, logAt);
    case KytAPIHostArea::messageList:
      return build<KytAPIMsgListError>(KytAPIMsgListError::MsgListErr, text, errorId, serverRC,
                                       serverText, logAt);
    case KytAPIHostArea::templateList:
      return build<KytAPITmpListError>(KytAPITmpListError::TmpListErr, text, errorId, serverRC,
                                       serverText, logAt);
    case KytAPIHostArea::messageQueueing:
      return build<KytAPIMessageError>(KytAPIMessageError::MessageErr, text, errorId, serverRC,
                                       serverText, logAt);
    case KytAPIHostArea::hostTemplate:
      break;
  }
  return build<KytAPITemplateError>(KytAPITemplateError::TemplateErr, text, errorId, serverRC,
                                    serverText, logAt);
}

void KytAPIHostObject::raiseAreaError(KytAPIHostArea area, uint32_t errorId) {
  HString text = KytAPIMessageText(errorId, exceptionLibrary).text();
  areaError(area, text, errorId, 0, "no text available").raise();
}

void KytAPIHostObject::raise(uint32_t errorId) const { raiseAreaError(class_->area, errorId); }

void KytAPIHostObject::raise(uint32_t errorId, const HString& insert1,
                             const HString& insert2) const {
  HString text = KytAPIMessageText(errorId, exceptionLibrary, insert1, insert2).text();
  areaError(class_->area, text, errorId, 0, "no text available").raise();
}

// Must be called from inside a catch block: the rethrow finds out the type of the current
// exception, and without one it would end the program through std::terminate.
void KytAPIHostObject::logDropped(const char* function) noexcept {
  try {
    throw;
  } catch (HException& error) {
    try {
      error.addLocation(HExceptionLocation(__FILE__, function, __LINE__));
      error.logExceptionData();
    } catch (...) {
      // The log is out of reach as well.
    }
  } catch (...) {
    // Not one of the class library's errors: nothing to log it with.
  }
}

// Positions count from 1. Position 0 or one past the end gives a shared empty string, so a short
// reply reads as empty items. The result refers into the tree and must not outlive it.
const HString& KytAPIHostObject::item(const KytAPITree& tree, std::size_t position) {
  static const HString none;
  const KytAPINodeList& items = tree.nodeListC();
  if (position < 1 || position > items.numberOfElements()) return none;
  return items.elementAtPosition(position).nodeC();
}

// Same positions as item(), but a missing node is null, which lets callers tell an absent group
// from an empty one.
const KytAPITree* KytAPIHostObject::child(const KytAPITree& tree, std::size_t position) {
  const KytAPINodeList& items = tree.nodeListC();
  if (position < 1 || position > items.numberOfElements()) return nullptr;
  return &items.elementAtPosition(position);
}

KytAPIItemList KytAPIHostObject::itemsOf(const KytAPITree* group) {
  KytAPIItemList items;
  if (group == nullptr) return items;
  for (const KytAPITree& word : group->nodeListC()) items.add(word.nodeC());
  return items;
}

// Tests the trace level first, so the text is not put together when nobody traces.
void KytAPIHostObject::traceEntry(const char* operation) const {
  if (!KytAPITrace::isTrace(KytAPITrace::Develope)) return;
  KytAPITrace(KytAPITrace::Develope, HString("(?) ") + asString() + "::" + operation + "()", '@');
}

void KytAPIHostObject::traceExit(const char* operation) const {
  if (!KytAPITrace::isTrace(KytAPITrace::Develope)) return;
  KytAPITrace(KytAPITrace::Develope, HString("(.) ") + asString() + "::" + operation + "()", '@');
}

KytAPIHostObject::OperationTrace::OperationTrace(const KytAPIHostObject& object,
                                                 const char* operation)
    : object_(object), operation_(operation), exceptions_(std::uncaught_exceptions()) {
  object_.traceEntry(operation_);
}

// More uncaught exceptions than at construction mean that the operation is being left by a throw,
// and no exit line is written. Comparing counts also works during unwinding: a release run by a
// destructor then starts with 1 and ends with 1, and still gets its exit line.
KytAPIHostObject::OperationTrace::~OperationTrace() {
  if (std::uncaught_exceptions() > exceptions_) return;
  try {
    object_.traceExit(operation_);
  } catch (...) {
    // A trace that cannot be written is not the operation's failure.
  }
}

bool KytAPIHostObject::actionTraced() { return KytAPITrace::isTrace(KytAPITrace::APIAction); }

// Inserts past the fifteenth are dropped. The caller has built its inserts before the level is
// tested here, so costly ones can be guarded with actionTraced().
void KytAPIHostObject::traceAction(uint32_t traceId, std::initializer_list<HString> inserts) const {
  if (!actionTraced()) return;
  std::array<HString, 15> in;
  std::size_t i = 0;
  for (const HString& insert : inserts)
    if (i < in.size()) in[i++] = insert;
  numberedTrace(KytAPITrace::APIAction, traceId, in);
}

void KytAPIHostObject::objectTrace(uint32_t traceId) const {
  if (!KytAPITrace::isTrace(KytAPITrace::APIObject)) return;
  std::array<HString, 15> in;
  in[0] = class_->classId;
  in[1] = HString(static_cast<unsigned long>(instance_));
  numberedTrace(KytAPITrace::APIObject, traceId, in);
}

// The caller passes the pending flag of its verb; that flag tells the later handler that the
// current request ID belongs to it.
void KytAPIHostObject::send(KytAPIVerbId id, int& pending,
                            const std::vector<KytAPIArgument>& arguments, bool withConditional) {
  const KytAPIVerb& verb = KytAPIVerbTable::verb(id);
  // Built before the flag is set: arguments that do not fit the table leave the object idle.
  KytAPITree request = KytAPIVerbTable::request(id, arguments);
  KytAPIRequestReply::NotifiersList notifiers;
  // The notification arrays of the table may have unused null places, which are skipped.
  for (const char* n : verb.notifications)
    if (n != nullptr) notifiers.add(n);
  if (withConditional)
    for (const char* n : verb.conditionalNotifications)
      if (n != nullptr) notifiers.add(n);
  KytAPIClientComm& comm = communication();
  // Raised before the request is handed on, because a handler that finds 0 here ignores the reply.
  pending = 1;
  requestId_ = comm.setRequest(request, requestId_, notifiers, this);
  comm.setThread(KytAPIClientComm::execute_service, requestId_);
}

// Item 1 of a reply is the return code, item 2 the server's text. A reply starting with 0 yields
// no error; one starting with 12 yields an error with rc 12 and both items as inserts. An empty
// reply yields none either and is left to the grammar match.
KytAPIPendingError KytAPIHostObject::returnCodeError(const KytAPIVerb& verb,
                                                     const KytAPITree& reply,
                                                     const HExceptionLocation* logAt) const {
  if (reply.nodeListC().isEmpty()) return {};
  const HString& code = item(reply, 1);
  long rc = code.asInt();
  if (rc == 0) return {};
  const HString& serverText = item(reply, 2);
  HString text = KytAPIMessageText(verb.returnCodeError, exceptionLibrary, code, serverText).text();
  return areaError(class_->area, text, verb.returnCodeError, rc, serverText, logAt);
}

namespace {

// A verb's reply grammar as a tree, parsed once on each thread that asks: the table's texts
// never change.
const KytAPITree& grammarTree(const KytAPIVerb& verb) {
  // Keyed by the address of the grammar text, not by its characters. Being per thread it needs no
  // lock, and map entries do not move, so the returned reference survives later insertions.
  thread_local std::map<const char*, KytAPITree> parsed;
  auto at = parsed.find(verb.grammar);
  if (at == parsed.end()) {
    KytAPIParser parser;
    parser.setStream(verb.grammar).parseSyntax();
    at = parsed.emplace(verb.grammar, parser.tree()).first;
  }
  return at->second;
}

} // namespace

void KytAPIHostObject::matchGrammar(const KytAPIVerb& verb, const KytAPITree& reply) {
  KytAPIMatchTrees matcher(0);
  matcher.match(grammarTree(verb), reply);
}

// Returns false with the reply untouched when nothing is pending.
bool KytAPIHostObject::takeReply(KytAPIVerbId id, int& pending, KytAPITree& reply) {
  if (pending == 0) return false;
  // Lowered before anything can throw, so a failed request is reported once and the object is idle
  // afterwards.
  pending = 0;
  KytAPIClientComm& comm = communication();
  comm.executed(requestId_);
  reply = comm.reply(requestId_);
  const KytAPIVerb& verb = KytAPIVerbTable::verb(id);
  // Comes before the grammar match, so that a refused request is reported with the server's code
  // and text and not as a reply of the wrong shape.
  if (KytAPIPendingError error = returnCodeError(verb, reply)) error.raise();
  matchGrammar(verb, reply);
  return true;
}

// Like takeReply, but for verbs that end something: under a forced detach a failure counts as
// closed. With return code 8, for example, a regular close raises the error, while a forced one
// returns Closing::forced and sets refused.
KytAPIHostObject::Closing KytAPIHostObject::takeClosingReply(KytAPIVerbId id, int& pending,
                                                             KytAPITree& reply, bool dropMismatch,
                                                             const char* handlerName,
                                                             bool* refused) {
  if (refused != nullptr) *refused = false;
  if (pending == 0) return Closing::notPending;
  pending = 0;
  KytAPIClientComm& comm = communication();
  bool forced = comm.forceDetach() != 0;
  bool dropped = false;
  try {
    comm.executed(requestId_);
  } catch (const KytAPICommError&) {
    // Only a communication error is forgiven, and only when forced; other exceptions pass through
    // in both cases.
    if (!forced) throw;
    dropped = true;
  }
  reply = comm.reply(requestId_);
  const KytAPIVerb& verb = KytAPIVerbTable::verb(id);
  HExceptionLocation where(__FILE__, handlerName, __LINE__);
  // The location makes the error go to the log as it is built, so it leaves a record even when the
  // forced path drops it.
  if (KytAPIPendingError error = returnCodeError(verb, reply, &where)) {
    if (!forced) error.raise();
    if (refused != nullptr) *refused = true;
    return Closing::forced;
  }
  if (dropped) {
    if (refused != nullptr) *refused = true;
    return Closing::forced;
  }
  try {
    matchGrammar(verb, reply);
  } catch (const KytAPINoTreeMatch&) {
    // A reply of the wrong shape is dropped only if the caller allows it as well. In that case
    // refused stays false, since the server did return code 0.
    if (!forced || !dropMismatch) throw;
    return Closing::forced;
  }
  return Closing::regular;
}

// Leaves the flag up, so the handler still has to fetch the reply.
bool KytAPIHostObject::replyArrived(int pending) {
  if (pending == 0) return false;
  return communication().executed(requestId_) != 0;
}

// The event carries empty data: observers read the new value from the object, so the field has to
// be set before this call.
void KytAPIHostObject::announce(const char* id) {
  notifyObservers(HNotificationEvent(id, *this, true, HEventData()));
}

bool KytAPIHostObject::announcesItself() { return KytAPIExecuteNotifier::isDefault() != 0; }
