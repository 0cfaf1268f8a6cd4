// The exceptions of the collections, raised out of line so that the templates stay small.
#include <halden/HCollection.h>

namespace halden_detail {

void throwEmpty() { HALDEN_THROW(HEmptyException("the collection is empty")); }

void throwNotContainsKey() {
  HALDEN_THROW(HNotContainsKeyException("the collection holds no element with this key"));
}

void throwPositionInvalid(std::size_t position, std::size_t count) {
  HString text = "position " + HString(static_cast<unsigned long>(position)) + " is outside 1.." +
                 HString(static_cast<unsigned long>(count));
  HALDEN_THROW(HPreconditionViolation(text.c_str()));
}

} // namespace halden_detail
