// Raising the working storage failures.
#include "WorkingStorageErrors.h"

#include <kytcore/KytAPIException.h>
#include <kytprim/Literals.h>

namespace kytmpap {

HString text(int number, const std::vector<HString>& inserts) {
  // The prefix and the number together select the message, and the inserts are passed on in order.
  return getErrorMessage("kytmpap_", number, inserts);
}

void raise(int number, const std::vector<HString>& inserts) {
  KytAPIMessageProcessingError error(text(number, inserts).c_str(), 2, HException::unrecoverable);
  // Set before the throw, so that handlers can already tell the group; control does not return to
  // the caller.
  error.setErrorCodeGroup(KytAPIMessageProcessingError::MessageProcessingErr);
  HALDEN_THROW(error);
}

} // namespace kytmpap
