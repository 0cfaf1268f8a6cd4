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
  const char* (*storeError)() = nullptr; // why the last call failed with XKD_RC_STORAGE or _BUSY
  int32_t (*changePassword)(char* userId, const char* password, const char* newPassword);
  int32_t (*signOn)(char* userId, const char* password, const char* client, uint32_t* session,
                    char* origin, char* userName, char* language);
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
  int32_t (*msgList)(PSQUEUENAME functions, PSKEYSEARCH keys, uint16_t mode, uint16_t sort,
                     char* startKey, int32_t maximum, uint32_t* found, char* headers,
                     PSMSGLISTENTRY* entries);
  int32_t (*freeQueues)(PSQUEUENAME list);
  int32_t (*freeKeySearchList)(PSKEYSEARCH list);
  int32_t (*freeMsgList)(PSMSGLISTENTRY list);
  int32_t (*getMsg)(const char* function, const char* messageId, int32_t lock, PSAUDITINFO audit,
                    char** body, PSMSGRDATA data, PSMSGENV envelope, uint32_t* token);
  int32_t (*createMsg)(PSMSGRDATA data, uint32_t* token);
  int32_t (*putMsg)(const char* function, const char* body, PSMSGRDATA data, PSMSGENV envelope,
                    int32_t route, PSAUDITINFO audit, PSMSGTYPE type, char* messageId,
                    char* targets);
  int32_t (*getMsgData)(uint32_t token, char** body, PSMSGRDATA data, PSMSGENV envelope);
  int32_t (*replaceMsg)(uint32_t token, const char* body, PSMSGRDATA data, PSMSGENV envelope,
                        int32_t route, PSAUDITINFO audit, PSMSGTYPE type, char* targets);
  int32_t (*addMsg)(uint32_t token, const char* function, const char* body, PSMSGRDATA data,
                    PSMSGENV envelope, int32_t route, PSAUDITINFO audit, PSMSGTYPE type,
                    char* messageId, char* targets);
  int32_t (*requeueMsg)(uint32_t token, const char* body, PSMSGRDATA data, PSMSGENV envelope,
                        PSAUDITINFO audit, PSMSGTYPE type, char* messageId);
  int32_t (*releaseMsg)(uint32_t token);
  int32_t (*routeMsg)(uint32_t token, PSAUDITINFO audit, char* targets);
  int32_t (*moveMsg)(uint32_t token, const char* function, char* messageId);
  int32_t (*authenticateMsg)(uint32_t token, uint16_t mode, char* targets, uint32_t* result);
  int32_t (*delMsg)(uint32_t token);
  int32_t (*copyMsg)(uint32_t token, const char* printQueue, char* messageId);
  int32_t (*freeString)(char* text);
  int32_t (*getTemplate)(const char* function, const char* templateId, int32_t lock,
                         PSTMPLINFO info, PSMSGTYPE type, PSTMPLDATA data, char* area);
  int32_t (*putTemplate)(const char* function, PSTMPLINFO info, PSMSGTYPE type, PSTMPLDATA data);
  int32_t (*getTemplateData)(const char* token, PSTMPLINFO info, PSMSGTYPE type, PSTMPLDATA data,
                             char* area);
  int32_t (*replaceTemplate)(const char* token, PSTMPLINFO info, PSTMPLDATA data);
  int32_t (*releaseTemplate)(const char* token);
  int32_t (*deleteTemplate)(const char* token);
  int32_t (*execUserExit)(const char* library, const char* exitId, const char* input,
                          char** output);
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

// The tables signature of a rules storage; empty when it holds no rules.
HString storageSignature(CMessageProcessing* storage);

} // namespace kythost
