// The entry field wrapper with a stub screen object: the character the object decided on is
// typed once and read after it, a character arriving while the object handles one is consumed,
// and the context menu's Paste reaches the length check.
#include "FieldFixture.h"

#include <kytscreen/DControlMultiLineEdit.h>

#include <haldenui/HClipboard.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

namespace fieldtest {
namespace {

// As the user chooses: the menu's exec answers the action.
void chooseFrom(QMenu* menu, QAction* action) {
  // Return on the active action closes the menu and lets its exec return that action, the way a
  // user's choice does.
  menu->setActiveAction(action);
  QTest::keyClick(menu, Qt::Key_Return);
}

// Logs each call together with the control's text at that moment, which shows whether the object
// was called before or after the edit. The flags upper and nested choose what happens while a
// character is handled.
class StubScreen : public DScreen {
public:
  explicit StubScreen(DScreenMessage* root) : DScreen(root, nullptr, 1, {}, 0, 0, 1, 8) {}
  void destroy() override { delete this; }
  int buildView(HWindow*, int, HString&) override { return 1; }
  void clearView() override {}
  int characterKeyPress(HKeyboardEvent&, HString& text, HWindow* control) override {
    log.push_back("key " + text.std());
    // The flag is cleared before the second key is sent, so a 'z' that did get through would be
    // logged once and not start an endless recursion.
    if (nested) {
      nested = false;
      QTest::keyClick(control->widget(), 'z');
    }
    // The text is passed by reference: what stands in it on return is what the control types.
    if (upper) text.upperCase();
    return 0;
  }
  // Logs the text through the control pointer, which must therefore be set before a test types
  // anything.
  int readData(int&, int final) override {
    log.push_back("read " + std::to_string(final) + " " + control->text().std());
    return 1;
  }
  void characterKeyPressCompleted() override { log.push_back("completed"); }
  // The entry holds the source, the text before the edit and the text after it, as in "length 2
  // AB\r\nCD ABCD".
  void lengthCheck(int source, const HString& before) override {
    log.push_back("length " + std::to_string(source) + " " + before.std() + " " +
                  control->text().std());
  }
  std::vector<std::string> log;
  bool upper = false;
  bool nested = false;
  // Not owned. SetUp points it at the entry field; the multi-line test points it at its own edit.
  HTextControl* control = nullptr;
};

class ControlWrapperTest : public FieldTest {
protected:
  void SetUp() override {
    FieldTest::SetUp();
    create();
    build();
    screen_ = new StubScreen(root());
    control_ = std::make_unique<DControlEntryField>(screen_, 5000, root()->messageCanvas(),
                                                    root()->messageCanvas(),
                                                    HRectangle(HPoint(0, 0), HSize(200, 20)),
                                                    HEntryField::defaultStyle());
    screen_->control = control_.get();
  }
  // The control holds a pointer to the screen object, so it goes first; the fixture with the root
  // and its canvas goes last.
  void TearDown() override {
    control_.reset();
    screen_->destroy();
    FieldTest::TearDown();
  }
  StubScreen* screen_ = nullptr;
  std::unique_ptr<DControlEntryField> control_;
};

TEST_F(ControlWrapperTest, TheChangedCharacterIsTypedOnceAndReadAfterIt) {
  screen_->upper = true;
  QTest::keyClick(control_->widget(), 'k');
  EXPECT_EQ(control_->text(), "K");
  // A single "key" entry shows that the replaced 'K' did not come back to the object as a new key.
  // "read 0 K" shows that the read follows the typing.
  EXPECT_EQ(screen_->log, (std::vector<std::string>{"key k", "read 0 K", "completed"}));
}

TEST_F(ControlWrapperTest, ACharacterWhileTheObjectIsBusyIsConsumed) {
  // While the object handles 'a' it sends 'z' to the same control. That 'z' shows up neither in
  // the text nor in the log, and the busy flag is back at 0 afterwards.
  screen_->nested = true;
  QTest::keyClick(control_->widget(), 'a');
  EXPECT_EQ(control_->text(), "a");
  EXPECT_EQ(screen_->log, (std::vector<std::string>{"key a", "read 0 a", "completed"}));
  EXPECT_EQ(control_->busy(), 0);
}

TEST_F(ControlWrapperTest, EnterUpAndDownNeverReachTheObject) {
  control_->setText("AB");
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Up, Qt::Key_Down})
    QTest::keyClick(control_->widget(), k);
  EXPECT_EQ(control_->text(), "AB");
  EXPECT_TRUE(screen_->log.empty());
}

TEST_F(ControlWrapperTest, TheContextMenusPasteReachesTheLengthCheck) {
  control_->setText("AB");
  HClipboard().setText("123");
  // The menu's exec blocks inside the sendEvent below, so the choice is scheduled beforehand and
  // runs in the menu's own event loop.
  QTimer::singleShot(0, [] {
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // Paste is recognised by the shortcut at the end of its text, which does not depend on the
    // language of the label.
    for (QAction* action : menu->actions())
      if (action->text().endsWith(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
        chooseFrom(menu, action);
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          control_->widget()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(control_->widget(), &event);
  EXPECT_EQ(control_->lastMenuItem(), DControlEntryField::pasteItem);
  // An ASSERT, because the next line reads the first entry.
  ASSERT_EQ(screen_->log.size(), 1u);
  // Compares the 12 characters for source 1 (Paste) and the old text "AB". The rest, the text
  // after the paste, depends on where the caret stood and is left out.
  EXPECT_EQ(screen_->log[0].substr(0, 12), "length 1 AB ");
}

TEST_F(ControlWrapperTest, AMultiLineEditChecksLinesJoinedByDeleteAndTakesEnter) {
  DControlMultiLineEdit edit(screen_, 5001, root()->messageCanvas(), root()->messageCanvas(),
                             HRectangle(HPoint(0, 30), HSize(200, 60)),
                             HMultiLineEdit::defaultStyle());
  screen_->control = &edit;
  edit.setText("AB\r\nCD");
  QWidget* w = edit.widget();
  w->setFocus();
  // Ctrl+End and Home put the caret before "CD", so that Backspace removes the line break and not
  // a letter.
  QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(w, Qt::Key_Home);
  screen_->log.clear();
  QTest::keyClick(w, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "ABCD");
  // The caret still stands between "AB" and "CD", so Return splits the line again. It adds a read
  // to the log but no length check, unlike the Backspace, which is checked as source 2.
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_EQ(edit.text(), "AB\r\nCD");
  const std::vector<std::string> expected{"length 2 AB\r\nCD ABCD", "read 0 ABCD", "read 0 AB\r\nCD"};
  EXPECT_EQ(screen_->log, expected);
}

// The real entry field restores a context-menu paste that is too long.
TEST_F(FieldTest, AContextMenuPasteTooLongIsUndone) {
  create();
  build();
  DScreenEntryField* e = entry("SW72");
  e->setFocus();
  e->control()->setText("AB");
  // Nine characters are more than the eight that SW72 takes.
  HClipboard().setText("123456789");
  QTimer::singleShot(0, [] {
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions())
      if (action->text().endsWith(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
        chooseFrom(menu, action);
  });
  QWidget* w = e->control()->widget();
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(w, &event);
  EXPECT_EQ(e->control()->text(), "AB");
  // The text alone would also be "AB" if no menu had opened; the message box proves that the paste
  // was tried and refused.
  EXPECT_EQ(boxes, (std::vector<std::string>{"! " + text(2206).std()}));
}

} // namespace
} // namespace fieldtest
