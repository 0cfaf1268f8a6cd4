// The subfield check exit: a user check of the check tables judges the value of one subfield by
// a numbered rule. The customer exit is offered the check first; when it leaves the check to the
// system the built-in rule of that number runs.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIFieldReference;
class KytAPIMessageProcessing;

// 1 when the check was carried out, valid then nonzero when the value passes (else text says
// why); 0 when it could not be carried out, with text the reason. A number without a rule is a
// rule that ran and rejects the value. The caller's reference is never changed.
KYT_EXPORT int KytXSubfieldCheck(int ruleNumber, const HString& controlData,
                                 KytAPIMessageProcessing& processing, const HString& partName,
                                 const HString& value, KytAPIFieldReference reference, int& valid,
                                 HString& errorText);
