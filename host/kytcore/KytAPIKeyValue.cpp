// Key value of a message list entry.
#include <kytcore/KytAPIKeyValue.h>

const KytAPIValuePart::Id KytAPIKeyValue::idId = "KytAPIKeyValue::id";
const KytAPIValuePart::Id KytAPIKeyValue::valueId = "KytAPIKeyValue::value";
const KytAPIValuePart::Id KytAPIKeyValue::readyId = "KytAPIKeyValue::readyId";

KytAPIKeyValue::KytAPIKeyValue(const HString& id, const HString& value) : id_(id), value_(value) {}

KytAPIKeyValue::KytAPIKeyValue(const KytAPIKeyValue& other) : KytAPIValuePart(other) {
  *this = other;
}

KytAPIKeyValue& KytAPIKeyValue::operator=(const KytAPIKeyValue& other) {
  id_ = other.id();
  value_ = other.value();
  return *this;
}

KytAPIKeyValue::~KytAPIKeyValue() = default;

KytAPIKeyValue& KytAPIKeyValue::initializePart() {
  initialize(readyId);
  return *this;
}

KytAPIKeyValue& KytAPIKeyValue::setId(const HString& id) {
  changeAttribute(id_, id, idId);
  return *this;
}

KytAPIKeyValue& KytAPIKeyValue::setValue(const HString& value) {
  changeAttribute(value_, value, valueId);
  return *this;
}

HString KytAPIKeyValue::print() const { return KytAPIPrintForm().add(id_).add(value_).result(); }

const HString& key(const KytAPIKeyValue& value) { return value.key(); }
