// The network edit exits, called by the network layer at a network edit entry of a layout while
// it maps a part from or to network text. The customer exit is offered the call first. The
// built-in rules only store what they find in the network text in fields of the part; they never
// change the text or the position. 1 the mapping goes on, 0 it fails with errorText.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <memory>

class KytAPIFieldReference;
class KytAPIMessageManipulationReport;
class KytAPIMessageProcessing;

// Exit 1 stores the category and type of an imbedded message in "IMBCAT" and "IMBMT"; exit 2
// the code of the header tags present in "KORVOSR".
KYT_EXPORT int KytXNetworkEditWhenMappingFromNet(int exitNumber, const HString& controlData,
                                                 KytAPIMessageProcessing& processing,
                                                 const HString& partName, const HString& networkId,
                                                 const HString& networkText, int& position,
                                                 KytAPIFieldReference reference,
                                                 HString& errorText);

// Exits 1 and 2 leave the network text as it is.
KYT_EXPORT int KytXNetworkEditWhenMappingToNet(int exitNumber, const HString& controlData,
                                               KytAPIMessageProcessing& processing,
                                               const HString& partName, const HString& networkId,
                                               HString& networkText, KytAPIFieldReference reference,
                                               HString& errorText);
