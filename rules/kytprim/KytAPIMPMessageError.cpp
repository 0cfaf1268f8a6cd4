// Checking errors: the lower-case rule for pseudo names, the printed form and the dialog's row.
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytMWCheckingErrorMessage.h>

namespace {

// Pairs a field reference with an error text and decides whether the field's name is shown beside
// it. The printed line and the width calculation both go through printedName, so they agree on
// padding and on hidden names, while the dialog's row gets the name without padding. The list
// forms apply the single-error methods to one element after another.
constexpr std::size_t nameWidth = 8;
constexpr const char* lineEnd = "\r\n";

// An empty name is not lower case: there is nothing that could be shown either way.
bool isLowerCaseName(const HString& name) {
  if (name.isEmpty()) return false;
  // One digit, blank or capital is enough to make the name an ordinary one: "abc" passes, "abc1"
  // does not.
  for (char c : name.view())
    if (c < 'a' || c > 'z') return false;
  return true;
}

} // namespace

// A lower-case name forces the display flag to 0 whatever the caller passes. The rule is applied
// at construction only; setDisplayFieldReference stores its argument as given.
KytAPIMPMessageError::KytAPIMPMessageError(const KytAPIFieldReference& reference,
                                           const HString& text, int display)
    : fieldReference_(reference),
      errorMessage_(text),
      displayFieldReference_(isLowerCaseName(reference.name()) ? 0 : display) {}

KytAPIMPMessageError& KytAPIMPMessageError::operator=(const KytAPIMPMessageError& other) {
  if (this == &other) return *this;
  fieldReference_ = other.fieldReference_;
  errorMessage_ = other.errorMessage_;
  displayFieldReference_ = other.displayFieldReference_;
  return *this;
}

KytAPIMPMessageError& KytAPIMPMessageError::setFieldReference(
    const KytAPIFieldReference& reference) {
  fieldReference_ = reference;
  return *this;
}

KytAPIMPMessageError& KytAPIMPMessageError::setErrorMessage(const HString& text) {
  errorMessage_ = text;
  return *this;
}

KytAPIMPMessageError& KytAPIMPMessageError::setDisplayFieldReference(const int display) {
  displayFieldReference_ = display;
  return *this;
}

// A hidden name still takes up eight blanks, which keeps the error texts aligned. The length check
// leaves longer names whole, so a name of ten characters is printed with all ten.
HString KytAPIMPMessageError::printedName() const {
  HString name = displayFieldReference_ ? fieldReference_.name() : HString();
  if (name.length() < nameWidth) name.leftJustify(nameWidth);
  return name;
}

void KytAPIMPMessageError::print(HString& out) const {
  out += ' ';
  out += printedName();
  out += ' ';
  out += errorMessage_;
  out += lineEnd;
}

// Only ever widens, so the caller has to set a starting value. The 2 stands for the blanks before
// and after the name; the line end is not counted. A three-character name with a text of 30 gives
// 8 + 2 + 30 = 40, which replaces a width of 35 but not one of 50.
void KytAPIMPMessageError::setDocumentWidth(int& width) const {
  int length = static_cast<int>(printedName().length() + 2 + errorMessage_.length());
  if (length > width) width = length;
}

void KytAPIMPMessageError::buildView(KytMWCheckingErrorMessage* row) const {
  if (!row) return;
  row->setFieldName(displayFieldReference_ ? fieldReference_.name() : HString());
  row->setErrorMessage(errorMessage_);
}

KytAPICustomerMessageProcessing::MessageError KytAPIMPMessageError::mapMessageErrorToCustomer()
    const {
  KytAPICustomerMessageProcessing::MessageError customer;
  customer.fieldReference = fieldReference_.mapFieldReferenceToCustomer();
  customer.errorMessage = errorMessage_;
  customer.displayFieldReference = displayFieldReference_;
  return customer;
}

KytAPIMPMessageError& KytAPIMPMessageError::mapMessageErrorFromCustomer(
    const KytAPICustomerMessageProcessing::MessageError& customer) {
  // Filled from a fresh reference because the mapping appends levels; mapping straight into
  // fieldReference_ would keep the old ones.
  KytAPIFieldReference reference;
  reference.mapFieldReferenceFromCustomer(customer.fieldReference);
  setFieldReference(reference);
  setErrorMessage(customer.errorMessage);
  return setDisplayFieldReference(customer.displayFieldReference);
}

KytAPIMPMessageErrorList& KytAPIMPMessageErrorList::operator=(
    const KytAPIMPMessageErrorList& other) {
  if (this == &other) return *this;
  removeAll();
  for (const KytAPIMPMessageError& error : other) add(error);
  return *this;
}

void KytAPIMPMessageErrorList::print(HString& out) const {
  // An empty list prints nothing at all, not even a count of zero.
  if (isEmpty()) return;
  out += lineEnd;
  out += "Number of errors = ";
  out += HString(static_cast<unsigned long>(numberOfElements()));
  out += lineEnd;
  for (const KytAPIMPMessageError& error : *this) error.print(out);
}

void KytAPIMPMessageErrorList::setDocumentSize(int& lines, int& width) const {
  lines = static_cast<int>(numberOfElements());
  // Restarted here because setDocumentWidth can only raise it; an empty list gives 0 lines and
  // width 0.
  width = 0;
  for (const KytAPIMPMessageError& error : *this) error.setDocumentWidth(width);
}

KytAPICustomerMessageProcessing::MessageErrorList
KytAPIMPMessageErrorList::mapMessageErrorListToCustomer() const {
  KytAPICustomerMessageProcessing::MessageErrorList customer;
  for (const KytAPIMPMessageError& error : *this) customer.add(error.mapMessageErrorToCustomer());
  return customer;
}

// Appends to the errors already in the list instead of replacing them.
KytAPIMPMessageErrorList& KytAPIMPMessageErrorList::mapMessageErrorListFromCustomer(
    const KytAPICustomerMessageProcessing::MessageErrorList& customer) {
  for (const KytAPICustomerMessageProcessing::MessageError& customerError : customer) {
    KytAPIMPMessageError error;
    add(error.mapMessageErrorFromCustomer(customerError));
  }
  return *this;
}
