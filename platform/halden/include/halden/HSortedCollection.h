// The sorted collections of the class library: kept in ascending order of a key in a sorted
// vector, at most one element per key. Adding an element whose key is already held adds nothing
// and keeps the element that was there. Positions are 1-based in ascending order.
#pragma once

#include <halden/HCollection.h>

#include <vector>

template <class Element>
struct HIdentityKey {
  static const Element& get(const Element& element) { return element; }
};

template <class Element, class Key, class KeyOfElement>
class HSortedCollection {
public:
  using Cursor = HCursorOf<HSortedCollection>;
  using const_iterator = typename std::vector<Element>::const_iterator;

  HSortedCollection() = default;
  // The size hint only reserves room; the collection grows as needed.
  explicit HSortedCollection(std::size_t sizeHint) {
    elements_.reserve(sizeHint < 1000 ? sizeHint : 1000);
  }

  std::size_t numberOfElements() const { return elements_.size(); }
  bool isEmpty() const { return elements_.empty(); }
  const Element& elementAtPosition(std::size_t position) const {
    if (position < 1 || position > elements_.size())
      halden_detail::throwPositionInvalid(position, elements_.size());
    return elements_[position - 1];
  }
  const Element& firstElement() const { return nonEmpty().front(); }
  const Element& lastElement() const { return nonEmpty().back(); }
  const_iterator begin() const { return elements_.begin(); }
  const_iterator end() const { return elements_.end(); }

  void removeAtPosition(std::size_t position) {
    elementAtPosition(position);
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(position - 1));
  }
  // Removes the element at the cursor; the cursor becomes invalid.
  template <class AnyCursor>
  void removeAt(AnyCursor& cursor) {
    removeAtPosition(cursor.position());
    cursor.invalidate();
  }
  void removeAll() { elements_.clear(); }

  // Same number of elements, pairwise equal in order.
  friend bool operator==(const HSortedCollection& a, const HSortedCollection& b) {
    if (a.elements_.size() != b.elements_.size()) return false;
    for (std::size_t i = 0; i < a.elements_.size(); ++i)
      if (!HElementOps<Element>::equal(a.elements_[i], b.elements_[i])) return false;
    return true;
  }

protected:
  static bool keyLess(const Key& a, const Key& b) { return HElementOps<Key>::less(a, b); }
  // 0-based index of the first element whose key is not less than the key.
  std::size_t lowerBound(const Key& key) const {
    std::size_t lo = 0, hi = elements_.size();
    while (lo < hi) {
      std::size_t mid = lo + (hi - lo) / 2;
      if (keyLess(KeyOfElement::get(elements_[mid]), key))
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  }
  // 0-based index of the element with the key, or the size when there is none.
  std::size_t find(const Key& key) const {
    std::size_t at = lowerBound(key);
    if (at < elements_.size() && !keyLess(key, KeyOfElement::get(elements_[at]))) return at;
    return elements_.size();
  }
  bool insertUnique(const Element& element) {
    std::size_t at = lowerBound(KeyOfElement::get(element));
    if (at < elements_.size() &&
        !keyLess(KeyOfElement::get(element), KeyOfElement::get(elements_[at])))
      return false;
    halden_detail::insertAt(elements_, at, element);
    return true;
  }
  bool eraseKey(const Key& key) {
    std::size_t at = find(key);
    if (at == elements_.size()) return false;
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
  }
  const std::vector<Element>& nonEmpty() const {
    if (elements_.empty()) halden_detail::throwEmpty();
    return elements_;
  }

  std::vector<Element> elements_;
};

// A sorted set: the element is its own key, ordered by operator< (managed pointers by the
// objects they point to); two elements are the same when neither is less than the other.
template <class T>
class HSortedSet : public HSortedCollection<T, T, HIdentityKey<T>> {
  using Base = HSortedCollection<T, T, HIdentityKey<T>>;

public:
  using Cursor = HCursorOf<HSortedSet>;
  HSortedSet() = default;
  explicit HSortedSet(std::size_t sizeHint) : Base(sizeHint) {}

  // False, and the set unchanged, when an equal element is already held.
  bool add(const T& element) { return this->insertUnique(element); }
  void addAllFrom(const HSortedSet& other) {
    for (const T& element : other) add(element);
  }
  bool contains(const T& element) const { return this->find(element) != this->elements_.size(); }
  bool locate(const T& element, Cursor& cursor) const {
    std::size_t at = this->find(element);
    cursor.invalidate();
    return at != this->elements_.size() && cursor.setToPosition(at + 1);
  }
  bool remove(const T& element) { return this->eraseKey(element); }
};

// The class library's set: ordered and unique as the sorted set.
template <class T>
using HSet = HSortedSet<T>;

// A set of elements with unique keys in ascending key order; the key of an element is
// key(element) unless another key function is given.
template <class Element, class Key, class KeyOfElement = HKeyOf<Element>>
class HKeySortedSet : public HSortedCollection<Element, Key, KeyOfElement> {
  using Base = HSortedCollection<Element, Key, KeyOfElement>;

public:
  using Cursor = HCursorOf<HKeySortedSet>;
  HKeySortedSet() = default;
  explicit HKeySortedSet(std::size_t sizeHint) : Base(sizeHint) {}

  // False, and the set unchanged, when an element with that key is already held.
  bool add(const Element& element) { return this->insertUnique(element); }
  // Replaces the element of that key, or adds it; true when it was added.
  bool addOrReplaceElementWithKey(const Element& element) {
    std::size_t at = this->find(KeyOfElement::get(element));
    if (at == this->elements_.size()) return this->insertUnique(element);
    this->elements_[at] = element;
    return false;
  }
  void addAllFrom(const HKeySortedSet& other) {
    for (const Element& element : other) add(element);
  }
  bool containsElementWithKey(const Key& key) const {
    return this->find(key) != this->elements_.size();
  }
  // Raises HNotContainsKeyException when no element has the key.
  const Element& elementWithKey(const Key& key) const { return this->elements_[found(key)]; }
  Element& elementWithKey(const Key& key) { return this->elements_[found(key)]; }
  bool locateElementWithKey(const Key& key, Cursor& cursor) const {
    std::size_t at = this->find(key);
    cursor.invalidate();
    return at != this->elements_.size() && cursor.setToPosition(at + 1);
  }
  bool removeElementWithKey(const Key& key) { return this->eraseKey(key); }

private:
  std::size_t found(const Key& key) const {
    std::size_t at = this->find(key);
    if (at == this->elements_.size()) halden_detail::throwNotContainsKey();
    return at;
  }
};

// A sorted map: a key-sorted set whose elements also compare for equality.
template <class Element, class Key, class KeyOfElement = HKeyOf<Element>>
class HSortedMap : public HKeySortedSet<Element, Key, KeyOfElement> {
public:
  HSortedMap() = default;
  explicit HSortedMap(std::size_t sizeHint) : HKeySortedSet<Element, Key, KeyOfElement>(sizeHint) {}
  // True when an element with the key of the given one is held and equals it.
  bool contains(const Element& element) const {
    std::size_t at = this->find(KeyOfElement::get(element));
    return at != this->elements_.size() &&
           HElementOps<Element>::equal(this->elements_[at], element);
  }
  bool remove(const Element& element) {
    if (!contains(element)) return false;
    return this->eraseKey(KeyOfElement::get(element));
  }
};
