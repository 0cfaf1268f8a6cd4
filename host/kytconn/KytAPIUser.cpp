// The user object: sign-on, sign-off, the function retrieval and their reply handlers.
#include <kytconn/KytAPIUser.h>

#include <kytconn/KytAPIClientComm.h>
#include <kytconn/KytAPIHostIds.h>
#include <kytconn/KytAPIServer.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPIPasswordScramble.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITree.h>

#include <cstdlib>

namespace {

using V = KytAPIVerbId;

const KytAPIHostClass userClass{"KytAPIUser", KytAPIHostIds::userReady, KytAPIHostArea::user,
                                KytAPIUserError::CreateFailure, &KytAPIUser::iNumbers};

// What the traces show in place of a password.
constexpr const char* passwordMask = "********";

const KytAPITree* child(const KytAPITree& tree, std::size_t position) {
  return KytAPIHostObject::child(tree, position);
}

KytAPIItemList wordsOf(const KytAPITree* group) { return KytAPIHostObject::itemsOf(group); }

// Reply item 5 of a sign-on: ((application ((category (type ...)) ...)) ...).
KytAPIListOfMsgTypeAppEntries messageTypesOf(const KytAPITree* applications) {
  KytAPIListOfMsgTypeAppEntries list;
  if (applications == nullptr) return list;
  for (const KytAPITree& app : applications->nodeListC()) {
    KytAPIMsgTypeAppEntry entry;
    entry.setApplication(KytAPIHostObject::item(app, 1));
    KytAPIListOfMsgTypeCatEntries categories;
    if (const KytAPITree* cats = child(app, 2)) {
      for (const KytAPITree& cat : cats->nodeListC()) {
        KytAPIMsgTypeCatEntry category;
        category.setCategory(KytAPIHostObject::item(cat, 1));
        category.setTypes(wordsOf(child(cat, 2)));
        categories.add(category);
      }
    }
    entry.setCategories(categories);
    list.add(entry);
  }
  return list;
}

// Reply item 2 of a function retrieval: one group per function.
KytAPIListOfFunctionEntries functionsOf(const KytAPITree* groups) {
  KytAPIListOfFunctionEntries list;
  if (groups == nullptr) return list;
  for (const KytAPITree& group : groups->nodeListC()) {
    KytAPIFunctionListEntry entry("", 0, "", "", KytAPIItemList(), KytAPIListOfKeyFields(),
                                  KytAPIItemList());
    entry.setId(KytAPIHostObject::item(group, 1));
    // strtoul of 32 bits: out of range is 4294967295, not what is left of a 64-bit result.
    entry.setMsgCount(KytAPIHostObject::item(group, 2).asUnsigned());
    entry.setInfo1(KytAPIHostObject::item(group, 3));
    entry.setInfo2(KytAPIHostObject::item(group, 4));
    entry.setProperties(wordsOf(child(group, 5)));
    KytAPIListOfKeyFields keys;
    if (const KytAPITree* keyGroups = child(group, 6)) {
      for (const KytAPITree& keyGroup : keyGroups->nodeListC()) {
        KytAPIKeyField key("", "", KytAPIItemList());
        key.setId(KytAPIHostObject::item(keyGroup, 1));
        key.setInfo(KytAPIHostObject::item(keyGroup, 2));
        key.setOperators(wordsOf(child(keyGroup, 3)));
        keys.add(key);
      }
    }
    entry.setKeys(keys);
    entry.setPrintQueues(wordsOf(child(group, 7)));
    list.add(entry);
  }
  return list;
}

} // namespace

const char* const KytAPIUser::classId = "KytAPIUser";
const char* const KytAPIUser::readyId = KytAPIHostIds::userReady;
const char* const KytAPIUser::nameId = KytAPIHostIds::userName;
const char* const KytAPIUser::languageId = KytAPIHostIds::userLanguage;
const char* const KytAPIUser::originId = KytAPIHostIds::userOrigin;
const char* const KytAPIUser::messageTypesId = KytAPIHostIds::userMessageTypes;
const char* const KytAPIUser::functionsId = KytAPIHostIds::userFunctions;
const char* const KytAPIUser::retrievedId = KytAPIHostIds::userRetrieved;
const char* const KytAPIUser::printQueuesId = KytAPIHostIds::userPrintQueues;
const char* const KytAPIUser::moveToQueuesId = KytAPIHostIds::userMoveToQueues;
KytAPIInstanceNumbers KytAPIUser::iNumbers(100);

KytAPIUser::KytAPIUser(KytAPIServer* server) : KytAPIHostObject(userClass, server) {
  joinNotifier();
}

KytAPIUser::KytAPIUser(const KytAPIUser& other) : KytAPIHostObject(other) {
  *this = other;
  joinNotifier();
}

KytAPIUser& KytAPIUser::operator=(const KytAPIUser& other) {
  KytAPIHostObject::operator=(other);
  iSignOnPending = iSignOffPending = iRetrievePending = 0;
  iName = iLanguage = iOrigin = HString();
  iMessageTypes = KytAPIListOfMsgTypeAppEntries();
  iFunctions = KytAPIListOfFunctionEntries();
  iRetrieved = 0;
  iPrintQueues = iMoveToQueues = KytAPIItemList();
  return *this;
}

KytAPIUser::~KytAPIUser() {
  leaveNotifier();
  try {
    collect();
  } catch (...) {
    // The reply is consumed; what it carried can reach no one from here.
  }
  if (server() == nullptr) return;
  try {
    if (communication().connected(1) != 0 && server()->signedOn() != 0) {
      signOff();
      getSignOffReply();
    }
  } catch (...) {
    // The host ends the session with the connection.
  }
}

KytAPIUser& KytAPIUser::initializePart() {
  HKzPart::initializePart();
  return *this;
}

void KytAPIUser::collect() {
  getSignOnReply();
  getSignOffReply();
  getRetrieveReply();
}

HString KytAPIUser::id() const { return server()->userId(); }

KytAPIUser& KytAPIUser::setId(const HString& userId) {
  OperationTrace trace(*this, "setId");
  collect();
  if (server()->signedOn() != 0) {
    const HString& current = server()->userId();
    HString text = KytAPIMessageText(KytAPIUserError::SetIDErr, "kytaexcp.dll", current).text();
    areaError(KytAPIHostArea::user, text, KytAPIUserError::SetIDErr, 0, "no text available")
        .raise();
  }
  server()->setUserId(userId);
  return *this;
}

// The getters of the sign-on attributes: available while signed on, the last values kept.
template <class V>
const V& KytAPIUser::signOnAttribute(const V& member, uint32_t errorId) {
  getSignOnReply();
  if (server()->signedOn() == 0) raise(errorId);
  return member;
}

const HString& KytAPIUser::name() {
  OperationTrace trace(*this, "name");
  return signOnAttribute(iName, KytAPIUserError::NameSignOnErr);
}

const HString& KytAPIUser::language() {
  OperationTrace trace(*this, "language");
  return signOnAttribute(iLanguage, KytAPIUserError::LangSignOnErr);
}

const HString& KytAPIUser::origin() {
  OperationTrace trace(*this, "origin");
  return signOnAttribute(iOrigin, KytAPIUserError::OrigSignOnErr);
}

const KytAPIListOfMsgTypeAppEntries& KytAPIUser::messageTypes() {
  OperationTrace trace(*this, "messageTypes");
  return signOnAttribute(iMessageTypes, KytAPIUserError::MsgTSignOnErr);
}

// The getters of the retrieval's attributes: available once a retrieval reply was processed.
template <class V>
const V& KytAPIUser::retrievalAttribute(const V& member) {
  getRetrieveReply();
  if (iRetrieved == 0) raise(KytAPIUserError::FuncRetrieveErr);
  return member;
}

const KytAPIListOfFunctionEntries& KytAPIUser::functions() {
  OperationTrace trace(*this, "functions");
  return retrievalAttribute(iFunctions);
}

const KytAPIItemList& KytAPIUser::printQueues() {
  OperationTrace trace(*this, "printQueues");
  return retrievalAttribute(iPrintQueues);
}

const KytAPIItemList& KytAPIUser::moveToQueues() {
  OperationTrace trace(*this, "moveToQueues");
  return retrievalAttribute(iMoveToQueues);
}

// The completion getters run the pending handler itself, which waits for the worker: a failed
// transfer is then consumed with the reply (raised once, or dropped by a forced sign-off)
// instead of staying pending and coming back as the handler's return-code error.
int KytAPIUser::signedOn() {
  OperationTrace trace(*this, "signedOn");
  if (iSignOnPending != 0)
    getSignOnReply();
  else if (iSignOffPending != 0)
    getSignOffReply();
  return server()->signedOn();
}

int KytAPIUser::retrieved() {
  OperationTrace trace(*this, "retrieved");
  getRetrieveReply();
  return iRetrieved;
}

KytAPIUser& KytAPIUser::signOn(const HString& password, const HString& newPassword) {
  OperationTrace trace(*this, "signOn");
  collect();
  if (actionTraced())
    traceAction(KytAPITrace::UserSOnS,
                {server()->userId(), passwordMask, passwordMask, asString()});
  if (server()->signedOn() != 0) raise(KytAPIUserError::SignOnSignedErr);
  if (server()->userId().isEmpty()) raise(KytAPIUserError::SignOnIDErr);
  // The key bytes come with the connect: a sign-on sent while the attach is still under way
  // waits for it (the request would wait for the connect worker anyway) and raises its failure,
  // rather than scrambling the password with the keys of no connection.
  KytAPIClientComm& comm = communication();
  comm.connected(1);
  std::vector<HString> scrambledNew;
  if (newPassword.length() != 0)
    scrambledNew.push_back(encrypt(newPassword, comm.iKey1, comm.iKey2));
  send(V::signOn, iSignOnPending,
       {server()->userId(), encrypt(password, comm.iKey1, comm.iKey2),
        KytAPIArgument::words(std::move(scrambledNew))});
  return *this;
}

KytAPIUser& KytAPIUser::signOnId(const HString& userId, const HString& password,
                                 const HString& newPassword) {
  setId(userId);
  return signOn(password, newPassword);
}

KytAPIUser& KytAPIUser::signOff() {
  OperationTrace trace(*this, "signOff");
  collect();
  if (actionTraced()) traceAction(KytAPITrace::UserSOffS, {server()->userId(), asString()});
  if (server()->signedOn() == 0) raise(KytAPIUserError::SignOffSignedErr);
  send(V::signOff, iSignOffPending, {});
  return *this;
}

KytAPIUser& KytAPIUser::retrieveFunctions() {
  OperationTrace trace(*this, "retrieveFunctions");
  collect();
  if (actionTraced()) traceAction(KytAPITrace::UserRetS, {server()->userId(), asString()});
  if (server()->signedOn() == 0) raise(KytAPIUserError::RetrieveSignedErr);
  send(V::getFunctionList, iRetrievePending, {});
  return *this;
}

void KytAPIUser::getSignOnReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  try {
    if (!takeReply(V::signOn, iSignOnPending, reply)) return;
  } catch (const KytAPICommError&) {
    throw; // the state stays as it was
  } catch (...) {
    // Refused or not understood: not signed on.
    server()->setSignedOn(0);
    throw;
  }
  store(iOrigin, item(reply, 2), originId);
  store(iName, item(reply, 3), nameId);
  store(iLanguage, item(reply, 4), languageId);
  store(iMessageTypes, messageTypesOf(child(reply, 5)), messageTypesId);
  // The host's form of the user ID replaces the one that was sent.
  if (child(reply, 6) != nullptr) server()->setUserId(item(reply, 6));
  if (actionTraced())
    traceAction(KytAPITrace::UserSOnE,
                {server()->userId(), iOrigin, iName, iLanguage, iMessageTypes.print(), asString()});
  server()->setSignedOn(1);
}

void KytAPIUser::getSignOffReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  Closing closing = Closing::notPending;
  try {
    closing = takeClosingReply(V::signOff, iSignOffPending, reply, false,
                               "KytAPIUser::getSignOffReply()");
  } catch (const KytAPICommError&) {
    throw; // still signed on
  } catch (...) {
    // Refused or not understood: the session goes on.
    server()->setSignedOn(1);
    throw;
  }
  if (closing == Closing::notPending) return;
  if (actionTraced())
    traceAction(KytAPITrace::UserSOffE, {server()->userId(), asString(),
                                         closing == Closing::forced ? "forced" : "regular"});
  server()->setSignedOn(0);
}

void KytAPIUser::getRetrieveReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::getFunctionList, iRetrievePending, reply)) return;
  store(iFunctions, functionsOf(child(reply, 2)), functionsId);
  store(iPrintQueues, wordsOf(child(reply, 3)), printQueuesId);
  store(iMoveToQueues, wordsOf(child(reply, 4)), moveToQueuesId);
  if (actionTraced())
    traceAction(KytAPITrace::UserRetE, {server()->userId(), iFunctions.print(),
                                        iPrintQueues.print(), iMoveToQueues.print(), asString()});
  store(iRetrieved, 1, retrievedId);
}
