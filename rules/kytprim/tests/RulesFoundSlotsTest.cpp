// The slots of what a thread found for rules objects: a value stands for its own key under the
// load count it was kept under, and goes when another key takes its slot.
#include <kytprim/RulesFoundSlots.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace {

struct NamedKey {
  int number = 0;
  std::string name;
  NamedKey& operator=(const std::pair<int, std::string_view>& probe) {
    number = probe.first;
    name.assign(probe.second);
    return *this;
  }
  friend bool operator==(const NamedKey& key, const std::pair<int, std::string_view>& probe) {
    return key.number == probe.first && key.name == probe.second;
  }
};

TEST(RulesFoundSlots, AValueStandsForItsKeyUnderItsLoadCountAlone) {
  kytprim::RulesFoundSlots<const int*, int, 4> slots;
  const int a = 0, b = 0;
  EXPECT_EQ(slots.find(1, &a, 7), nullptr) << "an empty slot holds nothing";
  EXPECT_EQ(slots.keep(1, &a, 10, 7), 10);
  ASSERT_NE(slots.find(1, &a, 7), nullptr);
  EXPECT_EQ(*slots.find(1, &a, 7), 10);
  EXPECT_EQ(slots.find(1, &b, 7), nullptr) << "another key in the same slot";
  EXPECT_EQ(slots.find(1, &a, 8), nullptr) << "a later rules load";
  slots.keep(1, &b, 20, 7);
  EXPECT_EQ(slots.find(1, &a, 7), nullptr) << "the key that took the slot put it out";
  EXPECT_EQ(*slots.find(1, &b, 7), 20);
  EXPECT_EQ(slots.slotOf(12345), slots.slotOf(12345));
  EXPECT_LT(slots.slotOf(12345), 4u);
}

TEST(RulesFoundSlots, AProbeFindsTheKeyItStandsFor) {
  kytprim::RulesFoundSlots<NamedKey, int, 8> slots;
  slots.keep(3, std::pair<int, std::string_view>(1, "SW20"), 5, 2);
  EXPECT_NE(slots.find(3, std::pair<int, std::string_view>(1, "SW20"), 2), nullptr);
  EXPECT_EQ(slots.find(3, std::pair<int, std::string_view>(1, "SW21"), 2), nullptr);
  EXPECT_EQ(slots.find(3, std::pair<int, std::string_view>(2, "SW20"), 2), nullptr);
}

} // namespace
