// The comparison exit of retyped values: comparison 11 of amounts as texts, the customer exit's
// first say, and exit numbers without a rule.
#include "RuleExitFixture.h"

#include <kytrulex/Comparison.h>

#include <kytprim/Literals.h>

#include <string>

namespace {

using namespace rulex_test;

TEST(Compare11, DropsBlanksSignsAndZerosAtBothEndsAndComparesTheRestAsText) {
  struct Case {
    const char* first;
    const char* second;
    int agree;
  } const cases[] = {
      {"12", "12", 1},
      {"1 2", "12", 1},
      {"0012", "12", 1},
      {"12", "1200", 1},
      {"100,50", "100,5", 1},
      {"+5", "5", 1},
      {"-5", "5-", 1},
      {"-5", "5", 0},
      {"5", "5.0", 0},
      {"12,5", "12.5", 0},
      {"", "0", 1},
      {"0", "-0", 0},
      {"1250,00", "1250,0", 1},
      {"1250,00", "1251,0", 0},
      {"12\t5", "125", 0},
      {"000", "", 1},
      {"-", "-", 1},
      {"1-2", "-12", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    EXPECT_EQ(compare11(c.first, c.second), c.agree);
    EXPECT_EQ(compare11(c.second, c.first), c.agree) << "either order";
  }
}

class ComparisonTest : public RuleExitTest {
protected:
  int compare(int exitNumber, const HString& first, const HString& second) {
    return KytXComparison(exitNumber, "control", first, second, equal, text);
  }
  int equal = -1;
  HString text;
};

TEST_F(ComparisonTest, ExitElevenComparesAndOtherNumbersHaveNoRule) {
  EXPECT_EQ(compare(11, "0012,50", "12,5"), 1);
  EXPECT_EQ(equal, 1);
  EXPECT_EQ(compare(11, "12,5", "12,6"), 1);
  EXPECT_EQ(equal, 0);
  EXPECT_EQ(text.std(), "");

  equal = -1;
  EXPECT_EQ(compare(12, "1", "1"), 0);
  EXPECT_EQ(text, getErrorMessage("kytmp", 2154, {HString("12")}));
  // The stand-in sets 7 before it answers; no built-in rule touches it after.
  EXPECT_EQ(equal, 7);
}

// 1: the customer's result stands; 0: the exit failed; no library: failed, exit 11 included.
TEST_F(ComparisonTest, TheCustomerExitHasTheFirstSay) {
  answer(1);
  EXPECT_EQ(compare(11, "1", "2"), 1);
  EXPECT_EQ(equal, 7);
  EXPECT_EQ(text.std(), "");
  answer(0);
  equal = -1;
  EXPECT_EQ(compare(11, "1", "1"), 0);
  EXPECT_EQ(equal, 7);
  useNoLibrary();
  equal = -1;
  EXPECT_EQ(compare(11, "1", "1"), 0);
  EXPECT_EQ(equal, -1);
  EXPECT_FALSE(text.isEmpty());
}

// The library the system ships compares 1001 exactly and leaves 11 to the built-in rule.
TEST_F(ComparisonTest, TheShippedCustomerLibrary) {
  useDefaultLibrary();
  EXPECT_EQ(compare(1001, "12,50", "12,5"), 1);
  EXPECT_EQ(equal, 0);
  EXPECT_EQ(compare(1001, "12,5", "12,5"), 1);
  EXPECT_EQ(equal, 1);
  EXPECT_EQ(compare(11, "12,50", "12,5"), 1);
  EXPECT_EQ(equal, 1);
  EXPECT_EQ(compare(5, "1", "1"), 0);
  EXPECT_EQ(text, getErrorMessage("kytmp", 2154, {HString("5")}));
}

} // namespace
