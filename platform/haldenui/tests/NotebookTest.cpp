// Notebooks: tabs and page buttons, page handlers, user data in the page help event.
#include "WindowFixture.h"

#include <haldenui/HEntryField.h>
#include <haldenui/HNotebook.h>

#include <QKeySequence>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

namespace {

// Turns notebook pages by button, tab, keystroke and direct call, and checks the current page, the
// tabs and the events that reach a handler. The handler answers each event and keeps it in a
// vector, so a test can compare the whole history at its end. The first test attaches it before
// adding pages, because the expected history begins with the turn from 0 to the first page. The
// ids returned by addPage are the ones that topPage and the events report.
struct Pages : HPageHandler {
  bool help(HPageHelpEvent& event) override {
    helpPages.push_back(event.pageId());
    helpData.push_back(event.userData());
    return true;
  }
  // Returning true refuses the turn. The turn is recorded before the answer is given, so refused
  // turns are in the history too.
  bool pageSelected(HPageSelectEvent& event) override {
    turns.emplace_back(event.previousPageId(), event.pageId());
    return event.pageId() == refused;
  }
  std::vector<unsigned long> helpPages;
  std::vector<void*> helpData;
  std::vector<std::pair<unsigned long, unsigned long>> turns;
  // 0 means no page, as in topPage of an emptied notebook, so by default no turn is refused.
  unsigned long refused = 0;
};

} // namespace

TEST_F(WindowTest, ATablessPageIsReachedByThePageButtonsBehindTheTabBeforeIt) {
  activate();
  HNotebook book(300, canvas.get(), canvas.get(), HRectangle(HPoint(0, 0), HSize(380, 260)));
  Pages handler;
  handler.handleEventsFor(&book);
  HEntryField first(310, book.pageArea(), &book), second(311, book.pageArea(), &book),
      third(312, book.pageArea(), &book);
  const unsigned long general = book.addPage(&first, "~General", true, "Page 1 of 2");
  const unsigned long more = book.addPage(&second, "", false, "Page 2 of 2");
  // The third page has the second tab: pages 0, 1 and 2 map to tab 0, no tab and tab 1.
  const unsigned long fonts = book.addPage(&third, "Fonts");
  EXPECT_EQ(book.topPage(), general);
  EXPECT_EQ(book.tabBar()->count(), 2) << "only major pages have tabs";
  EXPECT_FALSE(book.hasMajorTab(more));

  auto* next = book.widget()->findChild<QToolButton*>("next page");
  auto* status = book.widget()->findChild<QLabel*>("status");
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(book.topPage(), more);
  EXPECT_EQ(book.tabBar()->currentIndex(), 0) << "the tab of the page before stays current";
  EXPECT_EQ(status->text(), "Page 2 of 2");
  // Visibility is polled, while the page and tab index are checked straight after the click.
  EXPECT_TRUE(waitFor([&] { return second.widget()->isVisible() && !first.widget()->isVisible(); }));
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(book.topPage(), fonts);
  EXPECT_EQ(book.tabBar()->currentIndex(), 1);
  EXPECT_FALSE(next->isEnabled());
  book.tabBar()->setCurrentIndex(0);
  EXPECT_EQ(book.topPage(), general) << "a tab turns to its own page, not to the tab-less one";

  // Set only now, since the click above had to reach the same page.
  handler.refused = fonts;
  EXPECT_FALSE(book.turnToPage(fonts));
  EXPECT_EQ(book.topPage(), general);
  EXPECT_EQ(book.tabBar()->currentIndex(), 0);
  // One pair for the first page added, two for the clicks, one for the tab and a last one for the
  // refused turn, after which general stayed on top.
  EXPECT_EQ(handler.turns, (std::vector<std::pair<unsigned long, unsigned long>>{
                               {0, general}, {general, more}, {more, fonts}, {fonts, general}, {general, fonts}}));
}

// Ctrl+Tab and Ctrl+PgDn turn to the next page from a field on the page, Ctrl+Shift+Tab and
// Ctrl+PgUp back; the first and last pages stay where they are.
TEST_F(WindowTest, ThePagesTurnByCtrlTabAndCtrlPageDownAndBackWithShiftOrPageUp) {
  activate();
  HNotebook book(300, canvas.get(), canvas.get(), HRectangle(HPoint(0, 0), HSize(380, 260)));
  HEntryField first(310, book.pageArea(), &book), second(311, book.pageArea(), &book),
      third(312, book.pageArea(), &book);
  const unsigned long pages[] = {book.addPage(&first, "~General"), book.addPage(&second, "~Keys"),
                                 book.addPage(&third, "~Fonts")};
  // page is the index expected after the step, not a page id. Steps build on each other: the third
  // starts on the last page and the sixth on the first, so neither moves. Qt reports Shift+Tab as
  // Key_Backtab.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int page;
  } steps[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
               {Qt::Key_PageDown, Qt::ControlModifier, 2},
               {Qt::Key_Tab, Qt::ControlModifier, 2},
               {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
               {Qt::Key_PageUp, Qt::ControlModifier, 0},
               {Qt::Key_PageUp, Qt::ControlModifier, 0}};
  HEntryField* fields[] = {&first, &second, &third};
  int at = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(QKeySequence(step.key | step.modifiers).toString().toStdString());
    // The key goes to the field of the page reached by the step before, which must hold the focus
    // first.
    QWidget* focus = fields[at]->widget();
    focus->setFocus();
    ASSERT_TRUE(waitFor([&] { return focus->hasFocus(); }));
    QTest::keyClick(focus, step.key, step.modifiers);
    EXPECT_EQ(book.topPage(), pages[step.page]);
    at = step.page;
  }
}

TEST_F(WindowTest, APagesUserDataArrivesInThePageHelpEvent) {
  activate();
  HNotebook book(300, canvas.get(), canvas.get(), HRectangle(HPoint(0, 0), HSize(380, 260)));
  Pages handler;
  handler.handleEventsFor(&book);
  HEntryField field(310, book.pageArea(), &book);
  int settings = 0;
  const unsigned long page = book.addPage(&field, "Settings");
  // The page carries the address of settings, and the help event is compared by that address; the
  // value is not read.
  book.setUserData(page, &settings);
  book.setAutoSize();
  field.setFocus();
  ASSERT_TRUE(waitFor([&] { return field.hasFocus(); }));
  QTest::keyClick(field.widget(), Qt::Key_F1);
  EXPECT_EQ(handler.helpPages, (std::vector<unsigned long>{page}));
  EXPECT_EQ(handler.helpData, (std::vector<void*>{&settings}));
  EXPECT_EQ(book.pageWindow(page), &field);
  book.removePage(page);
  EXPECT_EQ(book.numberOfPages(), 0u);
  EXPECT_EQ(book.topPage(), 0u);
}
