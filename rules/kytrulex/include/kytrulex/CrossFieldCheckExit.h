// The cross-field check exit: a cross-field user check of the check tables tests a numbered rule
// over the whole message part. The customer exit is offered the check first; when it leaves the
// check to the system the built-in rule of that number runs.
#pragma once

#include <kytprim/DeferredText.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIFieldReference;
class KytAPIMessageProcessing;

// 1 when the check was carried out, returnCode then nonzero when the rule's condition holds;
// 0 when it was not (an unknown rule number, bad control data, a failed read), with errorText
// the reason and returnCode 0. On return reference is the field a failure points to. The customer
// exit is handed the text as it stands; a built-in rule's text is made only when it is read.
KYT_EXPORT int KytXCrossFieldCheck(int ruleNumber, const HString& controlData,
                                   KytAPIMessageProcessing& processing, const HString& partName,
                                   int& returnCode, DeferredText& errorText,
                                   KytAPIFieldReference& reference);
