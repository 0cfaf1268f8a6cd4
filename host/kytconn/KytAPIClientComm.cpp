// The communication object: numbering, connection parameters, worker threads and waiting, the
// request bookkeeping, collecting results and the batch server program. The worker bodies are
// in KytAPIClientCommTransport.cpp.
#include <kytconn/KytAPIClientComm.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITree.h>

#include <halden/HDynamicLinkLibrary.h>
#include <halden/HThread.h>
#include <kyttran/services.h>

#include <cstring>
#include <memory>

namespace {

constexpr unsigned long workerStackSize = 100000;

// After 4294967295 comes 1: 0 is never given out.
uint32_t nextNumber(uint32_t n) { return n == UINT32_MAX ? 1 : n + 1; }

void traceObject(unsigned long textId, const HString& instance) {
  if (!KytAPITrace::isTrace(KytAPITrace::APIObject)) return;
  HString e;
  KytAPITrace(KytAPITrace::APIObject, "kytatrce.dll", textId, KytAPIClientComm::classId, instance,
              e, e, e, e, e, e, e, e, e, e, e, e, e, 'T');
}

} // namespace

const char* const KytAPIClientComm::classId = "KytAPIClientComm";
uint32_t KytAPIClientComm::iCount0 = 0;
HSet<uint32_t> KytAPIClientComm::iCounters(100);

kyt::Mutex& KytAPIClientComm::numbersLock() {
  static kyt::Mutex* lock = new kyt::Mutex; // never destroyed: objects may outlive static clean-up
  return *lock;
}

KytAPIClientComm::KytAPIClientComm() {
  create();
  traceObject(KytAPITrace::ConstructObject, HString(static_cast<unsigned long>(iInstance)));
  {
    HResourceLock lock(iLock);
    iDataBaseZIR = "kyttdts.prf";
  }
  std::memset(&iSPPA, 0, sizeof iSPPA);
}

KytAPIClientComm::~KytAPIClientComm() {
  try {
    traceObject(KytAPITrace::DestructObject, HString(static_cast<unsigned long>(iInstance)));
    wait("KytAPIClientComm::~KytAPIClientComm()::1");
    if (iConnected) {
      disconnect();
      wait("KytAPIClientComm::~KytAPIClientComm()::2");
    }
  } catch (...) {
    // A destructor must not throw; what the disconnect found is in the log already.
  }
  destroy();
}

void KytAPIClientComm::create() {
  kyt::MutexLock lock(numbersLock());
  do {
    iCount0 = nextNumber(iCount0);
  } while (iCounters.contains(iCount0));
  iInstance = iCount0;
  iCounters.add(iInstance);
}

void KytAPIClientComm::destroy() {
  kyt::MutexLock lock(numbersLock());
  iCounters.remove(iInstance);
}

HString KytAPIClientComm::asString() const {
  return HString(classId) + "_" + HString(static_cast<unsigned long>(iInstance));
}

void KytAPIClientComm::wait(const HString& name) {
  if (iThread == nullptr) return;
  bool traced = KytAPITrace::isTrace(KytAPITrace::Develope);
  if (traced) KytAPITrace(KytAPITrace::Develope, "(~.) " + name, '@');
  HCurrentThread::waitFor(*iThread);
  iThread.reset();
  if (traced) KytAPITrace(KytAPITrace::Develope, "(.~) " + name, '@');
}

KytAPIClientComm& KytAPIClientComm::setThread(const Services service,
                                              const unsigned long requestId) {
  wait("KytAPIClientComm::setThread()");
  HResourceLock lock(iLock);
  iThread.reset();
  auto thread = std::make_unique<HThread>();
  thread->setStackSize(workerStackSize);
  switch (service) {
    case execute_service:
      iCurrentRequest = static_cast<uint32_t>(requestId);
      thread->start([this] { execute(); }, HThread::defaultAutoInitGUI);
      break;
    case connect_service:
      thread->start([this] { connect(); }, HThread::defaultAutoInitGUI);
      break;
    default:
      thread->start([this] { disconnect(); }, HThread::defaultAutoInitGUI);
      break;
  }
  iThread = std::move(thread);
  return *this;
}

void KytAPIClientComm::raise(unsigned long errorId, const HString& insert) {
  KytAPIMessageText text(errorId, "kytaexcp.dll", insert);
  KytAPICommError error(text.text().c_str(), errorId, HException::recoverable, 0, 0, 0, 0);
  error.setErrorCodeGroup(KytAPICommError::CommErr);
  throw error;
}

void KytAPIClientComm::throwStored(KytAPIPendingError& stored) { stored.raise(); }

KytAPIClientComm::Parameters KytAPIClientComm::parameters() const {
  HResourceLock lock(iLock);
  return Parameters{iConvSecUserId, iConvSecPassword, iNodeName, iApplicationName, iDataBaseZIR};
}

HString KytAPIClientComm::convSecUserId() const {
  HResourceLock lock(iLock);
  return iConvSecUserId;
}

HString KytAPIClientComm::convSecPassword() const {
  HResourceLock lock(iLock);
  return iConvSecPassword;
}

HString KytAPIClientComm::nodeName() const {
  HResourceLock lock(iLock);
  return iNodeName;
}

HString KytAPIClientComm::applicationName() const {
  HResourceLock lock(iLock);
  return iApplicationName;
}

HString KytAPIClientComm::dataBaseZIR() const {
  HResourceLock lock(iLock);
  return iDataBaseZIR;
}

// Connection parameters

KytAPIClientComm& KytAPIClientComm::setConvSecUserId(const HString& value) {
  HResourceLock lock(iLock);
  if (iConnected) raise(KytAPICommError::TryIDConnected);
  iConvSecUserId = value;
  return *this;
}

KytAPIClientComm& KytAPIClientComm::setConvSecPassword(const HString& value) {
  HResourceLock lock(iLock);
  if (iConnected) raise(KytAPICommError::TryIDConnected);
  iConvSecPassword = value;
  return *this;
}

KytAPIClientComm& KytAPIClientComm::setNodeName(const HString& value) {
  HResourceLock lock(iLock);
  if (iConnected) raise(KytAPICommError::TryIDConnected);
  iNodeName = value;
  return *this;
}

KytAPIClientComm& KytAPIClientComm::setApplicationName(const HString& value) {
  HResourceLock lock(iLock);
  if (iConnected) raise(KytAPICommError::TryIDConnected);
  iApplicationName = value;
  return *this;
}

KytAPIClientComm& KytAPIClientComm::setDataBaseZIR(const HString& value) {
  HResourceLock lock(iLock);
  if (iConnected) raise(KytAPICommError::TryIDConnected);
  iDataBaseZIR = value;
  return *this;
}

KytAPIClientComm& KytAPIClientComm::setConnectionForBatch(const int value) {
  HResourceLock lock(iLock);
  if (iConnected) raise(KytAPICommError::TryBatchConnected);
  iConnectionForBatch = value;
  return *this;
}

KytAPIClientComm& KytAPIClientComm::setForceDetach(const int value) {
  HResourceLock lock(iLock);
  iForceDetach = value;
  return *this;
}

// Connection attributes

char KytAPIClientComm::type() {
  HResourceLock lock(iLock);
  if (iConnectError) throwStored(iConnectError);
  if (iDisconnectError) throwStored(iDisconnectError);
  if (!iConnected) raise(KytAPICommError::NotConnected);
  return iType;
}

uint16_t KytAPIClientComm::timeout() {
  HResourceLock lock(iLock);
  if (iConnectError) throwStored(iConnectError);
  if (iDisconnectError) throwStored(iDisconnectError);
  if (!iConnected) raise(KytAPICommError::NotConnected);
  return iTimeout;
}

HString& KytAPIClientComm::tableName() {
  HResourceLock lock(iLock);
  if (iConnectError) throwStored(iConnectError);
  if (iDisconnectError) throwStored(iDisconnectError);
  if (!iConnected) raise(KytAPICommError::NotConnected);
  return iTableName;
}

// Requests and results

int KytAPIClientComm::connected(int check) {
  if (check == 0) return iConnected;
  wait("KytAPIClientComm::connected()");
  HResourceLock lock(iLock);
  if (iConnectError) throwStored(iConnectError);
  if (iDisconnectError) throwStored(iDisconnectError);
  return iConnected;
}

int KytAPIClientComm::executed(const unsigned long requestId) {
  if (requestId == 0) raise(KytAPICommError::ReqNotSetErr);
  bool done;
  {
    HResourceLock lock(iLock);
    done = iRequests.elementWithKey(requestId)->executed() != 0;
  }
  // The request's number only where a trace shows it.
  if (!done)
    wait(KytAPITrace::isTrace(KytAPITrace::Develope)
             ? "KytAPIClientComm::executed(" + HString(requestId) + ")"
             : HString("KytAPIClientComm::executed()"));
  HResourceLock lock(iLock);
  if (iRequestError) throwStored(iRequestError);
  KytAPIRequestReply& record = *iRequests.elementWithKey(requestId);
  if (record.pendingError()) throwStored(record.pendingError());
  return record.executed();
}

KytAPITree KytAPIClientComm::request(const unsigned long& requestId) {
  HResourceLock lock(iLock);
  if (!iRequests.containsElementWithKey(requestId))
    raise(KytAPICommError::TryRepCountErr, HString(requestId));
  return iRequests.elementWithKey(requestId)->request();
}

unsigned long KytAPIClientComm::setRequest(const KytAPITree& request,
                                           const unsigned long& previousId,
                                           const KytAPIRequestReply::NotifiersList& notifiers,
                                           HStandardNotifier* object) {
  HResourceLock lock(iLock);
  // The previous record is still held here, so the new ID never equals it.
  do {
    iRequestCounter = nextNumber(iRequestCounter);
  } while (iRequests.containsElementWithKey(iRequestCounter));
  if (previousId != 0) {
    KytAPIRequestReply& previous = *iRequests.elementWithKey(previousId);
    previous.setException(KytAPIPendingError());
    iRequests.removeElementWithKey(previousId);
  }
  iRequests.add(new KytAPIRequestReply(iRequestCounter, request, notifiers, object, HString()));
  iRequestError.reset();
  return iRequestCounter;
}

KytAPIClientComm& KytAPIClientComm::setConnectNotifiers(
    const KytAPIRequestReply::NotifiersList& notifiers, HStandardNotifier* object) {
  HResourceLock lock(iLock);
  iConnectNotifiers = notifiers;
  iConnectObject = object;
  return *this;
}

KytAPIClientComm& KytAPIClientComm::setDisConnectNotifiers(
    const KytAPIRequestReply::NotifiersList& notifiers, HStandardNotifier* object) {
  HResourceLock lock(iLock);
  iDisconnectNotifiers = notifiers;
  iDisconnectObject = object;
  return *this;
}

KytAPITree KytAPIClientComm::reply(unsigned long& requestId) {
  if (requestId == 0) raise(KytAPICommError::ReqNotSetErr);
  HResourceLock lock(iLock);
  if (iRequestError) throwStored(iRequestError);
  if (!iRequests.containsElementWithKey(requestId))
    raise(KytAPICommError::TryRepCountErr, HString(requestId));
  // The handle keeps the record alive past its removal from the list.
  KytAPIRequestReplyHandle record = iRequests.elementWithKey(requestId);
  iRequests.removeElementWithKey(requestId);
  requestId = 0;
  if (record->pendingError()) throwStored(record->pendingError());
  return record->reply();
}

// The batch server program

void KytAPIClientComm::serverLibrary(const int load) {
  if (load != 0) {
    if (iServerEntry) return;
    if (!iServerLibrary)
      iServerLibrary = std::make_unique<HDynamicLinkLibrary>(
          HString(kyttran::pluginDirectory() + "/kythost.so"));
    iServerEntry = reinterpret_cast<TransportEntry>(iServerLibrary->procAddress("kytasi"));
    return;
  }
  if (!iServerEntry || !iServerLibrary) return;
  // The object lets the library go; the library itself stays in the process (see
  // HDynamicLinkLibrary).
  iServerLibrary.reset();
  iServerEntry = nullptr;
}
