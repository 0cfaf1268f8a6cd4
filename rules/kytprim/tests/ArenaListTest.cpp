// The arena list layouts and the keyed binary search they share.
#include "ArenaFixture.h"

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>

#include <halden/HException.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// An element of a growable list: a number key and a reference to a string in the arena, so
// that moving it must carry the reference over.
struct Entry : CArenaObject {
  Entry() {
    key_.set(0);
    name_.clear();
  }
  // The reference is resolved against other and set again against this, because it counts from its
  // owner. An entry at 100 naming a string at 500 holds 400; those same bytes copied to an entry
  // at 200 would lead to 600.
  Entry& operator=(const Entry& other) {
    key_.set(other.key_.get());
    name_.set(this, other.name_.get(&other));
    return *this;
  }
  void move(Entry& from) {
    key_.set(from.key_.get());
    name_.set(this, from.name_.get(&from));
    from.name_.set(&from, nullptr);
  }
  int key() const { return key_.get(); }
  int compare(int k) const { return k < key() ? -1 : k > key() ? 1 : 0; }
  const CBuffer* name() const { return static_cast<const CBuffer*>(name_.get(this)); }
  void setName(const CBuffer* b) { name_.set(this, b); }

  ArenaSigned key_;
  ArenaReference name_;
};

// Four bytes of value and three of padding make 7, so that from the second element on an inline
// list has elements at offsets that are no multiple of 4.
struct Fixed : CArenaObject {
  Fixed() { value.set(0); }
  ArenaSigned value;
  unsigned char pad[3];
};

class ArenaListTest : public ArenaTest {
protected:
  ArenaListTest() : ArenaTest(64 * 1024) {}
};

} // namespace

TEST(KeyedSearchTest, OneElementComparesOnce) {
  // c is what the comparison returns for the one element. The position is where the key is or
  // would be inserted: -1 puts it before the element, at 1, and 1 puts it behind, at 2.
  struct Case {
    int c;
    bool found;
    int position;
  } cases[] = {{0, true, 1}, {-1, false, 1}, {1, false, 2}};
  for (const Case& k : cases) {
    int calls = 0;
    KeyedSearchResult r = keyedSearch(1, [&](int mid) {
      ++calls;
      EXPECT_EQ(mid, 1);
      return k.c;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r.found, k.found);
    EXPECT_EQ(r.position, k.position);
  }
  EXPECT_EQ(keyedSearch(0, [](int) { return 0; }).position, 1);
}

TEST(KeyedSearchTest, FindsEveryKeyAndEveryGapInSortedLists) {
  for (int n = 1; n <= 40; ++n) {
    std::vector<int> keys;
    for (int i = 0; i < n; ++i) keys.push_back(10 * i);
    auto at = [&](int key) {
      // key is captured by value because the outer lambda's parameter is gone by the time the
      // search calls this one. mid counts from 1, the vector from 0.
      return [&, key](int mid) { return key < keys[mid - 1] ? -1 : key > keys[mid - 1] ? 1 : 0; };
    };
    // Steps of 5 hit each key and each gap, and also go below the first key and beyond the last.
    // For n = 3 the keys are 0, 10, 20: probe 15 is absent with position 3, probe 25 absent with
    // position 4.
    for (int probe = -5; probe <= 10 * n + 5; probe += 5) {
      KeyedSearchResult r = keyedSearch(n, at(probe));
      int expected = int(std::lower_bound(keys.begin(), keys.end(), probe) - keys.begin()) + 1;
      bool present = probe >= 0 && probe % 10 == 0 && probe < 10 * n;
      ASSERT_EQ(r.found, present) << "n=" << n << " key=" << probe;
      ASSERT_EQ(r.position, expected) << "n=" << n << " key=" << probe;
    }
  }
}

TEST_F(ArenaListTest, EmptyArenaListIsItsCountAlone) {
  auto* list = new CArenaList<Fixed>;
  list->allocateElements(0);
  EXPECT_EQ(list->count(), 0);
  // Allocating nothing gives the arena's present end, which must lie right behind the four bytes
  // of the count.
  EXPECT_EQ(SEnvironment().allocate(0), reinterpret_cast<char*>(list) + 4);
}

TEST_F(ArenaListTest, ArenaListElementsFollowTheHeader) {
  auto* list = new CArenaList<Fixed>;
  list->allocateElements(3);
  for (int i = 1; i <= 3; ++i) list->elementAtPosition(i)->value.set(i * 11);
  // Positions count from 1, so the third element is behind the count and two elements of 7 bytes,
  // at offset 18.
  EXPECT_EQ(reinterpret_cast<char*>(list->elementAtPosition(3)),
            reinterpret_cast<char*>(list) + 4 + 2 * 7);
  EXPECT_EQ(list->elementAtPosition(2)->value.get(), 22);
  EXPECT_EQ(used(), 4u + 3 * 7);
  // Keyed search over an inline list.
  KeyedSearchResult r = keyedSearch(list->count(), [&](int mid) {
    int v = list->elementAtPosition(mid)->value.get();
    return 23 < v ? -1 : 23 > v ? 1 : 0;
  });
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.position, 3);
}

TEST_F(ArenaListTest, ArenaListRefusesSlotsThatAreNotBehindTheHeader) {
  auto* list = new CArenaList<Fixed>;
  SEnvironment().allocate(1); // something else got in between
  EXPECT_THROW(list->allocateElements(2), HPreconditionViolation);
}

TEST_F(ArenaListTest, ReferenceListSlotsAreRelativeToTheList) {
  // a is made before the list and b after its slots, so the offsets in the two slots have opposite
  // signs. b must wait for allocateElements, which refuses slots that do not directly follow the
  // header.
  auto* a = new Fixed;
  auto* list = new CReferenceList<Fixed>;
  list->allocateElements(2);
  auto* b = new Fixed;
  list->setElementAtPosition(1, a);
  list->setElementAtPosition(2, b);
  list->setElementAtPosition(3, b); // ignored
  EXPECT_EQ(list->elementAtPosition(1), a);
  EXPECT_EQ(list->elementAtPosition(2), b);
  EXPECT_EQ(list->elementAtPosition(0), nullptr);
  EXPECT_EQ(list->elementAtPosition(3), nullptr);
  ArenaSigned second;
  std::memcpy(&second, reinterpret_cast<char*>(list) + 8, 4);
  EXPECT_EQ(second.get(), reinterpret_cast<char*>(b) - reinterpret_cast<char*>(list));
}

TEST_F(ArenaListTest, GrowableListKeepsKeysSortedAndUnique) {
  auto* list = new CGrowableArenaList<Entry>;
  DBufferPointerList pool;
  // Its name stays null, so this entry can live on the stack; only its key changes between the
  // additions.
  Entry e;
  for (int key : {30, 10, 20, 10}) {
    e.key_.set(key);
    list->add(e);
  }
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->elementAtPosition(1)->key(), 10);
  EXPECT_EQ(list->elementAtPosition(3)->key(), 30);
  EXPECT_TRUE(list->containsElementWithKey(20));
  EXPECT_FALSE(list->containsElementWithKey(25));
  EXPECT_EQ(list->elementWithKey(30), list->elementAtPosition(3));
  EXPECT_EQ(list->elementWithKey(5), nullptr);
}

TEST_F(ArenaListTest, TwentyFirstAddGrowsAndKeepsReferences) {
  auto* list = new CGrowableArenaList<Entry>;
  DBufferPointerList pool;
  auto* entry = new Entry; // an arena element to add from, since it holds a reference
  // The keys come in descending from 40 to 2, so each new one goes to the front and the elements
  // already present have to move up.
  for (int i = 20; i >= 1; --i) {
    entry->key_.set(i * 2);
    entry->setName(pool.getString(HString(i * 2)));
    list->add(*entry);
  }
  EXPECT_EQ(list->capacity(), 20);
  Entry* oldFirst = list->elementAtPosition(1);
  entry->key_.set(41);
  entry->setName(pool.getString("41"));
  list->add(*entry);
  EXPECT_EQ(list->count(), 21);
  EXPECT_EQ(list->capacity(), 40);
  // The first element now has another address, so offsets taken over unchanged would miss their
  // strings. The loop below checks each name against its key to show that they were set anew.
  EXPECT_NE(list->elementAtPosition(1), oldFirst);
  for (int i = 1; i <= 20; ++i) {
    Entry* at = list->elementAtPosition(i);
    EXPECT_EQ(at->key(), i * 2);
    ASSERT_NE(at->name(), nullptr);
    EXPECT_EQ(HString(*at->name()), HString(i * 2));
  }
  EXPECT_EQ(HString(*list->elementAtPosition(21)->name()), "41");
  // An insert in the middle moves the later elements up with their references.
  entry->key_.set(3);
  entry->setName(pool.getString("three"));
  list->add(*entry);
  // Key 3 belongs between 2 and 4, so it takes position 2, and the elements from 2 to 21 move to 3
  // to 22.
  EXPECT_EQ(HString(*list->elementAtPosition(2)->name()), "three");
  EXPECT_EQ(HString(*list->elementAtPosition(3)->name()), "4");
  EXPECT_EQ(HString(*list->elementAtPosition(22)->name()), "41");
}
