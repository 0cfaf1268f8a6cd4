// Managed element pointer: a reference-counted owning handle to a heap object, so that copies of
// a collection share their elements and the last handle to go deletes the object.
#pragma once

#include <memory>
#include <utility>

template <class T>
class HMngElemPointer {
public:
  HMngElemPointer() = default;
  // Takes ownership of the object.
  explicit HMngElemPointer(T* object) : p_(object) {}
  HMngElemPointer(std::shared_ptr<T> object) : p_(std::move(object)) {}

  template <class... Args>
  static HMngElemPointer create(Args&&... args) {
    return HMngElemPointer(std::make_shared<T>(std::forward<Args>(args)...));
  }

  T& operator*() const { return *p_; }
  T* operator->() const { return p_.get(); }
  T* get() const { return p_.get(); }
  bool isNull() const { return !p_; }
  explicit operator bool() const { return static_cast<bool>(p_); }
  long useCount() const { return p_.use_count(); }

private:
  std::shared_ptr<T> p_;
};
