// The default customer exits: every decision is left to the built-in rules, except comparison
// exit 1001, an exact equality test. No state, nothing thrown. An exit written through
// KYT_EXIT_LEFT_TO_THE_RULES is marked as one the rules need not call; write one anew in its place
// and it gets every call.
#include <kytcust/CustomerExits.h>

namespace {
// The one exit number this library decides itself; KytXUserComparison answers notHandled for every
// other.
constexpr int exactComparison = 1001;
// Taken from the header and not spelled out again, so that the identification this library reports
// cannot drift from the one declared there.
const char* const libraryId = customer_exit::shippedLibraryId;
} // namespace

using namespace customer_exit;

// The parameter types must repeat the header's declaration exactly. That declaration gives the
// exit its C linkage, and the mark, which is defined ahead of the exit, takes the exit's address
// through it. Parameters stay unnamed because the body reads none of them.
KYT_EXIT_LEFT_TO_THE_RULES(KytXUserCharacterSetCheck, int, const HString&, const HString&, int&,
                           HString&)

// Byte for byte over the whole length: case and blanks count.
CustomerExitResult KytXUserComparison(int exitNumber, const HString&, const HString& value1,
                                      const HString& value2, int& equal, HString&) {
  // Leaves before equal is touched, so the caller's value is unchanged when the built-in rule
  // takes over.
  if (exitNumber != exactComparison) return notHandled;
  // The outcome travels in equal, not in the return value: "ab" against "ab " sets 0.
  equal = value1 == value2 ? 1 : 0;
  // Also the answer for unequal values. Returning rejected there would make the rule exit fail,
  // with an error text that is not set here.
  return handled;
}

// To give such an exit code of its own, replace the whole macro use with a plain definition. If
// the mark stayed behind, the rules could go on leaving out calls to the new code. This exit has
// no exit number among its parameters, so it cannot choose by number as the comparison does.
KYT_EXIT_LEFT_TO_THE_RULES(KytXUserCreationOfAPartCompleted, KytAPIMessageProcessing*,
                           const CustomerView::MessagePart, const HString&, const HString&,
                           const HString&, const HString&, HString&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserCrossFieldCheck, int, const HString&, KytAPIMessageProcessing*,
                           const CustomerView::MessagePart, int&, HString&,
                           CustomerView::FieldReference&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserDefaultSetting, int, const HString&, KytAPIMessageProcessing*,
                           const CustomerView::MessagePart, CustomerView::FieldReference, HString&,
                           int&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserDetermineImbeddedMessageId, int, const HString&,
                           KytAPIMessageProcessing*, const CustomerView::MessagePart,
                           CustomerView::FieldReference, HString&, HString&, HString&, HString&,
                           HString&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserDetermineMessageId, int, const HString&, const HString&,
                           HString&, HString&, HString&, HString&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserEdit, int, const HString&, KytAPIMessageProcessing*,
                           const CustomerView::MessagePart, int, HString&,
                           CustomerView::FieldReference, int, int, HString&, int&, int&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserExpansion, int, const HString&, KytAPIMessageProcessing*,
                           const CustomerView::MessagePart, HString, CustomerView::FieldReference,
                           HSequence<HString>&, HString&)

HString KytXUserGetLibraryId() { return libraryId; }

// Six read-only texts stand in a row here, and the compiler cannot tell them apart if they are
// swapped. The header gives their order: network name, network text, category, message type,
// version, release; the writable one at the end is the error text. In the exit for the way to the
// net the network text is writable as well.
KYT_EXIT_LEFT_TO_THE_RULES(KytXUserMappingOfAPartFromNetCompleted, KytAPIMessageProcessing*,
                           const CustomerView::MessagePart, const HString&, const HString&,
                           const HString&, const HString&, const HString&, const HString&, HString&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserMappingOfAPartToNetCompleted, KytAPIMessageProcessing*,
                           const CustomerView::MessagePart, const HString&, HString&,
                           const HString&, const HString&, const HString&, const HString&, HString&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserMessageCheck, KytAPIMessageProcessing*,
                           const CustomerView::MessagePart, CustomerView::MessageErrorList&)

CustomerExitResult KytXUserMessageProcessingCompleted(KytAPIMessageProcessing*,
                                                      const CustomerView::UserActions,
                                                      const HSet<CustomerView::QueueAttributes>&,
                                                      HString&, HString&) {
  // The value of handled, with both texts left as they came in. The macro can only answer
  // notHandled for a byte-returning exit, so this one is written out; it therefore has no mark and
  // gets every call.
  return 1;
}

// The int& is the length, an output that keeps the caller's value here; the exit for the opposite
// direction has a writable network value instead. The macro picks its answer by the return type
// declared in the header: 2 for this exit and the other byte-returning ones, 0 for KytXUserRead,
// which returns int.
KYT_EXIT_LEFT_TO_THE_RULES(KytXUserNetworkEditWhenMappingFromNet, int, const HString&,
                           KytAPIMessageProcessing*, const CustomerView::MessagePart,
                           const HString&, const HString&, int&, CustomerView::FieldReference,
                           HString&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserNetworkEditWhenMappingToNet, int, const HString&,
                           KytAPIMessageProcessing*, const CustomerView::MessagePart,
                           const HString&, HString&, CustomerView::FieldReference, HString&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserPrompt, int, const HString&, KytAPIMessageProcessing*,
                           const CustomerView::MessagePart, CustomerView::FieldReference,
                           CustomerView::PromptList&, HString&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserPromptUserWindow, int, const HString&, KytAPIMessageProcessing*,
                           const CustomerView::MessagePart, HFrameWindow*,
                           CustomerView::FieldReference, const HString&, int&, HString&, HString&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserRead, KytAPIMessageProcessing*, const CustomerView::MessagePart,
                           int&, const CustomerView::FieldReference&, CustomerView::MessageReport&,
                           HString&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserSeparation, int, const HString&, KytAPIMessageProcessing*,
                           const CustomerView::MessagePart, HString, const HString&, int&, int&,
                           HString&)

KYT_EXIT_LEFT_TO_THE_RULES(KytXUserSubfieldCheck, int, const HString&, KytAPIMessageProcessing*,
                           const CustomerView::MessagePart, const HString&,
                           CustomerView::FieldReference, int&, HString&)
