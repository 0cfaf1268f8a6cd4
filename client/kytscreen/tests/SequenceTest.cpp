// The sequence on the real root: the optional sequence's mandatory fields, closing and opening,
// and the walk by reference into a closed one.
#include "StructureFixture.h"

#include <haldenui/HCanvas.h>

namespace structuretest {
namespace {

// checkControl answers 0 when SW21 has to be filled. While the sequence holds no data its empty
// SW21 is accepted although it is mandatory; writing just the optional SW30 gives the sequence
// data, and the same check then refuses the empty SW21.
TEST_F(StructureTest, AnOptionalSequenceWithoutDataAsksForNothing) {
  build();
  DScreenField* sw21 = fieldIn(details()->children(), "SW21");
  ASSERT_NE(sw21, nullptr);
  auto missing = [&] {
    HString error;
    KytAPIMessageManipulationReport report;
    return sw21->checkControl(item("SW21"), 0, 1, "", report, "", error) == 0;
  };
  EXPECT_EQ(details()->currentControlMustBeFilled(0), 1);
  EXPECT_FALSE(missing());
  write(item("SW30"), "261227");
  EXPECT_EQ(details()->currentControlMustBeFilled(0), 0);
  EXPECT_TRUE(missing());
}

TEST_F(StructureTest, ClosingAndOpeningMoveWhatFollowsBothWays) {
  build();
  DScreenSequence* s = details();
  DScreen* after = accounts();
  const int height = s->height();
  const int y = after->Y();
  const int rootHeight = root->height();
  s->collapse(0);
  EXPECT_EQ(s->height(), 1);
  // One line stays of the closed sequence, so what follows moves up by height - 1: with a height
  // of 5, a Y of 12 becomes 12 - 5 + 1 = 8. The root shrinks by the same amount.
  EXPECT_EQ(after->Y(), y - height + 1);
  EXPECT_EQ(root->height(), rootHeight - height + 1);
  EXPECT_FALSE(s->innerCanvas()->isVisible());
  EXPECT_EQ(s->frame().expandButton()->text(), "+");
  s->expand(0);
  EXPECT_EQ(s->height(), height);
  EXPECT_EQ(after->Y(), y);
  EXPECT_EQ(root->height(), rootHeight);
  EXPECT_TRUE(s->innerCanvas()->isVisible());
  EXPECT_EQ(s->frame().expandButton()->text(), "-");
}

TEST_F(StructureTest, AReferenceIntoAClosedSequenceOpensItAndFocusesTheField) {
  build();
  details()->collapse(0);
  ASSERT_EQ(root->setFocusByReference(item("SW30"), 0, 1, 0), 1);
  EXPECT_TRUE(details()->isExpanded());
  EXPECT_EQ(root->currentControl(), entryIn(details()->children(), "SW30"));

  // A reference to an occurrence's field turns the page there.
  tree_.deleteView();
  // Occurrence 2 has to be in the data before the view is built, because the reference below leads
  // to it. build(0) then sets root anew, in page mode.
  lines(2);
  build(0);
  ASSERT_EQ(root->setFocusByReference(item("SW61", {2}), 0, 1, 0), 1);
  EXPECT_EQ(lines()->currentPage(), 2);
  EXPECT_EQ(root->currentControl(), entryIn(lines()->occurrence(2)->children(), "SW61"));
}

} // namespace
} // namespace structuretest
