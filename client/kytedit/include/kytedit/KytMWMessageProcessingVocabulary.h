// What desktop, editor and customer exits say to each other about one opened message: the user's
// final action, the desktop's answer, the window in front, the request-kind and allowed-action
// keys of the queue related data, their display texts and their customer exit codes. The
// controller is built on it, so every name here is also the controller's.
#pragma once

#include <kytprim/KytAPICustomerMessageProcessing.h>

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>

class KYT_EXPORT KytMWMessageProcessingVocabulary {
public:
  enum UserAction : std::uint8_t {
    NoAction = 0,
    Accept = 1,
    AcceptWithParm = 2,
    Cancel = 3,
    CancelSelectMessageType = 4,
    Delete = 5,
    DeleteByRouting = 6,
    MoveTo = 7,
    Reject = 8,
    Replace = 9,
    Requeue = 10,
    RouteToEdit = 11,
    CopyToPrint = 12,
    Authenticate = 13,
    MarkAsFailed = 14,
    RouteToTelex = 15,
    Save = 16,
    SaveAsTemplate = 17,
    Print = 18,
    SwitchToTextView = 19,
    SwitchToFormattedView = 20,
  };

  // The outcome of the host request that followed the user action.
  enum Response : std::uint8_t {
    ResponseOkLeave = 0,
    ResponseOkRestore = 1,
    ResponseRestore = 2,
    ResponseError = 3,
  };

  // The window in front: none (the type selection, if any), the formatted body, the text view.
  enum CurrentView : std::uint8_t { NoView = 0, FormattedView = 1, TextView = 2 };

  // The request-kind keys.
  static constexpr const char* queueAuthorize = "KytMQAuthorize";
  static constexpr const char* queueCreate = "KytMQCreate";
  static constexpr const char* queueDispatch = "KytMQDispatch";
  static constexpr const char* queueDisplay = "KytMQDisplay";
  static constexpr const char* queueEdit = "KytMQEdit";
  static constexpr const char* queuePrint = "KytMQPrint";
  static constexpr const char* queueRetype = "KytMQRetype";

  // The allowed-action keys; each allows the user action of its name.
  static constexpr const char* actionAccept = "KytMActAccept";
  static constexpr const char* actionAcceptWithParm = "KytMActAcceptWithParm";
  static constexpr const char* actionReject = "KytMActReject";
  static constexpr const char* actionRouteToEdit = "KytMActRouteToEdit";
  static constexpr const char* actionCopyToPrint = "KytMActCopyToPrint";
  static constexpr const char* actionRouteToTelex = "KytMActRouteToTelex";
  static constexpr const char* actionMoveTo = "KytMActMoveTo";
  static constexpr const char* actionAuthenticate = "KytMActAuthenticate";
  static constexpr const char* actionMarkAsFailed = "KytMActMarkAsFailed";
  static constexpr const char* actionCheck = "KytMActCheck";
  static constexpr const char* actionPrint = "KytMActPrint";
  static constexpr const char* actionSave = "KytMActSave";
  static constexpr const char* actionSaveAsTemplate = "KytMActSaveAsTemplate";
  static constexpr const char* actionReplace = "KytMActReplace";
  static constexpr const char* actionRequeue = "KytMActRequeue";
  static constexpr const char* actionDelete = "KytMActDelete";
  static constexpr const char* actionDeleteByRouting = "KytMActDeleteByRouting";
  static constexpr const char* actionSaveTemplate = "KytMActSaveTemplate";
  static constexpr const char* actionPrintTemplate = "KytMActPrintTemplate";
  // Its presence makes the whole editing template processing.
  static constexpr const char* actionCheckTemplate = "KytMActCheckTemplate";
  static constexpr const char* actionDeleteTemplate = "KytMActDeleteTemplate";

  using CustomerUserAction = KytAPICustomerMessageProcessing::UserActions;
  using CustomerQueueAttribute = KytAPICustomerMessageProcessing::QueueAttributes;

  // The display text of the user resource library; empty for no action, the view switches and
  // every undefined value.
  static HString userActionAsString(UserAction action);
  // The display text of a request-kind key, compared exactly; empty for every other string,
  // "KytMQPrint" included.
  static HString queueAttributeAsString(const HString& key);
  // Authenticate, mark as failed and the view switches have no code of their own: 0.
  static CustomerUserAction customerUserAction(UserAction action);
  // The codes of the elements that are request-kind keys; the others are skipped.
  static HSet<CustomerQueueAttribute> customerQueueAttributes(const HSet<HString>& queueRelatedData);
};
