// What the function controller's choices and the host's answers to them share: the message list
// entry behind a container object, the numbers of the desktop texts they show, and the one audit
// record of the desktop's requests.
#pragma once

#include <kytdesk/KytCFunctionView.h>
#include <kytdesk/KytCMessageListEntry.h>

#include <kytcore/KytAPIAuditInfo.h>
#include <kytcore/KytAPIException.h>
#include <kytedit/KytMWMessageProcessingController.h>

namespace kytdesk_actions {

inline constexpr const char* library = "kytcmsg.dll";
inline constexpr const char* process = "KYTMAIN";

enum Text : unsigned long {
  hiddenButMore = 1236, notInList = 1237, refused = 1404, noMoveQueue = 1503, noPrintQueue = 1504,
  confirmDelete = 1505, confirmPrint = 1506, confirmPrintLocal = 1507, confirmMove = 1508,
  routedTo = 1249, noTargets = 1250, alreadyOpen = 1509, deleting = 1512, printing = 1513, printingLocally = 1514, moving = 1515,
  retrieving = 1516, obtainingNew = 1517, inProcess = 1521, confirmAuthenticate = 1522,
  confirmMarkAsFailed = 1523, authenticating = 1524, markingAsFailed = 1525
};
// The prompts of the select-queue dialog, in the user resource library.
enum Prompt : unsigned long { moveToPrompt = 522, printPrompt = 523 };

inline KytCMessageListEntry* entryOf(HCnrObj* object) {
  auto* message = dynamic_cast<KytCFunctionViewContainerMessageListCnrObj*>(object);
  return message ? message->entry() : nullptr;
}

inline HString nameOf(HCnrObj* object) {
  KytCMessageListEntry* entry = entryOf(object);
  return entry ? entry->messageInfo1() : HString();
}

// The desktop's audit record of a request named by the text given.
inline KytAPIAuditInfo audit(const HString& function) { return KytAPIAuditInfo(process, "", function, ""); }
inline KytAPIAuditInfo audit(KytMWMessageProcessingController::UserAction action) {
  return audit(KytMWMessageProcessingController::userActionAsString(action));
}

inline bool isSelectionAction(std::uint8_t action) {
  using V = KytCFunctionView;
  return action == V::Delete || action == V::Print || action == V::PrintLocal || action == V::MoveTo ||
         action == V::Authenticate || action == V::AuthenticateFailed;
}

// Runs action; a host error goes to handler as its own kind, tried in the desktop's order:
// communication, host API, any other.
template <typename Action, typename Handler> void onHostErrors(Action&& action, Handler&& handler) {
  try {
    action();
  } catch (const KytAPICommError& error) {
    handler(error);
  } catch (const KytAPIException& error) {
    handler(error);
  } catch (const HException& error) {
    handler(error);
  }
}

} // namespace kytdesk_actions
