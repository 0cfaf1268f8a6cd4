// The occurrences of a repeatable sequence: each numbered from 1 and owning the element list of
// its data. An occurrence without data has no item; its number is a gap.
#pragma once

#include <kytdata/DData.h>

#include <halden/HSortedCollection.h>
#include <kyt/Export.h>

#include <utility>

class DDataList;

class KYT_EXPORT DDataOccurrence {
public:
  explicit DDataOccurrence(int number = 0) : number_(number) {}
  DDataOccurrence(const DDataOccurrence& other) { *this = other; }
  DDataOccurrence(DDataOccurrence&& other) noexcept
      : number_(other.number_), dataList_(std::exchange(other.dataList_, nullptr)) {}
  DDataOccurrence& operator=(const DDataOccurrence& other);
  DDataOccurrence& operator=(DDataOccurrence&& other) noexcept;
  ~DDataOccurrence();

  int number() const { return number_; }
  // Renumbering keeps the list; the caller keeps the order of the occurrence list.
  void setNumber(int number) {
    dataTreeChanged(DataTreeChange::shape);
    number_ = number;
  }
  DDataList* dataList() const { return dataList_; }
  // Takes the list over; the one held before is deleted.
  void setDataList(DDataList* list);
  // Gives the list up to the caller, leaving none.
  DDataList* releaseDataList() {
    dataTreeChanged(DataTreeChange::shape);
    return std::exchange(dataList_, nullptr);
  }

private:
  int number_ = 0;
  DDataList* dataList_ = nullptr;
};

inline int key(const DDataOccurrence& item) { return item.number(); }

class KYT_EXPORT DDataOccurrenceList : public HKeySortedSet<DDataOccurrence, int> {
public:
  DDataOccurrenceList() = default;
  DDataOccurrenceList(const DDataOccurrenceList&) = default;
  DDataOccurrenceList& operator=(const DDataOccurrenceList& other);

  // The list of occurrence number, or null when it has no item.
  DDataList* dataListOf(int number) const;
  // Adds occurrence number with a new empty list and returns that list.
  DDataList& addEmpty(int number);
  // The number of the last occurrence, 0 when there is none.
  int lastNumber() const { return isEmpty() ? 0 : lastElement().number(); }
  // Adds delta to the number of every occurrence from number on, keeping the lists.
  void renumberFrom(int number, int delta);
};
