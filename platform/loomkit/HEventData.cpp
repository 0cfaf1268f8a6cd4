// Event data access by kind.
#include <loomkit/HEventData.h>

// Each accessor asks for the kind first and answers 0, null or an empty string when another kind
// is held.
long HEventData::asLong() const { return isLong() ? std::get<long>(value_) : 0; }
void* HEventData::asPointer() const { return isPointer() ? std::get<void*>(value_) : nullptr; }
HString HEventData::asString() const { return isString() ? std::get<HString>(value_) : HString(); }
