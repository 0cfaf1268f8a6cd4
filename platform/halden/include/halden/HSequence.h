// The class library's sequence: elements in the order they were put there, duplicates kept,
// addressed by 1-based position.
#pragma once

#include <halden/HCollection.h>

#include <vector>

template <class T>
class HSequence {
public:
  using Cursor = HCursorOf<HSequence>;
  using const_iterator = typename std::vector<T>::const_iterator;

  // The size hint only reserves room; the collection grows as needed.
  HSequence() = default;
  explicit HSequence(std::size_t sizeHint) { elements_.reserve(sizeHint < 1000 ? sizeHint : 1000); }

  void add(const T& element) { elements_.push_back(element); }
  void addAsLast(const T& element) { elements_.push_back(element); }
  void addAsFirst(const T& element) { halden_detail::insertAt(elements_, 0, element); }
  // Puts the element at the position; a position one past the last appends.
  void addAtPosition(std::size_t position, const T& element) {
    if (position < 1 || position > elements_.size() + 1)
      halden_detail::throwPositionInvalid(position, elements_.size());
    halden_detail::insertAt(elements_, position - 1, element);
  }
  void setToPosition(std::size_t position, const T& element) { at(position) = element; }

  const T& elementAtPosition(std::size_t position) const {
    return const_cast<HSequence*>(this)->at(position);
  }
  T& elementAtPosition(std::size_t position) { return at(position); }
  const T& firstElement() const { return nonEmpty().front(); }
  const T& lastElement() const { return nonEmpty().back(); }
  bool contains(const T& element) const {
    for (const T& held : elements_)
      if (HElementOps<T>::equal(held, element)) return true;
    return false;
  }

  void removeAtPosition(std::size_t position) {
    at(position);
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(position - 1));
  }
  void removeFirst() {
    nonEmpty();
    elements_.erase(elements_.begin());
  }
  void removeLast() {
    nonEmpty();
    elements_.pop_back();
  }
  // Removes the element at the cursor; the cursor becomes invalid.
  void removeAt(Cursor& cursor) {
    removeAtPosition(cursor.position());
    cursor.invalidate();
  }
  void removeAll() { elements_.clear(); }

  std::size_t numberOfElements() const { return elements_.size(); }
  bool isEmpty() const { return elements_.empty(); }
  const_iterator begin() const { return elements_.begin(); }
  const_iterator end() const { return elements_.end(); }

  // Same number of elements, pairwise equal in order.
  friend bool operator==(const HSequence& a, const HSequence& b) {
    if (a.elements_.size() != b.elements_.size()) return false;
    for (std::size_t i = 0; i < a.elements_.size(); ++i)
      if (!HElementOps<T>::equal(a.elements_[i], b.elements_[i])) return false;
    return true;
  }

private:
  T& at(std::size_t position) {
    if (position < 1 || position > elements_.size())
      halden_detail::throwPositionInvalid(position, elements_.size());
    return elements_[position - 1];
  }
  const std::vector<T>& nonEmpty() const {
    if (elements_.empty()) halden_detail::throwEmpty();
    return elements_;
  }
  std::vector<T> elements_;
};

// The sequence whose elements compare for equality; the same collection here.
template <class T>
using HEqualitySequence = HSequence<T>;
