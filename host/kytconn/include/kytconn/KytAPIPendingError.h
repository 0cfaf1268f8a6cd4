// The error a host object, a request record or the communication object holds until its caller
// collects it: one error of any class of the exception family, created with new and owned here
// alone, raised once (as a copy of its own class) and then gone.
#pragma once

#include <halden/HException.h>
#include <kyt/Export.h>

#include <memory>
#include <utility>

class KYT_EXPORT KytAPIPendingError {
public:
  KytAPIPendingError() = default;
  KytAPIPendingError(KytAPIPendingError&&) noexcept = default;
  KytAPIPendingError& operator=(KytAPIPendingError&&) noexcept = default;

  template <class E>
  static KytAPIPendingError hold(E error) {
    KytAPIPendingError pending;
    pending.error_ = std::make_unique<E>(std::move(error));
    pending.thrower_ = [](const HException& e) { throw static_cast<const E&>(e); };
    return pending;
  }

  explicit operator bool() const { return error_ != nullptr; }
  const HException* get() const { return error_.get(); }
  template <class E>
  const E* as() const {
    return dynamic_cast<const E*>(error_.get());
  }

  // Throws a copy of the held error and forgets it.
  [[noreturn]] void raise();
  void reset() { error_.reset(); }

private:
  std::unique_ptr<HException> error_;
  void (*thrower_)(const HException&) = nullptr;
};
