/*
 * Hands the character set check to the customer's exit and turns its outcome into a return code;
 * there is no built-in rule to fall back on.
 */
#include <kytrulex/CharacterSetCheck.h>
#include <kytrulex/CustomerExitFrame.h>

#include <kytprim/Literals.h>

namespace {
constexpr int noCharacterSetCheckExit = 2121;
} // namespace

int KytXCharacterSetCheck(int exitNumber, const HString& controlData, const HString& text,
                          int& valid, HString& errorText) {
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserCharacterSetCheck)>(
      customer_exit::characterSetCheck, errorText, exitNumber, controlData, text, valid, errorText);
  // An answer of 1 means only that the check was made; whether the text passed is in valid.
  switch (customerOutcome(CustomerConvention::B, answer)) {
    case CustomerOutcome::done:
      return 1;
    case CustomerOutcome::noBuiltInRule:
      errorText = getErrorMessage("kytmp", noCharacterSetCheckExit, {HString(exitNumber)});
      return 0;
    default:
      return 0;
  }
}
