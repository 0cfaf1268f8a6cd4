// The server user exit object: EXECUTEUSEREXIT and its reply handler.
#include <kytconn/KytAPIUserExit.h>

#include <kytconn/KytAPIHostIds.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITree.h>

namespace {

// The class has no error of its own for a full set of instance numbers, which would take four
// thousand million live objects; the precondition error of the verb stands in for it.
const KytAPIHostClass userExitClass{"KytAPIUserExit", KytAPIHostIds::userExitReady,
                                    KytAPIHostArea::userExit, KytAPIUserExitError::ExecuteSetErr,
                                    &KytAPIUserExit::iNumbers};

} // namespace

const char* const KytAPIUserExit::classId = "KytAPIUserExit";
const char* const KytAPIUserExit::readyId = KytAPIHostIds::userExitReady;
const char* const KytAPIUserExit::idId = KytAPIHostIds::userExitId;
const char* const KytAPIUserExit::userLibId = KytAPIHostIds::userExitUserLib;
const char* const KytAPIUserExit::inputDataId = KytAPIHostIds::userExitInputData;
const char* const KytAPIUserExit::outputDataId = KytAPIHostIds::userExitOutputData;
const char* const KytAPIUserExit::executedId = KytAPIHostIds::userExitExecuted;
KytAPIInstanceNumbers KytAPIUserExit::iNumbers(100);

KytAPIUserExit::KytAPIUserExit(KytAPIServer* server, const HString& userExitId,
                               const HString& userLib)
    : KytAPIHostObject(userExitClass, server), iId(userExitId), iUserLib(userLib) {
  joinNotifier();
}

KytAPIUserExit::KytAPIUserExit(const KytAPIUserExit& other) : KytAPIHostObject(other) {
  *this = other;
  joinNotifier();
}

KytAPIUserExit& KytAPIUserExit::operator=(const KytAPIUserExit& other) {
  KytAPIHostObject::operator=(other);
  iId = other.iId;
  iUserLib = other.iUserLib;
  iInputData = other.iInputData;
  iOutputData = HString();
  iExecuted = iExecutePending = 0;
  return *this;
}

KytAPIUserExit::~KytAPIUserExit() {
  leaveNotifier();
  try {
    getExecuteReply();
  } catch (...) {
    // The reply is consumed; what it carried can reach no one from here.
  }
}

KytAPIUserExit& KytAPIUserExit::initializePart() {
  HKzPart::initializePart();
  return *this;
}

// The input setters: collect, store and announce, then an empty output announced.
KytAPIUserExit& KytAPIUserExit::setId(const HString& value) {
  OperationTrace trace(*this, "setId");
  getExecuteReply();
  putId(value);
  putOutputData(HString());
  return *this;
}

KytAPIUserExit& KytAPIUserExit::setUserLib(const HString& value) {
  OperationTrace trace(*this, "setUserLib");
  getExecuteReply();
  putUserLib(value);
  putOutputData(HString());
  return *this;
}

KytAPIUserExit& KytAPIUserExit::setInputData(const HString& value) {
  OperationTrace trace(*this, "setInputData");
  getExecuteReply();
  putInputData(value);
  putOutputData(HString());
  return *this;
}

const HString& KytAPIUserExit::outputData() {
  OperationTrace trace(*this, "outputData");
  getExecuteReply();
  if (iExecuted == 0) raise(KytAPIUserExitError::OutpExecuteErr);
  return iOutputData;
}

int KytAPIUserExit::executed() {
  traceEntry("executed");
  // The handler waits for the worker itself; a failed transfer is consumed with the reply.
  getExecuteReply();
  return iExecuted;
}

KytAPIUserExit& KytAPIUserExit::execute() {
  OperationTrace trace(*this, "execute");
  getExecuteReply();
  traceAction(KytAPITrace::UserExitExecS, {iId, iInputData, asString(), iUserLib});
  if (iId.isEmpty() || iUserLib.isEmpty()) raise(KytAPIUserExitError::ExecuteSetErr);
  send(KytAPIVerbId::executeUserExit, iExecutePending, {iId, iUserLib, iInputData});
  return *this;
}

void KytAPIUserExit::getExecuteReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(KytAPIVerbId::executeUserExit, iExecutePending, reply)) return;
  store(iOutputData, item(reply, 2), outputDataId);
  traceAction(KytAPITrace::UserExitExecE, {iId, iOutputData, asString()});
  store(iExecuted, 1, executedId);
}
