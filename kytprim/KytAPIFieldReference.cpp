// Message levels of a field reference.
#include <kytprim/KytAPIFieldReference.h>

bool KytAPIFieldReference::MessageLevel::operator==(const MessageLevel& other) const {
  return position_ == other.position_ && rsLevel_ == other.rsLevel_;
}
