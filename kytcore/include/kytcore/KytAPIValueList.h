// The two list shapes of the value objects: a sorted list keyed by a snapshot of each element's
// sort key (the ordered sets and the maps keyed by id), and a list kept in adding order. Both hold
// shared elements: copying a list copies the pointers, so copies see each other's element changes.
// Lists are not notifier parts; changing them announces nothing.
#pragma once

#include <kytcore/KytAPIPrintForm.h>

#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// The managed element pointer of the lists: reference counted, the element deleted with the last one.
template <class T>
using KytAPIElementPointer = std::shared_ptr<T>;

namespace kytapi_detail {
template <class Base>
const auto& pointerOf(const Base& base) {
  if constexpr (requires { base->second; })
    return base->second;
  else
    return *base;
}

// Iterates a container of element pointers (or of key/pointer pairs) as references to the elements.
template <class Base>
class ElementIterator {
public:
  using iterator_category = std::forward_iterator_tag;
  using difference_type = std::ptrdiff_t;
  using value_type = typename std::pointer_traits<
      std::remove_cvref_t<decltype(pointerOf(std::declval<Base>()))>>::element_type;
  using pointer = value_type*;
  using reference = value_type&;

  ElementIterator() = default;
  explicit ElementIterator(Base base) : base_(base) {}
  reference operator*() const { return *pointerOf(base_); }
  pointer operator->() const { return pointerOf(base_).get(); }
  // The managed pointer to the element, for adding the same element to another list.
  const auto& elementPointer() const { return pointerOf(base_); }
  ElementIterator& operator++() { ++base_; return *this; }
  ElementIterator operator++(int) { auto old = *this; ++base_; return old; }
  bool operator==(const ElementIterator& other) const { return base_ == other.base_; }
  Base base() const { return base_; }

private:
  Base base_{};
};
} // namespace kytapi_detail

// Sorted list: ascending by KeyOf(element), at most one element per key. Adding an element whose key
// is held already leaves the list unchanged and keeps the element that was there. The key is taken
// when the element is added, so a later change of a shared element does not corrupt the order.
template <class T, class KeyOf>
class KytAPISortedList {
public:
  using Element = T;
  using Pointer = KytAPIElementPointer<T>;
  using Key = std::remove_cvref_t<std::invoke_result_t<KeyOf, const T&>>;

private:
  using Map = std::map<Key, Pointer>;

public:
  using iterator = kytapi_detail::ElementIterator<typename Map::const_iterator>;
  using const_iterator = iterator;

  // Adds a new copy of element; true when it was added.
  bool add(const T& element) { return add(std::make_shared<T>(element)); }
  bool add(Pointer element) { return elements_.try_emplace(KeyOf{}(*element), std::move(element)).second; }
  // Adds, or replaces the element held under the same key.
  void addOrReplace(const T& element) { addOrReplace(std::make_shared<T>(element)); }
  void addOrReplace(Pointer element) { elements_.insert_or_assign(KeyOf{}(*element), std::move(element)); }

  bool containsKey(const Key& key) const { return elements_.contains(key); }
  bool contains(const T& element) const { return containsKey(KeyOf{}(element)); }
  // The element held under key, or null.
  T* locate(const Key& key) const {
    auto found = elements_.find(key);
    return found == elements_.end() ? nullptr : found->second.get();
  }
  T* locateElement(const T& element) const { return locate(KeyOf{}(element)); }

  bool removeKey(const Key& key) { return elements_.erase(key) != 0; }
  bool remove(const T& element) { return removeKey(KeyOf{}(element)); }
  // Removes the element at position and returns the position of the next one.
  iterator removeAt(iterator position) { return iterator(elements_.erase(position.base())); }
  void removeAll() { elements_.clear(); }

  std::size_t numberOfElements() const { return elements_.size(); }
  bool isEmpty() const { return elements_.empty(); }
  iterator begin() const { return iterator(elements_.begin()); }
  iterator end() const { return iterator(elements_.end()); }

  // Same number of elements, pairwise equal keys in order: the elements' own equality.
  bool operator==(const KytAPISortedList& other) const {
    if (elements_.size() != other.elements_.size())
      return false;
    auto mine = elements_.begin();
    for (auto theirs = other.elements_.begin(); theirs != other.elements_.end(); ++theirs, ++mine)
      if (!(mine->first == theirs->first))
        return false;
    return true;
  }

  HString print() const { return KytAPIPrintForm::ofList(*this); }

private:
  Map elements_;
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
  using Vector = std::vector<Pointer>;

public:
  using iterator = kytapi_detail::ElementIterator<typename Vector::const_iterator>;
  using const_iterator = iterator;

  bool add(const T& element) { return add(std::make_shared<T>(element)); }
  bool add(Pointer element) { elements_.push_back(std::move(element)); return true; }

  bool contains(const T&) const { return false; }
  T* locateElement(const T&) const { return nullptr; }
  bool remove(const T&) { return false; }
  iterator removeAt(iterator position) { return iterator(elements_.erase(position.base())); }
  void removeAll() { elements_.clear(); }

  std::size_t numberOfElements() const { return elements_.size(); }
  bool isEmpty() const { return elements_.empty(); }
  iterator begin() const { return iterator(elements_.begin()); }
  iterator end() const { return iterator(elements_.end()); }

  bool operator==(const KytAPIAddingOrderList& other) const {
    if (elements_.size() != other.elements_.size())
      return false;
    for (std::size_t i = 0; i < elements_.size(); ++i)
      if (!(*elements_[i] == *other.elements_[i]))
        return false;
    return true;
  }

  HString print() const { return KytAPIPrintForm::ofList(*this); }

private:
  Vector elements_;
};
