// The services the data tree calls while data changes: the re-run of the layout's default settings,
// the re-check of imbedded message types and the network mapping. Each is a replaceable function;
// by default each walks the part's definition over the part's data tree.
#pragma once

#include <kytproc/KytAPIFieldReference.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CMessage;
class CMessageControlList;
class DMessage;

struct DataTreeLinks {
  // The default settings of the layout entries first..last (mode as the entries take it) at the
  // reference; rebuild and performed come back set as the rules asked.
  int (*layoutDefaultSetting)(const CMessageControlList& layout, int first, int last, int mode,
                              const KytAPIFieldReference& reference, DMessage* message,
                              HString& error, int& rebuild, int& performed);
  // Determines every imbedded message of the part again; one that holds data under another type
  // is erased, or with refuse set the change is refused (0).
  int (*deleteChangedImbeddedMessages)(DMessage* message, int refuse);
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
