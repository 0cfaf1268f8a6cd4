// What the collections of the class library share: how elements are ordered and compared, how
// keys are taken from elements, the exceptions they raise, and the cursor.
// Positions are 1-based, as the Parts count them.
#pragma once

#include <halden/HException.h>
#include <halden/HMngElemPointer.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

// Order and equality of elements: operator< and operator==; managed pointers compare the objects
// they point to, C strings their bytes (as unsigned values, like strcmp). Other pointers compare
// as addresses (std::less gives them a total order).
template <class T>
struct HElementOps {
  static bool less(const T& a, const T& b) { return std::less<T>{}(a, b); }
  static bool equal(const T& a, const T& b) { return a == b; }
};

template <class T>
struct HElementOps<HMngElemPointer<T>> {
  static bool less(const HMngElemPointer<T>& a, const HMngElemPointer<T>& b) { return *a < *b; }
  static bool equal(const HMngElemPointer<T>& a, const HMngElemPointer<T>& b) { return *a == *b; }
};

template <>
struct HElementOps<const char*> {
  static bool less(const char* a, const char* b) { return std::strcmp(a, b) < 0; }
  static bool equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
};

// The key of an element: the free function key(element), found where the element's class lives;
// for a managed pointer, key(object).
template <class Element>
struct HKeyOf {
  static decltype(auto) get(const Element& element) { return key(element); }
};

template <class T>
struct HKeyOf<HMngElemPointer<T>> {
  static decltype(auto) get(const HMngElemPointer<T>& element) { return key(*element); }
};

namespace halden_detail {
// Inserts before the 0-based index. Through push_back and rotate, as g++ 12 reports a false
// overread for vector::insert of one element into an empty vector.
template <class Vector, class T>
void insertAt(Vector& elements, std::size_t index, const T& element) {
  elements.push_back(element);
  std::rotate(elements.begin() + static_cast<std::ptrdiff_t>(index), elements.end() - 1,
              elements.end());
}
[[noreturn]] KYT_EXPORT void throwEmpty();
[[noreturn]] KYT_EXPORT void throwNotContainsKey();
[[noreturn]] KYT_EXPORT void throwPositionInvalid(std::size_t position, std::size_t count);
} // namespace halden_detail

// A cursor of a collection: invalid, or at a 1-based position. Any change of the collection
// other than through the cursor leaves it where it was in numbers, so callers set it again.
template <class Collection>
class HCursorOf {
public:
  explicit HCursorOf(const Collection& collection) : collection_(&collection) {}
  bool setToFirst() { return setTo(1); }
  bool setToLast() { return setTo(collection_->numberOfElements()); }
  bool setToNext() { return isValid() ? setTo(position_ + 1) : false; }
  bool setToPrevious() { return isValid() ? setTo(position_ - 1) : false; }
  bool setToPosition(std::size_t position) { return setTo(position); }
  bool isValid() const { return position_ >= 1 && position_ <= collection_->numberOfElements(); }
  void invalidate() { position_ = 0; }
  std::size_t position() const { return position_; }
  decltype(auto) element() const { return collection_->elementAtPosition(position_); }

private:
  bool setTo(std::size_t position) {
    position_ = position >= 1 && position <= collection_->numberOfElements() ? position : 0;
    return position_ != 0;
  }
  const Collection* collection_;
  std::size_t position_ = 0;
};
