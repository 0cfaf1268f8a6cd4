// The message definition records against the worked records, and the orders of the table.
#include "../MessageRecords.h"

#include <gtest/gtest.h>

using namespace tablegen;

namespace {

TEST(MessageRecords, MatchTheWorkedRecords) {
  LayoutField sw20{"SWIFTF", "SW20", 1, true, "", false};
  LayoutField sw32{"SWIFTF", "SW32", 1, false, "A", false};
  EXPECT_EQ(messageKey("103", "", "").str(), "50110003103000000");
  EXPECT_EQ(layoutFieldEntry(sw32).str(),
            "511006SWIFTF004SW32000010001A0000000000008019000000000000000000000");
  EXPECT_EQ(
      networkField("SW32", 1, "SWIFT", "", ":32\\O:", "\\x0D\\x0A", 2).str(),
      "541004SW3200001005SWIFT000006:32\\O:008\\x0D\\x0A1200008120000000000000811000000000000");
  EXPECT_EQ(networkLiteral("{4:\\x0D\\x0A").str(), "544011{4:\\x0D\\x0A");
  EXPECT_EQ(networkLiteral("-}").str(), "544002-}");
  EXPECT_EQ(screenField("SW32", 1, "SCREEN").str(), "521004SW3200001006SCREEN0000801500000");
  EXPECT_EQ(messageIndex(topLevel({sw20, sw32})).str(),
            "5040000250301400001004SW20507000000000150301400001004SW325070000000002");
}

TEST(MessageRecords, IndexIsInKeyOrderAndPointsIntoTheLayout) {
  std::vector<LayoutField> fields{{"F", "SW50", 1, false, "K", false},
                                  {"F", "SW20", 1, true, "", false},
                                  {"F", "SW20", 2, true, "", true}};
  // (1, SW20) at 2, (1, SW50) at 1, (2, SW20) at 3.
  EXPECT_EQ(messageIndex(topLevel(fields)).str(),
            "50400003"
            "50301400001004SW205070000000002"
            "50301400001004SW505070000000001"
            "50301400002004SW205070000000003");
}

TEST(MessageRecords, TableKeysAscend) {
  MessageDefinition a{"202", "", "", "B", true, {}, {}};
  MessageDefinition b{"103", "", "", "A", true, {}, {}};
  HString table = messageDefinitionTable("T2024010101A", {a, b}, "Category", "SCREEN", "SWIFT");
  EXPECT_TRUE(
      table.startsWith("Zanto_Message00011T2024010101A502000025011000310300000050110003202000000"
                       "00002"))
      << table;
}

} // namespace
