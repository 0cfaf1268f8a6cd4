// Report lines, their order and key search, and the EBCDIC-like order of first keys.
#include <kytprim/Literals.h>
#include <kytprim/SortedData.h>

#include <halden/HException.h>

#include <gtest/gtest.h>

// The cases put lower case before upper case and upper case before digits, with a blank after A
// but before 1, which is why "A 1" follows "AA". A text that is the beginning of another comes
// first. Bytes compare as unsigned, so 0xFF follows the bracket.
TEST(EbcdicOrderTest, ClassesThenBytes) {
  struct {
    const char* a;
    const char* b;
    int result;
  } cases[] = {
      {"a", "A", -1},     {"A", "1", -1},   {"Z", "0", -1},   {"{", "A", -1}, {"AB", "ABC", -1},
      {"ABC", "ABC", 0},  {"", "", 0},      {"", "x", -1},    {"x", "", 1},   {"a", "?", -1},
      {"?", "9", -1},     {"A", " ", -1},   {"A", "B", -1},   {"9", "0", 1},  {"a1", "a ", 1},
      {"ab1", "ABC", -1}, {"A 1", "AA", 1}, {"\xff", "[", 1}, {"[", "Z", -1}, {"@", ":", 1},
  };
  for (auto& c : cases) {
    EXPECT_EQ(compareEbcdicString(c.a, c.b), c.result) << '"' << c.a << "\" / \"" << c.b << '"';
    // Swapping the operands must give the exact opposite, since a sorted list relies on an order
    // that does not depend on which side a text stands.
    EXPECT_EQ(compareEbcdicString(c.b, c.a), -c.result) << '"' << c.b << "\" / \"" << c.a << '"';
  }
}

namespace {

// The flag is passed to the line's constructor and decides how its first key is ordered. Fields
// without a parameter here keep what the constructor gave them.
DSortedData line(int flag, const char* key1, const char* key2 = "", const char* data1 = "",
                 const char* data4 = "") {
  DSortedData d(flag);
  d.setKey1(key1);
  d.setKey2(key2);
  d.setData1(data1);
  d.setData4(data4);
  return d;
}

} // namespace

// With flag 1 lower case comes first, as in compareEbcdicString; with flag 0 plain byte order
// holds, where A (0x41) precedes a (0x61).
TEST(SortedDataTest, FlagChoosesHowTheFirstKeyCompares) {
  EXPECT_TRUE(line(1, "abc") < line(1, "ABC"));
  EXPECT_FALSE(line(1, "ABC") < line(1, "abc"));
  EXPECT_TRUE(line(0, "ABC") < line(0, "abc"));
  EXPECT_TRUE(line(0, "A", "1") < line(0, "A", "2"));
  // The fourth data text takes part in the order, so lines with equal keys can still differ. Key
  // comparison leaves the data out, and equality does not look at the flag.
  EXPECT_TRUE(line(0, "A", "1", "", "a") < line(0, "A", "1", "", "b"));
  EXPECT_FALSE(line(0, "A", "1", "", "b") < line(0, "A", "1", "", "b"));
  EXPECT_EQ(line(0, "k") == line(1, "k"), 1);
  EXPECT_EQ(line(0, "k", "", "x").compareKey(line(0, "k", "", "y")), 0);
}

// Positions are one-based and follow the sorted order, here A/1/d4, A/1/d5, A/2, B/1. Only a line
// equal in its data as well is refused as a duplicate, and add then returns false.
TEST(SortedDataListTest, OrderedWithoutDuplicates) {
  DSortedDataList report;
  EXPECT_TRUE(report.add(line(0, "B", "1")));
  EXPECT_TRUE(report.add(line(0, "A", "2")));
  EXPECT_TRUE(report.add(line(0, "A", "1", "", "d4")));
  EXPECT_TRUE(report.add(line(0, "A", "1", "", "d5")));
  EXPECT_FALSE(report.add(line(0, "A", "1", "", "d4")));
  ASSERT_EQ(report.numberOfElements(), 4u);
  EXPECT_EQ(report.elementAtPosition(1).data4(), "d4");
  EXPECT_EQ(report.elementAtPosition(3).key2(), "2");
  EXPECT_EQ(report.elementAtPosition(4).key1(), "B");
  EXPECT_TRUE(report.contains(line(0, "A", "2")));
  EXPECT_TRUE(report.remove(line(0, "A", "2")));
  EXPECT_FALSE(report.remove(line(0, "A", "2")));
  DSortedDataList copy(report);
  EXPECT_EQ(copy.numberOfElements(), 3u);
}

TEST(SortedDataListTest, KeySearchComparesTheThreeKeysOnly) {
  DSortedDataList report;
  for (const char* k : {"E", "B", "D", "A", "C"}) report.add(line(0, k, "00001", "data"));
  EXPECT_EQ(report.containsElementWithKey(line(0, "C", "00001", "other")), 1);
  EXPECT_EQ(report.containsElementWithKey(line(0, "C", "00002")), 0);
  EXPECT_EQ(report.containsElementWithKey(line(0, "F", "00001")), 0);
  // The search returns the stored line itself, so the change is seen in the report. D is fourth
  // once the five keys are sorted, though it was added third.
  report.elementWithKey(line(0, "D", "00001")).setData2("changed");
  EXPECT_EQ(report.elementAtPosition(4).data2(), "changed");
}

// There is no line to refer to in an empty report, so the search throws instead of returning; the
// const form does the same. Where a key may be absent, containsElementWithKey answers without an
// exception.
TEST(SortedDataListTest, ElementWithKeyOnEmptyReportRaises) {
  DSortedDataList report;
  try {
    report.elementWithKey(line(0, "A"));
    FAIL() << "no exception";
  } catch (const HException& e) {
    EXPECT_STREQ(e.text(), "element not found");
  }
  const DSortedDataList& constReport = report;
  EXPECT_THROW(constReport.elementWithKey(line(0, "A")), HException);
}

TEST(SortedDataListTest, ExitReportLine) {
  DSortedDataList exits;
  DSortedData exit(0);
  // Literal 386 has to stay the text "Character Set Checking", since it serves as the first key of
  // the line.
  exit.setKey1(getLiteral(386));
  exit.setKey2("00007");
  exits.add(exit);
  EXPECT_EQ(exits.elementAtPosition(1).key1(), "Character Set Checking");
  EXPECT_EQ(exits.containsElementWithKey(exit), 1);
}
