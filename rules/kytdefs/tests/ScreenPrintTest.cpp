// Printing a message through its screen layout: the lines of every field, the titles of
// sequences and of the occurrences of repeatable sequences in each title mode, imbedded
// messages between their opening and closing lines, and the errors that stop the print.
#include "ScreenLayoutFixture.h"

using namespace screentest;

namespace {

class ScreenPrintTest : public ScreenLayoutTest {};

// Each line ends in CR LF, the last one included, and an empty vector gives an empty text.
HString lines(const std::vector<std::string>& all) {
  HString text;
  for (const std::string& line : all) text += HString(line + "\r\n");
  return text;
}

// Entries count from 1, so the begin entry at 2 names its end entry at 4, and the end entry names
// 2. The SW20 fields around the stretch show that the print reaches the sequence in order and goes
// on behind it.
const std::vector<RuleRecordBuilder> rsPrintLayout(int mode) {
  return {screenField("SW20", 1), screenBeginRS(1, 4, "Rates", mode), screenField("SW21", 1),
          screenEndRS(1, 2), screenField("SW20", 2)};
}

// Modes 0 to 2 title each occurrence: mode 0 also closes each one, mode 1 closes the sequence
// once, and mode 2 closes nothing. Modes 3 and 4 title the sequence once, with and without a
// closing line. Mode 5 prints the bare title and mode 6 prints the fields alone.
TEST_F(ScreenPrintTest, OccurrenceTitlesOfEachMode) {
  loadMessages(0, 5);
  data["rs 1"] = {.occurrences = 2};
  const std::string b1 = "Start of repeatable sequence 1, occurrence 1: Rates";
  const std::string b2 = "Start of repeatable sequence 1, occurrence 2: Rates";
  const std::string e1 = "End of repeatable sequence 1, occurrence 1";
  const std::string e2 = "End of repeatable sequence 1, occurrence 2";
  const std::string start = "Start of repeatable sequence 1: Rates";
  const std::string end = "End of repeatable sequence 1";
  // A field line is the tag, the field number and then the occurrence, so "SW21 1 2" is field 1 of
  // SW21 in occurrence 2.
  const std::string f1 = "SW21 1 1", f2 = "SW21 1 2";
  const std::vector<std::vector<std::string>> expected{
      {b1, f1, e1, b2, f2, e2}, {b1, f1, b2, f2, end}, {b1, f1, b2, f2}, {start, f1, f2, end},
      {start, f1, f2},          {"Rates", f1, f2},     {f1, f2}};
  // The index into expected is the mode itself, so the rows must stay in mode order.
  for (int mode = 0; mode <= 6; ++mode) {
    ASSERT_EQ(print(screenLayout(rsPrintLayout(mode))), 1) << mode << ": " << error_;
    std::vector<std::string> all{"SW20 1"};
    all.insert(all.end(), expected[std::size_t(mode)].begin(), expected[std::size_t(mode)].end());
    all.push_back("SW20 2");
    EXPECT_EQ(out_, lines(all)) << "mode " << mode;
  }
}

// One row of the table: the occurrences in the data, the minimum of the sequence, whether only
// fields with data are asked for, and the number of occurrences the print must show.
struct PrintCase {
  int stored, minimum, onlyData, printed;
};

// GoogleTest describes the parameter of a failing case with this operator. It is found through the
// namespace of PrintCase, so the two must stay in the same namespace.
std::ostream& operator<<(std::ostream& out, const PrintCase& c) {
  return out << c.stored << " stored, minimum " << c.minimum << (c.onlyData ? ", only data" : "");
}

class PrintedOccurrencesTest : public ScreenLayoutTest,
                               public ::testing::WithParamInterface<PrintCase> {};

// One stored occurrence with minimum 2 prints two, but just one when only data is asked for,
// because the minimum then adds nothing. Seven stored ones are cut to the maximum of 5.
TEST_P(PrintedOccurrencesTest, StoredOnesRaisedToTheMinimumNeverAboveTheMaximum) {
  const PrintCase& c = GetParam();
  loadMessages(c.minimum, 5);
  data["rs 1"] = {.occurrences = c.stored};
  // An empty entry is enough to make a field count as having data. SW21 has one for occurrence 2
  // as well, so in the case with one stored occurrence and only data asked, it is the occurrence
  // count that keeps the second line out.
  for (const char* present : {"SW20 1", "SW20 2", "SW21 1 1", "SW21 1 2"}) data[present] = {};
  // Mode 6 prints no titles, so the output is one line for each occurrence between the two SW20
  // lines.
  ASSERT_EQ(print(screenLayout(rsPrintLayout(6)), c.onlyData), 1) << error_;
  std::vector<std::string> all{"SW20 1"};
  for (int k = 1; k <= c.printed; ++k) all.push_back("SW21 1 " + std::to_string(k));
  all.push_back("SW20 2");
  EXPECT_EQ(out_, lines(all));
}

// Stored, minimum, only fields with data: occurrences printed (maximum 5).
INSTANTIATE_TEST_SUITE_P(Occurrences, PrintedOccurrencesTest,
                         ::testing::Values(PrintCase{0, 0, 0, 0}, PrintCase{1, 2, 0, 2},
                                           PrintCase{1, 2, 1, 1}, PrintCase{7, 0, 0, 5},
                                           PrintCase{0, 0, 1, 0}));

TEST_F(ScreenPrintTest, NestedOccurrencesNumberTheOuterOneFirst) {
  loadMessages();
  // The key of an inner sequence carries the outer occurrence: "rs 3 2" stands for sequence 3
  // within occurrence 2 of sequence 2.
  data["rs 2"] = {.occurrences = 2};
  data["rs 3 1"] = {.occurrences = 1};
  data["rs 3 2"] = {.occurrences = 1};
  ASSERT_EQ(print(screenLayout({screenBeginRS(2, 5, "Outer"), screenBeginRS(3, 4, "Inner"),
                                screenField("SW21", 2), screenEndRS(3, 2), screenEndRS(2, 1)})),
            1)
      << error_;
  std::vector<std::string> all;
  for (const char* k : {"1", "2"}) {
    std::string n(k);
    all.push_back("Start of repeatable sequence 2, occurrence " + n + ": Outer");
    // The outer number comes first, so "occurrence 2, 1" is the first inner occurrence in the
    // second outer one. The title shows the sequence as 3X, while the data key and the layout use
    // the number 3.
    all.push_back("Start of repeatable sequence 3X, occurrence " + n + ", 1: Inner");
    all.push_back("SW21 2 " + n + " 1");
    all.push_back("End of repeatable sequence 3X, occurrence " + n + ", 1");
    all.push_back("End of repeatable sequence 2, occurrence " + n);
  }
  EXPECT_EQ(out_, lines(all));
}

// A sequence has no occurrences, so four modes are enough: opening and closing line, opening line
// alone, bare title, and no title at all.
TEST_F(ScreenPrintTest, SequenceTitlesOfEachMode) {
  loadMessages();
  const std::vector<std::vector<std::string>> expected{
      {"Start of sequence 1: Parties", "SW20 2", "End of sequence 1"},
      {"Start of sequence 1: Parties", "SW20 2"},
      {"Parties", "SW20 2"},
      {"SW20 2"}};
  for (int mode = 0; mode <= 3; ++mode) {
    ASSERT_EQ(print(screenLayout({screenBeginSequence(1, 3, "Parties", mode),
                                  screenField("SW20", 2), screenEndSequence(1, 1)})),
              1)
        << error_;
    EXPECT_EQ(out_, lines(expected[std::size_t(mode)])) << "mode " << mode;
  }
}

// SW20 2 has data of its own and is still left out, because the absent sequence decides for its
// whole stretch. SW20 1 stands behind the end entry and is printed, so the print resumes there.
TEST_F(ScreenPrintTest, SequenceWithoutDataPrintsNothingWhenOnlyDataIsAsked) {
  loadMessages();
  data["SW20 2"] = {};
  data["SW20 1"] = {};
  data["sequence 1"] = {.present = 0};
  const std::vector<RuleRecordBuilder> layout{screenBeginSequence(1, 3, "Parties"),
                                              screenField("SW20", 2), screenEndSequence(1, 1),
                                              screenField("SW20", 1)};
  ASSERT_EQ(print(screenLayout(layout), 1), 1) << error_;
  EXPECT_EQ(out_, lines({"SW20 1"}));
  // Without the indicator the sequence prints like any other.
  ASSERT_EQ(print(screenLayout(layout), 0), 1) << error_;
  EXPECT_EQ(out_, lines({"Start of sequence 1: Parties", "SW20 2", "End of sequence 1", "SW20 1"}));
}

TEST_F(ScreenPrintTest, FieldsPrintThroughTheirScreenDefinitionWithTheirOption) {
  loadMessages();
  // The option letter is stored under the key of the field with " option" added. It is printed at
  // the end of the field line.
  data["SW22 1 option"] = {.value = "B"};
  ASSERT_EQ(print(screenLayout({screenField("SW20", 1), screenField("SW22", 1)})), 1) << error_;
  EXPECT_EQ(out_, lines({"SW20 1", "SW22 1 B"}));
  // Only fields with data leaves out a field that has none.
  data["SW22 1"] = {};
  ASSERT_EQ(print(screenLayout({screenField("SW20", 1), screenField("SW22", 1)}), 1), 1);
  EXPECT_EQ(out_, lines({"SW22 1 B"}));
}

// A failing print returns 0 and leaves the message text in error_. Each call below fails for a
// different reason, and the expected arguments tell them apart.
TEST_F(ScreenPrintTest, FieldErrors) {
  loadMessages();
  EXPECT_EQ(print(screenLayout({screenField("SW20", 1, "NOPE")})), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2126, {"SW20", "NOPE"}));
  // With option A the lookup for SW22 fails although the default definition name is used, and the
  // message names the option along with the field. The print test above succeeds with option B.
  data["SW22 1 option"] = {.value = "A"};
  EXPECT_EQ(print(screenLayout({screenField("SW22", 1)})), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2126, {"SW22 Option=A", "SCREEN"}));
  // Two option letters and none stored: no rule to print with, and no crash.
  data.clear();
  EXPECT_EQ(print(screenLayout({screenField("SW22", 1)})), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2102, {"AB"}));
  // Message 2254 carries the tag and the number of the entry that the layout names. The tests of
  // wrong end entries expect the same message with "rs" and "sequence".
  EXPECT_EQ(print(screenLayout({screenField("SW99", 1)})), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2254, {"SW99", "1"}));
}

TEST_F(ScreenPrintTest, ImbeddedMessageBetweenItsOpeningAndClosingLines) {
  loadMessages();
  ASSERT_EQ(print(screenLayout({screenField("SW20", 1), screenImbedded(1, false, "SCREEN")})), 1)
      << error_;
  EXPECT_EQ(out_, lines({"SW20 1", "Start of Imbedded Message(IMB) : Inner", "m1 SW21 3",
                         "End of Imbedded Message(IMB)"}));
  // With true as the second argument the inner field line appears twice, still between a single
  // pair of opening and closing lines.
  ASSERT_EQ(print(screenLayout({screenImbedded(1, true, "SCREEN")})), 1) << error_;
  EXPECT_EQ(out_, lines({"Start of Imbedded Message(IMB) : Inner", "m1 SW21 3", "m1 SW21 3",
                         "End of Imbedded Message(IMB)"}));
  // A type that is not found is no error: the print succeeds and writes nothing, not even the
  // opening line.
  imbeddedType = "NOPE";
  ASSERT_EQ(print(screenLayout({screenImbedded(1, false, "SCREEN")})), 1) << error_;
  EXPECT_EQ(out_, HString());
  // The known type is set again, so the failure that follows comes from the screen name NONE and
  // not from the type.
  imbeddedType = "IMB";
  EXPECT_EQ(print(screenLayout({screenImbedded(1, false, "NONE")})), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2124, {"NONE"}));
}

// With an empty title the separator " : " goes as well, so the opening line ends at the bracket.
TEST_F(ScreenPrintTest, ImbeddedMessageWithoutTitle) {
  loadMessages(0, 5, "");
  ASSERT_EQ(print(screenLayout({screenImbedded(1, false, "SCREEN")})), 1) << error_;
  EXPECT_EQ(out_,
            lines({"Start of Imbedded Message(IMB)", "m1 SW21 3", "End of Imbedded Message(IMB)"}));
}

// The condition entry at position 2 names position 4. Here the print goes straight there, so SW21
// at position 3 is missing from the output.
TEST_F(ScreenPrintTest, ConditionsAndLabelsSteerThePrintAsTheView) {
  loadMessages();
  data["rs 1"] = {.occurrences = 1};
  ASSERT_EQ(print(screenLayout({screenField("SW20", 1), screenCondition(4, {"C=1"}, {"C"}),
                                screenField("SW21", 1), screenField("SW20", 2)})),
            1)
      << error_;
  EXPECT_EQ(out_, lines({"SW20 1", "SW20 2"}));
  // A label inside the stretch writes no line of its own. Mode 6 adds no titles, which leaves the
  // field line as the whole output.
  ASSERT_EQ(print(screenLayout({screenBeginRS(1, 4, "Rates", 6), screenLabel(0),
                                screenField("SW21", 1), screenEndRS(1, 1)})),
            1)
      << error_;
  EXPECT_EQ(out_, lines({"SW21 1 1"}));
  // A condition that fails to evaluate stops the print, and its own error text arrives in error_
  // unchanged.
  EXPECT_EQ(print(screenLayout({screenCondition(2, {"!boom"}, {"C"})})), 0);
  EXPECT_EQ(error_, "boom");
}

} // namespace

namespace {

// The begin entry stands at position 1 in both layouts. The first end entry names 2, which is the
// field, and the second names 7, which lies beyond the two entries. Either way the print stops
// with the kind and number of the sequence.
TEST_F(ScreenPrintTest, EndEntryThatNamesNoBeginEntryStopsThePrint) {
  loadMessages();
  data["rs 1"] = {.occurrences = 1};
  data["sequence 1"] = {};
  EXPECT_EQ(print(screenLayout(
                {screenBeginRS(1, 3, "Rates"), screenField("SW21", 1), screenEndRS(1, 2)})),
            0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2254, {"rs", "1"}));
  EXPECT_EQ(print(screenLayout({screenBeginSequence(1, 2, "P"), screenEndSequence(1, 7)})), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2254, {"sequence", "1"}));
}

} // namespace
