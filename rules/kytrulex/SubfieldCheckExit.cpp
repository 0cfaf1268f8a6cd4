#include "SubfieldCheck.h"

#include <kytrulex/CustomerExitFrame.h>
#include <kytrulex/SubfieldCheckExit.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytproc/KytAPIMessagePartCode.h>

#include <halden/HException.h>

int KytXSubfieldCheck(int ruleNumber, const HString& controlData,
                      KytAPIMessageProcessing& processing, const HString& partName,
                      const HString& value, KytAPIFieldReference reference, int& valid,
                      HString& errorText) {
  // The default subfield exit answers that the built-in rule runs and looks at nothing: unless
  // its calls are traced, it is not called and the reference is not put into the customer's form.
  static constexpr std::size_t exit = customer_exit::indexOf(customer_exit::subfieldCheck);
  if (!customerExitLeftToTheRulesUntraced(exit)) {
    CustomerExitResult answer = callCustomerExit<decltype(&KytXUserSubfieldCheck)>(
        customer_exit::subfieldCheck, errorText, ruleNumber, controlData, &processing,
        customerMessagePart(partName), value, reference.mapFieldReferenceToCustomer(), valid,
        errorText);
    if (int result = 0; settledByCustomer(answer, result)) return result;
  }
  try {
    DXSubfieldCheck check(ruleNumber, controlData, value, processing, partName, reference, valid,
                          errorText);
    valid = check.control();
    return 1;
  } catch (const HException& failure) {
    errorText = failure.text(0) ? failure.text(0) : "";
    valid = 0;
    return 0;
  }
}
