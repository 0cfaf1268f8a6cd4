#include "CrossFieldCheck.h"

#include <kytrulex/CrossFieldCheckExit.h>
#include <kytrulex/CustomerExitFrame.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytproc/KytAPIMessagePartCode.h>

#include <halden/HException.h>

namespace {

// The built-in rule on the reference it is given, which holds its result reference on both paths.
int builtInCrossFieldCheck(int ruleNumber, const HString& controlData,
                           KytAPIMessageProcessing& processing, const HString& partName,
                           int& returnCode, DeferredText& errorText,
                           KytAPIFieldReference& reference) {
  try {
    DXCrossFieldCheck check(ruleNumber, controlData, processing, partName, returnCode, errorText,
                            reference);
    returnCode = check.control();
    return 1;
  } catch (const HException& failure) {
    errorText = failure.text(0) ? failure.text(0) : "";
    returnCode = 0;
    return 0;
  }
}

} // namespace

int KytXCrossFieldCheck(int ruleNumber, const HString& controlData,
                        KytAPIMessageProcessing& processing, const HString& partName,
                        int& returnCode, DeferredText& errorText, KytAPIFieldReference& reference) {
  // The default cross-field exit answers that the built-in rule runs and touches nothing: unless
  // its calls are traced, the rule runs on the caller's reference without the customer's forms.
  static constexpr std::size_t exit = customer_exit::indexOf(customer_exit::crossFieldCheck);
  if (customerExitLeftToTheRulesUntraced(exit))
    return builtInCrossFieldCheck(ruleNumber, controlData, processing, partName, returnCode,
                                  errorText, reference);
  // The built-in rule starts from the reference as the caller gave it, whatever the customer
  // exit made of it, and hands back its result reference on both paths.
  KytAPIFieldReference local(reference);
  KytAPICustomerMessageProcessing::FieldReference customer =
      reference.mapFieldReferenceToCustomer();
  // The entry point's lookup and the customer exit write a plain text; what they leave stands.
  HString text = errorText.text();
  auto entry = reinterpret_cast<decltype(&KytXUserCrossFieldCheck)>(
      customerUserExitEntryPoint(customer_exit::crossFieldCheck, text, 0));
  traceCustomerExitCall(customer_exit::crossFieldCheck);
  CustomerExitResult answer = customer_exit::rejected;
  if (entry) {
    answer = entry(ruleNumber, controlData, &processing, customerMessagePart(partName), returnCode,
                   text, customer);
    reference = KytAPIFieldReference().mapFieldReferenceFromCustomer(customer);
  }
  traceCustomerExitReturn(customer_exit::crossFieldCheck, customerResultText(answer));
  errorText = std::move(text);
  if (int result = 0; settledByCustomer(answer, result)) return result;
  const int result = builtInCrossFieldCheck(ruleNumber, controlData, processing, partName,
                                            returnCode, errorText, local);
  reference = local;
  return result;
}
