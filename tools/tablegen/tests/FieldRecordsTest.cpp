// The field definition records against the worked SW20 entry, and the orders of the table.
#include "../FieldRecords.h"
#include "FieldScreens.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace tablegen;
using tablegen::testscreens::labelled;

namespace {

const HString sw20Entry =
    "100808---"
    "00710004SW20000000000000000000000004670020000100454001000010000100007153100001530005SWIFT00001"
    "0003000"
    "0000300000812000000000000081100000000000003590100000100346009000080150000000000000013153100001"
    "530005SWIFT00002"
    "0011000000300004510000001000321040000812000000000000081100000000000812000000000000081100000000"
    "0000000000000001"
    "011200000100088123121002CS0000900000000000000000081200000000000008110000000000000000005SWIFT00"
    "0001000160000002"
    "11100000100008112002CS000000000000801500000000000000000812000000000000000020100001200006SCREEN"
    "0000000081200000"
    "00000000811000000000000227210000020008621200002420 Transaction "
    "Reference00000211000000000000000000010002600001"
    "0000008206000000012321610000100001000000000000000000000000011005SWIFT00000010Short "
    "help00000000211000270000000"
    "00000001000160000000000082060000000000100000";

FieldFormat parsed(std::vector<std::string> lines) {
  FieldFormat format;
  NotationFault fault;
  std::size_t line = 0;
  EXPECT_TRUE(parseFieldFormat(lines, format, fault, line)) << fault.what;
  return format;
}

TEST(FieldRecords, TheSW20EntryOfTheWorkedSet) {
  FieldFormat format = parsed({"16x"});
  FieldKey key{"SW20", "", "", "", "", "", 0};
  Record screens = screenIdList(
      "SCREEN", fieldScreenList(format, labelled("20 Transaction Reference", "Short help")));
  Record entry = fieldDefinitionEntry(key, expandField(format, FieldMeaning(), "SWIFT"), screens);
  EXPECT_EQ(entry.str(), sw20Entry);
}

TEST(FieldRecords, TheFieldKeyOfTheWorkedSet) {
  EXPECT_EQ(fieldKey({"SW32", "A", "", "", "", "", 0}).str(), "00710004SW32001A00000000000000000");
}

TEST(FieldRecords, LinesWithTheSameRulesShareOneDataAreaRecord) {
  std::vector<DataAreaRecords> areas =
      expandField(parsed({"[/34x]", "4*35x"}), FieldMeaning(), "SWIFT");
  HString list = dataAreaList(areas).str();
  // Optional account line, first name line, then lines 3 to 4 alike, then line 5 that ends the
  // field.
  EXPECT_TRUE(list.startsWith("00200004")) << list;
  for (const char* range : {"00100001000011", "00100002000020", "00100003000042", "00100005000052"})
    EXPECT_NE(list.indexOf(range), 0u) << range;
}

// The start of a subfield's text edit record: item kind 1, its data area and subfield, no mode
// value, then its edit exit.
std::string subfieldEdit(int dataArea, int subfield, int editExit) {
  char text[32];
  std::snprintf(text, sizeof text, "2161%05d%05d00000%05d", dataArea, subfield, editExit);
  return text;
}

TEST(FieldRecords, AnAccountBoxShowsItsSlashWhereverTheAccountStartsItsLine) {
  struct Case {
    std::vector<std::string> format;
    int dataArea;
    int subfield;
    int editExit; // 30 shows the slash and takes a typed one as it
  };
  const Case cases[] = {
      {{"[/34x]", "4*35x"}, 1, 1, 30},
      {{"/34x"}, 1, 1, 30},
      {{"[/1!a][/34x]", "4!a2!a2!c[3!c]"}, 1, 2, 30},
      {{"[/1!a][/34x]", "4!a2!a2!c[3!c]"}, 1, 1, 0},
      {{"[/34x]", "4!a2!a2!c[3!c]"}, 2, 1, 0},
      // Separated from the subfields before it by its slash: no account box.
      {{":4!c/8c/34x"}, 1, 3, 0},
      {{"4!c[/35x]"}, 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format.front() + " " + std::to_string(c.subfield));
    const HString screens = fieldScreenList(parsed(c.format), labelled("50 Party", "")).str();
    EXPECT_NE(screens.indexOf(subfieldEdit(c.dataArea, c.subfield, c.editExit)), 0u) << screens;
  }
}

TEST(FieldRecords, TheExpandedSubfieldShowsItsExpansionAnewWhenChanged) {
  FieldScreen screen = labelled("58 Beneficiary institution", "");
  screen.expansion = {2, 1, 4};
  const HString screens = fieldScreenList(parsed({"[/34x]", "4!a2!a2!c[3!c]"}), screen).str();
  // The label, the account, the four parts of the address, then the expansion: the address's
  // first part names the expansion four places after it, the account none.
  const std::string related = "20600001205000000000000000004";
  const std::size_t address = screens.indexOf(subfieldEdit(2, 1, 0));
  ASSERT_NE(address, 0u) << screens;
  const std::size_t relatedAt = screens.indexOf(related);
  EXPECT_GT(relatedAt, address) << screens;
  EXPECT_LT(relatedAt, screens.indexOf(subfieldEdit(2, 2, 0))) << screens;
  EXPECT_EQ(screens.indexOf(related, relatedAt + 1), 0u) << screens;
}

TEST(FieldRecords, TheTableIsInKeyOrder) {
  auto definition = [](const char* name, const char* option, int variant) {
    FieldKey key{name, option, "", "", "", "", variant};
    return FieldDefinition{
        key, Record().raw("X" + std::string(name) + option + std::to_string(variant))};
  };
  HString table =
      fieldDefinitionTable("T2024010101A", {definition("SW59", "", 0), definition("SW32", "A", 0),
                                            definition("SW50", "K", 0), definition("SW50", "A", 0),
                                            definition("SW20", "", 2), definition("SW20", "", 1)});
  std::size_t last = 0;
  for (const char* entry : {"XSW201", "XSW202", "XSW32A0", "XSW50A0", "XSW50K0", "XSW590"}) {
    std::size_t at = table.indexOf(entry);
    ASSERT_NE(at, 0u) << entry;
    EXPECT_GT(at, last) << entry;
    last = at;
  }
  EXPECT_TRUE(table.startsWith("Zanto_Field00011T2024010101A00800006")) << table;
}

} // namespace
