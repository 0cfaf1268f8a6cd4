// The settings notebook by the keyboard, as the operator meets it when it opens: the page keys
// from the window's first focus and Escape as Cancel. In the label display the keys go through
// the X server.
#include "ProfileViewFixture.h"

#include <haldenui/HButtons.h>
#include <haldenui/HNotebook.h>
#include <testkit/Display.h>

#include <QApplication>
#include <QTest>

namespace {

class ProfileViewWindowKeys : public ProfileViewTest {};

// Ctrl+Tab and Ctrl+PgDn turn to the next page, Ctrl+PgUp back, wherever the focus is in the
// window: at its first focus, and on a button below the notebook.
TEST_F(ProfileViewWindowKeys, ThePageKeysTurnThePagesFromTheWindowsFirstFocus) {
  V& v = open();
  HNotebook& book = v.notebook();
  ASSERT_TRUE(QTest::qWaitFor([&] { return v.widget()->isActiveWindow(); }, 5000));
  ASSERT_EQ(book.topPage(), v.pageId(V::viewPage));
  const struct {
    Qt::Key key;
    V::Page page;
  } turns[] = {{Qt::Key_Tab, V::printerPage}, {Qt::Key_PageDown, V::fontsPage}, {Qt::Key_PageUp, V::printerPage}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.key);
    EXPECT_EQ(testkit::display::pressKey(*v.widget(), turn.key, Qt::ControlModifier), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return book.topPage() == v.pageId(turn.page); }, 5000))
        << "the page did not turn from the focus in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
  }
  control<HPushButton>(V::oKPushButton).setFocus();
  EXPECT_EQ(testkit::display::pressKey(*v.widget(), Qt::Key_Tab, Qt::ControlModifier), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return book.topPage() == v.pageId(V::fontsPage); }, 5000))
      << "the page did not turn from the OK button";
}

// Escape anywhere in the window is Cancel: the window closes and the caller's profile keeps what
// was changed only in the working copy.
TEST_F(ProfileViewWindowKeys, EscapeClosesTheNotebookAsCancel) {
  caller.enableShowTitleUserid(0);
  V& v = open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return v.widget()->isActiveWindow(); }, 5000));
  click(V::showTitleUseridCheckBox);
  ASSERT_EQ(v.workingProfile().isShowTitleUserid(), 1);
  EXPECT_EQ(testkit::display::pressKey(*v.widget(), Qt::Key_Escape), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !isOpen(); }, 5000)) << "Escape left the notebook open";
  EXPECT_EQ(caller.isShowTitleUserid(), 0) << "Escape copied the working copy back";
}

} // namespace
