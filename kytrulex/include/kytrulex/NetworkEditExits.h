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

// The second processing object through which exit 1 maps an imbedded message: made on the
// working storage, server, user and exit anchor list of the processing object being mapped,
// and destroyed when the exit is done with it.
class KYT_EXPORT ImbeddedMessageProcessing {
public:
  virtual ~ImbeddedMessageProcessing();
  // Nonzero when the text was mapped into the part; no window is involved and the mapping's
  // error text is not wanted.
  virtual int mapMessagePartFromNet(const HString& partName, const HString& networkId,
                                    const HString& networkText) = 0;
  virtual int readMessageData(int& reasonCode, const HString& partName,
                              KytAPIFieldReference& reference,
                              KytAPIMessageManipulationReport& report, HString& data) = 0;
};

// Makes the second processing object for the one being mapped; null when it cannot be made.
using ImbeddedMessageProcessingMaker =
    std::unique_ptr<ImbeddedMessageProcessing> (*)(KytAPIMessageProcessing& processing);

// The processing library binds its maker when it starts; until then (or after binding null)
// every imbedded message counts as not mappable and exit 1 takes its fallbacks.
KYT_EXPORT void bindImbeddedMessageProcessing(ImbeddedMessageProcessingMaker maker);
