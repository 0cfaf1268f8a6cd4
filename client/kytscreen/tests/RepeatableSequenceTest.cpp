// The repeatable sequence and its occurrences on the real root: the count rule, inserting,
// pages, erasing by input and by the delete dialog with the renumbering, and closing.
#include "StructureFixture.h"

#include <kytscreen/DControlSelections.h>

#include <kytprim/Literals.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HEvent.h>

#include <QTest>

namespace structuretest {
namespace {

// Drives the repeatable sequences of a real root screen and checks that their occurrence objects
// stay in step with the data tree. A test writes values into the tree, builds the view, changes it
// through calls on the sequence or through typed keys, and then compares objects, labels,
// positions and field references with what the tree holds. In an edit view one empty occurrence
// follows those with data, so most object counts are one above the data count. Where a test erases
// in the tree itself, it afterwards makes the call that tells the sequence, since the two steps
// are separate.
TEST_F(StructureTest, TheCountRuleDecidesTheOccurrenceObjects) {
  struct Case {
    int inData;
    int operation;  // 2 edit, 1 display, 3 retype
    unsigned long objects;
  };
  // Editing adds one empty occurrence up to the maximum of five: 2 in data give 3 objects, 0 give
  // 1, 4 give 5, and 5 stay 5. Display and retype show just the data, so 2 give 2.
  for (const Case c : {Case{2, 2, 3}, Case{2, 1, 2}, Case{2, 3, 2}, Case{0, 2, 1}, Case{5, 2, 5},
                       Case{4, 2, 5}}) {
    SCOPED_TRACE("in data " + std::to_string(c.inData) + ", operation " +
                 std::to_string(c.operation));
    HString error;
    ASSERT_EQ(tree_.createMessage("STRM", "901", "", "", error), 1) << error;
    lines(c.inData);
    // The view of the previous case goes before the new build, so the objects counted below come
    // from this case alone.
    tree_.deleteView();
    build(1, c.operation);
    ASSERT_NE(lines(), nullptr);
    EXPECT_EQ(lines()->occurrences()->numberOfElements(), c.objects);
    EXPECT_EQ(lines()->wantedOccurrences(), int(c.objects));
  }
}

TEST_F(StructureTest, InsertingAtTheMaximumOrBeforeTheEmptyOccurrence) {
  lines(5);
  build();
  HString error;
  // Five occurrences are the maximum. The insert returns 0 with text 2212, and the tree still
  // counts 5.
  EXPECT_EQ(lines()->insertOccurrence(structure("rs", 1, {2}), error), 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2212));
  EXPECT_EQ(inData(structure("rs", 1, {})), 5);

  ASSERT_EQ(tree_.createMessage("STRM", "901", "", "", error), 1) << error;
  lines(2);
  build();
  const int height = lines()->height();
  error = HString();
  // With 2 in data, place 3 is the empty occurrence. Inserting before it succeeds but changes
  // nothing, as there is already an empty one to type into: still 3 objects, the same height and 2
  // in data.
  EXPECT_EQ(lines()->insertOccurrence(structure("rs", 1, {3}), error), 1) << error;
  EXPECT_EQ(lines()->occurrences()->numberOfElements(), 3u);
  EXPECT_EQ(lines()->height(), height);
  EXPECT_EQ(inData(structure("rs", 1, {})), 2);
}

TEST_F(StructureTest, AnInsertedOccurrenceRenumbersTheOnesAfterIt) {
  lines(2);
  build();
  // Position and occurrence height are taken before the insert, because the structure below must
  // move down by exactly one occurrence.
  const int below = top<DScreen>(3)->Y();
  const int occurrenceHeight = lines()->occurrence(1)->height();
  HString error;
  ASSERT_EQ(lines()->insertOccurrence(structure("rs", 1, {1}), error), 1) << error;
  EXPECT_EQ(labels(lines()),
            (std::vector<std::string>{"Occurrence 1", "Occurrence 2", "Occurrence 3",
                                      "Occurrence 4"}));
  EXPECT_EQ(inData(structure("rs", 1, {})), 3);
  EXPECT_EQ(top<DScreen>(3)->Y(), below + occurrenceHeight);
  // The former first occurrence is now at place 2. Its field must carry the new number as well as
  // the old text, or later input would go to the wrong occurrence of the tree.
  DScreenEntryField* second = entryIn(lines()->occurrence(2)->children(), "SW61");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->fieldReference().RSLevel().lastElement(), 2);
  EXPECT_EQ(second->control()->text(), "L1");
  EXPECT_EQ(read(item("SW61", {2})), "L1");
}

TEST_F(StructureTest, AnOuterInsertLeavesTheNestedLabelsAlone) {
  // One outer occurrence with two inner ones. The edit view adds an empty one at both levels,
  // which gives 2 outer and 3 inner objects.
  write(item("SW25", {1}), "A1");
  write(item("SW26", {1, 1}), "I11");
  write(item("SW26", {1, 2}), "I12");
  build();
  ASSERT_NE(accounts(), nullptr);
  // Finds the first repeatable sequence directly inside an outer occurrence, or null if there is
  // none. It searches anew at each call, so after the insert nested(2) gives the sequence that was
  // in occurrence 1.
  auto nested = [this](int outer) {
    DScreenList* inside = accounts()->occurrence(outer)->children();
    for (unsigned long i = 1; i <= inside->numberOfElements(); ++i)
      if (auto* rs = dynamic_cast<DScreenRepeatableSequence*>(inside->elementAtPosition(i)))
        return rs;
    // The cast gives both return statements the same type, which the lambda's deduced return type
    // requires.
    return static_cast<DScreenRepeatableSequence*>(nullptr);
  };
  ASSERT_NE(nested(1), nullptr);
  EXPECT_EQ(labels(nested(1)),
            (std::vector<std::string>{"Occurrence 1", "Occurrence 2", "Occurrence 3"}));
  HString error;
  ASSERT_EQ(accounts()->insertOccurrence(structure("rs", 2, {1}), error), 1) << error;
  ASSERT_NE(nested(2), nullptr);
  EXPECT_EQ(labels(nested(2)),
            (std::vector<std::string>{"Occurrence 1", "Occurrence 2", "Occurrence 3"}));
  EXPECT_EQ(labels(accounts()), (std::vector<std::string>{"Occurrence 1", "Occurrence 2",
                                                          "Occurrence 3"}));
  DScreenEntryField* moved = entryIn(nested(2)->occurrence(2)->children(), "SW26");
  ASSERT_NE(moved, nullptr);
  // The levels run from the outer sequence to the inner one. The field of I12 goes from {1, 2} to
  // {2, 2}: the outer insert raises just the first number.
  const HSequence<int>& levels = moved->fieldReference().RSLevel();
  EXPECT_EQ(std::vector<int>(levels.begin(), levels.end()), (std::vector<int>{2, 2}));
  EXPECT_EQ(moved->control()->text(), "I12");
}

TEST_F(StructureTest, PageModeSpinsOverTheObjectsAndCountsTheData) {
  lines(2);
  // Building with 0 for expanded gives page mode, where one occurrence is visible at a time and a
  // spin button chooses it.
  build(0);
  DScreenRepeatableSequence* rs = lines();
  ASSERT_NE(rs->occurrenceSpin(), nullptr);
  EXPECT_EQ(rs->occurrenceLabel()->text(), "Occurrence");
  // The spin covers the empty occurrence too, so that it can be reached for input: 1 to 3. The
  // label beside it counts the data, hence "of 2".
  EXPECT_EQ(rs->occurrenceSpin()->range(), HRange(1, 3));
  EXPECT_EQ(rs->countLabel()->text(), "of 2");
  EXPECT_EQ(rs->currentPage(), 1);
  EXPECT_TRUE(rs->occurrence(1)->canvas()->isVisible());
  EXPECT_FALSE(rs->occurrence(2)->canvas()->isVisible());
  // The height is that of one occurrence plus two lines, however many objects there are.
  EXPECT_EQ(rs->height(), rs->occurrence(1)->height() + 2);

  // A page beyond the end is cut to the last object: 9 becomes 3, and the spin follows.
  rs->turnToPage(9);
  EXPECT_EQ(rs->currentPage(), 3);
  EXPECT_EQ(rs->occurrenceSpin()->value(), 3);
  EXPECT_FALSE(rs->occurrence(1)->canvas()->isVisible());
  EXPECT_TRUE(rs->occurrence(3)->canvas()->isVisible());
}

TEST_F(StructureTest, TheSpinTurnsThePageAndFocusesItsFirstControl) {
  lines(2);
  build(0);
  DScreenRepeatableSequence* rs = lines();
  rs->occurrenceSpin()->spinTo(2);
  // The event is made here and given to the handler directly, after the spin already holds the new
  // value.
  HControlEvent spun(HControlEvent::spinEnded, rs->occurrenceSpin());
  EXPECT_EQ(rs->spinEnded(spun), 0);
  EXPECT_EQ(rs->currentPage(), 2);
  EXPECT_TRUE(rs->occurrence(2)->canvas()->isVisible());
  EXPECT_EQ(root->currentControl(), entryIn(rs->occurrence(2)->children(), "SW61"));
}

TEST_F(StructureTest, AValueThatFailsItsCheckKeepsThePage) {
  lines(2);
  build(0);
  DScreenRepeatableSequence* rs = lines();
  DScreenEntryField* date = entryIn(details()->children(), "SW30");
  ASSERT_NE(date, nullptr);
  date->setFocus();
  // The keys are typed without leaving the field, so the incomplete date is still unchecked when
  // the spin asks for another page.
  QTest::keyClicks(date->control()->widget(), "12");
  // OK on the check's warning sends the user back to the field.
  answer = [this](const HString& text, bool) {
    boxes.push_back(text.std());
    return 1;
  };
  rs->occurrenceSpin()->spinTo(2);
  HControlEvent spun(HControlEvent::spinEnded, rs->occurrenceSpin());
  rs->spinEnded(spun);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(rs->currentPage(), 1);
  // The spin already stood at 2. It has to go back to 1, or it would name a page that is not
  // shown.
  EXPECT_EQ(rs->occurrenceSpin()->value(), 1);
  EXPECT_EQ(root->currentControl(), date);
}

TEST_F(StructureTest, TheExpandButtonClosesAndOpensOnTheMouse) {
  build();
  for (DScreen* s : {static_cast<DScreen*>(lines()), static_cast<DScreen*>(details())}) {
    // The frame is fetched through the concrete type of each structure, as the loop variable is a
    // plain DScreen.
    const DScreenStructureFrame& frame = s == lines() ? lines()->frame() : details()->frame();
    const int height = s->height();
    QTest::mouseClick(frame.expandButton()->widget(), Qt::LeftButton);
    EXPECT_EQ(s->height(), 1);
    // While closed, the structure itself is the current control, since its fields are hidden.
    // Opening it moves the focus on to another control.
    EXPECT_EQ(root->currentControl(), s);
    EXPECT_EQ(frame.expandButton()->text(), "+");
    QTest::mouseClick(frame.expandButton()->widget(), Qt::LeftButton);
    EXPECT_EQ(s->height(), height);
    EXPECT_EQ(frame.expandButton()->text(), "-");
    ASSERT_NE(root->currentControl(), nullptr);
    EXPECT_NE(root->currentControl(), s);
  }
}

TEST_F(StructureTest, ErasingByInputRemovesTheObjectsBeyondTheCount) {
  for (int k = 1; k <= 5; ++k) write(item("SW25", {k}), ("A" + std::to_string(k)).c_str());
  build();
  DScreenRepeatableSequence* rs = accounts();
  ASSERT_EQ(rs->occurrences()->numberOfElements(), 6u);
  DScreenOccurrence* fifth = rs->occurrence(5);
  DScreenEntryField* typed = entryIn(fifth->children(), "SW25");
  ASSERT_NE(typed, nullptr);
  typed->setFocus();
  // The whole text is selected so that one Backspace empties the field. Tab then leaves it, and
  // the tree drops occurrence 5, whose only value this was.
  typed->control()->selectRange(HRange(0, long(typed->control()->text().length())));
  QTest::keyClick(typed->control()->widget(), Qt::Key_Backspace);
  QTest::keyClick(typed->control()->widget(), Qt::Key_Tab);
  EXPECT_EQ(inData(structure("rs", 2, {})), 4);
  ASSERT_EQ(rs->occurrences()->numberOfElements(), 5u);
  // The occurrence typed into stays where it was, now the empty one.
  EXPECT_EQ(rs->occurrence(5), fifth);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(boxes.empty()) << boxes.front();

  // One beyond the count of an erased occurrence goes to the root, not at once.
  write(item("SW25", {5}), "A5");
  HString error;
  ASSERT_EQ(rs->occurrenceCreated(error), 1) << error;
  ASSERT_EQ(rs->occurrences()->numberOfElements(), 6u);
  int status = 0;
  KytAPIMessageManipulationReport report;
  // The higher place is erased first. Erasing 4 first would move A5 down to place 4, and {5} would
  // no longer name it.
  tree_.erase(status, structure("rs", 2, {5}), report, 0, 0, 0);
  tree_.erase(status, structure("rs", 2, {4}), report, 0, 0, 0);
  ASSERT_EQ(inData(structure("rs", 2, {})), 3);
  // The pointer is fetched before the call, because place 6 is gone from the list afterwards.
  DScreenOccurrence* sixth = rs->occurrence(6);
  int handled = 0;
  // The tree fell from 5 to 3 occurrences before this one call, so it has to take away two objects
  // at once: 6 become 4, three with data and one empty.
  rs->occurrenceErased(item("SW25", {6}), handled);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(rs->occurrences()->numberOfElements(), 4u);
  EXPECT_FALSE(sixth->canvas()->isVisible());
}

// Emptying an occurrence by input: the tree moves the ones behind it up, and every object shows
// what the tree now holds at its place; reading the fields again writes nothing stale back.
TEST_F(StructureTest, ErasingByInputShowsTheOccurrencesThatMovedUp) {
  struct Case {
    const char* name;
    int inData;
    int erased;
  };
  for (const Case c : {Case{"first", 4, 1}, Case{"middle", 4, 2}, Case{"last", 4, 4},
                       Case{"only", 1, 1}}) {
    SCOPED_TRACE(c.name);
    HString error;
    ASSERT_EQ(tree_.createMessage("STRM", "901", "", "", error), 1) << error;
    tree_.deleteView();
    std::vector<std::string> expected;
    for (int k = 1; k <= c.inData; ++k) {
      write(item("SW25", {k}), ("A" + std::to_string(k)).c_str());
      // The expected data is everything but the erased value, in the old order. For "middle" that
      // is A1, A3, A4.
      if (k != c.erased) expected.push_back("A" + std::to_string(k));
    }
    build();
    DScreenRepeatableSequence* rs = accounts();
    // The tree erases the occurrence whose last value the input took away.
    int status = 0;
    KytAPIMessageManipulationReport report;
    tree_.erase(status, structure("rs", 2, {c.erased}), report, 0, 0, 0);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(inData(structure("rs", 2, {})), c.inData - 1);
    int handled = 0;
    rs->occurrenceErased(item("SW25", {c.erased}), handled);
    // Collects the texts of all objects and the tree's values up to its count. A missing field
    // ends the lists early, so the comparison fails instead of following a null pointer.
    auto shownAndData = [&] {
      std::vector<std::string> shown, data;
      for (int k = 1; k <= int(rs->occurrences()->numberOfElements()); ++k) {
        DScreenEntryField* e = entryIn(rs->occurrence(k)->children(), "SW25");
        if (!e) return std::make_pair(shown, data);
        shown.push_back(e->control()->text().std());
        if (k <= inData(structure("rs", 2, {}))) data.push_back(read(item("SW25", {k})).std());
      }
      return std::make_pair(shown, data);
    };
    std::vector<std::string> shownExpected = expected;
    // Objects beyond the data must show nothing. For "first", A2, A3, A4 are followed by one empty
    // text; for "only", the empty text is all there is.
    while (shownExpected.size() < rs->occurrences()->numberOfElements())
      shownExpected.push_back("");
    EXPECT_EQ(shownAndData().first, shownExpected);
    EXPECT_EQ(shownAndData().second, expected);
    // A read of every field leaves the tree as it is.
    for (int k = 1; k <= int(rs->occurrences()->numberOfElements()); ++k) {
      DScreenEntryField* e = entryIn(rs->occurrence(k)->children(), "SW25");
      ASSERT_NE(e, nullptr);
      // Focusing a field and leaving it with Tab makes the screen read it. An object still showing
      // its old text would write that over the value that moved up.
      e->setFocus();
      QTest::keyClick(e->control()->widget(), Qt::Key_Tab);
    }
    EXPECT_EQ(shownAndData().second, expected);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    // The checks above let the loop go on after a failure, so a box from this case must not count
    // against the next one.
    boxes.clear();
  }
}

TEST_F(StructureTest, TheDeleteDialogRenumbersTheOccurrencesAfterTheErasedOne) {
  lines(4);
  build();
  DScreenRepeatableSequence* rs = lines();
  ASSERT_EQ(rs->occurrences()->numberOfElements(), 5u);
  DScreenOccurrence* third = rs->occurrence(3);
  int status = 0;
  KytAPIMessageManipulationReport report;
  tree_.erase(status, structure("rs", 1, {2}), report, 0, 0, 0);
  ASSERT_EQ(status, 0);
  // Here the object of the erased occurrence leaves and the later ones move up and are renumbered.
  // Erasing by input differs: there the object typed into keeps its place.
  rs->dataErasedByDeleteDialog(structure("rs", 1, {2}), 1, 0);
  ASSERT_EQ(rs->occurrences()->numberOfElements(), 4u);
  EXPECT_EQ(rs->occurrence(2), third);
  EXPECT_EQ(labels(rs), (std::vector<std::string>{"Occurrence 1", "Occurrence 2",
                                                  "Occurrence 3", "Occurrence 4"}));
  std::vector<std::string> shown;
  for (int k = 1; k <= 4; ++k) {
    DScreenEntryField* e = entryIn(rs->occurrence(k)->children(), "SW61");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->fieldReference().RSLevel().lastElement(), k);
    shown.push_back(e->control()->text().std());
    // The first occurrence starts below the sequence's one heading line, and the others follow
    // without gaps: with a height of h, the third is at 1 + 2h.
    EXPECT_EQ(rs->occurrence(k)->Y(), 1 + (k - 1) * rs->occurrence(1)->height());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"L1", "L3", "L4", ""}));
}

TEST_F(StructureTest, AClosedSequenceIsOneLineAndTheWalkPassesIt) {
  build();
  DScreenRepeatableSequence* rs = lines();
  const int rootHeight = root->height();
  const int fullHeight = rs->height();
  rs->collapse(0);
  EXPECT_EQ(rs->height(), 1);
  // Closing leaves one line of the sequence, so the root loses the full height less one, and the
  // structure after it moves up to directly below that line.
  EXPECT_EQ(root->height(), rootHeight - fullHeight + 1);
  EXPECT_EQ(details()->Y(), rs->Y() + 1);
  EXPECT_FALSE(rs->occurrence(1)->canvas()->isVisible());
  // From SW20 the walk that passes closed structures goes on to the sequence after it.
  root->setFocusToFirst();
  int found = 0;
  root->setFocusToNextControl(found, 0, 0, 0);
  DScreenEntryField* next = entryIn(details()->children(), "SW21");
  EXPECT_EQ(root->currentControl(), next);
  rs->expand(0);
  EXPECT_EQ(rs->height(), fullHeight);
  EXPECT_EQ(root->height(), rootHeight);
}

TEST_F(StructureTest, TypingIntoTheEmptyOccurrenceAddsTheNextOne) {
  lines(1);
  build();
  DScreenRepeatableSequence* rs = lines();
  ASSERT_EQ(rs->occurrences()->numberOfElements(), 2u);
  const int height = rs->height();
  // Occurrence 2 is the empty one that the edit view adds after the single one with data.
  DScreenEntryField* empty = entryIn(rs->occurrence(2)->children(), "SW61");
  ASSERT_NE(empty, nullptr);
  empty->setFocus();
  QTest::keyClicks(empty->control()->widget(), "L2");
  QTest::keyClick(empty->control()->widget(), Qt::Key_Tab);
  EXPECT_EQ(read(item("SW61", {2})), "L2");
  // Once the typed value is in the tree, the sequence needs a new empty occurrence: 2 in data give
  // 3 objects, and the height grows by the new one.
  ASSERT_EQ(rs->occurrences()->numberOfElements(), 3u);
  EXPECT_EQ(rs->height(), height + rs->occurrence(3)->height());
  EXPECT_EQ(rs->occurrence(3)->Y(), rs->occurrence(2)->Y() + rs->occurrence(2)->height());
  EXPECT_EQ(labels(rs).back(), "Occurrence 3");
}

} // namespace
} // namespace structuretest
