// Field references: comparison, assignment that survives self-assignment, and the customer form.
#include <kytprim/KytAPIFieldReference.h>

#include <kytprim/AssignUnlessBothEmpty.h>

#include <kytprim/CustomerForms.h>
#include <kytprim/ShortText.h>

// Copies and compares field references with their nested message levels, and converts them to and
// from the customer form. Comparison comes in two strengths, one for the same field and one that
// also looks at option, data area and subfield. The conversion to the customer form overwrites
// whatever its target held, while the conversion back appends to the levels already in the
// reference.
KytAPIFieldReference::MessageLevel& KytAPIFieldReference::MessageLevel::operator=(
    const MessageLevel& other) {
  if (this == &other) return *this;
  position_ = other.position_;
  rsLevel_ = other.rsLevel_;
  return *this;
}

bool KytAPIFieldReference::MessageLevel::operator==(const MessageLevel& other) const {
  return position_ == other.position_ && rsLevel_ == other.rsLevel_;
}

// Emptying the target first would lose the levels of a list assigned to itself.
KytAPIFieldReference::MessageLevelList& KytAPIFieldReference::MessageLevelList::operator=(
    const MessageLevelList& other) {
  if (this == &other) return *this;
  removeAll();
  for (const MessageLevel& level : other) add(level);
  return *this;
}

KytAPIFieldReference& KytAPIFieldReference::operator=(const KytAPIFieldReference& other) {
  if (this == &other) return *this;
  messageLevel_ = other.messageLevel_;
  rsLevel_ = other.rsLevel_;
  name_ = other.name_;
  position_ = other.position_;
  option_ = other.option_;
  dataArea_ = other.dataArea_;
  subfield_ = other.subfield_;
  return *this;
}

// Two references to different subfields of one field are unequal here, although isSameFieldAs
// holds for them.
bool KytAPIFieldReference::operator==(const KytAPIFieldReference& other) const {
  return isSameFieldAs(other) && option_ == other.option_ && dataArea_ == other.dataArea_ &&
         subfield_ == other.subfield_;
}

// The members that tell fields apart most often come first.
bool KytAPIFieldReference::isSameFieldAs(const KytAPIFieldReference& other) const {
  return position_ == other.position_ && kytprim::sameText(name_.view(), other.name_.view()) &&
         rsLevel_ == other.rsLevel_ && messageLevel_ == other.messageLevel_;
}

KytAPICustomerMessageProcessing::FieldReference KytAPIFieldReference::mapFieldReferenceToCustomer()
    const {
  KytAPICustomerMessageProcessing::FieldReference customer;
  assignCustomerForm(*this, customer);
  return customer;
}

// Reuses the level objects the customer form already has: surplus ones are dropped from the end,
// existing ones are overwritten and missing ones are appended. With three levels there and two
// here, one is removed and two are overwritten; with one there and two here, the first is
// overwritten and the second added.
void assignCustomerForm(const KytAPIFieldReference& reference,
                        KytAPICustomerMessageProcessing::FieldReference& customer) {
  const KytAPIFieldReference::MessageLevelList& levels = reference.messageLevel();
  const std::size_t count = levels.numberOfElements();
  while (customer.messageLevel.numberOfElements() > count) customer.messageLevel.removeLast();
  // Positions count from 1, so the counter is raised before it is compared and used.
  std::size_t at = 0;
  for (const KytAPIFieldReference::MessageLevel& level : levels) {
    if (++at > customer.messageLevel.numberOfElements())
      customer.messageLevel.add(KytAPICustomerMessageProcessing::MessageLevel());
    KytAPICustomerMessageProcessing::MessageLevel& customerLevel =
        customer.messageLevel.elementAtPosition(at);
    customerLevel.position = level.position();
    kytprim::assignUnlessBothEmpty(customerLevel.RSLevel, level.RSLevel());
  }
  kytprim::assignUnlessBothEmpty(customer.RSLevel, reference.RSLevel());
  customer.name = reference.name();
  customer.position = reference.position();
  customer.option = reference.option();
  customer.dataArea = reference.dataArea();
  kytprim::assignUnlessBothEmpty(customer.subfield, reference.subfield());
}

// Levels and RS levels are added behind those already held, while name, position, option, data
// area and subfield are replaced. An exact copy of the customer form therefore needs a newly
// constructed reference as the target.
KytAPIFieldReference& KytAPIFieldReference::mapFieldReferenceFromCustomer(
    const KytAPICustomerMessageProcessing::FieldReference& customer) {
  for (const KytAPICustomerMessageProcessing::MessageLevel& customerLevel : customer.messageLevel) {
    MessageLevel level;
    level.setPosition(customerLevel.position);
    level.RSLevel() = customerLevel.RSLevel;
    messageLevel_.add(level);
  }
  for (int number : customer.RSLevel) rsLevel_.add(number);
  name_ = customer.name;
  position_ = customer.position;
  option_ = customer.option;
  dataArea_ = customer.dataArea;
  subfield_ = customer.subfield;
  return *this;
}

KytAPIFieldReferenceList& KytAPIFieldReferenceList::operator=(
    const KytAPIFieldReferenceList& other) {
  if (this == &other) return *this;
  removeAll();
  for (const KytAPIFieldReference& reference : other) add(reference);
  return *this;
}
