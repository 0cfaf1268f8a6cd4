// Whether the automatic fill applies to a field, and the create literal of a text edit.
#include <kytrulex/CreateFunctionExits.h>
#include <kytrulex/DF16MessageTable.h>
#include <kytrulex/DQualifier.h>

#include <kytprim/Literals.h>

// Tells whether the automatic fill would act on a field. Exit 4 is the only one with such a test,
// and the create fill's exit 4 asks here before it writes; any other number is an error with 0
// returned.
int KytXIsAutomaticFillForCreateFunctionActive(int exitNumber, const HString& controlData,
                                               KytAPIMessageProcessing& processing,
                                               const HString& partName,
                                               KytAPIFieldReference reference, int& active,
                                               HString& errorText) {
  if (exitNumber == 4)
    return KytXIsAutomaticFillForCreateFunctionActive4(controlData, processing, partName, reference,
                                                       active, errorText);
  errorText = getErrorMessage("kytmp", kytmp::fillActiveExitUnknown, {HString(exitNumber)});
  return 0;
}

int KytXIsAutomaticFillForCreateFunctionActive4(const HString&, KytAPIMessageProcessing& processing,
                                                const HString& partName,
                                                KytAPIFieldReference reference, int& active,
                                                HString&) {
  HString qualifier;
  // The field is active when it allows exactly one qualifier. That qualifier is dropped here, and
  // active alone carries the answer, since the return value is 1 in both cases.
  active = DQualifier::hasOnlyOneQualifier(processing, partName, reference, qualifier);
  return 1;
}

// Gets the literal for exits 1 and 4, the code word of a block and the single qualifier of a
// field. Other numbers leave literal as it was and return 0 with an error text.
int KytXLiteralDisplayedInCreateFunction(int exitNumber, const HString& controlData,
                                         KytAPIMessageProcessing& processing,
                                         const HString& partName, KytAPIFieldReference reference,
                                         const HString& optionLetters, HString& literal,
                                         HString& errorText) {
  if (exitNumber == 1)
    return KytXLiteralDisplayedInCreateFunction1(controlData, processing, partName, reference,
                                                 optionLetters, literal, errorText);
  if (exitNumber == 4)
    return KytXLiteralDisplayedInCreateFunction4(controlData, processing, partName, reference,
                                                 optionLetters, literal, errorText);
  errorText = getErrorMessage("kytmp", kytmp::createLiteralExitUnknown, {HString(exitNumber)});
  return 0;
}

int KytXLiteralDisplayedInCreateFunction1(const HString&, KytAPIMessageProcessing& processing,
                                          const HString& partName, KytAPIFieldReference reference,
                                          const HString&, HString& literal, HString&) {
  // This is the lookup the create fill's exit 1 makes, with the same test for ":", so the literal
  // and the text written there agree; change both together.
  literal = getSWIFTfield16CodeWord(processing, partName, reference);
  // A name with alternatives is the user's choice, not a literal.
  if (literal.includes(":")) literal = HString();
  return 1;
}

int KytXLiteralDisplayedInCreateFunction4(const HString&, KytAPIMessageProcessing& processing,
                                          const HString& partName, KytAPIFieldReference reference,
                                          const HString&, HString& literal, HString&) {
  // The lookup puts the qualifier straight into literal; its yes or no is not looked at, and 1 is
  // returned either way.
  DQualifier::hasOnlyOneQualifier(processing, partName, reference, literal);
  return 1;
}
