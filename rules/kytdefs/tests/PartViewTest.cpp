// A part's formatted view built through the data tree from the screen layouts of a message
// definition: default and named layouts, the focus kept over a rebuild, refused layouts and
// builds, and the editor's commands passed on.
#include "ScreenLayoutFixture.h"

#include <kytdata/DMessage.h>

#include <halden/HException.h>
#include <testkit/RecordingViewRoot.h>

using namespace screentest;

namespace {

// Every test starts with message definition SW in use by part_, because buildView needs a
// definition to take its layouts from. maker_ is declared before part_ and so outlives it, which
// matters as the part builds its roots through maker_.screens.
class PartViewTest : public ScreenLayoutTest {
protected:
  void SetUp() override {
    loadMessages();
    part_.useDefinition("SW", inner_);
  }
  void buildView(const HString& layout = "", int expanded = 1) {
    part_.buildView(maker_.screens, nullptr, nullptr, windowIds_, nullptr, nullptr, layout, 2,
                    nullptr, nullptr, 0, expanded);
  }
  // The cast holds because maker_.screens makes only RecordingRoot objects here. Call it only
  // while a view exists: after deleteView the pointer is null.
  RecordingRoot& root() { return *static_cast<RecordingRoot*>(part_.screenMessage()); }

  RecordingRootMaker maker_;
  DMessage part_;
  unsigned long windowIds_ = 1;
};

} // namespace

TEST_F(PartViewTest, DefaultLayoutIsBuiltAndARebuildKeepsTheFocus) {
  buildView();
  ASSERT_NE(part_.screenMessage(), nullptr);
  EXPECT_EQ(root().layoutId, "OTHER");
  EXPECT_EQ(root().topList->numberOfElements(), 2u);
  EXPECT_EQ(root().commands, (std::vector<std::string>{"build 1 "}));
  // The first build had no focus to pass on, hence "build 1 " with nothing after the flag. With
  // the first top element focused, the rebuild must hand its name SW21 to the new root.
  root().focused = root().topList->objects().at(0);
  buildView("", 0);
  EXPECT_EQ(root().commands, (std::vector<std::string>{"build 0 SW21"}));
  // One live root after two builds shows that the replaced root was destroyed.
  EXPECT_EQ(RecordingRoot::live, 1);
}

TEST_F(PartViewTest, NamedLayoutIsBuilt) {
  buildView("SCREEN");
  EXPECT_EQ(root().layoutId, "SCREEN");
  EXPECT_EQ(root().topList->numberOfElements(), 1u);
}

TEST_F(PartViewTest, UnknownLayoutThrowsAndKeepsThePreviousView) {
  buildView();
  DScreenMessage* before = part_.screenMessage();
  try {
    buildView("NONE");
    FAIL() << "no exception";
  } catch (const HException& e) {
    EXPECT_EQ(std::string(e.text()), getErrorMessage("kytmp", 2124, {"NONE"}).std());
  }
  // The same pointer shows that the layout is refused before the old root is given up.
  EXPECT_EQ(part_.screenMessage(), before);
  EXPECT_EQ(RecordingRoot::live, 1);
}

TEST_F(PartViewTest, FailedBuildThrowsItsTextAndKeepsTheNewRoot) {
  // This replacement maker returns a root whose build fails with a text, so the failure comes
  // after the root was made.
  maker_.screens.make = [](const ScreenMessageSetup& setup) -> DScreenMessage* {
    auto* root = new RecordingRoot(setup);
    root->buildError = "cannot build";
    return root;
  };
  try {
    buildView();
    FAIL() << "no exception";
  } catch (const HException& e) {
    EXPECT_STREQ(e.text(), "cannot build");
  }
  // Unlike with an unknown layout, the part already holds the new root when the exception leaves
  // buildView.
  EXPECT_NE(part_.screenMessage(), nullptr);
}

TEST_F(PartViewTest, CommandsGoToTheViewUntilItIsDeleted) {
  buildView();
  root().commands.clear();
  KytAPIFieldReference reference;
  reference.setName("SW21");
  part_.cut();
  part_.copy();
  part_.paste();
  part_.collapseAll();
  part_.expandAll();
  part_.setFocusByReference(reference);
  EXPECT_EQ(root().commands, (std::vector<std::string>{"cut", "copy", "paste", "collapseAll",
                                                       "expandAll", "focus SW21 010"}));
  part_.deleteView();
  EXPECT_EQ(part_.screenMessage(), nullptr);
  EXPECT_EQ(RecordingRoot::live, 0);
  // Without a view the command must simply do nothing.
  part_.cut();
}

TEST_F(PartViewTest, NewDefinitionOrCopyNeverKeepsTheView) {
  buildView();
  DMessage copy(part_);
  EXPECT_EQ(copy.screenMessage(), nullptr);
  // Even the same definition given again drops the view, and the live count of 0 shows that its
  // root is destroyed too.
  part_.useDefinition("SW", inner_);
  EXPECT_EQ(part_.screenMessage(), nullptr);
  EXPECT_EQ(RecordingRoot::live, 0);
}
