// Containers: filtering keeps hidden objects counted, Enter and the last object reached raise
// their events, selection, sort, pop-up requests and the collection parts.
#include "WindowFixture.h"

#include <haldenui/HKzContainerControl.h>
#include <haldenui/HMenu.h>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTreeView>

#include <list>

namespace {

// The element type behind the containers here. The list owns the elements, and the container's
// objects refer back to them through a plain pointer.
struct Message {
  HString reference;
  long amount;
};

// Ties one row to one element: the reference goes to column 0 as text, the amount to column 1 as a
// number. The way back covers the reference alone, so a changed amount in the row never reaches
// the element. The pointer is not owned, so the element has to outlive the object.
struct MessageObject : HKzContainerObject {
  explicit MessageObject(Message* message) : message(message) {}
  void refreshFromObject() override { setText(0, message->reference).setNumber(1, message->amount); }
  void updateToObject() override { message->reference = text(0); }
  Message* message;
};

using MessageContainer = HKzContainerControl<Message, std::list<Message>, MessageObject>;

// Logs what it hears in two parallel vectors: ids[i] and data[i] belong to the same notification.
// The data pointers are compared for identity and never followed.
struct Events : HObserver {
  HObserver& dispatchNotificationEvent(const HNotificationEvent& e) override {
    ids.emplace_back(e.notificationId());
    data.push_back(e.eventData().asPointer());
    return *this;
  }
  std::vector<std::string> ids;
  std::vector<void*> data;
  // The ids are std::string, so the comparison with the const char* is by content and not by
  // address.
  long count(const char* id) const { return std::count(ids.begin(), ids.end(), id); }
};

// The comparison is strict. With a limit of 50, the fixture's amounts 100 and 300 stay, while 5
// and 7 are hidden.
struct AmountAbove : HCnrCtl::FilterFn {
  explicit AmountAbove(long limit) : limit(limit) {}
  bool isMemberOf(HCnrObj* object, HCnrCtl*) const override { return object->number(1) > limit; }
  long limit;
};

struct ByAmountDown : HCnrCtl::CompareFn {
  // A negative result puts a before b, so the larger amount comes first: for 300 and 100 the
  // result is -1. Comparing instead of subtracting keeps large amounts from overflowing.
  int compare(HCnrObj* a, HCnrObj* b, HCnrCtl*) const override {
    return a->number(1) > b->number(1) ? -1 : a->number(1) < b->number(1) ? 1 : 0;
  }
};

// Hears the pop-up requests with the object under the pointer; refuse says no menu.
struct PopUpAsked : HMenuHandler {
  bool makePopUpMenu(HMenuEvent& event) override {
    // Recorded before the answer is given, so a refused request is in the list too. The cast
    // relies on the handler being attached to container controls and to no other window.
    objects.push_back(static_cast<HCnrCtl*>(event.window())->objectUnderPointer());
    return refuse;
  }
  std::vector<HCnrObj*> objects;
  bool refuse = false;
};

// Four messages whose amounts are out of order, so sorting and filtering both have a visible
// effect. messages is declared before cnr and is therefore destroyed after it, which keeps the
// elements alive for as long as the container's objects point at them.
struct ContainerTest : WindowTest {
  std::list<Message> messages{{"REF1", 100}, {"REF2", 5}, {"REF3", 300}, {"REF4", 7}};
  std::unique_ptr<MessageContainer> cnr;
  // Builds the usual container: two columns first, then the items, whose values fill those columns
  // by index. Notification is switched on last, so an observer that a test adds afterwards hears
  // what the test does and not the set-up. Tests that need other columns or styles build their own
  // container instead.
  void make() {
    activate();
    cnr = std::make_unique<MessageContainer>(400, canvas.get(), canvas.get(), HRectangle(HPoint(0, 0), HSize(380, 260)));
    cnr->addColumn(HCnrDetailsColumn("Reference"));
    cnr->addColumn(HCnrDetailsColumn("Amount", HCnrDetailsColumn::numberData));
    cnr->setItems(&messages);
    cnr->enableNotification();
  }
  // The container has the canvas as parent and owner, so it is destroyed before the base fixture
  // takes its own windows down.
  void TearDown() override {
    cnr.reset();
    WindowTest::TearDown();
  }
};

} // namespace

TEST_F(ContainerTest, TheFilterHidesObjectsThatStillCount) {
  make();
  ASSERT_EQ(cnr->objectCount(), 4u);
  // Row 2, column 1 is the amount of REF3.
  EXPECT_EQ(cnr->treeView()->model()->data(cnr->treeView()->model()->index(2, 1)).toLongLong(), 300);
  cnr->filter(AmountAbove(50));
  EXPECT_EQ(cnr->objectCount(), 4u) << "hidden objects are still the container's";
  EXPECT_EQ(cnr->shownObjectCount(), 2u);
  // objectAt counts hidden objects as well: index 1 is still REF2, whose amount of 5 fails the
  // filter. The model's rows hold the shown objects alone, so a row number and an object index
  // differ while a filter is on.
  EXPECT_TRUE(cnr->objectAt(1)->isHidden());
  EXPECT_EQ(cnr->treeView()->model()->rowCount(), 2);
  cnr->selectAll();
  EXPECT_EQ(cnr->numberOfSelections(), 2u) << "select all reaches the shown objects";
  cnr->removeFilter();
  EXPECT_EQ(cnr->shownObjectCount(), 4u);
}

TEST_F(ContainerTest, OneObjectHiddenLeavesTheRowsAndIsShownAgainByTheNextFilter) {
  make();
  HCnrObj* second = cnr->objectAt(1);
  cnr->hideObject(second);
  EXPECT_TRUE(second->isHidden());
  EXPECT_EQ(cnr->objectCount(), 4u);
  EXPECT_EQ(cnr->treeView()->model()->rowCount(), 3);
  HCnrObj foreign;
  // Both calls must leave the container untouched: the first object belongs to no container, the
  // second is null.
  cnr->hideObject(&foreign).hideObject(nullptr);
  EXPECT_FALSE(foreign.isHidden()) << "an object of no container is left alone";
  // No filter was ever set here; removing it still brings back an object that was hidden by hand.
  cnr->removeFilter();
  EXPECT_FALSE(second->isHidden());
  EXPECT_EQ(cnr->treeView()->model()->rowCount(), 4);
}

TEST_F(ContainerTest, EnterAndTheLastObjectReachedRaiseTheirEvents) {
  make();
  Events events;
  cnr->addObserver(events);
  struct Enter : HSelectHandler {
    // Counts every call, then consumes the event only for control id 0. The container's id is 400,
    // so the answer is false and the event stays unconsumed.
    bool enter(HControlEvent& e) override { return ++count, e.controlId() == 0; }
    int count = 0;
  } enter;
  // Attached to the canvas, the container's owner, and not to the container itself, so a count
  // proves that the event travelled up the owners.
  enter.handleEventsFor(canvas.get());
  cnr->setFocus();
  cnr->setCursor(cnr->objectAt(0));
  ASSERT_TRUE(waitFor([&] { return cnr->treeView()->hasFocus(); }));
  QTest::keyClick(cnr->treeView(), Qt::Key_Return);
  EXPECT_EQ(events.count("HCnrCtl::enterId"), 1);
  EXPECT_EQ(events.data.back(), cnr->objectAt(0));
  EXPECT_EQ(enter.count, 1) << "the owners hear the enter too";
  // The cursor jumps from row 0 to row 3, the last of the four, which raises the event once.
  QTest::keyClick(cnr->treeView(), Qt::Key_End);
  EXPECT_EQ(events.count("HCnrCtl::lastObjectReachedId"), 1);
  EXPECT_EQ(cnr->cursoredObject(), cnr->objectAt(3));

  // With a filter the last shown object is the last one.
  cnr->filter(AmountAbove(50));
  // The rows are now REF1 and REF3. Home goes to REF1, and Down reaches REF3, the last shown row,
  // for the second event in all. The object index of REF3 is still 2, because the hidden REF2
  // counts.
  QTest::keyClick(cnr->treeView(), Qt::Key_Home);
  QTest::keyClick(cnr->treeView(), Qt::Key_Down);
  EXPECT_EQ(events.count("HCnrCtl::lastObjectReachedId"), 2);
  EXPECT_EQ(cnr->cursoredObject(), cnr->objectAt(2));
  EXPECT_GE(events.count("HCnrCtl::selectId"), 1);
}

TEST_F(ContainerTest, SelectionSortTitleInUseAndCollectionUpdates) {
  make();
  Events events;
  cnr->addObserver(events);
  cnr->setTitle("Messages of OUTQUEUE");
  // Setting the same title again must raise nothing, hence the single titleId event expected next.
  cnr->setTitle("Messages of OUTQUEUE");
  EXPECT_EQ(events.count("HCnrCtl::titleId"), 1);
  // Selected in reverse, REF4 before REF1, so the later check can tell container order from the
  // order of selecting.
  cnr->select(cnr->objectAt(3)).select(cnr->objectAt(0));
  cnr->sort(ByAmountDown());
  std::vector<long> amounts;
  for (HCnrObj* object : cnr->objects()) amounts.push_back(object->number(1));
  EXPECT_EQ(amounts, (std::vector<long>{300, 100, 7, 5}));
  // REF1 and REF4. The checks from here on expect objectAt to follow the collection, with index 0
  // as REF1 and index 1 as REF2, while objects() above gives the sorted order.
  EXPECT_EQ(cnr->selectedObjects(), (std::vector<HCnrObj*>{cnr->objectAt(0), cnr->objectAt(3)}))
      << "the selection stays with its objects, in container order";
  cnr->deselectAll();
  EXPECT_EQ(cnr->numberOfSelections(), 0u);
  cnr->setInUse(cnr->objectAt(1));
  EXPECT_TRUE(cnr->objectAt(1)->isInUse());

  // The container's objects hold values taken from the elements, so a change made directly in the
  // list shows after refreshFromObjects.
  messages.front().amount = 9;
  cnr->refreshFromObjects();
  EXPECT_EQ(cnr->objectAt(0)->number(1), 9);
  cnr->objectAt(1)->setText(0, "NEWREF");
  // The opposite direction: the text set on the object reaches the element when updateToObject
  // runs.
  cnr->objectAt(1)->updateToObject();
  EXPECT_EQ(std::next(messages.begin())->reference, "NEWREF");
  // Null detaches the collection and empties the container.
  cnr->setItems(nullptr);
  EXPECT_EQ(cnr->objectCount(), 0u);
}

TEST_F(ContainerTest, APopUpRequestNamesTheObjectUnderThePointer) {
  make();
  HPopUpMenu popUp(cnr.get());
  popUp.addItem(HMenuItem(48, "Select all"));
  cnr->setPopUpMenu(&popUp);
  PopUpAsked handler;
  handler.refuse = true;
  handler.handleEventsFor(cnr.get());
  // The rectangle of row 1 in the view's viewport coordinates; its centre is a point over REF2.
  const QRect second = cnr->treeView()->visualRect(cnr->treeView()->model()->index(1, 0));
  cnr->requestPopUp(HPoint(second.center().x(), second.center().y()));
  EXPECT_FALSE(popUp.isShowing()) << "the handler said no menu";
  handler.refuse = false;
  // Near the bottom of the 260 pixel high container, below the four rows, so there is no object
  // under the pointer. The menu still opens, and the handler records null.
  cnr->requestPopUp(HPoint(5, 250));
  EXPECT_TRUE(waitFor([&] { return popUp.isShowing(); }));
  popUp.qmenu()->hide();
  EXPECT_EQ(handler.objects, (std::vector<HCnrObj*>{cnr->objectAt(1), nullptr}));
}

// The cursor alone decides which object the help event names; no pointer position is involved. The
// handler returns true, so the key counts as answered.
TEST_F(ContainerTest, F1InTheContainerNamesTheCursoredObject) {
  make();
  struct Help : HCnrHandler {
    bool help(HCnrHelpEvent& event) override {
      objects.push_back(event.object());
      return true;
    }
    std::vector<HCnrObj*> objects;
  } help;
  help.handleEventsFor(cnr.get());
  cnr->setFocus();
  cnr->setCursor(cnr->objectAt(2));
  ASSERT_TRUE(waitFor([&] { return cnr->treeView()->hasFocus(); }));
  QTest::keyClick(cnr->treeView(), Qt::Key_F1);
  EXPECT_EQ(help.objects, (std::vector<HCnrObj*>{cnr->objectAt(2)}));
}

TEST_F(ContainerTest, ColumnsDrawTheirSeparatorsAndEditableCellsReachTheElement) {
  // Built here and not by make(), because the first column has to be editable and have separators,
  // while the second keeps the defaults for comparison.
  activate();
  cnr = std::make_unique<MessageContainer>(400, canvas.get(), canvas.get(), HRectangle(HPoint(0, 0), HSize(380, 260)));
  cnr->addColumn(HCnrDetailsColumn("Reference").setReadOnly(false).setSeparators(true, true));
  cnr->addColumn(HCnrDetailsColumn("Amount", HCnrDetailsColumn::numberData));
  cnr->setItems(&messages);
  QTreeView* view = cnr->treeView();
  ASSERT_TRUE(waitFor([&] { return view->isVisible(); }));

  // The picture is taken of the viewport, so the cell rectangles from visualRect can be used as
  // pixel positions in it. QRect's right() and bottom() are the last pixels inside the cell, which
  // is where the separator lines are expected.
  const QImage shot = view->viewport()->grab().toImage();
  const QColor line = view->palette().color(QPalette::Mid);
  const QRect reference = view->visualRect(view->model()->index(1, 0));
  const QRect amount = view->visualRect(view->model()->index(1, 1));
  EXPECT_EQ(shot.pixelColor(reference.right(), reference.center().y()).rgb(), line.rgb());
  EXPECT_EQ(shot.pixelColor(reference.center().x(), reference.bottom()).rgb(), line.rgb());
  EXPECT_NE(shot.pixelColor(amount.right(), amount.center().y()).rgb(), line.rgb()) << "a column without separators";

  EXPECT_TRUE(view->model()->flags(view->model()->index(1, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(view->model()->flags(view->model()->index(1, 1)) & Qt::ItemIsEditable) << "read-only";
  cnr->setFocus();
  cnr->setCursor(cnr->objectAt(1));
  ASSERT_TRUE(waitFor([&] { return view->hasFocus(); }));
  QTest::keyClick(view, Qt::Key_F2);
  QLineEdit* editor = nullptr;
  // The editor is created as a child of the viewport once editing starts. The condition stores the
  // pointer as it polls, so editor is set when the wait succeeds.
  ASSERT_TRUE(waitFor([&] { return (editor = view->viewport()->findChild<QLineEdit*>()) != nullptr; }));
  editor->selectAll();
  QTest::keyClicks(editor, "EDITED");
  QTest::keyClick(editor, Qt::Key_Return);  // the edit is committed after the key
  ASSERT_TRUE(waitFor([&] { return cnr->objectAt(1)->text(0) == "EDITED"; }));
  EXPECT_EQ(std::next(messages.begin())->reference, "EDITED") << "through the object's updateToObject";
  EXPECT_EQ(messages.front().reference, "REF1");
  cnr->refreshFromObjects();
  EXPECT_EQ(std::next(messages.begin())->reference, "EDITED") << "a refresh writes nothing back";
}

TEST_F(ContainerTest, ASplitDetailsViewShowsTheColumnsAfterTheSplitInASecondViewWithTheSameSelection) {
  make();
  // addColumn returns the new column's index, 2 here.
  const std::size_t status = cnr->addColumn(HCnrDetailsColumn("Status"));
  // The split column is the last one on the left: with 0, column 0 stays left and columns 1 and 2
  // go right.
  cnr->setSplitColumn(0);
  QTreeView* left = cnr->treeView();
  QTreeView* right = cnr->rightTreeView();
  ASSERT_NE(right, nullptr);
  ASSERT_TRUE(waitFor([&] { return right->isVisible(); }));
  // Both parts work on one model and one selection model. That is why a selection or a filter
  // applied through either side shows in both.
  EXPECT_EQ(right->model(), left->model());
  EXPECT_EQ(right->selectionModel(), left->selectionModel());
  struct Case {
    int column;
    bool inLeft, inRight;
  };
  // Each view knows all the columns and hides those that belong to the other side, so a column
  // hidden by the program is hidden in both.
  auto check = [&](std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.column);
      EXPECT_EQ(!left->isColumnHidden(c.column), c.inLeft);
      EXPECT_EQ(!right->isColumnHidden(c.column), c.inRight);
    }
  };
  check({{0, true, false}, {1, false, true}, {2, false, true}});
  cnr->showColumn(status, false);
  check({{0, true, false}, {1, false, true}, {2, false, false}});
  // Moving the split brings column 1 to the left; column 2 was hidden by the program and must not
  // reappear because of the move.
  cnr->setSplitColumn(1);
  check({{0, true, false}, {1, true, false}, {2, false, false}});
  cnr->showColumn(status);
  check({{2, false, true}});

  cnr->select(cnr->objectAt(2));
  EXPECT_TRUE(right->selectionModel()->isRowSelected(2, QModelIndex()));
  // One cell is named, but the Rows flag widens it to the whole row, and ClearAndSelect drops the
  // earlier selection of row 2. The container must then report REF4 alone.
  right->selectionModel()->select(right->model()->index(3, 2), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  EXPECT_EQ(cnr->selectedObjects(), (std::vector<HCnrObj*>{cnr->objectAt(3)})) << "a selection in the right part";
  cnr->filter(AmountAbove(50));
  EXPECT_EQ(right->model()->rowCount(), 2) << "the filter reaches both parts";
}

TEST_F(ContainerTest, TheRightPartOfASplitViewTakesThePopUpTheFocusAndTheCursor) {
  make();
  cnr->addColumn(HCnrDetailsColumn("Status"));
  // The elements fill columns 0 and 1 only, so the third column's text is set by hand.
  for (HCnrObj* object : cnr->objects()) object->setText(2, "NEW");
  cnr->refresh();
  cnr->setSplitColumn(0);
  QTreeView* left = cnr->treeView();
  QTreeView* right = cnr->rightTreeView();
  ASSERT_TRUE(waitFor([&] { return right->isVisible() && right->width() > 0; }));

  HPopUpMenu popUp(cnr.get());
  popUp.addItem(HMenuItem(48, "Select all"));
  cnr->setPopUpMenu(&popUp);
  PopUpAsked asked;
  asked.handleEventsFor(cnr.get());
  // Column 1 is used because it is shown in the right part; column 0 is hidden there. Row 2 is
  // REF3.
  const QRect third = right->visualRect(right->model()->index(2, 1));
  QContextMenuEvent click(QContextMenuEvent::Mouse, third.center(), right->viewport()->mapToGlobal(third.center()));
  // sendEvent delivers at once, so the handler's record can be checked on the next line without
  // waiting.
  QCoreApplication::sendEvent(right->viewport(), &click);
  EXPECT_EQ(asked.objects, (std::vector<HCnrObj*>{cnr->objectAt(2)})) << "the object under the pointer in the right part";
  EXPECT_TRUE(waitFor([&] { return popUp.isShowing(); }));
  popUp.qmenu()->hide();

  Events events;
  cnr->addObserver(events);
  cnr->setFocus();
  cnr->setCursor(cnr->objectAt(1));
  ASSERT_TRUE(waitFor([&] { return left->hasFocus(); }));
  QTest::keyClick(left, Qt::Key_Tab);
  ASSERT_TRUE(waitFor([&] { return right->hasFocus(); })) << "Tab moves into the right part";
  EXPECT_EQ(cnr->cursoredObject(), cnr->objectAt(1)) << "with the cursor where it was";
  // The current index must lie in a column the right part shows, so the cursor keeps its row but
  // cannot stay in column 0.
  EXPECT_FALSE(right->isColumnHidden(right->currentIndex().column()));
  QTest::keyClick(right, Qt::Key_Down);
  EXPECT_EQ(cnr->cursoredObject(), cnr->objectAt(2)) << "the right part's keys move the one cursor";
  QTest::keyClick(right, Qt::Key_Return);
  EXPECT_EQ(events.count("HCnrCtl::enterId"), 1);
  EXPECT_EQ(events.data.back(), cnr->objectAt(2));
  cnr->setFocus();
  ASSERT_TRUE(waitFor([&] { return left->hasFocus(); }));
  cnr->setFocusToRightPart();
  EXPECT_TRUE(waitFor([&] { return right->hasFocus(); }));
}

TEST_F(ContainerTest, TheSplitBarStandsWhereItIsPutAndReplacesTheSplitColumnsLine) {
  activate();
  cnr = std::make_unique<MessageContainer>(400, canvas.get(), canvas.get(), HRectangle(HPoint(0, 0), HSize(390, 260)));
  cnr->addColumn(HCnrDetailsColumn("Reference").setSeparators(true, true));
  cnr->addColumn(HCnrDetailsColumn("Amount", HCnrDetailsColumn::numberData).setSeparators(true, true));
  cnr->setItems(&messages);
  cnr->setSplitColumn(0);
  QTreeView* left = cnr->treeView();
  ASSERT_TRUE(waitFor([&] { return cnr->rightTreeView()->isVisible(); }));
  // 390 / 3 * 2 is 260, a whole number of pixels, so the position can be compared exactly.
  const unsigned long twoThirds = 390 / 3 * 2;
  cnr->setSplitBarPosition(twoThirds);
  EXPECT_EQ(cnr->splitBarPosition(), twoThirds);
  EXPECT_EQ(static_cast<unsigned long>(left->width()), twoThirds);

  // Put before the container is laid out, the bar takes its place once the container has its width.
  HCnrCtl hidden(41, canvas.get(), canvas.get(), HRectangle(HPoint(0, 0), HSize(300, 200)), HCnrCtl::defaultStyle() & ~HWindow::visible);
  hidden.addColumn(HCnrDetailsColumn("Reference"));
  hidden.addColumn(HCnrDetailsColumn("Status"));
  hidden.setSplitColumn(0).setSplitBarPosition(200);
  hidden.show();
  EXPECT_TRUE(waitFor([&] { return hidden.splitBarPosition() == 200; })) << hidden.splitBarPosition();

  // With 80 pixels the column ends well inside the 260 pixel wide left part, so its right edge is
  // in the picture and is not confused with the split bar.
  left->setColumnWidth(0, 80);
  const QImage shot = left->viewport()->grab().toImage();
  const QColor line = left->palette().color(QPalette::Mid);
  const QRect reference = left->visualRect(left->model()->index(1, 0));
  EXPECT_NE(shot.pixelColor(reference.right(), reference.center().y()).rgb(), line.rgb())
      << "no vertical line at the split column";
  EXPECT_EQ(shot.pixelColor(reference.center().x(), reference.bottom()).rgb(), line.rgb()) << "its line below stays";
  EXPECT_TRUE(cnr->column(0).hasVerticalSeparator()) << "the column keeps its setting for another split";
}

TEST_F(ContainerTest, ColumnsTakeNewHeadingsAndSeparatorsAndRemovedOnesStayOut) {
  make();
  const std::size_t status = cnr->addColumn(HCnrDetailsColumn("Status").setSeparators(true, true));
  QTreeView* view = cnr->treeView();
  cnr->setColumnHeading(1, "Sum");
  EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), "Sum");
  EXPECT_EQ(cnr->column(1).heading(), "Sum");
  EXPECT_EQ(cnr->column(1).data(), HCnrDetailsColumn::numberData) << "the data kind stays";

  cnr->setSplitColumn(0);
  // Removing a column keeps its index: column(2) can still be asked, and the objects' values,
  // stored by column index, do not shift.
  cnr->removeColumn(status);
  EXPECT_TRUE(cnr->column(status).isRemoved());
  // With the split at 0, column 2 would be hidden on the left anyway; the check on the right part
  // is the one that shows the removal.
  EXPECT_TRUE(view->isColumnHidden(2));
  EXPECT_TRUE(cnr->rightTreeView()->isColumnHidden(2));
  cnr->showColumn(status);
  EXPECT_TRUE(cnr->rightTreeView()->isColumnHidden(2)) << "a removed column is not shown again";
  EXPECT_EQ(cnr->lastColumn(), 1u);
  // The first flag is the vertical separator, the second the horizontal one. lastColumn() skips
  // the removed column and gives 1.
  cnr->setColumnSeparators(cnr->lastColumn(), false, true);
  EXPECT_FALSE(cnr->column(1).hasVerticalSeparator());
  EXPECT_TRUE(cnr->column(1).hasHorizontalSeparator());
  EXPECT_EQ(cnr->objectAt(0)->number(1), 100) << "objects keep their values by column index";
  EXPECT_EQ(view->model()->data(view->model()->index(0, 1)).toLongLong(), 100);
}

TEST_F(ContainerTest, CachingReportsTheCursorNearTheLastObjectAndEmphasisChangesReachTheHandlers) {
  make();
  struct Heard : HCnrHandler {
    bool deltaReached(HCnrQueryDeltaEvent& e) override {
      reached.emplace_back(e.object(), e.atLastObject());
      return false;
    }
    bool inuseChanged(HCnrEmphasisEvent& e) override {
      // The object already carries its new state when the handlers are called.
      EXPECT_EQ(e.isInUse(), e.object()->isInUse());
      emphasis.emplace_back(e.object(), e.isInUse());
      return false;
    }
    std::vector<std::pair<HCnrObj*, bool>> reached, emphasis;
  } heard;
  heard.handleEventsFor(cnr.get());
  cnr->setFocus();
  ASSERT_TRUE(waitFor([&] { return cnr->treeView()->hasFocus(); }));
  QTreeView* view = cnr->treeView();

  QTest::keyClick(view, Qt::Key_End);
  EXPECT_TRUE(heard.reached.empty()) << "nothing while caching is off";
  // A move is reported when the cursor lands among the last delta objects. With four objects,
  // delta 1 covers row 3 and delta 2 covers rows 2 and 3, so row 2 is reported for delta 2 but not
  // for delta 1. The flag is true for the very last object alone.
  struct Case {
    unsigned long delta;
    int row;
    std::vector<std::pair<HCnrObj*, bool>> reached;
  };
  const std::vector<Case> cases{
      {1, 3, {{cnr->objectAt(3), true}}},
      {1, 2, {}},
      {2, 2, {{cnr->objectAt(2), false}}},
      {2, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delta " << c.delta << " row " << c.row);
    cnr->enableCaching(c.delta);
    cnr->setCursor(cnr->objectAt(0));
    // Cleared after the cursor went back to the first object, so the record holds what the next
    // move raises and nothing else.
    heard.reached.clear();
    cnr->setCursor(cnr->objectAt(static_cast<std::size_t>(c.row)));
    EXPECT_EQ(heard.reached, c.reached);
  }
  cnr->disableCaching();
  heard.reached.clear();
  // The last case left the cursor on row 1, so End really moves it to the last object; silence
  // here comes from caching being off.
  QTest::keyClick(view, Qt::Key_End);
  EXPECT_TRUE(heard.reached.empty());

  cnr->setInUse(cnr->objectAt(1));
  // Repeats the state the object already has, and must raise no event.
  cnr->setInUse(cnr->objectAt(1));
  cnr->setInUse(cnr->objectAt(3));
  EXPECT_EQ(cnr->inUseObjects(), (std::vector<HCnrObj*>{cnr->objectAt(1), cnr->objectAt(3)}));
  cnr->setInUse(cnr->objectAt(1), false);
  EXPECT_EQ(heard.emphasis, (std::vector<std::pair<HCnrObj*, bool>>{
                                {cnr->objectAt(1), true}, {cnr->objectAt(3), true}, {cnr->objectAt(1), false}}))
      << "once per change, with the new state";
}

TEST_F(ContainerTest, ScrollingToTheEndWhileCachingReportsTheLastObject) {
  make();
  std::list<Message> many;
  // Sixty rows are more than the 260 pixel high container can show, so there is a range to scroll.
  for (int i = 0; i < 60; ++i) many.push_back({HString(("R" + std::to_string(i)).c_str()), i});
  cnr->setItems(&many);
  cnr->enableCaching(1);
  struct Heard : HCnrHandler {
    bool deltaReached(HCnrQueryDeltaEvent& e) override {
      reached.emplace_back(e.object(), e.atLastObject());
      return false;
    }
    std::vector<std::pair<HCnrObj*, bool>> reached;
  } heard;
  heard.handleEventsFor(cnr.get());
  QScrollBar* bar = cnr->treeView()->verticalScrollBar();
  // The scroll range appears once the view has been laid out; before that the maximum can be 0 and
  // the next steps would scroll nowhere.
  ASSERT_TRUE(waitFor([&] { return bar->maximum() > 0; }));
  bar->setValue(bar->maximum() / 2);
  EXPECT_TRUE(heard.reached.empty());
  // Scrolling alone raises the report, with no cursor move: the last row, index 59, comes into
  // view and is reported once.
  bar->setValue(bar->maximum());
  EXPECT_EQ(heard.reached, (std::vector<std::pair<HCnrObj*, bool>>{{cnr->objectAt(59), true}}));
  cnr->scrollToObject(cnr->objectAt(0));
  EXPECT_EQ(bar->value(), 0);
  // many is a local list, while the container lives until TearDown, so it lets go of the elements
  // before they are destroyed.
  cnr->setItems(nullptr);
}

TEST_F(ContainerTest, AReadOnlyContainerEditsNothingAndMultipleSelectionTogglesObjects) {
  activate();
  struct Case {
    const char* name;
    HStyle style;
    bool editable;
    QAbstractItemView::SelectionMode mode;
  };
  // Carries no selection style, so each case below adds exactly what it tests. When extended and
  // multiple are both given, extended wins.
  const HStyle base = HWindow::visible | HWindow::tabStop;
  for (const Case& c : {Case{"default", HCnrCtl::defaultStyle(), true, QAbstractItemView::ExtendedSelection},
                        Case{"read-only", HCnrCtl::defaultStyle() | HCnrCtl::readOnly, false,
                             QAbstractItemView::ExtendedSelection},
                        Case{"multiple", base | HCnrCtl::multipleSelection, true, QAbstractItemView::MultiSelection},
                        Case{"extended and multiple", base | HCnrCtl::extendedSelection | HCnrCtl::multipleSelection,
                             true, QAbstractItemView::ExtendedSelection},
                        Case{"single", base | HCnrCtl::singleSelection, true, QAbstractItemView::SingleSelection}}) {
    SCOPED_TRACE(c.name);
    cnr = std::make_unique<MessageContainer>(400, canvas.get(), canvas.get(), HRectangle(HPoint(0, 0), HSize(380, 260)),
                                             c.style);
    // The column itself allows editing, so the container's readOnly style is the one thing that
    // can make the cell read-only.
    cnr->addColumn(HCnrDetailsColumn("Reference").setReadOnly(false));
    cnr->setItems(&messages);
    QTreeView* view = cnr->treeView();
    EXPECT_EQ(bool(view->model()->flags(view->model()->index(0, 0)) & Qt::ItemIsEditable), c.editable);
    EXPECT_EQ(view->selectionMode(), c.mode);
    // Assigning a new container would construct it before the old one is destroyed; the reset
    // keeps two containers with id 400 from existing together.
    cnr.reset();
  }
}

TEST_F(ContainerTest, RefreshedItemsKeepTheObjectsOfElementsStillThereAndFollowTheCollectionsOrder) {
  make();
  // A list of pointers, so elements can be dropped and reordered while the messages keep their
  // addresses. The address is what lets a refresh recognise an element it already has an object
  // for.
  std::list<Message*> sequence;
  for (Message& m : messages) sequence.push_back(&m);
  using PointerContainer = HKzContainerControl<Message, std::list<Message*>, MessageObject>;
  PointerContainer byPointer(401, canvas.get(), canvas.get(), HRectangle(HPoint(0, 0), HSize(380, 260)));
  byPointer.addColumn(HCnrDetailsColumn("Reference"));
  byPointer.addColumn(HCnrDetailsColumn("Amount", HCnrDetailsColumn::numberData));
  byPointer.setItems(&sequence);
  HCnrObj* second = byPointer.objectAt(1);
  HCnrObj* fourth = byPointer.objectAt(3);
  // Selection, in-use mark and cursor are set before the refresh, to show that all three stay with
  // their objects as the positions change.
  byPointer.select(second);
  byPointer.setInUse(fourth);
  byPointer.setCursor(fourth);

  Message added{"REF5", 50};
  sequence.push_back(&added);
  // Takes the pointer to REF1 out of the sequence; the message itself stays in messages.
  sequence.remove(&messages.front());
  sequence.reverse();  // REF5, REF4, REF3, REF2
  byPointer.refreshItems();
  std::vector<HString> shown;
  for (HCnrObj* object : byPointer.objects()) shown.push_back(object->text(0));
  EXPECT_EQ(shown, (std::vector<HString>{"REF5", "REF4", "REF3", "REF2"}));
  EXPECT_EQ(byPointer.objectCount(), 4u);
  // REF2 moved from index 1 to 3 and REF4 from 3 to 1, yet both are the same objects as before.
  EXPECT_EQ(byPointer.objectAt(3), second) << "an element still there keeps its object";
  EXPECT_EQ(byPointer.objectAt(1), fourth);
  EXPECT_EQ(byPointer.selectedObjects(), (std::vector<HCnrObj*>{second}));
  EXPECT_TRUE(fourth->isInUse());
  EXPECT_EQ(byPointer.cursoredObject(), fourth);
  EXPECT_EQ(byPointer.objectAt(0)->number(1), 50) << "a new element's object took its values";

  // added is declared after byPointer and so is destroyed first; emptying the container here
  // leaves no object that refers to it.
  sequence.clear();
  byPointer.refreshItems();
  EXPECT_EQ(byPointer.objectCount(), 0u);
}

TEST_F(ContainerTest, AColumnKeepsItsWidthWhileHiddenAndTakesItWhenShown) {
  make();
  cnr->addColumn(HCnrDetailsColumn("Note"));
  cnr->setColumnWidth(0, 97);
  cnr->showColumn(1, false);
  // A hidden column has no width in the view, so the value is kept with the column and applied
  // when it is shown again.
  cnr->setColumnWidth(1, 61);
  EXPECT_EQ(cnr->treeView()->columnWidth(0), 97);
  EXPECT_EQ(cnr->column(1).width(), 61u) << "the width of a hidden column is kept";
  cnr->showColumn(1, true);
  EXPECT_EQ(cnr->treeView()->columnWidth(1), 61);
  cnr->setColumnWidth(5, 10);  // no such column: nothing changes
  EXPECT_EQ(cnr->numberOfColumns(), 3u);
}

TEST_F(ContainerTest, ColumnsWithoutAWidthTakeWhatTheirContentsNeedAndAUsersWidthStays) {
  // Set before make(), because the container takes the elements' values when it gets its items.
  messages.front().reference = "A reference much longer than the width a column starts with";
  make();
  QTreeView* view = cnr->treeView();
  // The bare width of the text without any cell margin, so it is a lower bound for the column and
  // not an exact width.
  const int needed = view->fontMetrics().horizontalAdvance(QString::fromLatin1(messages.front().reference.c_str()));
  ASSERT_TRUE(waitFor([&] { return view->columnWidth(0) >= needed; })) << view->columnWidth(0) << " < " << needed;
  EXPECT_GE(view->columnWidth(1), view->header()->sectionSizeHint(1)) << "never narrower than the heading";

  // As the user drags the column's edge: a resize while a button is held on the heading.
  QWidget* headings = view->header()->viewport();
  // Where column 1 begins, less one pixel: the last pixel of column 0, on the edge between the two
  // headings.
  const QPoint edge(view->header()->sectionViewportPosition(1) - 1, headings->height() / 2);
  QTest::mousePress(headings, Qt::LeftButton, Qt::NoModifier, edge);
  view->header()->resizeSection(0, 60);
  QTest::mouseRelease(headings, Qt::LeftButton, Qt::NoModifier, QPoint(59, edge.y()));
  // Again far wider than 60 pixels, so a column still fitted to its contents would grow on this
  // refresh.
  messages.front().reference = "Another reference, again much longer than sixty pixels";
  cnr->refreshFromObjects();
  // Lets queued work run first, so a fitting that was merely postponed would show up in the check.
  testkit::processPending();
  EXPECT_EQ(view->columnWidth(0), 60) << "the user's width stays";
}
