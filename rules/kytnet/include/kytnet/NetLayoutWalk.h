// The walk of a network layout: every entry in turn, under the layout index that the sequence
// entries may move, with the cursor that each entry moves past what it took.
#pragma once

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CMessage;
class CMessageControlList;
class NetMappingServices;

namespace kytnet {

// Reads the text from cursor along the layout, leaving the cursor after what it took: 1, or 0
// with text.
KYT_EXPORT int walkLayoutFromNet(const CMessageControlList& layout, const HString& networkId,
                                 const HString& text, int& cursor, NetMappingServices& services,
                                 KytAPIFieldReference& reference, HString& error,
                                 const CMessage& message);
// Reads the text from cursor along the layout; the whole text must be taken (2140 with the
// cursor otherwise). 1, or 0 with text.
KYT_EXPORT int mapLayoutFromNet(const CMessageControlList& layout, const HString& networkId,
                                const HString& text, int& cursor, NetMappingServices& services,
                                KytAPIFieldReference& reference, HString& error,
                                const CMessage& message);
// Appends the text of the layout: 1, or 0 with text.
KYT_EXPORT int mapLayoutToNet(const CMessageControlList& layout, const HString& networkId,
                              HString& text, NetMappingServices& services,
                              KytAPIFieldReference& reference, HString& error,
                              const CMessage& message);

} // namespace kytnet
