/*
 * Keeps numbered occurrences, each owning a data list that it deletes. Replacing or dropping that
 * list first calls dataTreeChanged with shape, because positions noted elsewhere are trusted only
 * while the shape count stands still.
 */
#include <kytdata/DDataList.h>
#include <kytdata/DDataOccurrence.h>

DDataOccurrence& DDataOccurrence::operator=(const DDataOccurrence& other) {
  if (this == &other) return *this;
  dataTreeChanged(DataTreeChange::shape);
  number_ = other.number_;
  DDataList* copy = other.dataList_ ? new DDataList(*other.dataList_) : nullptr;
  delete dataList_;
  dataList_ = copy;
  return *this;
}

DDataOccurrence& DDataOccurrence::operator=(DDataOccurrence&& other) noexcept {
  if (this == &other) return *this;
  dataTreeChanged(DataTreeChange::shape);
  number_ = other.number_;
  delete dataList_;
  dataList_ = std::exchange(other.dataList_, nullptr);
  return *this;
}

DDataOccurrence::~DDataOccurrence() {
  dataTreeChanged(DataTreeChange::shape);
  delete dataList_;
}

void DDataOccurrence::setDataList(DDataList* list) {
  // The same pointer again must not reach the delete, which would free the very list being kept.
  if (list == dataList_) return;
  dataTreeChanged(DataTreeChange::shape);
  delete dataList_;
  dataList_ = list;
}

DDataOccurrenceList& DDataOccurrenceList::operator=(const DDataOccurrenceList& other) {
  if (this == &other) return *this;
  removeAll();
  for (const DDataOccurrence& item : other) add(item);
  return *this;
}

DDataList* DDataOccurrenceList::dataListOf(int number) const {
  return containsElementWithKey(number) ? elementWithKey(number).dataList() : nullptr;
}

DDataList& DDataOccurrenceList::addEmpty(int number) {
  DDataOccurrence occurrence(number);
  occurrence.setDataList(new DDataList);
  add(occurrence);
  // Taken from the stored element, as the local occurrence deletes the list it still holds on
  // return.
  return *elementWithKey(number).dataList();
}

void DDataOccurrenceList::renumberFrom(int number, int delta) {
  // Each number moves by the same amount, so the order of the list stays as it is.
  if (delta > 0) {
    // Moving up starts at the end so that no two numbers meet: from 2 by 1, the numbers 1 2 3
    // become 1 2 4, then 1 3 4.
    for (auto it = end(); it != begin();) {
      --it;
      if (it->number() < number) break;
      const_cast<DDataOccurrence&>(*it).setNumber(it->number() + delta);
    }
    return;
  }
  for (const DDataOccurrence& item : *this)
    if (item.number() >= number)
      const_cast<DDataOccurrence&>(item).setNumber(item.number() + delta);
}
