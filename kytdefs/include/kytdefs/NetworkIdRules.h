// What the definitions ask of the network rules about the network id lists of data areas,
// subfields and messages. The network rules define these, so a build without them does not link.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class CMessage;
class CMessageControlList;
class CNetworkIdList;
class DClientRules;
class KytAPIFieldReference;
class NetMappingServices;

// The shared network id list of a data area or subfield, the whole shared field at position:
// 1 read or linked, 0 failed.
KYT_EXPORT int readNetworkIdList(CNetworkIdList*& list, HString& text, int& position,
                                 HString& error, DClientRules& rules);
// A message's own network id list, written in place in the message record: 1 read, 0 failed
// (list as far as it was made).
KYT_EXPORT int readMessageNetworkIdList(CNetworkIdList*& list, HString& text, int& position,
                                        HString& error, DClientRules& rules);
// Validates every network layout of a loaded message's list: 1 valid, 0 with error set.
KYT_EXPORT int validateNetworkIdList(const CNetworkIdList& list, const HString& category,
                                     const CMessage& message, HString& error);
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
                                     NetMappingServices& services,
                                     KytAPIFieldReference& reference, HString& error);
