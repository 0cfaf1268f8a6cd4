// Handlers: who is asked first, what consuming means, keys changed on their way to the control,
// and the walks of Tab and the arrow keys.
#include "WindowFixture.h"

#include <haldenui/HButtons.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HHandler.h>
#include <haldenui/HTextControl.h>

#include <cctype>

namespace {

// Sends simulated keys and clicks to controls and checks which handlers are asked, in what order,
// and where the focus and the commands end up. A handler that returns false passes the event to
// the next one and finally to the control, while true ends the path there. Handlers record what
// they see in lists, which are compared whole so that a missing, extra or reordered call shows.
// Focus changes are waited for before keys that depend on them are sent.
class Named : public HKeyboardHandler {
public:
  Named(const char* name, std::vector<std::string>& log, bool consume) : name_(name), log_(log), consume_(consume) {}
  bool characterKeyPress(HKeyboardEvent&) override {
    log_.push_back(name_);
    return consume_;
  }

private:
  const char* name_;
  // Shared by several handlers, so one list shows the order among them. It is held by reference
  // and has to outlive them.
  std::vector<std::string>& log_;
  bool consume_;
};

// Passes typed letters on upper-cased, either as a changed character or by running the
// control's processing itself.
class UpperCase : public HKeyboardHandler {
public:
  explicit UpperCase(bool runDefaultItself) : runDefault_(runDefaultItself) {}
  // Both ways must put the upper-case letter into the control once. Characters that are not
  // lower-case letters, such as the 1 in "ab1c", are counted and passed on unchanged.
  bool characterKeyPress(HKeyboardEvent& event) override {
    ++calls;
    // The cast is needed because islower() and toupper() are undefined for negative values, which
    // a plain char can hold.
    if (!std::islower(static_cast<unsigned char>(event.character())))
      return false;
    event.setCharacter(static_cast<char>(std::toupper(static_cast<unsigned char>(event.character()))));
    // Returning false lets the event travel on with the character just written into it.
    if (!runDefault_)
      return false;
    event.window()->defaultProcedure(event);
    // The control has already processed the event, so it must be consumed here; passing it on
    // would enter the letter twice.
    return true;
  }
  int calls = 0;

private:
  bool runDefault_;
};

} // namespace

TEST_F(WindowTest, TheLastHandlerAttachedIsAskedFirstAndConsumingStops) {
  auto* field = add<HEntryField>(10);
  activate();
  std::vector<std::string> log;
  Named first("first", log, false), second("second", log, true), third("third", log, false);
  first.handleEventsFor(field);
  second.handleEventsFor(field);
  third.handleEventsFor(field);
  QTest::keyClick(field->widget(), Qt::Key_A);
  // The third handler was attached last and is asked first. The second consumes the key, so the
  // first is not asked.
  EXPECT_EQ(log, (std::vector<std::string>{"third", "second"}));
  EXPECT_EQ(field->text(), HString(""));  // consumed: the field never saw it

  log.clear();
  second.stopHandlingEventsFor(field);
  QTest::keyClick(field->widget(), Qt::Key_B);
  // With the second handler gone the chain reaches the first one. Neither consumes, so the letter
  // arrives in the field.
  EXPECT_EQ(log, (std::vector<std::string>{"third", "first"}));
  EXPECT_EQ(field->text(), HString("b"));

  // A handler that is destroyed leaves its windows.
  log.clear();
  {
    // It would consume the key and be asked first, so if it were still attached after this block,
    // the log below would differ.
    Named temporary("temporary", log, true);
    temporary.handleEventsFor(field);
  }
  QTest::keyClick(field->widget(), Qt::Key_C);
  EXPECT_EQ(log, (std::vector<std::string>{"third", "first"}));
}

TEST_F(WindowTest, AnUpperCasingHandlerReachesTheFieldOnce) {
  for (bool runDefaultItself : {false, true}) {
    SCOPED_TRACE(runDefaultItself ? "default processing run by the handler" : "changed character passed on");
    // Each pass gets a new field with its own id, so no text from the pass before is left in it.
    auto* field = add<HEntryField>(runDefaultItself ? 12 : 11);
    activate();
    field->setFocus();
    UpperCase handler(runDefaultItself);
    handler.handleEventsFor(field);
    QTest::keyClicks(field->widget(), "ab1c");
    EXPECT_EQ(field->text(), HString("AB1C"));
    // One call for each of the four characters typed. Together with the cursor at 4 this rules out
    // a letter that was handled or entered twice.
    EXPECT_EQ(handler.calls, 4);
    EXPECT_EQ(field->cursorPosition(), 4u);
  }
}

TEST_F(WindowTest, MainAndKeypadEnterAreTold) {
  auto* field = add<HEntryField>(13);
  struct Keys : HKeyboardHandler {
    bool virtualKeyPress(HKeyboardEvent& event) override {
      // A click with ShiftModifier also sends a press of the Shift key, which would otherwise add
      // an entry of its own.
      if (event.virtualKey() == HKeyboardEvent::shift)
        return false;  // the modifier's own press
      keys.push_back(event.virtualKey());
      shift.push_back(event.isShiftDown());
      return true;
    }
    std::vector<HKeyboardEvent::VirtualKey> keys;
    std::vector<bool> shift;
  } keys;
  keys.handleEventsFor(field);
  QTest::keyClick(field->widget(), Qt::Key_Return);
  QTest::keyClick(field->widget(), Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(field->widget(), Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(field->widget(), Qt::Key_F3);
  // The main Return key is reported as newLine and the one on the keypad as enter, so handlers can
  // tell them apart.
  EXPECT_EQ(keys.keys, (std::vector<HKeyboardEvent::VirtualKey>{HKeyboardEvent::newLine, HKeyboardEvent::enter,
                                                                HKeyboardEvent::up, HKeyboardEvent::f3}));
  EXPECT_EQ(keys.shift, (std::vector<bool>{false, false, true, false}));
}

TEST_F(WindowTest, TabWalksTabStopsInCreationOrderAndArrowsStayInTheGroup) {
  auto* one = add<HEntryField>(20);
  auto* label = add<HStaticText>(21);
  auto* two = add<HEntryField>(22);
  // The group style starts a new group here and the next one starts at after, so ok, cancel and
  // help form the group the arrow keys walk.
  auto* ok = add<HPushButton>(23, HRectangle(), HPushButton::defaultStyle() | HWindow::group);
  auto* cancel = add<HPushButton>(24);
  auto* help = add<HPushButton>(25, HRectangle(), HPushButton::defaultStyle() | HPushButton::noPointerFocus);
  auto* after = add<HEntryField>(26, HRectangle(), HEntryField::defaultStyle() | HWindow::group);
  HWindow* controls[] = {one, label, two, ok, cancel, help, after};
  for (unsigned long i = 0; i < 7; ++i)
    canvas->addToCell(controls[i], 1, i + 1);
  activate();
  one->setFocus();
  ASSERT_TRUE(waitFor([&] { return one->hasFocus(); }));
  auto focused = [] { return HWindow::windowFor(QApplication::focusWidget()); };
  std::vector<HWindow*> walk;
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walk.push_back(focused());
  }
  // Six presses starting from one: the label is no tab stop and is skipped, the next five visit
  // the remaining controls, and the last wraps round to the start.
  EXPECT_EQ(walk, (std::vector<HWindow*>{two, ok, cancel, help, after, one}));
  // A button without pointer focus is reached by the keys but keeps the focus where it was.
  QTest::mouseClick(help->widget(), Qt::LeftButton);
  EXPECT_TRUE(one->hasFocus());

  struct Case {
    HWindow* from;
    Qt::Key key;
    HWindow* to;
  };
  // Right and Down go forward, Left and Up go back. From ok, Left wraps to help instead of leaving
  // for the field before the group.
  const Case cases[] = {{ok, Qt::Key_Right, cancel}, {cancel, Qt::Key_Down, help},
                        {help, Qt::Key_Right, ok},   // wraps within the group
                        {ok, Qt::Key_Left, help},    {help, Qt::Key_Up, cancel}};
  for (const Case& c : cases) {
    // Each case sets its own starting point and does not depend on where the one before ended.
    c.from->setFocus();
    ASSERT_TRUE(waitFor([&] { return c.from->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), c.key);
    EXPECT_EQ(focused(), c.to) << "from " << c.from->id() << " with key " << c.key;
  }
}

TEST_F(WindowTest, ButtonCommandsGoToTheFrameAndEnterPressesTheDefault) {
  auto* field = add<HEntryField>(30);
  auto* ok = add<HPushButton>(31, HRectangle(), HPushButton::defaultStyle() | HPushButton::defaultButton);
  auto* cancel = add<HPushButton>(32);
  canvas->addToCell(field, 1, 1).addToCell(ok, 1, 2).addToCell(cancel, 1, 3);
  struct Commands : HCommandHandler {
    bool command(HCommandEvent& event) override {
      ids.push_back(event.commandId());
      sources.push_back(event.source());
      return true;
    }
    std::vector<unsigned long> ids;
    std::vector<HCommandEvent::Source> sources;
  } commands;
  // Attached to the frame and not to the buttons, so the test also shows that their commands
  // arrive there.
  commands.handleEventsFor(frame.get());
  activate();
  QTest::mouseClick(cancel->widget(), Qt::LeftButton);
  field->setFocus();
  ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
  QTest::keyClick(field->widget(), Qt::Key_Return);
  // First the click on cancel (32), then Return in the field, which presses the default button
  // (31).
  EXPECT_EQ(commands.ids, (std::vector<unsigned long>{32, 31}));
  EXPECT_EQ(commands.sources[0], HCommandEvent::pushButton);
  EXPECT_TRUE(ok->isDefault());
}

// Escape that no control takes presses the frame's cancel button, from a field as from the frame
// itself; with a modifier, or without a cancel button, it does nothing.
TEST_F(WindowTest, EscapePressesTheCancelButtonWhereverTheFocusIs) {
  auto* field = add<HEntryField>(50);
  auto* ok = add<HPushButton>(51, HRectangle(), HPushButton::defaultStyle() | HPushButton::defaultButton);
  auto* cancel = add<HPushButton>(52, HRectangle(), HPushButton::defaultStyle() | HPushButton::cancel);
  canvas->addToCell(field, 1, 1).addToCell(ok, 1, 2).addToCell(cancel, 1, 3);
  struct Commands : HCommandHandler {
    bool command(HCommandEvent& event) override {
      ids.push_back(event.commandId());
      return true;
    }
    std::vector<unsigned long> ids;
  } commands;
  commands.handleEventsFor(frame.get());
  activate();
  EXPECT_TRUE(cancel->isCancel());
  EXPECT_FALSE(ok->isCancel());
  field->setFocus();
  ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
  QTest::keyClick(field->widget(), Qt::Key_Escape);
  QTest::keyClick(field->widget(), Qt::Key_Escape, Qt::ShiftModifier);
  // Focuses the widget directly, because setFocus() on the frame would pass the focus on to the
  // control that last had it.
  frame->widget()->setFocus();
  ASSERT_TRUE(waitFor([&] { return frame->widget()->hasFocus(); }));
  QTest::keyClick(frame->widget(), Qt::Key_Escape);
  // Two entries for three presses: Escape from the field and Escape from the frame. The one with
  // Shift adds nothing.
  EXPECT_EQ(commands.ids, (std::vector<unsigned long>{52, 52}));
  cancel->disable();
  QTest::keyClick(frame->widget(), Qt::Key_Escape);
  EXPECT_EQ(commands.ids.size(), 2u) << "a disabled cancel button is not pressed";
}

// A frame disabled while a request runs has its focus in the same control once it is enabled
// again, and a frame given the focus passes it to the control that had it.
TEST_F(WindowTest, AFrameKeepsItsFocusedControlAcrossDisableAndSetFocus) {
  auto* first = add<HEntryField>(60);
  auto* second = add<HEntryField>(61);
  canvas->addToCell(first, 1, 1).addToCell(second, 1, 2);
  activate();
  // The second field is used so that a focus merely falling back to the first control would not
  // pass for a restored one.
  second->setFocus();
  ASSERT_TRUE(waitFor([&] { return second->hasFocus(); }));
  frame->disable();
  EXPECT_FALSE(second->hasFocus());
  frame->enable();
  EXPECT_TRUE(waitFor([&] { return second->hasFocus(); })) << "the focus did not come back";
  frame->setFocus();
  EXPECT_TRUE(second->hasFocus()) << "the frame took the focus from its control";
  EXPECT_EQ(QApplication::focusWidget(), second->widget());
}

TEST_F(WindowTest, MouseClicksReachTheHandlerInWindowCoordinates) {
  // The field stands away from the origin of its parent, so a position in the parent's coordinates
  // would not pass for one in its own.
  auto* field = add<HEntryField>(40, HRectangle(HPoint(5, 5), HSize(100, 30)));
  activate();
  struct Clicks : HMouseClickHandler {
    // Consumes the right button's events and passes on the left button's. The position is
    // overwritten each time, so it belongs to the latest event.
    bool mouseClicked(HMouseClickEvent& event) override {
      actions.push_back(event.mouseAction());
      buttons.push_back(event.mouseButton());
      at = event.mousePosition();
      return event.mouseButton() == HMouseClickEvent::button2;
    }
    std::vector<HMouseClickEvent::MouseAction> actions;
    std::vector<HMouseClickEvent::MouseButton> buttons;
    HPoint at;
  } clicks;
  clicks.handleEventsFor(field);
  QTest::mouseClick(field->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 9));
  // One click arrives as two events, the press and the release. The position stays (7, 9) as
  // clicked in the field, without the field's own offset.
  EXPECT_EQ(clicks.actions, (std::vector<HMouseClickEvent::MouseAction>{HMouseClickEvent::down, HMouseClickEvent::up}));
  EXPECT_EQ(clicks.at, HPoint(7, 9));
  QTest::mouseClick(field->widget(), Qt::RightButton);
  EXPECT_EQ(clicks.buttons.back(), HMouseClickEvent::button2);
}
