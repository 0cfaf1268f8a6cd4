/*
 * Builds the numbered errors from the message library and throws them as recoverable exceptions.
 * An error from raise is replaced by the guard of the operation it occurs in, while one wrapped by
 * raisePassedOn reaches the caller with its own number and id.
 */
#include "MessageProcessingErrors.h"

#include <kytprim/Literals.h>

namespace kytmpap {

HString text(int number, const std::vector<HString>& inserts) {
  return getErrorMessage(library, number, inserts);
}

KytAPIMessageProcessingError error(int number, const std::vector<HString>& inserts,
                                   unsigned long errorId) {
  KytAPIMessageProcessingError failure(text(number, inserts).c_str(), errorId,
                                       HException::recoverable);
  failure.setErrorCodeGroup(KytAPIMessageProcessingError::MessageProcessingErr);
  return failure;
}

void raise(int number, const std::vector<HString>& inserts, unsigned long errorId) {
  HALDEN_THROW(error(number, inserts, errorId));
}

void raisePassedOn(int number, const std::vector<HString>& inserts, unsigned long errorId) {
  throw PassedOn{error(number, inserts, errorId)};
}

} // namespace kytmpap
