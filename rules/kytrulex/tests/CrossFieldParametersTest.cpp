// Control data that the cross-field rules over repeatable sequences refuse, before they read
// anything: the check is not carried out, with the invalid-parameters text of the rule.
#include "CrossFieldRuleFixture.h"

namespace {

using namespace rulex_test;

// The addition is joined on without a separator, so it brings its own punctuation: invalid(2, ".
// Test = order") gives "Cross Field Exit 2, invalid parameters passed. Test = order".
std::string invalid(int rule, const std::string& addition = "") {
  return "Cross Field Exit " + std::to_string(rule) + ", invalid parameters passed" + addition;
}

// The rows go through the form of each rule's control data: too few or too many lines, a letter or
// nothing where a number belongs, a malformed RS name, an unknown keyword, or keywords that do not
// go together. Upper and lower case matter, as "rs1" and "order" are refused, and so do blanks, as
// " EQUAL" is refused for rule 8.
TEST_F(CrossFieldRuleTest, ControlDataOfTheWrongFormIsRefused) {
  struct Case {
    int rule;
    // Each entry becomes one line, because run() ends every one with CR LF. The number of entries
    // is therefore part of the test: rule 12 refuses both the single line "7" and the three lines
    // "7", "ANY", "X". An empty string is a line that is present but blank, which is not the same
    // as leaving it out.
    std::vector<std::string> lines;
    // The whole text is compared. In this table only rules 2 and 15 add the value they object to,
    // and only for some faults: a malformed RS name in rule 2 gets the plain text, an unknown test
    // word is quoted after "Test = ".
    std::string text;
  } const cases[] = {
      // Code-word combinations.
      {2, {"SW23", "1", "1", "1", "RS1"}, invalid(2)},
      {2, {"SW23", "A", "1", "1", "RS1", "NORMAL"}, invalid(2)},
      {2, {"SW23", "1", "", "1", "RS1", "NORMAL"}, invalid(2)},
      {2, {"SW23", "1", "1", "1", "RS", "NORMAL"}, invalid(2)},
      {2, {"SW23", "1", "1", "1", "R1", "NORMAL"}, invalid(2)},
      {2, {"SW23", "1", "1", "1", "rs1", "NORMAL"}, invalid(2)},
      {2, {"SW23", "1", "1", "1", "RS1X", "NORMAL"}, invalid(2)},
      {2, {"SW23", "1", "1", "1", "RS1", "order"}, invalid(2, ". Test = order")},
      {2, {"SW23", "1", "1", "1", "RS1", "", "CRED,SPRI"}, invalid(2, ". Test = ")},
      {2, {"SW23", "1", "1", "1", "RS1", "NONREP", "CRED SPRI"}, invalid(2, ". CRED SPRI")},
      {15, {"SW22", "1", "1", "3", "FORM"}, invalid(15)},
      {15, {"SW22", "1", "x", "3", "FORM", "NORMAL", "BEAR"}, invalid(15)},
      {15, {"SW22", "1", "1", "3", "FORM", "ORDER", "BEAR"}, invalid(15, ". Test = ORDER")},
      {15, {"SW22", "1", "1", "3", "FORM", "NORMAL"}, invalid(15)},
      // The generic field.
      {7, {"SW98", "1", "1", "2", "SETT"}, invalid(7)},
      {7, {"SW98", "1", "1", "2 3", "SETT", "PRESENT"}, invalid(7)},
      {7, {"SW98", "1", "1", "2", "SETT", "PRESENT", "RS1", "X"}, invalid(7)},
      {7, {"SW98", "1", "1", "2", "SETT", "FOUND"}, invalid(7)},
      {7, {"SW98", "1", "1", "2,3", "SETT", "PRESENT,ANYLITERAL", "X"}, invalid(7)},
      {7, {"SW98", "1", "1", "2,3", "SETT", "LITERAL LITERAL-OCC", "X Y", ">1"}, invalid(7)},
      {7, {"SW98", "1", "1", "2", "SETT", "LITERAL"}, invalid(7)},
      {7, {"SW98", "1", "1", "2", "SETT", "LITERAL", "X Y"}, invalid(7)},
      {7, {"SW98", "1", "1", "2", "SETT", "ANYLITERAL", "X", "RS1", "Y"}, invalid(7)},
      {7, {"SW98", "1", "1", "2", "SETT", "LITERAL-OCC", "X"}, invalid(7)},
      {7, {"SW98", "1", "1", "2", "SETT", "LITERAL-OCC", "X", "="}, invalid(7)},
      {7, {"SW98", "1", "1", "2", "SETT", "LITERAL-OCC", "X", "#1"}, invalid(7)},
      {7, {"SW98", "1", "1", "2", "SETT", "LITERAL-OCC", "X", ">A"}, invalid(7)},
      {7, {"SW98", "1", "1", "2", "SETT", "LITERAL-OCC", "X,Y", ">1"}, invalid(7)},
      {7, {"SW98", "B", "1", "2", "SETT", "PRESENT"}, invalid(7)},
      {7, {"SW98", "1", "1", "2", "SETT", "PRESENT", "XS1"}, invalid(7)},
      {7, {"SW98", "1", "1", "2", "SETT", "LITERAL", "X", "RS"}, invalid(7)},
      // The qualifier order.
      {9, {"SW98", "1", "1", "1", "PREP TRAD"}, invalid(9)},
      {9, {"SW98", "1", "1", "1", "PREP TRAD", "", "RS1", "X"}, invalid(9)},
      {9, {"SW98", "1", "1", "1", "PREP TRAD", "", "XS1"}, invalid(9)},
      {9, {"SW98", "1", "A", "1", "PREP TRAD", ""}, invalid(9)},
      // Subfields across occurrences: too few lines are counted before any is read.
      {8, {"SW23", "1", "1", "1"}, invalid(8)},
      {8, {"SW23", "1", "1", "1", "*"}, invalid(8)},
      {8, {"SW23", "1", "1", "1", "*", "DIFFERENT", "RS1", "X"}, invalid(8)},
      {8, {"SW23", "1", "1", "1", "*", " EQUAL"}, invalid(8)},
      {8, {"SW23", "1", "1", "1", "*", "SAME"}, invalid(8)},
      {8, {"SW23", "1", "1", "1", "*", "ANY EQUAL"}, invalid(8)},
      {8, {"SW23", "X", "1", "1", "*", "EQUAL"}, invalid(8)},
      {8, {"SW23", "1", "1", "1", "(SW21-1-1-1-XX)", "EQUAL"}, invalid(8)},
      {8, {"SW23", "1", "1", "1", "(SW21-A-1-1-CU)", "EQUAL"}, invalid(8)},
      {8, {"SW23", "1", "1", "1", "(SW21--1-1-CU)", "EQUAL"}, invalid(8)},
      {8, {"SW23", "1", "1", "1", "(SW21-1-1-CU)", "EQUAL"}, invalid(8)},
      {8, {"SW23", "1", "1", "1", "*", "EQUAL", "RSX"}, invalid(8)},
      // Sequence presence.
      {3, {"SW23", "1", "1", "1"}, invalid(3)},
      {3, {"SW23", "1", "1", "1", "CRED", "X"}, invalid(3)},
      {3, {"SW23", "A", "1", "1", "CRED"}, invalid(3)},
      {12, {"7"}, invalid(12)},
      {12, {"7", "ANY", "X"}, invalid(12)},
      {12, {"S7", "ANY"}, invalid(12)},
      {13, {"7", "ANY"}, invalid(13)},
      {13, {"7", "", "ANY"}, invalid(13)},
      {5, {"RS2"}, invalid(5)},
      {5, {"RS2", "71F", "X"}, invalid(5)},
      {5, {"rs2", "71F"}, invalid(5)},
      {5, {"RS", "71F"}, invalid(5)},
      {5, {"R", "71F"}, invalid(5)},
  };
  // One message serves the whole table. It does contain SW23 and SW98, which many of the rows
  // name, so for those a refusal cannot be put down to a field that is absent.
  message({"21:O1", "23:CRED", "98A::SETT//20261231"});
  for (const Case& c : cases) {
    // Rule numbers repeat from row to row, so the trace prints the control lines too; without them
    // a failure could not be tied to its row.
    SCOPED_TRACE(std::to_string(c.rule) + " " + testing::PrintToString(c.lines));
    // The caller's reference has no field name, only occurrence 1, which makes any change to it by
    // a refused rule visible below.
    const Outcome o = run(c.rule, c.lines, within({1}));
    EXPECT_EQ(o.result, 0);
    // run() sets this to 7 before the call, so the 0 was written by the rule: a refusal reports
    // "does not hold" as well as "not carried out".
    EXPECT_EQ(o.holds, 0);
    EXPECT_EQ(o.text, c.text);
    // This is the caller's reference unchanged: the leading blank follows the empty name, the two
    // zeros are position and data area, and the double blank surrounds the empty subfield.
    EXPECT_EQ(where(o.at), " 0 0  [1]");
  }
}

} // namespace
