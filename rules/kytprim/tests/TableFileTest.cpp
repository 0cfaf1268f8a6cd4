// Header check of every table kind, the loaded-table entry and reading the table line.
#include "TextCatalogueFixture.h"

#include <kytprim/TableFile.h>

#include <testkit/RuleRecordBuilder.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using testkit::RuleRecordBuilder;
using testkit::tableText;

// The base fixture points DPATH at a directory of its own for each test, so a catalogue written by
// a test is the one its error text can come from.
class TableHeaderTest : public TextCatalogueTest {};

// A header is the marker, five characters of level, twelve of stamp and three of table code. That
// is 20 characters after the marker, so a position starting at 1 ends at the marker's length plus
// 21.
TEST_F(TableHeaderTest, EveryKindAcceptsItsOwnHeader) {
  for (int digit = 0; digit <= 7; ++digit) {
    const TableKind* kind = tableKind(digit);
    ASSERT_NE(kind, nullptr);
    HString text = tableText(digit, "STAMP0000001", {RuleRecordBuilder("013").integer(1)});
    int position = 1;
    HString error;
    LoadedTableSet loaded;
    EXPECT_EQ(checkTableHeader(*kind, text, position, "CAT", error, loaded), TableHeaderResult::ok)
        << digit;
    EXPECT_EQ(position, int(std::char_traits<char>::length(kind->marker)) + 21) << digit;
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(loaded.size(), 1u);
    // The entry joins the kind's digit, the category filled to eight characters and the stamp
    // taken from the header.
    EXPECT_EQ(*loaded.begin(), HString(kind->digit) + "CAT     STAMP0000001");
    HString body(text);
    EXPECT_EQ(getInteger(body, position), 1) << "the body follows the header";
  }
  EXPECT_EQ(tableKind(8), nullptr);
  EXPECT_EQ(tableKind(-1), nullptr);
}

TEST_F(TableHeaderTest, KindsRefuseOneAnother) {
  // The marker of message definitions is a prefix of message determination's; the table code
  // then tells them apart.
  HString text = tableText(5, "S12345678901", {});
  // The shorter marker matches, so the check goes on to the level, which it reads from the
  // remaining letters of the longer marker. The refusal therefore comes from the level, before the
  // table code is looked at.
  int position = 1;
  HString error;
  LoadedTableSet loaded;
  EXPECT_EQ(checkTableHeader(*tableKind(2), text, position, "C", error, loaded),
            TableHeaderResult::wrongFormatLevel);
  HString field = tableText(3, "S12345678901", {});
  // The position is taken by reference and may have moved in the check before, so it is set back
  // to the start.
  position = 1;
  EXPECT_EQ(checkTableHeader(*tableKind(4), field, position, "C", error, loaded),
            TableHeaderResult::wrongMarker);
}

// The text is written with level 12 where 11 is wanted. In the message %1 becomes the category
// with the kind's extension and %2 the level required, not the one found. The level is checked
// before the entry is added, so the set stays empty.
TEST_F(TableHeaderTest, WrongFormatLevelGives9178WithFileNameAndLevel) {
  writeCatalogue("kytmtg", {{9178, "KYT9178E level of %1 must be %2"}});
  HString text = tableText(7, "STAMPSTAMPST", {}, 12);
  int position = 1;
  HString error;
  LoadedTableSet loaded;
  EXPECT_EQ(checkTableHeader(*tableKind(7), text, position, "CHARSET1", error, loaded),
            TableHeaderResult::wrongFormatLevel);
  EXPECT_EQ(error, "KYT9178E level of CHARSET1.CST must be 11");
  EXPECT_TRUE(loaded.empty());
}

// The level is put in raw because the builder's integer would fill it with zeros. Compared as a
// number, "   11" equals 11.
TEST_F(TableHeaderTest, LevelWithLeadingBlanksIsAccepted) {
  HString text = RuleRecordBuilder()
                     .raw("Zanto_CharacterSet")
                     .raw("   11")
                     .raw("ABCDEFGHIJKL")
                     .raw("017")
                     .str();
  int position = 1;
  HString error;
  LoadedTableSet loaded;
  EXPECT_EQ(checkTableHeader(*tableKind(7), text, position, "CHARSET1", error, loaded),
            TableHeaderResult::ok);
  EXPECT_EQ(*loaded.begin(), "7CHARSET1ABCDEFGHIJKL");
}

// The steps run in the order marker, level, entry, table code. A table refused for its code has
// therefore already left its entry in the set, and the error text stays empty, so a caller must go
// by the result and not by either of these.
TEST_F(TableHeaderTest, WrongCodeComesAfterTheEntryIsAdded) {
  HString text =
      RuleRecordBuilder().raw("Zanto_Envelope").integer(11).raw("ABCDEFGHIJKL").raw("552").str();
  int position = 1;
  HString error;
  LoadedTableSet loaded;
  EXPECT_EQ(checkTableHeader(*tableKind(1), text, position, "ENV", error, loaded),
            TableHeaderResult::wrongTableCode);
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_TRUE(error.isEmpty());
}

// The texts break off before the marker, after it, after the level and inside the stamp. Only a
// result other than ok is asked for, not which one.
TEST_F(TableHeaderTest, ShortOrEmptyTable) {
  for (const char* text : {"", "Zanto_Field", "Zanto_Field00011", "Zanto_Field00011STAMP"}) {
    HString t(text);
    int position = 1;
    HString error;
    LoadedTableSet loaded;
    EXPECT_NE(checkTableHeader(*tableKind(3), t, position, "F", error, loaded),
              TableHeaderResult::ok)
        << text;
  }
}

// An entry has a fixed width of 1 + 8 + 12 = 21 characters, so its parts can be found by position.
// Two long categories that agree in their first eight characters give the same category part.
TEST(LoadedTableEntryTest, CategoryIsCutOrFilledToEight) {
  EXPECT_EQ(loadedTableEntry(*tableKind(2), "LONGCATEGORY", "123456789012"),
            "2LONGCATE123456789012");
  EXPECT_EQ(loadedTableEntry(*tableKind(2), "AB", "123456789012"), "2AB      123456789012");
  EXPECT_EQ(loadedTableEntry(*tableKind(2), "AB", "123456789012").length(), 21u);
}

// A slash is added only when the directory does not end in one, and the category keeps its case,
// which matters on a case-sensitive file system.
TEST(TableFileNameTest, DirectoryCategoryAndExtension) {
  EXPECT_EQ(tableFileName("/k/TABLES", "SWIFTC", *tableKind(2)), "/k/TABLES/SWIFTC.MDT");
  EXPECT_EQ(tableFileName("/k/TABLES/", "swiftc", *tableKind(7)), "/k/TABLES/swiftc.CST");
}

TEST(ReadTableLineTest, FirstLineOnlyWithoutItsLineEnd) {
  testkit::TempDir dir;
  {
    // Each stream is a temporary that is closed at the end of its statement, so the contents are
    // in the file before it is read. Binary mode keeps the CR LF as written.
    std::ofstream(dir.file("A.MDT"), std::ios::binary) << "first line\r\nsecond\n";
    std::ofstream(dir.file("B.MDT"), std::ios::binary) << "no line end";
  }
  HString line;
  ASSERT_TRUE(readTableLine(dir.file("A.MDT"), line));
  EXPECT_EQ(line, "first line");
  ASSERT_TRUE(readTableLine(dir.file("B.MDT"), line));
  EXPECT_EQ(line, "no line end");
  EXPECT_FALSE(readTableLine(dir.file("missing.MDT"), line));
}

// Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never yields a
// line end or an end of file. Either would hang a reader that did not first make sure of a regular
// file; the symbolic link shows that the target counts, not the name.
TEST(ReadTableLineTest, AFifoOrADeviceIsNoTableAndIsNotWaitedFor) {
  testkit::TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("F.MDT").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", dir.file("Z.MDT").c_str()), 0);
  HString line;
  EXPECT_FALSE(readTableLine(dir.file("F.MDT"), line));
  EXPECT_FALSE(readTableLine(dir.file("Z.MDT"), line));
}
