// Audit information: four texts the callers fill.
#include <kytcore/KytAPIAuditInfo.h>
#include <kytcore/KytAPIPrintForm.h>

// Holds four texts whose setters all go through changeAttribute, which gets the field, the new
// value and the notification id of that field. Construction and assignment write the fields
// directly, so no id is passed on there. The setters return the object, so calls can be chained.
const KytAPIValuePart::Id KytAPIAuditInfo::processId = "KytAPIAuditInfo::process";
const KytAPIValuePart::Id KytAPIAuditInfo::destinationId = "KytAPIAuditInfo::destination";
const KytAPIValuePart::Id KytAPIAuditInfo::functionId = "KytAPIAuditInfo::function";
const KytAPIValuePart::Id KytAPIAuditInfo::completionId = "KytAPIAuditInfo::completion";
const KytAPIValuePart::Id KytAPIAuditInfo::readyId = "KytAPIAuditInfo::readyId";

KytAPIAuditInfo::KytAPIAuditInfo(const HString& process, const HString& destination,
                                 const HString& function, const HString& completion)
    : process_(process), destination_(destination), function_(function), completion_(completion) {}

// The fields start out default-constructed and operator= fills them, so a field added to the class
// but left out of operator= would be lost in copies too.
KytAPIAuditInfo::KytAPIAuditInfo(const KytAPIAuditInfo& other) : KytAPIValuePart(other) {
  *this = other;
}

// Copies the four texts only; the assignment of KytAPIValuePart is not called, so the base part of
// the target stays as it was.
KytAPIAuditInfo& KytAPIAuditInfo::operator=(const KytAPIAuditInfo& other) {
  process_ = other.process();
  destination_ = other.destination();
  function_ = other.function();
  completion_ = other.completion();
  return *this;
}

KytAPIAuditInfo::~KytAPIAuditInfo() = default;

KytAPIAuditInfo& KytAPIAuditInfo::initializePart() {
  initialize(readyId);
  return *this;
}

KytAPIAuditInfo& KytAPIAuditInfo::setProcess(const HString& process) {
  changeAttribute(process_, process, processId);
  return *this;
}

KytAPIAuditInfo& KytAPIAuditInfo::setDestination(const HString& destination) {
  changeAttribute(destination_, destination, destinationId);
  return *this;
}

KytAPIAuditInfo& KytAPIAuditInfo::setFunction(const HString& function) {
  changeAttribute(function_, function, functionId);
  return *this;
}

KytAPIAuditInfo& KytAPIAuditInfo::setCompletion(const HString& completion) {
  changeAttribute(completion_, completion, completionId);
  return *this;
}

HString KytAPIAuditInfo::print() const {
  // Unlike the other text forms: no parentheses, and an empty text prints as nothing.
  auto part = [](const HString& text) {
    return text.isEmpty() ? HString() : KytAPIPrintForm::text(text);
  };
  // The three slashes are written whatever the fields hold, so the position tells which text is
  // which: with only process and function filled, process is followed by two slashes, then
  // function and one last slash.
  return part(process_) + "/" + part(destination_) + "/" + part(function_) + "/" +
         part(completion_);
}
