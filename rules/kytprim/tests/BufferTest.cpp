// Rule strings in the arena and on the heap, and the string pool.
#include "ArenaFixture.h"

#include <kytprim/Buffer.h>

#include <halden/HException.h>

#include <cstring>
#include <thread>

namespace {

// Stands in for the loading context, which the string reader takes but never touches.
DClientRules& noRules() {
  alignas(std::max_align_t) static unsigned char storage[256];
  return *reinterpret_cast<DClientRules*>(storage);
}

} // namespace

// The result is exactly -1, 0 or 1, and a text that is a prefix of another sorts before it. The
// last case needs unsigned bytes: as signed chars, 0x80 would be -128 and sort below 0x7f.
TEST(BufferTest, CompareInStringOrder) {
  struct {
    const char* a;
    const char* b;
    int result;
  } cases[] = {{"AB", "ABC", -1}, {"ABC", "AB", 1}, {"ABD", "ABC", 1},
               {"", "", 0},       {"", " ", -1},    {"\x80", "\x7f", 1}};
  for (auto& c : cases) {
    CBuffer a{HString(c.a)};
    CBuffer b{HString(c.b)};
    EXPECT_EQ(a.compare(b), c.result) << c.a << " / " << c.b;
    EXPECT_EQ(a < b, c.result == -1);
    EXPECT_EQ(a == b, c.result == 0);
  }
}

TEST(BufferTest, EqualityWithTextGoesByLengthAndBytes) {
  EXPECT_FALSE(CBuffer(HString("AB")) == HString("AB "));
  EXPECT_TRUE(CBuffer(HString("")) == HString(""));
  // If the buffer took only the bytes before the NUL, its length would be 1 against 3 and the
  // comparison would fail.
  HString withNul("a\0b", 3);
  EXPECT_TRUE(CBuffer(withNul) == withNul);
}

TEST(BufferTest, HeapStringsOwnTheirBytes) {
  CBuffer a(HString("hello"));
  EXPECT_TRUE(a.isHeapString());
  CBuffer b(a);
  CBuffer c;
  c = b;
  // Self-assignment must keep the text; an assignment that released the old bytes before copying
  // would lose "hello" here.
  const CBuffer& self = c;
  c = self;
  a = HString("changed");
  EXPECT_EQ(HString(b), "hello");
  EXPECT_EQ(HString(c), "hello");
  EXPECT_EQ(HString(a), "changed");
  EXPECT_NE(b.data(), c.data());
  // Assigning an empty text leaves a null data pointer, so code that uses data() must go by
  // length() first.
  c = HString("");
  EXPECT_EQ(c.length(), 0);
  EXPECT_EQ(c.data(), nullptr);
  EXPECT_EQ(HString(c), "");
  // Assigning a string the text of itself.
  a = HString(a);
  EXPECT_EQ(HString(a), "changed");
}

TEST(BufferTest, HeapStringsOfManyThreads) {
  auto work = [](int seed) {
    for (int i = 0; i < 2000; ++i) {
      // The seeds give separate ranges, such as 100000 to 101999 for seed 1, so bytes mixed up
      // between threads show as an unequal text.
      CBuffer key(HString(seed * 100000 + i));
      CBuffer copy(key);
      if (!(copy == HString(seed * 100000 + i))) std::abort();
    }
  };
  std::thread t1(work, 1), t2(work, 2), t3(work, 3);
  t1.join();
  t2.join();
  t3.join();
}

using ArenaBufferTest = ArenaTest;

TEST_F(ArenaBufferTest, PoolHandsOutOneArenaStringPerText) {
  DBufferPointerList pool;
  CBuffer* a = pool.getString("title");
  CBuffer* b = pool.getString("title");
  CBuffer* empty = pool.getString("");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, empty);
  EXPECT_FALSE(a->isHeapString());
  EXPECT_EQ(reinterpret_cast<char*>(a), block());
  EXPECT_EQ(a->data(), block() + 8); // the bytes follow the string object
  EXPECT_EQ(empty->length(), 0);
  EXPECT_EQ(HString(*empty), "");
  // 8 bytes for the "title" object, 5 for its text and 8 for the empty string make 21; the second
  // request for "title" added nothing, and no padding follows the odd length.
  EXPECT_EQ(used(), 8u + 5 + 8);
  EXPECT_EQ(pool.numberOfElements(), 2u);
  EXPECT_EQ(pool.getString("title ")->length(), 6);
}

TEST_F(ArenaBufferTest, PoolReadsFieldsFromTheRuleText) {
  DBufferPointerList pool;
  HString text("003abc00002002de001f003abc");
  // Positions count from 1. "003abc" moves it to 7, the line count "00002" to 12, the lines
  // "002de" and "001f" to 17 and 21, and the last field to 27, one past the 26 characters.
  int position = 1;
  CBuffer* abc = pool.extractString(text, position);
  CBuffer* lines = pool.extractMultiLineString(text, position);
  CBuffer* again = pool.extractString(text, position);
  EXPECT_EQ(HString(*abc), "abc");
  EXPECT_EQ(HString(*lines), "de\r\nf\r\n");
  EXPECT_EQ(again, abc);
  EXPECT_EQ(position, int(text.length()) + 1);
}

TEST_F(ArenaBufferTest, ArenaStringsSurviveCopyingTheBlock) {
  DBufferPointerList pool;
  CBuffer* s = pool.getString("moved");
  std::vector<char> other(block_.begin(), block_.end());
  // The old block stays readable but holds only 'x', so a string that kept an absolute address
  // would return x's instead of "moved".
  std::memset(block(), 'x', block_.size());
  auto* copy = reinterpret_cast<CBuffer*>(other.data() + (reinterpret_cast<char*>(s) - block()));
  EXPECT_EQ(HString(*copy), "moved");
}

TEST_F(ArenaBufferTest, ExtractDataMakesAPrivateArenaCopy) {
  auto* s = new CBuffer;
  HString text("005hello000");
  HString error("untouched");
  int position = 1;
  s->extractData(text, position, error, noRules());
  EXPECT_EQ(HString(*s), "hello");
  EXPECT_EQ(position, 9);
  EXPECT_EQ(error, "untouched");
  auto* empty = new CBuffer;
  empty->extractData(text, position, error, noRules());
  EXPECT_EQ(empty->length(), 0);
  EXPECT_EQ(position, 12);
}

TEST_F(ArenaBufferTest, ArenaStringCannotReferToTheHeap) {
  auto* s = new CBuffer;
  std::vector<char> heap(4);
  // The rule holds both ways: an arena object refuses an address outside the arena, and an object
  // outside refuses one within it.
  EXPECT_THROW(s->setData(heap.data()), HPreconditionViolation);
  CBuffer onStack;
  EXPECT_THROW(onStack.setData(block()), HPreconditionViolation);
}

TEST_F(ArenaBufferTest, PoolEntryIsAddedOnlyAfterItsBytesFit) {
  DBufferPointerList pool;
  // The 10 bytes left hold the 8-byte string object but only 2 of the 21 text bytes, so the
  // failure comes between the two allocations. An entry added before the bytes fit would leave the
  // pool with an unfinished string.
  SEnvironment().allocate(block_.size() - 10);
  EXPECT_THROW(pool.getString("longer than two bytes"), HException);
  EXPECT_EQ(pool.numberOfElements(), 0u);
}
