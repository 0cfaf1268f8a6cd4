// The frame of a customer-enabled rule exit: the customer exit of the same kind is looked up by
// name, called between the two trace records, and its result decides, by the rule exit's
// convention, whether the built-in rule runs.
#pragma once

#include <kytrulex/CustomerExitEntryPoint.h>

#include <kytcust/CustomerExits.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <utility>

// What a rule exit makes of its customer's result.
enum class CustomerConvention { A, B, C, D, E, F, G };

enum class CustomerOutcome {
  fail,          // the rule exit returns 0
  done,          // the rule exit returns 1
  runBuiltIn,    // the built-in rule runs
  passResult,    // the rule exit returns the customer's result unchanged
  noBuiltInRule, // the rule exit fails with the text that it has no built-in rule (2121)
  traceOnly,     // the built-in rules have run before; the result is only traced
};

// A byte-returning customer exit:
//   result:  0     1     2            other
//   A        fail  done  runBuiltIn   runBuiltIn
//   B        fail  done  noBuiltInRule noBuiltInRule
//   C        fail  done  done         done
//   D        fail  done  runBuiltIn   done
//   E        fail  done  runBuiltIn   passResult
//   F (int)  fail  done  done         done
//   G        traceOnly whatever the result
KYT_EXPORT CustomerOutcome customerOutcome(CustomerConvention convention, int result);
// Under convention A: true with the rule exit's result (0 or 1) when the customer's answer settles
// the call; false when the built-in rule runs.
KYT_EXPORT bool settledByCustomer(CustomerExitResult answer, int& result);

// The after-call trace's text of a byte result: "Failed", "Complete", "Incomplete"; "Failed"
// for any other value. Of a truth value: "true" or "false".
KYT_EXPORT const char* customerResultText(CustomerExitResult result);
KYT_EXPORT const char* customerTruthText(int result);

// The two trace records around a customer exit call (group MPAction, "kytmp.dll" 2241 and 2242).
KYT_EXPORT void traceCustomerExitCall(const char* shortName);
KYT_EXPORT void traceCustomerExitReturn(const char* shortName, const char* resultText);

// One customer-enabled rule exit: its name, its customer exit and its convention.
struct CustomerEnabledRuleExit {
  const char* ruleExit;
  const char* customerExit;
  CustomerConvention convention;
};
// The nineteen, in name order.
KYT_EXPORT const CustomerEnabledRuleExit* customerEnabledRuleExits(std::size_t& count);
// The row of a rule exit; null for a name that is none of them.
KYT_EXPORT const CustomerEnabledRuleExit* customerEnabledRuleExit(const HString& ruleExit);

// Looks the customer exit up (the binding's error text into errorText), traces the call, calls
// it with the arguments when it is there (result 0 when not) and traces its result. Exceptions
// of the customer exit pass to the caller, without the after-call trace.
template <class Exit, class... Arguments>
CustomerExitResult callCustomerExit(const char* shortName, HString& errorText,
                                    Arguments&&... arguments) {
  auto entry = reinterpret_cast<Exit>(customerUserExitEntryPoint(shortName, errorText, 0));
  traceCustomerExitCall(shortName);
  CustomerExitResult result = customer_exit::rejected;
  if (entry) result = entry(std::forward<Arguments>(arguments)...);
  traceCustomerExitReturn(shortName, customerResultText(result));
  return result;
}

// The same for a customer exit with a truth value for a result (the read exit).
template <class Exit, class... Arguments>
int callCustomerTruthExit(const char* shortName, HString& errorText, Arguments&&... arguments) {
  auto entry = reinterpret_cast<Exit>(customerUserExitEntryPoint(shortName, errorText, 0));
  traceCustomerExitCall(shortName);
  int result = 0;
  if (entry) result = entry(std::forward<Arguments>(arguments)...);
  traceCustomerExitReturn(shortName, customerTruthText(result));
  return result;
}
