// The fake message tree passes the contract every message tree owes, and can be told to fail.
#include <testkit/FakeMessageTree.h>
#include <testkit/MessageTreeContract.h>

#include <gtest/gtest.h>

namespace testkit {
namespace {

// A null shape selects the default constructor instead of being handed on, so the contract can
// also ask for a tree made without a shape.
MessageTreeMaker fakeTree() {
  return {"FakeMessageTree",
          [](std::shared_ptr<const MessageShape> shape) -> std::unique_ptr<MessageTree> {
            if (!shape) return std::make_unique<FakeMessageTree>();
            return std::make_unique<FakeMessageTree>(std::move(shape));
          }};
}

// The maker's name becomes the test name suffix; googletest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Fake, MessageTreeContract, ::testing::Values(fakeTree()),
                         [](const ::testing::TestParamInfo<MessageTreeMaker>& info) {
                           return info.param.name;
                         });

// Each kind of call is made twice with the same arguments: the first must be refused with the
// given status, the second must succeed.
TEST(FakeMessageTree, RefusesTheNextCallItIsToldToAndThenAnswersAgain) {
  using Call = FakeMessageTree::Call;
  FakeMessageTree tree(contractShape());
  KytAPIMessageManipulationReport report;
  int status = 0;
  HString data;
  struct Case {
    Call call;
    int status;
  };
  // All cases share one tree, so their order matters: erase works on field 20 after the second
  // write has put "v" there.
  for (Case c : {Case{Call::read, 8}, Case{Call::write, 15}, Case{Call::query, 3},
                 Case{Call::erase, 14}, Case{Call::insertOccurrence, 5}}) {
    tree.failNext(c.call, c.status);
    // insertOccurrence needs a repeating sequence, so it gets "rs" with index 1; the other calls
    // use the plain field 20.
    KytAPIFieldReference r = contractReference(
        c.call == Call::insertOccurrence ? "rs" : "20", 1,
        c.call == Call::insertOccurrence ? std::vector<int>{1} : std::vector<int>{});
    auto run = [&] {
      switch (c.call) {
        case Call::read:
          return tree.read(status, r, report, data, 0, 0);
        case Call::write:
          return tree.write(status, r, report, "v", 0, 0, 0);
        case Call::query:
          return tree.query(status, r, report);
        case Call::erase:
          return tree.erase(status, r, report, 0, 0, 0);
        case Call::insertOccurrence:
          return tree.insertOccurrence(status, r, report);
      }
      // Not reached for the listed calls. It gives the lambda a return on all paths, and -1 would
      // fail both expectations.
      return -1;
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(run(), 1);
    // The status starts the second run at the refusal's value, so 0 proves that success resets it.
    EXPECT_EQ(status, 0);
    // A refused call counts as a call too.
    EXPECT_EQ(tree.calls(c.call), 2);
  }
  EXPECT_EQ(tree.hasChanged(), 1) << "only the second write wrote";
}

// The values are only stored and handed back; the comparison with 3 also pins the number behind
// retype.
TEST(FakeMessageTree, KeepsTheRequestTypeAndMappingFlagItIsGiven) {
  FakeMessageTree tree(contractShape());
  EXPECT_EQ(tree.requestType(), MessageTree::create);
  tree.setRequestType(MessageTree::retype);
  tree.setMappingFromNetActive(1);
  EXPECT_EQ(tree.requestType(), 3);
  EXPECT_EQ(tree.mappingFromNetActive(), 1);
  KytAPIMessageManipulationReport report;
  int status = 0;
  // A write of text with a line break and these last arguments must throw, not return a status.
  EXPECT_THROW(tree.write(status, contractReference("20"), report, "a\r\nb", 1, 2, 0),
               std::logic_error);
}

} // namespace
} // namespace testkit
