// The class library's stack; reading or removing from an empty one raises HEmptyException.
#pragma once

#include <halden/HCollection.h>

#include <vector>

template <class T>
class HStack {
public:
  // The size hint only reserves room; the collection grows as needed.
  HStack() = default;
  explicit HStack(std::size_t sizeHint) { elements_.reserve(sizeHint < 1000 ? sizeHint : 1000); }
  void push(const T& element) { elements_.push_back(element); }
  T pop() {
    T element = top();
    elements_.pop_back();
    return element;
  }
  const T& top() const {
    if (elements_.empty()) halden_detail::throwEmpty();
    return elements_.back();
  }
  std::size_t numberOfElements() const { return elements_.size(); }
  bool isEmpty() const { return elements_.empty(); }
  void removeAll() { elements_.clear(); }

private:
  std::vector<T> elements_;
};
