// The message list object: the selection setters, GETMESSAGELIST, CONTINUEMESSAGELIST and
// RELEASEMESSAGELIST with their reply handlers, and the completion polls.
#include <kytconn/KytAPIMessageList.h>

#include <kytconn/KytAPIHostIds.h>
#include <kytconn/KytAPIServer.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIKeyValue.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITree.h>

namespace {

using V = KytAPIVerbId;

// The class has no error of its own for a full set of instance numbers (four thousand million
// live lists); the refusal of an incomplete selection stands in for it.
const KytAPIHostClass messageListClass{"KytAPIMessageList", KytAPIHostIds::messageListReady,
                                       KytAPIHostArea::messageList, KytAPIMsgListError::InitSetErr,
                                       &KytAPIMessageList::iNumbers};

// The mode as the start trace shows it.
const char* modeWord(KytAPISelectionModes mode) {
  // Only the trace uses these words; the request carries the mode itself.
  if (mode == FIRST) return "FIRST";
  if (mode == LAST) return "LAST";
  return "?";
}

// A count of the reply as strtol of 32 bits reads it, kept unsigned.
unsigned long countOf(const HString& text) { return static_cast<uint32_t>(text.asInt()); }

// The entries of a reply group: (function message (info1 ... info5) ((key value) ...) lastUser).
void addEntries(KytAPIListOfMessageEntries& list, const KytAPITree* entries) {
  // A reply without the group adds nothing.
  if (entries == nullptr) return;
  for (const KytAPITree& group : entries->nodeListC()) {
    // Starts out empty and is filled by position, where missing items read as empty text. From (F
    // M (a b) ((K v)) U) come info1 "a", info2 "b", empty info3 to info5, one key value and the
    // last user "U".
    KytAPIMessageListEntry entry("", "");
    entry.setFunctionId(KytAPIHostObject::item(group, 1));
    entry.setMessageId(KytAPIHostObject::item(group, 2));
    if (const KytAPITree* infos = KytAPIHostObject::child(group, 3)) {
      entry.setMessageInfo1(KytAPIHostObject::item(*infos, 1));
      entry.setMessageInfo2(KytAPIHostObject::item(*infos, 2));
      entry.setMessageInfo3(KytAPIHostObject::item(*infos, 3));
      entry.setMessageInfo4(KytAPIHostObject::item(*infos, 4));
      entry.setMessageInfo5(KytAPIHostObject::item(*infos, 5));
    }
    KytAPIListOfKeyValues keyValues;
    if (const KytAPITree* pairs = KytAPIHostObject::child(group, 4))
      for (const KytAPITree& pair : pairs->nodeListC())
        keyValues.add(
            KytAPIKeyValue(KytAPIHostObject::item(pair, 1), KytAPIHostObject::item(pair, 2)));
    entry.setKeyValues(keyValues);
    entry.setLastUser(KytAPIHostObject::item(group, 5));
    list.add(entry);
  }
}

} // namespace

// These constants only point at the shared texts, so an ID has the same address here and there.
const char* const KytAPIMessageList::classId = "KytAPIMessageList";
const char* const KytAPIMessageList::readyId = KytAPIHostIds::messageListReady;
const char* const KytAPIMessageList::functionsId = KytAPIHostIds::messageListFunctions;
const char* const KytAPIMessageList::modeId = KytAPIHostIds::messageListMode;
const char* const KytAPIMessageList::sortId = KytAPIHostIds::messageListSort;
const char* const KytAPIMessageList::keysId = KytAPIHostIds::messageListKeys;
const char* const KytAPIMessageList::maxNumberId = KytAPIHostIds::messageListMaxNumber;
const char* const KytAPIMessageList::foundNumberId = KytAPIHostIds::messageListFoundNumber;
const char* const KytAPIMessageList::header1Id = KytAPIHostIds::messageListHeader1;
const char* const KytAPIMessageList::header2Id = KytAPIHostIds::messageListHeader2;
const char* const KytAPIMessageList::header3Id = KytAPIHostIds::messageListHeader3;
const char* const KytAPIMessageList::header4Id = KytAPIHostIds::messageListHeader4;
const char* const KytAPIMessageList::header5Id = KytAPIHostIds::messageListHeader5;
const char* const KytAPIMessageList::messagesId = KytAPIHostIds::messageListMessages;
const char* const KytAPIMessageList::retrievedId = KytAPIHostIds::messageListRetrieved;
const char* const KytAPIMessageList::initiatedId = KytAPIHostIds::messageListInitiated;
const char* const KytAPIMessageList::releasedId = KytAPIHostIds::messageListReleased;
// One set for all lists. The class description above refers to it by address, so it may be defined
// later.
KytAPIInstanceNumbers KytAPIMessageList::iNumbers(100);

KytAPIMessageList::KytAPIMessageList(KytAPIServer* server)
    : KytAPIHostObject(messageListClass, server) {
  joinNotifier();
}

// The base has already drawn a new instance number; the assignment then copies the selection and
// sets the rest to idle. Joining the notifier comes last, when the copy is complete.
KytAPIMessageList::KytAPIMessageList(const KytAPIMessageList& other) : KytAPIHostObject(other) {
  *this = other;
  joinNotifier();
}

// Takes over the selection only. Handle, counts, headers and entries belong to the list the other
// object has open on the server; with the handle copied, two objects would release the same list.
// The fields are set directly, without announcing them.
KytAPIMessageList& KytAPIMessageList::operator=(const KytAPIMessageList& other) {
  KytAPIHostObject::operator=(other);
  iFunctions = other.iFunctions;
  iMode = other.iMode;
  iSort = other.iSort;
  iKeys = other.iKeys;
  iMaxNumber = other.iMaxNumber;
  iInitiatePending = iRetrievePending = iReleasePending = 0;
  iHandle = HString();
  iFoundNumber = 0;
  for (HString& title : iHeader) title = HString();
  iMessages = KytAPIListOfMessageEntries();
  iRetrieved = iInitiated = 0;
  return *this;
}

KytAPIMessageList::~KytAPIMessageList() {
  // Comes first, so that the notifier no longer reaches an object that is being taken down.
  leaveNotifier();
  // Without a server there is no communication to collect from or release through.
  if (server() == nullptr) return;
  // Nobody is left to receive an error from here: it goes to the exception log.
  try {
    collect();
  } catch (...) {
    logDropped("KytAPIMessageList::~KytAPIMessageList()");
  }
  try {
    // Has its own try block, so a list that is still open is released even if collecting failed.
    // The reply is fetched at once, because nobody could do so later.
    if (iInitiated != 0) {
      release();
      getReleaseReply();
    }
  } catch (...) {
    logDropped("KytAPIMessageList::~KytAPIMessageList()");
  }
}

KytAPIMessageList& KytAPIMessageList::initializePart() {
  HKzPart::initializePart();
  return *this;
}

// Takes in whatever is still outstanding. Each handler returns at once if its flag is 0, and since
// every verb collects before it sends, at most one of them has work to do. A call made with a
// request in flight therefore waits for it, and may raise that earlier request's error.
void KytAPIMessageList::collect() {
  getInitiateReply();
  getRetrieveReply();
  getReleaseReply();
}

KytAPIMessageList& KytAPIMessageList::setFunctions(const KytAPIItemList& functions) {
  OperationTrace trace(*this, "setFunctions");
  // Has to precede the test: a GETMESSAGELIST still in flight would set iInitiated only when its
  // reply is taken. The other selection setters follow the same order.
  collect();
  // The selection is fixed while a list is open; it can change again after the release.
  if (iInitiated != 0) raise(KytAPIMsgListError::SetInitErr);
  putFunctions(functions);
  return *this;
}

KytAPIMessageList& KytAPIMessageList::setMode(KytAPISelectionModes mode) {
  OperationTrace trace(*this, "setMode");
  collect();
  if (iInitiated != 0) raise(KytAPIMsgListError::SetInitErr);
  putMode(mode);
  return *this;
}

KytAPIMessageList& KytAPIMessageList::setSort(unsigned short sort) {
  OperationTrace trace(*this, "setSort");
  collect();
  if (iInitiated != 0) raise(KytAPIMsgListError::SetInitErr);
  putSort(sort);
  return *this;
}

KytAPIMessageList& KytAPIMessageList::setKeys(const KytAPIListOfKeySearchItems& keys) {
  OperationTrace trace(*this, "setKeys");
  collect();
  if (iInitiated != 0) raise(KytAPIMsgListError::SetInitErr);
  putKeys(keys);
  return *this;
}

// Unlike the other setters this one is allowed while a list is open, because each continuation
// sends the current number. Zero is refused.
KytAPIMessageList& KytAPIMessageList::setMaxNumber(unsigned long maxNumber) {
  OperationTrace trace(*this, "setMaxNumber");
  collect();
  if (maxNumber == 0) raise(KytAPIMsgListError::SetNumberErr, HString(maxNumber));
  putMaxNumber(maxNumber);
  return *this;
}

void KytAPIMessageList::putMode(const KytAPISelectionModes& value) {
  // An unchanged value ends here, so setting the same mode twice does not reach put() again.
  // Number and sort do likewise.
  if (value == iMode) return;
  put(iMode, value, modeId);
}

void KytAPIMessageList::putSort(const unsigned short& value) {
  if (value == iSort) return;
  // A value above the limit is cut to it without an error.
  unsigned short bounded = value > KytAPIMaxSortIndex ? KytAPIMaxSortIndex : value;
  put(iSort, bounded, sortId);
}

void KytAPIMessageList::putMaxNumber(const unsigned long& value) {
  if (value == iMaxNumber) return;
  put(iMaxNumber, value, maxNumberId);
}

// The field is set before the event goes out, so an observer asking for the state sees the new
// one.
void KytAPIMessageList::putInitiated(const int& value) {
  iInitiated = value;
  announce(value != 0 ? initiatedId : releasedId);
}

// The event is sent from here only when the notifier is the default one; otherwise just the field
// changes.
void KytAPIMessageList::storeInitiated(int value) {
  if (announcesItself()) {
    putInitiated(value);
    return;
  }
  iInitiated = value;
}

unsigned long KytAPIMessageList::foundNumber() {
  OperationTrace trace(*this, "foundNumber");
  // Only the initiating reply is awaited. The count from a continuation in flight shows once that
  // reply has been taken.
  getInitiateReply();
  if (iInitiated == 0) raise(KytAPIMsgListError::GetInitErr);
  return iFoundNumber;
}

// The index runs from 0 to 4, one below the number in the public name; the operation name is just
// for the trace. The reference is to the member, so its text changes with the next GETMESSAGELIST
// reply.
const HString& KytAPIMessageList::header(int index, const char* operation) {
  OperationTrace trace(*this, operation);
  getInitiateReply();
  if (iInitiated == 0) raise(KytAPIMsgListError::GetInitErr);
  return iHeader[index];
}

const HString& KytAPIMessageList::header1() { return header(0, "header1"); }
const HString& KytAPIMessageList::header2() { return header(1, "header2"); }
const HString& KytAPIMessageList::header3() { return header(2, "header3"); }
const HString& KytAPIMessageList::header4() { return header(3, "header4"); }
const HString& KytAPIMessageList::header5() { return header(4, "header5"); }

// Waits for a pending initiate or continuation but does not insist on an open list: before the
// first initiate and after a release the result is an empty list.
const KytAPIListOfMessageEntries& KytAPIMessageList::messages() {
  OperationTrace trace(*this, "messages");
  getInitiateReply();
  getRetrieveReply();
  return iMessages;
}

// The polls run the pending handler itself, which waits for the worker: a failed transfer is
// then consumed with its reply (raised once) instead of staying pending and coming back as the
// verb's return-code error.
int KytAPIMessageList::initiated() {
  OperationTrace trace(*this, "initiated");
  // At most one flag is up, so one branch is enough. A pending continuation is not waited for, as
  // it does not change this state.
  if (iInitiatePending != 0)
    getInitiateReply();
  else if (iReleasePending != 0)
    getReleaseReply();
  return iInitiated;
}

int KytAPIMessageList::retrieved() {
  OperationTrace trace(*this, "retrieved");
  // The release matters here too, since its reply sets iRetrieved back to 0.
  if (iRetrievePending != 0)
    getRetrieveReply();
  else if (iReleasePending != 0)
    getReleaseReply();
  return iRetrieved;
}

KytAPIMessageList& KytAPIMessageList::initiate() {
  OperationTrace trace(*this, "initiate");
  collect();
  // Traced ahead of the checks, so that refused attempts appear in the trace as well.
  traceAction(KytAPITrace::MsgListInitS,
              {iFunctions.print(), modeWord(iMode), iKeys.print(), HString(iMaxNumber), asString(),
               HString(static_cast<unsigned>(iSort))});
  if (iInitiated != 0) raise(KytAPIMsgListError::InitInitiatedErr);
  // Functions and maximum number are the required part of the selection; empty keys are let
  // through.
  if (iFunctions.isEmpty() || iMaxNumber == 0) raise(KytAPIMsgListError::InitSetErr);
  // The object does not count as initiated yet: that happens when getInitiateReply() takes the
  // reply.
  send(V::getMessageList, iInitiatePending,
       {KytAPIArgument::items(iFunctions), KytAPIArgument::option(iMode),
        KytAPIArgument::keys(iKeys), KytAPIArgument::number(iMaxNumber),
        KytAPIArgument::number(iSort)});
  return *this;
}

KytAPIMessageList& KytAPIMessageList::retrieve() {
  OperationTrace trace(*this, "retrieve");
  collect();
  traceAction(KytAPITrace::MsgListRetrS, {iHandle, HString(iMaxNumber), asString()});
  if (iInitiated == 0) raise(KytAPIMsgListError::RetrInitiatedErr);
  if (iMaxNumber == 0) raise(KytAPIMsgListError::RetrSetErr);
  // The handle from the GETMESSAGELIST reply names the open list, and the maximum is the one set
  // now, not the one used at the start.
  send(V::continueMessageList, iRetrievePending, {iHandle, KytAPIArgument::number(iMaxNumber)});
  return *this;
}

// iInitiated stays 1 after this returns and goes to 0 in getReleaseReply().
KytAPIMessageList& KytAPIMessageList::release() {
  OperationTrace trace(*this, "release");
  collect();
  traceAction(KytAPITrace::MsgListReleS, {iHandle, asString()});
  if (iInitiated == 0) raise(KytAPIMsgListError::ReleInitiatedErr);
  send(V::releaseMessageList, iReleasePending, {iHandle});
  return *this;
}

// Titles A and B followed by three missing ones give "|A|B|*|*|*|".
HString KytAPIMessageList::headerLine() const {
  HString line;
  for (const HString& title : iHeader) line += HString("|") + title;
  return line + "|";
}

// Reads the reply by position: 1 return code, 2 handle, 3 count, 4 titles, 5 entries. If
// takeReply() throws, none of the fields has been touched.
void KytAPIMessageList::getInitiateReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::getMessageList, iInitiatePending, reply)) return;
  iHandle = item(reply, 2);
  store(iFoundNumber, countOf(item(reply, 3)), foundNumberId);
  const char* const headerIds[] = {header1Id, header2Id, header3Id, header4Id, header5Id};
  const KytAPITree* titles = child(reply, 4);
  for (std::size_t i = 0; i < 5; ++i) {
    std::size_t at = i + 1;
    // item() would return empty text for a missing title as well; the test lets a missing one show
    // as "*" while an empty one stays empty.
    bool present = titles != nullptr && at <= titles->nodeListC().numberOfElements();
    store(iHeader[i], present ? item(*titles, at) : HString("*"), headerIds[i]);
  }
  KytAPIListOfMessageEntries entries;
  addEntries(entries, child(reply, 5));
  store(iMessages, entries, messagesId);
  traceAction(KytAPITrace::MsgListInitE,
              {iHandle, HString(iFoundNumber), iMessages.print(), asString(), headerLine()});
  // Kept for last, so that whoever is told of the open list finds count, headers and entries in
  // place.
  storeInitiated(1);
}

void KytAPIMessageList::getRetrieveReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::continueMessageList, iRetrievePending, reply)) return;
  store(iFoundNumber, countOf(item(reply, 2)), foundNumberId);
  // New entries are appended to a copy: with 20 held and 10 arriving, the list stored below has
  // 30. The count above is replaced, not added to.
  KytAPIListOfMessageEntries entries = iMessages;
  addEntries(entries, child(reply, 3));
  store(iMessages, entries, messagesId);
  traceAction(KytAPITrace::MsgListRetrE,
              {iHandle, iMessages.print(), asString(), HString(iFoundNumber), headerLine()});
  store(iRetrieved, 1, retrievedId);
}

// If the closing reply raises an error, nothing below runs: handle and iInitiated remain, and the
// release can be sent again. The false argument means that a reply of the wrong shape is raised
// even under a forced detach.
void KytAPIMessageList::getReleaseReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  Closing closing = takeClosingReply(V::releaseMessageList, iReleasePending, reply, false,
                                     "KytAPIMessageList::getReleaseReply()");
  if (closing == Closing::notPending) return;
  // Traced before the fields are cleared, as the handle is one of the inserts.
  traceAction(KytAPITrace::MsgListReleE,
              {iHandle, asString(), closing == Closing::forced ? "forced" : "regular"});
  iHandle = HString();
  store(iFoundNumber, 0ul, foundNumberId);
  store(iMessages, KytAPIListOfMessageEntries(), messagesId);
  store(iRetrieved, 0, retrievedId);
  // Comes after the other resets, so an observer of the released event sees the list already
  // emptied.
  storeInitiated(0);
}
