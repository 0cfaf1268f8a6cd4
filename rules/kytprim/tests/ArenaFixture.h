// A rule arena over a block owned by the test, set for the test's duration and cleared after.
#pragma once

#include <kytprim/Environment.h>

#include <gtest/gtest.h>

#include <vector>

class ArenaTest : public ::testing::Test {
protected:
  explicit ArenaTest(std::size_t size = 4096) : block_(size) {
    SEnvironment(block_.data(), block_.size());
  }
  ~ArenaTest() override { SEnvironment().clear(); }

  char* block() { return block_.data(); }
  std::uint32_t used() const { return SEnvironment().usedSpace(); }

  std::vector<char> block_;
};
