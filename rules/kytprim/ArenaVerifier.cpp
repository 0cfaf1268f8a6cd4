// The walk of a rules image: bounds, the list of objects still to walk, and the first bad place.
#include <kytprim/ArenaVerifier.h>

#include <atomic>

namespace {
// Every object and list element of a sound image takes at least one byte of its own; a few kinds
// may share an offset (a base and the object that holds it). Garbage that reads as long lists
// over the same bytes passes this long before it could cost time.
constexpr std::size_t stepsPerByte = 8;
} // namespace

ArenaVerifier::ArenaVerifier(const void* image, std::size_t length)
    : start_(reinterpret_cast<std::uintptr_t>(image)), length_(image ? length : 0),
      stepBudget_(stepsPerByte * (length_ + 1)) {}

bool ArenaVerifier::holds(const void* address, std::size_t size) const {
  auto a = reinterpret_cast<std::uintptr_t>(address);
  if (!address || a < start_) return false;
  std::uintptr_t offset = a - start_;
  return offset <= length_ && size <= length_ - offset;
}

void ArenaVerifier::fail(const void* at) {
  if (failures_) return;
  auto a = reinterpret_cast<std::uintptr_t>(at);
  badOffset_ = a >= start_ ? std::size_t(a - start_) : 0;
  failures_ = 1;
}

bool ArenaVerifier::takeSteps(const void* at, std::size_t n) {
  if (n > stepBudget_ - steps_) {
    fail(at);
    return false;
  }
  steps_ += n;
  return true;
}

unsigned ArenaVerifier::nextKind() {
  static std::atomic<unsigned> next{0};
  return next++;
}

void ArenaVerifier::enqueue(const void* at, const void* target, std::size_t size, VerifyAt verify,
                            unsigned kind) {
  if (failures_) return;
  // An object needs at least one byte of its own, even one without members.
  if (!holds(target, size == 0 ? 1 : size)) {
    fail(at);
    return;
  }
  auto offset = std::size_t(reinterpret_cast<std::uintptr_t>(target) - start_);
  if (kindAt_.empty()) kindAt_.resize(length_ + 1);
  auto tag = static_cast<std::uint16_t>(kind + 1);
  std::uint16_t& first = kindAt_[offset];
  if (first == tag) return;
  if (first == 0) {
    first = tag;
  } else if (!otherKinds_.insert(std::uint64_t(offset) << 16 | tag).second) {
    return;
  }
  if (!takeSteps(at, 1)) return;
  pending_.push_back({target, verify});
}

void ArenaVerifier::drain() {
  while (!pending_.empty() && !failures_) {
    Pending next = pending_.back();
    pending_.pop_back();
    next.verify(*this, next.object);
  }
}
