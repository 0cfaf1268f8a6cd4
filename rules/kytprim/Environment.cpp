// The process's rule arena: three statics, bump allocation without alignment or headers.
#include <kytprim/ArenaList.h>
#include <kytprim/Environment.h>
#include <kytprim/Literals.h>
#include <kytprim/RulesLoadCount.h>

#include <halden/HException.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>

// Hands out rule memory from one block that the caller supplies. The state is static, so even a
// temporary SEnvironment works on the same block. CEnvironment saves that state and restores it by
// assignment. Each change raises a load count, by which remembered results, such as the character
// set tables, notice that an address may now hold something else.
char* SEnvironment::iStartOfSharedMemory = nullptr;
std::uint32_t SEnvironment::iLengthOfSharedMemory = 0;
// The functions here keep this at or below the length, so the subtraction in allocate cannot wrap.
std::uint32_t SEnvironment::iUsedSpace = 0;

namespace {

// Every distance inside the block must fit a signed 32-bit reference.
constexpr unsigned long maximumArenaLength = std::numeric_limits<std::int32_t>::max();

std::atomic<std::uint64_t> loadCount{0};

void rulesChanged() { loadCount.fetch_add(1, std::memory_order_acq_rel); }

} // namespace

SEnvironment::SEnvironment(void* start, unsigned long length) {
  iStartOfSharedMemory = static_cast<char*>(start);
  // A null start forces the length to 0, so later requests for memory are refused.
  iLengthOfSharedMemory =
      static_cast<std::uint32_t>(start ? std::min(length, maximumArenaLength) : 0);
  iUsedSpace = 0;
  rulesChanged();
}

SEnvironment& SEnvironment::operator=(const CEnvironment& saved) {
  iStartOfSharedMemory = static_cast<char*>(saved.startOfSharedMemory());
  iLengthOfSharedMemory =
      iStartOfSharedMemory
          ? std::min<std::uint32_t>(saved.lengthOfSharedMemory(), maximumArenaLength)
          : 0;
  iUsedSpace = std::min(saved.usedSpace(), iLengthOfSharedMemory);
  rulesChanged();
  return *this;
}

void* SEnvironment::allocate(std::size_t n) {
  std::uint32_t remaining = iLengthOfSharedMemory - iUsedSpace;
  if (n > remaining) throw HException(getErrorMessage("kytmtg", kytmtg::arenaExhausted).c_str());
  // Reached without a block only when n is 0, since any larger request has already thrown.
  if (!iStartOfSharedMemory) return nullptr;
  char* result = iStartOfSharedMemory + iUsedSpace;
  iUsedSpace += static_cast<std::uint32_t>(n);
  rulesChanged();
  // Zeroed bytes make a reference not yet set read as 0, the value ArenaReference::set stores for
  // null.
  if (n > 0) std::memset(result, 0, n);
  return result;
}

std::uint64_t rulesLoadCount() { return loadCount.load(std::memory_order_acquire); }

void SEnvironment::clear() {
  iStartOfSharedMemory = nullptr;
  iLengthOfSharedMemory = 0;
  iUsedSpace = 0;
  rulesChanged();
}

bool SEnvironment::contains(const void* address, std::size_t size) const {
  if (!iStartOfSharedMemory || !address) return false;
  auto a = reinterpret_cast<std::uintptr_t>(address);
  auto start = reinterpret_cast<std::uintptr_t>(iStartOfSharedMemory);
  if (a < start) return false;
  std::uintptr_t offset = a - start;
  // Subtracting avoids a sum that could overflow. In a block of 100 bytes, offset 90 admits a size
  // of 10 but not 11.
  return offset <= iLengthOfSharedMemory && size <= iLengthOfSharedMemory - offset;
}

CEnvironment& CEnvironment::operator=(const SEnvironment& environment) {
  setStartOfSharedMemory(environment.startOfSharedMemory());
  lengthOfSharedMemory_.set(environment.lengthOfSharedMemory());
  usedSpace_.set(environment.usedSpace());
  return *this;
}

void* CEnvironment::startOfSharedMemory() const {
  // Distance 0 can mean no block or a record lying at the very start of it; the length tells the
  // two apart.
  if (startOfSharedMemory_.distance() == 0)
    return lengthOfSharedMemory() > 0 ? const_cast<CEnvironment*>(this) : nullptr;
  return startOfSharedMemory_.get(this);
}

void* CArenaObject::operator new(std::size_t size) { return SEnvironment().allocate(size); }

void ArenaReference::set(const void* holder, const void* target) {
  if (!target) {
    value_.set(0);
    return;
  }
  SEnvironment arena;
  // With both ends inside the block, the distance fits 32 bits. A holder at offset 40 and a target
  // at 100 give 60, which stays right if the whole block is placed at another address.
  if (!arena.contains(holder) || !arena.contains(target))
    throw HPreconditionViolation("self-relative reference outside the rule arena");
  auto h = reinterpret_cast<std::intptr_t>(holder);
  auto t = reinterpret_cast<std::intptr_t>(target);
  value_.set(static_cast<std::int32_t>(t - h));
}

void arenaNotContiguous() {
  throw HPreconditionViolation("arena list elements are not contiguous");
}
