// The kit of the arena classes: no copies, typed shared kinds, arena strings that refuse to be
// changed or destroyed, heap strings read without a lock, the tagged reference, moving into a
// growable list and the registry of record kinds.
#include "ArenaFixture.h"

#include <kytprim/ArenaList.h>
#include <kytprim/BufferList.h>
#include <kytprim/BufferPair.h>
#include <kytprim/CharacterSet.h>
#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/DataStringExpression.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/IntegerList.h>
#include <kytprim/MessageLevel.h>
#include <kytprim/PositionExpression.h>
#include <kytprim/RecordRegistry.h>
#include <kytprim/SortedData.h>

#include <testkit/RuleRecordBuilder.h>

#include <halden/HException.h>
#include <halden/HStack.h>

#include <cstring>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

// The fold is true when none of the types can be copy-constructed or copy-assigned, so one
// copyable type makes the whole assertion below fail. The failure does not name that type, and an
// empty pack counts as true.
template <class... T>
constexpr bool noneCopyable = ((!std::is_copy_constructible_v<T> &&
                                !std::is_copy_assignable_v<T>)&&...);

// Copying an arena class does not compile: `*b = *a` on two character sets once left b's key
// pointing relative to a.
static_assert(
    noneCopyable<
        CCharacterSet, CCharacterSetList, CCharacterSetCategoryPointer, CCharacterSetCategoryList,
        CBufferList, CBufferPair, CBufferPairList, CIntegerList, CMessageLevel, CMessageLevelList,
        CDataStringExpression, CDataStringExpressionList, CMessageDeterminationPositionExpression,
        CMessageDeterminationPositionExpressionList, CExpressionAnd, CExpressionId, CExpressionNot,
        CExpressionOr, CExpressionPointer, CExpressionList, ArenaRef<CBuffer>, ArenaText>);

// The kind's map and name come from the type.
static_assert(SharedKind<CIntegerList>::name == "IdIntegerList" &&
              SharedKind<CIntegerList>::map == 13);
static_assert(SharedKind<CExpressionPointer>::name == "IdExpression" &&
              SharedKind<CExpressionPointer>::map == 9);
// A class that names no kind has none to share under.
static_assert(SharedRule<CIntegerList> && !SharedRule<CCharacterSet> && !SharedRule<CExpressionId>);
static_assert(SharedKind<CBufferList>::map == sharedKindInfo(SharedKindName::hStringList).map);
static_assert(RecordKind<CCharacterSet>::code == "016" &&
              RecordKind<CExpressionList>::code == "110");
static_assert(RecordKind<CExpressionList>::shared && !RecordKind<CCharacterSet>::shared);

class ArenaKitTest : public ArenaTest {
protected:
  ArenaKitTest() : ArenaTest(64 * 1024) {}
  // Copies only the used part of the block. Two images are therefore equal only if both the used
  // size and the bytes agree, so an allocation between two snapshots shows up as a difference.
  std::vector<char> image() const {
    return std::vector<char>(block_.begin(), block_.begin() + used());
  }

  // These stand before rules_ because members are constructed in declaration order and destroyed
  // in reverse: rules_ takes the addresses of both and has to be gone before they are.
  DSortedDataList exits_, unused_;
  DClientRules rules_{"/nonexistent", nullptr, nullptr, &exits_,  nullptr, nullptr,
                      nullptr,        nullptr, nullptr, &unused_, nullptr};
};

} // namespace

TEST_F(ArenaKitTest, ArenaStringRefusesAssignmentAndIsNotDestroyed) {
  DBufferPointerList pool;
  CBuffer* pooled = pool.getString("K");
  CBuffer onHeap(HString("other"));
  std::vector<char> before = image();
  struct Attempt {
    const char* what;
    void (*attempt)(CBuffer*, const CBuffer&);
  } attempts[] = {
      {"assign a text", [](CBuffer* s, const CBuffer&) { *s = HString("X"); }},
      {"assign a string", [](CBuffer* s, const CBuffer& other) { *s = other; }},
      {"assign itself", [](CBuffer* s, const CBuffer&) { *s = *s; }},
      {"make one with heap bytes", [](CBuffer*, const CBuffer&) { new CBuffer(HString("heap")); }},
  };
  for (const Attempt& a : attempts) {
    std::vector<char> at = image();
    EXPECT_THROW(a.attempt(pooled, onHeap), HPreconditionViolation) << a.what;
    // A refused new leaves its zeroed object behind, but no heap marker.
    at.resize(used(), 0);
    // The snapshot was padded with zeros up to the present used size, so this holds when the
    // earlier bytes are unchanged and whatever was allocated since is still zero.
    EXPECT_EQ(image(), at) << a.what;
    EXPECT_EQ(HString(*pooled), "K") << a.what;
    EXPECT_FALSE(pooled->isHeapString()) << a.what;
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), image().begin()));
  // Destroying one never throws, also inside a container or while an exception unwinds: the
  // misuse is logged and the image stays as it was.
  std::vector<char> at = image();
  EXPECT_NO_THROW(pooled->~CBuffer());
  // The destructor has already run on this object. It can be destroyed a second time only because
  // the first time changed no byte; the image compared below covers both.
  EXPECT_NO_THROW(delete pooled);
  EXPECT_EQ(image(), at);
  EXPECT_EQ(HString(*pooled), "K");
}

// Each text ends in its own number, so all 5000 differ, and their lengths run from 1 to 43: i = 0
// gives "0", i = 41 gives "p41", i = 4999 gives 39 letters and four digits. A handle leading to
// another string's bytes would be noticed.
TEST(HeapStringTest, HandlesAreReusedAndKeepTheirBytes) {
  std::vector<std::string> texts;
  for (int i = 0; i < 5000; ++i)
    texts.push_back(std::string(static_cast<std::size_t>(i % 40), char('a' + i % 26)) +
                    std::to_string(i));
  for (int round = 0; round < 3; ++round) {
    std::vector<CBuffer> keys;
    keys.reserve(texts.size());
    for (const std::string& t : texts) keys.emplace_back(HString(t));
    // Every seventh string is replaced while its neighbours stay alive: text 7 goes from
    // "hhhhhhh7" to "rehhhhhhh7", 8 to 10 characters. The loop below then checks replaced and
    // untouched strings alike.
    for (std::size_t i = 0; i < texts.size(); i += 7) keys[i] = HString("re" + texts[i]);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      std::string expected = i % 7 == 0 ? "re" + texts[i] : texts[i];
      ASSERT_EQ(std::string(keys[i].view()), expected) << i;
      ASSERT_EQ(keys[i].length(), static_cast<int>(expected.size()));
    }
  }
  CBuffer empty(HString(""));
  // An empty text has no heap marker and its data is null, so code reading a string has to go by
  // its length before it touches data.
  EXPECT_FALSE(empty.isHeapString());
  EXPECT_EQ(empty.data(), nullptr);
  CBuffer key(HString("abc"));
  EXPECT_THROW(key.setLength(10), HPreconditionViolation);
  EXPECT_EQ(key.length(), 3);
}

TEST(HeapStringTest, ManyThreadsCompareAndReplaceTheirKeys) {
  // No string object is shared between the threads, and the seeds keep their numbers apart: thread
  // 1 makes 100000 to 102999, thread 2 makes 200000 to 202999. A wrong result aborts the process,
  // so it cannot go unseen in a worker thread.
  auto work = [](int seed) {
    CBuffer fixed(HString("fixed") + HString(seed));
    for (int i = 0; i < 3000; ++i) {
      CBuffer a(HString(seed * 100000 + i));
      CBuffer b(a);
      if (a.compare(b) != 0 || !(fixed == HString("fixed") + HString(seed))) std::abort();
      b = HString("x");
      // b began as a copy of a. Digits sort before "x", so -1 shows that b has its new text, while
      // 0 would mean that it still read the old bytes.
      if (a.compare(b) != -1) std::abort();
    }
  };
  std::vector<std::thread> threads;
  for (int t = 1; t <= 4; ++t) threads.emplace_back(work, t);
  for (std::thread& t : threads) t.join();
}

TEST_F(ArenaKitTest, TaggedReferenceVisitsTheAlternativeOfItsTag) {
  auto* andOp = new CExpressionAnd;
  auto* notOp = new CExpressionNot;
  auto* id = new CExpressionId;
  DBufferPointerList pool;
  id->setIdPointer(pool.getString("A"));
  auto* pointer = new CExpressionPointer;
  DResultList results;
  results.add(DResult("A", 0, "TA", KytAPIFieldReference()));
  struct Case {
    const char* name;
    int tag;
    void* target;
    // Both stacks are written from bottom to top. A tag without an alternative and a null target
    // leave the stack as it was, so {1, 3} stays {1, 3}, where the same target under its own tag
    // reduces it to {1}.
    std::vector<int> stack;
    std::vector<int> expected;
  } cases[] = {
      {"and", expressionAndTag, andOp, {1, 3}, {1}},
      {"not", expressionNotTag, notOp, {0}, {1}},
      {"id", expressionIdTag, id, {}, {0}},
      {"tag outside the alternatives", 7, andOp, {1, 3}, {1, 3}},
      {"no target", expressionAndTag, nullptr, {1, 3}, {1, 3}},
  };
  for (const Case& c : cases) {
    pointer->setTarget(c.tag, c.target);
    HStack<int> stack(8);
    for (int v : c.stack) stack.push(v);
    HString text;
    pointer->evaluate(stack, results, text);
    // Values come off the top first, so each goes in at the front to restore the order from bottom
    // to top.
    std::vector<int> left;
    while (!stack.isEmpty()) left.insert(left.begin(), stack.pop());
    EXPECT_EQ(left, c.expected) << c.name;
  }
  pointer->setTarget(expressionIdTag, id);
  EXPECT_EQ(pointer->expressionId(), id);
  EXPECT_EQ(pointer->expressionAnd(), nullptr) << "another tag's getter gives none";
}

namespace {

// An alternative that refuses its record when its flag is 0.
struct RefusingRecord : CArenaObject {
  static constexpr RecordCode recordCode{"901"};
  // Returns 0 in two ways: a code other than 901 ends it before anything is stored, while a flag
  // of 0 refuses the record only after its name is set. The second leaves a half-filled record,
  // which is what must not be shared.
  int extractData(HString& text, int& position, HString&, DClientRules& rules) {
    if (!skipRecordCode<RefusingRecord>(text, position)) return 0;
    name_.set(this, rules.extractString(text, position));
    return getInteger(text, position) != 0;
  }
  ArenaText name_;
};

struct RefusingPointer : CTaggedRecordRef<RefusingPointer, CExpressionAnd, RefusingRecord> {
  static constexpr SharedKindName sharedKind = SharedKindName::expression;
};

} // namespace

// Two pointers read one identical field, first with flag 0, then with flag 1. A refused read must
// leave nothing behind for the second pointer to find; an accepted one is found again, so both
// pointers end at the same record.
TEST_F(ArenaKitTest, RefusedSharedRecordIsNeverLinked) {
  HString text =
      testkit::RuleRecordBuilder().shared(testkit::RuleRecordBuilder("901").text("A").integer(0));
  auto* first = new RefusingPointer;
  auto* second = new RefusingPointer;
  HString error;
  int position = 1;
  EXPECT_EQ(first->extractData(text, position, error, rules_), 0);
  EXPECT_EQ(first->get<RefusingRecord>(), nullptr);
  // The identical field again reads anew and is refused again, rather than linked to the first.
  position = 1;
  EXPECT_EQ(second->extractData(text, position, error, rules_), 0);
  EXPECT_EQ(second->get<RefusingRecord>(), nullptr);

  HString good =
      testkit::RuleRecordBuilder().shared(testkit::RuleRecordBuilder("901").text("A").integer(1));
  position = 1;
  ASSERT_EQ(first->extractData(good, position, error, rules_), 1);
  position = 1;
  ASSERT_EQ(second->extractData(good, position, error, rules_), 1);
  EXPECT_EQ(second->get<RefusingRecord>(), first->get<RefusingRecord>());
  EXPECT_EQ(first->get<RefusingRecord>()->name_.text(first->get<RefusingRecord>()), HString("A"));
}

namespace {

// An element of a growable list written on the kit: copy deleted, moved in explicitly.
struct NamedValue : CArenaObject {
  // The number is copied and also stays in from, but the name is handed over and from's becomes
  // empty. Both owners are passed because a name is held relative to its object, so its offset
  // differs between the two.
  void move(NamedValue& from) {
    value_.set(from.value_.get());
    name_.moveFrom(this, from.name_, &from);
  }
  HString key() const { return name_.text(this); }
  int compare(const HString& k) const { return k < key() ? -1 : key() < k ? 1 : 0; }

  ArenaText name_;
  ArenaSigned value_;
};

} // namespace

TEST_F(ArenaKitTest, ElementsAreMovedIntoAGrowableList) {
  DBufferPointerList pool;
  auto* list = new CGrowableArenaList<NamedValue>;
  auto* staged = new NamedValue;
  const char* names[] = {"M", "C", "X", "A", "C"};
  for (int i = 0; i < 25; ++i) {
    HString name = i < 5 ? HString(names[i]) : HString("N") + HString(i);
    staged->name_.set(staged, pool.getString(name));
    staged->value_.set(i);
    // Returns the element in the list: the new one, or the one already there when the key is
    // present. At i = 4 the second "C" therefore gives back the element added at i = 1, whose
    // value is 1.
    NamedValue* in = list->addByMoving(*staged);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->key(), name);
    if (i == 4) {
      EXPECT_EQ(in->value_.get(), 1) << "a present key keeps its element";
      EXPECT_EQ(staged->key(), "C") << "and the staged element is untouched";
    } else {
      EXPECT_EQ(staged->name_.get(staged), nullptr) << "moving leaves the staged element empty";
    }
  }
  ASSERT_EQ(list->count(), 24);
  EXPECT_EQ(list->capacity(), 40);
  for (int i = 2; i <= list->count(); ++i)
    EXPECT_LT(list->elementAtPosition(i - 1)->key(), list->elementAtPosition(i)->key());
  EXPECT_EQ(list->elementWithKey(HString("X"))->value_.get(), 2);
}

TEST_F(ArenaKitTest, EveryRegisteredKindReadsItsRecordByName) {
  // read is the expected return value. "0130000200007-00003" is code 013, count 00002, then the
  // integers 00007 and -00003; the record after it differs only in its code, 014, and is refused.
  struct Case {
    const char* name;
    const char* record;
    int read;
  } cases[] = {
      {"CIntegerList", "0130000200007-00003", 1},
      {"CIntegerList", "0140000200007-00003", 0},
      {"CBufferPair", "018001a002bc", 1},
      {"CExpressionPointer", "00006112001A", 1},
      {"CExpressionPointer", "00003115", 0},
      {"CMessageDeterminationPositionExpression", "5960000000212", 1},
  };
  for (const Case& c : cases) {
    const RecordKindEntry* kind = findRecordKind(c.name);
    ASSERT_NE(kind, nullptr) << c.name;
    HString text(c.record);
    int position = 1;
    HString error;
    EXPECT_EQ(kind->read(text, position, error, rules_), c.read) << c.name << " " << c.record;
    // A record that was read leaves position one past its last character: "018001a002bc" has 12,
    // so position is 13. A refused one leaves it at 1, so the caller still stands at the record's
    // start.
    EXPECT_EQ(position, c.read ? int(text.length()) + 1 : 1) << c.name << " " << c.record;
  }
  EXPECT_EQ(findRecordKind("CNoSuchRecord"), nullptr);
  std::vector<RecordKindEntry> kinds = recordKinds();
  for (const RecordKindEntry& k : kinds)
    EXPECT_TRUE(k.code.size() == 3 || k.name == "CExpressionPointer" || k.name == "CCheckPointer" ||
                k.name == "CMessageControlPointer")
        << k.name;
}
