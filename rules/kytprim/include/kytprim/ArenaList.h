// The list layouts of the rule arena: inline arena lists, reference lists, growable arena lists,
// and the keyed binary search that all sorted lists share. Positions are 1-based.
#pragma once

#include <kytprim/Environment.h>

#include <new>
#include <type_traits>

// Outcome of a keyed search: found at position, or the position where the key would go.
struct KeyedSearchResult {
  bool found;
  int position;
};

// Binary search over positions 1..count; compareAt(mid) compares the searched key with the key
// at mid and gives -1, 0 or 1.
template <class CompareAt>
KeyedSearchResult keyedSearch(int count, CompareAt compareAt) {
  if (count <= 0) return {false, 1};
  int lo = 1;
  int hi = count;
  for (;;) {
    int mid = (lo + hi) / 2;
    int c = compareAt(mid);
    if (c == 0) return {true, mid};
    if (c < 0) {
      if (lo == hi) return {false, mid};
      hi = mid;
      continue;
    }
    if (lo == hi) return {false, mid + 1};
    lo = (mid == lo) ? hi : mid;
  }
}

// Allocates n empty elements one behind the other in the arena; the lists rely on them being
// contiguous, which holds as long as nothing else allocates in between.
template <class Element>
Element* allocateArenaSlots(int n, const void* expectedAt = nullptr);
[[noreturn]] KYT_EXPORT void arenaNotContiguous();

template <class Element>
Element* allocateArenaSlots(int n, const void* expectedAt) {
  static_assert(alignof(Element) == 1, "arena elements are unaligned");
  SEnvironment arena;
  char* first = static_cast<char*>(arena.allocate(0));
  if (expectedAt && first != expectedAt) arenaNotContiguous();
  for (int i = 0; i < n; ++i) {
    void* slot = arena.allocate(sizeof(Element));
    if (slot != first + std::size_t(i) * sizeof(Element)) arenaNotContiguous();
    ::new (slot) Element();
  }
  return reinterpret_cast<Element*>(first);
}

// Inline list: count, then count elements of the element's fixed size.
template <class Element>
class CArenaList : public CArenaObject {
  static_assert(alignof(Element) == 1, "arena elements are unaligned");

public:
  CArenaList() { count_.set(0); }
  int count() const { return count_.get(); }
  // No bounds test: callers iterate 1..count.
  Element* elementAtPosition(int i) {
    return reinterpret_cast<Element*>(reinterpret_cast<char*>(this) + 4 +
                                      std::size_t(i - 1) * sizeof(Element));
  }
  const Element* elementAtPosition(int i) const {
    return const_cast<CArenaList*>(this)->elementAtPosition(i);
  }
  Element* begin() { return elementAtPosition(1); }
  Element* end() { return elementAtPosition(count() + 1); }
  const Element* begin() const { return elementAtPosition(1); }
  const Element* end() const { return elementAtPosition(count() + 1); }
  // Sets the count and allocates the slots right behind the header, before any element's data.
  void allocateElements(int n) {
    allocateArenaSlots<Element>(n, reinterpret_cast<char*>(this) + 4);
    count_.set(n);
  }
  // The load-time check (ArenaVerifier.h): the elements lie in the image, each sound.
  template <class Verifier>
  void verifyArena(Verifier& verifier) const {
    if (!verifier.template holdsElements<Element>(&count_, begin(), count())) return;
    for (const Element& element : *this) verifier.inlineObject(element);
  }

private:
  ArenaSigned count_;
};

// Reference list: count, then count references, each relative to the start of the list.
template <class Element>
class CReferenceList : public CArenaObject {
public:
  CReferenceList() { count_.set(0); }
  int count() const { return count_.get(); }
  Element* elementAtPosition(int i) const {
    if (i < 1 || i > count()) return nullptr;
    return slot(i)->get(this);
  }
  void setElementAtPosition(int i, const Element* element) {
    if (i < 1 || i > count()) return;
    slot(i)->set(this, element);
  }
  // Sets the count and allocates the empty reference slots right behind the header.
  void allocateElements(int n) {
    allocateArenaSlots<ArenaRef<Element>>(n, reinterpret_cast<char*>(this) + 4);
    count_.set(n);
  }
  template <class Verifier>
  void verifyArena(Verifier& verifier) const {
    if (!verifier.template holdsElements<ArenaRef<Element>>(&count_, slot(1), count())) return;
    for (int i = 1; i <= count(); ++i) verifier.reached(slot(i), slot(i)->get(this));
  }

private:
  ArenaRef<Element>* slot(int i) const {
    return reinterpret_cast<ArenaRef<Element>*>(
        const_cast<char*>(reinterpret_cast<const char*>(this)) + 4 + std::size_t(i - 1) * 4);
  }
  ArenaSigned count_;
};

// Growable sorted list: count, capacity and a reference to an element array that is replaced,
// 20 elements larger, when it is full. Element needs an empty constructor, a move(Element&) that
// carries references over (ArenaRef::moveFrom), key() and compare(key) giving -1, 0 or 1 for
// "key against this element's key". Arena classes are not copied, so an element goes into the
// list by addByMoving; add copies, for an element that has an assignment of its own.
template <class Element>
class CGrowableArenaList : public CArenaObject {
  static_assert(alignof(Element) == 1, "arena elements are unaligned");

public:
  static constexpr int growth = 20;

  CGrowableArenaList() {
    count_.set(0);
    capacity_.set(0);
    array_.clear();
  }
  int count() const { return count_.get(); }
  int capacity() const { return capacity_.get(); }
  Element* elementAtPosition(int i) const {
    if (i < 1 || i > count()) return nullptr;
    return array() + (i - 1);
  }
  // The array holds capacity elements, of which the first count are walked.
  template <class Verifier>
  void verifyArena(Verifier& verifier) const {
    if (count() < 0 || count() > capacity()) {
      verifier.fail(&count_);
      return;
    }
    const Element* elements = array();
    if (!verifier.template holdsElements<Element>(&array_, elements, capacity())) return;
    for (int i = 0; i < count(); ++i) verifier.inlineObject(elements[i]);
  }
  template <class Key>
  KeyedSearchResult search(const Key& key) const {
    Element* elements = array();
    return keyedSearch(count(), [&](int mid) { return elements[mid - 1].compare(key); });
  }
  template <class Key>
  bool containsElementWithKey(const Key& key) const {
    return search(key).found;
  }
  template <class Key>
  Element* elementWithKey(const Key& key) const {
    KeyedSearchResult r = search(key);
    return r.found ? array() + (r.position - 1) : nullptr;
  }
  // Adds a copy of element at its sorted place unless its key is present; returns the element
  // in the list (the present one when the key was there).
  Element* add(const Element& element) requires std::is_copy_assignable_v<Element> {
    Element* slot = insertionSlot(element);
    if (slot) *slot = element;
    return slot ? slot : elementWithKey(element.key());
  }
  // Moves element (an arena object, left empty) to its sorted place unless its key is present;
  // returns the element in the list (the present one when the key was there, element untouched).
  Element* addByMoving(Element& element) {
    Element* slot = insertionSlot(element);
    if (slot) slot->move(element);
    return slot ? slot : elementWithKey(element.key());
  }

private:
  // Opens the sorted place of element's key and gives it; null when the key is present.
  Element* insertionSlot(const Element& element) {
    KeyedSearchResult r = search(element.key());
    if (r.found) return nullptr;
    if (count() == capacity()) grow();
    Element* elements = array();
    for (int i = count(); i >= r.position; --i) elements[i].move(elements[i - 1]);
    count_.set(count() + 1);
    return elements + (r.position - 1);
  }
  Element* array() const { return array_.get(this); }
  void grow() {
    int newCapacity = capacity() + growth;
    Element* fresh = allocateArenaSlots<Element>(newCapacity);
    Element* old = array();
    for (int i = 0; i < count(); ++i) fresh[i].move(old[i]);
    array_.set(this, fresh);
    capacity_.set(newCapacity);
  }

  ArenaSigned count_;
  ArenaSigned capacity_;
  ArenaRef<Element> array_;
};
