// A customer exit library for tests: every byte-returning exit answers the number in
// KYT_STANDIN_ANSWER (2 when unset), so a test drives each rule exit's convention; the
// cross-field exit renames the reference it is handed to KYT_STANDIN_REFERENCE when that is set,
// so a test sees which reference the caller ends with; the message check adds as many errors as
// KYT_STANDIN_MESSAGE_ERRORS says ("stand-in error 1" on SW20, ...). Built three
// ways: whole (all twenty-one exits), partial (identification, comparison and read only), and
// without its identification (every exit but KytXUserGetLibraryId).
#include <kytcust/CustomerExits.h>

#include <cstdlib>

namespace {

// Reads the environment afresh at each call, so a test can change the answer between two calls in
// one process. Only an unset variable gives 2: atoi turns text that doesn't start with a number
// into 0, which the exits below that look at their answer take as a refusal or as no answer.
CustomerExitResult answer() {
  const char* text = std::getenv("KYT_STANDIN_ANSWER");
  return static_cast<CustomerExitResult>(text ? std::atoi(text) : 2);
}

} // namespace

#if !defined(STANDIN_PARTIAL)
// Like the other exits here that only return answer(), this one writes none of its output
// parameters. The caller gets back whatever it put there before the call, so a test sees the
// effect of the answer alone.
CustomerExitResult KytXUserCharacterSetCheck(int, const HString&, const HString&, int&, HString&) {
  return answer();
}
CustomerExitResult KytXUserCreationOfAPartCompleted(KytAPIMessageProcessing*,
                                                    const CustomerView::MessagePart part,
                                                    const HString&, const HString&, const HString&,
                                                    const HString&, HString& errorText) {
  // The answer is kept in a local because it decides about the text too: errorText is written only
  // for 0, and for other answers it stays as the caller passed it.
  CustomerExitResult result = answer();
  if (result == 0) errorText = "refused by the stand-in for part " + HString(int(part));
  return result;
}
CustomerExitResult KytXUserCrossFieldCheck(int, const HString&, KytAPIMessageProcessing*,
                                           const CustomerView::MessagePart, int&, HString&,
                                           CustomerView::FieldReference& reference) {
  // The reference comes in by non-const reference, so the new name reaches the caller whatever the
  // answer is. Only the name changes; data area and subfield stay, and so do the caller's validity
  // flag and error text.
  if (const char* name = std::getenv("KYT_STANDIN_REFERENCE")) reference.name = name;
  return answer();
}
CustomerExitResult KytXUserDefaultSetting(int, const HString&, KytAPIMessageProcessing*,
                                          const CustomerView::MessagePart,
                                          CustomerView::FieldReference, HString&, int&) {
  return answer();
}
CustomerExitResult KytXUserDetermineImbeddedMessageId(int, const HString&, KytAPIMessageProcessing*,
                                                      const CustomerView::MessagePart,
                                                      CustomerView::FieldReference, HString&,
                                                      HString&, HString&, HString&, HString&) {
  return answer();
}
CustomerExitResult KytXUserDetermineMessageId(int, const HString&, const HString&, HString&,
                                              HString&, HString&, HString&) {
  return answer();
}
CustomerExitResult KytXUserEdit(int, const HString&, KytAPIMessageProcessing*,
                                const CustomerView::MessagePart, int, HString& value,
                                CustomerView::FieldReference, int, int, HString&, int&, int&) {
  // Written before the answer is known and for every answer, 0 included, so a test can tell for
  // which answers the caller takes over the edited value.
  value = "edited by the stand-in";
  return answer();
}
// The sequence for the expanded values gets no entry, even when the answer claims the exit did the
// work.
CustomerExitResult KytXUserExpansion(int, const HString&, KytAPIMessageProcessing*,
                                     const CustomerView::MessagePart, HString,
                                     CustomerView::FieldReference, HSequence<HString>&, HString&) {
  return answer();
}
CustomerExitResult KytXUserMappingOfAPartFromNetCompleted(
    KytAPIMessageProcessing*, const CustomerView::MessagePart, const HString&, const HString&,
    const HString&, const HString&, const HString&, const HString&, HString&) {
  return answer();
}
CustomerExitResult KytXUserMappingOfAPartToNetCompleted(KytAPIMessageProcessing*,
                                                        const CustomerView::MessagePart,
                                                        const HString&, HString&, const HString&,
                                                        const HString&, const HString&,
                                                        const HString&, HString&) {
  return answer();
}
CustomerExitResult KytXUserMessageCheck(KytAPIMessageProcessing*, const CustomerView::MessagePart,
                                        CustomerView::MessageErrorList& errors) {
  const char* count = std::getenv("KYT_STANDIN_MESSAGE_ERRORS");
  for (int i = 1; count && i <= std::atoi(count); ++i) {
    // Declared inside the loop so that each entry starts fresh and carries nothing over from the
    // one before.
    CustomerView::MessageError error;
    error.fieldReference.name = "SW20";
    error.errorMessage = "stand-in error " + HString(i);
    error.displayFieldReference = 1;
    errors.add(error);
  }
  // The answer doesn't depend on the errors added: a test can pair any answer with any number of
  // errors, such as 0 with two errors or 2 with none.
  return answer();
}
// Answers on its own when told (KYT_STANDIN_COMPLETED_ANSWER), puts a given body in place of the
// editor's (KYT_STANDIN_COMPLETED_BODY) and says why it refuses.
CustomerExitResult KytXUserMessageProcessingCompleted(KytAPIMessageProcessing*,
                                                      const CustomerView::UserActions,
                                                      const HSet<CustomerView::QueueAttributes>&,
                                                      HString& bodyText, HString& errorText) {
  // This exit's own variable wins over the common one, so it can differ from the rest: with it set
  // to 0 and KYT_STANDIN_ANSWER unset, this exit refuses while the others still answer 2.
  const char* own = std::getenv("KYT_STANDIN_COMPLETED_ANSWER");
  const CustomerExitResult result = own ? static_cast<CustomerExitResult>(std::atoi(own)) : answer();
  // The body is replaced whatever the result, so a refusal can come together with a changed body.
  if (const char* body = std::getenv("KYT_STANDIN_COMPLETED_BODY"))
    bodyText = body;
  if (result == 0)
    errorText = "The stand-in exit refuses the action.";
  return result;
}
CustomerExitResult KytXUserNetworkEditWhenMappingFromNet(int, const HString&,
                                                         KytAPIMessageProcessing*,
                                                         const CustomerView::MessagePart,
                                                         const HString&, const HString&, int&,
                                                         CustomerView::FieldReference, HString&) {
  return answer();
}
CustomerExitResult KytXUserNetworkEditWhenMappingToNet(int, const HString&,
                                                       KytAPIMessageProcessing*,
                                                       const CustomerView::MessagePart,
                                                       const HString&, HString&,
                                                       CustomerView::FieldReference, HString&) {
  return answer();
}
CustomerExitResult KytXUserPrompt(int, const HString&, KytAPIMessageProcessing*,
                                  const CustomerView::MessagePart, CustomerView::FieldReference,
                                  CustomerView::PromptList&, HString&) {
  return answer();
}
// Opens no window and leaves the frame window pointer alone, so the exit can be called where there
// is no user interface.
CustomerExitResult KytXUserPromptUserWindow(int, const HString&, KytAPIMessageProcessing*,
                                            const CustomerView::MessagePart, HFrameWindow*,
                                            CustomerView::FieldReference, const HString&, int&,
                                            HString&, HString&) {
  return answer();
}
CustomerExitResult KytXUserSeparation(int, const HString&, KytAPIMessageProcessing*,
                                      const CustomerView::MessagePart, HString, const HString&,
                                      int&, int&, HString&) {
  return answer();
}
CustomerExitResult KytXUserSubfieldCheck(int, const HString&, KytAPIMessageProcessing*,
                                         const CustomerView::MessagePart, const HString&,
                                         CustomerView::FieldReference, int&, HString&) {
  return answer();
}
#endif

#if !defined(STANDIN_NO_ID)
// Has a guard of its own, outside the one for the partial build, so that leaving out the other
// exits keeps the identification and leaving out the identification keeps the other exits.
HString KytXUserGetLibraryId() { return "CUSTOMER:stand-in TYPE:client TABLE:TESTS VERSION:01.00"; }
#endif

CustomerExitResult KytXUserComparison(int, const HString&, const HString&, const HString&,
                                      int& equal, HString&) {
  // Set for every answer, and neither 0 nor 1, so a test can recognise the exit's number if the
  // caller passes it on unchanged.
  equal = 7;
  return answer();
}

// An answer other than 0 supplies the value and the return code, and marks the report copy, which
// the rule exit must drop.
int KytXUserRead(KytAPIMessageProcessing*, const CustomerView::MessagePart, int& returnCode,
                 const CustomerView::FieldReference& reference, CustomerView::MessageReport& report,
                 HString& value) {
  int result = answer();
  // Leaves before any output is written: on 0 the caller's value, return code and report stay as
  // they were.
  if (result == 0) return 0;
  value = "read by the stand-in: " + reference.name;
  // Separate from the function's result: with KYT_STANDIN_ANSWER unset the exit returns 2 while
  // returnCode holds 7, so mixing up the two shows.
  returnCode = 7;
  report.fieldPresent = 1;
  return result;
}
