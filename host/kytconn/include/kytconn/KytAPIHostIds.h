// The notification identifier texts of the host classes, each defined once. A host class's
// static identifier members point at these texts and so does the verb table, so that an
// identifier a request announces is the very pointer observers compare with.
#pragma once

#include <kyt/Export.h>

// Gives host events their identity by address: the struct holds no state and needs no object, and
// its static arrays decay to the const char* that KytAPIHostObject's put, store and announce take
// as id. When a notify function is installed, store only assigns, and the identifier travels with
// the request's notifications through KytAPIExecuteNotifier instead. Pass these arrays themselves,
// since a copy or a literal with the same characters has another address and fails a pointer
// comparison.
struct KYT_EXPORT KytAPIHostIds {
  // KytAPIServer
  static const char serverReady[];
  // The bound is left open, so sizeof cannot be applied to the declaration alone; a length has to
  // come from the terminated text.
  static const char serverTimeout[];
  static const char serverTablesName[];
  static const char serverTablesSignature[];
  static const char serverType[];
  static const char serverAttached[];
  static const char serverDone[];
  // KytAPIUser
  static const char userReady[];
  static const char userName[];
  static const char userLanguage[];
  static const char userOrigin[];
  static const char userMessageTypes[];
  static const char userFunctions[];
  static const char userRetrieved[];
  static const char userPrintQueues[];
  static const char userMoveToQueues[];
  // KytAPIUserExit
  static const char userExitReady[];
  static const char userExitId[];
  static const char userExitUserLib[];
  static const char userExitInputData[];
  static const char userExitOutputData[];
  static const char userExitExecuted[];
  // KytAPIMessageList
  static const char messageListReady[];
  static const char messageListFunctions[];
  static const char messageListMode[];
  static const char messageListSort[];
  static const char messageListKeys[];
  static const char messageListMaxNumber[];
  static const char messageListFoundNumber[];
  // One array per header lets an observer tell a change of header 1 from one of header 5 by the
  // pointer alone.
  static const char messageListHeader1[];
  static const char messageListHeader2[];
  static const char messageListHeader3[];
  static const char messageListHeader4[];
  static const char messageListHeader5[];
  static const char messageListMessages[];
  static const char messageListRetrieved[];
  static const char messageListInitiated[];
  static const char messageListReleased[];
  // KytAPITemplateList
  static const char templateListReady[];
  static const char templateListServer[];
  // Distinct from queueingFunctionId and templateFunctionId: separate arrays have separate
  // addresses, so even equal texts would not match across the classes.
  static const char templateListFunctionId[];
  static const char templateListRetrieved[];
  static const char templateListTemplates[];
  // KytAPIMessageQueueing
  static const char queueingReady[];
  static const char queueingFunctionId[];
  static const char queueingMessageId[];
  static const char queueingLockOption[];
  static const char queueingMessage[];
  static const char queueingTargets[];
  static const char queueingDone[];
  static const char queueingAuditInfo[];
  static const char queueingServerResult[];
  // KytAPITemplate
  static const char templateReady[];
  static const char templateLockOption[];
  static const char templateFunctionId[];
  static const char templateTemplateId[];
  static const char templateMessage[];
  static const char templateInfo[];
  static const char templateDone[];
};
