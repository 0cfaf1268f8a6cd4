// Canvases: cells that keep their sizes or take the extra room, decks, and the view port's
// scrolling and visible rectangle.
#include "WindowFixture.h"

#include <haldenui/HButtons.h>
#include <haldenui/HTextControl.h>

TEST_F(WindowTest, ExpandableCellsTakeTheExtraRoom) {
  auto* wide = add<HStaticText>(1);
  auto* fixed = add<HStaticText>(2);
  auto* spanning = add<HStaticText>(3);
  canvas->addToCell(wide, 2, 2).addToCell(fixed, 3, 2).addToCell(spanning, 2, 3, 2, 1);
  const HSize cell = HMultiCellCanvas::defaultCell();
  canvas->setColumnWidth(1, cell.width()).setColumnWidth(2, 40, true).setColumnWidth(3, 60);
  canvas->setColumnWidth(4, cell.width()).setRowHeight(1, cell.height()).setRowHeight(3, 30, true);
  canvas->setRowHeight(4, cell.height());
  EXPECT_TRUE(canvas->isColumnExpandable(2));
  EXPECT_FALSE(canvas->isColumnExpandable(3));
  EXPECT_EQ(canvas->columnWidth(3), 60u);
  activate();
  for (long width : {400L, 600L}) {
    frame->sizeTo(HSize(width, 300));
    ASSERT_TRUE(waitFor([&] { return canvas->size().width() == width; }));
    QApplication::processEvents();
    const unsigned long fixedColumns = canvas->columnPixels(1) + canvas->columnPixels(3) + canvas->columnPixels(4);
    EXPECT_EQ(canvas->columnPixels(1), 10u);
    EXPECT_GE(canvas->columnPixels(3), 60u);
    EXPECT_EQ(canvas->columnPixels(2) + fixedColumns, static_cast<unsigned long>(width));  // column 2 takes the rest
    EXPECT_EQ(spanning->size().width(), static_cast<long>(canvas->columnPixels(2) + canvas->columnPixels(3)));
    EXPECT_EQ(wide->rect().left(), 10);
  }
  EXPECT_EQ(canvas->rowPixels(1), 10u);
  EXPECT_GT(canvas->rowPixels(3), 30u);  // the expandable row took the height left over
}

// A row or column no control holds alone spaces its neighbours by the default cell; one that a
// control spanning it crosses still counts as empty, and a size given to it wins.
TEST_F(WindowTest, EmptyRowsAndColumnsKeepTheDefaultCellSize) {
  auto* group = add<HStaticText>(1);
  auto* first = add<HStaticText>(2);
  auto* second = add<HStaticText>(3);
  canvas->addToCell(group, 2, 2, 3, 5).addToCell(first, 3, 4).addToCell(second, 3, 5);
  canvas->setRowHeight(6, 25);
  activate();
  frame->sizeTo(HSize(300, 200));
  ASSERT_TRUE(waitFor([&] { return canvas->size().width() == 300; }));
  QApplication::processEvents();
  const unsigned long cell = static_cast<unsigned long>(HMultiCellCanvas::defaultCell().height());
  struct Track {
    const char* what;
    unsigned long pixels;
    unsigned long least;
  };
  for (const Track& t : {Track{"row 1, empty", canvas->rowPixels(1), cell},
                         Track{"row 2, crossed by the group only", canvas->rowPixels(2), cell},
                         Track{"row 3, crossed by the group only", canvas->rowPixels(3), cell},
                         Track{"row 6, sized", canvas->rowPixels(6), 25},
                         Track{"column 1, empty", canvas->columnPixels(1), cell},
                         Track{"column 2, crossed by the group only", canvas->columnPixels(2), cell}})
    EXPECT_GE(t.pixels, t.least) << t.what;
  EXPECT_GE(first->rect().top(), group->rect().top() + 2 * static_cast<long>(cell)) << "room above for a title";
  EXPECT_GE(first->rect().left(), group->rect().left() + static_cast<long>(cell));

  canvas->removeFromCell(first).removeFromCell(second);
  QApplication::processEvents();
  EXPECT_GE(canvas->rowPixels(4), cell) << "a row left empty spaces again";
}

// Before a canvas is first shown it has no layout yet: the cells a size would give are known
// only when asked for that size, and they are the cells the canvas then shows.
TEST_F(WindowTest, TheCellsOfAWindowAreKnownForACanvasSizeBeforeTheCanvasIsShown) {
  auto* text = add<HStaticText>(1);
  auto* loose = add<HStaticText>(2);
  canvas->addToCell(text, 2, 2, 2, 1);
  const HSize cell = HMultiCellCanvas::defaultCell();
  for (unsigned long column = 1; column <= 4; ++column)
    canvas->setColumnWidth(column, static_cast<unsigned long>(cell.width()), column == 3);
  canvas->setRowHeight(1, cell.height()).setRowHeight(3, cell.height(), true);
  EXPECT_FALSE(canvas->cellPixels(text)) << "never laid out";
  EXPECT_FALSE(canvas->cellPixels(loose, HSize(400, 300))) << "in no cell";
  EXPECT_FALSE(canvas->cellPixels(nullptr, HSize(400, 300)));
  for (long width : {400L, 250L}) {
    SCOPED_TRACE(width);
    const std::optional<HSize> room = canvas->cellPixels(text, HSize(width, 279));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->width(), width - 2 * cell.width()) << "the width less the two outer columns";
  }
  activate();
  frame->sizeTo(HSize(400, 300));
  ASSERT_TRUE(waitFor([&] { return canvas->size().width() == 400; }));
  QApplication::processEvents();
  ASSERT_TRUE(canvas->cellPixels(text, canvas->size()));
  EXPECT_EQ(text->size().width(), canvas->cellPixels(text, canvas->size())->width());
  EXPECT_EQ(canvas->cellPixels(text, canvas->size()), canvas->cellPixels(text));
}

TEST_F(WindowTest, AChangedMinimumSizeLaysTheCanvasOutAgain) {
  auto* text = add<HStaticText>(4);
  canvas->addToCell(text, 1, 1);
  activate();
  text->setMinimumSize(HSize(150, 70));
  EXPECT_TRUE(text->isLayoutChanged());
  ASSERT_TRUE(waitFor([&] { return !text->isLayoutChanged(); }));
  QApplication::processEvents();
  EXPECT_GE(canvas->rowPixels(1), 70u);
  EXPECT_GE(text->size().width(), 150);
}

// A text made tall before it was first laid out and then short again gets a short row: the extra
// height goes to the expandable row, whatever the text asked for before.
TEST_F(WindowTest, ALoweredMinimumHeightOfATextShrinksItsRow) {
  auto* text = add<HStaticText>(4);
  auto* filler = add<HStaticText>(5);
  text->setText("Status");
  canvas->addToCell(text, 1, 1).addToCell(filler, 1, 2);
  canvas->setColumnWidth(1, 10, true).setRowHeight(2, 10, true);
  text->setMinimumSize(HSize(100, 180));
  activate();
  ASSERT_TRUE(waitFor([&] { return text->size().height() >= 180; }));
  text->setMinimumSize(HSize(100, 15));
  ASSERT_TRUE(waitFor([&] { return !text->isLayoutChanged(); }));
  for (int turn = 0; turn < 4; ++turn)
    QApplication::processEvents();
  EXPECT_LT(text->size().height(), 40);
  EXPECT_GE(text->size().height(), 15);
}

TEST_F(WindowTest, SetCanvasPlacesChildrenInDecks) {
  HSetCanvas set(5, canvas.get(), canvas.get());
  canvas->addToCell(&set, 1, 1);
  set.setDeckCount(2).setMargin(HSize(9, 0)).setPad(HSize(0, 0)).setText("Options");
  std::vector<std::unique_ptr<HPushButton>> buttons;
  for (unsigned long i = 0; i < 4; ++i) {
    buttons.push_back(std::make_unique<HPushButton>(10 + i, &set, &set));
    buttons.back()->setText("Button");
  }
  activate();
  QApplication::processEvents();
  // Two horizontal decks: the 1st and 3rd child in the first row, the 2nd and 4th in the second.
  EXPECT_EQ(buttons[0]->rect().top(), buttons[2]->rect().top());
  EXPECT_EQ(buttons[1]->rect().top(), buttons[3]->rect().top());
  EXPECT_LT(buttons[0]->rect().top(), buttons[1]->rect().top());
  EXPECT_LT(buttons[0]->rect().left(), buttons[2]->rect().left());
  EXPECT_GE(buttons[0]->rect().left(), 9);  // the margin, plus the titled group's own frame
  EXPECT_EQ(set.text(), HString("Options"));
  EXPECT_EQ(set.margin(), HSize(9, 0));
}

TEST_F(WindowTest, ViewPortScrollsItsViewWindow) {
  HViewPort port(6, canvas.get(), canvas.get());
  canvas->addToCell(&port, 1, 1);
  canvas->setColumnWidth(1, 10, true).setRowHeight(1, 10, true);
  HCanvas view(7, &port, &port);
  EXPECT_EQ(port.viewWindow(), &view);
  activate();
  port.setViewWindowSize(HSize(200, 1000));
  ASSERT_TRUE(waitFor([&] { return port.viewPortSize().height() > 0; }));
  QApplication::processEvents();
  const HSize shown = port.viewPortSize();
  ASSERT_LT(shown.height(), 1000);

  struct Case {
    unsigned long offset;
    unsigned long expected;  // the toolkit keeps the offset inside the scroll range
  };
  const Case cases[] = {{0, 0}, {360, 360}, {5000, static_cast<unsigned long>(1000 - shown.height())}};
  for (const Case& c : cases) {
    port.scrollViewVerticallyTo(c.offset);
    EXPECT_EQ(port.verticalOffset(), c.expected);
    const HRectangle visible = port.visibleRectangle();
    EXPECT_EQ(visible.top(), static_cast<long>(c.expected));
    EXPECT_EQ(visible.height(), shown.height());
    EXPECT_EQ(visible.bottom(), static_cast<long>(c.expected) + shown.height());
  }
  // A shorter scroll range shortens the view window; the offset follows into it.
  port.setVerticalScrollRange(HRange(0, 500));
  QApplication::processEvents();
  EXPECT_EQ(port.verticalScrollRange(), HRange(0, 500));
  EXPECT_LE(port.visibleRectangle().bottom(), 500);
}
