// Key field of a function's message list search.
#include <kytcore/KytAPIKeyField.h>

const KytAPIValuePart::Id KytAPIKeyField::idId = "KytAPIKeyField::id";
const KytAPIValuePart::Id KytAPIKeyField::infoId = "KytAPIKeyField::info";
const KytAPIValuePart::Id KytAPIKeyField::operatorsId = "KytAPIKeyField::operators";
const KytAPIValuePart::Id KytAPIKeyField::readyId = "KytAPIKeyField::readyId";

KytAPIKeyField::KytAPIKeyField(const HString& id, const HString& info,
                               const KytAPIItemList& operators)
    : id_(id), info_(info), operators_(operators) {}

KytAPIKeyField::KytAPIKeyField(const KytAPIKeyField& other) : KytAPIValuePart(other) {
  *this = other;
}

KytAPIKeyField& KytAPIKeyField::operator=(const KytAPIKeyField& other) {
  id_ = other.id();
  info_ = other.info();
  operators_ = other.operators();
  return *this;
}

KytAPIKeyField::~KytAPIKeyField() = default;

KytAPIKeyField& KytAPIKeyField::initializePart() {
  initialize(readyId);
  return *this;
}

KytAPIKeyField& KytAPIKeyField::setId(const HString& id) {
  changeAttribute(id_, id, idId);
  return *this;
}

KytAPIKeyField& KytAPIKeyField::setInfo(const HString& info) {
  changeAttribute(info_, info, infoId);
  return *this;
}

KytAPIKeyField& KytAPIKeyField::setOperators(const KytAPIItemList& operators) {
  changeAttribute(operators_, operators, operatorsId);
  return *this;
}

HString KytAPIKeyField::print() const {
  return KytAPIPrintForm().add(id_).add(info_).addForm(operators_.print()).result();
}

const HString& key(const KytAPIKeyField& field) { return field.key(); }
