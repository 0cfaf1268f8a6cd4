// Rule 7 on whole messages: the dates and times of the generic field 98 over RS 3, the data
// source scheme of 22F, and the charges 71F of RS 2 within the orders of RS 1.
#include "CrossFieldRuleFixture.h"

namespace {

using namespace rulex_test;

std::vector<std::string> dates(const std::vector<std::string>& values) {
  std::vector<std::string> fields;
  for (const std::string& v : values) fields.push_back("98" + v);
  return fields;
}

TEST_F(CrossFieldRuleTest, GenericFieldOccurrencesOfTheQualifierDecide) {
  const std::vector<std::string> settles{"A::PREP//20261201", "A::TRAD//20261227",
                                         "A::SETT//20261230", "A::SETT//20261231"};
  const std::vector<std::string> literal{"SW98", "1", "1", "2", "SETT", "LITERAL", "20261231"};
  const std::vector<std::string> anyLiteral{"SW98", "1",          "1",       "2",
                                            "SETT", "ANYLITERAL", "20261231"};
  struct Case {
    std::vector<std::string> dates;
    std::vector<std::string> control;
    int holds;
    std::string at;
  } const cases[] = {
      // The first occurrence of the qualifier decides.
      {{"A::PREP//20261201", "A::TRAD//20261227", "A::SETT//20261231"},
       literal,
       1,
       "SW98 1 1 2 [3]"},
      {settles, literal, 0, "SW98 1 1 2 [3]"},
      {settles, anyLiteral, 1, "SW98 1 1 2 [4]"},
      {{"A::PREP//20261201"}, literal, 0, "SW98 1 1 1 [1]"},
      // Only occurrences of the letter options count.
      {{"A::SETT//20261231", "C::SETT//20261231093000"},
       {"SW98-C", "1", "1", "3", "SETT", "PRESENT"},
       1,
       "SW98 1 1 3 [2]"},
      {{"A::SETT//20261231"}, {"SW98-BC", "1", "1", "3", "SETT", "PRESENT"}, 0, "SW98 1 1 1 [1]"},
      // Subfields separated by a comma, a blank or both are the same list.
      {{"C::SETT//20261231093000"},
       {"SW98", "1", "1", "2, 3", "SETT", "LITERAL,LITERAL", "20261231 093000"},
       1,
       "SW98 1 1 3 [1]"},
      {{"C::SETT//20261231093000"},
       {"SW98", "1", "1", "2,3", "SETT", "LITERAL LITERAL", "20261231,093001"},
       0,
       "SW98 1 1 3 [1]"},
      // The count of the tests passed over every occurrence of the qualifier.
      {{"A::SETT//20261231", "A::TRAD//20261227", "A::SETT//20261231"},
       {"SW98", "1", "1", "2", "SETT", "LITERAL-OCC", "20261231", ">1"},
       1,
       "SW98 1 1 2 [3]"},
      {{"A::SETT//20261231"},
       {"SW98", "1", "1", "2", "SETT", "LITERAL-OCC", "20261231", ">1"},
       0,
       "SW98 1 1 2 [1]"},
      {{"A::SETT//20261231", "A::SETT//20261230"},
       {"SW98", "1", "1", "2", "SETT", "LITERAL-OCC", "20261231", ">1"},
       0,
       "SW98 1 1 2 [2]"},
      {{"C::SETT//20261231093000", "C::SETT//20261231093000"},
       {"SW98", "1", "1", "2 3", "SETT", "LITERAL-OCC PRESENT", "20261231", "=4"},
       1,
       "SW98 1 1 3 [2]"},
      {{"A::TRAD//20261227"},
       {"SW98", "1", "1", "2", "SETT", "LITERAL-OCC", "X", ">0"},
       0,
       "SW98 1 1 1 [1]"},
      {{"A::TRAD//20261227"},
       {"SW98", "1", "1", "2", "SETT", "LITERAL-OCC", "X", "!1"},
       1,
       "SW98 1 1 1 [1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.dates) + " " + testing::PrintToString(c.control));
    message(dates(c.dates));
    expectOutcome(run(7, c.control), c.holds, "", c.at);
  }
}

TEST_F(CrossFieldRuleTest, GenericFieldPresenceAndEmptinessOfASubfield) {
  const std::vector<std::string> emptyScheme{"SW22", "1", "1", "2", "FORM", "EMPTY"};
  message({"22F::FORM//BEAR"});
  EXPECT_EQ(run(7, emptyScheme).holds, 1);
  EXPECT_EQ(run(7, {"SW22", "1", "1", "2", "FORM", "PRESENT"}).holds, 0);
  message({"22F::TRCA//AGEN", "22F::FORM/SCHM/BEAR", "22F::FORM//BEAR"});
  EXPECT_EQ(run(7, emptyScheme).holds, 0);
  EXPECT_EQ(run(7, {"SW22", "1", "1", "2 3", "FORM", "PRESENT LITERAL", "BEAR"}).holds, 1);
}

// NO-RS reads the field where the caller's reference places it, once.
TEST_F(CrossFieldRuleTest, GenericFieldWithoutItsSequenceIsTestedWhereTheCallerStands) {
  message(dates({"A::SETT//20261231", "A::TRAD//20261227"}));
  const std::vector<std::string> trade{"SW98", "1", "1", "1", "NO-RS", "LITERAL", "TRAD"};
  Outcome o = run(7, trade, within({2}));
  EXPECT_EQ(o.holds, 1);
  EXPECT_EQ(where(o.at), "SW98 1 1 1 [2]");
  o = run(7, trade, within({1}));
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(where(o.at), "SW98 1 1 1 [1]");
}

// The enclosing sequence: every occurrence of RS 1 is searched; without one there is still one
// pass in its first occurrence, and "RS0" is none at all.
TEST_F(CrossFieldRuleTest, GenericFieldSearchedInEveryOccurrenceOfTheEnclosingSequence) {
  const std::vector<std::string> dollars{"SW71", "1", "1", "2", "USD", "PRESENT", "RS1"};
  message({"21:O1", "71F:EUR1,", "21:O2", "71F:EUR3,", "71F:USD2,"});
  Outcome o = run(7, dollars);
  EXPECT_EQ(o.result, 1) << o.text;
  EXPECT_EQ(o.holds, 1);
  EXPECT_EQ(where(o.at), "SW71 1 1 2 [2,2]");
  message({});
  o = run(7, dollars);
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(where(o.at), "SW71 1 1 1 [1,1]");
  o = run(7, {"SW71", "1", "1", "2", "USD", "PRESENT", "RS0"});
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(o.text, kytmp(2146, {"4", "SW71", "1", "1"}));
  EXPECT_EQ(where(o.at), "SW71 1 1 1 [1]");
}

// Control data are read once per text: the same text decides for each message anew, and a text
// refused once is refused again.
TEST_F(CrossFieldRuleTest, GenericFieldControlDataReadBeforeDecideForEachMessage) {
  const std::vector<std::string> settle{"SW98", "1", "1", "2", "SETT", "LITERAL", "20261231"};
  const std::vector<std::string> unknownTest{"SW98", "1", "1", "2", "SETT", "FOUND"};
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    message(dates({"A::SETT//20261231"}));
    expectOutcome(run(7, settle), 1, "", "SW98 1 1 2 [1]");
    message(dates({"A::TRAD//20261227", "A::SETT//20261230"}));
    expectOutcome(run(7, settle), 0, "", "SW98 1 1 2 [2]");
    const Outcome refused = run(7, unknownTest);
    EXPECT_EQ(refused.result, 0);
    EXPECT_EQ(refused.text, "Cross Field Exit 7, invalid parameters passed");
  }
}

} // namespace
