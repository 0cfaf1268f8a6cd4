// The calls of the local server product that the server program makes, as one table of entry
// points. It holds the product's own functions unless a test puts fakes in their place, so that
// failures the product seldom gives can be provoked.
#pragma once

#include <qor/qorcdfof.h>
#include <qor/qorclapi.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>
#include <string>

namespace kythost {

struct ServerLibrary {
  // qorclapi
  int32_t (*initServer)();
  int32_t (*beginUserExitExecution)();
  int32_t (*termServer)();
  int32_t (*endUserExitExecution)();
  const char* (*startError)() = nullptr; // why the last start failed
  int32_t (*changePassword)(char* userId, const char* password, const char* newPassword);
  int32_t (*signOn)(char* userId, const char* password, const char* client, uint32_t* session, char* origin,
                    char* userName, char* language);
  int32_t (*signOff)();
  int32_t (*checkServer)();
  int32_t (*queryMessageTypeList)(PSMTAPPLICATION* list);
  int32_t (*freeMessageTypeList)(PSMTAPPLICATION list);
  int32_t (*queryQueueList)(PSQUEUEENTRY* list);
  int32_t (*freeQueueList)(PSQUEUEENTRY list);
  int32_t (*queryQueue)(const char* function, uint32_t* count);
  int32_t (*getKeyOperators)(PSKEYOPERATOR* list);
  int32_t (*freeKeyOperators)(PSKEYOPERATOR list);
  int32_t (*queryPrintQueues)(PSQUEUENAME* list);
  int32_t (*freePrintQueues)(PSQUEUENAME list);
  int32_t (*queryMoveToQueues)(PSQUEUENAME* list);
  int32_t (*freeMoveToQueues)(PSQUEUENAME list);
  int32_t (*getTemplateList)(const char* function, PSTEMPLATELISTENTRY* list);
  int32_t (*freeTemplateList)(PSTEMPLATELISTENTRY list);
  // qorcdfof, and the tables signature of the storage it gives
  CMessageProcessing* (*getStorage)(char* errorText, int size);
  void (*freeStorage)();
  HString (*tablesSignature)(CMessageProcessing* storage);
  // qorciapi
  int16_t (*daemonOpen)();
  int16_t (*daemonSignon)(const char* program);
  int16_t (*daemonSignoff)();
  const char* (*daemonQuery)(int item);
  int16_t (*daemonGetName)(const char* alias, char* buffer, int flags, const char* appendix);
  int16_t (*daemonFreeResource)(const char* alias, const char* appendix);
  int (*daemonReason)();
  // qornoos, loaded at connect; empty: qornoos.so of the plug-in directory
  std::string signalLibraryPath;
};

// The table in use.
ServerLibrary& serverLibrary();
// The product's own entry points.
ServerLibrary productLibrary();
// Puts a table in place (tests); returns the one it replaces.
ServerLibrary setServerLibrary(const ServerLibrary& library);

// The tables signature of a rules storage: until the shared rules section exists on this
// platform a storage holds no rules, which gives the empty signature.
HString storageSignature(CMessageProcessing* storage);

} // namespace kythost
