// Rule 9 on whole messages: the chain of the qualifiers of 98 over RS 3, and of the currencies
// of 71F over RS 2 in every order of RS 1.
#include "CrossFieldRuleFixture.h"

namespace {

using namespace rulex_test;

TEST_F(CrossFieldRuleTest, EachQualifierOfTheChainNeedsTheNextOne) {
  const std::vector<std::string> chain{"SW98", "1", "1", "1", "PREP TRAD SETT", ""};
  const auto missing = [](const char* absent, const char* found) {
    return swift(2527, {HString("SW98 ") + absent, HString("SW98 ") + found});
  };
  struct Case {
    std::vector<std::string> qualifiers;
    std::string text;
  } const cases[] = {
      {{"PREP", "TRAD", "SETT"}, ""},
      {{"SETT", "TRAD", "PREP"}, ""},
      {{"PREP", "TRAD"}, missing("SETT", "TRAD")},
      {{"PREP"}, missing("TRAD", "PREP")},
      {{"OTHR", "TRAD"}, missing("SETT", "TRAD")},
      {{"SETT"}, ""},
      {{"OTHR"}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.qualifiers));
    std::vector<std::string> fields;
    for (const std::string& q : c.qualifiers) fields.push_back("98A::" + q + "//20261231");
    message(fields);
    const Outcome o = run(9, chain);
    EXPECT_EQ(o.result, 1) << o.text;
    EXPECT_EQ(o.holds, c.text.empty() ? 1 : 0);
    EXPECT_EQ(o.text, c.text);
    // A failure points at the first occurrence.
    if (!c.text.empty()) {
      EXPECT_EQ(where(o.at), "SW98 1 1 1 [1]");
    }
  }
  // A chain of one word, or none, never fails; only whole words count.
  message({"98A::PREP//20261231"});
  EXPECT_EQ(run(9, {"SW98", "1", "1", "1", "PREP", "x"}).holds, 1);
  EXPECT_EQ(run(9, {"SW98", "1", "1", "1", "", "x"}).holds, 1);
  message({"21:XA B", "21:AB"});
  EXPECT_EQ(run(9, {"SW21", "1", "1", "1", "A XA", ""}).holds, 1);
  EXPECT_EQ(run(9, {"SW21", "1", "1", "1", "B GBP", ""}).holds, 0);
}

// The values of every occurrence of the enclosing sequence form one chain.
TEST_F(CrossFieldRuleTest, TheChainRunsOverEveryOccurrenceOfTheEnclosingSequence) {
  message({"21:O1", "71F:EUR1,", "21:O2", "71F:CHF1,", "71F:USD2,"});
  Outcome o = run(9, {"SW71", "1", "1", "1", "EUR USD", "", "RS1"});
  EXPECT_EQ(o.holds, 1) << o.text;
  o = run(9, {"SW71", "1", "1", "1", "USD GBP", "", "RS1"});
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(o.text, swift(2527, {"SW71 GBP", "SW71 USD"}));
  EXPECT_EQ(where(o.at), "SW71 1 1 1 [2,1]");
  // Without occurrences nothing is read.
  message({});
  o = run(9, {"SW71", "1", "1", "1", "USD GBP", "", "RS1"});
  EXPECT_EQ(o.holds, 1);
  EXPECT_EQ(where(o.at), "rs 1 1 ");
}

} // namespace
