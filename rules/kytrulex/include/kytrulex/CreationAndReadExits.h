// The rule exits around a part's data tree: after a part was created, and before each read of one
// of its items. Both offer the call to the customer exit of the same kind first.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIFieldReference;
class KytAPIMessageManipulationReport;
class KytAPIMessageProcessing;

// 1 the part stands, 0 creating it fails with errorText. A customer answer of 2 runs the built-in
// rule: a general telex message (category beginning "GENERAL", type "TELEXTSN") must carry the
// telex envelope, noted in the queue related data as "KytMEnvMandenvTelex".
KYT_EXPORT int KytXCreationOfAPartCompleted(KytAPIMessageProcessing& processing,
                                            const HString& partName, const HString& category,
                                            const HString& messageType, const HString& version,
                                            const HString& release, HString& errorText);

// 1 when the customer exit has done the read (its value and return code stand), 0 when the caller
// reads the item itself. The caller's report is never changed here.
KYT_EXPORT int KytXRead(KytAPIMessageProcessing& processing, const HString& partName,
                        int& returnCode, const KytAPIFieldReference& reference,
                        KytAPIMessageManipulationReport& report, HString& value);

// The prefix of a queue related data entry that names an envelope the message must carry.
inline constexpr const char* mandatoryEnvelopePrefix = "KytMEnvMand";
