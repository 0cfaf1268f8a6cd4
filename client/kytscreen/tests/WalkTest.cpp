// The focus walks from the root over stub kinds: next and previous with wrap-around, the second
// pass for read-only controls, collapsed structures passed by the ordinary walks but entered by
// the continuation of an exit walk, the exit walks themselves, top and bottom, and the view
// scrolled to a control found by its reference.
#include "RootFixture.h"

#include <QTest>

using namespace screentest;

namespace {

class WalkTest : public RootTest {
protected:
  void focusOn(const char* name, int occurrence = 0) {
    ASSERT_EQ(root().setFocusByReference(fieldReference(name, occurrence), 0, 1, 0), 1) << name;
    ASSERT_EQ(focused(), occurrence ? std::string(name) + "/" + std::to_string(occurrence) : name);
  }
  std::string next(int scroll = 0) {
    int found = 0;
    root().setFocusToNextControl(found, scroll, 0, 0);
    return focused();
  }
  std::string previous() {
    int found = 0;
    root().setFocusToLastControl(found, 0, 0);
    return focused();
  }
  std::string afterOccurrence(int* result = nullptr) {
    int found = 0, left = 0;
    const int r = root().setFocusToNextControlAfterOccurrence(found, left);
    if (result) *result = r;
    return focused();
  }
  std::string afterRS() {
    int found = 0, left = 0;
    root().setFocusToNextControlAfterRS(found, left);
    return focused();
  }
};

TEST_F(WalkTest, ForwardAndBackwardWithWrapAround) {
  build();
  const std::vector<std::string> order{"SW20", "SW21", "SW30", "SW61/1", "SW86/1", "SW72"};
  ASSERT_EQ(focused(), order.front());
  for (std::size_t i = 1; i <= order.size(); ++i) EXPECT_EQ(next(), order[i % order.size()]);
  for (std::size_t i = order.size(); i >= 1; --i) EXPECT_EQ(previous(), order[i - 1]);
}

TEST_F(WalkTest, OnlyReadOnlyControlsTakeTheFocusInTheSecondPass) {
  allReadOnly_ = true;
  build();
  EXPECT_EQ(focused(), "SW20");
  // The ordinary walks leave them alone: the focus stays where it is.
  EXPECT_EQ(next(), "SW20");
}

TEST_F(WalkTest, CollapsedStructuresArePassedButEnteredAfterAnExit) {
  collapseSequences_ = true;
  build();
  EXPECT_EQ(focused(), "SW20");
  EXPECT_EQ(next(), "SW61/1");
  EXPECT_EQ(next(), "SW86/1");
  // Past the collapsed notes back to the start.
  EXPECT_EQ(next(), "SW20");
  EXPECT_EQ(previous(), "SW86/1");
  EXPECT_EQ(previous(), "SW61/1");
  EXPECT_EQ(previous(), "SW20");
  // Bottom passes over the collapsed sequence, top goes to the first control.
  root().bottom();
  EXPECT_EQ(focused(), "SW86/1");
  root().top();
  EXPECT_EQ(focused(), "SW20");
  // Leaving the occurrence enters the collapsed sequence that follows.
  focusOn("SW61", 1);
  EXPECT_EQ(afterOccurrence(), "SW72");
}

TEST_F(WalkTest, ExitWalks) {
  build();
  // Outside every occurrence nothing moves.
  focusOn("SW21");
  int result = -1;
  EXPECT_EQ(afterOccurrence(&result), "SW21");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(afterRS(), "SW21");
  focusOn("SW61", 1);
  EXPECT_EQ(afterOccurrence(), "SW72");
  focusOn("SW86", 1);
  EXPECT_EQ(afterRS(), "SW72");
  // Reading before a move goes to the current control, once.
  log_.events.clear();
  root().top();
  EXPECT_EQ(log_.events, std::vector<std::string>{"read SW72 1"});
}

TEST_F(WalkTest, LeavingTheLastOccurrenceAtTheEndWrapsToTheFirstControl) {
  useMessage("997");
  build();
  focusOn("SW61", 1);
  EXPECT_EQ(afterOccurrence(), "SW20");
  focusOn("SW61", 1);
  EXPECT_EQ(afterRS(), "SW20");
}

// A control found by reference lies at the line of the structures entered; one below the shown
// lines is brought to the top of the view.
TEST_F(WalkTest, TheViewScrollsToAControlFoundByReference) {
  build();
  const long lineHeight = static_cast<long>(root().fontMetrics()->lineHeight());
  ASSERT_GT(lineHeight, 0);
  frame_->sizeTo(HSize(600, 3 * lineHeight));
  ASSERT_TRUE(QTest::qWaitFor([&] { return port_->viewPortSize().height() < 4 * lineHeight; }));
  ASSERT_LT(port_->visibleRectangle().height() / lineHeight, root().height() - 3);
  focusOn("SW72");
  EXPECT_GT(port_->verticalOffset(), 0u);
  EXPECT_EQ(port_->verticalOffset() % static_cast<unsigned long>(lineHeight), 0u);
  const unsigned long line = port_->verticalOffset() / static_cast<unsigned long>(lineHeight);
  // The notes sequence ends the part; its field's control goes to the top.
  auto* notes = dynamic_cast<StubStructure*>(root().rootList()->lastElement());
  ASSERT_NE(notes, nullptr);
  auto* field = dynamic_cast<StubStructure*>(notes->children()->elementAtPosition(1));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(static_cast<int>(line), notes->Y() + field->Y() + root().currentControl()->Y());
  // The first field lies in the first page.
  focusOn("SW20");
  EXPECT_EQ(port_->verticalOffset(), 0u);
}

} // namespace
