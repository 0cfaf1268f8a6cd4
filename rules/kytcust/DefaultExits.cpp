// The default customer exits: every decision is left to the built-in rules, except comparison
// exit 1001, an exact equality test. No state, nothing thrown.
#include <kytcust/CustomerExits.h>

namespace {
constexpr int exactComparison = 1001;
const char* const libraryId = customer_exit::shippedLibraryId;
} // namespace

using namespace customer_exit;

CustomerExitResult KytXUserCharacterSetCheck(int, const HString&, const HString&, int&, HString&) {
  return notHandled;
}

// Byte for byte over the whole length: case and blanks count.
CustomerExitResult KytXUserComparison(int exitNumber, const HString&, const HString& value1,
                                      const HString& value2, int& equal, HString&) {
  if (exitNumber != exactComparison) return notHandled;
  equal = value1 == value2 ? 1 : 0;
  return handled;
}

CustomerExitResult KytXUserCreationOfAPartCompleted(KytAPIMessageProcessing*,
                                                    const CustomerView::MessagePart, const HString&,
                                                    const HString&, const HString&, const HString&,
                                                    HString&) {
  return notHandled;
}

CustomerExitResult KytXUserCrossFieldCheck(int, const HString&, KytAPIMessageProcessing*,
                                           const CustomerView::MessagePart, int&, HString&,
                                           CustomerView::FieldReference&) {
  return notHandled;
}

CustomerExitResult KytXUserDefaultSetting(int, const HString&, KytAPIMessageProcessing*,
                                          const CustomerView::MessagePart,
                                          CustomerView::FieldReference, HString&, int&) {
  return notHandled;
}

CustomerExitResult KytXUserDetermineImbeddedMessageId(int, const HString&, KytAPIMessageProcessing*,
                                                      const CustomerView::MessagePart,
                                                      CustomerView::FieldReference, HString&,
                                                      HString&, HString&, HString&, HString&) {
  return notHandled;
}

CustomerExitResult KytXUserDetermineMessageId(int, const HString&, const HString&, HString&,
                                              HString&, HString&, HString&) {
  return notHandled;
}

CustomerExitResult KytXUserEdit(int, const HString&, KytAPIMessageProcessing*,
                                const CustomerView::MessagePart, int, HString&,
                                CustomerView::FieldReference, int, int, HString&, int&, int&) {
  return notHandled;
}

CustomerExitResult KytXUserExpansion(int, const HString&, KytAPIMessageProcessing*,
                                     const CustomerView::MessagePart, HString,
                                     CustomerView::FieldReference, HSequence<HString>&, HString&) {
  return notHandled;
}

HString KytXUserGetLibraryId() { return libraryId; }

CustomerExitResult KytXUserMappingOfAPartFromNetCompleted(
    KytAPIMessageProcessing*, const CustomerView::MessagePart, const HString&, const HString&,
    const HString&, const HString&, const HString&, const HString&, HString&) {
  return notHandled;
}

CustomerExitResult KytXUserMappingOfAPartToNetCompleted(KytAPIMessageProcessing*,
                                                        const CustomerView::MessagePart,
                                                        const HString&, HString&, const HString&,
                                                        const HString&, const HString&,
                                                        const HString&, HString&) {
  return notHandled;
}

CustomerExitResult KytXUserMessageCheck(KytAPIMessageProcessing*, const CustomerView::MessagePart,
                                        CustomerView::MessageErrorList&) {
  return notHandled;
}

CustomerExitResult KytXUserMessageProcessingCompleted(KytAPIMessageProcessing*,
                                                      const CustomerView::UserActions,
                                                      const HSet<CustomerView::QueueAttributes>&,
                                                      HString&, HString&) {
  return 1;
}

CustomerExitResult KytXUserNetworkEditWhenMappingFromNet(int, const HString&,
                                                         KytAPIMessageProcessing*,
                                                         const CustomerView::MessagePart,
                                                         const HString&, const HString&, int&,
                                                         CustomerView::FieldReference, HString&) {
  return notHandled;
}

CustomerExitResult KytXUserNetworkEditWhenMappingToNet(int, const HString&,
                                                       KytAPIMessageProcessing*,
                                                       const CustomerView::MessagePart,
                                                       const HString&, HString&,
                                                       CustomerView::FieldReference, HString&) {
  return notHandled;
}

CustomerExitResult KytXUserPrompt(int, const HString&, KytAPIMessageProcessing*,
                                  const CustomerView::MessagePart, CustomerView::FieldReference,
                                  CustomerView::PromptList&, HString&) {
  return notHandled;
}

CustomerExitResult KytXUserPromptUserWindow(int, const HString&, KytAPIMessageProcessing*,
                                            const CustomerView::MessagePart, HFrameWindow*,
                                            CustomerView::FieldReference, const HString&, int&,
                                            HString&, HString&) {
  return notHandled;
}

int KytXUserRead(KytAPIMessageProcessing*, const CustomerView::MessagePart, int&,
                 const CustomerView::FieldReference&, CustomerView::MessageReport&, HString&) {
  return 0;
}

CustomerExitResult KytXUserSeparation(int, const HString&, KytAPIMessageProcessing*,
                                      const CustomerView::MessagePart, HString, const HString&,
                                      int&, int&, HString&) {
  return notHandled;
}

CustomerExitResult KytXUserSubfieldCheck(int, const HString&, KytAPIMessageProcessing*,
                                         const CustomerView::MessagePart, const HString&,
                                         CustomerView::FieldReference, int&, HString&) {
  return notHandled;
}

// The project's build alone defines KYT_SHIPPED_EXIT_LIBRARY, for the library it installs: a copy
// of this file built elsewhere, changed or not, has no mark and gets every exit call.
#ifdef KYT_SHIPPED_EXIT_LIBRARY
extern "C" KYT_EXPORT int KytXUserShippedLibraryMark() { return 1; }
#endif
