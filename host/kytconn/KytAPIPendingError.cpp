// Raising a pending error once.
#include <kytconn/KytAPIPendingError.h>

#include <cstdlib>

void KytAPIPendingError::raise() {
  std::unique_ptr<HException> error = std::move(error_);
  auto thrower = thrower_;
  thrower_ = nullptr;
  thrower(*error);
  std::abort(); // never reached: the thrower throws
}
