/*
 * Looks up a numbered message with its inserts and wraps the finished text in an unrecoverable
 * HException, which the callers either keep to show or have thrown.
 */
#include "ControllerFailures.h"

#include <kytprim/Literals.h>

namespace kytedit {

HException editorException(int number, const std::vector<HString>& inserts) {
  return HException(getErrorMessage(editorMessages, number, inserts).c_str(), 0,
                    HException::unrecoverable);
}

void throwEditorException(int number, const std::vector<HString>& inserts) {
  HALDEN_THROW(editorException(number, inserts));
}

void throwInternalError(const HString& insert) { throwEditorException(internalError, {insert}); }

} // namespace kytedit
