/*
 * Counts live objects to show that a thread's table is made at its first request, reused by later
 * ones and freed when the thread ends. The thread-local pointer handed to threadTable keeps the
 * tables of different threads apart.
 */
#include <kytprim/ThreadTable.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct Counted {
  static inline std::atomic<int> alive{0};
  Counted() { ++alive; }
  ~Counted() { --alive; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
};

thread_local Counted* table = nullptr;

Counted* tableOfThisThread() { return &kytprim::threadTable(table); }

TEST(ThreadTableTest, EachThreadMakesItsTableOnceAndFreesItWhenItEnds) {
  Counted* first = nullptr;
  Counted* second = nullptr;
  const int before = Counted::alive;
  std::thread([&] {
    first = tableOfThisThread();
    EXPECT_EQ(tableOfThisThread(), first);
    EXPECT_EQ(Counted::alive, before + 1);
    // The inner thread runs while the outer table is alive, so the two addresses must differ.
    std::thread([&] { second = tableOfThisThread(); }).join();
    EXPECT_NE(second, first);
    EXPECT_EQ(Counted::alive, before + 1) << "the inner thread's table was freed at its end";
  }).join();
  EXPECT_EQ(Counted::alive, before);
  EXPECT_EQ(table, nullptr) << "this thread never asked for one";
}

} // namespace
