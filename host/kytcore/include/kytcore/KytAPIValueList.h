// The two list shapes of the value objects: a key sorted set keyed by a snapshot of each element's
// sort key (the ordered sets and the maps keyed by id), and a sequence kept in adding order. Both
// hold managed element pointers: copying a list copies the pointers, so copies see each other's
// element changes. Lists are not notifier parts; changing them announces nothing.
#pragma once

#include <kytcore/KytAPIPrintForm.h>

#include <halden/HMngElemPointer.h>
#include <halden/HSequence.h>
#include <halden/HSortedCollection.h>

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

// The managed element pointer of the lists: reference counted, the element deleted with the last
// one.
template <class T>
using KytAPIElementPointer = HMngElemPointer<T>;

namespace kytapi_detail {
// An element of a sorted list with the key it had when it was added. Entries are equal when
// their keys are: the elements' own equality.
template <class Key, class T>
struct KeyedElement {
  Key key;
  HMngElemPointer<T> pointer;
  bool operator==(const KeyedElement& other) const { return key == other.key; }
};

template <class Key, class T>
struct StoredKey {
  static const Key& get(const KeyedElement<Key, T>& element) { return element.key; }
};

template <class Held>
const auto& pointerOf(const Held& held) {
  if constexpr (requires { held.pointer; })
    return held.pointer;
  else
    return held;
}

// Iterates a collection of element pointers (or of keyed elements) as references to the elements.
template <class Base, class T>
class ElementIterator {
public:
  using iterator_category = std::forward_iterator_tag;
  using difference_type = std::ptrdiff_t;
  using value_type = T;
  using pointer = T*;
  using reference = T&;

  ElementIterator() = default;
  explicit ElementIterator(Base base) : base_(base) {}
  reference operator*() const { return *pointerOf(*base_); }
  pointer operator->() const { return pointerOf(*base_).get(); }
  // The managed pointer to the element, for adding the same element to another list.
  const HMngElemPointer<T>& elementPointer() const { return pointerOf(*base_); }
  ElementIterator& operator++() {
    ++base_;
    return *this;
  }
  ElementIterator operator++(int) {
    auto old = *this;
    ++base_;
    return old;
  }
  bool operator==(const ElementIterator& other) const { return base_ == other.base_; }
  Base base() const { return base_; }

private:
  Base base_{};
};

// The 1-based position of an iterator of collection, as the class library counts positions.
template <class Collection, class Iterator>
std::size_t positionOf(const Collection& collection, const Iterator& it) {
  return static_cast<std::size_t>(it.base() - collection.begin()) + 1;
}

// Removes the element at position of collection and returns the position of the next one.
template <class Collection, class Iterator>
Iterator removeAt(Collection& collection, Iterator position) {
  std::size_t at = positionOf(collection, position);
  collection.removeAtPosition(at);
  return Iterator(collection.begin() + static_cast<std::ptrdiff_t>(at - 1));
}
} // namespace kytapi_detail

// Sorted list: ascending by KeyOf(element), at most one element per key. Adding an element whose
// key is held already leaves the list unchanged and keeps the element that was there. The key is
// taken when the element is added and held beside it, so a later change of a shared element does
// not corrupt the order.
template <class T, class KeyOf>
class KytAPISortedList {
public:
  using Element = T;
  using Pointer = KytAPIElementPointer<T>;
  using Key = std::remove_cvref_t<std::invoke_result_t<KeyOf, const T&>>;

private:
  using Entry = kytapi_detail::KeyedElement<Key, T>;
  using Set = HKeySortedSet<Entry, Key, kytapi_detail::StoredKey<Key, T>>;

public:
  using iterator = kytapi_detail::ElementIterator<typename Set::const_iterator, T>;
  using const_iterator = iterator;

  // Adds a new copy of element; true when it was added.
  bool add(const T& element) { return add(Pointer::create(element)); }
  bool add(Pointer element) { return elements_.add(entryOf(std::move(element))); }
  // Adds, or replaces the element held under the same key.
  void addOrReplace(const T& element) { addOrReplace(Pointer::create(element)); }
  void addOrReplace(Pointer element) {
    elements_.addOrReplaceElementWithKey(entryOf(std::move(element)));
  }

  bool containsKey(const Key& key) const { return elements_.containsElementWithKey(key); }
  bool contains(const T& element) const { return containsKey(KeyOf{}(element)); }
  // The element held under key, or null.
  T* locate(const Key& key) const {
    typename Set::Cursor cursor(elements_);
    return elements_.locateElementWithKey(key, cursor) ? cursor.element().pointer.get() : nullptr;
  }
  T* locateElement(const T& element) const { return locate(KeyOf{}(element)); }

  bool removeKey(const Key& key) { return elements_.removeElementWithKey(key); }
  bool remove(const T& element) { return removeKey(KeyOf{}(element)); }
  // Removes the element at position and returns the position of the next one.
  iterator removeAt(iterator position) { return kytapi_detail::removeAt(elements_, position); }
  void removeAll() { elements_.removeAll(); }

  std::size_t numberOfElements() const { return elements_.numberOfElements(); }
  bool isEmpty() const { return elements_.isEmpty(); }
  iterator begin() const { return iterator(elements_.begin()); }
  iterator end() const { return iterator(elements_.end()); }

  // Same number of elements, pairwise equal keys in order.
  bool operator==(const KytAPISortedList& other) const { return elements_ == other.elements_; }

  HString print() const { return KytAPIPrintForm::ofList(*this); }

private:
  static Entry entryOf(Pointer element) {
    Key key = KeyOf{}(*element);
    return Entry{std::move(key), std::move(element)};
  }
  Set elements_;
};

// List in adding order: every element added goes behind the others, duplicates included. Its
// element order answers "less" for every pair, so lookup by value never finds anything; elements
// leave through removeAt or removeAll.
template <class T>
class KytAPIAddingOrderList {
public:
  using Element = T;
  using Pointer = KytAPIElementPointer<T>;

private:
  using Sequence = HSequence<Pointer>;

public:
  using iterator = kytapi_detail::ElementIterator<typename Sequence::const_iterator, T>;
  using const_iterator = iterator;

  bool add(const T& element) { return add(Pointer::create(element)); }
  bool add(Pointer element) {
    elements_.add(element);
    return true;
  }

  bool contains(const T&) const { return false; }
  T* locateElement(const T&) const { return nullptr; }
  bool remove(const T&) { return false; }
  iterator removeAt(iterator position) { return kytapi_detail::removeAt(elements_, position); }
  void removeAll() { elements_.removeAll(); }

  std::size_t numberOfElements() const { return elements_.numberOfElements(); }
  bool isEmpty() const { return elements_.isEmpty(); }
  iterator begin() const { return iterator(elements_.begin()); }
  iterator end() const { return iterator(elements_.end()); }

  // Same number of elements, pairwise equal elements in order.
  bool operator==(const KytAPIAddingOrderList& other) const { return elements_ == other.elements_; }

  HString print() const { return KytAPIPrintForm::ofList(*this); }

private:
  Sequence elements_;
};
