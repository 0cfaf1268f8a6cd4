// The profile line reader: how lines are taken apart, where they end, and over-long lines.
#include <kyttran/directory.h>
#include <kyttran/profile.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using kyttran::ProfileGroup;
using kyttran::ProfileLineKind;
using kyttran::RestMode;

// One row of the table: an input line and mode with the parts the reader must return. Rows are
// filled by position, so the field order here is the column order of kLines.
struct LineCase {
  const char* name;
  std::string line;
  RestMode mode;
  ProfileLineKind kind;
  ProfileGroup group;
  std::string keyword;
  std::string value;
  std::string rest;
};

// The long rows sit at the limits. "x = " plus 251 characters is exactly 255, so the line itself
// fits and its rest, above 128, makes it TooLong. "# " plus 254 is 256, which shows that length is
// judged before the comment sign. A rest of exactly 128 is still an Assignment. The equals sign
// must be a word of its own: "port_number =5000" gives Other, with the keyword kept and no value.
const LineCase kLines[] = {
    {"empty line", "", RestMode::LineEnd, ProfileLineKind::Blank, ProfileGroup::None, "", "", ""},
    {"blanks only", " \t \r", RestMode::LineEnd, ProfileLineKind::Blank, ProfileGroup::None, "", "",
     ""},
    {"comment", "  # port_number = 1", RestMode::LineEnd, ProfileLineKind::Comment,
     ProfileGroup::None, "", "", ""},
    {"node group with rest ignored", "LNODE local node", RestMode::LineEnd, ProfileLineKind::Group,
     ProfileGroup::LNode, "LNODE", "", ""},
    {"group word is a prefix", "SNODES", RestMode::LineEnd, ProfileLineKind::Group,
     ProfileGroup::SNode, "SNODES", "", ""},
    {"application group", "APPLICATION", RestMode::LineEnd, ProfileLineKind::Group,
     ProfileGroup::Appl, "APPLICATION", "", ""},
    {"group word is case-sensitive", "cnode", RestMode::LineEnd, ProfileLineKind::Other,
     ProfileGroup::None, "cnode", "", ""},
    {"assignment", "  port_number = 5000  ", RestMode::LineEnd, ProfileLineKind::Assignment,
     ProfileGroup::None, "port_number", "5000", "5000"},
    {"value is the first word of the rest", "free_form_name = Bank of the North", RestMode::LineEnd,
     ProfileLineKind::Assignment, ProfileGroup::None, "free_form_name", "Bank",
     "Bank of the North"},
    {"trailing CR dropped", "informal_name = NICK\r", RestMode::LineEnd,
     ProfileLineKind::Assignment, ProfileGroup::None, "informal_name", "NICK", "NICK"},
    {"filling stops the rest at an apostrophe", "free_form_name = North's bank",
     RestMode::Apostrophe, ProfileLineKind::Assignment, ProfileGroup::None, "free_form_name",
     "North", "North"},
    {"listing keeps the apostrophe", "free_form_name = North's bank", RestMode::LineEnd,
     ProfileLineKind::Assignment, ProfileGroup::None, "free_form_name", "North's", "North's bank"},
    {"no equals sign", "port_number 5000", RestMode::LineEnd, ProfileLineKind::Other,
     ProfileGroup::None, "port_number", "", ""},
    {"nothing after the equals sign", "port_number =", RestMode::LineEnd, ProfileLineKind::Other,
     ProfileGroup::None, "port_number", "", ""},
    {"equals sign glued to the value", "port_number =5000", RestMode::LineEnd,
     ProfileLineKind::Other, ProfileGroup::None, "port_number", "", ""},
    {"line of 255 characters", "x = " + std::string(251, 'v'), RestMode::LineEnd,
     ProfileLineKind::TooLong, ProfileGroup::None, "", "", ""}, // rest above 128
    {"line above 255 characters", "# " + std::string(254, 'c'), RestMode::LineEnd,
     ProfileLineKind::TooLong, ProfileGroup::None, "", "", ""},
    {"first word above 64 characters", std::string(65, 'k') + " = v", RestMode::LineEnd,
     ProfileLineKind::TooLong, ProfileGroup::None, "", "", ""},
    {"rest of 128 characters", "k = " + std::string(128, 'r'), RestMode::LineEnd,
     ProfileLineKind::Assignment, ProfileGroup::None, "k", std::string(128, 'r'),
     std::string(128, 'r')},
};

TEST(ProfileLine, TakenApart) {
  for (const auto& c : kLines) {
    SCOPED_TRACE(c.name);
    kyttran::ProfileLine l = kyttran::parseProfileLine(c.line, c.mode);
    EXPECT_EQ(l.kind, c.kind);
    EXPECT_EQ(l.group, c.group);
    // What an over-long line leaves in the three strings is left open, so the empty strings in
    // those rows state no expectation.
    if (l.kind == ProfileLineKind::TooLong) continue;
    EXPECT_EQ(l.keyword, c.keyword);
    EXPECT_EQ(l.value, c.value);
    EXPECT_EQ(l.rest, c.rest);
  }
}

// A line counts only once its line feed is there, so "last" is dropped and the fourth call returns
// false. The carriage return is removed before the length is taken: "one\r\n" gives 3. The empty
// third line still returns true, so a caller must take the end from the return value and not from
// an empty string.
TEST(ProfileLines, LastLineWithoutLineFeedIsNotRead) {
  kyttran::ProfileLines lines(std::string_view("one\r\ntwo\n\nlast"));
  std::string line;
  std::size_t length = 0;
  ASSERT_TRUE(lines.next(line, length));
  EXPECT_EQ(line, "one");
  EXPECT_EQ(length, 3u);
  ASSERT_TRUE(lines.next(line, length));
  EXPECT_EQ(line, "two");
  ASSERT_TRUE(lines.next(line, length));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(lines.next(line, length));
}

TEST(ProfileLines, OverLongLineStaysOneLineAndIsReportedAsSuch) {
  // A reader with a fixed line buffer would take the tail for a line of its own.
  std::string longLine = "free_form_name = " + std::string(300, 'a') + " informal_name = EVIL";
  // The view passed to the reader does not own its characters, so the text is a named string that
  // outlives the reader.
  std::string text = longLine + "\nnext = 1\n";
  kyttran::ProfileLines lines{std::string_view(text)};
  std::string line;
  std::size_t length = 0;
  ASSERT_TRUE(lines.next(line, length));
  // The reported length is that of the whole input line, 17 + 300 + 21 = 338 characters. The test
  // compares no content of the returned line, only that parsing it still gives TooLong and that
  // the following call starts at "next = 1".
  EXPECT_EQ(length, longLine.size());
  EXPECT_EQ(kyttran::parseProfileLine(line, RestMode::LineEnd).kind, ProfileLineKind::TooLong);
  ASSERT_TRUE(lines.next(line, length));
  EXPECT_EQ(line, "next = 1");
  EXPECT_FALSE(lines.next(line, length));
}

// Both kinds of path separator rule a name out, the backslash too, whatever the platform. Null and
// empty names are valid input and give false.
TEST(ServerProgram, OnlyBareNamesArePrograms) {
  EXPECT_TRUE(kyttran::isBareProgramName("kythost"));
  EXPECT_FALSE(kyttran::isBareProgramName(""));
  EXPECT_FALSE(kyttran::isBareProgramName(nullptr));
  EXPECT_FALSE(kyttran::isBareProgramName("/tmp/evil"));
  EXPECT_FALSE(kyttran::isBareProgramName("..\\evil"));
  EXPECT_FALSE(kyttran::isBareProgramName("lib/kythost"));
}

} // namespace
