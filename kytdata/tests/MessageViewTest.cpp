// The formatted view of a part on the sample MT 103: the default layout refused with its name,
// the retype list of a retype request built once, and commands without a view.
#include <kytdata/DMessage.h>
#include <kytdata/DMessageView.h>
#include <kytdata/DRetype.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>
#include <kytdata/Rules.h>

#include <kytdefs/MessageControl.h>

#include <kytprim/Environment.h>
#include <kytprim/Literals.h>

#include <halden/HException.h>
#include <testkit/RecordingViewRoot.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace screentest;

namespace {

class MessageViewTest : public ::testing::Test {
protected:
  ~MessageViewTest() override { SEnvironment().clear(); }
  void SetUp() override {
    const char* build = std::getenv("KYT_TEST_BUILD_DIR");
    HString directory = HString(build ? build : ".") + "/share/kyt/sample/TABLES";
    block_.assign(1 << 23, 0);
    HString error;
    ASSERT_EQ(KytMAPI::initializeWorkingStorage(block_.data(), long(block_.size()), directory, "",
                                                "VOVIVIDU.QXB", error),
              1)
        << error;
    tree_ = std::make_unique<DMessage>();
    tree_->setRules(reinterpret_cast<CMessageProcessing*>(block_.data())->rules());
    ASSERT_EQ(tree_->createMessage("SWIFTC1", "103", "", "", error), 1) << error;
  }
  void build(const HString& layout = "", int operation = 2) {
    tree_->buildView(nullptr, nullptr, windowIds_, nullptr, nullptr, layout, operation, nullptr,
                     nullptr, 0, 1);
  }

  RecordingRootMaker maker_;
  std::vector<char> block_;
  std::unique_ptr<DMessage> tree_;
  unsigned long windowIds_ = 100;
};

} // namespace

// The sample's messages define no screen layout of their own: the default layout is refused with
// its name and no view is made.
TEST_F(MessageViewTest, DefaultLayoutWithoutScreenDefinitionThrowsAndMakesNoView) {
  RecordingRootMaker::fontsSet = 0;
  try {
    build();
    FAIL() << "no exception";
  } catch (const HException& e) {
    EXPECT_EQ(std::string(e.text()), getErrorMessage("kytmp", 2124, {"SCREEN"}).std());
  }
  EXPECT_EQ(RecordingRootMaker::fontsSet, 1);
  EXPECT_EQ(tree_->screenMessage(), nullptr);
  EXPECT_EQ(RecordingRoot::live, 0);
}

TEST_F(MessageViewTest, RetypeRequestBuildsTheRetypeListOnce) {
  EXPECT_EQ(tree_->retypeList(), nullptr);
  EXPECT_THROW(build("", 3), HException);
  const DRetypeList* first = tree_->retypeList();
  ASSERT_NE(first, nullptr);
  EXPECT_THROW(build("", 3), HException);
  EXPECT_EQ(tree_->retypeList(), first);
  EXPECT_EQ(tree_->operation(), 3);
  // A new message drops the list.
  HString error;
  ASSERT_EQ(tree_->createMessage("SWIFTC1", "103", "", "", error), 1) << error;
  EXPECT_EQ(tree_->retypeList(), nullptr);
}

TEST_F(MessageViewTest, CommandsWithoutAViewDoNothing) {
  tree_->cut();
  tree_->copy();
  tree_->paste();
  tree_->collapseAll();
  tree_->expandAll();
  KytAPIFieldReference reference;
  reference.setName("SW20");
  tree_->setFocusByReference(reference);
  tree_->deleteView();
  EXPECT_EQ(tree_->screenMessage(), nullptr);
}
