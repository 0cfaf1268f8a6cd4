// The table of the local server product's entry points that the server program calls.
#include <kythost/ServerLibrary.h>

#include <qor/qorciapi.h>

#include <kytdata/MessageProcessing.h>

namespace kythost {

namespace {
int daemonReason() { return qordapi_reason; }
} // namespace

HString storageSignature(CMessageProcessing* storage) {
  return storage ? storage->signature() : HString();
}

ServerLibrary productLibrary() {
  ServerLibrary l;
  l.initServer = XKDInitServer;
  l.beginUserExitExecution = XKDBeginUserExitExecution;
  l.termServer = XKDTermServer;
  l.endUserExitExecution = XKDEndUserExitExecution;
  l.startError = XKDGetStartError;
  l.storeError = XKDGetStoreError;
  l.changePassword = XKDChangePassword;
  l.signOn = XKDSignOn;
  l.signOff = XKDSignOff;
  l.checkServer = XKDCheckServer;
  l.queryMessageTypeList = XKDQueryMessageTypeList;
  l.freeMessageTypeList = XKDFreeMessageTypeList;
  l.queryQueueList = XKDQueryQueueList;
  l.freeQueueList = XKDFreeQueueList;
  l.queryQueue = XKDQueryQueue;
  l.getKeyOperators = XKDGetKeyOperators;
  l.freeKeyOperators = XKDFreeKeyOperators;
  l.queryPrintQueues = XKDQueryPrintQueues;
  l.freePrintQueues = XKDFreePrintQueues;
  l.queryMoveToQueues = XKDQueryMoveToQueues;
  l.freeMoveToQueues = XKDFreeMoveToQueues;
  l.getTemplateList = XKDGetTemplateList;
  l.freeTemplateList = XKDFreeTemplateList;
  l.msgList = XKDMsgList;
  l.freeQueues = XKDFreeQueues;
  l.freeKeySearchList = XKDFreeKeySearchList;
  l.freeMsgList = XKDFreeMsgList;
  l.getMsg = XKDGetMsg;
  l.createMsg = XKDCreateMsg;
  l.putMsg = XKDPutMsg;
  l.getMsgData = XKDGetMsgData;
  l.replaceMsg = XKDReplaceMsg;
  l.addMsg = XKDAddMsg;
  l.requeueMsg = XKDRequeueMsg;
  l.releaseMsg = XKDReleaseMsg;
  l.routeMsg = XKDRouteMsg;
  l.moveMsg = XKDMoveMsg;
  l.authenticateMsg = XKDAuthenticateMsg;
  l.delMsg = XKDDelMsg;
  l.copyMsg = XKDCopyMsg;
  l.freeString = XKDFreeString;
  l.getTemplate = XKDGetTemplate;
  l.putTemplate = XKDPutTemplate;
  l.getTemplateData = XKDGetTemplateData;
  l.replaceTemplate = XKDReplaceTemplate;
  l.releaseTemplate = XKDReleaseTemplate;
  l.deleteTemplate = XKDDeleteTemplate;
  l.execUserExit = XKDExecUserExit;
  l.getStorage = QorMPGetStorage;
  l.freeStorage = QorMPFreeStorage;
  l.tablesSignature = storageSignature;
  l.daemonOpen = QORDOpen;
  l.daemonSignon = QORDSignon;
  l.daemonSignoff = QORDSignoff;
  l.daemonQuery = QORDQuery;
  l.daemonGetName = QORDGetName;
  l.daemonFreeResource = QORDFreeResource;
  l.daemonReason = daemonReason;
  return l;
}

ServerLibrary& serverLibrary() {
  static ServerLibrary library = productLibrary();
  return library;
}

ServerLibrary setServerLibrary(const ServerLibrary& library) {
  ServerLibrary previous = serverLibrary();
  serverLibrary() = library;
  return previous;
}

} // namespace kythost
