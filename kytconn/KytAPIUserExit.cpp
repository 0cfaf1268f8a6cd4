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
const KytAPIHostClass userExitClass{"KytAPIUserExit", KytAPIHostIds::userExitReady, KytAPIHostArea::userExit,
                                    KytAPIUserExitError::ExecuteSetErr, &KytAPIUserExit::iNumbers};

} // namespace

const char* const KytAPIUserExit::classId = "KytAPIUserExit";
const char* const KytAPIUserExit::readyId = KytAPIHostIds::userExitReady;
const char* const KytAPIUserExit::idId = KytAPIHostIds::userExitId;
const char* const KytAPIUserExit::userLibId = KytAPIHostIds::userExitUserLib;
const char* const KytAPIUserExit::inputDataId = KytAPIHostIds::userExitInputData;
const char* const KytAPIUserExit::outputDataId = KytAPIHostIds::userExitOutputData;
const char* const KytAPIUserExit::executedId = KytAPIHostIds::userExitExecuted;
KytAPIInstanceNumbers KytAPIUserExit::iNumbers(100);

KytAPIUserExit::KytAPIUserExit(KytAPIServer* server, const HString& userExitId, const HString& userLib)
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
#define KYT_USER_EXIT_SETTER(setter, put)                                                                          \
  KytAPIUserExit& KytAPIUserExit::setter(const HString& value) {                                                   \
    traceEntry(#setter);                                                                                           \
    getExecuteReply();                                                                                             \
    put(value);                                                                                                    \
    putOutputData(HString());                                                                                      \
    traceExit(#setter);                                                                                            \
    return *this;                                                                                                  \
  }
KYT_USER_EXIT_SETTER(setId, putId)
KYT_USER_EXIT_SETTER(setUserLib, putUserLib)
KYT_USER_EXIT_SETTER(setInputData, putInputData)
#undef KYT_USER_EXIT_SETTER

const HString& KytAPIUserExit::outputData() {
  traceEntry("outputData");
  getExecuteReply();
  if (iExecuted == 0) raise(KytAPIUserExitError::OutpExecuteErr);
  traceExit("outputData");
  return iOutputData;
}

int KytAPIUserExit::executed() {
  traceEntry("executed");
  // The handler waits for the worker itself; a failed transfer is consumed with the reply.
  getExecuteReply();
  return iExecuted;
}

KytAPIUserExit& KytAPIUserExit::execute() {
  traceEntry("execute");
  getExecuteReply();
  traceAction(KytAPITrace::UserExitExecS, {iId, iInputData, asString(), iUserLib});
  if (iId.isEmpty() || iUserLib.isEmpty()) raise(KytAPIUserExitError::ExecuteSetErr);
  send(KytAPIVerbId::executeUserExit, iExecutePending, {iId, iUserLib, iInputData});
  traceExit("execute");
  return *this;
}

void KytAPIUserExit::getExecuteReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(KytAPIVerbId::executeUserExit, iExecutePending, reply)) return;
  store(iOutputData, item(reply, 2), outputDataId);
  traceAction(KytAPITrace::UserExitExecE, {iId, iOutputData, asString()});
  store(iExecuted, 1, executedId);
}
