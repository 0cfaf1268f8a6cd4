// Related data items and their list.
#include <kytprim/DRelatedData.h>

DRelatedData& DRelatedData::operator=(const DRelatedData& other) {
  if (this == &other) return *this;
  name_ = other.name_;
  fieldReference_ = other.fieldReference_;
  value_ = other.value_;
  return *this;
}

// Emptying the target first would lose the items of a list assigned to itself.
DRelatedDataList& DRelatedDataList::operator=(const DRelatedDataList& other) {
  if (this == &other) return *this;
  removeAll();
  for (const DRelatedData& item : other) add(item);
  return *this;
}

void DRelatedDataList::unionWith(const DRelatedDataList& other) {
  if (this == &other) return;
  for (const DRelatedData& item : other) add(item);
}
