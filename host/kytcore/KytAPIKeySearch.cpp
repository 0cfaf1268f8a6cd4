// Search criterion of a message list request.
#include <kytcore/KytAPIKeySearch.h>

const KytAPIValuePart::Id KytAPIKeySearch::idId = "KytAPIKeySearch::id";
const KytAPIValuePart::Id KytAPIKeySearch::valueId = "KytAPIKeySearch::value";
const KytAPIValuePart::Id KytAPIKeySearch::operationId = "KytAPIKeySearch::operation";
const KytAPIValuePart::Id KytAPIKeySearch::singleCharWCId = "KytAPIKeySearch::singleCharWC";
const KytAPIValuePart::Id KytAPIKeySearch::multipleCharWCId = "KytAPIKeySearch::multipleCharWC";
const KytAPIValuePart::Id KytAPIKeySearch::readyId = "KytAPIKeySearch::readyId";

KytAPIKeySearch::KytAPIKeySearch(const HString& id, const HString& value, const HString& operation,
                                 const HString& singleCharWC, const HString& multipleCharWC)
    : id_(id),
      value_(value),
      operation_(operation),
      singleCharWC_(singleCharWC),
      multipleCharWC_(multipleCharWC) {}

KytAPIKeySearch::KytAPIKeySearch(const KytAPIKeySearch& other) : KytAPIValuePart(other) {
  *this = other;
}

KytAPIKeySearch& KytAPIKeySearch::operator=(const KytAPIKeySearch& other) {
  id_ = other.id();
  value_ = other.value();
  operation_ = other.operation();
  singleCharWC_ = other.singleCharWC();
  multipleCharWC_ = other.multipleCharWC();
  return *this;
}

KytAPIKeySearch::~KytAPIKeySearch() = default;

KytAPIKeySearch& KytAPIKeySearch::initializePart() {
  initialize(readyId);
  return *this;
}

KytAPIKeySearch& KytAPIKeySearch::setId(const HString& id) {
  changeAttribute(id_, id, idId);
  return *this;
}

KytAPIKeySearch& KytAPIKeySearch::setValue(const HString& value) {
  changeAttribute(value_, value, valueId);
  return *this;
}

KytAPIKeySearch& KytAPIKeySearch::setOperation(const HString& operation) {
  changeAttribute(operation_, operation, operationId);
  return *this;
}

KytAPIKeySearch& KytAPIKeySearch::setSingleCharWC(const HString& singleCharWC) {
  changeAttribute(singleCharWC_, singleCharWC, singleCharWCId);
  return *this;
}

KytAPIKeySearch& KytAPIKeySearch::setMultipleCharWC(const HString& multipleCharWC) {
  changeAttribute(multipleCharWC_, multipleCharWC, multipleCharWCId);
  return *this;
}

std::array<HString, 5> KytAPIKeySearch::texts() const {
  return {id_, value_, operation_, singleCharWC_, multipleCharWC_};
}

HString KytAPIKeySearch::print() const {
  KytAPIPrintForm form;
  for (const HString& text : texts()) form.add(text);
  return form.result();
}
