// A server program's executor signed on to the local server product over a fresh seeded store,
// and the check of a reply against the grammar that the client reads it with.
#pragma once

#include <kythost/KytAPIServerComm.h>

#include <kytcore/KytAPITree.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kythosttest {

class LocalStoreTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Request text to reply text through the fixture's executor.
  std::string run(const std::string& request);
  std::string serverDir() const { return kytDir_ + "/server/"; }

  std::string kytDir_;
  std::unique_ptr<KytAPIServerComm> executor_;
};

// The reply as a tree.
KytAPITree parsedReply(const std::string& reply);
// 1 when a reply with code 0 fits the client's grammar of the verb, or a failure reply is a code
// and one text.
::testing::AssertionResult clientReads(const char* verb, const std::string& reply);
// The text of the reply item at a path of 1-based positions.
std::string itemAt(const KytAPITree& tree, std::initializer_list<std::size_t> path);
std::size_t countAt(const KytAPITree& tree, std::initializer_list<std::size_t> path);
// A word of the request language: quoted, with its quotes and backslashes escaped.
std::string quoted(const std::string& text);

} // namespace kythosttest
