// The rule exits called after a part was mapped from or to its network text. The customer exit
// is offered the call first. 1 the mapping stands, 0 it fails with errorText.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIMessageProcessing;

// The built-in rule explains the network acknowledgement of the related data of category
// "ZANTOINT" (types "MRELDATE", "MRELDATO", "MRELDATN", "MRELDATX"): a headline in "MRDXACKS"
// and the explanation lines in data areas 1 to 60 of "MRDXACKE".
KYT_EXPORT int KytXMappingOfAPartFromNetCompleted(
    KytAPIMessageProcessing& processing, const HString& partName, const HString& networkId,
    const HString& networkText, const HString& category, const HString& messageType,
    const HString& version, const HString& release, HString& errorText);

// No built-in rule: the customer exit may change the network text.
KYT_EXPORT int KytXMappingOfAPartToNetCompleted(KytAPIMessageProcessing& processing,
                                                const HString& partName, const HString& networkId,
                                                HString& networkText, const HString& category,
                                                const HString& messageType, const HString& version,
                                                const HString& release, HString& errorText);
