#include <kytdata/DMessage.h>

DMessage& DMessage::operator=(const DMessage& other) {
  if (this == &other) return *this;
  hasChanged_ = other.hasChanged_;
  // A copy is never in the middle of a nested call of its source.
  defaultSettingActive_ = 0;
  mappingFromNetActive_ = 0;
  return *this;
}

// Without imbedded message definitions to walk, no change can make a type differ.
int DMessage::recheckImbeddedTypes(int) { return 1; }
