// Message category entry of the catalogue.
#include <kytcore/KytAPIMsgTypeCatEntry.h>

const KytAPIValuePart::Id KytAPIMsgTypeCatEntry::categoryId = "KytAPIMsgTypeCatEntry::category";
const KytAPIValuePart::Id KytAPIMsgTypeCatEntry::typesId = "KytAPIMsgTypeCatEntry::types";
const KytAPIValuePart::Id KytAPIMsgTypeCatEntry::readyId = "KytAPIMsgTypeCatEntry::readyId";

KytAPIMsgTypeCatEntry::KytAPIMsgTypeCatEntry() = default;

KytAPIMsgTypeCatEntry::KytAPIMsgTypeCatEntry(const KytAPIMsgTypeCatEntry& other)
    : KytAPIValuePart(other) {
  *this = other;
}

KytAPIMsgTypeCatEntry& KytAPIMsgTypeCatEntry::operator=(const KytAPIMsgTypeCatEntry& other) {
  category_ = other.category();
  types_ = other.types();
  return *this;
}

KytAPIMsgTypeCatEntry::~KytAPIMsgTypeCatEntry() = default;

KytAPIMsgTypeCatEntry& KytAPIMsgTypeCatEntry::initializePart() {
  initialize(readyId);
  return *this;
}

KytAPIMsgTypeCatEntry& KytAPIMsgTypeCatEntry::setCategory(const HString& category) {
  changeAttribute(category_, category, categoryId);
  return *this;
}

KytAPIMsgTypeCatEntry& KytAPIMsgTypeCatEntry::setTypes(const KytAPIItemList& types) {
  replaceAttribute(types_, types, typesId);
  return *this;
}

HString KytAPIMsgTypeCatEntry::print() const {
  return KytAPIPrintForm().add(category_).addForm(types_.print()).result();
}
