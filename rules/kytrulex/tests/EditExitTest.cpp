// The edit exit: the customer's answers, the built-in dispatch, exits 3 to 10 and 30 and the
// numbers without a rule.
#include "RuleExitFixture.h"

#include <kytrulex/EditExit.h>

#include <kytprim/Literals.h>

#include <string>

namespace {

using namespace rulex_test;

// Each test reaches the exit through edit(), which leaves its outcome in the members below. The
// fake processing object and the choice of customer library come from the base fixture.
class EditExitTest : public RuleExitTest {
protected:
  // Direction 0 edits a value for display and 1 takes the edit back. The two flags are zeroed
  // before each call, but error is not: a test that looks at it must preset it, either with "" or
  // with a marker that shows whether the exit wrote there.
  int edit(int exitNumber, int direction, HString& value,
           const KytAPIFieldReference& reference = fieldReference("SW72"), int width = 0) {
    refill = 0;
    rebuild = 0;
    return KytXEdit(exitNumber, "control", fake_.processing(), "KytMPBody", direction, value,
                    reference, 0, width, error, refill, rebuild);
  }
  HString error;
  int refill = 0;
  int rebuild = 0;
};

// A count of zero or less gives an empty string.
std::string repeat(const std::string& text, int count) {
  std::string out;
  for (int k = 0; k < count; ++k) out += text;
  return out;
}

TEST_F(EditExitTest, NumbersWithoutARuleFailBothWays) {
  // Zero, a negative number, numbers between those that have a rule, and 31, which follows the
  // highest number tested with a rule.
  for (int exitNumber : {0, -2, 15, 20, 25, 31, 1000}) {
    for (int direction : {0, 1}) {
      SCOPED_TRACE(std::to_string(exitNumber) + " direction " + std::to_string(direction));
      HString value = "1,5";
      error = "";
      EXPECT_EQ(edit(exitNumber, direction, value), 0);
      // The number is the only insert. The prefix is tested separately on the next line because
      // this comparison would also hold if the message lookup gave the same wrong text on both
      // sides.
      EXPECT_EQ(error, getErrorMessage("kytmp", 2157, {HString(exitNumber)}));
      EXPECT_TRUE(error.startsWith("KYT2157E")) << error.std();
      EXPECT_EQ(value, "1,5");
    }
  }
}

TEST_F(EditExitTest, CustomerAnswerDecides) {
  struct Case {
    int answer;
    int result;
    const char* value;
  };
  // The stand-in writes its own value; 2 and any other answer run the built-in rule on the value
  // as it was given, which replaces the customer's change.
  const Case cases[] = {
      {0, 0, "edited by the stand-in"},
      {1, 1, "edited by the stand-in"},
      {2, 1, "Y"},
      {3, 1, "Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    answer(c.answer);
    // Set anew for each answer, since the call overwrites it.
    HString value = "1";
    EXPECT_EQ(edit(5, 0, value), c.result);
    EXPECT_EQ(value, c.value);
  }
}

// One exit in each direction, so that both ways are seen to reach the built-in rule: exit 5 edits
// "0" to "N", and exit 8 takes "N" back to a blank.
TEST_F(EditExitTest, DefaultLibraryLeavesItToTheBuiltInRule) {
  useDefaultLibrary();
  HString value = "0";
  EXPECT_EQ(edit(5, 0, value), 1);
  EXPECT_EQ(value, "N");
  value = "N";
  EXPECT_EQ(edit(8, 1, value), 1);
  EXPECT_EQ(value, " ");
}

// A missing library is not the same as a customer who declines: the built-in rule does not run
// either, or "0" would have become "N". Only the presence of an error text is tested, not its
// wording.
TEST_F(EditExitTest, WithoutCustomerLibraryTheEditFails) {
  useNoLibrary();
  HString value = "0";
  EXPECT_EQ(edit(5, 0, value), 0);
  EXPECT_EQ(value, "0");
  EXPECT_FALSE(error.isEmpty());
}

// There is no column for the result because each of these calls must return 1.
struct FlagCase {
  int exitNumber;
  int direction;
  const char* value;
  const char* expected;
};

// A value outside an exit's own pairs passes unchanged and still counts as success, such as "2"
// for exit 5 or "n" for exit 8. Exit 5 converts only when editing, exit 8 both ways. De-edit 4
// strips white space at the end but not in front. De-edit 30 takes off one slash and only from the
// first character, so "//FW021000018" keeps one and " /BE001" keeps its own.
TEST_F(EditExitTest, FlagsAndExitsThatLeaveTheValue) {
  const FlagCase cases[] = {
      {5, 0, "0", "N"},       {5, 0, "1", "Y"},
      {5, 0, "2", "2"},       {5, 0, "", ""},
      {5, 1, "0", "0"},       {5, 1, "1", "1"},
      {8, 0, " ", "N"},       {8, 0, "N", "N"},
      {8, 0, "", ""},         {8, 1, "N", " "},
      {8, 1, " ", " "},       {8, 1, "n", "n"},
      {1, 0, "ab", "ab"},     {7, 0, "ab", "ab"},
      {9, 0, "ab", "ab"},     {9, 1, "ab", "ab"},
      {10, 0, "ab", "ab"},    {3, 1, "a\tb", "a\tb"},
      {6, 1, "a\tb", "a\tb"}, {4, 1, "ab \t\r\n\v\f", "ab"},
      {4, 1, "  ab", "  ab"},
      // The account is shown with its slash; one slash typed before it is that slash.
      {30, 0, "BE00123456789", "/BE00123456789"}, {30, 0, "/FW021000018", "//FW021000018"},
      {30, 0, "", ""},                            {30, 1, "/BE00123456789", "BE00123456789"},
      {30, 1, "BE00123456789", "BE00123456789"},  {30, 1, "//FW021000018", "/FW021000018"},
      {30, 1, "/", ""},                           {30, 1, "", ""},
      {30, 1, " /BE001", " /BE001"},
  };
  for (const FlagCase& c : cases) {
    // The quotes keep an empty value and a single blank apart in the trace.
    SCOPED_TRACE(std::to_string(c.exitNumber) + " " + std::to_string(c.direction) + " '" + c.value +
                 "'");
    HString value = c.value;
    // A marker instead of an empty text: it survives only if a successful exit leaves the error
    // alone.
    error = "kept";
    EXPECT_EQ(edit(c.exitNumber, c.direction, value), 1);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(error, "kept");
    EXPECT_EQ(refill + rebuild, 0);
  }
}

// The field decides how many lines exit 3 may fill: four for SW72, eight for MRDACKNE.
struct WrapCase {
  const char* name;
  const char* field;
  std::string value;
  std::string expected;
};

// A line holds 35 characters and ends with a line break, except the last line the field allows.
// Three words of ten with their blanks take 32 characters and a fourth would need 43, so that case
// breaks after the third word.
TEST_F(EditExitTest, Exit3WrapsIntoLines) {
  const std::string x35 = repeat("X", 35);
  const std::string w10 = "ABCDEFGHIJ";
  // 16 times 9 characters plus one make 145, five more than four lines of 35 can hold. The text is
  // then cut every 35 characters and the last five are lost.
  const std::string nine = repeat("ABCDEFGH ", 16) + "Z";
  const WrapCase cases[] = {
      {"one short word", "SW72", "ABC", "ABC\r\n"},
      {"empty", "SW72", "", ""},
      {"a word longer than a line is cut", "SW72", repeat("X", 40), x35 + "\r\nXXXXX\r\n"},
      {"words wrap at the last blank", "SW72", repeat(w10 + " ", 5),
       w10 + " " + w10 + " " + w10 + "\r\n" + w10 + " " + w10 + "\r\n"},
      {"a blank right after the line keeps the whole line", "SW72", repeat("ABCDEFGH ", 5),
       "ABCDEFGH ABCDEFGH ABCDEFGH ABCDEFGH\r\nABCDEFGH\r\n"},
      {"control characters become blanks", "SW72",
       "A\tB\x01"
       "C\x7f"
       "D",
       "A B C D\r\n"},
      {"leading blanks of a line are skipped", "SW72", x35 + "    Y", x35 + "\r\nY\r\n"},
      {"four full lines end without a line break", "SW72", repeat(x35, 4),
       x35 + "\r\n" + x35 + "\r\n" + x35 + "\r\n" + x35},
      {"a text that does not fit is cut without regard to words", "SW72", nine,
       nine.substr(0, 35) + "\r\n" + nine.substr(35, 35) + "\r\n" + nine.substr(70, 35) + "\r\n" +
           nine.substr(105, 35)},
      {"acknowledgement text has eight lines", "MRDACKNE", repeat(x35, 8),
       repeat(x35 + "\r\n", 7) + x35},
      {"nine lines of acknowledgement: eight cut lines", "MRDACKNE", repeat("Y", 9 * 35),
       repeat(repeat("Y", 35) + "\r\n", 7) + repeat("Y", 35)},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    HString value = c.value;
    EXPECT_EQ(edit(3, 0, value, fieldReference(c.field)), 1);
    EXPECT_EQ(value.std(), c.expected);
  }
}

TEST_F(EditExitTest, Exit3LastLineAndPaddedCut) {
  // The fourth line takes what is left, whatever its words.
  HString value = repeat("X", 35) + " " + repeat("Y", 35) + " " + repeat("Z", 35) + " " +
                  repeat("W", 10) + " V";
  EXPECT_EQ(edit(3, 0, value), 1);
  // The last line is 12 characters long and has no line break after it, because it is the fourth.
  EXPECT_EQ(value.std(), repeat("X", 35) + "\r\n" + repeat("Y", 35) + "\r\n" + repeat("Z", 35) +
                             "\r\n" + repeat("W", 10) + " V");
  // Words of 20 fill only 21 characters of a line: five of them do not fit in four lines,
  // and the cut pieces are padded to 35 characters.
  std::string s = repeat(repeat("W", 20) + " ", 4) + repeat("W", 20);
  // The text has 104 characters, fewer than the 140 of four full lines, but two words need 41, so
  // wrapping by words would take five lines. The cut gives 35, 35 and 34 characters; the third
  // piece gets one blank and the fourth line is all blanks.
  value = s;
  EXPECT_EQ(edit(3, 0, value), 1);
  EXPECT_EQ(value.std(), s.substr(0, 35) + "\r\n" + s.substr(35, 35) + "\r\n" + s.substr(70, 34) +
                             " \r\n" + std::string(35, ' '));
}

struct PadCase {
  const char* name;
  const char* subfield;
  const char* indicator;
  const char* value;
  int result;
  std::string expected;
  // Compared as a whole, not as a beginning; empty where the edit succeeds.
  std::string errorStart;
};

// Subfield and indicator together give the length. Only a capital "I" selects the first length;
// "i", an empty indicator and other letters select the second. Subfield 4 without "I" has six
// characters: "ABC" gets three blanks, while the seven of "ABCDEFG" are refused and handed back
// uncut, with subfield and length as the last two inserts of the message.
TEST_F(EditExitTest, Exit4PadsByIndicator) {
  const PadCase cases[] = {
      {"3 with I", "3", "I", "ABC", 1, "ABC         ", ""},
      {"3 other", "3", "X", "ABC", 1, "ABC ", ""},
      {"4 with I", "4", "I", "A", 1, "A", ""},
      {"4 other", "4", "", "ABC", 1, "ABC   ", ""},
      {"5 with I", "5", "I", "", 1, " ", ""},
      {"5 other", "5", "R", "ABCDEFGHIJKL", 1, "ABCDEFGHIJKL", ""},
      {"6 with I", "6", "I", "AB", 1, "AB ", ""},
      {"6 other", "6", "i", "AB", 1, "AB  ", ""},
      {"4 other too long", "4", "X", "ABCDEFG", 0, "ABCDEFG",
       getErrorMessage("kytmp", 2131, {"SW57", "1", "4", "6"}).std()},
      {"5 with I too long", "5", "I", "AB", 0, "AB",
       getErrorMessage("kytmp", 2131, {"SW57", "1", "5", "1"}).std()},
      {"subfield 7", "7", "I", "AB", 0, "AB", "Tables and User Exit 4 are inconsistent"},
      {"subfield 2", "2", "I", "AB", 0, "AB", "Tables and User Exit 4 are inconsistent"},
  };
  for (const PadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The fake is shared by the cases, and the count below expects the one read of this case.
    fake_.reads.clear();
    // The trailing 4 and option 2 differ from what the indicator is read with. The expected
    // address thus shows that the exit keeps the field and its position 3 but sets the rest
    // itself.
    KytAPIFieldReference reference = fieldReference("SW57", 3, c.subfield, 4);
    reference.setOption(2);
    // The indicator is subfield 1 of data area 1 of the same field, option 0.
    fake_.put("KytMPBody SW57 3 0 1 1", c.indicator);
    HString value = c.value;
    error = "";
    EXPECT_EQ(edit(4, 0, value, reference), c.result);
    EXPECT_EQ(value.std(), c.expected);
    EXPECT_EQ(error.std(), c.errorStart);
    // Holds for subfields 7 and 2 too: the indicator is read even when the subfield has no length.
    // The assertion stops the test before an empty list is indexed.
    ASSERT_EQ(fake_.reads.size(), 1u);
    EXPECT_EQ(fake_.reads[0], "KytMPBody SW57 3 0 1 1");
  }
}

// Nothing is put into the fake, so the indicator cannot be read. The exit must then fail and not
// fall back to the length for "other".
TEST_F(EditExitTest, Exit4WithoutIndicatorFails) {
  HString value = "AB";
  EXPECT_EQ(edit(4, 0, value, fieldReference("SW57", 1, "3")), 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2146, {"3", "SW57", "1", "1"}));
  EXPECT_EQ(value, "AB");
}

struct FreeTextCase {
  const char* name;
  std::string value;
  std::string expected;
};

// A text of at most 50 lines with at most 38 characters each keeps its line breaks. Once there are
// too many lines or one is too long, the whole text is joined and cut anew every 38 characters,
// which ignores the old lines.
TEST_F(EditExitTest, Exit6FreeText) {
  const std::string line38 = repeat("L", 38);
  const std::string fifty = [&] {
    std::string s = line38;
    for (int k = 1; k < 50; ++k) s += "\r\n" + line38;
    return s;
  }();
  const std::string fiftyOneShort = [] {
    std::string s = "ab";
    for (int k = 1; k < 51; ++k) s += "\r\nab";
    return s;
  }();
  // Every line break becomes a blank: "ab ab ab ..." (202 characters) in lines of 38.
  std::string joined = fiftyOneShort;
  // Carriage return and line feed each become a blank of their own, so a line break leaves two
  // blanks and the length stays 202.
  for (char& c : joined)
    if (c == '\r' || c == '\n') c = ' ';
  std::string cutJoined;
  // No line break follows the last piece. With 202 characters the sixth piece starts at 190 and
  // has 12 left, which is not more than 38.
  for (std::size_t p = 0; p < joined.size(); p += 38)
    cutJoined += joined.substr(p, 38) + (joined.size() - p > 38 ? "\r\n" : "");
  const std::string long3000 = repeat("0123456789", 300);
  std::string cut3000;
  // 49 pieces with a line break and one without: 1900 of the 3000 characters are kept.
  for (int k = 0; k < 49; ++k) cut3000 += long3000.substr(k * 38, 38) + "\r\n";
  cut3000 += long3000.substr(49 * 38, 38);
  const FreeTextCase cases[] = {
      {"fifty full lines stay", fifty, fifty},
      {"a short text stays", "ab\r\ncd", "ab\r\ncd"},
      {"tab and code 1 become blanks, line breaks stay",
       "a\tb\x01"
       "c\r\nd",
       "a b c\r\nd"},
      {"a lone line feed stays", "ab\ncd", "ab\ncd"},
      {"fifty-one short lines are joined and cut", fiftyOneShort, cutJoined},
      {"a line of 39 characters", line38 + "Z\r\nab", line38 + "\r\nZ  ab"},
      {"3000 characters: 1998 kept", long3000, cut3000},
  };
  for (const FreeTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    HString value = c.value;
    EXPECT_EQ(edit(6, 0, value), 1);
    EXPECT_EQ(value.std(), c.expected);
  }
  HString value = long3000;
  edit(6, 0, value);
  // 50 lines of 38 characters and 49 line breaks of two: 1900 + 98.
  EXPECT_EQ(value.length(), 1998u);
}

struct HeaderCodeCase {
  const char* name;
  const char* code; // null: "KORVOSR" cannot be read
  std::set<std::string> present;
  const char* failingQuery;
  const char* expected;
  // Names in the order of the queries; the list ends with the first field found or the query that
  // fails.
  std::vector<std::string> asked;
};

// The code read from KORVOSR selects which fields are looked for, and the first one present puts
// that code into the value. An empty code does so too: with SW108 present "typed" becomes empty.
// Without a hit the value stays.
TEST_F(EditExitTest, DeEditExit10TakesTheCodeOfAHeaderFieldPresent) {
  const HeaderCodeCase cases[] = {
      {"251 present", "251", {"SW251"}, nullptr, "251", {"SW251"}},
      {"251 absent", "251", {"SW152"}, nullptr, "typed", {"SW251"}},
      {"255 by its own field", "255", {"SW255"}, nullptr, "255", {"SW255"}},
      {"255 by 152", "255", {"SW152"}, nullptr, "255", {"SW255", "SW152"}},
      {"258 by 153", "258", {"SW153"}, nullptr, "258", {"SW258", "SW153"}},
      {"260 not by 152", "260", {"SW152"}, nullptr, "typed", {"SW260", "SW153"}},
      {"263 by 152", "263", {"SW152"}, nullptr, "263", {"SW263", "SW108", "SW152"}},
      {"261 asks for 264, 108, 153", "261", {"SW153"}, nullptr, "261", {"SW264", "SW108", "SW153"}},
      {"empty code", "", {}, nullptr, "typed", {"SW264", "SW108", "SW153"}},
      {"empty code and 108", "", {"SW108"}, nullptr, "", {"SW264", "SW108"}},
      {"failed query stops", "263", {"SW152"}, "SW108", "typed", {"SW263", "SW108"}},
      {"no KORVOSR", nullptr, {"SW251"}, nullptr, "typed", {}},
  };
  for (const HeaderCodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fake for each case, because present fields, failing queries and recorded queries would
    // otherwise carry over.
    RecordingProcessing fake;
    if (c.code) fake.put("KytMPBody KORVOSR 1 0 1 1", c.code);
    fake.present = c.present;
    if (c.failingQuery) fake.failingQueries.insert(c.failingQuery);
    HString value = "typed";
    int refill = 0, rebuild = 0;
    // Part, field and position of the call differ from those of the expected queries, which go to
    // KytMPBody at position 1 whatever the caller is editing.
    KytAPIFieldReference reference = fieldReference("SW99", 4, "2");
    // The result is 1 even when KORVOSR cannot be read or a query fails; these cases show only in
    // the unchanged value.
    EXPECT_EQ(KytXEdit(10, "", fake.processing(), "KytMPRelData", 1, value, reference, 0, 0, error,
                       refill, rebuild),
              1);
    EXPECT_EQ(value, c.expected);
    std::vector<std::string> asked;
    for (const std::string& q : fake.queries) asked.push_back(q);
    std::vector<std::string> expectedAsked;
    for (const std::string& name : c.asked)
      expectedAsked.push_back("KytMPBody " + name + " 1 0 1 1");
    EXPECT_EQ(asked, expectedAsked);
  }
}

} // namespace
