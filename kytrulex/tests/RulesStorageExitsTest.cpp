// The rule exits the checks are handed where no test stands in: a character set that names an
// exit reaches the rule exit entry point and through it the customer exit library of the build.
#include "RuleExitFixture.h"

#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/CharacterSet.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>

#include <testkit/RuleRecordBuilder.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class RulesStorageExitsTest : public rulex_test::RuleExitTest {
protected:
  RulesStorageExitsTest() : block_(1 << 16) { SEnvironment(block_.data(), block_.size()); }
  ~RulesStorageExitsTest() override { SEnvironment().clear(); }

  // A character set judged by exit 42.
  const CCharacterSet* setByExit() {
    record_ = testkit::RuleRecordBuilder("016")
                  .text("BYEXIT")
                  .integer(1)
                  .text("by exit")
                  .integer(42)
                  .lines({"control"});
    auto* set = new CCharacterSet;
    int position = 1;
    HString error;
    DClientRules rules("/nonexistent", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(set->extractData(record_, position, error, rules), 1) << error.std();
    return set;
  }

  std::vector<char> block_;
  HString record_;
};

TEST_F(RulesStorageExitsTest, ACharacterSetByExitAsksTheCustomerExitLibrary) {
  const CCharacterSet* set = setByExit();
  const RuleExits& exits = CheckMessageAccess::none().ruleExits(nullptr);
  int valid = 5;
  HString error;

  // A library that judges the text itself is believed.
  answer(1);
  EXPECT_EQ(set->check("ABC", valid, error, exits), 1);
  EXPECT_TRUE(error.isEmpty()) << error.std();

  // The shipped library has no rule for any exit number.
  useDefaultLibrary();
  valid = 5;
  EXPECT_EQ(set->check("ABC", valid, error, exits), 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2121, {HString("42")}));
  EXPECT_EQ(valid, 5);
}

} // namespace
