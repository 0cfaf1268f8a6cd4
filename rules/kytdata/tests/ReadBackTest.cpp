// Mapping a part back to network text reads the text it wrote back. A text this thread has just
// mapped in full without asking any exit is known to map again; a rules load, an exit asked on
// the walk or any other text, network, definition, owner or category leaves it to be walked.
#include "../CleanMapping.h"
#include "SamplePartFixture.h"

#include <kytdata/DMessage.h>

#include <kytprim/RuleExits.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

const std::string mt103 =
    "{1:F01BANKBEBBAXXX0000000000}{2:I103BANKDEFFXXXXN}{4:\r\n:20:REF-0001"
    "\r\n:23B:CRED\r\n:32A:240115EUR1234,56\r\n:50A:BANKBEBB\r\n"
    ":59A:BANKDEFF\r\n:71A:SHA\r\n-}";

// Asks one of the rules storage's exits, as a walk's separation or edit would.
void askAnExit() {
  int equal = 0;
  HString error;
  rulesStorageExits().comparison(0, "", "A", "A", equal, error);
}

TEST(CleanMappingTest, OnlyAWalkWithoutExitsUnderTheSameRulesIsRemembered) {
  const auto* rules = reinterpret_cast<const CRules*>(0x10);
  const auto* definition = reinterpret_cast<const CMessage*>(0x20);
  const auto* owner = reinterpret_cast<const KytMAPI*>(0x30);
  const HString category("SWIFTC1");
  const HString network("SWIFT");
  const HString text(mt103);
  const CleanMappingKey key{rules, definition, owner, category, network, text};
  const HString other("OTHER");
  struct Case {
    const char* name;
    std::function<void()> duringWalk;
    std::function<void()> afterWalk;
    CleanMappingKey asked;
    bool mapsAgain;
  };
  const Case cases[] = {
      {"the same text", [] {}, [] {}, key, true},
      {"an exit asked on the walk", askAnExit, [] {}, key, false},
      {"rules loaded during the walk", [] { SamplePart loaded; }, [] {}, key, false},
      {"rules loaded since", [] {}, [] { SamplePart loaded; }, key, false},
      {"an exit asked since", [] {}, askAnExit, key, true},
      {"another text", [] {}, [] {}, {rules, definition, owner, category, network, other}, false},
      {"another network", [] {}, [] {}, {rules, definition, owner, category, other, text}, false},
      {"another category", [] {}, [] {}, {rules, definition, owner, other, network, text}, false},
      {"another owner", [] {}, [] {}, {rules, definition, nullptr, category, network, text}, false},
      {"another definition", [] {}, [] {}, {rules, nullptr, owner, category, network, text}, false},
      {"other rules", [] {}, [] {}, {nullptr, definition, owner, category, network, text}, false},
  };
  for (const Case& c : cases) {
    CleanMapping last;
    const CleanMapping::Watch watch;
    c.duringWalk();
    last.remember(watch, key);
    c.afterWalk();
    EXPECT_EQ(last.mapsAgain(c.asked), c.mapsAgain) << c.name;
  }
  EXPECT_FALSE(CleanMapping().mapsAgain(key)) << "nothing remembered";
}

// The part's own text comes back, and a changed part is written and read back with its change.
TEST(CleanMappingTest, APartMapsBackWhetherItsTextIsTheOneMappedOrNot) {
  SamplePart sample;
  ASSERT_TRUE(sample.loadError().isEmpty()) << sample.loadError();
  HString error;
  int position = 0;
  ASSERT_EQ(sample.part().mapFromNet(HString(mt103), "", error, position), 1) << error;
  ASSERT_EQ(sample.write("SW20", 1, "1", "REF-0001"), 1);
  HString out;
  ASSERT_EQ(sample.part().mapToNet(out, "", error), 1) << error;
  EXPECT_EQ(out.std(), mt103);

  ASSERT_EQ(sample.write("SW20", 1, "1", "REF-0002"), 1);
  ASSERT_EQ(sample.part().mapToNet(out, "", error), 1) << error;
  std::string changed = mt103;
  changed.replace(changed.find("REF-0001"), 8, "REF-0002");
  EXPECT_EQ(out.std(), changed);
}

} // namespace
