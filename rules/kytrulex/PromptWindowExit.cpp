// The prompt window exit: the operator picks a correspondent in the selection window.
#include "ConnectedServer.h"
#include <kytrulex/CorrespondentExits.h>
#include <kytrulex/CustomerExitFrame.h>

#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIMessageWindows.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytprim/Literals.h>

namespace {

constexpr int correspondentSelection = 1;
constexpr int noPromptWindowExitMessage = 2209;

// Returns 0 only when the window reports an error. A selection sets newValue and changed together;
// closing the window without one leaves both as the caller passed them and still returns 1.
int selectCorrespondent(KytAPIMessageProcessing& processing, HFrameWindow* owner,
                        const KytAPIFieldReference& reference, const HString& value, int& changed,
                        HString& newValue, HString& errorText) {
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing);
  KytAPIServer* server = connectedServer(access);
  // Without a server there is no list to choose from: nothing is chosen.
  if (!server) return 1;
  // The field SWAH is searched without its terminal code, the others with the value as it stands.
  // Trailing blanks are then dropped in both cases.
  HString search = reference.name() == "SWAH" ? withoutTerminalCode(value) : value;
  search.stripTrailing();
  HString selected;
  // The window gets its own error text, so that the test after it sees what this call reported and
  // not a text the caller's errorText already held.
  HString windowError;
  access->windowHandler().promptCorrespondent(owner, search, server, processing, selected,
                                              windowError);
  if (!windowError.isEmpty()) {
    errorText = windowError;
    return 0;
  }
  if (!selected.isEmpty()) {
    newValue = selected;
    changed = 1;
  }
  return 1;
}

} // namespace

int KytXPromptUserWindow(int exitNumber, const HString& controlData,
                         KytAPIMessageProcessing& processing, const HString& partName,
                         HFrameWindow* owner, KytAPIFieldReference reference, const HString& value,
                         int& changed, HString& newValue, HString& errorText) {
  // The customer's exit receives changed and newValue themselves, so its choice reaches the caller
  // directly when the switch below returns 1.
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserPromptUserWindow)>(
      customer_exit::promptUserWindow, errorText, exitNumber, controlData, &processing,
      customerMessagePart(partName), owner, reference.mapFieldReferenceToCustomer(), value,
      changed, newValue, errorText);
  switch (customerOutcome(CustomerConvention::D, answer)) {
    case CustomerOutcome::fail:
      return 0;
    case CustomerOutcome::runBuiltIn:
      break;
    default:
      return 1;
  }
  // The one exit number with a built-in window; other numbers end in the error below, which names
  // the number.
  if (exitNumber == correspondentSelection)
    return selectCorrespondent(processing, owner, reference, value, changed, newValue, errorText);
  errorText = getErrorMessage("kytmp", noPromptWindowExitMessage, {HString(exitNumber)});
  return 0;
}
