// The addresses of a generic field's qualifier, data source scheme, letter option and whole
// field, and the reads that go by them.
#include "GenericFieldData.h"

#include "MessageDataRead.h"

#include <kytprim/KytAPIFieldReference.h>

#include <utility>

namespace generic_field {

namespace {

KytAPIFieldReference subfieldAddress(KytAPIFieldReference field, const char* subfield) {
  field.setOption(0);
  field.setDataArea(1);
  field.setSubfield(subfield);
  return field;
}

HString readAt(const KytAPIMessageProcessing& mp, const HString& partName,
               KytAPIFieldReference address) {
  HString value;
  readPartData(mp, partName, address, value);
  return value;
}

} // namespace

KytAPIFieldReference qualifierAddress(KytAPIFieldReference field) {
  return subfieldAddress(std::move(field), "1");
}

KytAPIFieldReference wholeFieldAddress(KytAPIFieldReference field) {
  field.setOption(0);
  field.setDataArea(0);
  field.setSubfield("0");
  return field;
}

HString readQualifier(const KytAPIMessageProcessing& mp, const HString& partName,
                      const KytAPIFieldReference& field) {
  return readAt(mp, partName, qualifierAddress(field));
}

HString readLetterOption(const KytAPIMessageProcessing& mp, const HString& partName,
                         const KytAPIFieldReference& field) {
  KytAPIFieldReference option(field);
  option.setOption(1);
  return readAt(mp, partName, std::move(option));
}

HString readDataSourceScheme(const KytAPIMessageProcessing& mp, const HString& partName,
                             const KytAPIFieldReference& field) {
  return readAt(mp, partName, subfieldAddress(field, "2"));
}

bool allowsLetterOption(std::string_view options, const HString& letter) {
  if (options.empty()) return true;
  return letter.length() == 1 && options.find(letter.view()) != std::string_view::npos;
}

} // namespace generic_field
