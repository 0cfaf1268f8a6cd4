// The edit exit: converts a field value between its internal form (as the message data holds
// it) and the form in which it is shown, printed or written to network text. The customer exit
// is offered the call first; when it leaves it to the standard rule the built-in rule of the
// exit number runs.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIFieldReference;
class KytAPIMessageProcessing;

// Direction 1 de-edits, any other value edits. 1 done, 0 failed with errorText set. refill is
// set to 1 after the common reference (field 22) was filled from the de-edited value; rebuild is
// only ever set by a customer exit. The callers set both to 0 before the call.
KYT_EXPORT int KytXEdit(int exitNumber, const HString& controlData,
                        KytAPIMessageProcessing& processing, const HString& partName, int direction,
                        HString& value, KytAPIFieldReference reference, int height, int width,
                        HString& errorText, int& refill, int& rebuild);

namespace edit_setting {
// Read once per process, upper-cased; "YES" turns on the automatic fill of field 22.
inline constexpr const char* autoFillField22 = "KYT_AUTOFILL_SWIFT_FIELD22";
// Read once per process, upper-cased, when exit 2 first runs: "US" makes it exit 14, else 12.
inline constexpr const char* amountFormat = "KYT_AMOUNT_FORMAT";
// Read once per process, upper-cased, when de-edit exit 1 first runs: "YES" lets a nickname give
// its whole BIC in any field, else only its first 8 characters outside the header addresses.
inline constexpr const char* autoFillBic = "KYT_AUTOFILL_SWIFT_BIC";
} // namespace edit_setting
