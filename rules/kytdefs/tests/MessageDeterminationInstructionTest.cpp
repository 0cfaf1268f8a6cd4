// Determination programs: each instruction over a table of texts with the outcomes 0 error,
// 1 ran to its end and 2 not applicable; the results they leave; jumps validated when read and
// stopped when they never end.
#include "DeterminationFixture.h"

#include <kytdefs/MessageDeterminationInstructionList.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytcheck/CheckList.h>

#include <map>
#include <string>

namespace {

using namespace det;

using ResultTexts = std::map<std::string, std::string>;

// The list becomes a map from id to text, so a case compares all its results in one step and their
// order in the list plays no part. Scan results are compared as text as well: a match at position
// 4 reads "4" and no match reads "0".
ResultTexts texts(const DKeyStringResultList& results) {
  ResultTexts out;
  for (const DKeyStringResult& r : results) out[r.id().std()] = r.text().std();
  return out;
}

// One program, the text it runs over and what it must leave behind. The error member is nullptr
// for outcomes 1 and 2, so it may be used only once the outcome is known to be 0.
struct ProgramCase {
  const char* name;
  // Jump targets count these from 0. A target equal to the number of instructions is allowed and
  // ends the program; a higher one is refused when the record is read.
  std::vector<RuleRecordBuilder> instructions;
  const char* networkText;
  int outcome;
  ResultTexts results; // for outcomes 1 and 2
  const char* error;   // the message that starts the error text for outcome 0
};

// A loop that finds every "X" and keeps what follows the last one in L, ending when none is left.
std::vector<RuleRecordBuilder> lastX(bool withExit) {
  // With the exit, "aXbXcXd" gives P the values 2, 4 and 6, and the last cut takes positions 6 to
  // 7, "Xd". The scan from 7 then finds nothing, P becomes 0 and the loop is left. Position
  // expressions put the operator last, so P, 1, + means P + 1. Starting one past the last match is
  // what moves the scan forward; starting at P would find the same "X" again.
  std::vector<RuleRecordBuilder> p{
      literal("P", "0"),
      label("again"),
      scan("P", 1, "", position({{1, "P"}, {0, "1"}, {2, "+"}}), "X"),
  };
  // Without the exit the scan starts again at 1 once nothing is left.
  if (withExit) {
    // Index 6 is the label "end" added last, with the literal as index 0, so an instruction added
    // or removed in between changes this number. The test has to come before the cut: with P at 0
    // the cut would start at 0 and fail with KYT2218E.
    p.push_back(ifScan("P", 0, at(0), 0, 6));
    // Each pass replaces L, because a later result takes the place of one with the same id. After
    // the loop only the cut of the last match is left.
    p.push_back(data("L", 1, "", position({{1, "P"}}), position({{1, "P"}, {0, "1"}, {2, "+"}})));
  }
  // Comparison 4 holds when P is 0 or more, which is true on every pass, so this is an
  // unconditional jump back to the label at index 1. A jump to index 0 would set P to "0" again
  // and find the first "X" each time.
  p.push_back(ifScan("P", 4, at(0), 0, 1));
  if (withExit) p.push_back(label("end"));
  return p;
}

// Positions count from 1 and both ends are included: a cut from 3 to 5 of "ABCD" gives "CD" and
// one blank. Source 1 reads the network text and source 0 the result with the given id. The last
// two arguments of a condition are the action and the jump target: action 1 declares the rule not
// applicable and ignores the target, action 0 jumps to it. The comparisons 0 to 5 are shown by
// "each comparison", where S is 3 and every operand is chosen so that the condition fails.
const ProgramCase programCases[] = {
    {"no instructions apply at once", {}, "ABC", 1, {}, nullptr},
    {"data from the network text pads past its end",
     {cut("T", 3, 5)},
     "ABCD",
     1,
     {{"T", "CD "}},
     nullptr},
    {"data of one character", {cut("T", 2, 2)}, "ABCD", 1, {{"T", "B"}}, nullptr},
    {"data wholly past the text is blank", {cut("T", 9, 10)}, "ABCD", 1, {{"T", "  "}}, nullptr},
    {"literal data", {literal("T", "103")}, "", 1, {{"T", "103"}}, nullptr},
    {"data from an earlier result",
     {cut("A", 1, 4), data("B", 0, "A", at(2), at(3))},
     "WXYZ",
     1,
     {{"A", "WXYZ"}, {"B", "XY"}},
     nullptr},
    {"data replacing its own source",
     {cut("A", 1, 4), data("A", 0, "A", at(2), at(3))},
     "WXYZ",
     1,
     {{"A", "XY"}},
     nullptr},
    {"a later result replaces one of the same id",
     {literal("T", "one"), literal("T", "two")},
     "",
     1,
     {{"T", "two"}},
     nullptr},
    {"data starting at 0", {cut("T", 0, 3)}, "ABCD", 0, {}, "KYT2218E"},
    {"data ending before its start", {cut("T", 3, 2)}, "ABCD", 0, {}, "KYT2219E"},
    {"data from a missing result", {data("B", 0, "A", at(1), at(2))}, "ABCD", 0, {}, "KYT2220E"},
    {"data from a scan result",
     {scan("S", 1, "", at(1), "B"), data("B", 0, "S", at(1), at(1))},
     "ABCD",
     0,
     {},
     "KYT2220E"},
    {"data far past any text", {cut("T", 1, 2000000000)}, "ABCD", 0, {}, "KYT2248E"},
    {"a failing position expression",
     {data("T", 1, "", position({{1, "nothing"}}), at(2))},
     "ABCD",
     0,
     {},
     "KYT2216E"},
    {"scan finds the first occurrence at or after its start",
     {scan("S", 1, "", at(3), "AB")},
     "ABCABC",
     1,
     {{"S", "4"}},
     nullptr},
    {"scan finds nothing", {scan("S", 1, "", at(1), "Q")}, "ABCABC", 1, {{"S", "0"}}, nullptr},
    {"scan starting past the text",
     {scan("S", 1, "", at(99), "A")},
     "ABC",
     1,
     {{"S", "0"}},
     nullptr},
    {"scan in an earlier result",
     {cut("A", 3, 6), scan("S", 0, "A", at(1), "C")},
     "ABCDEC",
     1,
     {{"A", "CDEC"}, {"S", "1"}},
     nullptr},
    {"scan starting at 0", {scan("S", 1, "", at(0), "A")}, "ABC", 0, {}, "KYT2218E"},
    {"scan in a missing result", {scan("S", 0, "A", at(1), "A")}, "ABC", 0, {}, "KYT2220E"},
    {"if on a scan that found nothing declares the rule not applicable",
     {scan("S", 1, "", at(1), "{2:O"), ifScan("S", 0, at(0), 1, 0), literal("T", "after")},
     "{1:F01}{2:I103}",
     2,
     {{"S", "0"}},
     nullptr},
    {"if not holding goes on",
     {scan("S", 1, "", at(1), "{2:I"), ifScan("S", 0, at(0), 1, 0), literal("T", "after")},
     "{1:F01}{2:I103}",
     1,
     {{"S", "8"}, {"T", "after"}},
     nullptr},
    {"each comparison",
     {scan("S", 1, "", at(1), "C"), ifScan("S", 1, at(3), 1, 0), ifScan("S", 2, at(3), 1, 0),
      ifScan("S", 5, at(3), 1, 0), ifScan("S", 3, at(2), 1, 0), ifScan("S", 4, at(4), 1, 0),
      literal("T", "none held")},
     "ABC",
     1,
     {{"S", "3"}, {"T", "none held"}},
     nullptr},
    {"an unnamed comparison never holds",
     {scan("S", 1, "", at(1), "C"), ifScan("S", 9, at(3), 1, 0)},
     "ABC",
     1,
     {{"S", "3"}},
     nullptr},
    {"a jump to the last index ends the program",
     {literal("A", "x"), ifScan("S", 0, at(0), 0, 3), cut("B", 0, 1)},
     "ABC",
     0,
     {},
     "KYT2220E"},
    {"a jump to the last index skips the rest",
     {scan("S", 1, "", at(1), "Q"), ifScan("S", 0, at(0), 0, 3), cut("B", 0, 1)},
     "ABC",
     1,
     {{"S", "0"}},
     nullptr},
    {"if on a data result instead of a scan",
     {literal("S", "1"), ifScan("S", 0, at(1), 1, 0)},
     "ABC",
     0,
     {},
     "KYT2220E"},
    {"a backward jump runs the loop again",
     lastX(true),
     "aXbXcXd",
     1,
     {{"L", "Xd"}, {"P", "0"}},
     nullptr},
    {"a loop that never ends is stopped", lastX(false), "aXbXcX", 0, {}, "KYT2246E"},
    {"a label does nothing", {label("here")}, "ABC", 1, {}, nullptr},
};

class ProgramTest : public ArenaTest {};

TEST_F(ProgramTest, InstructionsOverTexts) {
  for (const ProgramCase& c : programCases) {
    SCOPED_TRACE(c.name);
    auto* list = read<CMessageDeterminationInstructionList>(program(c.instructions));
    ASSERT_NE(list, nullptr) << error_.std();
    // Every case needs an empty list. A result left by the case before could supply an id that the
    // program expects to be missing, and KYT2220E would not appear.
    DKeyStringResultList results;
    HString error;
    EXPECT_EQ(list->determineMessageId({CheckMessageAccess::none()}, c.networkText, error, "Rule A",
                                       results),
              c.outcome);
    // After a failure only the text is examined, not the results made before it. The text has to
    // begin with the message id and contain the rule name handed to the run.
    if (c.outcome == 0) {
      EXPECT_TRUE(error.startsWith(c.error)) << error.std();
      EXPECT_TRUE(error.includes("Rule A")) << error.std();
      continue;
    }
    // Outcome 2 keeps what was made before the program stopped: the scan that found nothing leaves
    // S as "0", while the literal behind the condition leaves no T.
    EXPECT_EQ(texts(results), c.results);
    EXPECT_TRUE(error.isEmpty()) << error.std();
  }
}

// The record is a whole program record and not a list of instructions, so that a case can also
// spoil the list code or the count in front of the instructions.
struct RefusedCase {
  const char* name;
  RuleRecordBuilder record;
};

TEST_F(ProgramTest, ProgramsRefusedWhenRead) {
  // A program is code 593, the count, then the instructions, each with code 592 and its kind.
  // Kinds 4 and -1 lie on either side of the valid range. The jump to 3 is refused because the
  // program has two instructions, so 2 is the highest target. The last case hands a condition a
  // record with code 121, which belongs to the inside of a check, where a check list has code 120.
  const RefusedCase cases[] = {
      {"wrong list code", RuleRecordBuilder("594").integer(0)},
      {"wrong instruction code",
       RuleRecordBuilder("593").integer(1).code("591").integer(2).text("")},
      {"instruction kind 4", RuleRecordBuilder("593").integer(1).code("592").integer(4).text("")},
      {"instruction kind -1", RuleRecordBuilder("593").integer(1).code("592").integer(-1).text("")},
      {"data source 3", program({data("T", 3, "", RuleRecordBuilder(), RuleRecordBuilder())})},
      {"jump before the first instruction", program({ifScan("S", 0, at(0), 0, -1)})},
      {"jump past the last instruction", program({ifScan("S", 0, at(0), 0, 3), label("a")})},
      {"a position expression that is not one",
       program({data("T", 1, "", RuleRecordBuilder("596"), at(1))})},
      {"a check list that is not one",
       program({RuleRecordBuilder("592").integer(1).integer(1).text("").shared(
           RuleRecordBuilder("121").integer(0))})},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read<CMessageDeterminationInstructionList>(c.record), nullptr);
  }
  // A jump that is not taken may name anything: only jumps are validated.
  EXPECT_NE(read<CMessageDeterminationInstructionList>(program({ifScan("S", 0, at(0), 1, 77)})),
            nullptr);
  // Target 0 is the lowest one allowed, and a condition may even name itself. The program is only
  // read here and not run.
  EXPECT_NE(read<CMessageDeterminationInstructionList>(
                program({ifScan("S", 0, at(0), 0, 0), label("a")})),
            nullptr);
}

TEST_F(ProgramTest, InstructionsReadIntoTheirKinds) {
  auto* list = read<CMessageDeterminationInstructionList>(program(
      {cut("T", 1, 2), ifChecks(1, "", {}, 1, 0), label("L"), scan("S", 1, "", at(1), "X")}));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 4);
  // Element positions count from 1, unlike jump targets, which count from 0: the instruction at
  // position 1 is the one a jump calls 0.
  const CMessageDeterminationInstructionData* d =
      list->elementAtPosition(1)->messageDeterminationInstructionData();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->id(), "T");
  // Asking an instruction for a kind it does not have gives null, so callers can tell the kinds
  // apart by trying the accessors.
  EXPECT_EQ(list->elementAtPosition(1)->messageDeterminationInstructionScan(), nullptr);
  const CMessageDeterminationInstructionIf* i =
      list->elementAtPosition(2)->messageDeterminationInstructionIf();
  ASSERT_NE(i, nullptr);
  // A condition without any checks still owns an empty check list and an expression list, so
  // neither pointer is null for this kind.
  ASSERT_NE(i->checkList(), nullptr);
  EXPECT_EQ(i->checkList()->count(), 0);
  EXPECT_NE(i->checkingExpressionList(), nullptr);
  EXPECT_NE(list->elementAtPosition(3)->messageDeterminationInstructionLabel(), nullptr);
  const CMessageDeterminationInstructionScan* s =
      list->elementAtPosition(4)->messageDeterminationInstructionScan();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(HString(*s->stringToScanForPointer()), "X");
  // The whole record was read, and the slots of the instructions follow the count.
  EXPECT_EQ(reinterpret_cast<const char*>(list->elementAtPosition(2)) -
                reinterpret_cast<const char*>(list),
            12);
}

// A check list of one date check "DT" (format YYMMDD) on the whole text handed over as network
// text: the rule does not apply when the tested text is a date.
RuleRecordBuilder dateChecks() {
  // The part with code 121 is built on its own and then embedded in the check with code 125. Its
  // id "DT" has to match the name that IfOverChecks puts in its conditions.
  RuleRecordBuilder common("121");
  common.text("DT").integer(11).raw("0").raw("0").boolean(false).integer(0).integer(0);
  common.shared(emptyCheckList()).text("").shared(condition({})).integer(0).integer(0);
  return RuleRecordBuilder("120").integer(1).shared(
      RuleRecordBuilder("125").record(common).integer(27));
}

// Kind 0 checks the result T, which is the first six characters of the text, and kind 1 checks the
// whole network text. That is why "240115XYZ" counts as a date with kind 0 and not with kind 1.
struct CheckedCase {
  const char* name;
  int ifKind;
  const char* networkText;
  int outcome;
};

TEST_F(ProgramTest, IfOverChecks) {
  const CheckedCase cases[] = {
      {"result that is a date", 0, "240115XYZ", 2},
      {"result that is no date", 0, "241315XYZ", 1},
      {"an empty result still runs the checks", 0, "", 1},
      {"network text that is a date", 1, "240115", 2},
      {"network text with more than a date", 1, "240115XYZ", 1},
  };
  // "241315" fails because there is no month 13. The empty text gives a T of six blanks, as a cut
  // past the end is padded, so the result exists and the check runs and fails. A check that holds
  // triggers action 1 and outcome 2; one that fails lets the program run to its end.
  for (const CheckedCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* list = read<CMessageDeterminationInstructionList>(
        program({cut("T", 1, 6), ifChecks(c.ifKind, "T", {"DT"}, 1, 0, dateChecks())}));
    ASSERT_NE(list, nullptr) << error_.std();
    DKeyStringResultList results;
    HString error;
    EXPECT_EQ(list->determineMessageId({CheckMessageAccess::none()}, c.networkText, error, "Rule A",
                                       results),
              c.outcome);
    // A condition that does not hold leaves the failed check's text.
    EXPECT_EQ(error.isEmpty(), c.outcome == 2) << error.std();
  }
  // A later condition that declares the rule not applicable leaves no text of the failed check,
  // which would otherwise reach the rule that then finds the type.
  auto* notApplicableLater = read<CMessageDeterminationInstructionList>(
      program({cut("T", 1, 6), ifChecks(0, "T", {"DT"}, 1, 0, dateChecks()),
               scan("S", 1, "", at(1), "Q"), ifScan("S", 0, at(0), 1, 0)}));
  // With "241315XYZ" the date check fails and leaves its text, and the program goes on. The scan
  // for "Q" then gives 0, the second condition holds and the outcome is 2 with the text cleared.
  ASSERT_NE(notApplicableLater, nullptr) << error_.std();
  {
    DKeyStringResultList results;
    HString error;
    EXPECT_EQ(notApplicableLater->determineMessageId({CheckMessageAccess::none()}, "241315XYZ",
                                                     error, "Rule A", results),
              2);
    EXPECT_TRUE(error.isEmpty()) << error.std();
  }
  // Without the cut there is no result T. The condition then ends the run with outcome 0, instead
  // of counting as a check that failed.
  auto* missing = read<CMessageDeterminationInstructionList>(
      program({ifChecks(0, "T", {"DT"}, 1, 0, dateChecks())}));
  ASSERT_NE(missing, nullptr);
  DKeyStringResultList results;
  HString error;
  EXPECT_EQ(
      missing->determineMessageId({CheckMessageAccess::none()}, "240115", error, "Rule A", results),
      0);
  EXPECT_TRUE(error.startsWith("KYT2220E")) << error.std();
}

} // namespace
