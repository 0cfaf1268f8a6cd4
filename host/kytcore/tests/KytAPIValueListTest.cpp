// Orders and uniqueness of the lists, with equal and prefix keys, and element sharing of copies.
#include <kytcore/KytAPIFunctionListEntry.h>
#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIKeyField.h>
#include <kytcore/KytAPIKeySearch.h>
#include <kytcore/KytAPIKeyValue.h>
#include <kytcore/KytAPIMessageListEntry.h>
#include <kytcore/KytAPIMsgTypeCatEntry.h>
#include <kytcore/KytAPITemplateListEntry.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Collects one text per element in iteration order, so that a single comparison checks order,
// count and which of several duplicates was kept. Each text is copied into a std::string, so get
// may also return a temporary.
template <class List, class Get>
Strings order(const List& list, Get get) {
  Strings out;
  for (const auto& element : list) out.emplace_back(get(element).std());
  return out;
}

// The getter for lists whose elements are themselves texts.
const HString& itself(const HString& text) { return text; }

TEST(KytAPIItemList, AscendingByteOrderEachTextOnce) {
  KytAPIItemList list;
  // Eight adds with "B" twice leave seven texts. The bytes compare as unsigned: with a signed
  // char, 0xFF would be negative and sort before 0x7F.
  for (const char* text : {"b", "B", "a", "B", "ab", "", "a\xFF", "a\x7F"}) list.add(HString(text));
  EXPECT_EQ(order(list, itself), (Strings{"", "B", "a", "ab", "a\x7F", "a\xFF", "b"}))
      << "upper before lower, prefix before longer, X'FF' above X'7F'";
  EXPECT_TRUE(list.contains("ab"));
  EXPECT_FALSE(list.contains("AB"));
}

TEST(KytAPIItemList, KeepsTheTextAlreadyHeldAndEqualityByContent) {
  KytAPIItemList list;
  auto first = std::make_shared<HString>("A");
  list.add(first);
  // add reports false for a text already present. The texts are equal, so only the address
  // compared below tells which object the list kept.
  EXPECT_FALSE(list.add(std::make_shared<HString>("A")));
  EXPECT_EQ(list.begin().elementPointer().get(), first.get());
  KytAPIItemList other;
  other.add(HString("A"));
  // The two lists hold different HString objects, so this equality can only come from the content.
  EXPECT_TRUE(list == other);
  other.add(HString("B"));
  EXPECT_FALSE(list == other);
}

TEST(KytAPIListOfFunctionEntries, ByIdFirstAddedKept) {
  KytAPIListOfFunctionEntries list;
  // The message count marks which "A" survives: the first is added when the list holds two entries
  // and gets 2, the second would get 4, and the other ids get 99.
  for (const char* id : {"b", "B", "A", "AB", "A"})
    list.add(KytAPIFunctionListEntry(id, id == std::string("A") ? list.numberOfElements() : 99, "",
                                     "", {}, {}, {}));
  EXPECT_EQ(order(list, [](const KytAPIFunctionListEntry& e) -> const HString& { return e.id(); }),
            (Strings{"A", "AB", "B", "b"}));
  ASSERT_NE(list.locate("A"), nullptr);
  EXPECT_EQ(list.locate("A")->msgCount(), 2u) << "the entry added first stays";
  EXPECT_TRUE(list.contains(KytAPIFunctionListEntry("AB", 7, "x", "y", {}, {}, {})))
      << "membership by id";
}

// Both entries with id T differ only in the type, so "103" in the result identifies the first one.
// S was added last but sorts ahead of T.
TEST(KytAPIListOfTemplateEntries, ByIdFirstAddedKept) {
  KytAPIListOfTemplateEntries list;
  list.add(KytAPITemplateListEntry("T", "", "A", "C", "103"));
  list.add(KytAPITemplateListEntry("T", "", "A", "C", "202"));
  list.add(KytAPITemplateListEntry("S", "", "A", "C", "900"));
  EXPECT_EQ(
      order(list, [](const KytAPITemplateListEntry& e) -> const HString& { return e.type(); }),
      (Strings{"900", "103"}));
}

TEST(KytAPIListOfKeyFields, ByIdAndEqualByIds) {
  KytAPIItemList o1;
  o1.add(HString("O1"));
  KytAPIListOfKeyFields one;
  one.add(KytAPIKeyField("REF", "first", o1));
  one.add(KytAPIKeyField("REF", "second", {}));
  one.add(KytAPIKeyField("AMT", "", {}));
  EXPECT_EQ(one.locate("REF")->info(), "first");
  KytAPIListOfKeyFields two;
  two.add(KytAPIKeyField("AMT", "other", o1));
  two.add(KytAPIKeyField("REF", "", {}));
  // REF differs in info and operators here, and AMT does as well, yet the lists are equal because
  // only the ids count.
  EXPECT_TRUE(one == two) << "same ids, whatever their texts and operators";
  two.removeKey("AMT");
  EXPECT_FALSE(one == two);
}

// An empty id is a valid key and sorts first; "A" precedes its extension "A1", and lower case
// follows upper case.
TEST(KytAPIListOfKeyValues, ById) {
  KytAPIListOfKeyValues list;
  for (const char* id : {"a", "A", "", "A1"}) list.add(KytAPIKeyValue(id, "v"));
  EXPECT_EQ(order(list, [](const KytAPIKeyValue& e) -> const HString& { return e.id(); }),
            (Strings{"", "A", "A1", "a"}));
}

// The texts are compared in constructor order and the first difference decides, so (A 2 ...) comes
// before (B 1 ...). Seven adds leave six items.
TEST(KytAPIListOfKeySearchItems, ByAllFiveTexts) {
  KytAPIListOfKeySearchItems list;
  list.add(KytAPIKeySearch("a", "1", "EQ", "%", "*"));
  list.add(KytAPIKeySearch("B", "1", "EQ", "%", "*"));
  list.add(KytAPIKeySearch("A", "2", "EQ", "%", "*"));
  list.add(KytAPIKeySearch("A", "1", "NE", "%", "*"));
  list.add(KytAPIKeySearch("A", "1", "EQ", "%", "*"));
  list.add(KytAPIKeySearch("A", "1", "EQ", "%", "+"));
  list.add(KytAPIKeySearch("A", "1", "EQ", "%", "*")); // equal in all five: not added
  EXPECT_EQ(order(list, [](const KytAPIKeySearch& e) { return e.print(); }),
            (Strings{"(A 1 EQ % *)", "(A 1 EQ % +)", "(A 1 NE % *)", "(A 2 EQ % *)", "(B 1 EQ % *)",
                     "(a 1 EQ % *)"}));
  const KytAPIKeySearch left("A", "1", "EQ", "%", "*");
  const KytAPIKeySearch right("A", "1", "EQ", "%", "+");
  // Only the last text differs, and "*" (0x2A) is below "+" (0x2B). The order must be strict, so
  // an item is not less than itself.
  EXPECT_TRUE(left < right);
  EXPECT_FALSE(right < left);
  EXPECT_FALSE(left < left);
  EXPECT_FALSE(left == right);
  EXPECT_TRUE(left == KytAPIKeySearch(left));
}

TEST(KytAPIListOfMsgTypeCatEntries, ByNameFirstAddedKept) {
  KytAPIListOfMsgTypeCatEntries list;
  for (const char* name : {"b", "B", "a", "B"}) {
    KytAPIMsgTypeCatEntry entry;
    entry.setCategory(name);
    // The type text carries the list size at the time of adding: b0, B1, a2. The second "B" would
    // bring B3, so B1 in the print proves that the first was kept.
    entry.types().add(HString(name) + HString(list.numberOfElements()));
    list.add(entry);
  }
  EXPECT_EQ(list.print(), "((B (B1)) (a (a2)) (b (b0)))");
  KytAPIMsgTypeCatEntry otherTypes;
  otherTypes.setCategory("a");
  // Equality goes by the category name: this entry has no types, while the one in the list holds
  // a2.
  EXPECT_TRUE(otherTypes == *list.locate("a"));
}

TEST(KytAPIListOfMessageEntries, AddingOrderDuplicatesKeptNeverFound) {
  KytAPIListOfMessageEntries list;
  auto x = std::make_shared<KytAPIMessageListEntry>("F", "X");
  list.add(KytAPIMessageListEntry("F", "Z"));
  list.add(x);
  list.add(KytAPIMessageListEntry("F", "A"));
  // The same shared element is added again, and then an equal copy; both are kept, which makes
  // five entries.
  list.add(x);
  list.add(KytAPIMessageListEntry(*x));
  EXPECT_EQ(
      order(list, [](const KytAPIMessageListEntry& e) -> const HString& { return e.messageId(); }),
      (Strings{"Z", "X", "A", "X", "X"}));
  // An entry counts as less even than itself, although == holds for equal content. Lookup by
  // element therefore finds nothing, and contains, locateElement and remove all fail for an entry
  // that is in the list.
  EXPECT_TRUE(*x < *x);
  EXPECT_TRUE(*x == KytAPIMessageListEntry("F", "X"));
  EXPECT_FALSE(list.contains(*x));
  EXPECT_EQ(list.locateElement(*x), nullptr);
  EXPECT_FALSE(list.remove(*x));
  // Removal has to go by position. It takes out exactly the entry at the iterator, here the first
  // X, and leaves the two other X entries.
  auto second = std::next(list.begin());
  list.removeAt(second);
  EXPECT_EQ(
      order(list, [](const KytAPIMessageListEntry& e) -> const HString& { return e.messageId(); }),
      (Strings{"Z", "A", "X", "X"}));
}

TEST(KytAPIValueList, KeyTakenWhenAddedSoChangingASharedElementKeepsTheOrder) {
  KytAPIListOfKeyValues list;
  for (const char* id : {"B", "D", "F"}) list.add(KytAPIKeyValue(id, id));
  KytAPIListOfKeyValues copy = list;
  // The new id goes into the element shared by both lists, but each list goes on ordering and
  // finding it under "D".
  copy.locate("D")->setId("Z");
  EXPECT_EQ(list.locate("D")->id(), "Z") << "the element is shared";
  EXPECT_FALSE(list.containsKey("Z"));
  list.add(KytAPIKeyValue("E", ""));
  list.add(KytAPIKeyValue("A", ""));
  EXPECT_FALSE(list.add(KytAPIKeyValue("D", ""))) << "still held under the key it was added with";
  // The values are compared because the id of one element no longer matches its key. The keys run
  // A, B, D, E, F, and A and E were added with empty values.
  EXPECT_EQ(order(list, [](const KytAPIKeyValue& e) -> const HString& { return e.value(); }),
            (Strings{"", "B", "D", "", "F"}));
  // Removal drops the element from this list alone; the copy still holds its three keys.
  EXPECT_TRUE(list.removeKey("D"));
  EXPECT_EQ(copy.numberOfElements(), 3u);
  EXPECT_TRUE(copy.containsKey("D"));
}

TEST(KytAPIValueList, RemoveAtReturnsTheNextPosition) {
  KytAPIItemList list;
  for (const char* text : {"a", "b", "c", "d"}) list.add(HString(text));
  // The loop must continue from the position returned by removeAt and step forward only when
  // nothing was removed. Removing "d", the last element, has to return end() for the loop to stop.
  for (auto it = list.begin(); it != list.end();)
    it = *it == "b" || *it == "d" ? list.removeAt(it) : std::next(it);
  EXPECT_EQ(order(list, itself), (Strings{"a", "c"}));
  EXPECT_EQ(list.removeAt(list.begin()), list.begin());
  EXPECT_EQ(order(list, itself), (Strings{"c"}));
}

TEST(KytAPIValueList, CopiesShareTheirElements) {
  KytAPIListOfKeyValues list;
  list.add(KytAPIKeyValue("K", "old"));
  KytAPIListOfKeyValues copy = list;
  copy.locate("K")->setValue("new");
  EXPECT_EQ(list.locate("K")->value(), "new");
  // Only the element K is shared; adding to the copy leaves the first list with one element.
  copy.add(KytAPIKeyValue("L", ""));
  EXPECT_EQ(list.numberOfElements(), 1u) << "the containers themselves are separate";

  KytAPIMessageListEntry line("F", "M");
  line.setKeyValues(list);
  // setKeyValues shares the elements too, so a later change made through the list shows up in the
  // message entry.
  list.locate("K")->setValue("through the list");
  EXPECT_EQ(line.keyValues().locate("K")->value(), "through the list");
}

} // namespace
