// The expansion exit: an address shown with the name lines of its correspondent.
#include "ConnectedServer.h"
#include <kytrulex/CorrespondentExits.h>
#include <kytprim/Literals.h>
#include <kytrulex/CustomerExitFrame.h>
#include <kytrulex/KytMReferenceData.h>

#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIProcessingAccess.h>

namespace {

constexpr int correspondentName = 1;
constexpr int noExpansionExitMessage = 2158;

void appendNotFound(HSequence<HString>& lines) {
  lines.add("********* Address not found in");
  lines.add("********* SWIFT correspondents file");
}

int expandCorrespondent(KytAPIMessageProcessing& processing, const HString& value,
                        HSequence<HString>& lines, HString& errorText) {
  if (value.isEmpty()) return 1;
  // A 12-character address is a terminal's, in whichever field: the correspondent is its BIC.
  const HString key = withoutTerminalCode(value);
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing);
  KytAPIServer* server = connectedServer(access);
  // Without an anchor list there is nowhere to keep the answer: as good as no server.
  KytAPIMPUserExitAnchorList* anchors = access ? access->userExitAnchorList() : nullptr;
  if (!server || !anchors) {
    appendNotFound(lines);
    return 1;
  }
  KytMCorrespondent* found = correspondentListOf(*anchors).getElement(
      key, server, errorText, anchors, processing, access->owningWindow(), 1);
  if (!found) {
    appendNotFound(lines);
    return 1;
  }
  lines = found->name();
  return 1;
}

} // namespace

HString withoutTerminalCode(const HString& address) {
  if (address.length() != 12) return address;
  return address.subString(1, 8) + address.subString(10, 3);
}

int KytXExpansion(int exitNumber, const HString& controlData, KytAPIMessageProcessing& processing,
                  const HString& partName, HString value, KytAPIFieldReference reference,
                  HSequence<HString>& lines, HString& errorText) {
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserExpansion)>(
      customer_exit::expansion, errorText, exitNumber, controlData, &processing,
      customerMessagePart(partName), value, reference.mapFieldReferenceToCustomer(), lines,
      errorText);
  if (int result = 0; settledByCustomer(answer, result)) return result;
  if (exitNumber == correspondentName)
    return expandCorrespondent(processing, value, lines, errorText);
  errorText = getErrorMessage("kytmp", noExpansionExitMessage, {HString(exitNumber)});
  return 0;
}
