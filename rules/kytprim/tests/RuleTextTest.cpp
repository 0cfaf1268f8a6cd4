// Field readers on good, short and malformed input; hexadecimal escapes; the writers and the
// stream field functions.
#include <kytprim/RuleText.h>

#include <testkit/RuleRecordBuilder.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A row gives the text, the one-based position to read from, the number expected and how far the
// position moves. The move is checked apart from the value because later fields of a record are
// found only by where this one ended.
struct IntegerCase {
  const char* name;
  const char* text;
  int start;
  int value;
  int advance;
};

// An integer field is five characters wide, and six when a minus stands at its first position:
// "-00042" moves by 6, while "  -12" has its sign inside the five and moves by 5. Positions
// outside the text count as blanks, so reading "12345" from -1 sees two blanks and then 123.
const IntegerCase integerCases[] = {
    {"plain", "00042", 1, 42, 5},
    {"negative", "-00042", 1, -42, 6},
    {"sign inside stops the digits", "00-12", 1, 0, 5},
    {"blanks", "     ", 1, 0, 5},
    {"blanks around digits", "  12 ", 1, 12, 5},
    {"letters end the number", "12ab3", 1, 12, 5},
    {"only letters", "abcde", 1, 0, 5},
    {"sign after blanks", "  -12", 1, -12, 5},
    {"past the end reads blanks", "", 1, 0, 5},
    {"cut short", "0004", 1, 4, 5},
    {"at a later position", "xx00007yy", 3, 7, 5},
    {"largest", "99999", 1, 99999, 5},
    {"position before the text reads blanks there", "12345", -1, 123, 5},
};

} // namespace

TEST(FieldReaderTest, IntegerField) {
  for (const IntegerCase& c : integerCases) {
    HString text(c.text);
    int position = c.start;
    EXPECT_EQ(getInteger(text, position), c.value) << c.name;
    EXPECT_EQ(position, c.start + c.advance) << c.name;
  }
}

// Only the character 1 reads as true; Y, a blank and the end of the text read as 0. The position
// moves by one in each case, even when nothing was there to read.
TEST(FieldReaderTest, BooleanField) {
  struct {
    const char* text;
    int value;
  } cases[] = {{"1", 1}, {"0", 0}, {"Y", 0}, {" ", 0}, {"", 0}};
  for (auto& c : cases) {
    HString text(c.text);
    int position = 1;
    EXPECT_EQ(getBoolean(text, position), c.value) << '"' << c.text << '"';
    EXPECT_EQ(position, 2);
  }
}

// A string field is a three-character length followed by that many characters. Text that is
// missing is made up with blanks: "010ab" gives ab and eight blanks and moves by 3 + 10 = 13. A
// negative or malformed length gives an empty string and moves past the length alone, so "-05abc"
// leaves the position on the a.
TEST(FieldReaderTest, StringField) {
  struct {
    const char* name;
    const char* text;
    const char* value;
    int advance;
  } cases[] = {
      {"plain", "003abcdef", "abc", 6},
      {"empty", "000xyz", "", 3},
      {"runs past the end", "010ab", "ab        ", 13},
      {"negative length", "-05abc", "", 3},
      {"malformed length", "x03abc", "", 3},
      {"nothing left", "", "", 3},
      {"short length field padded with blanks", "2", "  ", 5},
  };
  for (auto& c : cases) {
    HString text(c.text);
    int position = 1;
    EXPECT_EQ(getLLString(text, position), c.value) << c.name;
    EXPECT_EQ(position, 1 + c.advance) << c.name;
  }
}

// The field is a five-digit line count and then one string field for each line, and the reader
// puts CR LF after each line, the last included.
TEST(FieldReaderTest, MultiLineStringField) {
  HString text("00002003abc002de");
  int position = 1;
  EXPECT_EQ(getMultiLineString(text, position), "abc\r\nde\r\n");
  EXPECT_EQ(position, 1 + int(text.length()));

  HString none("00000");
  position = 1;
  EXPECT_EQ(getMultiLineString(none, position), "");
  EXPECT_EQ(position, 6);

  // The minus makes the count field six characters wide, and no line is read for a negative count,
  // so the position stops at 7, in front of "003abc".
  HString negative("-00003003abc");
  position = 1;
  EXPECT_EQ(getMultiLineString(negative, position), "");
  EXPECT_EQ(position, 7);

  // More lines announced than there are: the missing ones read as empty strings.
  HString cut("00002003abc");
  // The position ends beyond the text: 5 for the count, 6 for "003abc" and 3 for the absent length
  // of the second line take it from 1 to 15, though the text has only 11 characters.
  position = 1;
  EXPECT_EQ(getMultiLineString(cut, position), "abc\r\n\r\n");
  EXPECT_EQ(position, 15);
}

TEST(FieldReaderTest, RecordWrittenByTheBuilderReadsBack) {
  testkit::RuleRecordBuilder sub("111");
  sub.integer(-7).text("x");
  testkit::RuleRecordBuilder record("015");
  record.integer(3).boolean(true).text("name").lines({"one", "", "two"}).shared(sub).text("");
  HString text = record;
  EXPECT_EQ(text, "015000031004name00003003one000003two00013111-00007001x000");
  // Reading starts behind the three-character code "015".
  int position = 4;
  EXPECT_EQ(getInteger(text, position), 3);
  EXPECT_EQ(getBoolean(text, position), 1);
  EXPECT_EQ(getLLString(text, position), "name");
  EXPECT_EQ(getMultiLineString(text, position), "one\r\n\r\ntwo\r\n");
  // A shared record is preceded by its length as an integer field: 3 for the code, 6 for "-00007"
  // and 4 for "001x" make 13.
  EXPECT_EQ(getInteger(text, position), int(sub.length()));
  EXPECT_EQ(fieldCharacters(text, position, 3), "111");
  // Peeking at the code left the position at the start of the shared record, so adding the whole
  // length lands on the field behind it.
  position += int(sub.length());
  EXPECT_EQ(getLLString(text, position), "");
  EXPECT_EQ(position, int(text.length()) + 1);
}

// A decimal field read in place inside the text, and as blanks where it reaches outside it.
TEST(RuleTextTest, DecimalFieldsInsideAndOutsideTheText) {
  // The position is one-based and the count is the width of the field. Four characters into
  // "12345", a width of 5 sees 45 and three blanks, giving 45; from position 0, a width of 3 sees
  // a blank and then 12.
  struct {
    const char* name;
    const char* text;
    int position;
    int count;
    int value;
  } cases[] = {
      {"blanks before the digits", "  42", 1, 4, 42},
      {"a sign inside the text", "x-7y", 2, 2, -7},
      {"up to the first other character", "12a4", 1, 4, 12},
      {"past the end", "12345", 4, 5, 45},
      {"before the start", "12", 0, 3, 12},
      {"no digits", "abc", 1, 3, 0},
      {"no characters", "99", 1, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readDecimal(c.text, c.position, c.count), c.value) << c.name;
}

// An escape is a backslash, a lower-case x and two hexadecimal digits. In "ab\x4" the absent
// second digit counts as 0, so the escape becomes 0x40, the character @.
TEST(HexEscapeTest, Conversion) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\\x41b", "aAb"},
      {"\\x41\\x42", "AB"},
      {"no escapes", "no escapes"},
      {"upper \\X41 is no escape", "upper \\X41 is no escape"},
      {"", ""},
  };
  for (auto& c : cases) {
    EXPECT_EQ(convertStringContainingHexadecimalCharacters(c.in), c.out) << c.in;
    // The view form decodes the same into its scratch, left holding an earlier text.
    std::string scratch = "earlier";
    EXPECT_EQ(convertStringContainingHexadecimalCharacters(std::string_view(c.in), scratch), c.out)
        << c.in;
  }
  // A cut escape at the end is still consumed as four characters, its missing digit as 0.
  EXPECT_EQ(convertStringContainingHexadecimalCharacters("ab\\x4"), "ab@");
  std::string scratch;
  EXPECT_EQ(convertStringContainingHexadecimalCharacters(std::string_view("ab\\x4"), scratch),
            "ab@");
}

// Validation also rewrites its argument: a good escape comes back with a lower-case x and
// upper-case digits, so "\X4a" becomes "\x4A", which the conversion accepts. The refused texts
// here come back unchanged.
TEST(HexEscapeTest, Validation) {
  struct {
    const char* in;
    int result;
    const char* after;
  } cases[] = {
      {"\\X4a", 1, "\\x4A"}, {"a\\x0d\\x0A", 1, "a\\x0D\\x0A"},
      {"\\xG1", 0, "\\xG1"}, {"ok\\x4", 0, "ok\\x4"},
      {"\\x", 0, "\\x"},     {"plain", 1, "plain"},
  };
  for (auto& c : cases) {
    HString s(c.in);
    EXPECT_EQ(validateStringContainingHexadecimalCharacters(s), c.result) << c.in;
    EXPECT_EQ(s, c.after) << c.in;
  }
}

// Line ends separate lines, and one at the very end adds no further line: "a\r\nbc" is written the
// same with or without it. The empty text has no lines, but a lone line end is one empty line,
// "00001000".
TEST(FieldWriterTest, Writers) {
  EXPECT_EQ(dumpInteger(-42), "-00042");
  EXPECT_EQ(dumpInteger(0), "00000");
  EXPECT_EQ(dumpInteger(99999), "99999");
  EXPECT_EQ(dumpLLString(""), "000");
  EXPECT_EQ(dumpLLString("abc"), "003abc");
  EXPECT_EQ(dumpBoolean(5), "1");
  EXPECT_EQ(dumpBoolean(0), "0");
  EXPECT_EQ(dumpMultiLineString(""), "00000");
  EXPECT_EQ(dumpMultiLineString("\r\n"), "00001000");
  EXPECT_EQ(dumpMultiLineString("a\r\nbc"), "00002001a002bc");
  EXPECT_EQ(dumpMultiLineString("a\r\nbc\r\n"), "00002001a002bc");
}

// The written form is compared, not the value, because reading adds a line end: "one line" comes
// back as "one line\r\n", yet both are written alike.
TEST(FieldWriterTest, MultiLineWriteReadIsStable) {
  for (const char* value : {"", "\r\n", "a\r\nbc", "a\r\n\r\nb\r\n", "one line"}) {
    HString written = dumpMultiLineString(value);
    int position = 1;
    HString read = getMultiLineString(written, position);
    EXPECT_EQ(dumpMultiLineString(read), written) << value;
    EXPECT_EQ(position, int(written.length()) + 1) << value;
  }
}

// The length in front of a string is five digits in a stream, where dumpLLString writes three, so
// the two forms cannot be read for one another. FPutString writes no length, so its reader has to
// be told how much to take.
TEST(StreamFieldTest, WriteThenRead) {
  std::stringstream s;
  FPutInteger(s, 42);
  FPutLLString(s, "hello");
  FPutString(s, "xy");
  EXPECT_EQ(s.str(), "0004200005helloxy");
  EXPECT_EQ(FGetInteger(s), 42);
  EXPECT_EQ(FGetLLString(s), "hello");
  EXPECT_EQ(FGetString(s, 5), "xy"); // stops at the end of the stream
}

// A short stream gives just the characters it has, without the blanks that getLLString adds. The
// integer is five characters wide with its sign included, and a negative number is written as
// zeros, where dumpInteger would put a minus in front.
TEST(StreamFieldTest, ShortAndMalformedInput) {
  std::stringstream s("00010abc");
  EXPECT_EQ(FGetLLString(s), "abc");
  std::stringstream minus("-0012");
  EXPECT_EQ(FGetInteger(minus), -12);
  std::stringstream empty;
  EXPECT_EQ(FGetInteger(empty), 0);
  std::stringstream out;
  FPutInteger(out, -3);
  EXPECT_EQ(out.str(), "00000");
}
