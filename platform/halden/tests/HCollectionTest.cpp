// Collections: order, uniqueness by key, shared managed elements, and the exceptions of empty
// collections and missing keys.
#include <halden/HMngElemPointer.h>
#include <halden/HSequence.h>
#include <halden/HSortedCollection.h>
#include <halden/HStack.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs small elements through the collections and checks the order, the count and the result of
// each change. Entry is keyed by its id but compared by id and info, so a collection that goes by
// the key and one that goes by the whole element give different answers for it. Managed elements
// are created behind HMngElemPointer, and copies of a collection share them. Positions count from
// 1, and a position outside the range raises an exception.
struct Entry {
  HString id;
  HString info;
  const HString& key() const { return id; }
  bool operator==(const Entry& other) const { return id == other.id && info == other.info; }
};
const HString& key(const Entry& entry) { return entry.key(); }

struct Line {
  int number;
  HString text;
};
// Line has no member key(), so a collection gets its key through this free function, which
// argument-dependent lookup finds from inside the templates.
int key(const Line& line) { return line.number; }

// Goes by cursor and reads each id with ->, so the collection must hold pointer-like elements; a
// list of plain Entry objects would not compile here.
template <class Collection>
std::vector<HString> idsOf(const Collection& c) {
  std::vector<HString> out;
  typename Collection::Cursor cursor(c);
  for (cursor.setToFirst(); cursor.isValid(); cursor.setToNext())
    out.push_back(cursor.element()->id);
  return out;
}

} // namespace

TEST(HKeySortedSet, AddingAnExistingKeyAddsNothingAndKeepsTheFirst) {
  HKeySortedSet<HMngElemPointer<Entry>, HString> list;
  EXPECT_TRUE(list.add(HMngElemPointer<Entry>::create(Entry{"B", "first"})));
  EXPECT_TRUE(list.add(HMngElemPointer<Entry>::create(Entry{"A", ""})));
  EXPECT_FALSE(list.add(HMngElemPointer<Entry>::create(Entry{"B", "second"})));
  EXPECT_EQ(list.numberOfElements(), 2u);
  EXPECT_EQ(list.elementWithKey("B")->info, "first");
  EXPECT_EQ(idsOf(list), (std::vector<HString>{"A", "B"}));

  // False means that the key was not new, not that nothing happened: the element stored under B is
  // now the second one.
  EXPECT_FALSE(
      list.addOrReplaceElementWithKey(HMngElemPointer<Entry>::create(Entry{"B", "second"})));
  EXPECT_EQ(list.elementWithKey("B")->info, "second");
  EXPECT_TRUE(list.removeElementWithKey("A"));
  EXPECT_FALSE(list.removeElementWithKey("A"));
  EXPECT_FALSE(list.containsElementWithKey("A"));
  EXPECT_THROW(list.elementWithKey("A"), HNotContainsKeyException);
}

TEST(HKeySortedSet, KeysOrderAsUnsignedBytesAndShorterFirst) {
  HKeySortedSet<Entry, HString> list;
  // The byte E4 is negative where char is signed and would then sort first; compared unsigned it
  // comes last.
  for (const char* id : {"ab", "\xE4", "a", "B", "abc"}) list.add(Entry{id, ""});
  std::vector<HString> ids;
  for (const Entry& e : list) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<HString>{"B", "a", "ab", "abc", "\xE4"}));
  EXPECT_EQ(list.elementAtPosition(3).id, "ab");
  // Five elements have the positions 1 to 5, so 0 and 6 are the nearest wrong ones on either side.
  EXPECT_THROW(list.elementAtPosition(0), HPreconditionViolation);
  EXPECT_THROW(list.elementAtPosition(6), HPreconditionViolation);

  HKeySortedSet<Line, int> lines;
  lines.add(Line{30, "c"});
  lines.add(Line{-1, "a"});
  lines.add(Line{10, "b"});
  EXPECT_EQ(lines.firstElement().text, "a");
  EXPECT_EQ(lines.lastElement().text, "c");
}

TEST(HSortedSet, ManagedStringsAreUniqueByTextAndSharedByCopies) {
  HSortedSet<HMngElemPointer<HString>> items;
  EXPECT_TRUE(items.add(HMngElemPointer<HString>::create("beta")));
  EXPECT_TRUE(items.add(HMngElemPointer<HString>::create("alpha")));
  // This is a new object with the same text, so its refusal shows that the set compares the
  // strings and not the pointers.
  EXPECT_FALSE(items.add(HMngElemPointer<HString>::create("beta")));
  EXPECT_TRUE(items.contains(HMngElemPointer<HString>::create("alpha")));

  HSortedSet<HMngElemPointer<HString>> copy = items;
  EXPECT_TRUE(copy == items);
  *copy.elementAtPosition(1) += "!"; // not the key order's business: shows the sharing
  EXPECT_EQ(*items.elementAtPosition(1), "alpha!");
  // One reference is held by each of the two sets; the temporaries used for adding and searching
  // are gone by now.
  EXPECT_EQ(items.elementAtPosition(1).useCount(), 2);

  HSortedSet<HMngElemPointer<HString>>::Cursor cursor(items);
  ASSERT_TRUE(items.locate(HMngElemPointer<HString>::create("beta"), cursor));
  items.removeAt(cursor);
  EXPECT_FALSE(cursor.isValid());
  EXPECT_EQ(items.numberOfElements(), 1u);
  // Only the elements are shared, not the membership: the copy still holds beta after items has
  // dropped it.
  EXPECT_FALSE(copy == items);
}

TEST(HSet, CStringsCompareByTextAndPointersByAddress) {
  // Two arrays give the same text at two addresses; equal literals might be merged into one, and
  // the test would then prove nothing.
  char first[] = "KytAPIUserExit::outputData";
  char again[] = "KytAPIUserExit::outputData";
  HSet<const char*> ids;
  EXPECT_TRUE(ids.add(first));
  EXPECT_FALSE(ids.add(again));
  EXPECT_TRUE(ids.add("KytAPIUserExit::executed"));
  // Added last, yet first in the set: "executed" sorts before "outputData".
  EXPECT_STREQ(ids.firstElement(), "KytAPIUserExit::executed");

  // Both hold 0, so a comparison by value would refuse the second one.
  int a = 0, b = 0;
  HSet<int*> objects;
  EXPECT_TRUE(objects.add(&a));
  EXPECT_TRUE(objects.add(&b));
  EXPECT_FALSE(objects.add(&a));
  EXPECT_TRUE(objects.remove(&a));
  EXPECT_FALSE(objects.contains(&a));
}

TEST(HSortedMap, ContainsNeedsAnEqualElementNotOnlyTheKey) {
  HSortedMap<Entry, HString> map;
  map.add(Entry{"F1", "x"});
  EXPECT_TRUE(map.contains(Entry{"F1", "x"}));
  EXPECT_FALSE(map.contains(Entry{"F1", "y"}));
  EXPECT_FALSE(map.remove(Entry{"F1", "y"}));
  EXPECT_TRUE(map.remove(Entry{"F1", "x"}));
  EXPECT_TRUE(map.isEmpty());
}

TEST(HSequence, KeepsOrderAndDuplicatesWithOneBasedPositions) {
  HSequence<int> values;
  values.add(2);
  values.addAsLast(3);
  values.addAsFirst(1);
  values.add(3);
  // The list is 1, 2, 3, 3 here; position 5 is one past its end and appends. Removing position 4
  // then takes the second 3 and leaves 1, 2, 3, 4.
  values.addAtPosition(5, 4);
  EXPECT_EQ(values.numberOfElements(), 5u);
  EXPECT_EQ(values.elementAtPosition(1), 1);
  EXPECT_EQ(values.elementAtPosition(5), 4);
  values.removeAtPosition(4);
  HSequence<int> expected;
  for (int v : {1, 2, 3, 4}) expected.add(v);
  EXPECT_TRUE(values == expected);
  expected.removeLast();
  EXPECT_FALSE(values == expected);
  EXPECT_THROW(values.elementAtPosition(0), HPreconditionViolation);
  // With four elements position 5 would still append, while 7 would leave a gap and is refused.
  EXPECT_THROW(values.addAtPosition(7, 0), HPreconditionViolation);
}

TEST(Collections, EmptyOnesRaiseTheEmptyException) {
  HStack<int> stack;
  EXPECT_THROW(stack.pop(), HEmptyException);
  EXPECT_THROW(stack.top(), HEmptyException);
  stack.push(1);
  stack.push(2);
  EXPECT_EQ(stack.pop(), 2);
  EXPECT_EQ(stack.top(), 1);
  EXPECT_EQ(stack.pop(), 1);
  EXPECT_THROW(stack.pop(), HEmptyException);

  HSequence<HString> sequence;
  EXPECT_THROW(sequence.firstElement(), HEmptyException);
  EXPECT_THROW(sequence.removeLast(), HEmptyException);
  EXPECT_THROW(sequence.removeFirst(), HEmptyException);
  HKeySortedSet<Entry, HString> keyed;
  EXPECT_THROW(keyed.lastElement(), HEmptyException);
  // A search by key in an empty collection reports the missing key, not the emptiness.
  EXPECT_THROW(keyed.elementWithKey(""), HNotContainsKeyException);
  HSequence<int> none;
  HSequence<int>::Cursor cursor(none);
  // An empty collection makes the cursor answer false instead of raising, so a loop needs no check
  // beforehand.
  EXPECT_FALSE(cursor.setToFirst());
}
