// A long statement's occurrences after its first twenty wait for their windows: the walks, the
// focus by reference of the checking errors, the view's scrolling and page mode build them, and
// what they show and write is what the tree holds at their place, also after occurrences were
// inserted or erased in front of them.
#include "StructureFixture.h"

#include <kytscreen/DFontMetrics.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HStaticControls.h>

#include <QTest>

#include <string>

namespace structuretest {
namespace {

class WaitingOccurrencesTest : public StructureTest {
protected:
  // The long statement with count lines "L1" to "L<count>" in rs 1, shown in the mode given.
  void statement(int count, int listMode = 1) {
    HString error;
    ASSERT_EQ(tree_.createMessage("STRM", "902", "", "", error), 1) << error;
    tree_.deleteView();
    lines(count);
    build(listMode);
  }
  DScreenRepeatableSequence* rs() const { return lines(); }
  DScreenEntryField* line(int k) const { return entryIn(rs()->occurrence(k)->children(), "SW61"); }
  std::string shown(int k) const {
    DScreenEntryField* e = line(k);
    return e && e->control() ? e->control()->text().std() : "(no control)";
  }
  std::string label(int k) const {
    HStaticText* title = rs()->occurrence(k)->occurrenceTitle();
    return title ? title->text().std() : "(no label)";
  }
};

TEST_F(WaitingOccurrencesTest, LateOccurrencesWaitWithTheirSizeAndNumber) {
  statement(60);
  DScreenRepeatableSequence* list = rs();
  ASSERT_EQ(list->occurrences()->numberOfElements(), 61u);
  EXPECT_FALSE(list->occurrence(20)->viewPending());
  EXPECT_NE(list->occurrence(20)->canvas(), nullptr);
  EXPECT_EQ(shown(20), "L20");
  for (int k : {21, 40, 61}) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(list->occurrence(k)->viewPending());
    EXPECT_EQ(list->occurrence(k)->canvas(), nullptr);
    EXPECT_EQ(list->occurrence(k)->fieldReference().RSLevel().lastElement(), k);
    EXPECT_EQ(list->occurrence(k)->height(), list->occurrence(20)->height());
    EXPECT_EQ(list->occurrence(k)->Y(), list->occurrence(20)->Y() +
                                            (k - 20) * list->occurrence(20)->height());
  }
  int sum = 1;
  for (unsigned long k = 1; k <= list->occurrences()->numberOfElements(); ++k)
    sum += list->occurrences()->elementAtPosition(k)->height();
  EXPECT_EQ(list->height(), sum);
}

// The checking errors' row leads to a field of an occurrence not yet built; the value typed there
// reaches the tree, and Tab goes on into the next waiting occurrence.
TEST_F(WaitingOccurrencesTest, TheFocusByReferenceBuildsTheOccurrenceAndItsValueIsKept) {
  statement(60);
  tree_.setFocusByReference(item("SW61", {45}));
  ASSERT_FALSE(rs()->occurrence(45)->viewPending());
  EXPECT_EQ(root->currentControl(), line(45));
  EXPECT_EQ(label(45), "Occurrence 45");
  EXPECT_EQ(shown(45), "L45");

  DScreenEntryField* typed = line(45);
  typed->control()->selectRange(HRange(0, long(typed->control()->text().length())));
  QTest::keyClicks(typed->control()->widget(), "CHANGED");
  QTest::keyClick(typed->control()->widget(), Qt::Key_Tab);
  EXPECT_EQ(read(item("SW61", {45})), "CHANGED");
  // SW86 of the same occurrence, then the next waiting one.
  ASSERT_NE(root->currentControl(), nullptr);
  int found = 0;
  root->setFocusToNextControl(found, 1, 1, 0);
  EXPECT_FALSE(rs()->occurrence(46)->viewPending());
  EXPECT_EQ(root->currentControl(), line(46));
  EXPECT_EQ(shown(46), "L46");
  EXPECT_TRUE(rs()->occurrence(47)->viewPending());
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(WaitingOccurrencesTest, ScrollingBuildsTheOccurrencesThatComeIntoSight) {
  statement(60);
  DScreenRepeatableSequence* list = rs();
  const int at = list->Y() + list->occurrence(58)->Y();
  windows_.port->scrollViewVerticallyTo(
      static_cast<unsigned long>(root->fontMetrics()->linesToPixels(at)));
  testkit::processPending();
  EXPECT_FALSE(list->occurrence(58)->viewPending());
  EXPECT_EQ(shown(58), "L58");
  EXPECT_EQ(label(58), "Occurrence 58");
  EXPECT_TRUE(list->occurrence(58)->canvas()->isVisible());
  // Far above the view, one still waits.
  EXPECT_TRUE(list->occurrence(25)->viewPending());
}

// Inserted in front of waiting occurrences, an occurrence renumbers them; erasing one by the
// delete dialog or by the input moves the tree's occurrences up: each shows, once built, the number
// and the value of its place.
TEST_F(WaitingOccurrencesTest, InsertsAndErasesInFrontOfWaitingOccurrences) {
  statement(60);
  HString error;
  ASSERT_EQ(rs()->insertOccurrence(structure("rs", 1, {30}), error), 1) << error;
  ASSERT_EQ(inData(structure("rs", 1, {})), 61);
  EXPECT_FALSE(rs()->occurrence(30)->viewPending());
  EXPECT_EQ(shown(30), "");
  EXPECT_TRUE(rs()->occurrence(50)->viewPending());
  tree_.setFocusByReference(item("SW61", {50}));
  EXPECT_EQ(label(50), "Occurrence 50");
  EXPECT_EQ(shown(50), "L49");

  int status = 0;
  KytAPIMessageManipulationReport report;
  tree_.erase(status, structure("rs", 1, {40}), report, 0, 0, 0);
  ASSERT_EQ(status, 0);
  rs()->dataErasedByDeleteDialog(structure("rs", 1, {40}), 1, 0);
  ASSERT_TRUE(rs()->occurrence(45)->viewPending());
  tree_.setFocusByReference(item("SW61", {45}));
  EXPECT_EQ(label(45), "Occurrence 45");
  EXPECT_EQ(shown(45), "L45");

  // The tree erases occurrence 45 as the input that took its last value away does.
  tree_.erase(status, structure("rs", 1, {45}), report, 0, 0, 0);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(inData(structure("rs", 1, {})), 59);
  int handled = 0;
  rs()->occurrenceErased(item("SW61", {45}), handled);
  ASSERT_TRUE(rs()->occurrence(55)->viewPending());
  tree_.setFocusByReference(item("SW61", {55}));
  EXPECT_EQ(label(55), "Occurrence 55");
  EXPECT_EQ(shown(55), "L56");
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(WaitingOccurrencesTest, PageModeBuildsThePageItTurnsTo) {
  statement(60, 0);
  DScreenRepeatableSequence* pages = rs();
  EXPECT_TRUE(pages->occurrence(40)->viewPending());
  pages->turnToPage(40);
  ASSERT_FALSE(pages->occurrence(40)->viewPending());
  EXPECT_TRUE(pages->occurrence(40)->canvas()->isVisible());
  EXPECT_EQ(shown(40), "L40");
  // A page turned away from keeps its windows, hidden.
  pages->turnToPage(41);
  EXPECT_FALSE(pages->occurrence(40)->canvas()->isVisible());
  EXPECT_TRUE(pages->occurrence(41)->canvas()->isVisible());
  EXPECT_EQ(shown(41), "L41");
  tree_.setFocusByReference(item("SW61", {50}));
  EXPECT_EQ(pages->currentPage(), 50);
  EXPECT_EQ(root->currentControl(), line(50));
  EXPECT_TRUE(pages->occurrence(50)->canvas()->isVisible());
}

} // namespace
} // namespace structuretest
