// The find dialog over a recording text view that searches a fixed text: the start choices (top
// and bottom only for the first search, the direction they force), a new text starting again,
// the not-found indication, the title, and the text view told of the dialog and of its close.
#include "EditorDialogFixture.h"

#include <kytedit/KytMWFindDialog.h>
#include <kytedit/KytMWTextViewSearch.h>

#include <haldenui/HButtons.h>
#include <haldenui/HEntryField.h>
#include <testkit/WaitFor.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// Drives the find dialog with mouse clicks and key strokes against a text view that logs the
// search requests and answers them from a fixed network text. The fixture connects the two, shows
// the dialog and closes it before the view is destroyed. A press of the find button arrives as
// findString, and its result of 1 or 0 is reflected in the flag the view then gets in
// indicateNotFound. The view's cursor carries the position from one find to the next, so the order
// of finds within a test matters. The last test builds a dialog for each owner position instead
// and checks where its frame lands.
class RecordingTextView : public KytMWFindDialogTextView {
public:
  int findString(const HString& text, char startMode, int direction, int ignoreCase) override {
    // One line per request, such as "T forward any case cred": the start mode as its letter, then
    // direction, case and text. A direction other than 1 is logged as backward.
    calls.push_back(std::string(1, startMode) + (direction == 1 ? " forward" : " backward") +
                    (ignoreCase == 1 ? " any case " : " same case ") + text.std());
    hit = search.find(networkText, cursor, text.std(), startMode, direction, ignoreCase);
    // A miss (-1) leaves the cursor at the last hit, while offset 0 still counts as found.
    if (hit >= 0)
      cursor = static_cast<unsigned long>(hit);
    return hit >= 0 ? 1 : 0;
  }
  void indicateNotFound(int flag) override { notFound.push_back(flag); }
  void messageTextSetFocus() override { ++focused; }
  void setFindDialogAddress(KytMWFindDialog* d) override { dialog = d; }
  HString findTitleObjectText() const override { return "MT 103"; }

  // The words sought start at offsets 4 (CRED1), 16 (CRED) and 27 (cred); the expected hits below
  // depend on these positions.
  std::string networkText = ":20:CRED1\r\n:23B:CRED\r\n:32A:cred\r\n";
  KytMWTextViewSearch search;
  unsigned long cursor = 0;
  long hit = -1;
  std::vector<std::string> calls;
  std::vector<int> notFound;
  int focused = 0;
  KytMWFindDialog* dialog = nullptr;
};

class FindDialogTest : public kytedit_test::DialogOwnerTest {
protected:
  void SetUp() override {
    DialogOwnerTest::SetUp();
    dialog_ = new KytMWFindDialog(11243, HWindowSystem::desktopWindow(), owner_.get());
    // The guard turns null once the dialog is destroyed, so it tells whether dialog_ may still be
    // used.
    guard_ = dialog_->guard();
    dialog_->enable();
    dialog_->enableNotification();
    dialog_->initializePart();
    dialog_->setTextView(&view_);
    dialog_->initialize();
    dialog_->show();
    testkit::processPending();
  }
  void TearDown() override {
    // A test may have closed the dialog already; dialog_ then points to a destroyed window and
    // must not be touched.
    if (guard_.get())
      dialog_->close();
    testkit::processPending();
    DialogOwnerTest::TearDown();
  }
  static void click(HWindow& control) { QTest::mouseClick(control.widget(), Qt::LeftButton); }
  void type(const char* text) {
    QWidget* entry = dialog_->entryField().widget();
    entry->setFocus();
    // Ctrl+A selects the old text so that the keys replace it; without it, typing CRED1 after cred
    // would give credCRED1.
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(entry, text);
  }
  void choose(HRadioButton& button) { click(button); }
  void find() { click(dialog_->findPushButton()); }

  RecordingTextView view_;
  KytMWFindDialog* dialog_ = nullptr;
  HWindow::Guard guard_;
};

TEST_F(FindDialogTest, StartsWithIgnoreCaseAtTheCursorAndAnEmptyText) {
  EXPECT_EQ(view_.dialog, dialog_);
  EXPECT_EQ(dialog_->ignoreCase(), 1);
  EXPECT_TRUE(dialog_->ignoreCaseCheckBox().isSelected());
  EXPECT_EQ(dialog_->reverseSearch(), 0);
  EXPECT_TRUE(dialog_->startAtCursorButton().isSelected());
  EXPECT_EQ(dialog_->findString().std(), "");
  EXPECT_EQ(dialog_->viewTitle(), kytedit_test::resourceText(14880));
  EXPECT_NE(dialog_->title().std().find("MT 103"), std::string::npos);
}

TEST_F(FindDialogTest, StartAtTopSearchesFromTheTopOnceAndANewTextStartsAgain) {
  choose(dialog_->startAtTopButton());
  type("cred");
  EXPECT_EQ(dialog_->findString().std(), "cred");
  find();
  find();
  type("CRED1");
  find();
  find();
  // T is sent only for the first find of each text; the repeat goes on from the cursor with C.
  const std::vector<std::string> expected = {"T forward any case cred", "C forward any case cred",
                                             "T forward any case CRED1", "C forward any case CRED1"};
  EXPECT_EQ(view_.calls, expected);
  // Ignoring case, cred is found at 4 and then at 16. CRED1 occurs only at 4, so its second find,
  // which starts from that hit, misses and gives the 1.
  EXPECT_EQ(view_.notFound, (std::vector<int>{0, 0, 0, 1}));
  EXPECT_EQ(view_.focused, 4);
}

TEST_F(FindDialogTest, StartAtBottomSearchesBackwardAndGreysTheDirectionUntilTheCursorIsChosen) {
  choose(dialog_->startAtBottomButton());
  EXPECT_EQ(dialog_->reverseSearch(), 1);
  EXPECT_TRUE(dialog_->reverseSearchCheckBox().isSelected());
  EXPECT_FALSE(dialog_->reverseSearchCheckBox().isEnabled());
  type("CRED");
  // The click toggles the box from its initial 1 to 0. With case respected, the lowercase cred at
  // 27 is passed over and the first hit from the bottom is 16.
  click(dialog_->ignoreCaseCheckBox());
  EXPECT_EQ(dialog_->ignoreCase(), 0);
  find();
  EXPECT_EQ(view_.hit, 16);
  find();
  EXPECT_EQ(view_.hit, 4);

  choose(dialog_->startAtCursorButton());
  EXPECT_TRUE(dialog_->reverseSearchCheckBox().isEnabled());
  // Choosing the cursor frees the direction box but keeps the backward direction that the bottom
  // choice had set.
  EXPECT_EQ(dialog_->reverseSearch(), 1);
  // Nothing matches before offset 4, so this third find is the one that reports 1.
  find();
  // No find follows this choice, which is why no T request is expected below.
  choose(dialog_->startAtTopButton());
  EXPECT_EQ(dialog_->reverseSearch(), 0);
  EXPECT_FALSE(dialog_->reverseSearchCheckBox().isSelected());
  EXPECT_FALSE(dialog_->reverseSearchCheckBox().isEnabled());
  const std::vector<std::string> expected = {"B backward same case CRED", "C backward same case CRED",
                                             "C backward same case CRED"};
  EXPECT_EQ(view_.calls, expected);
  EXPECT_EQ(view_.notFound, (std::vector<int>{0, 0, 1}));
}

TEST_F(FindDialogTest, TheCheckBoxesAndTheAttributesFollowEachOther) {
  dialog_->enableIgnoreCase(0).enableReverseSearch(1).setFindString("SW20");
  EXPECT_FALSE(dialog_->ignoreCaseCheckBox().isSelected());
  EXPECT_TRUE(dialog_->reverseSearchCheckBox().isSelected());
  EXPECT_EQ(dialog_->entryField().text().std(), "SW20");
  // The opposite way round from the setters above: a click on the box changes the attribute.
  click(dialog_->reverseSearchCheckBox());
  EXPECT_EQ(dialog_->reverseSearch(), 0);
}

TEST_F(FindDialogTest, InitializeForgetsAStartChoiceNotYetUsed) {
  choose(dialog_->startAtBottomButton());
  // SetUp has already run initialize once; this second call must drop the pending bottom choice.
  dialog_->initialize();
  EXPECT_EQ(dialog_->startAtTop(), 0);
  EXPECT_EQ(dialog_->startAtBottom(), 0);
}

TEST_F(FindDialogTest, CancelClosesTheDialogAndTheTextViewForgetsIt) {
  click(dialog_->cancelPushButton());
  testkit::processPending();
  EXPECT_EQ(view_.dialog, nullptr);
  EXPECT_EQ(guard_.get(), nullptr);
}

} // namespace

TEST_F(FindDialogTest, OpensBesideTheTextItSearchesInsideTheScreen) {
  // The fixture's dialog goes first, so that each case measures a newly built one; TearDown then
  // finds the guard null.
  dialog_->close();
  testkit::processPending();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* name;
    QRect owner;
    bool roomBeside;
  };
  // QRect::right() is left + width - 1, so in the second case a 300 wide owner starting at right()
  // - 309 ends 10 pixels short of the area's edge.
  const Case cases[] = {
      {"room on the right", QRect(area.left() + 10, area.top() + 10, 300, 200), true},
      {"room on the left only", QRect(area.right() - 309, area.top() + 10, 300, 200), true},
      {"room below only", QRect(area.left(), area.top(), area.width(), 200), true},
      {"the owner fills the screen", area, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner_->moveSizeTo(HRectangle(HPoint(c.owner.x(), c.owner.y()), HSize(c.owner.width(), c.owner.height())));
    // At a real display the window manager frames the moved owner a little later.
    ASSERT_TRUE(testkit::waitForSettledFrame(*owner_->widget()));
    auto* dialog = new KytMWFindDialog(11243, HWindowSystem::desktopWindow(), owner_.get());
    const HWindow::Guard guard = dialog->guard();
    dialog->enable();
    dialog->enableNotification();
    dialog->initializePart();
    dialog->setTextView(&view_);
    dialog->initialize();
    dialog->show();
    EXPECT_TRUE(testkit::waitForSettledFrame(*dialog->widget()));
    const QRect placed = dialog->widget()->frameGeometry();
    // When the owner fills the screen an overlap cannot be avoided, so only staying inside the
    // area is required.
    if (c.roomBeside) {
      EXPECT_FALSE(placed.intersects(owner_->widget()->frameGeometry()));
    }
    EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                       << placed.height() << " in " << area.width() << "x" << area.height();
    dialog->close();
    testkit::processPending();
    EXPECT_EQ(guard.get(), nullptr);
  }
}
