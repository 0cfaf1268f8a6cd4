// Retype entries: lookup by reference and the errors of the entries not yet keyed again.
#include <kytprim/DRetype.h>

#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/Literals.h>

namespace {

// Keeps entries of a field reference and an attempt count and searches them one by one in list
// order. Each entry present gives one error in checkMessage, whatever its attempt count, so an
// entry has to leave the list for its error to stop.
constexpr const char* messageLibrary = "kytmp";
constexpr int retypeOutstanding = 2150;

} // namespace

DRetype& DRetype::operator=(const DRetype& other) {
  if (this == &other) return *this;
  reference_ = other.reference_;
  attemptCount_ = other.attemptCount_;
  return *this;
}

DRetypeList& DRetypeList::operator=(const DRetypeList& other) {
  // Otherwise removeAll would empty the source too and leave nothing to copy.
  if (this == &other) return *this;
  removeAll();
  for (const DRetype& entry : other) add(entry);
  return *this;
}

// Positions start at 1, which leaves 0 for a reference not found.
int DRetypeList::positionOf(const KytAPIFieldReference& reference) const {
  int position = 0;
  for (const DRetype& entry : *this) {
    ++position;
    if (entry.reference() == reference) return position;
  }
  return 0;
}

void DRetypeList::checkMessage(KytAPIMPMessageErrorList& errors) const {
  for (const DRetype& entry : *this) {
    const KytAPIFieldReference& reference = entry.reference();
    HString text = getErrorMessage(messageLibrary, retypeOutstanding,
                                   {HString(reference.dataArea()), reference.subfield()});
    errors.add(KytAPIMPMessageError(reference, text, 1));
  }
}
