// Making a deferred message text when it is first read.
#include <kytprim/DeferredText.h>
#include <kytprim/Literals.h>

const HString& DeferredText::text() const {
  if (library_) {
    text_ = getErrorMessage(library_, number_, inserts_);
    library_ = nullptr;
  }
  return text_;
}
