// What the qualifier checks and prompts read of a generic field, each on its own copy of the
// field's reference: the qualifier is subfield "1" of data area 1, the data source scheme
// subfield "2", and option 1 reads the letter option. Data that cannot be read reads as empty.
#pragma once

#include <halden/HString.h>

#include <string_view>

class KytAPIFieldReference;
class KytAPIMessageProcessing;

namespace generic_field {

// The field's reference set to its qualifier subfield.
KytAPIFieldReference qualifierAddress(KytAPIFieldReference field);
// The field's reference set to the whole field (option 0, data area 0, subfield "0").
KytAPIFieldReference wholeFieldAddress(KytAPIFieldReference field);

HString readQualifier(const KytAPIMessageProcessing& mp, const HString& partName,
                      const KytAPIFieldReference& field);
HString readLetterOption(const KytAPIMessageProcessing& mp, const HString& partName,
                         const KytAPIFieldReference& field);
HString readDataSourceScheme(const KytAPIMessageProcessing& mp, const HString& partName,
                             const KytAPIFieldReference& field);

// Empty options allow every letter option; otherwise the letter must be one of them, so an
// empty letter never matches.
bool allowsLetterOption(std::string_view options, const HString& letter);

} // namespace generic_field
