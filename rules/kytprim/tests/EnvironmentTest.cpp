// Bump allocation, message 9254 on exhaustion, self-relative references, and the arena state
// that survives moving the whole block to another address.
#include "ArenaFixture.h"

#include <kytprim/ArenaField.h>

#include <halden/HException.h>

#include <cstring>

namespace {

// A holder in the arena with one reference field.
struct Holder : CArenaObject {
  // Clearing makes a new holder's reference read as none. The value stays unset, so a test must
  // set it before reading it.
  Holder() { target.clear(); }
  // Holds a distance from the holder, not an address, so both get and set need the holder passed
  // in.
  ArenaReference target;
  ArenaSigned value;
};

} // namespace

using EnvironmentTest = ArenaTest;

// Requests are not rounded up: 3 bytes and then 5 end at offset 8. A request for 0 bytes returns
// that next free address and uses nothing.
TEST_F(EnvironmentTest, AllocationIsContiguousWithoutAlignment) {
  SEnvironment arena;
  char* a = static_cast<char*>(arena.allocate(3));
  char* b = static_cast<char*>(arena.allocate(5));
  EXPECT_EQ(a, block());
  EXPECT_EQ(b, block() + 3);
  EXPECT_EQ(arena.allocate(0), block() + 8);
  EXPECT_EQ(used(), 8u);
}

// 4000 + 96 fills the 4096 bytes to the last one, which must still succeed. The failing request
// after it must not change the used space.
TEST_F(EnvironmentTest, FillingExactlyThenOneMoreFailsWith9254) {
  SEnvironment arena;
  arena.allocate(4000);
  EXPECT_NE(arena.allocate(96), nullptr);
  EXPECT_EQ(used(), 4096u);
  try {
    arena.allocate(1);
    FAIL() << "no exception";
  } catch (const HException& e) {
    EXPECT_NE(std::string(e.text()).find("9254"), std::string::npos) << e.text();
    EXPECT_EQ(e.errorId(), 0u);
    EXPECT_FALSE(e.isRecoverable());
    EXPECT_EQ(e.locationCount(), 0u);
  }
  EXPECT_EQ(used(), 4096u);
}

TEST_F(EnvironmentTest, RequestLargerThanArenaChangesNothing) {
  SEnvironment arena;
  arena.allocate(10);
  EXPECT_THROW(arena.allocate(5000), HException);
  // 2^33 cut down to 32 bits would be 0 and seem to fit, so the size has to be compared at full
  // width.
  EXPECT_THROW(arena.allocate(std::size_t(1) << 33), HException);
  EXPECT_EQ(used(), 10u);
}

// Without a block, a request for 0 bytes yields null, but a real one throws, so new Holder cannot
// construct an object at a null address.
TEST_F(EnvironmentTest, UnsetArenaHandsOutNothing) {
  SEnvironment arena;
  arena.clear();
  EXPECT_EQ(arena.allocate(0), nullptr);
  EXPECT_THROW(arena.allocate(4), HException);
  EXPECT_THROW(new Holder, HException);
}

TEST_F(EnvironmentTest, SettingAgainStartsAfresh) {
  SEnvironment arena;
  arena.allocate(100);
  // The temporary sets the arena that the existing object also uses: the next allocation through
  // arena comes from the new range, with its use counted from 0.
  SEnvironment(block() + 1000, 500);
  EXPECT_EQ(arena.allocate(1), block() + 1000);
  EXPECT_EQ(arena.usedSpace(), 1u);
}

TEST_F(EnvironmentTest, ReferenceGetAndSet) {
  SEnvironment arena;
  char* before = static_cast<char*>(arena.allocate(100));
  Holder* h = new Holder;
  EXPECT_EQ(h->target.get(h), nullptr);
  h->target.set(h, before);
  // The distance runs from holder to target. The holder lies 100 bytes behind the start of the
  // block, hence -100.
  EXPECT_EQ(h->target.distance(), -100);
  EXPECT_EQ(h->target.get(h), before);
  h->target.set(h, nullptr);
  // Distance 0 stands for no target, which is why a reference to the holder itself cannot be told
  // from none.
  EXPECT_EQ(h->target.distance(), 0);
  h->target.set(h, h); // designating the holder reads as none
  EXPECT_EQ(h->target.get(h), nullptr);
}

// Both ends must lie in the arena, since a distance to anything outside would be wrong once the
// block is copied. A refused set leaves the reference as it was.
TEST_F(EnvironmentTest, ReferenceSetterRefusesTargetsOutsideTheArena) {
  Holder* h = new Holder;
  int onStack = 0;
  std::vector<char> heap(16);
  EXPECT_THROW(h->target.set(h, &onStack), HPreconditionViolation);
  EXPECT_THROW(h->target.set(h, heap.data()), HPreconditionViolation);
  EXPECT_THROW(h->target.set(h, block() + block_.size() + 1), HPreconditionViolation);
  Holder outside;
  EXPECT_THROW(outside.target.set(&outside, block()), HPreconditionViolation);
  EXPECT_EQ(h->target.distance(), 0);
}

TEST_F(EnvironmentTest, ReferencesAndSavedStateSurviveCopyingTheBlock) {
  SEnvironment arena;
  // The state is the block's first allocation, so it is found again at offset 0 of the copy.
  CEnvironment* saved = ::new (arena.allocate(sizeof(CEnvironment))) CEnvironment;
  Holder* first = new Holder;
  Holder* second = new Holder;
  first->value.set(1);
  second->value.set(2);
  // One reference points forward and the other back, covering both signs of the distance.
  first->target.set(first, second);
  second->target.set(second, first);
  *saved = arena;
  std::uint32_t usedAtSave = used();

  std::vector<char> other(block_.size() + 7);
  char* copy = other.data() + 7; // an odd address on purpose
  std::memcpy(copy, block(), block_.size());
  // Wiping the original exposes any address that still leads into it, as it would now read zeros.
  std::memset(block(), 0, block_.size());

  auto* savedCopy = reinterpret_cast<CEnvironment*>(copy);
  // Restoring from the copy must take the block's start from where the saved state now lies.
  arena = *savedCopy;
  EXPECT_EQ(arena.startOfSharedMemory(), copy);
  EXPECT_EQ(arena.lengthOfSharedMemory(), block_.size());
  EXPECT_EQ(arena.usedSpace(), usedAtSave);

  // The holders follow the state without gaps, so their offsets are plain sums of sizes.
  auto* firstCopy = reinterpret_cast<Holder*>(copy + sizeof(CEnvironment));
  auto* secondCopy = static_cast<Holder*>(firstCopy->target.get(firstCopy));
  ASSERT_EQ(reinterpret_cast<char*>(secondCopy), copy + sizeof(CEnvironment) + sizeof(Holder));
  EXPECT_EQ(secondCopy->value.get(), 2);
  EXPECT_EQ(secondCopy->target.get(secondCopy), firstCopy);
  // Allocation goes on where the saved state left off, in the copy.
  EXPECT_EQ(arena.allocate(1), copy + usedAtSave);
}

TEST_F(EnvironmentTest, SavedStateLaterInTheBlockNamesTheStartBehindIt) {
  SEnvironment arena;
  arena.allocate(33);
  CEnvironment* saved = ::new (arena.allocate(sizeof(CEnvironment))) CEnvironment;
  *saved = arena;
  std::vector<char> other(block_.begin(), block_.end());
  // The state lies 33 bytes into the block, so the start is found 33 bytes before it. The used
  // space of 45 is those 33 bytes plus the 12 of the state itself.
  arena = *reinterpret_cast<CEnvironment*>(other.data() + 33);
  EXPECT_EQ(arena.startOfSharedMemory(), other.data());
  EXPECT_EQ(arena.usedSpace(), 45u);
}

TEST_F(EnvironmentTest, SavedUnsetArenaRestoresUnset) {
  SEnvironment arena;
  CEnvironment* saved = ::new (arena.allocate(sizeof(CEnvironment))) CEnvironment;
  SEnvironment unset;
  // Clearing through this object unsets the shared arena. The saved state can still be written
  // because the fixture owns the block's memory.
  unset.clear();
  *saved = unset;
  arena = *saved;
  EXPECT_EQ(arena.startOfSharedMemory(), nullptr);
  EXPECT_EQ(arena.lengthOfSharedMemory(), 0u);
  EXPECT_THROW(arena.allocate(1), HException);
}

// The nine bytes hold one spare byte and two 4-byte fields, placing the first at offset 1. -2 is
// stored as FE FF FF FF and 0x01020304 as 04 03 02 01, whatever the byte order of the machine.
TEST(ArenaFieldTest, MembersAreLittleEndianAtAnyAddress) {
  unsigned char bytes[9] = {};
  auto* field = reinterpret_cast<ArenaSigned*>(bytes + 1);
  field->set(-2);
  EXPECT_EQ(bytes[1], 0xFE);
  EXPECT_EQ(bytes[4], 0xFF);
  EXPECT_EQ(field->get(), -2);
  auto* u = reinterpret_cast<ArenaUnsigned*>(bytes + 5);
  u->set(0x01020304u);
  EXPECT_EQ(bytes[5], 0x04);
  EXPECT_EQ(bytes[8], 0x01);
}
