/*
 * Turns the raw result of a customer exit into what the caller does next, and traces the call and
 * the return. Each rule exit row pairs a rule exit's name with its customer exit and a convention;
 * customerOutcome takes that convention and the result and reads the outcome from a table.
 * settledByCustomer does the same for convention A and stores a plain 0 or 1. The trace functions
 * write nothing unless the MPAction trace is on, and the tables are constant, so no state passes
 * from one call to the next.
 */
#include <kytrulex/CustomerExitFrame.h>

#include <kytcore/KytAPITrace.h>

namespace {

constexpr unsigned long customerExitCalledTrace = 2241;
constexpr unsigned long customerExitReturnedTrace = 2242;

using C = CustomerConvention;
using O = CustomerOutcome;

// By convention: the outcome of results 0, 1, 2 and any other value.
struct ConventionRow {
  C convention;
  // The index is the result itself for 0 to 2 and 3 for the rest, so the order of the four must
  // stay.
  O outcomes[4];
};
constexpr ConventionRow conventions[] = {
    {C::A, {O::fail, O::done, O::runBuiltIn, O::runBuiltIn}},
    {C::B, {O::fail, O::done, O::noBuiltInRule, O::noBuiltInRule}},
    {C::C, {O::fail, O::done, O::done, O::done}},
    {C::D, {O::fail, O::done, O::runBuiltIn, O::done}},
    {C::E, {O::fail, O::done, O::runBuiltIn, O::passResult}},
    {C::F, {O::fail, O::done, O::done, O::done}},
    {C::G, {O::traceOnly, O::traceOnly, O::traceOnly, O::traceOnly}},
};

// The convention decides what a result means for its exit: 2 gives runBuiltIn for the edit exit
// under A, but noBuiltInRule for the character set check under B.
constexpr CustomerEnabledRuleExit ruleExits[] = {
    {"KytXCharacterSetCheck", customer_exit::characterSetCheck, C::B},
    {"KytXComparison", customer_exit::comparison, C::A},
    {"KytXCreationOfAPartCompleted", customer_exit::creationOfAPartCompleted, C::D},
    {"KytXCrossFieldCheck", customer_exit::crossFieldCheck, C::A},
    {"KytXDefaultSetting", customer_exit::defaultSetting, C::A},
    {"KytXDetermineImbeddedMessageId", customer_exit::determineImbeddedMessageId, C::E},
    {"KytXDetermineMessageId", customer_exit::determineMessageId, C::E},
    {"KytXEdit", customer_exit::edit, C::A},
    {"KytXExpansion", customer_exit::expansion, C::A},
    {"KytXMappingOfAPartFromNetCompleted", customer_exit::mappingOfAPartFromNetCompleted, C::A},
    {"KytXMappingOfAPartToNetCompleted", customer_exit::mappingOfAPartToNetCompleted, C::C},
    {"KytXMessageCheck", customer_exit::messageCheck, C::G},
    {"KytXNetworkEditWhenMappingFromNet", customer_exit::networkEditWhenMappingFromNet, C::A},
    {"KytXNetworkEditWhenMappingToNet", customer_exit::networkEditWhenMappingToNet, C::A},
    {"KytXPrompt", customer_exit::prompt, C::D},
    {"KytXPromptUserWindow", customer_exit::promptUserWindow, C::D},
    {"KytXRead", customer_exit::read, C::F},
    {"KytXSeparation", customer_exit::separation, C::A},
    {"KytXSubfieldCheck", customer_exit::subfieldCheck, C::A},
};

// Apart from the question whether to trace, so that the read exit, which runs at every read of
// the data tree, builds no frame for the record.
[[gnu::noinline]] void record(unsigned long text, const char* shortName, const char* resultText) {
  const HString none;
  KytAPITrace(KytAPITrace::MPAction, "kytmp.dll", text, shortName, resultText, none, none, none,
              none, none, none, none, none, none, none, none, none, none, 'T');
}

void trace(unsigned long text, const char* shortName, const char* resultText) {
  if (KytAPITrace::isTrace(KytAPITrace::MPAction)) record(text, shortName, resultText);
}

} // namespace

CustomerOutcome customerOutcome(CustomerConvention convention, int result) {
  // Asked first: the read exit's convention is the one asked at every read of the data tree.
  if (convention == C::F) return result == 0 ? O::fail : O::done;
  // Negative results share the last column with those above 2: under E both -1 and 7 give
  // passResult, while 2 gives runBuiltIn.
  for (const ConventionRow& row : conventions)
    if (row.convention == convention) return row.outcomes[result >= 0 && result <= 2 ? result : 3];
  // Reached when no row carries the convention, so a new one without a row counts as a failure.
  return O::fail;
}

// Returns true when the exit has decided: 0 stores 0 and 1 stores 1. For other answers it returns
// false and leaves result as it was, so the caller still has to find the result itself.
bool settledByCustomer(CustomerExitResult answer, int& result) {
  switch (customerOutcome(CustomerConvention::A, answer)) {
    case CustomerOutcome::fail:
      result = 0;
      return true;
    case CustomerOutcome::done:
      result = 1;
      return true;
    default:
      return false;
  }
}

const char* customerResultText(CustomerExitResult result) {
  if (result == customer_exit::handled) return "Complete";
  if (result == customer_exit::notHandled) return "Incomplete";
  // Covers all values but the two above, even some for which customerOutcome lets the built-in
  // rule run.
  return "Failed";
}

const char* customerTruthText(int result) { return result ? "true" : "false"; }

void traceCustomerExitCall(const char* shortName) { trace(customerExitCalledTrace, shortName, ""); }

void traceCustomerExitReturn(const char* shortName, const char* resultText) {
  trace(customerExitReturnedTrace, shortName, resultText);
}

// Hands out the constant array itself, which lives as long as the program; the caller must not
// free it.
const CustomerEnabledRuleExit* customerEnabledRuleExits(std::size_t& count) {
  count = sizeof ruleExits / sizeof ruleExits[0];
  return ruleExits;
}

// The row found lies in the same constant array; null means that no row has the name, so callers
// must test for it.
const CustomerEnabledRuleExit* customerEnabledRuleExit(const HString& ruleExit) {
  for (const CustomerEnabledRuleExit& row : ruleExits)
    if (ruleExit == row.ruleExit) return &row;
  return nullptr;
}
