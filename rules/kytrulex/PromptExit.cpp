/*
 * Answers a prompt request by asking the customer's exit first and, only when that leaves the
 * answer to the built-in code, by switching on the exit number to one of the built-in lists. The
 * built-in lists append to the caller's prompts and do not clear them. A missing server, anchor
 * list or block name adds nothing and still counts as answered with 1. An exit number outside the
 * switch gives 0 with an error text.
 */
#include <kytrulex/CustomerExitFrame.h>
#include <kytrulex/DF16MessageTable.h>
#include <kytrulex/DQualifier.h>
#include <kytrulex/KytMReferenceData.h>
#include <kytrulex/PromptExit.h>

#include <kytprim/Literals.h>

#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

using PromptList = KytAPICustomerMessageProcessing::PromptList;

constexpr int currencyExit = 1;
constexpr int blockNameExit = 2;
constexpr int additionalCodeWordExit = 3;
constexpr int qualifierExit = 10;
constexpr int emptyExit = 11;

// Any currency serves: asking for one fills the list from the host.
const char* const anyCurrency = "DMY";

// The first fetch is made by whoever creates the anchor; later calls list what it holds.
void promptCurrencies(KytAPIMessageProcessing& processing, PromptList& prompts,
                      HString& errorText) {
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing);
  KytAPIServer* server = access ? access->server() : nullptr;
  KytAPIMPUserExitAnchorList* anchors = access ? access->userExitAnchorList() : nullptr;
  if (!server || !anchors) return;
  // This has to be read before currencyListOf is called, because that call may make the anchor and
  // the test could then no longer tell a first call from a later one.
  const bool anchored = anchors->containsElementWithKey(KytAPIMPUserExitAnchor::currencyAnchor);
  KytMCurrencyList& currencies = currencyListOf(*anchors);
  // Only a failed fetch that also left an error text ends here. A currency that was merely not
  // found still lets the list be offered.
  if (!anchored &&
      !currencies.getElement(anyCurrency, server, errorText, processing, access->owningWindow()) &&
      !errorText.isEmpty())
    return;
  for (KytMCurrency* currency : currencies) {
    // The first description line becomes the prompt's description. The test for an empty sequence
    // has to come before position 1 is read.
    const HSequence<HString>& lines = currency->description();
    prompts.add({currency->code(), lines.isEmpty() ? HString() : lines.elementAtPosition(1)});
  }
}

// Leading white space, an optional sign, the digits up to the first other character; 0 without.
int subfieldNumber(const HString& controlData) {
  // Where long is wider than int, a number such as 3000000000 becomes INT_MAX instead of wrapping
  // in the cast.
  return static_cast<int>(
      std::clamp(std::strtol(controlData.c_str(), nullptr, 10), long(INT_MIN), long(INT_MAX)));
}

} // namespace

// Splits at colons, with positions counted from 1: "A:B" finds the colon at 2 and adds "A", then
// adds "B" from position 3. "A::B" adds an empty prompt between the two.
void appendBlockNamePrompts(const HString& names, PromptList& prompts) {
  if (names.isEmpty()) return;
  HString::Position previous = 0;
  while (HString::Position colon = names.indexOf(':', previous + 1)) {
    prompts.add({names.subString(previous + 1, colon - previous - 1), HString()});
    previous = colon;
  }
  if (previous < names.length()) prompts.add({names.subString(previous + 1), HString()});
}

int KytXPrompt(int exitNumber, const HString& controlData, KytAPIMessageProcessing& processing,
               const HString& partName, KytAPIFieldReference reference, PromptList& prompts,
               HString& errorText) {
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserPrompt)>(
      customer_exit::prompt, errorText, exitNumber, controlData, &processing,
      customerMessagePart(partName), reference.mapFieldReferenceToCustomer(), prompts, errorText);
  // Outcomes other than fail and runBuiltIn mean that the customer's exit has answered, so its
  // prompts stand and no built-in list is added.
  switch (customerOutcome(CustomerConvention::D, answer)) {
    case CustomerOutcome::fail:
      return 0;
    case CustomerOutcome::runBuiltIn:
      break;
    default:
      return 1;
  }
  switch (exitNumber) {
    case currencyExit:
      promptCurrencies(processing, prompts, errorText);
      return 1;
    case blockNameExit:
      appendBlockNamePrompts(getSWIFTfield16CodeWord(processing, partName, reference), prompts);
      return 1;
    case additionalCodeWordExit:
      // For this exit the control data is the number of the subfield whose code words are wanted.
      DQualifier::fillAdditionalPromptList(processing, partName, reference,
                                           subfieldNumber(controlData), prompts);
      return 1;
    case qualifierExit:
      DQualifier::fillPromptList(processing, partName, reference, prompts);
      return 1;
    case emptyExit:
      return 1;
    default:
      errorText = getErrorMessage("kytmp", kytmp::promptExitUnknown, {HString(exitNumber)});
      return 0;
  }
}
