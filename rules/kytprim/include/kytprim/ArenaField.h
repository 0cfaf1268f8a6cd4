// Members of objects in the rule arena. The arena is packed and unaligned, so every member is a
// little-endian byte array read and written by byte copies; arena classes have alignment 1.
// Members start as 0, so that no byte of an object depends on what the block held before.
#pragma once

#include <kyt/Export.h>

#include <cstdint>
#include <cstring>
#include <tuple>

// A signed or unsigned 32-bit little-endian member.
template <class T>
class ArenaInt32 {
  static_assert(sizeof(T) == 4);

public:
  T get() const {
    std::uint32_t v = std::uint32_t(bytes_[0]) | std::uint32_t(bytes_[1]) << 8 |
                      std::uint32_t(bytes_[2]) << 16 | std::uint32_t(bytes_[3]) << 24;
    T result;
    std::memcpy(&result, &v, 4);
    return result;
  }
  void set(T value) {
    std::uint32_t v;
    std::memcpy(&v, &value, 4);
    bytes_[0] = static_cast<unsigned char>(v);
    bytes_[1] = static_cast<unsigned char>(v >> 8);
    bytes_[2] = static_cast<unsigned char>(v >> 16);
    bytes_[3] = static_cast<unsigned char>(v >> 24);
  }

private:
  unsigned char bytes_[4] = {};
};

using ArenaSigned = ArenaInt32<std::int32_t>;
using ArenaUnsigned = ArenaInt32<std::uint32_t>;

// A self-relative reference: the target's address minus the address of the object that holds
// the member, 0 for none. It is valid only inside the arena; the setter refuses a holder or a
// target outside the current arena, so that no distance can point out of the image. Members of
// arena classes use the typed ArenaRef below; this untyped form is what it is built on.
class KYT_EXPORT ArenaReference {
public:
  // Inline: every member access of the definitions goes through it.
  void* get(const void* holder) const {
    const std::int32_t distance = value_.get();
    if (distance == 0) return nullptr;
    // Address arithmetic on integers: the holder and target are parts of one block, but not of
    // one C++ object.
    return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(holder) +
                                   static_cast<std::intptr_t>(distance));
  }
  void set(const void* holder, const void* target);
  std::int32_t distance() const { return value_.get(); }
  void clear() { value_.set(0); }
  // For the few fields that use an impossible distance as a marker of their own.
  void setMarker(std::int32_t marker) { value_.set(marker); }

private:
  ArenaSigned value_;
};

// A typed self-relative reference to a T, relative to the object that holds it, as
// ArenaReference; it starts as none. It is never copied: a copy in another holder would point
// elsewhere. moveFrom carries a target over from one holder to another.
template <class T>
class ArenaRef {
public:
  ArenaRef() = default;
  ArenaRef(const ArenaRef&) = delete;
  ArenaRef& operator=(const ArenaRef&) = delete;

  T* get(const void* holder) const { return static_cast<T*>(ref_.get(holder)); }
  void set(const void* holder, const T* target) { ref_.set(holder, target); }
  void clear() { ref_.clear(); }
  std::int32_t distance() const { return ref_.distance(); }
  // Takes the target of from, which fromHolder holds, and leaves from empty.
  void moveFrom(const void* holder, ArenaRef& from, const void* fromHolder) {
    set(holder, from.get(fromHolder));
    from.clear();
  }

private:
  ArenaReference ref_;
};

static_assert(sizeof(ArenaSigned) == 4 && alignof(ArenaSigned) == 1);
static_assert(sizeof(ArenaRef<int>) == 4 && alignof(ArenaRef<int>) == 1);
static_assert(sizeof(ArenaReference) == 4 && alignof(ArenaReference) == 1);
