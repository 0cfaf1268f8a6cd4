// What a thread found for rules objects, kept in slots by the objects' addresses: the rules know
// an object by its address alone, and a later rules image may put another one there, so a slot
// is trusted only under the rules load count it was filled under. A key takes one slot, which
// its user picks (slotOf mixes the key's bits); what the slot held before goes. The one shape of
// the lookup tables that need nothing but the load count; the thread's table itself stays with its
// user, who knows how to reach it cheaply.
#pragma once

#include <kytprim/RulesLoadCount.h>
#include <kytprim/ShortText.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace kytprim {

template <class Key, class Value, std::size_t Slots>
class RulesFoundSlots {
public:
  // The slot of a key's mix: every bit of the mix moves it.
  static std::size_t slotOf(std::uint64_t mixed) { return mixedSlot(mixed, Slots); }

  // The value kept in the slot for a key equal to probe, under the load count of now; null when
  // there is none. A key and every probe that stands for it take the same slot.
  template <class Probe>
  const Value* find(std::size_t slot, const Probe& probe, std::uint64_t loadCount) const {
    const Slot& s = slots_[slot];
    if (s.loadCount != loadCount || !(s.key == probe)) return nullptr;
    return &s.value;
  }
  // Keeps value for the key in the slot under loadCount, in place of what the slot held.
  template <class Probe>
  Value& keep(std::size_t slot, const Probe& probe, Value value, std::uint64_t loadCount) {
    Slot& s = slots_[slot];
    s.loadCount = loadCount;
    s.key = probe;
    s.value = std::move(value);
    return s.value;
  }

private:
  struct Slot {
    // An empty slot's key is the empty key, which no probe of a rules object equals.
    std::uint64_t loadCount = 0;
    Key key{};
    Value value{};
  };
  std::array<Slot, Slots> slots_{};
};

} // namespace kytprim
