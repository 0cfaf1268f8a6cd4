// The code-word reader: finding code words and their data, the structure test of code-word
// lines, and the data types with their bounds over the sample character sets.
#include "CodewordFixture.h"

#include <kytrulex/DXFormat.h>

#include <halden/HException.h>

#include <string>
#include <vector>

namespace {

using namespace rulex_test;

// Keeps the lines and the error text as members because the readers are handed a pointer to the
// lines and the text object itself; both must outlive the reader under test.
class CodewordFormatTest : public CodewordTest {
protected:
  // A new call reassigns the lines, so an earlier reader should no longer be asked about its own
  // lines. All readers made here report into the same text_, which therefore holds the latest
  // fault, whichever reader raised it.
  DXFormat on(const std::vector<HString>& lines) {
    lines_ = lines;
    return DXFormat(message_.processing(), lines_.data(), lines_.size(), text_);
  }
  std::vector<HString> lines_;
  HString text_;
};

TEST_F(CodewordFormatTest, FindsCodewordsAndTheirData) {
  DXFormat f = on({"/ABIC/ABCDUS33/X"});
  // This search takes everything behind the code word as its data, further slashes included:
  // "ABCDUS33/X".
  ASSERT_EQ(f.findFirstCodeword(), 1);
  EXPECT_EQ(f.getCodeword().std(), "/ABIC/");
  EXPECT_EQ(f.getBareCodeword().std(), "ABIC");
  EXPECT_EQ(f.getCodewordData().std(), "ABCDUS33/X");
  EXPECT_EQ(f.getStartPosition(), 1u);
  // The format search on the same text ends the data at the next slash, giving "ABCDUS33". The two
  // searches are not interchangeable.
  ASSERT_EQ(f.findFirstCodewordFormat(), 1);
  EXPECT_EQ(f.getCodewordData().std(), "ABCDUS33");
  EXPECT_EQ(f.findNextCodewordFormat(), 0) << "/X has no closing slash";
  // A failed search does not keep the last hit: the code word becomes empty and the data falls
  // back to the whole text.
  EXPECT_EQ(f.getCodeword().std(), "");
  EXPECT_EQ(f.getCodewordData().std(), "/ABIC/ABCDUS33/X");

  // The amount code words keep their closing slash; it opens no further code word.
  for (const char* text : {"/OCMT/EUR12,5/", "/CHGS/EUR12,5/"}) {
    DXFormat amount = on({text});
    ASSERT_EQ(amount.findFirstCodewordFormat(), 1) << text;
    EXPECT_EQ(amount.getCodewordData().std(), "EUR12,5/") << text;
    EXPECT_EQ(amount.findNextCodewordFormat(), 0) << text;
  }
  // The closing slash is optional for the search; without it the data runs to the end of the text.
  DXFormat open = on({"/OCMT/EUR12,5"});
  ASSERT_EQ(open.findFirstCodewordFormat(), 1);
  EXPECT_EQ(open.getCodewordData().std(), "EUR12,5");

  // A slash inside the text does not open a code word when the text does not begin with one, so
  // "ABC/DEF" stays whole as data.
  DXFormat single = on({"ABC/DEF"});
  EXPECT_EQ(single.findFirstCodeword(), 0);
  EXPECT_EQ(single.getCodewordData().std(), "ABC/DEF");
  EXPECT_EQ(single.findFirstCodewordFormat(), 0);

  // Two slashes in a row still count as a code word, one with an empty name. A caller must
  // therefore look at the return value, not at the bare name, to know whether something was found.
  DXFormat empty = on({"//X"});
  ASSERT_EQ(empty.findFirstCodewordFormat(), 1);
  EXPECT_EQ(empty.getCodeword().std(), "//");
  EXPECT_EQ(empty.getBareCodeword().std(), "");
  EXPECT_EQ(empty.getCodewordData().std(), "X");

  // The walk goes on behind the last code word; a restart begins again.
  DXFormat walk = on({"/A/1/B/2/C/3"});
  std::vector<std::string> found;
  // No first search is needed: the next search on a fresh reader starts at the beginning, and the
  // loop ends on its 0.
  while (walk.findNextCodewordFormat())
    found.push_back(walk.getCodeword().std() + walk.getCodewordData().std());
  EXPECT_EQ(found, (std::vector<std::string>{"/A/1", "/B/2", "/C/3"}));
  walk.restartSearch();
  ASSERT_EQ(walk.findNextCodewordFormat(), 1);
  EXPECT_EQ(walk.getCodeword().std(), "/A/");
}

// A code word may not be cut by a line end, but its data may: "/AC" + "LT/A" fails with 2506,
// while "/AEXP/9912" + "31/ACLT/A" joins to "/AEXP/991231/ACLT/A". /OCMT/ is accepted even when
// cut. Text without a code word is reported by its first word, with " ..." added when more
// follows. Empty lines pass, and a count of 0 passes whatever the line holds.
TEST_F(CodewordFormatTest, StructureOfCodewordLines) {
  struct Case {
    std::vector<HString> lines;
    unsigned count;
    int result;
    HString text;
    const char* joined; // the text after a successful test
  } const cases[] = {
      {{"X"}, 0, 1, "", ""},
      {{"", "", ""}, 3, 1, "", ""},
      {{"FREE TEXT HERE", "/ACLT/A"}, 2, 0, swiftText(2507, {"/ACLT/"}), nullptr},
      {{"FREE TEXT"}, 1, 0, swiftText(2502, {"FREE ..."}), nullptr},
      {{"FREE"}, 1, 0, swiftText(2502, {"FREE"}), nullptr},
      {{"", "FREE"}, 2, 0, swiftText(2502, {"FREE"}), nullptr},
      {{"/ACLT/A/ACLT/B"}, 1, 0, swiftText(2501, {"/ACLT/"}), nullptr},
      {{"/ACLT/A/ADIS"}, 1, 0, swiftText(2506), nullptr},
      {{"/AC", "LT/A"}, 2, 0, swiftText(2506), nullptr},
      {{"/ACLT/A", "/AD", "IS/1"}, 3, 0, swiftText(2506), nullptr},
      {{"/OC", "MT/EUR1,/"}, 2, 1, "", "/OCMT/EUR1,/"},
      {{"/AEXP/991231", "/ACLT/A"}, 2, 1, "", "/AEXP/991231/ACLT/A"},
      {{"/AEXP/9912", "31/ACLT/A"}, 2, 1, "", "/AEXP/991231/ACLT/A"},
      // Only the lines counted are looked at.
      {{"/ACLT/A", "FREE"}, 1, 1, "", "/ACLT/A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front().std() + " (" + std::to_string(c.count) + ")");
    text_ = HString();
    DXFormat f = on(c.lines);
    EXPECT_EQ(f.preCheck(c.count, 35), c.result);
    EXPECT_EQ(text_, c.text);
    // The joined text is compared after a successful test only; the failing rows hold a null
    // pointer here.
    if (c.joined) {
      EXPECT_EQ(f.getText().std(), c.joined);
    }
  }

  // After the test the code words of the joined text are walked; /OCMT/ came over the line.
  DXFormat f = on({"/OC", "MT/EUR1,/"});
  ASSERT_EQ(f.preCheck(2, 35), 1);
  // The walk is put back to the start before the joined text is searched, so the result does not
  // depend on where the test left the position.
  f.restartSearch();
  ASSERT_EQ(f.findNextCodewordFormat(), 1);
  EXPECT_EQ(f.getCodeword().std(), "/OCMT/");
  EXPECT_EQ(f.getCodewordData().std(), "EUR1,/");
  EXPECT_EQ(f.findNextCodewordFormat(), 0);
}

// start counts from 1, and length 0 takes the rest of the source. From "ABCDEFGH", start 8 length
// 1 gives "H" and passes; start 7 length 3 gives "GH" plus a blank, which is no upper-case letter.
// Bounds count the comma too: "123456789,12" has 12 characters and just fits a maximum of 12,
// "1234567890,12" has 13 and fails.
TEST_F(CodewordFormatTest, DataTypesAndBounds) {
  struct Case {
    unsigned min, max;
    DXFormat::DataType type;
    unsigned start, length;
    const char* source;
    int valid;
  } const cases[] = {
      {1, 5, DXFormat::Numeric, 1, 0, "123", 1},
      {1, 5, DXFormat::Numeric, 1, 0, "   ", 0}, // blanks only
      {1, 5, DXFormat::Numeric, 1, 0, "123456", 0},
      {1, 5, DXFormat::Numeric, 1, 0, "12A", 0},
      // Blank-filled past the end of the source.
      {1, 1, DXFormat::AlphabeticUpper, 9, 1, "ABCDEFGH", 0},
      {1, 1, DXFormat::AlphabeticUpper, 8, 1, "ABCDEFGH", 1},
      {1, 3, DXFormat::AlphabeticUpper, 7, 3, "ABCDEFGH", 0},
      {2, 2, DXFormat::AlphabeticUpper, 3, 2, "abCD", 1},
      {1, 10, DXFormat::AlphaNumericUpper, 1, 0, "AB12", 1},
      {1, 10, DXFormat::AlphaNumericUpper, 1, 0, "ab12", 0},
      {1, 35, DXFormat::SWIFT, 1, 0, "Free text, (1)", 1},
      {1, 35, DXFormat::SWIFT, 1, 0, "50% off", 0},
      {0, 0, DXFormat::SWIFT, 1, 0, "X", 0},
      // Dates: no calendar, only month 1-12 and day 1-31; the fixed bounds replace the caller's.
      {1, 99, DXFormat::Date, 1, 0, "991231", 1},
      {1, 99, DXFormat::Date, 1, 0, "990231", 1},
      {1, 99, DXFormat::Date, 1, 0, "991331", 0},
      {1, 99, DXFormat::Date, 1, 0, "990031", 0},
      {1, 99, DXFormat::Date, 1, 0, "991200", 0},
      {1, 99, DXFormat::Date, 1, 0, "991232", 0},
      {1, 99, DXFormat::Date, 1, 0, "99123A", 0},
      {1, 99, DXFormat::Date, 1, 0, "9912311", 0},
      {1, 99, DXFormat::SWIFTBIC, 1, 0, "ABCDUS33", 1},
      {1, 99, DXFormat::SWIFTBIC, 1, 0, "ABCDUS33XXX", 1},
      {1, 99, DXFormat::SWIFTBIC, 1, 0, "ABCDUS33X", 0},
      {1, 99, DXFormat::SWIFTBIC, 1, 0, "ABCDUS33XX", 0},
      {1, 99, DXFormat::SWIFTBIC, 1, 0, "ABC1US33", 0},
      {1, 99, DXFormat::SWIFTBIC, 1, 0, "ABCDUS3a", 0},
      {1, 99, DXFormat::SWIFTBIC, 1, 0, "ABCDUS", 0},
      {1, 12, DXFormat::Number, 1, 0, "1234,", 1},
      {1, 12, DXFormat::Number, 1, 0, "0,5", 1},
      {1, 12, DXFormat::Number, 1, 0, "12345", 0},
      {1, 12, DXFormat::Number, 1, 0, ",5", 0},
      {1, 12, DXFormat::Number, 1, 0, "1,2,3", 0},
      {1, 12, DXFormat::Number, 1, 0, "1.5", 0},
      {1, 12, DXFormat::Number, 1, 0, "123456789,12", 1},
      {1, 12, DXFormat::Number, 1, 0, "1234567890,12", 0},
      {1, 15, DXFormat::Amount, 1, 0, "100,25", 1},
      {1, 15, DXFormat::Amount, 1, 0, "100", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " type " + std::to_string(int(c.type)) + " from " +
                 std::to_string(c.start) + " length " + std::to_string(c.length));
    DXFormat f(message_.processing(), text_);
    // This constructor gets no lines, so the code word is set by hand; without it the failure text
    // could not name /CODE/.
    f.setCodewordAndData("/CODE/", "");
    text_ = HString();
    EXPECT_EQ(f.checkFormat(c.min, c.max, c.type, c.start, c.length, c.source), c.valid);
    // Success must leave the text untouched, which is why it is emptied right before the check.
    EXPECT_EQ(text_, c.valid ? HString() : swiftText(2503, {"/CODE/"}));
  }
}

// An empty source makes the check use the data of the current code word. Here that is "12345", cut
// at the slash before AFIN: five digits pass a maximum of 5 and fail a maximum of 4.
TEST_F(CodewordFormatTest, TheCodewordDataIsTestedWithoutASource) {
  DXFormat f = on({"/ADTC/12345/AFIN/"});
  ASSERT_EQ(f.findFirstCodewordFormat(), 1);
  EXPECT_EQ(f.checkFormat(1, 5, DXFormat::Numeric, 1, 0, HString()), 1);
  EXPECT_EQ(f.checkFormat(1, 4, DXFormat::Numeric, 1, 0, HString()), 0);
  EXPECT_EQ(text_, swiftText(2503, {"/ADTC/"}));
  // Without a code word the text stands as the data and the text names none.
  DXFormat none = on({""});
  EXPECT_EQ(none.findFirstCodewordFormat(), 0);
  EXPECT_EQ(none.checkFormat(1, 5, DXFormat::Numeric, 1, 0, HString()), 0);
  EXPECT_EQ(text_, swiftText(2503, {""}));
}

TEST_F(CodewordFormatTest, FaultsOfTheCodewordItselfRaise) {
  DXFormat f = on({"/AB C/X"});
  ASSERT_EQ(f.findFirstCodeword(), 1);
  // A blank inside the code word raises instead of returning a failure, and the text is set before
  // the exception leaves.
  EXPECT_THROW(f.getCheckedCodeword(1), HException);
  EXPECT_EQ(text_, swiftText(2502, {"/AB C/"}));
  DXFormat good = on({"/ABIC/X"});
  ASSERT_EQ(good.findFirstCodeword(), 1);
  // The argument chooses the form returned: 1 strips the slashes, 0 keeps them.
  EXPECT_EQ(good.getCheckedCodeword(1).std(), "ABIC");
  EXPECT_EQ(good.getCheckedCodeword(0).std(), "/ABIC/");

  for (int type : {10, -1, 99}) {
    text_ = HString();
    try {
      // The bounds 0 to 99 and plain digits would suit a real type, so the value outside the
      // enumeration is the sole reason to raise.
      f.checkFormat(0, 99, static_cast<DXFormat::DataType>(type), 1, 0, "123");
      // Without this line a call that does not throw would pass unnoticed.
      ADD_FAILURE() << "no exception for type " << type;
    } catch (const HException& failure) {
      EXPECT_EQ(std::string(failure.text(0)), text_.std());
      // Just the beginning is compared, because the text goes on with a source line number that
      // shifts with edits.
      EXPECT_EQ(text_.std().rfind("Exception - File: DXFormat.cpp Line: ", 0), 0u) << text_.std();
    }
  }

  DXFormat split = on({"/AC", "LT/A"});
  split.preCheck(0, 0);
  split.setCodewordAndData("/AC\nLT/", "A");
  text_ = HString();
  // Here 1 reports the fault, unlike the format checks, where 1 means valid. The line feed inside
  // the code word is what marks it as cut.
  EXPECT_EQ(split.checkCodewordSpansALine(), 1);
  EXPECT_EQ(text_, swiftText(2506));
  split.setCodewordAndData("/ACLT/", "A");
  EXPECT_EQ(split.checkCodewordSpansALine(), 0);
}

// Without character sets in the rules no text belongs to a set.
TEST_F(CodewordFormatTest, ARulesStorageWithoutTheSetFailsThePiece) {
  RecordingProcessing bare;
  HString text;
  DXFormat f(bare.processing(), text);
  EXPECT_EQ(f.checkFormat(1, 5, DXFormat::Numeric, 1, 0, "123"), 0);
  EXPECT_EQ(f.checkFormat(1, 99, DXFormat::SWIFTBIC, 1, 0, "ABCDUS33"), 0);
  // The date still passes because it needs no character set from the rules, while the numeric and
  // BIC checks do.
  EXPECT_EQ(f.checkFormat(1, 99, DXFormat::Date, 1, 0, "991231"), 1);
}

TEST_F(CodewordFormatTest, ALineOfTheCallersLinesBecomesTheText) {
  DXFormat f = on({"/A/1", "/B/2"});
  EXPECT_EQ(f.getText().std(), "/A/1");
  // Lines count from 1, and the first is already the text after construction. A number past the
  // last line gives an empty text instead of an error.
  f.setLine(2);
  EXPECT_EQ(f.getText().std(), "/B/2");
  f.setLine(3);
  EXPECT_EQ(f.getText().std(), "") << "no line beyond the caller's";
}

} // namespace

namespace {

TEST(CodewordTexts, StandInTheCataloguesWithTheirPrefix) {
  // Both inserts are passed for every number, whether or not its text uses them. subString counts
  // from 1, and nine characters cover exactly a prefix such as "KYT2500E:".
  for (int number : {2500, 2501, 2502, 2503, 2504, 2505, 2506, 2507, 2509})
    EXPECT_EQ(getErrorMessage("kytswift", number, {"X", "Y"}).subString(1, 9).std(),
              "KYT" + std::to_string(number) + "E:")
        << number;
  // The second insert is itself a catalogue literal, so the full sentence holds only when the
  // message, the literal and the order of the inserts all fit together.
  EXPECT_EQ(getErrorMessage("kytswift", 2509, {"1", getLiteral(1010)}).std(),
            "KYT2509E: Subfield 1 must begin with a code word (/codeword/).");
  EXPECT_EQ(getErrorMessage("kytmp", 2154, {"12"}).std(),
            "KYT2154E: The comparison exit 12 does not exist.");
}

} // namespace
