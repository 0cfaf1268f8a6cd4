// The code-word subfield rules on fixture messages: the party field in option J (rule 1), the
// identification of a security (rule 3) and the bank code word of fields 57, 85, 87 and 88
// (rule 7), over the sample character sets.
#include "CodewordFixture.h"

#include <string>
#include <vector>

namespace {

using namespace rulex_test;

// Runs three code-word rules on single fields and compares the whole outcome: whether the check
// was carried out, whether the rule holds, and its text. The fixture's helpers first store the
// field's lines in message_ and then call rule() with a reference to the field, since the rules
// read the field from the message and go by the reference to decide whether they run at all. The
// table-driven tests give one outcome per case. The tests beside them use message_.reads and
// message_.failingReads to show where a rule reads nothing and what a failed read leads to.
const RuleOutcome holds{1, 1, HString()};

// The outcome of a check that was carried out and found the value wrong: fails(2503, {"/ABIC/"})
// is 1, 0 and text 2503 with /ABIC/ as its insert. A leading 0 instead of 1 marks a rule that does
// not apply to the field, which the tests below write out in full.
RuleOutcome fails(int number, std::vector<HString> inserts = {}) {
  return {1, 0, swiftText(number, std::move(inserts))};
}

class CodewordRulesTest : public CodewordTest {
protected:
  // The lines of data areas 1 to 5, subfield "1", of the field.
  void putLines(const std::string& field, const std::vector<const char*>& lines) {
    // Data areas count from 1 and the vector from 0, so the second line of SW57 is stored under
    // "KytMPBody SW57 1 0 2 1".
    for (std::size_t i = 0; i < lines.size(); ++i)
      message_.put("KytMPBody " + field + " 1 0 " + std::to_string(i + 1) + " 1", lines[i]);
  }
  // The rule receives just the first line as its value; the further lines reach it through
  // message_, so they must be stored before the call. An empty list passes "", because front() on
  // an empty vector is undefined.
  RuleOutcome partyJ(const char* field, const std::vector<const char*>& lines) {
    putLines(field, lines);
    return rule(1, lines.empty() ? "" : lines.front(), fieldReference(field));
  }
  RuleOutcome security(const std::vector<const char*>& lines) {
    putLines("SW35", lines);
    return rule(3, lines.size() > 1 ? lines[1] : "", fieldReference("SW35", 1, "1", 2));
  }
  // The value goes to subfield 2 of data area 1 and is also passed to the rule, so the message and
  // the argument agree.
  RuleOutcome bankCode(const char* field, const char* value) {
    message_.put("KytMPBody " + std::string(field) + " 1 0 1 2", value);
    return rule(7, value, fieldReference(field, 1, "2"));
  }
};

// The cases sit on both sides of each limit: a bank code of 8 or 11 characters or UKWN holds and
// one of 9 fails, /ACCT/ takes 34 characters but not 35, /USFW/ needs more than 8 and /USCH/ more
// than 5. With neither bank nor name, text 2505 names /ABIC/, so the bank is asked for before the
// name; field 83 asks for the name alone.
TEST_F(CodewordRulesTest, PartyFieldOptionJ) {
  struct Case {
    const char* name;
    const char* field;
    std::vector<const char*> lines;
    RuleOutcome outcome;
  } const cases[] = {
      {"only /SSIS/", "SW57", {"/SSIS/"}, holds},
      {"only /NETS/", "SW57", {"/NETS/"}, holds},
      {"/SSIS/ with text", "SW57", {"/SSIS/TEXT"}, fails(2505, {"/ABIC/"})},
      {"/SSIS/ beside a party", "SW57", {"/SSIS/", "/ABIC/ABCDUS33", "/NAME/BANK"}, fails(2504)},
      {"/SSIS/ alone in field 58", "SW58", {"/SSIS/"}, fails(2505, {"/ABIC/"})},
      {"unknown bank", "SW57", {"/ABIC/UKWN", "/NAME/A BANK"}, holds},
      {"bank and name", "SW86", {"/ABIC/ABCDUS33XXX/NAME/A BANK"}, holds},
      {"a code of 9", "SW57", {"/ABIC/ABCDUS33X", "/NAME/A BANK"}, fails(2503, {"/ABIC/"})},
      {"no name", "SW57", {"/ABIC/ABCDUS33"}, fails(2505, {"/NAME/"})},
      {"no bank and no name", "SW82", {"/CITY/PARIS"}, fails(2505, {"/ABIC/"})},
      {"field 83 needs no bank", "SW83", {"/NAME/A BANK", "/CITY/PARIS"}, holds},
      {"field 83 without name", "SW83", {"/CITY/PARIS"}, fails(2505, {"/NAME/"})},
      {"every code word",
       "SW88",
       {"/ABIC/ABCDUS33/NAME/A BANK", "/ACCT/1234/ADD1/STREET 1/ADD2/FLOOR 2",
        "/CITY/NEW YORK/USFW/123456789", "/USCH/123456/GBSC/654321", "/CLRC/CLEARING"},
       holds},
      {"/USFW/ of 8", "SW58", {"/ABIC/ABCDUS33/NAME/N", "/USFW/12345678"}, fails(2503, {"/USFW/"})},
      {"/USCH/ of 5", "SW58", {"/ABIC/ABCDUS33/NAME/N", "/USCH/12345"}, fails(2503, {"/USCH/"})},
      {"/ACCT/ of 35",
       "SW58",
       {"/ABIC/ABCDUS33/NAME/N", "/ACCT/12345678901234567890123456789012345"},
       fails(2503, {"/ACCT/"})},
      {"/ACCT/ of 34",
       "SW58",
       {"/ABIC/ABCDUS33/NAME/N", "/ACCT/1234567890123456789012345678901234"},
       holds},
      {"unknown code word", "SW58", {"/ABIC/ABCDUS33/NAME/N", "/XYZW/1"}, fails(2502, {"/XYZW/"})},
      {"name twice", "SW58", {"/ABIC/ABCDUS33/NAME/N", "/NAME/M"}, fails(2501, {"/NAME/"})},
      {"text first", "SW58", {"BANK", "/NAME/M"}, fails(2507, {"/NAME/"})},
      {"split code word", "SW58", {"/ABIC/ABCDUS33/NA", "ME/N"}, fails(2506)},
      {"no code word", "SW58", {"A BANK"}, fails(2502, {"A ..."})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines of an earlier case must not survive. "split code word" stores ME/N in data area 2 of
    // SW58, and "no code word" after it stores just data area 1, so without this the rule could
    // still find ME/N.
    message_.items.clear();
    EXPECT_EQ(partyJ(c.field, c.lines), c.outcome);
  }
}

TEST_F(CodewordRulesTest, PartyFieldOptionJRunsOnceAtItsFirstLineAndOnlyForItsFields) {
  // /XYZW/ is an unknown code word that would fail with text 2502 if it were judged. The two calls
  // that follow still hold, which shows that a reference to data area 2 or to subfield 2 ends the
  // rule before it reads.
  putLines("SW57", {"/XYZW/"});
  EXPECT_EQ(rule(1, "x", fieldReference("SW57", 1, "1", 2)), holds);
  EXPECT_EQ(rule(1, "x", fieldReference("SW57", 1, "2", 1)), holds);
  EXPECT_TRUE(message_.reads.empty());
  // Another field raises: the check is not carried out, with the rule's text.
  putLines("SW50", {"/NAME/A"});
  // The stored /NAME/A plays no part: option J in field 50 is outside rule 1, so the first value
  // is 0 and text 2500 carries the rule number.
  EXPECT_EQ(rule(1, "x", fieldReference("SW50")), (RuleOutcome{0, 0, swiftText(2500, {"1"})}));
  message_.failingReads.insert("SW57");
  // A failed read counts as carried out and not holding, unlike the wrong field above, which gives
  // 0 and 0.
  const RuleOutcome o = rule(1, "x", fieldReference("SW57"));
  EXPECT_EQ(o, (RuleOutcome{1, 0, HString()})) << "a failed read has no text of its own";
}

TEST_F(CodewordRulesTest, SecurityIdentification) {
  // Faults of the free description line are reported with this general text from the kytmp
  // messages, while faults of the code words use the SWIFT texts. So "50% BOND" gives this text,
  // but /ACLT/A on the same line gives 2507.
  const HString freeLine = getErrorMessage("kytmp", 2166, {"1", "35", "SWIFT"});
  struct Case {
    const char* name;
    std::vector<const char*> lines;
    RuleOutcome outcome;
  } const cases[] = {
      {"ISIN and a description", {"ISIN US0378331005", "APPLE INC", "/AEXP/991231/ACLT/A"}, holds},
      {"code words over two lines", {"ISIN X", "NAME", "/AEXP/991231", "/ACLT/A"}, holds},
      {"all code-word lines empty", {"ISIN X", "NAME", "", "", ""}, holds},
      {"ISIN and empty description", {"ISIN X", ""}, {1, 0, freeLine}},
      {"free line of blanks", {"ISIN X", "   "}, {1, 0, freeLine}},
      {"free line outside the set", {"ISIN X", "50% BOND"}, {1, 0, freeLine}},
      {"free line opening with a description code word",
       {"ISIN X", "/ACLT/A"},
       fails(2507, {"/ACLT/"})},
      {"free line opening with another code word", {"ISIN X", "/US/037833100%"}, holds},
      {"free line opening with two slashes", {"ISIN X", "//ANY"}, holds},
      {"bad date", {"ISIN X", "NAME", "/AEXP/991301"}, fails(2503, {"/AEXP/"})},
      {"two letters for one", {"ISIN X", "NAME", "/ACLT/AB"}, fails(2503, {"/ACLT/"})},
      {"a number", {"ISIN X", "NAME", "/ADIS/12,5/ASC/AB/APN/X1"}, holds},
      {"security type", {"ISIN X", "NAME", "/ASCT/CORP"}, holds},
      {"two security types", {"ISIN X", "NAME", "/ASCT/CORP,GOVT"}, fails(2503, {"/ASCT/"})},
      {"empty security type", {"ISIN X", "NAME", "/ASCT/"}, fails(2503, {"/ASCT/"})},
      {"unknown security type", {"ISIN X", "NAME", "/ASCT/XYZ"}, fails(2503, {"/ASCT/"})},
      {"identifier among descriptions", {"ISIN X", "NAME", "/AVAL/1"}, fails(2502, {"/AVAL/"})},
      {"text before the code words", {"ISIN X", "NAME", "TEXT/ACLT/A"}, fails(2507, {"/ACLT/"})},
      {"a repeated code word", {"ISIN X", "NAME", "/ACLT/A", "/ACLT/B"}, fails(2501, {"/ACLT/"})},
      // Without an ISIN, description line 1 identifies the security.
      {"identifier of 10", {"", "/ASICC/1234567890", "NAME", "/ACLT/A"}, holds},
      {"identifier of 11", {"", "/ASICC/12345678901", "NAME"}, fails(2503, {"/ASICC/"})},
      {"another identifier", {"", "/AVAL/123", "NAME"}, holds},
      {"a description code word first", {"", "/ACLT/A", "NAME"}, fails(2507, {"/ACLT/"})},
      {"an unknown code word first", {"", "/XYZ/A", "NAME"}, fails(2502, {"/XYZ/"})},
      {"two slashes first", {"", "//A", "NAME"}, fails(2502, {"//"})},
      {"text before the identifier", {"", "X/AVAL/1", "NAME"}, fails(2507, {"/AVAL/"})},
      {"no code word", {"", "NAME", "NAME"}, fails(2509, {"1", "/codeword/"})},
      {"identified, empty name line", {"", "/AVAL/1", ""}, {1, 0, freeLine}},
      // Without an ISIN the last line is no code-word line.
      {"only two code-word lines",
       {"", "/AVAL/1", "NAME", "/ACLT/A", "/ACLT/A"},
       fails(2501, {"/ACLT/"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases differ in length. "identifier of 10" stores /ACLT/A as its fourth line and
    // "identifier of 11" has three lines, so the old fourth line would otherwise still be in the
    // message.
    message_.items.clear();
    EXPECT_EQ(security(c.lines), c.outcome);
  }
}

TEST_F(CodewordRulesTest, SecurityIdentificationRunsOnceAtDescriptionLineOne) {
  // An empty description fails when it is judged at data area 2, so the two results of holds below
  // can only come from the rule not running there.
  putLines("SW35", {"ISIN X", ""});
  EXPECT_EQ(rule(3, "", fieldReference("SW35", 1, "1", 1)), holds);
  EXPECT_EQ(rule(3, "", fieldReference("SW35", 1, "2", 2)), holds);
  EXPECT_TRUE(message_.reads.empty());
  message_.failingReads.insert("SW35");
  EXPECT_EQ(rule(3, "", fieldReference("SW35", 1, "1", 2)), (RuleOutcome{1, 0, HString()}));
}

// A bank code of 8 or 11 zeros is the one outcome here that holds and still carries a text; 7
// zeros fail outright. The code words allowed depend on the field: ADTC is unknown in SW57 and
// accepted in SW85 with up to 5 characters, while ABNK is the reverse. ABIC without its second
// slash is no code word at all and gives 2509.
TEST_F(CodewordRulesTest, BankCodewordOfTheField) {
  struct Case {
    const char* field;
    const char* value; // subfield 2, behind its leading slash
    RuleOutcome outcome;
  } const cases[] = {
      {"SW57", "ABNK/ANYTHING AT ALL", holds},
      {"SW57", "ABIC/00000000", {1, 1, swiftText(2503, {"/ABIC/"})}}, // the text stays
      {"SW57", "ABIC/00000000000", {1, 1, swiftText(2503, {"/ABIC/"})}},
      {"SW57", "ABIC/0000000", fails(2503, {"/ABIC/"})},
      {"SW57", "ABIC/ABCDUS33XXX", holds},
      {"SW57", "ABIC/ABCDUS33X", fails(2503, {"/ABIC/"})},
      {"SW57", "ABIC", fails(2509, {"1", "/codeword/"})},
      {"SW57", "ADTC/12345", fails(2502, {"/ADTC/"})},
      {"SW85", "ADTC/12345", holds},
      {"SW85", "ADTC/123456", fails(2503, {"/ADTC/"})},
      {"SW87", "AFIN/123456", holds},
      {"SW87", "AFIN/1234567", fails(2503, {"/AFIN/"})},
      {"SW85", "AACT/X", fails(2502, {"/AACT/"})},
      {"SW85", "ABNK/X", fails(2502, {"/ABNK/"})},
      {"SW88", "AACT/ACCOUNT 1", holds},
      {"SW88", "AACT/", fails(2503, {"/AACT/"})},
      {"SW88", "AFFCT/1234567890123456789012345678", holds},
      {"SW88", "AFFCT/12345678901234567890123456789", fails(2503, {"/AFFCT/"})},
      {"SW88", "ABIC/ABCDUS33", holds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.value);
    EXPECT_EQ(bankCode(c.field, c.value), c.outcome);
  }
}

TEST_F(CodewordRulesTest, BankCodewordRunsAtSubfieldTwoOfItsFields) {
  // Subfield 1, and data area 2 in the next call, are not the place where rule 7 runs, so it holds
  // without a read even though the value is empty.
  EXPECT_EQ(rule(7, "", fieldReference("SW57", 1, "1")), holds);
  EXPECT_EQ(rule(7, "", fieldReference("SW57", 1, "2", 2)), holds);
  EXPECT_TRUE(message_.reads.empty());
  // SW58 is a party field for rule 1 but not for rule 7, so the check is not carried out and text
  // 2500 names rule 7.
  EXPECT_EQ(bankCode("SW58", "ABIC/ABCDUS33"), (RuleOutcome{0, 0, swiftText(2500, {"7"})}));
  message_.failingReads.insert("SW57");
  EXPECT_EQ(rule(7, "", fieldReference("SW57", 1, "2")), (RuleOutcome{1, 0, HString()}));
}

} // namespace
