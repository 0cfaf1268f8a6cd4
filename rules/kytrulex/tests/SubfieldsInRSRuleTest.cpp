// Rule 8 on whole messages: the code word 23 and the reference 21 of the orders of RS 1, the
// dates of 98 over RS 3, and the currencies of 71F over RS 2 in every order.
#include "CrossFieldRuleFixture.h"

namespace {

using namespace rulex_test;

std::vector<std::string> orders(const std::vector<std::pair<std::string, std::string>>& list) {
  std::vector<std::string> fields;
  for (const auto& [reference, code] : list) {
    fields.push_back("21:" + reference);
    if (!code.empty()) fields.push_back("23:" + code);
  }
  return fields;
}

TEST_F(CrossFieldRuleTest, SubfieldValuesComparedAmongTheOccurrences) {
  struct Case {
    std::vector<std::string> fields;
    std::vector<std::string> control;
    int holds;
    std::string at;
  } const cases[] = {
      {orders({{"O1", "CRED"}, {"O2", "SPRI"}}),
       {"SW23", "1", "1", "1", "*", "DIFFERENT"},
       1,
       "SW23 1 1 1 [2]"},
      {orders({{"O1", "CRED"}, {"O2", "SPRI"}, {"O3", "CRED"}}),
       {"SW23", "1", "1", "1", "*", "DIFFERENT"},
       0,
       "SW23 1 1 1 [3]"},
      // With "*" an absent field takes part, empty.
      {orders({{"O1", ""}, {"O2", ""}}),
       {"SW23", "1", "1", "1", "*", "DIFFERENT"},
       0,
       "SW23 1 1 1 [2]"},
      // One selected occurrence has no pair; none selected holds.
      {orders({{"O1", "CRED"}}), {"SW23", "1", "1", "1", "*", "EQUAL ANY"}, 0, "SW23 1 1 1 [1]"},
      {orders({{"O1", "CRED"}, {"O2", "CRED"}}),
       {"SW23", "1", "1", "1", "NONE", "DIFFERENT"},
       1,
       "SW23 1 1 1 [2]"},
      // The words select by the first subfield, the qualifier.
      {{"98A::SETT//20261231", "98A::PREP//20261201", "98A::TRAD//20261231"},
       {"SW98", "1", "1", "2", "SETT TRAD", "EQUAL"},
       1,
       "SW98 1 1 2 [3]"},
      {{"98A::SETT//20261231", "98A::PREP//20261201", "98A::TRAD//20261230"},
       {"SW98", "1", "1", "2", "SETT TRAD", "EQUAL"},
       0,
       "SW98 1 1 2 [3]"},
      // ANY alone asks for one pair; "ANY " with a blank is no ANY; two blanks before it are.
      {{"98A::SETT//20261231", "98A::PREP//20261201", "98A::TRAD//20261231"},
       {"SW98", "1", "1", "2", "*", "EQUAL ANY"},
       1,
       "SW98 1 1 2 [3]"},
      {{"98A::SETT//20261231", "98A::PREP//20261201", "98A::TRAD//20261231"},
       {"SW98", "1", "1", "2", "*", "EQUAL ANY "},
       0,
       "SW98 1 1 2 [2]"},
      {{"98A::SETT//20261231", "98A::PREP//20261201", "98A::TRAD//20261231"},
       {"SW98", "1", "1", "2", "*", "  EQUAL  ANY"},
       1,
       "SW98 1 1 2 [3]"},
      {{"98A::SETT//20261231", "98A::PREP//20261201"},
       {"SW98", "1", "1", "2", "*", "DIFFERENT ANY"},
       1,
       "SW98 1 1 2 [2]"},
      // Only the letter options named take part; a field without one never does.
      {{"98A::SETT//20261231", "98C::SETT//20261230093000", "98A::TRAD//20261231"},
       {"SW98-A", "1", "1", "2", "*", "EQUAL"},
       1,
       "SW98 1 1 2 [3]"},
      {{"98A::SETT//20261231", "98C::SETT//20261230093000"},
       {"SW98-AC", "1", "1", "2", "*", "EQUAL"},
       0,
       "SW98 1 1 2 [2]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.fields) + " " + testing::PrintToString(c.control));
    message(c.fields);
    expectOutcome(run(8, c.control), c.holds, "", c.at);
  }
}

// An empty first subfield is no word of the list.
TEST_F(CrossFieldRuleTest, AnEmptyFirstSubfieldTakesPartOnlyForEveryOccurrence) {
  message(orders({{"O1", ""}, {"O2", ""}}));
  EXPECT_EQ(run(8, {"SW23", "1", "1", "1", "  ", "DIFFERENT"}).holds, 1);
  EXPECT_EQ(run(8, {"SW23", "1", "1", "1", "*", "DIFFERENT"}).holds, 0);
  // A line 1 that ends in "-" is the field's whole name, which the message does not have.
  const Outcome o = run(8, {"SW23-", "1", "1", "1", "*", "DIFFERENT"});
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.text, kytmp(2146, {"3", "SW23-", "1", "1"}));
  EXPECT_EQ(where(o.at), "SW23- 1 1 1 [1]");
}

TEST_F(CrossFieldRuleTest, SubfieldValuesComparedWithAnotherField) {
  const std::vector<std::string> sameOrder{"SW23", "1", "1", "1", "(SW21-1-1-1-CU)", "DIFFERENT"};
  message(orders({{"O1", "CRED"}, {"SPRI", "SPRI"}}));
  Outcome o = run(8, sameOrder);
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(where(o.at), "SW23 1 1 1 [2]");
  message(orders({{"O1", "CRED"}, {"O2", "CRED"}}));
  EXPECT_EQ(run(8, sameOrder).holds, 1);

  // The other field outside the sequence, read once.
  const std::vector<std::string> outside{"SW21", "1", "1", "1", "(SW77-1-1-1-EX)", "DIFFERENT"};
  message({"77:O2", "21:O1", "21:O2"});
  o = run(8, outside);
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(where(o.at), "SW21 1 1 1 [2]");
  // Without it each occurrence goes to the list, whose one word selects none of them.
  message({"21:O2", "21:O2"});
  EXPECT_EQ(run(8, outside).holds, 1);
  EXPECT_EQ(run(8, {"SW21", "1", "1", "1", "(SW77-1-1-1-EX)", "EQUAL ANY"}).holds, 0);
  // The other field of a reference that does not exist cannot be read.
  o = run(8, {"SW21", "1", "1", "1", "(SW99-1-1-1-EX)", "EQUAL"});
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.text, kytmp(2146, {"3", "SW99", "1", "1"}));
  EXPECT_EQ(where(o.at), " 0 0 ");
}

// Values of one outer occurrence are compared with those of the next.
TEST_F(CrossFieldRuleTest, SubfieldValuesComparedAcrossTheOuterOccurrences) {
  message({"21:O1", "71F:EUR1,", "71F:USD2,", "21:O2", "71F:EUR3,"});
  Outcome o = run(8, {"SW71", "1", "1", "1", "*", "DIFFERENT", "RS1"});
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(where(o.at), "SW71 1 1 1 [2,1]");
  EXPECT_EQ(run(8, {"SW71", "1", "1", "2", "*", "DIFFERENT", "RS1"}).holds, 1);
  // RS 0 is no outer sequence: the field is then read without its outer level.
  o = run(8, {"SW71", "1", "1", "1", "*", "DIFFERENT", "RS0"});
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.text, kytmp(2146, {"4", "SW71", "1", "1"}));
  EXPECT_EQ(where(o.at), "SW71 1 1 1 [1]");
  // An outer sequence without occurrences compares nothing.
  message({});
  EXPECT_EQ(run(8, {"SW71", "1", "1", "1", "*", "EQUAL", "RS1"}).holds, 1);
  EXPECT_EQ(run(8, {"SW71", "1", "1", "1", "*", "EQUAL ANY", "RS1"}).holds, 0);
}

} // namespace
