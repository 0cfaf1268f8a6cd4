// The message definition records against the worked records, and the orders of the table.
#include "../MessageRecords.h"
#include "../NetworkLayout.h"
#include "../ScreenLayout.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace tablegen;

namespace {

// Empty when layout holds parts in this order, each behind the one before and, when whole,
// nothing behind the last; else what is missing.
std::string partsInOrder(const std::string& layout, const std::vector<std::string>& parts,
                         bool whole = true) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    std::size_t found = layout.find(part, at);
    if (found == std::string::npos) return part + " after " + std::to_string(at) + " in " + layout;
    at = found + part.size();
  }
  return !whole || at == layout.size() ? std::string() : "more after " + std::to_string(at);
}

TEST(MessageRecords, MatchTheWorkedRecords) {
  LayoutField sw20{"SWIFTF", "SW20", 1, true, "", false, false, ""};
  LayoutField sw32{"SWIFTF", "SW32", 1, false, "A", false, false, ""};
  EXPECT_EQ(messageKey("103", "", "").str(), "50110003103000000");
  // Without a letter of its own the field is shown by its only option's definition.
  EXPECT_EQ(layoutFieldEntry(sw32).str().std(),
            "511006SWIFTF004SW32000010001A001A0000000008019000000000000000000000");
  EXPECT_EQ(layoutFieldEntry(sw20).str().std(),
            "511006SWIFTF004SW200000110000000000000008019000000000000000000000");
  EXPECT_EQ(
      networkField("SW32", 1, "SWIFT", "", ":32\\O:", "\\x0D\\x0A", 2).str().std(),
      "541004SW3200001005SWIFT000006:32\\O:008\\x0D\\x0A0200008120000000000000811000000000000");
  EXPECT_EQ(networkLiteral("{4:\\x0D\\x0A").str(), "544011{4:\\x0D\\x0A");
  EXPECT_EQ(networkLiteral("-}").str(), "544002-}");
  EXPECT_EQ(screenField("SW32", 1, "SCREEN").str(), "521004SW3200001006SCREEN0000801500000");
  EXPECT_EQ(messageIndex(topLevel({sw20, sw32})).str().std(),
            "5040000250301400001004SW20507000000000150301400001004SW325070000000002");
}

TEST(MessageRecords, IndexIsInKeyOrderAndPointsIntoTheLayout) {
  std::vector<LayoutField> fields{{"F", "SW50", 1, false, "K", false, false, ""},
                                  {"F", "SW20", 1, true, "", false, false, ""},
                                  {"F", "SW20", 2, true, "", true, false, ""}};
  // (1, SW20) at 2, (1, SW50) at 1, (2, SW20) at 3.
  EXPECT_EQ(messageIndex(topLevel(fields)).str().std(),
            "50400003"
            "50301400001004SW205070000000002"
            "50301400001004SW505070000000001"
            "50301400002004SW205070000000003");
}

// The screen layout follows the message layout entry for entry: the sequence brackets keep their
// numbers and partner positions.
TEST(MessageRecords, ScreenLayoutFollowsTheMessageLayout) {
  auto field = [](const char* name) {
    LayoutEntry e;
    e.fieldEntry = {"SWIFTF", name, 1, true, "", false, false, ""};
    return e;
  };
  auto bracket = [](LayoutEntry::Kind kind, int number, int partner) {
    LayoutEntry e;
    e.kind = kind;
    e.number = number;
    e.partner = partner;
    return e;
  };
  MessageDefinition m{"940", "", "", "T", true, {}, {}, {}, {}, "", {}};
  m.entries = {field("SW20"),
               bracket(LayoutEntry::beginRS, 1, 4),
               field("SW61"),
               bracket(LayoutEntry::endRS, 1, 2),
               bracket(LayoutEntry::beginSequence, 2, 7),
               field("SW86"),
               bracket(LayoutEntry::endSequence, 2, 5)};
  auto shared = [](const std::string& record) {
    char length[6];
    std::snprintf(length, sizeof length, "%05zu", record.size());
    return length + record;
  };
  const std::string expected =
      "510 000000007" + shared(screenField("SW20", 1, "SCREEN").str().std()) +
      shared("52200001000040000000000") + shared(screenField("SW61", 1, "SCREEN").str().std()) +
      shared("5230000100002") + shared("52600002000070000000000") +
      shared(screenField("SW86", 1, "SCREEN").str().std()) + shared("5270000200005");
  EXPECT_EQ(screenLayout(m, "SCREEN").str().std(), expected);
  // One unconditional message screen identifier (kind 1) with the layout inline, no aliases.
  EXPECT_EQ(messageScreenIdList("SCREEN", Record("510")).str().std(),
            "20100001200006SCREEN000100008120000000000000811000000000051000000");
}

TEST(MessageRecords, TableKeysAscend) {
  MessageDefinition a{"202", "", "", "B", true, {}, {}, {}, {}, "", {}};
  MessageDefinition b{"103", "", "", "A", true, {}, {}, {}, {}, "", {}};
  HString table = messageDefinitionTable("T2024010101A", {a, b}, "Category", "SCREEN", "SWIFT");
  EXPECT_TRUE(
      table.startsWith("Zanto_Message00011T2024010101A502000025011000310300000050110003202000000"
                       "00002"))
      << table;
}

// The blocks around the fields: the headers before "{4:", the options' separators, an optional
// field identified by its separator, a repeatable sequence inside the text block, "-}" last.
TEST(MessageRecords, NetworkLayoutWrapsTheFieldsInTheirBlocks) {
  auto field = [](const char* name, bool without, const char* options, bool optional) {
    LayoutEntry e;
    e.fieldEntry = {"SWIFTF", name, 1, without, options, optional, false, ""};
    return e;
  };
  MessageDefinition m{"103", "", "", "T", true, {}, {}, {}, {}, "", {}};
  m.entries = {field("SWBH", true, "", false), field("SWAH", true, "", false),
               field("SW108", true, "", true), field("SW20", true, "", false)};
  LayoutEntry begin;
  begin.kind = LayoutEntry::beginRS;
  begin.number = 1;
  LayoutEntry end = begin;
  end.kind = LayoutEntry::endRS;
  m.entries.push_back(begin);
  m.entries.push_back(field("SW59", true, "AF", false));
  m.entries.push_back(end);
  const std::string layout = networkLayout(m, "SWIFT").str().std();
  const std::vector<std::string> inOrder = {
      "510 000000009",
      networkField("SWBH", 1, "SWIFT", "{1:", "", "}", 3).str().std(),
      networkField("SWAH", 1, "SWIFT", "{2:", "", "}", 3).str().std(),
      networkField("SW108", 1, "SWIFT", "{108:", "", "}", 0).str().std(),
      networkLiteral("{4:\\x0D\\x0A").str().std(),
      networkField("SW20", 1, "SWIFT", ":20:", "", "\\x0D\\x0A", 3).str().std(),
      "54200001",
      networkField("SW59", 1, "SWIFT", ":59:", ":59\\O:", "\\x0D\\x0A", 3).str().std(),
      "54300001",
      networkLiteral("-}").str().std()};
  EXPECT_EQ(partsInOrder(layout, inOrder), "");
}

// Sequences of header fields only stand as blocks: the user header before the text, the trailer
// after it. A repeatable sequence opened by a field with one letter starts each occurrence with
// the separator of that letter, which the field then takes as its option.
TEST(MessageRecords, HeaderSequencesAreBlocksThreeAndFiveAndOneLetterOpensOccurrences) {
  auto field = [](const char* name, bool without, const char* options, bool optional) {
    LayoutEntry e;
    e.fieldEntry = {"SWIFTF", name, 1, without, options, optional, false, ""};
    return e;
  };
  auto bracket = [](LayoutEntry::Kind kind, int number, bool optional = true) {
    LayoutEntry e;
    e.kind = kind;
    e.number = number;
    e.optional = optional;
    return e;
  };
  MessageDefinition m{"103", "", "", "T", true, {}, {}, {}, {}, "", {}};
  m.entries = {field("SWBH", true, "", false),         field("SWAH", true, "", false),
               bracket(LayoutEntry::beginSequence, 3), field("SW108", true, "", true),
               field("SW119", true, "", true),         bracket(LayoutEntry::endSequence, 3),
               field("SW20", true, "", false),         bracket(LayoutEntry::beginRS, 1),
               field("SW71", false, "F", false),       bracket(LayoutEntry::endRS, 1),
               bracket(LayoutEntry::beginSequence, 5), field("SWCHK", true, "", true),
               bracket(LayoutEntry::endSequence, 5)};
  ASSERT_TRUE(hasNetworkLayout(m));
  const std::string layout = networkLayout(m, "SWIFT").str().std();
  const std::vector<std::string> inOrder = {
      "510 000000015",
      networkField("SWAH", 1, "SWIFT", "{2:", "", "}", 3).str().std(),
      "5460000300006003{3:001}0",
      networkField("SW108", 1, "SWIFT", "{108:", "", "}", 0).str().std(),
      networkField("SW119", 1, "SWIFT", "{119:", "", "}", 0).str().std(),
      "5470000300003",
      networkLiteral("{4:\\x0D\\x0A").str().std(),
      networkField("SW20", 1, "SWIFT", ":20:", "", "\\x0D\\x0A", 3).str().std(),
      "5420000100011000000005:71F:000",
      networkField("SW71", 1, "SWIFT", "", "", "\\x0D\\x0A", 1, "F").str().std(),
      "5430000100009",
      networkLiteral("-}").str().std(),
      "5460000500015003{5:001}0",
      networkField("SWCHK", 1, "SWIFT", "{CHK:", "", "}", 0).str().std(),
      "5470000500013"};
  EXPECT_EQ(partsInOrder(layout, inOrder), "");
}

// Field-16 blocks: an optional block and each occurrence of a repeatable one are told by the
// name after ":16R:" and its line end (SETPRTY is not SETPRTY1), which the opener then holds; a repeatable sequence opened by a field of
// several letters is told by that field's tag, and the field keeps its own separators.
TEST(MessageRecords, BlocksAreToldByTheirNamesAndFieldsOfSeveralLettersByTheirTags) {
  auto field = [](const char* name, const char* options, int position = 1) {
    LayoutEntry e;
    e.fieldEntry = {"SWIFTF5", name, position, false, options, false, false, ""};
    return e;
  };
  auto bracket = [](LayoutEntry::Kind kind, int number, const char* block = "") {
    LayoutEntry e;
    e.kind = kind;
    e.number = number;
    e.optional = true;
    e.block = block;
    return e;
  };
  MessageDefinition m{"540", "", "", "T", true, {}, {}, {}, {}, "", {}};
  m.entries = {field("SWBH", ""),
               field("SWAH", ""),
               bracket(LayoutEntry::beginRS, 1, "LINK"),
               field("SW16", "R"),
               field("SW20", "C"),
               field("SW16", "S", 2),
               bracket(LayoutEntry::endRS, 1),
               bracket(LayoutEntry::beginSequence, 21, "FIA"),
               field("SW16", "R", 3),
               field("SW16", "S", 4),
               bracket(LayoutEntry::endSequence, 21),
               bracket(LayoutEntry::beginRS, 43),
               field("SW98", "ABC"),
               bracket(LayoutEntry::endRS, 43)};
  m.entries[0].fieldEntry.withoutOption = m.entries[1].fieldEntry.withoutOption = true;
  ASSERT_TRUE(hasNetworkLayout(m));
  const std::string layout = networkLayout(m, "SWIFT").str().std();
  const std::vector<std::string> inOrder = {
      "54200001",
      ":16R:",
      ":16R:LINK\\x0D\\x0A",
      ":16R:LINK\\x0D\\x0A",
      networkField("SW16", 1, "SWIFT", "", "", "\\x0D\\x0A", 1, "R").str().std(),
      networkField("SW16", 2, "SWIFT", "", ":16\\O:", "\\x0D\\x0A", 3).str().std(),
      "5460002100012",
      ":16R:FIA\\x0D\\x0A",
      "54200043",
      ":98",
      ":98",
      networkField("SW98", 1, "SWIFT", "", ":98\\O:", "\\x0D\\x0A", 3).str().std(),
      "5430004300013"};
  EXPECT_EQ(partsInOrder(layout, inOrder, false), "");
}

// A second header-only sequence after the text is the system trailer, block S: it follows block
// 5, and without block 5 the first such sequence is still block 5.
TEST(MessageRecords, SecondHeaderSequenceAfterTheTextIsBlockS) {
  auto field = [](const char* name, bool optional) {
    LayoutEntry e;
    e.fieldEntry = {"SWIFTF", name, 1, true, "", optional, false, ""};
    return e;
  };
  auto bracket = [](LayoutEntry::Kind kind, int number) {
    LayoutEntry e;
    e.kind = kind;
    e.number = number;
    e.optional = true;
    return e;
  };
  MessageDefinition m{"103", "", "", "T", true, {}, {}, {}, {}, "", {}};
  m.entries = {field("SWBH", false),
               field("SWAH", false),
               field("SW20", false),
               bracket(LayoutEntry::beginSequence, 5),
               field("SWCHK", true),
               bracket(LayoutEntry::endSequence, 5),
               bracket(LayoutEntry::beginSequence, 6),
               field("SWSAC", false),
               field("SWCOP", true),
               bracket(LayoutEntry::endSequence, 6)};
  EXPECT_EQ(partsInOrder(networkLayout(m, "SWIFT").str().std(),
                         {"510 000000012", networkLiteral("{4:\\x0D\\x0A").str().std(),
                          networkField("SW20", 1, "SWIFT", ":20:", "", "\\x0D\\x0A", 3).str().std(),
                          networkLiteral("-}").str().std(), "5460000500008003{5:001}0",
                          networkField("SWCHK", 1, "SWIFT", "{CHK:", "", "}", 0).str().std(),
                          "5470000500006", "5460000600012003{S:001}0",
                          networkField("SWSAC", 1, "SWIFT", "{SAC:", "", "}", 3).str().std(),
                          networkField("SWCOP", 1, "SWIFT", "{COP:", "", "}", 0).str().std(),
                          "5470000600009"}),
            "");

  // Without the trailer, the one sequence after the text is block 5.
  m.entries.erase(m.entries.begin() + 3, m.entries.begin() + 6);
  EXPECT_EQ(partsInOrder(networkLayout(m, "SWIFT").str().std(),
                         {networkLiteral("-}").str().std(), "5460000600009003{5:001}0",
                          networkField("SWSAC", 1, "SWIFT", "{SAC:", "", "}", 3).str().std(),
                          networkField("SWCOP", 1, "SWIFT", "{COP:", "", "}", 0).str().std(),
                          "5470000600006"}),
            "");
}

// A service message's block 4 is a sequence of header fields that stands in place of the text:
// no text block is opened or closed around it. An optional sequence opened by a mandatory field
// of one letter is there when that field's whole start is (":15C:", not ":15", which the
// sequences after it share); one opened by a field of several letters, by its tag.
TEST(MessageRecords, ServiceBlockFourAndSequencesToldApartByTheirFirstField) {
  auto field = [](const char* name, const char* options, bool optional) {
    LayoutEntry e;
    e.fieldEntry = {"SWIFTF", name, 1, *options == 0, options, optional, false, ""};
    return e;
  };
  auto bracket = [](LayoutEntry::Kind kind, int number, const char* block = "") {
    LayoutEntry e;
    e.kind = kind;
    e.number = number;
    e.optional = true;
    e.networkBlock = block;
    return e;
  };
  MessageDefinition ack{"ACK", "", "", "T", false, {}, {}, {}, {}, "", {}};
  ack.entries = {field("SWBH", "", false), bracket(LayoutEntry::beginSequence, 4, "4"),
                 field("SW177", "", false), field("SW451", "", false),
                 bracket(LayoutEntry::endSequence, 4)};
  const std::string service = networkLayout(ack, "SWIFT").str().std();
  EXPECT_EQ(service.rfind("510 000000005", 0), 0u) << service; // no literal of a text block
  EXPECT_NE(service.find("5460000400005003{4:001}0"), std::string::npos) << service;
  EXPECT_EQ(service.find(networkLiteral("{4:\\x0D\\x0A").str().std()), std::string::npos);
  EXPECT_EQ(service.find(networkLiteral("-}").str().std()), std::string::npos) << service;

  MessageDefinition deal{"300", "", "", "T", true, {}, {}, {}, {}, "", {}};
  deal.entries = {field("SWBH", "", false),
                  field("SWAH", "", false),
                  bracket(LayoutEntry::beginSequence, 30),
                  field("SW15", "C", false),
                  field("SW72", "", true),
                  bracket(LayoutEntry::endSequence, 30),
                  bracket(LayoutEntry::beginSequence, 2),
                  field("SW50", "AFK", false),
                  bracket(LayoutEntry::endSequence, 2)};
  const std::string layout = networkLayout(deal, "SWIFT").str().std();
  EXPECT_NE(layout.find("005:15C:"), std::string::npos) << layout;
  EXPECT_NE(layout.find("003:50"), std::string::npos) << layout;
  EXPECT_EQ(layout.find("003:15"), std::string::npos) << layout;
}

} // namespace
