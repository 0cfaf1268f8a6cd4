// The function window's fill: the host's headings and the key columns, the sequential operation
// of messages last worked on by the user, and a status line read while the host's refusal of
// the list is taken up.
#include "FunctionViewFixture.h"

#include <cstdlib>

namespace {

using desktest::FunctionViewTest;
using desktest::shownHeadings;
using desktest::waitFor;
using View = KytCFunctionView;
using Cnr = KytCFunctionViewContainerMessageListCnrObj;

class FunctionViewList : public FunctionViewTest {
protected:
  static KytAPIListOfKeyFields keyFields(std::initializer_list<std::pair<const char*, const char*>> fields) {
    KytAPIListOfKeyFields keys;
    for (const auto& [id, info] : fields)
      keys.add(KytAPIKeyField(id, info, KytAPIItemList()));
    return keys;
  }
  void search(std::initializer_list<const char*> ids) {
    KytAPIListOfKeySearchItems keys;
    for (const char* id : ids)
      keys.add(KytAPIKeySearch(id, "", "GE", "", ""));
    list_.setKeys(keys);
  }
};

TEST_F(FunctionViewList, TheHostsHeadingsAndTheFirstFourKeysMakeTheColumns) {
  words({"Display"}, keyFields({{"K1", "Sender"}, {"K2", "Amount"}, {"K3", "Value date"}, {"K4", ""},
                                {"K5", "Receiver"}}));
  const HString firstHeaders[5] = {"Type", "", "Amount", "", ""};
  std::copy(std::begin(firstHeaders), std::end(firstHeaders), list_.headers);
  search({"K1", "K2", "K1", "K3", "K4", "K5"});
  messages(2);
  View& view = open();
  // An empty header removes its column; a key described as a heading, or not at all, gets none;
  // the fifth key has no place.
  EXPECT_EQ(shownHeadings(view), (std::vector<std::string>{"Function", "Type", "Amount", "Sender", "Value date"}));
  const HCnrCtl& container = view.messageListContainer();
  EXPECT_TRUE(container.column(Cnr::firstInfoColumn + 1).isRemoved());
  EXPECT_TRUE(container.isSplit());
  EXPECT_EQ(container.splitColumn(), static_cast<std::size_t>(Cnr::lastInfoColumn));
  EXPECT_EQ(view.keyColumnId(1), "K1");
  EXPECT_EQ(view.keyColumnId(4), "K4");
  // A refresh sets no headings again: the removed column stays removed.
  list_.headers[1] = "Reference";
  view.refreshFlag().setValue(true);
  ASSERT_TRUE(waitFor([&] { return list_.log.size() == 3 && view.isEnabled(); }));
  EXPECT_TRUE(container.column(Cnr::firstInfoColumn + 1).isRemoved());
}

TEST_F(FunctionViewList, WithoutAKeyColumnTheViewIsNotSplit) {
  words({"Display"}, keyFields({{"K2", "Type"}}));
  search({"K2"});
  messages(1);
  View& view = open();
  EXPECT_EQ(shownHeadings(view), (std::vector<std::string>{"Function", "Type", "Reference"}));
  EXPECT_FALSE(view.messageListContainer().isSplit());
}

TEST_F(FunctionViewList, AMessageLastWorkedOnByTheUserMayForbidSequentialOperation) {
  struct Case {
    std::vector<const char*> words;
    bool allowed;
  } cases[] = {{{"Display", "KytNoSeqOp"}, false}, {{"Display"}, true}};
  for (const Case& c : cases) {
    words(c.words);
    lastUsers_ = {1};
    list_.hostMessages = KytAPIListOfMessageEntries();
    messages(2);
    View& view = open();
    ASSERT_EQ(view.messageListSequence().size(), 2u);
    // "sample" is the signed-on SAMPLE in lower case.
    EXPECT_EQ(view.messageListSequence()[0]->isSequentialOperationAllowed(), c.allowed) << c.words.size();
    EXPECT_TRUE(view.messageListSequence()[1]->isSequentialOperationAllowed());
    ASSERT_EQ(view.closeView(), 1);
    ASSERT_TRUE(waitFor([&] { return window_.get() == nullptr; }));
  }
}

TEST_F(FunctionViewList, ARefusedInitiateTakenUpByTheStatusLineRebuildsItOnceForReturnCode28) {
  words({"Display"});
  messages(2);
  View& view = open();
  struct Case {
    int failures;
    long rc;
    bool counts;
  } cases[] = {{1, 28, true}, {2, 28, false}, {1, 12, false}};
  for (const Case& c : cases) {
    view.buildStatusLine(HString());
    list_.readFailures = c.failures;
    list_.failureRC = c.rc;
    view.buildStatusLine();
    const std::string status = view.statusText().text().std();
    EXPECT_EQ(status.find("KYT1501I") != std::string::npos, c.counts) << c.failures << " " << c.rc << ": " << status;
    EXPECT_EQ(list_.readFailures, 0);
  }
}

// A broken connection found while the list fills ends the client with 0, as in the list's
// requests (the fixture answers the error's box and the stop's).
TEST_F(FunctionViewList, ABrokenConnectionWhileTheListFillsEndsTheClient) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  words({"Display"});
  messages(2);
  View& view = open();
  EXPECT_EXIT(
      {
        list_.commFailures = 1;
        view.handleInitiatedMessageList();
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
