// The rule arena: one contiguous block, bump-allocated, never freed, that every process maps at
// its own address. SEnvironment is the process's view of it, CEnvironment the state saved inside.
#pragma once

#include <kytprim/ArenaField.h>

#include <cstddef>
#include <cstdint>

class CEnvironment;

class KYT_EXPORT SEnvironment {
public:
  SEnvironment() = default;
  // Sets the arena to the block; the previous one is forgotten, not freed. A block longer than
  // 2 GiB is used only up to 2 GiB, so that every distance inside it fits a reference.
  SEnvironment(void* start, unsigned long length);
  SEnvironment& operator=(const CEnvironment& saved);

  // The next n bytes, zeroed; throws HException with message 9254 of "kytmtg" when fewer are left.
  // Zeroing makes the image the same whatever the block held before.
  void* allocate(std::size_t n);
  void clear();

  void* startOfSharedMemory() const { return iStartOfSharedMemory; }
  std::uint32_t lengthOfSharedMemory() const { return iLengthOfSharedMemory; }
  std::uint32_t usedSpace() const { return iUsedSpace; }
  // True when [address, address + size) lies inside the block (the end itself counts for size 0).
  bool contains(const void* address, std::size_t size = 0) const;

private:
  static char* iStartOfSharedMemory;
  static std::uint32_t iLengthOfSharedMemory;
  static std::uint32_t iUsedSpace;
};

class KYT_EXPORT CEnvironment {
public:
  CEnvironment() = default; // filled by assignment before use
  CEnvironment(const CEnvironment&) = delete;
  CEnvironment& operator=(const CEnvironment&) = delete;
  CEnvironment& operator=(const SEnvironment& environment);

  // The root object that holds the saved state is the first in the arena, so its distance to
  // the start is 0; with a length saved, 0 therefore names this object, not "none".
  void* startOfSharedMemory() const;
  void setStartOfSharedMemory(void* start) { startOfSharedMemory_.set(this, start); }
  std::uint32_t lengthOfSharedMemory() const { return lengthOfSharedMemory_.get(); }
  std::uint32_t usedSpace() const { return usedSpace_.get(); }

private:
  ArenaRef<void> startOfSharedMemory_;
  ArenaUnsigned lengthOfSharedMemory_;
  ArenaUnsigned usedSpace_;
};

static_assert(sizeof(CEnvironment) == 12 && alignof(CEnvironment) == 1);

// Base of the classes created with new in the arena: new allocates there, delete does nothing.
// Arena objects are never copied: a byte copy, or a member-wise one, would leave every
// self-relative reference pointing relative to the wrong holder.
class KYT_EXPORT CArenaObject {
public:
  CArenaObject() = default;
  CArenaObject(const CArenaObject&) = delete;
  CArenaObject& operator=(const CArenaObject&) = delete;
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t, void* place) { return place; }
  static void operator delete(void*) noexcept {}
  static void operator delete(void*, void*) noexcept {}
};
