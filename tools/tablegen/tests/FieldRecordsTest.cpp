// The field definition records against the worked SW20 entry, and the orders of the table.
#include "../FieldRecords.h"
#include "FieldScreens.h"

#include <gtest/gtest.h>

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
