// The table of the local server product's entry points that the server program calls.
#include <kythost/ServerLibrary.h>

#include <qor/qorciapi.h>

namespace kythost {

namespace {
// The table holds function pointers, so the reason value needs this wrapper, which reads it anew
// at every call.
int daemonReason() { return qordapi_reason; }
} // namespace

// Any storage, null included, gives the same empty result, because the argument is not looked at.
HString storageSignature(CMessageProcessing* storage) {
  (void)storage;
  return HString();
}

ServerLibrary productLibrary() {
  // Apart from startError the struct gives its function pointers no default, so an entry added
  // there has to be assigned here too or it holds an indeterminate address. The signal library
  // path is left empty on purpose, which selects the default library.
  ServerLibrary l;
  l.initServer = XKDInitServer;
  l.beginUserExitExecution = XKDBeginUserExitExecution;
  l.termServer = XKDTermServer;
  l.endUserExitExecution = XKDEndUserExitExecution;
  l.startError = XKDGetStartError;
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
  // Built at the first call and kept until the program ends. A replacement is assigned into this
  // same object, so references obtained earlier see the new entries.
  static ServerLibrary library = productLibrary();
  return library;
}

ServerLibrary setServerLibrary(const ServerLibrary& library) {
  // The copy must be taken before the assignment overwrites the table; passing it back later
  // restores the earlier state.
  ServerLibrary previous = serverLibrary();
  serverLibrary() = library;
  return previous;
}

} // namespace kythost
