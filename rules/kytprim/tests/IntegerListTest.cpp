// Integer lists and message levels: reading, the shared repeatable-sequence levels and the
// conversion into the levels of a field reference.
#include "LoadingContextFixture.h"

#include <kytprim/IntegerList.h>
#include <kytprim/MessageLevel.h>

#include <testkit/RuleRecordBuilder.h>

#include <gtest/gtest.h>

#include <cstring>

using testkit::RuleRecordBuilder;

namespace {

// The count precedes the values and is taken from the vector, so the two always agree; an empty
// vector gives the code followed by a count of zero.
RuleRecordBuilder integerList(const std::vector<int>& values) {
  RuleRecordBuilder r("013");
  r.integer(static_cast<int>(values.size()));
  for (int v : values) r.integer(v);
  return r;
}

// The second part is passed as a finished record and not as numbers, which lets a test put a
// record with another code in its place to make the level fail.
RuleRecordBuilder level(int position, const RuleRecordBuilder& rsLevels) {
  return RuleRecordBuilder("020").integer(position).shared(rsLevels);
}

HSequence<int> sequence(const std::vector<int>& values) {
  HSequence<int> s;
  for (int v : values) s.add(v);
  return s;
}

// Brings a list of the arena into the sequence type that sequence() builds, so that a test can
// compare the two with one operator==.
HSequence<int> valuesOf(const CIntegerList& list) {
  HSequence<int> values;
  list.copyToDIntegerList(values);
  return values;
}

} // namespace

class IntegerListTest : public LoadingContextTest {};

TEST_F(IntegerListTest, ValuesFollowTheCountInRecordOrder) {
  HString text = RuleRecordBuilder("013").integer(2).integer(12).integer(-3).str();
  // The record splits into 013, 00002, 00012 and -00003. A number takes five digits and a minus
  // sign comes on top of them, so the last value is six characters wide.
  ASSERT_EQ(text, "0130000200012-00003");
  int position = 1;
  HString error;
  CIntegerList* list = new CIntegerList;
  ASSERT_EQ(list->extractData(text, position, error, rules_), 1);
  // Positions count from 1, and a successful read leaves the position just behind the record: 3 +
  // 5 + 5 + 6 = 19 characters were read, so the next one is 20.
  EXPECT_EQ(position, 20);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->elementAtPosition(1).get(), 12);
  EXPECT_EQ(list->elementAtPosition(2).get(), -3);
  EXPECT_EQ(list->asString(), "12, -3");
  EXPECT_EQ(used(), 12u) << "count and two values, nothing between";
  std::int32_t second;
  // The list is the first object in the arena, so its bytes begin at the start of the block: the
  // count at 0, the first value at 4, the second at 8. Copying the four bytes out reads the number
  // without treating the char buffer as an int object.
  std::memcpy(&second, block_.data() + 8, 4);
  EXPECT_EQ(second, -3);
  EXPECT_TRUE(error.isEmpty());
}

TEST_F(IntegerListTest, EmptyListAndWrongCode) {
  HString empty = integerList({});
  int position = 1;
  HString error;
  CIntegerList* list = new CIntegerList;
  ASSERT_EQ(list->extractData(empty, position, error, rules_), 1);
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(list->asString(), "");

  // Each of these is refused at the code: the result is 0, the position stays where it was and the
  // list remains empty. The position is set back to 1 in each round, the first time because
  // reading the empty list has moved it on.
  for (const char* code : {"020", "015", "13 ", ""}) {
    HString text = RuleRecordBuilder().raw(code).integer(1).integer(4).str();
    CIntegerList* other = new CIntegerList;
    position = 1;
    EXPECT_EQ(other->extractData(text, position, error, rules_), 0) << code;
    EXPECT_EQ(position, 1);
    EXPECT_EQ(other->count(), 0);
  }
}

TEST_F(IntegerListTest, CopyReplacesAndConcatenateAppends) {
  HString text = integerList({1, 22, 333});
  int position = 1;
  HString error;
  CIntegerList* list = new CIntegerList;
  ASSERT_EQ(list->extractData(text, position, error, rules_), 1);
  // The 7 is there to tell the two calls apart. Copying drops it and leaves 1, 22, 333, while
  // concatenating keeps it in front of the same three values.
  HSequence<int> copied = sequence({7});
  list->copyToDIntegerList(copied);
  EXPECT_TRUE(copied == sequence({1, 22, 333}));
  HSequence<int> appended = sequence({7});
  list->concatenateToDIntegerList(appended);
  EXPECT_TRUE(appended == sequence({7, 1, 22, 333}));
  EXPECT_EQ(list->asString(), "1, 22, 333");
}

TEST_F(IntegerListTest, LevelsWithTheSameSequenceLevelsShareOneList) {
  HString text = RuleRecordBuilder("020")
                     .integer(3)
                     .record(level(1, integerList({2, 1})))
                     .record(level(2, integerList({2, 1})))
                     .record(level(3, integerList({4})))
                     .str();
  int position = 1;
  HString error;
  CMessageLevelList* levels = new CMessageLevelList;
  ASSERT_EQ(levels->extractData(text, position, error, rules_), 1);
  // The list has read the nested levels to the end of the text, including the second level whose
  // values were already known from the first.
  EXPECT_EQ(position, int(text.length()) + 1);
  ASSERT_EQ(levels->count(), 3);
  // The addresses are compared, not the values. Levels 1 and 2 both have 2, 1 and must point to
  // one list in the arena, while level 3 with its 4 gets another. A list reached through one level
  // may thus belong to others too, so changing it would change them all.
  const CIntegerList* first = levels->elementAtPosition(1)->RSLevel();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(levels->elementAtPosition(2)->RSLevel(), first);
  EXPECT_NE(levels->elementAtPosition(3)->RSLevel(), first);
  EXPECT_TRUE(valuesOf(*first) == sequence({2, 1}));
  EXPECT_EQ(levels->elementAtPosition(2)->position(), 2);
}

TEST_F(IntegerListTest, LevelListConvertsIntoFieldReferenceLevels) {
  HString text = RuleRecordBuilder("020")
                     .integer(2)
                     .record(level(1, integerList({2, 1})))
                     .record(level(4, integerList({})))
                     .str();
  int position = 1;
  HString error;
  CMessageLevelList* levels = new CMessageLevelList;
  ASSERT_EQ(levels->extractData(text, position, error, rules_), 1);

  // The conversion turns the levels in the arena into the value type of the field reference, with
  // position and sequence levels carried over for each of them.
  KytAPIFieldReference::MessageLevelList converted = *levels;
  ASSERT_EQ(converted.numberOfElements(), 2u);
  KytAPIFieldReference::MessageLevel expected;
  expected.setPosition(1);
  expected.RSLevel() = sequence({2, 1});
  EXPECT_TRUE(converted.elementAtPosition(1) == expected);
  EXPECT_EQ(converted.elementAtPosition(2).position(), 4);
  EXPECT_TRUE(converted.elementAtPosition(2).RSLevel().isEmpty());
  // A counter-check: one more value in the expected level must make the comparison fail, which
  // shows that the equality above depends on the sequence levels and not just on the position.
  expected.RSLevel().add(0);
  EXPECT_FALSE(converted.elementAtPosition(1) == expected);

  CMessageLevelList* empty = new CMessageLevelList;
  HString none = RuleRecordBuilder("020").integer(0).str();
  // The read before has left the position behind its own text, so it has to be set back before
  // another text is read from its beginning.
  position = 1;
  ASSERT_EQ(empty->extractData(none, position, error, rules_), 1);
  EXPECT_TRUE(KytAPIFieldReference::MessageLevelList(*empty).isEmpty());
}

TEST_F(IntegerListTest, FailingLevelStopsTheList) {
  HString text = RuleRecordBuilder("020")
                     .integer(3)
                     .record(level(1, integerList({1})))
                     .record(level(2, RuleRecordBuilder("015").integer(0)))
                     .record(level(3, integerList({3})))
                     .str();
  int position = 1;
  HString error;
  CMessageLevelList* levels = new CMessageLevelList;
  EXPECT_EQ(levels->extractData(text, position, error, rules_), 0);
  // The failure comes from the second level, whose inner list has the code 015 where 013 is
  // required. The count is nevertheless 3, as announced in the record, so after a failed read the
  // count does not tell how many levels were filled.
  ASSERT_EQ(levels->count(), 3);
  EXPECT_NE(levels->elementAtPosition(1)->RSLevel(), nullptr);
  EXPECT_EQ(levels->elementAtPosition(3)->RSLevel(), nullptr)
      << "levels behind the failing one stay empty";
  EXPECT_EQ(levels->elementAtPosition(3)->position(), 0);
  // The result 0 is the only sign of this failure; the error text is left empty.
  EXPECT_TRUE(error.isEmpty());

  for (const char* code : {"013", "019"}) {
    HString wrong = RuleRecordBuilder(code).integer(0).str();
    position = 1;
    // The list and the single level both begin with the code 020, so each refuses these records on
    // its own and leaves the position at 1 for the next reader.
    EXPECT_EQ((new CMessageLevelList)->extractData(wrong, position, error, rules_), 0);
    EXPECT_EQ(position, 1);
    EXPECT_EQ((new CMessageLevel)->extractData(wrong, position, error, rules_), 0);
    EXPECT_EQ(position, 1);
  }
}

// What the arena holds is read the same wherever the block is placed.
TEST_F(IntegerListTest, LevelsSurviveMovingTheArena) {
  HString text = RuleRecordBuilder("020")
                     .integer(2)
                     .record(level(5, integerList({9, 8})))
                     .record(level(6, integerList({9, 8})))
                     .str();
  int position = 1;
  HString error;
  CMessageLevelList* levels = new CMessageLevelList;
  ASSERT_EQ(levels->extractData(text, position, error, rules_), 1);
  // Taken before the block is overwritten, and held in the value type outside the arena, so it
  // remains usable for the comparison.
  KytAPIFieldReference::MessageLevelList before = *levels;

  std::vector<char> moved(block_);
  // The old block is filled with a byte pattern so that a link still leading into it would find
  // garbage instead of the former, correct values.
  std::fill(block_.begin(), block_.end(), '\xee');
  // This works because the level list was the first object allocated: it lies at the start of the
  // block, and so at the start of the copy. An allocation placed before it would break the cast.
  const CMessageLevelList* copy = reinterpret_cast<const CMessageLevelList*>(moved.data());
  KytAPIFieldReference::MessageLevelList after = *copy;
  EXPECT_TRUE(after == before);
  EXPECT_EQ(after.numberOfElements(), 2u);
  // Both levels still lead to one shared list, now inside the copy, so sharing survives the move
  // as well as the values do.
  EXPECT_EQ(copy->elementAtPosition(1)->RSLevel(), copy->elementAtPosition(2)->RSLevel());
}
