// What the definitions ask of the network rules: the network id lists of data areas, subfields
// and messages, the entries of a network layout and the walk of a message's network layout. Declared here, defined by the
// network rules in the same library, so that leaving them out fails the link instead of reading
// nothing at run time.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class CMessage;
class CMessageControlList;
class CMessageControlPointer;
class CNetworkIdList;
class DClientRules;
class KytAPIFieldReference;
class NetMappingServices;

// The shared network id list field at position (linked when read before): 1 read, 0 failed.
KYT_EXPORT int extractNetworkIdList(CNetworkIdList*& list, HString& text, int& position,
                                    HString& error, DClientRules& rules);
// A message's own network id list, written in place in the message record: 1 read, 0 failed
// (list as far as it was made).
KYT_EXPORT int extractMessageNetworkIdList(CNetworkIdList*& list, HString& text, int& position,
                                           HString& error, DClientRules& rules);
// Validates every network layout of a loaded message's list: 1 valid, 0 with error set.
KYT_EXPORT int validateNetworkIdList(const CNetworkIdList& list, const HString& category,
                                     const CMessage& message, HString& error);
// Reads a new entry of a network layout kind (tags netBeginRSTag to netEditTag) into pointer, as
// readMessageControlEntry does: 1 read, 0 failed with error set.
KYT_EXPORT int readNetworkLayoutEntry(int tag, CMessageControlPointer& pointer, HString& text,
                                      int& position, HString& error, DClientRules& rules);
// The load-time check of a network layout's field entry: 1, or 0 with the error text.
KYT_EXPORT int validateNetworkLayoutField(const CMessageControlPointer& element,
                                          const HString& category, const CMessage& message,
                                          HString& error, const HString& layoutId);
// The network layout of the id in a message's list; null when the list has none.
KYT_EXPORT const CMessageControlList* messageNetworkLayout(const CNetworkIdList& list,
                                                           const HString& networkId);
// Walks a message's network layout over the data tree: from network text at cursor, and to
// network text appended to text. 1, or 0 with error set.
KYT_EXPORT int mapMessageLayoutFromNet(const CMessageControlList& layout, const CMessage& message,
                                       const HString& networkId, const HString& text, int& cursor,
                                       NetMappingServices& services,
                                       KytAPIFieldReference& reference, HString& error);
KYT_EXPORT int mapMessageLayoutToNet(const CMessageControlList& layout, const CMessage& message,
                                     const HString& networkId, HString& text,
                                     NetMappingServices& services, KytAPIFieldReference& reference,
                                     HString& error);
