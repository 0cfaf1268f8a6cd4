// String lists, string pairs and pair lists of pooled strings.
#include "LoadingContextFixture.h"

#include <kytprim/BufferList.h>
#include <kytprim/BufferPair.h>

#include <testkit/RuleRecordBuilder.h>

#include <gtest/gtest.h>

using testkit::RuleRecordBuilder;

namespace {

// The record is the code 015, the count in five digits, then each string behind its length in
// three digits. "ABC" and "XY" give 015, 00002, 003ABC, 002XY.
RuleRecordBuilder stringList(const std::vector<HString>& strings) {
  RuleRecordBuilder r("015");
  r.integer(static_cast<int>(strings.size()));
  for (const HString& s : strings) r.text(s);
  return r;
}

RuleRecordBuilder pair(const HString& a, const HString& b) {
  return RuleRecordBuilder("018").text(a).text(b);
}

// Each pair goes in as a whole record with its own code 018, so a reader of the list can refuse a
// single pair by its code.
RuleRecordBuilder pairList(const std::vector<RuleRecordBuilder>& pairs) {
  RuleRecordBuilder r("019");
  r.integer(static_cast<int>(pairs.size()));
  for (const RuleRecordBuilder& p : pairs) r.record(p);
  return r;
}

// Writes a read list back as its record.
RuleRecordBuilder written(const CBufferList& list) {
  HSequence<HString> strings;
  list.copyToDIStringList(strings);
  return stringList(std::vector<HString>(strings.begin(), strings.end()));
}

RuleRecordBuilder written(const CBufferPairList& list) {
  std::vector<RuleRecordBuilder> pairs;
  for (int i = 1; i <= list.count(); ++i)
    pairs.push_back(
        pair(list.elementAtPosition(i)->string1(), list.elementAtPosition(i)->string2()));
  return pairList(pairs);
}

} // namespace

class BufferListTest : public LoadingContextTest {};

TEST_F(BufferListTest, StringsArePooledAndSlotsFollowTheCount) {
  HString text = stringList({"ABC", "XY"});
  ASSERT_EQ(text, "01500002003ABC002XY");
  int position = 1;
  HString error;
  CBufferList* list = new CBufferList;
  ASSERT_EQ(list->extractData(text, position, error, rules_), 1);
  // The text has 3 + 5 + 6 + 5 = 19 characters, and position counts from 1, so it ends one past
  // the last at 20.
  EXPECT_EQ(position, 20);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->elementAtPosition(1), "ABC");
  EXPECT_EQ(list->elementAtPosition(2), "XY");
  // Asking the pool for an equal text again gives the same pointer, so this comparison of
  // addresses proves that the slot refers to the pooled string and not to a copy.
  EXPECT_EQ(list->bufferPointer(1), rules_.getString("ABC"));
  EXPECT_EQ(reinterpret_cast<const char*>(list->bufferPointer(1)), block_.data() + 12)
      << "the pooled strings come after the two slots";
  EXPECT_TRUE(error.isEmpty());
}

TEST_F(BufferListTest, PositionsOutsideTheListAreEmpty) {
  // Two records stand in one text, "01500001001A" and then "01500000". The second read starts
  // where the first left position, at 13, so the order of the reads must follow the order of the
  // records.
  HString text = stringList({"A"}).record(stringList({})).str();
  int position = 1;
  HString error;
  CBufferList* one = new CBufferList;
  ASSERT_EQ(one->extractData(text, position, error, rules_), 1);
  CBufferList* none = new CBufferList;
  ASSERT_EQ(none->extractData(text, position, error, rules_), 1);
  EXPECT_EQ(none->count(), 0);
  // Position 1 is outside too when the count is 0. A caller gets an empty string or null there and
  // no exception, so it has to compare with count to tell a missing string from an empty one.
  for (int p : {0, 1, 2}) {
    EXPECT_EQ(none->elementAtPosition(p), "");
    EXPECT_EQ(none->bufferPointer(p), nullptr);
  }
  EXPECT_EQ(one->elementAtPosition(0), "");
  EXPECT_EQ(one->elementAtPosition(2), "");
  one->setBufferPointer(rules_.getString("B"), 2);
  EXPECT_EQ(one->elementAtPosition(1), "A") << "a position outside the list is not set";
}

TEST_F(BufferListTest, WrongCodeReadsNothing) {
  struct {
    const char* name;
    RuleRecordBuilder record;
    int (*read)(HString&, int&, HString&, DClientRules&);
  } cases[] = {
      {"list", pair("A", "B"),
       [](HString& t, int& p, HString& e, DClientRules& r) {
         return (new CBufferList)->extractData(t, p, e, r);
       }},
      {"pair", stringList({"A"}),
       [](HString& t, int& p, HString& e, DClientRules& r) {
         return (new CBufferPair)->extractData(t, p, e, r);
       }},
      {"pair list", stringList({"A"}),
       [](HString& t, int& p, HString& e, DClientRules& r) {
         return (new CBufferPairList)->extractData(t, p, e, r);
       }},
  };
  for (auto& c : cases) {
    HString text = c.record;
    int position = 1;
    HString error;
    EXPECT_EQ(c.read(text, position, error, rules_), 0) << c.name;
    // A wrong code is reported by the return value alone: position stays at the record and error
    // stays empty, so a caller can neither skip the record by position nor find a reason in error.
    EXPECT_EQ(position, 1) << c.name;
    EXPECT_TRUE(error.isEmpty());
  }
}

TEST_F(BufferListTest, FailingPairStopsTheList) {
  HString text = RuleRecordBuilder("019")
                     .integer(3)
                     .record(pair("A", "a"))
                     .record(stringList({"B"}))
                     .record(pair("C", "c"));
  int position = 1;
  HString error;
  CBufferPairList* list = new CBufferPairList;
  EXPECT_EQ(list->extractData(text, position, error, rules_), 0);
  // The count is the 3 from the record although only the first pair was read. The second has code
  // 015 and ends the reading, so the third stays empty as well, even though its own record is well
  // formed. After a 0 the count does not tell how many pairs are filled.
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->elementAtPosition(1)->string1(), "A");
  EXPECT_EQ(list->elementAtPosition(1)->string2(), "a");
  for (int i : {2, 3}) {
    EXPECT_EQ(list->elementAtPosition(i)->string1Pointer(), nullptr);
    EXPECT_EQ(list->elementAtPosition(i)->string2(), "");
  }
  // Code and count take 3 + 5 = 8 characters and the first pair "018001A001a" takes 11, so
  // position is 20.
  EXPECT_EQ(position, 1 + 8 + 11) << "at the start of the failing record";
}

TEST_F(BufferListTest, CopyReplacesAndConcatenateAppends) {
  HString text = stringList({"one", "two"});
  int position = 1;
  HString error;
  CBufferList* list = new CBufferList;
  ASSERT_EQ(list->extractData(text, position, error, rules_), 1);
  // Both targets start with "old", which tells the two methods apart: the first must drop it, the
  // second keep it in front.
  HSequence<HString> copied;
  copied.add("old");
  list->copyToDIStringList(copied);
  EXPECT_EQ(std::vector<HString>(copied.begin(), copied.end()),
            (std::vector<HString>{"one", "two"}));
  HSequence<HString> appended;
  appended.add("old");
  list->concatenateToDIStringList(appended);
  EXPECT_EQ(std::vector<HString>(appended.begin(), appended.end()),
            (std::vector<HString>{"old", "one", "two"}));
}

// Read, written back and read again, in a block that has moved meanwhile.
TEST_F(BufferListTest, ListsAndPairsRoundTrip) {
  // The strings cover an empty text, a repeated one, a trailing blank and bytes outside the
  // printable range, whose length is given explicitly. They must come back unchanged for the
  // written record to match.
  const std::vector<HString> strings{"", "SWIFTC1", "with blank ", "SWIFTC1",
                                     HString("\x01\xff", 2)};
  RuleRecordBuilder codeWords =
      pairList({pair("BEN", "Beneficiary"), pair("OUR", "Ours"), pair("SHA", ""), pair("", "")});
  HString text = stringList(strings).record(codeWords);
  int position = 1;
  HString error;
  CBufferList* list = new CBufferList;
  ASSERT_EQ(list->extractData(text, position, error, rules_), 1);
  CBufferPairList* pairs = new CBufferPairList;
  ASSERT_EQ(pairs->extractData(text, position, error, rules_), 1);
  EXPECT_EQ(position, int(text.length()) + 1);
  EXPECT_EQ(list->bufferPointer(2), list->bufferPointer(4)) << "equal strings are one";

  // The block is copied elsewhere and the original zeroed, so an absolute address kept in a list
  // would now lead to zeros. Each object is found in the copy at its old distance from the start
  // of the block, and its references must work from there.
  std::vector<char> moved(block_);
  std::fill(block_.begin(), block_.end(), '\0');
  const CBufferList* movedList = reinterpret_cast<const CBufferList*>(
      moved.data() + (reinterpret_cast<char*>(list) - block_.data()));
  const CBufferPairList* movedPairs = reinterpret_cast<const CBufferPairList*>(
      moved.data() + (reinterpret_cast<char*>(pairs) - block_.data()));
  // Comparing the written records with the input checks codes, counts, lengths and bytes at once,
  // in the order in which the two lists were read.
  EXPECT_EQ(HString(written(*movedList)) + HString(written(*movedPairs)), text);
}
