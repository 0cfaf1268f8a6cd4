// The contents of a field in network text: its data area definitions in order, each data area
// by the network rules of its definition, and the subfields of a data area by theirs.
#pragma once

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CDataArea;
class CDataAreaNet;
class CField;
class CMessageMessageField;
class CSubfield;
class CSubfieldList;
class CSubfieldNet;
class NetMappingServices;
struct MappingContext;

namespace kytnet {

// The rules of a definition under the network id, or null when it has none.
KYT_EXPORT const CDataAreaNet* dataAreaNet(const CDataArea& area, const HString& networkId);
KYT_EXPORT const CSubfieldNet* subfieldNet(const CSubfield& subfield, const HString& networkId);

// The subfields of the data area the reference names, from cursor in text: 1, or 0 with text.
KYT_EXPORT int mapSubfieldsFromNet(const CSubfieldList& list, const MappingContext& context,
                                   const HString& text, int& cursor,
                                   KytAPIFieldReference& reference,
                                   int subfieldEndSeparatorsMandatory,
                                   const HString& dataAreaEndSeparator,
                                   const HString& endOfFieldSeparator, int positionOffset,
                                   int& dataFound);
KYT_EXPORT int mapSubfieldsToNet(const CSubfieldList& list, const MappingContext& context,
                                 HString& text, KytAPIFieldReference& reference,
                                 int subfieldEndSeparatorsMandatory, int lastSubfieldWithData,
                                 const HString& dataAreaEndSeparator,
                                 const HString& endOfFieldSeparator);

// The contents of the field the reference names (its name set), from cursor: 1, or 0 with text.
// In test mode nothing is stored.
KYT_EXPORT int mapFieldFromNet(const CField& field, const MappingContext& context,
                               const HString& text, int& cursor, KytAPIFieldReference& reference,
                               int endOfFieldSeparatorAlwaysChecked,
                               const HString& endOfFieldSeparator, int& endSeparatorMet,
                               int& dataFound);
// Appends the contents of the field: 1, or 0 with text.
KYT_EXPORT int mapFieldToNet(const CField& field, const MappingContext& context, HString& text,
                             KytAPIFieldReference& reference, int endOfFieldSeparatorAlwaysChecked,
                             const HString& endOfFieldSeparator, int& endSeparatorMet);

// Whether the field's definitions (per option letter, or the one without) have network rules
// under networkId in their first data area whose subfield separators do not end the field:
// 1, or 0 with a "kytmtg" text.
KYT_EXPORT int validateFieldHasNetworkDefinition(const CMessageMessageField& entry,
                                                 const HString& messageCategory,
                                                 const HString& messageType,
                                                 const HString& layoutId, const HString& networkId,
                                                 const HString& endOfFieldSeparator,
                                                 HString& error);

} // namespace kytnet
