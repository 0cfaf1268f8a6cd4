// The network mapping of a part, a replaceable function each way; by default it walks the
// definition's network layout over the data tree.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class CMessage;
class DMessage;

struct DataTreeLinks {
  // The definition's mapping of the part from the network text along its network layout: the
  // data is written through the part's write and position moves past what was taken. 1, or 0
  // with the error text.
  int (*mapMessageFromNet)(const CMessage& definition, const HString& network,
                           const HString& text, int& position, DMessage* message, HString& error);
  // The definition's network text of the part (appended to text): 1, or 0 with the error text.
  int (*mapMessageToNet)(const CMessage& definition, const HString& network, HString& text,
                         DMessage* message, HString& error);
};

// The links in force.
KYT_EXPORT DataTreeLinks& dataTreeLinks();
KYT_EXPORT DataTreeLinks defaultDataTreeLinks();
