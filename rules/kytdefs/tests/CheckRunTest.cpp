// The numbers of check runs: none outside, one of its own for a nested run, and a new one for the
// outer run after it, so that nothing kept before or within the nested run passes for the outer.
#include <kytdefs/CheckRun.h>

#include <gtest/gtest.h>

#include <cstdint>

TEST(CheckRun, NestedRunsAndTheRunAfterThemHaveNumbersOfTheirOwn) {
  EXPECT_EQ(CheckRun::current(), 0u);
  std::uint64_t outer = 0;
  std::uint64_t nested = 0;
  {
    const CheckRun run;
    outer = CheckRun::current();
    EXPECT_NE(outer, 0u);
    {
      const CheckRun inner;
      nested = CheckRun::current();
      EXPECT_NE(nested, 0u);
      EXPECT_NE(nested, outer);
    }
    EXPECT_NE(CheckRun::current(), 0u);
    EXPECT_NE(CheckRun::current(), outer);
    EXPECT_NE(CheckRun::current(), nested);
  }
  EXPECT_EQ(CheckRun::current(), 0u);
  const CheckRun again;
  EXPECT_NE(CheckRun::current(), outer);
  EXPECT_NE(CheckRun::current(), nested);
}
