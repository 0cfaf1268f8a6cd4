// Rules 2 and 15 on whole messages: the code word 23 across the orders of RS 1, and the generic
// code words of 22F (and the dates of 98) across their own sequences.
#include "CrossFieldRuleFixture.h"

namespace {

using namespace rulex_test;

// The orders of RS 1, each with its code word 23 unless it is empty.
std::vector<std::string> orders(const std::vector<std::string>& codes) {
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    fields.push_back("21:O" + std::to_string(i + 1));
    if (!codes[i].empty()) fields.push_back("23:" + codes[i]);
  }
  return fields;
}

std::vector<std::string> codeWordRule(const std::string& mode,
                                      const std::vector<std::string>& more = {}) {
  std::vector<std::string> lines{"SW23", "1", "1", "1", "RS1", mode};
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST_F(CrossFieldRuleTest, CodeWordPairsRepeatsAndOrderAcrossTheOccurrences) {
  struct Case {
    std::vector<std::string> codes;
    std::vector<std::string> control;
    int holds;
    std::string text; // empty: none
    std::string at;   // empty: not looked at
  } const cases[] = {
      // No or one occurrence holds without a read, in every mode.
      {{}, codeWordRule("NORMAL", {"CRED,CRED"}), 1, "", " 0 0 "},
      {{"CRED"}, codeWordRule("NORMAL", {"CRED,CRED"}), 1, "", " 0 0 "},
      {{"CRED"}, codeWordRule("NONREP"), 1, "", " 0 0 "},
      {{"SSTD"}, codeWordRule("ORDER", {"CRED", "SSTD"}), 1, "", " 0 0 "},
      // The pair's second word before its first: the failure points at the second.
      {{"SPRI", "XXXX", "CRED"},
       codeWordRule("NORMAL", {"SSTD,SPRX", "CRED,SPRI"}),
       0,
       swift(2586, {"SW23", "CRED,SPRI"}),
       "SW23 1 1 1 [1]"},
      {{"CRED", "CRED", "CRED"}, codeWordRule("NORMAL", {"CRED,SPRI"}), 1, "", ""},
      {{"CRED", "SPRI"},
       codeWordRule("NORMAL", {"CRED,CRED"}),
       0,
       swift(2586, {"SW23", "CRED,CRED"}),
       "SW23 1 1 1 [1]"},
      // A repeated code word fails where it repeats, unless it is exempted.
      {{"CRED", "CRED"},
       codeWordRule("NONREP"),
       0,
       swift(2586, {"SW23", "CRED,CRED"}),
       "SW23 1 1 1 [2]"},
      {{"CRED", "CRED"}, codeWordRule("NONREP-CRED"), 1, "", ""},
      {{"SPRI", "CRED", "CRED", "SPRI"}, codeWordRule("NONREP-SSTD-CRED-SPRI"), 1, "", ""},
      {{"SPRI", "CRED", "SPRI"},
       codeWordRule("NONREP-SSTD-CRED"),
       0,
       swift(2586, {"SW23", "SPRI,SPRI"}),
       "SW23 1 1 1 [3]"},
      // Absent code words read as empty, and repeat.
      {{"", ""}, codeWordRule("NONREP"), 0, swift(2586, {"SW23", ","}), "SW23 1 1 1 [2]"},
      {{"", ""}, codeWordRule("NONREP-"), 1, "", ""},
      // Repeats and unlisted words keep the order; a word after a later one breaks it.
      {{"CRED", "CRED", "XXXX", "SSTD"},
       codeWordRule("ORDER", {"CRED", "SPRI", "SSTD"}),
       1,
       "",
       ""},
      {{"CRED", "SSTD", "SPRI"},
       codeWordRule("ORDER", {"CRED", "SPRI", "SSTD"}),
       0,
       swift(2507, {"SPRI"}),
       "SW23 1 1 1 [3]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.codes) + " " + testing::PrintToString(c.control));
    message(orders(c.codes));
    expectOutcome(run(2, c.control), c.holds, c.text, c.at);
  }
}

// Reads that fail name what they read; the sequence's query leaves the caller's reference.
TEST_F(CrossFieldRuleTest, CodeWordRuleReadsThatFailAreNotCarriedOut) {
  message(orders({"CRED", "SPRI"}));
  Outcome o = run(2, {"SW99", "1", "1", "1", "RS1", "NORMAL"});
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(o.text, kytmp(2146, {"3", "SW99", "1", "1"}));
  EXPECT_EQ(where(o.at), "SW99 1 1 1 [1]");
  o = run(2, {"SW23", "1", "1", "1", "RS9", "NORMAL"});
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.text, kytmp(2146, {"3", "rs", "0", ""}));
  EXPECT_EQ(where(o.at), " 0 0 ");
}

std::vector<std::string> indicators(const std::vector<std::string>& values) {
  std::vector<std::string> fields;
  for (const std::string& v : values) fields.push_back("22F::" + v);
  return fields;
}

TEST_F(CrossFieldRuleTest, GenericCodeWordsMustBeTheCombination) {
  const std::vector<std::string> formAndTrade{"SW22",      "1",      "1",    "3",
                                              "FORM,TRCA", "NORMAL", "BEAR", "AGEN"};
  const std::string combination = swift(2709, {"SW22::[FORM,TRCA]", "BEAR,AGEN"});
  struct Case {
    std::vector<std::string> indicators;
    int holds;
    std::string at; // where a failure points
  } const cases[] = {
      {{"FORM//XXXX"}, 1, ""},
      {{"TRCA//AGEN", "FORM//BEAR"}, 1, ""},
      {{"FORM//BEAR", "OTHR//XXXX"}, 1, ""},
      // A missing code word: the last read; one too many: the last read as well.
      {{"FORM//BEAR", "TRCA//BEAR"}, 0, "SW22 1 1 3 [2]"},
      {{"FORM//BEAR", "TRCA//AGEN", "FORM//BEAR"}, 0, "SW22 1 1 3 [3]"},
      // A code word not of the combination: its own occurrence.
      {{"FORM//XXXX", "TRCA//AGEN", "OTHR//XXXX"}, 0, "SW22 1 1 3 [1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.indicators));
    message(indicators(c.indicators));
    expectOutcome(run(15, formAndTrade), c.holds, c.holds ? "" : combination, c.at);
  }

  // Only occurrences whose data source scheme is there are collected.
  message(indicators({"FORM/SCHM/BEAR", "TRCA//AGEN"}));
  EXPECT_EQ(run(15, {"SW22", "1", "1", "2", "FORM,TRCA", "NORMAL", "SCHM", "OTHR"}).holds, 1);
}

// A letter option filters the occurrences, and names the field in the text only when it is one.
TEST_F(CrossFieldRuleTest, GenericCodeWordOccurrencesOfOtherLettersAreNotCollected) {
  message({"98A::SETT//20261231", "98C::TRAD//20261227093000", "98A::TRAD//20261230"});
  Outcome o = run(15, {"SW98-A", "1", "1", "2", "TRAD", "NORMAL", "20261227"});
  EXPECT_EQ(o.holds, 1) << o.text;
  o = run(15, {"SW98-A", "1", "1", "2", "SETT,TRAD", "NORMAL", "20261231", "20261227"});
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(o.text, swift(2709, {"SW98A::[SETT,TRAD]", "20261231,20261227"}));
  EXPECT_EQ(where(o.at), "SW98 1 1 2 [3]");
  o = run(15, {"SW98-AC", "1", "1", "2", "TRAD", "NORMAL", "20261227", "20261230"});
  EXPECT_EQ(o.holds, 1) << o.text;
  o = run(15, {"SW98-AC", "1", "1", "2", "TRAD", "NORMAL", "20261227"});
  EXPECT_EQ(o.text, swift(2709, {"SW98::TRAD", "20261227"}));
}

} // namespace
