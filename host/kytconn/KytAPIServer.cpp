// The server object: settings, attach and detach with their pending results, the server check
// and tables signature verbs, and the batch switch with the exchange of the exception trace
// function.
#include <kytconn/KytAPIServer.h>

#include <kytconn/KytAPIExecuteNotifier.h>
#include <kytconn/KytAPIHostIds.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITraceFunction.h>
#include <kytcore/KytAPITree.h>

#include <halden/HDynamicLinkLibrary.h>
#include <kyttran/services.h>

#include <memory>
#include <mutex>

namespace {

using V = KytAPIVerbId;

const KytAPIHostClass serverClass{"KytAPIServer", KytAPIHostIds::serverReady,
                                  KytAPIHostArea::server, KytAPIServerError::CreateFailure,
                                  &KytAPIServer::iNumbers};

// The batch companion library and the address of its trace function object, process-wide. The
// library is never unloaded (see HDynamicLinkLibrary): another thread may be inside its trace
// function while the slot is switched back.
std::mutex batchLock;
std::unique_ptr<HDynamicLinkLibrary> batchLibrary;
HException::TraceFn* batchTraceFunction = nullptr;

// The exported object of the companion library: the plain name of its trace function object.
constexpr const char* batchTraceEntry = "KytXVTTraceFn";

// The signature as a trace shows it: line ends and NUL characters as ".".
HString traceable(const HString& text) {
  HString shown = text;
  for (char& c : shown.std())
    if (c == '\r' || c == '\n' || c == '\0') c = '.';
  return shown;
}

} // namespace

HException::TraceFn* xvtTraceFunction(const int load);

HException::TraceFn* xvtTraceFunction(const int load) {
  std::lock_guard lock(batchLock);
  if (load == 0) {
    if (batchTraceFunction == nullptr) return nullptr;
    batchLibrary.reset();
    batchTraceFunction = nullptr;
    return nullptr;
  }
  if (batchTraceFunction != nullptr) return batchTraceFunction;
  // Always the file of the installation's plug-in directory, never one found along a search path.
  if (batchLibrary == nullptr)
    batchLibrary =
        std::make_unique<HDynamicLinkLibrary>(HString(kyttran::pluginDirectory() + "/kytclix.so"));
  // A library without the entry stays loaded and is asked again next time.
  batchTraceFunction =
      static_cast<HException::TraceFn*>(batchLibrary->procAddress(batchTraceEntry));
  return batchTraceFunction;
}

const char* const KytAPIServer::classId = "KytAPIServer";
const char* const KytAPIServer::readyId = KytAPIHostIds::serverReady;
const char* const KytAPIServer::timeoutId = KytAPIHostIds::serverTimeout;
const char* const KytAPIServer::tablesNameId = KytAPIHostIds::serverTablesName;
const char* const KytAPIServer::tablesSignatureId = KytAPIHostIds::serverTablesSignature;
const char* const KytAPIServer::typeId = KytAPIHostIds::serverType;
const char* const KytAPIServer::attachedId = KytAPIHostIds::serverAttached;
const char* const KytAPIServer::doneId = KytAPIHostIds::serverDone;
KytAPIInstanceNumbers KytAPIServer::iNumbers(100);

KytAPIServer::KytAPIServer(const HString& nodeName, const HString& applicationName)
    : KytAPIHostObject(serverClass, nullptr) {
  iClientComm.setNodeName(nodeName);
  iClientComm.setApplicationName(applicationName);
  iClientComm.setDataBaseZIR("kyttdts.prf");
  joinNotifier();
}

KytAPIServer::KytAPIServer(const KytAPIServer& other) : KytAPIHostObject(other) {
  *this = other;
  joinNotifier();
}

KytAPIServer& KytAPIServer::operator=(const KytAPIServer& other) {
  iClientComm.setNodeName(other.nodeName());
  iClientComm.setApplicationName(other.applicationName());
  iClientComm.setDataBaseZIR(other.dataBaseZIR());
  KytAPIHostObject::operator=(other);
  iAttachPending = iDetachPending = iCheckPending = iTablesPending = 0;
  iSignedOn = 0;
  iDone = 0;
  iUserId = HString();
  iTablesSignature = HString();
  return *this;
}

KytAPIServer::~KytAPIServer() {
  leaveNotifier();
  try {
    getCheckTablesReply();
    getCheckZANTOReply();
  } catch (...) {
    // The reply is consumed; what went wrong cannot reach anyone from here.
  }
  try {
    if (iClientComm.connected(1) != 0) {
      detach();
      iClientComm.connected(1);
    }
  } catch (...) {
    // A connection still up (a signed-on user without force-detach) is ended by the
    // communication object's destructor.
  }
}

KytAPIServer& KytAPIServer::initializePart() {
  HKzPart::initializePart();
  return *this;
}

KytAPIServer& KytAPIServer::setSignedOn(const int signedOn) {
  iSignedOn = signedOn;
  return *this;
}

KytAPIServer& KytAPIServer::setUserId(const HString& userId) {
  iUserId = userId;
  return *this;
}

HString KytAPIServer::destination() const { return applicationName() + " at " + nodeName(); }

void KytAPIServer::settleAttach() {
  if (iAttachPending != 1) return;
  iAttachPending = iClientComm.connected(1) == 0 ? 1 : 0;
}

void KytAPIServer::settleDetach() {
  if (iDetachPending != 1) return;
  iDetachPending = iClientComm.connected(1);
}

void KytAPIServer::settleA() {
  settleAttach();
  settleDetach();
}

void KytAPIServer::settleB() {
  settleDetach();
  settleAttach();
}

// The setters of the settings: settle, then hand the value to the communication object.
KytAPIServer& KytAPIServer::setNodeName(const HString& value) {
  OperationTrace trace(*this, "setNodeName");
  settleA();
  iClientComm.setNodeName(value);
  return *this;
}

KytAPIServer& KytAPIServer::setApplicationName(const HString& value) {
  OperationTrace trace(*this, "setApplicationName");
  settleA();
  iClientComm.setApplicationName(value);
  return *this;
}

KytAPIServer& KytAPIServer::setDataBaseZIR(const HString& value) {
  OperationTrace trace(*this, "setDataBaseZIR");
  settleA();
  iClientComm.setDataBaseZIR(value);
  return *this;
}

KytAPIServer& KytAPIServer::setConvSecUserId(const HString& value) {
  OperationTrace trace(*this, "setConvSecUserId");
  settleA();
  iClientComm.setConvSecUserId(value);
  return *this;
}

KytAPIServer& KytAPIServer::setConvSecPassword(const HString& value) {
  OperationTrace trace(*this, "setConvSecPassword");
  settleA();
  iClientComm.setConvSecPassword(value);
  return *this;
}

KytAPIServer& KytAPIServer::setForceDetach(const int value) {
  OperationTrace trace(*this, "setForceDetach");
  settleA();
  iClientComm.setForceDetach(value);
  return *this;
}

KytAPIServer& KytAPIServer::setConnectionForBatch(const int value) {
  OperationTrace trace(*this, "setConnectionForBatch");
  settleA();
  if (value == iClientComm.connectionForBatch()) return *this;
  if (value != 0) {
    HException::setTraceFunction(xvtTraceFunction(1));
    KytAPITrace::resetAllTraces();
  } else {
    HException::setTraceFunction(&KytAPITraceFunctionObject::KytAPITraceFn);
    xvtTraceFunction(0);
  }
  iClientComm.setConnectionForBatch(value);
  return *this;
}

char KytAPIServer::type() {
  OperationTrace trace(*this, "type");
  settleA();
  return iClientComm.type();
}

uint16_t KytAPIServer::timeout() {
  OperationTrace trace(*this, "timeout");
  settleA();
  return iClientComm.timeout();
}

HString& KytAPIServer::tablesName() {
  OperationTrace trace(*this, "tablesName");
  settleA();
  return iClientComm.tableName();
}

const HString& KytAPIServer::tablesSignature() {
  OperationTrace trace(*this, "tablesSignature");
  getCheckTablesReply();
  if (iDone == 0 || iTablesSignature.isEmpty()) raise(KytAPIServerError::TabSigErr);
  return iTablesSignature;
}

KytAPIRequestReply::NotifiersList KytAPIServer::connectionNotifiers() const {
  KytAPIRequestReply::NotifiersList ids;
  ids.add(typeId);
  ids.add(timeoutId);
  ids.add(tablesNameId);
  ids.add(attachedId);
  return ids;
}

KytAPIServer& KytAPIServer::attach() {
  OperationTrace trace(*this, "attach");
  getCheckZANTOReply();
  getCheckTablesReply();
  settleB();
  if (actionTraced()) traceAction(KytAPITrace::ServAttS, {destination(), asString()});
  if (iClientComm.connected(0) != 0) raise(KytAPIServerError::AttachConnectedErr);
  if (nodeName().isEmpty() || applicationName().isEmpty()) raise(KytAPIServerError::AttachIDErr);
  iAttachPending = 1;
  iClientComm.setConnectNotifiers(connectionNotifiers(), this);
  iClientComm.setThread(KytAPIClientComm::connect_service, 0);
  return *this;
}

KytAPIServer& KytAPIServer::attach(const HString& nodeName, const HString& applicationName) {
  setNodeName(nodeName);
  setApplicationName(applicationName);
  return attach();
}

KytAPIServer& KytAPIServer::detach() {
  OperationTrace trace(*this, "detach");
  getCheckZANTOReply();
  getCheckTablesReply();
  settleB();
  if (actionTraced()) traceAction(KytAPITrace::ServDetS, {destination(), asString()});
  if (iClientComm.connected(0) == 0) raise(KytAPIServerError::DetachConnectedErr);
  if (signedOn() != 0 && iClientComm.forceDetach() == 0)
    raise(KytAPIServerError::DetachSignedOnErr);
  iDetachPending = 1;
  iClientComm.setDisConnectNotifiers(connectionNotifiers(), this);
  iClientComm.setThread(KytAPIClientComm::disconnect_service, 0);
  iDetachPending = iClientComm.connected(1);
  return *this;
}

int KytAPIServer::attached() {
  OperationTrace trace(*this, "attached");
  int result = 0;
  bool settled = false;
  if (iAttachPending == 1) {
    iAttachPending = 0;
    result = iClientComm.connected(1);
    settled = true;
  }
  if (iDetachPending == 1) {
    iDetachPending = 0;
    result = iClientComm.connected(1);
    settled = true;
  }
  if (!settled) result = iClientComm.connected(0);
  return result;
}

int KytAPIServer::done() {
  OperationTrace trace(*this, "done");
  getCheckZANTOReply();
  getCheckTablesReply();
  return iDone;
}

KytAPIServer& KytAPIServer::checkZANTO() {
  OperationTrace trace(*this, "checkZANTO");
  settleB();
  getCheckZANTOReply();
  getCheckTablesReply();
  if (actionTraced()) traceAction(KytAPITrace::ServChkZantoS, {destination(), asString()});
  if (iClientComm.connected(0) == 0) raise(KytAPIServerError::ChkZantoDisconnErr);
  send(V::serverCheck, iCheckPending, {});
  return *this;
}

KytAPIServer& KytAPIServer::getTablesSignature() {
  OperationTrace trace(*this, "getTablesSignature");
  settleB();
  getCheckZANTOReply();
  getCheckTablesReply();
  if (actionTraced()) traceAction(KytAPITrace::ServChkTabS, {destination(), asString()});
  if (iClientComm.connected(0) == 0) raise(KytAPIServerError::ChkTabDisconnErr);
  send(V::getTablesSignature, iTablesPending, {});
  return *this;
}

void KytAPIServer::getCheckZANTOReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::serverCheck, iCheckPending, reply)) return;
  if (actionTraced()) traceAction(KytAPITrace::ServChkZantoE, {destination(), "OK", asString()});
  store(iDone, 1, doneId);
}

void KytAPIServer::getCheckTablesReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(V::getTablesSignature, iTablesPending, reply)) return;
  store(iTablesSignature, item(reply, 2), tablesSignatureId);
  if (iTablesSignature.isEmpty()) iTablesSignature = "-empty-";
  if (actionTraced())
    traceAction(KytAPITrace::ServChkTabE, {destination(), traceable(iTablesSignature), asString()});
  store(iDone, 1, doneId);
}

void KytAPIServer::putDone(const int& done) { put(iDone, done, doneId); }

void KytAPIServer::putTablesSignature(const HString& signature) {
  put(iTablesSignature, signature, tablesSignatureId);
}
