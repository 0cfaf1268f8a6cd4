// Separation rules: each kind over a table of texts, the order of the entries, perform-only-when
// conditions, exits, the errors and the table faults.
#include "NetFixture.h"

#include <kytnet/Separation.h>

#include <kytprim/Literals.h>

namespace {

using namespace nettest;

// A perform-only-when condition (postfix) over the results of its checks.
struct When {
  // The operands name results of the checks below and the operators follow them: "P", "!" holds
  // when check P does not.
  std::vector<HString> condition;
  std::vector<RuleRecordBuilder> checks;
};

// Each entry kind ends with these same three parts. Without arguments the condition is empty and
// the entry is performed unconditionally.
RuleRecordBuilder tail(const When& when = {}) {
  return checkList(when.checks).text("note").record(condition(when.condition));
}

// Checks on the text at the subfield's start: "ABCD" holds the first, not the second.
const RuleRecordBuilder pHolds = textAtCursor("P", "A");
const RuleRecordBuilder pFails = textAtCursor("P", "Z");

// The length in front counts the whole entry including its tail, so the tail must be in the record
// before it is wrapped here.
RuleRecordBuilder entry(const RuleRecordBuilder& kind) {
  return RuleRecordBuilder().integer(static_cast<int>(kind.length())).record(kind);
}
RuleRecordBuilder lengthOf(int n, const When& when = {}) {
  return entry(RuleRecordBuilder("101").integer(n).record(tail(when)));
}
// With exclude 0 the length includes the separator, with 1 it stops before it: "AB/CD" gives 3 or
// 2.
RuleRecordBuilder characterOf(const HString& s, int exclude, const When& when = {}) {
  return entry(RuleRecordBuilder("102").text(s).raw(std::to_string(exclude)).record(tail(when)));
}
// The first and last positions matter to mode 2 alone; the other modes are given zeros. These
// entries take no condition.
RuleRecordBuilder setOf(int maximum, const HString& set, int mode, int first = 0, int last = 0) {
  return entry(RuleRecordBuilder("103")
                   .integer(maximum)
                   .text(set)
                   .raw(std::to_string(mode))
                   .integer(first)
                   .integer(last)
                   .record(tail()));
}
RuleRecordBuilder all(const When& when = {}) {
  return entry(RuleRecordBuilder("104").record(tail(when)));
}
RuleRecordBuilder user(int exitNumber, const std::vector<HString>& control) {
  return entry(RuleRecordBuilder("105").integer(exitNumber).lines(control).record(tail()));
}
RuleRecordBuilder list(const std::vector<RuleRecordBuilder>& entries) {
  RuleRecordBuilder r("100");
  r.integer(static_cast<int>(entries.size()));
  for (const RuleRecordBuilder& e : entries) r.record(e);
  return r;
}

class SeparationTest : public NetTest {
protected:
  // Must happen before any list is read: a set is looked up by name while the record loads, and an
  // unknown name fails the load.
  SeparationTest() { loadCharacterSets(); }

  // The result, and the length through out.
  int separate(const CSeparationList& separations, const HString& text, int start,
               const HString& release, int& length) {
    KytAPIFieldReference reference = subfieldReference(1);
    // The -1 cannot be mistaken for a length, so a call that leaves the length untouched shows up
    // in the comparison.
    length = -1;
    error_ = HString();
    return separations.separate(text, start, services_, reference, release, length, error_);
  }
};

struct SeparationCase {
  const char* name;
  std::vector<RuleRecordBuilder> entries;
  const char* text;
  int start;
  const char* release;
  int length;
};

TEST_F(SeparationTest, EachKindTakesItsLength) {
  // Entries are tried in order and the first that is performed and finds a length wins. For
  // "A?/B/C" the "/" at 3 is released by "?", so the one at 5 counts: 5 with the separator, 4
  // without. Mode 0 stops before the first character in the set, mode 1 before the first outside
  // it. Mode 2 demands that all positions from first to last are in the set, reading a blank past
  // the end, then takes the rest up to the maximum.
  const SeparationCase cases[] = {
      {"empty list", {}, "ABC", 1, "", 0},
      {"length beyond the text", {lengthOf(10)}, "ABCD", 1, "", 10},
      {"character kept", {characterOf("/", 0)}, "AB/CD", 1, "", 3},
      {"character excluded", {characterOf("/", 1)}, "AB/CD", 1, "", 2},
      {"character from start", {characterOf("/", 0)}, "XXAB/CD", 3, "", 3},
      {"released separator skipped", {characterOf("/", 0)}, "A?/B/C", 1, "?", 5},
      {"released separator skipped, excluded", {characterOf("/", 1)}, "A?/B/C", 1, "?", 4},
      {"separator of two", {characterOf("//", 0)}, "A/B//C", 1, "", 5},
      {"escaped separator", {characterOf("\\x2F", 1)}, "AB/CD", 1, "", 2},
      {"empty separator at once", {characterOf("", 0)}, "AB", 1, "", 0},
      {"missing separator, next entry", {characterOf("/", 0), all()}, "ABCD", 1, "", 4},
      {"length before character wins", {lengthOf(1), characterOf("/", 0)}, "AB/CD", 1, "", 1},
      {"set mode 0 first in set", {setOf(10, "DIGITS", 0)}, "1AB", 1, "", 0},
      {"set mode 0 stops at a digit", {setOf(10, "DIGITS", 0)}, "AB1", 1, "", 2},
      {"set mode 0 bounded", {setOf(5, "DIGITS", 0)}, "ABCDEFGH1", 1, "", 5},
      {"set mode 1 stops at a letter", {setOf(10, "DIGITS", 1)}, "123A", 1, "", 3},
      {"set mode 1 all digits, next entry",
       {setOf(10, "DIGITS", 1), lengthOf(7)},
       "1234",
       1,
       "",
       7},
      {"set mode 2 all in set", {setOf(10, "DIGITS", 2, 1, 3)}, "123AB", 1, "", 5},
      {"set mode 2 bounded", {setOf(3, "DIGITS", 2, 1, 2)}, "12345", 1, "", 3},
      {"set mode 2 letter, next entry",
       {setOf(10, "DIGITS", 2, 1, 3), lengthOf(9)},
       "1A3",
       1,
       "",
       9},
      {"set mode 2 blank past the end not in set",
       {setOf(10, "DIGITS", 2, 1, 3), lengthOf(9)},
       "12",
       1,
       "",
       9},
      {"set mode 2 blank past the end in set", {setOf(10, "BLANK", 2, 1, 3)}, "12", 1, "", 2},
      {"set mode 2 empty text", {setOf(10, "BLANK", 2, 1, 3), lengthOf(9)}, "", 1, "", 9},
      {"set mode 2 reversed range", {setOf(10, "DIGITS", 2, 3, 1), lengthOf(9)}, "123", 1, "", 9},
      {"all", {all()}, "ABCD", 2, "", 3},
      {"all at the end", {all()}, "ABCD", 5, "", 0},
      {"condition false skips", {lengthOf(2, {{"P"}, {pFails}}), all()}, "ABCD", 1, "", 4},
      {"condition true performs", {lengthOf(2, {{"P"}, {pHolds}}), all()}, "ABCD", 1, "", 2},
      {"condition not", {characterOf("/", 0, {{"P", "!"}, {pHolds}}), all()}, "A/BC", 1, "", 4},
      {"condition over a missing result holds not",
       {all({{"Q"}, {pHolds}}), lengthOf(1)},
       "ABCD",
       1,
       "",
       1},
  };
  for (const SeparationCase& c : cases) {
    SCOPED_TRACE(c.name);
    CSeparationList* separations = read<CSeparationList>(list(c.entries));
    ASSERT_NE(separations, nullptr);
    int length = 0;
    // A length of 0 is still a success, as for the empty list, so result and length are checked
    // apart.
    EXPECT_EQ(separate(*separations, c.text, c.start, c.release, length), 1) << error_.std();
    EXPECT_EQ(length, c.length);
  }
}

TEST_F(SeparationTest, ConditionWithoutElementsRunsNoChecks) {
  // A check that would end in error shows whether the checks ran.
  CSeparationList* separations =
      read<CSeparationList>(list({lengthOf(3, {{}, {failingCheck("P")}})}));
  int length = 0;
  EXPECT_EQ(separate(*separations, "ABCD", 1, "", length), 1) << error_.std();
  EXPECT_EQ(length, 3);

  // The checks see the whole text at the subfield's start.
  separations = read<CSeparationList>(list({lengthOf(2, {{"P"}, {textAtCursor("P", "BC")}})}));
  // Starting at 2 the text goes on with "BC", so the entry is performed; starting at 1 it goes on
  // with "AB" and is not.
  EXPECT_EQ(separate(*separations, "ABCD", 2, "", length), 1);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(separate(*separations, "ABCD", 1, "", length), 1);
  EXPECT_EQ(length, 0) << "not performed where the text does not begin with the literal";
}

TEST_F(SeparationTest, ErrorsEndTheListWithTheirText) {
  // The failing check ends the whole list. The All entry behind it would have given a length, so
  // the result shows that an error is not treated as a condition that does not hold.
  CSeparationList* separations =
      read<CSeparationList>(list({lengthOf(2, {{"P"}, {failingCheck("P")}}), all()}));
  int length = 0;
  EXPECT_EQ(separate(*separations, "ABCD", 1, "", length), 0);
  EXPECT_EQ(error_, HString("E2147 NOT THERE P"));

  separations = read<CSeparationList>(list({user(7, {"ctl"}), all()}));
  // An exit that answers 0 fails the list as well, and its own text becomes the error unchanged.
  exits_.script("KytXSeparation", answer(0, "exit failed"));
  EXPECT_EQ(separate(*separations, "ABCD", 1, "?", length), 0);
  EXPECT_EQ(error_, HString("exit failed"));
}

TEST_F(SeparationTest, UserExitGivesLengthAndPerformed) {
  CSeparationList* separations =
      read<CSeparationList>(list({user(7, {"one", "two"}), lengthOf(9)}));
  // The two answers are used up in turn. Their last two values are the performed flag and the
  // length, so the 3 in the second answer must be ignored because its flag is 0.
  exits_.script("KytXSeparation", answer(1, "", "", 1, 3));
  exits_.script("KytXSeparation", answer(1, "", "", 0, 3));
  int length = 0;
  EXPECT_EQ(separate(*separations, "XABCD", 2, "?", length), 1);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(separate(*separations, "XABCD", 2, "?", length), 1);
  EXPECT_EQ(length, 9) << "not performed: the next entry decides";
  std::vector<testkit::RuleExitCall> calls = exits_.callsOf("KytXSeparation");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].number, 7);
  EXPECT_EQ(calls[0].controlData, "one\r\ntwo\r\n");
  // The exit gets the text from the start position on, not the whole "XABCD", and then the release
  // character.
  EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"ABCD", "?"}));

  DSortedData line(0);
  line.setKey1(getLiteral(397));
  // The report holds the exit number filled up with zeros to five digits.
  line.setKey2("00007");
  EXPECT_TRUE(exitReport_.contains(line));
  // One line for the one entry, although its exit was called twice.
  EXPECT_EQ(exitReport_.numberOfElements(), 1u);
}

TEST_F(SeparationTest, LoadingFaults) {
  // Another list code, another entry code: refused without a text.
  read<CSeparationList>(RuleRecordBuilder("101").integer(0), 0);
  EXPECT_TRUE(error_.isEmpty());
  read<CSeparationList>(list({entry(RuleRecordBuilder("106").record(tail()))}), 0);
  EXPECT_TRUE(error_.isEmpty());
  // A set that no category holds.
  rules_.setFieldCategory("FIN");
  rules_.setFieldName("32A");
  rules_.setOption("B");
  read<CSeparationList>(list({setOf(5, "NONE", 0)}), 0);
  EXPECT_EQ(error_, HString("E9304 FIN 32A B NONE"));
}

TEST_F(SeparationTest, SetModeOutsideTheTableEndsWithoutText) {
  // Mode 3 passes the load and fails when used. The All entry behind it is not tried.
  CSeparationList* separations = read<CSeparationList>(list({setOf(5, "DIGITS", 3), all()}));
  int length = 0;
  error_ = HString("before");
  KytAPIFieldReference reference = subfieldReference(1);
  // Called directly, since the helper would clear the error and hide that the text set before
  // stays untouched.
  EXPECT_EQ(separations->separate("123", 1, services_, reference, "", length, error_), 0);
  EXPECT_EQ(error_, HString("before"));
}

TEST_F(SeparationTest, IdenticalListsAreShared) {
  RuleRecordBuilder one = list({lengthOf(4)});
  // The same list stands twice in one text. The second read starts where the first one left the
  // position.
  HString text = RuleRecordBuilder().shared(one).shared(one);
  int position = 1;
  CSeparationList* first = nullptr;
  CSeparationList* second = nullptr;
  EXPECT_EQ(extractSharedRule(first, text, position, error_, rules_), 1);
  EXPECT_EQ(extractSharedRule(second, text, position, error_, rules_), 1);
  // Equal lists give one object, so a pointer obtained this way must be treated as shared.
  EXPECT_EQ(first, second);
  // One past the end: both copies were read completely, and the second was not skipped because it
  // was already known.
  EXPECT_EQ(position, static_cast<int>(text.length()) + 1);
}

} // namespace
