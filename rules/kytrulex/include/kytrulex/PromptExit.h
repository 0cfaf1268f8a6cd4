// The prompt list exit: the values, each with a description, that a field's prompt definition
// offers through an exit number. The customer exit has the first say; the built-in rules only
// append to the list.
#pragma once

#include <kytprim/KytAPICustomerMessageProcessing.h>
#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIMessageProcessing;

// Exit 1 the host's currencies (fetched once per exit anchor list), 2 the field-16 block names at
// the field's position, 3 the additional code words of the subfield that the control data
// names, 10 the field's qualifiers, 11 nothing. 1 done; 0 failed with errorText (an exit number
// without a rule, or the customer exit's refusal).
KYT_EXPORT int KytXPrompt(int exitNumber, const HString& controlData,
                          KytAPIMessageProcessing& processing, const HString& partName,
                          KytAPIFieldReference reference,
                          KytAPICustomerMessageProcessing::PromptList& prompts, HString& errorText);

// Appends one prompt, without a description, for each name of a block-name text: every ":" ends
// a name (an empty one too), and nothing follows a ":" at the end.
KYT_EXPORT void appendBlockNamePrompts(const HString& names,
                                       KytAPICustomerMessageProcessing::PromptList& prompts);

namespace kytmp {
inline constexpr int promptExitUnknown = 2208;
} // namespace kytmp
