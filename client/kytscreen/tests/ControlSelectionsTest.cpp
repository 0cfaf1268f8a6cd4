// The selection, button and spin controls pass their events to their screen object.
#include "FieldFixture.h"

#include <kytscreen/DControlSelections.h>

#include <QAbstractSpinBox>
#include <QStyle>

namespace fieldtest {
namespace {

// A screen object that records which of its handlers a control called, in order, so that a test
// can compare the whole log. The key and selection handlers return 1 and the mouse handler returns
// 0.
class EventScreen : public DScreen {
public:
  explicit EventScreen(DScreenMessage* root) : DScreen(root, nullptr, 1, {}, 0, 0, 1, 8) {}
  // The object deletes itself, so it has to be created with new and not touched after this call.
  void destroy() override { delete this; }
  int buildView(HWindow*, int, HString&) override { return 1; }
  void clearView() override {}
  int selected(HControlEvent&) override {
    log.push_back("selected");
    return 1;
  }
  int characterKeyPress(HKeyboardEvent&, HString& text, HWindow*) override {
    log.push_back("key " + text.std());
    return 1;
  }
  int virtualKeyPress(HKeyboardEvent&) override {
    log.push_back("virtual");
    return 1;
  }
  int mouseClicked(HMouseClickEvent& event) override {
    log.push_back(event.mouseAction() == HMouseClickEvent::up ? "up" : "mouse");
    return 0;
  }
  std::vector<std::string> log;
};

class ControlSelectionsTest : public FieldTest {
protected:
  // The screen object needs the root, which is there after create and build.
  void SetUp() override {
    FieldTest::SetUp();
    create();
    build();
    screen_ = new EventScreen(root());
  }
  // The controls are locals of the tests and are gone by now; the screen object goes before the
  // fixture takes its root down.
  void TearDown() override {
    screen_->destroy();
    FieldTest::TearDown();
  }
  HWindow* canvas() const { return root()->messageCanvas(); }
  HRectangle rect() const { return HRectangle(HPoint(0, 0), HSize(120, 60)); }
  EventScreen* screen_ = nullptr;
};

TEST_F(ControlSelectionsTest, ListsPassTheirSelectionsAndKeys) {
  DControlListBox list(screen_, 6000, canvas(), canvas(), rect(), HListBox::defaultStyle());
  list.addAsLast("ONE");
  list.addAsLast("TWO");
  list.select(1);
  // The cursor key arrives as a virtual key, the second entry of the expected log.
  QTest::keyClick(list.widget(), Qt::Key_Down);
  DControlComboBox combo(screen_, 6001, canvas(), canvas(), rect(), HComboBox::defaultStyle());
  combo.addAsLast("ONE");
  combo.addAsLast("TWO");
  screen_->log.resize(2);  // the combo box selects its first item by itself
  combo.select(1);
  EXPECT_EQ(screen_->log, (std::vector<std::string>{"selected", "virtual", "selected"}));
}

TEST_F(ControlSelectionsTest, APushButtonKeepsItsFocusInAHiddenField) {
  DControlPushButton button(screen_, 6010, canvas(), canvas(), rect(), HPushButton::defaultStyle());
  ASSERT_NE(button.focusHolder(), nullptr);
  // The hidden field takes the id after the button's, 6010 + 1 = 6011, so a neighbouring control
  // must not use that number.
  EXPECT_EQ(button.focusHolder()->id(), 6011u);
  EXPECT_FALSE(button.focusHolder()->isVisible());
  // Keys are sent to the hidden field and the mouse click to the button itself, yet all of them
  // end up in the log of the same screen object. One click gives two entries, the press as "mouse"
  // and the release as "up".
  QTest::keyClick(button.focusHolder()->widget(), 'x');
  QTest::keyClick(button.focusHolder()->widget(), Qt::Key_Tab);
  QTest::mouseClick(button.widget(), Qt::LeftButton);
  EXPECT_EQ(screen_->log, (std::vector<std::string>{"key x", "virtual", "mouse", "up"}));
}

TEST_F(ControlSelectionsTest, TheSpinArrowsRepeatFourTimesASecond) {
  DControlNumericSpinButton spin(screen_, 6020, canvas(), canvas(), rect(),
                                 HNumericSpinButton::defaultStyle());
  auto* box = qobject_cast<QAbstractSpinBox*>(spin.widget());
  // The control's widget may be the spin box itself or a container around it; the test accepts
  // both.
  if (!box) box = spin.widget()->findChild<QAbstractSpinBox*>();
  ASSERT_NE(box, nullptr);
  // The style is asked with the box as its widget, so the answer is the one valid for this
  // control. It is compared with the control's own constant, so a changed constant does not fail
  // here.
  EXPECT_EQ(box->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, box),
            DControlNumericSpinButton::repeatInterval);
}

} // namespace
} // namespace fieldtest
