// The message check exit: every checked message part passes it after its table checks. It runs
// the network's message rules (statement balance, legacy currencies) on the network's categories,
// hands the securities messages to the qualifier tables and then lets the customer exit add its
// own errors; all of them are appended to the part's error list.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIMessageProcessing;
class KytAPIMPMessageErrorList;

// Only ever appends to errors; the caller judges the part by the list. Exceptions of a read, a
// rule or the customer exit pass to the caller.
KYT_EXPORT void KytXMessageCheck(KytAPIMessageProcessing& processing, const HString& partName,
                                 KytAPIMPMessageErrorList& errors);
