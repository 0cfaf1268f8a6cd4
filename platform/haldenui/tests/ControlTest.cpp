// Controls: entry fields, multi-line edits, list and combo boxes, check and radio buttons and
// spin buttons, driven as a user would.
#include "WindowFixture.h"

#include <haldenui/HButtons.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HHandler.h>
#include <haldenui/HListControls.h>
#include <haldenui/HMultiLineEdit.h>
#include <haldenui/HNumericSpinButton.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HTextControl.h>
#include <loomkit/HObserver.h>

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

namespace {

// Records the events of one notification id and ignores the rest. Tests compare the recorded
// vectors as a whole, so a missing, doubled or reordered announcement shows up as a mismatch.
class Counter : public HObserver {
public:
  explicit Counter(HNotificationId only) : only_(only) {}
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    // A control may announce other changes too; without this check they would land in the vectors
    // and break the exact comparisons.
    if (event.notificationId() != only_)
      return *this;
    ids.push_back(event.notificationId());
    // The data goes in together with the id, so data[i] belongs to ids[i]. For a list's selection
    // it is the index of the entry, 2 for the third.
    data.push_back(event.eventData().asLong());
    return *this;
  }
  std::vector<HNotificationId> ids;
  std::vector<long> data;

private:
  HNotificationId only_;
};

// Logs the ids of controls whose selection or Enter it hears. The two methods answer differently,
// which lets one object attached to a control and another attached to its owner show what is
// passed on and what stops.
class Selections : public HSelectHandler {
public:
  bool selected(HControlEvent& event) override {
    selectedIds.push_back(event.controlId());
    // False leaves the event unconsumed, so it travels on to the owner's handlers.
    return false;
  }
  bool enter(HControlEvent& event) override {
    enterIds.push_back(event.controlId());
    // True consumes the event, so a recorder on the owner must stay empty for Enter.
    return true;
  }
  std::vector<unsigned long> selectedIds;
  std::vector<unsigned long> enterIds;
};

} // namespace

// The steps build on one another: "abcde" becomes "aXYde" and then "aXYzde". Changing one step
// shifts the expectations of those after it.
TEST_F(WindowTest, EntryFieldLimitModesChangedFlagAndSelection) {
  auto* field = add<HEntryField>(50);
  activate();
  field->setFocus();
  // Typing stops at the limit: of the seven keys below, "f" and "g" have no effect.
  field->setLimit(5);
  QTest::keyClicks(field->widget(), "abcdefg");
  EXPECT_EQ(field->text(), HString("abcde"));
  EXPECT_TRUE(field->isChanged());
  field->resetChangedFlag();
  EXPECT_FALSE(field->isChanged());

  // Overtype replaces the character under the cursor; Insert switches back.
  field->setCursorPosition(1);
  // The field is full at five characters, but overtyping does not lengthen it. From position 1, X
  // and Y take the places of b and c.
  field->disableInsertMode();
  QTest::keyClicks(field->widget(), "XY");
  EXPECT_EQ(field->text(), HString("aXYde"));
  QTest::keyClick(field->widget(), Qt::Key_Insert);
  EXPECT_TRUE(field->isInsertMode());
  // Inserting "z" makes six characters, so the limit of 5 has to be raised first.
  field->setLimit(10);
  field->setCursorPosition(3);
  QTest::keyClicks(field->widget(), "z");
  EXPECT_EQ(field->text(), HString("aXYzde"));

  // Positions count from 0 and the end is exclusive: 1 to 3 covers the X at 1 and the Y at 2.
  field->selectRange(HRange(1, 3));
  EXPECT_TRUE(field->hasSelectedText());
  EXPECT_EQ(field->selectedText(), HString("XY"));
  EXPECT_EQ(field->selectedRange(), HRange(1, 3));
  // "XY" is still selected here. In a writable field the key would replace the selection, so the
  // unchanged text shows that neither typing nor replacing took place.
  field->enableReadOnly();
  QTest::keyClicks(field->widget(), "q");
  EXPECT_EQ(field->text(), HString("aXYzde"));
}

// Positions count both characters of a line end. "first" takes 0 to 4 and its line end 5 and 6, so
// "second" starts at 7.
TEST_F(WindowTest, MultiLineEditCountsInTextWithLineEnds) {
  auto* mle = add<HMultiLineEdit>(51);
  activate();
  mle->setText("first\r\nsecond\r\nthird");
  EXPECT_EQ(mle->text(), HString("first\r\nsecond\r\nthird"));
  EXPECT_EQ(mle->numberOfLines(), 3u);
  mle->setCursorPosition(9);  // "first\r\nse|cond"
  EXPECT_EQ(mle->cursorLine(), 1u);
  EXPECT_EQ(mle->cursorPosition(), 9u);
  // "second" starts at 7 and has six letters, which gives the exclusive end 13.
  mle->selectRange(HRange(7, 13));
  EXPECT_EQ(mle->selectedText(), HString("second"));
  EXPECT_EQ(mle->selectedRange(), HRange(7, 13));

  // Ignore tab: Tab leaves the edit instead of going into its text.
  auto* next = add<HEntryField>(52);
  canvas->addToCell(mle, 1, 1).addToCell(next, 1, 2);
  mle->enableIgnoreTab();
  mle->setFocus();
  // Focus may arrive only after events are processed. The test stops here if it does not, because
  // the Tab below would otherwise go to some other widget or to none.
  ASSERT_TRUE(waitFor([&] { return mle->hasFocus(); }));
  // The key goes to the widget that really has the focus, which need not be the control's outer
  // widget.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(next->hasFocus());
  // The text begins with "f", so 0 cannot mean a tab at the start; it is the answer for "not
  // found".
  EXPECT_EQ(mle->text().indexOf("\t"), 0u);
}

TEST_F(WindowTest, MultiLineEditScrollsByLines) {
  auto* mle = add<HMultiLineEdit>(53, HRectangle(HPoint(0, 0), HSize(200, 120)),
                                  HMultiLineEdit::defaultStyle() | HMultiLineEdit::verticalScroll);
  canvas->addToCell(mle, 1, 1);
  activate();
  std::string text;
  for (int line = 0; line < 100; ++line)
    text += "line " + std::to_string(line) + "\r\n";
  mle->setText(text.c_str());
  // The number of visible lines depends on the layout, so it is polled until it is positive.
  ASSERT_TRUE(waitFor([&] { return mle->visibleLines() > 0; }));
  const unsigned long visible = mle->visibleLines();
  EXPECT_LT(visible, 100u);
  EXPECT_EQ(mle->topLine(), 0u);
  mle->setTopLine(40);
  EXPECT_EQ(mle->topLine(), 40u);
  mle->setTopLine(0);
  EXPECT_EQ(mle->topLine(), 0u);
}

// First the program selects with notification off, which handlers hear and observers do not. Then
// notification is turned on, and a click and another selection by the program must each be
// announced once.
TEST_F(WindowTest, ListAndComboSelectionsReachHandlersOwnersAndObservers) {
  auto* list = add<HListBox>(60);
  auto* combo = add<HComboBox>(61, HRectangle(), HComboBox::defaultStyle() | HComboBox::readOnlyDropDownType);
  for (const char* text : {"alpha", "beta", "gamma"}) {
    list->addAsLast(text);
    combo->addAsLast(text);
  }
  EXPECT_EQ(combo->selection(), 0u);  // a read-only list shows its first entry
  Selections onControls, onCanvas;
  onControls.handleEventsFor(list);
  onCanvas.handleEventsFor(canvas.get());  // the owner hears what the control passes on
  Counter listEvents(HListBox::selectId), comboEvents(HBaseComboBox::selectId);
  list->addObserver(listEvents);
  combo->addObserver(comboEvents);
  activate();

  list->select(1);  // silent for observers: notification is off
  combo->select(2);
  EXPECT_TRUE(listEvents.ids.empty());
  EXPECT_TRUE(comboEvents.ids.empty());
  // Handlers hear a selection made by the program even while notification is off.
  EXPECT_EQ(onControls.selectedIds, std::vector<unsigned long>{60});
  // The list's own handler let its event go on to the owner; the combo box has none.
  EXPECT_EQ(onCanvas.selectedIds, (std::vector<unsigned long>{60, 61}));

  list->enableNotification();
  combo->enableNotification();
  auto* view = static_cast<QListWidget*>(list->widget());
  // A QListWidget takes its mouse events on the viewport, and visualItemRect() answers in the
  // viewport's coordinates, so both have to be used together. Item 2 is "gamma".
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualItemRect(view->item(2)).center());
  EXPECT_EQ(list->selection(), 2u);
  // One id and not two: the earlier select(1) is not announced late when notification is turned
  // on.
  EXPECT_EQ(listEvents.ids, std::vector<HNotificationId>{HListBox::selectId});
  EXPECT_EQ(listEvents.data, std::vector<long>{2});
  list->setFocus();
  ASSERT_TRUE(waitFor([&] { return list->hasFocus(); }));
  QTest::keyClick(list->widget(), Qt::Key_Return);
  EXPECT_EQ(onControls.enterIds, std::vector<unsigned long>{60});
  EXPECT_TRUE(onCanvas.enterIds.empty());  // consumed by the list's own handler

  // With notification on, a selection by the program is announced as well. The single id recorded
  // is this one, as select(2) above went unannounced.
  combo->select(0);
  EXPECT_EQ(comboEvents.ids, std::vector<HNotificationId>{HBaseComboBox::selectId});
  EXPECT_EQ(combo->text(), HString("alpha"));
  EXPECT_EQ(list->itemText(1), HString("beta"));
  list->remove(0);
  EXPECT_EQ(list->count(), 2u);
}

// A group starts at a button with the group style and runs up to the next one that has it. So a, b
// and c belong together, and the fourth button starts a group of its own.
TEST_F(WindowTest, RadioButtonsOfAGroupChooseOne) {
  auto* a = add<HRadioButton>(70, HRectangle(), HRadioButton::defaultStyle() | HWindow::group | HWindow::tabStop);
  auto* b = add<HRadioButton>(71);
  auto* c = add<HRadioButton>(72);
  auto* other = add<HRadioButton>(73, HRectangle(), HRadioButton::defaultStyle() | HWindow::group);
  unsigned long row = 1;
  for (HRadioButton* radio : {a, b, c, other}) {
    radio->setText("Choice");
    canvas->addToCell(radio, 1, row++);
  }
  // Selecting in one group must not clear the other, so both choices are made before the user's
  // input begins.
  other->select();
  a->select();
  EXPECT_EQ(a->selectedIndex(), 0u);
  activate();
  // The click lands near the left edge at half height, on the button's mark, even if the cell
  // makes the widget wider than its text.
  QTest::mouseClick(c->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(8, c->widget()->height() / 2));
  EXPECT_TRUE(c->isSelected());
  EXPECT_FALSE(a->isSelected());
  // The index belongs to the group: b is not selected itself, yet it answers 2, the place of c
  // counted from 0.
  EXPECT_EQ(b->selectedIndex(), 2u);
  EXPECT_TRUE(other->isSelected());  // another group keeps its choice
  // The arrow moves the focus and the choice within the group.
  c->setFocus();
  ASSERT_TRUE(waitFor([&] { return c->hasFocus(); }));
  // c is the last of its group, so Down wraps round to a and does not go on to the button in the
  // next row.
  QTest::keyClick(c->widget(), Qt::Key_Down);
  EXPECT_TRUE(a->isSelected());
  EXPECT_TRUE(other->isSelected());
}

// The value runs 5, 6, 5, 4, and the refused fourth step leaves it at 4. The start in the middle
// of 0 to 10 keeps the bounds from stopping a step.
TEST_F(WindowTest, SpinStepsAreOfferedToTheSpinHandlers) {
  auto* spin = add<HNumericSpinButton>(80);
  spin->setRange(HRange(0, 10));
  spin->spinTo(5);
  struct Spins : HSpinHandler {
    // The handler is asked before the value changes, and true refuses the step. The count grows
    // either way, so ups reaches 2 although the value rose once.
    bool arrowUp(HControlEvent&) override { ++ups; return refuseUp; }
    bool arrowDown(HControlEvent&) override { ++downs; return false; }
    bool spinEnded(HControlEvent&) override { ++ended; return false; }
    bool refuseUp = false;
    int ups = 0, downs = 0, ended = 0;
  } spins;
  spins.handleEventsFor(spin);
  activate();
  spin->setFocus();
  QTest::keyClick(spin->widget(), Qt::Key_Up);
  QTest::keyClick(spin->widget(), Qt::Key_Down);
  QTest::keyClick(spin->widget(), Qt::Key_Down);
  EXPECT_EQ(spin->value(), 4);
  spins.refuseUp = true;
  QTest::keyClick(spin->widget(), Qt::Key_Up);
  EXPECT_EQ(spin->value(), 4);
  EXPECT_EQ(spins.ups, 2);
  EXPECT_EQ(spins.downs, 2);
  // Four keys were pressed and one step was refused, which leaves three that end.
  EXPECT_EQ(spins.ended, 3);  // every step that happened ended
}

TEST_F(WindowTest, CheckBoxClicksAreAnnounced) {
  auto* box = add<HCheckBox>(90);
  box->setText("Only fields with data");
  canvas->addToCell(box, 1, 1);
  Counter events(HButton::buttonClickId);
  box->addObserver(events);
  // Observers hear nothing until notification is enabled, so this has to come before the click.
  box->enableNotification();
  activate();
  QTest::mouseClick(box->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(8, box->widget()->height() / 2));
  EXPECT_TRUE(box->isSelected());
  // Compared before deselect(), so the test makes no claim about whether a change by the program
  // is announced.
  EXPECT_EQ(events.ids, std::vector<HNotificationId>{HButton::buttonClickId});
  box->deselect();
  EXPECT_FALSE(box->isSelected());
}

TEST_F(WindowTest, AnEditableComboBoxHearsItsKeysAndEnterOnce) {
  auto* combo = add<HComboBox>(95);
  // The entry shares no beginning with the "940" typed below, so the text found at the end can
  // come only from the keys.
  combo->addAsLast("MT103");
  struct Keys : HKeyboardHandler {
    // False lets each character go on into the field; the text expected below depends on it.
    bool characterKeyPress(HKeyboardEvent&) override { ++characters; return false; }
    int characters = 0;
  } keys;
  keys.handleEventsFor(combo);
  Selections enters;
  enters.handleEventsFor(combo);
  activate();
  combo->setFocus();
  ASSERT_TRUE(waitFor([&] { return combo->hasFocus(); }));
  combo->setText("");
  // The keys go to whichever part of the combo box has the focus, while the handlers are attached
  // to the combo box itself.
  QTest::keyClicks(QApplication::focusWidget(), "940");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // One call for each of the three digits; the Return that follows is not counted as a character.
  EXPECT_EQ(keys.characters, 3);
  EXPECT_EQ(combo->text(), HString("940"));
  EXPECT_EQ(enters.enterIds, std::vector<unsigned long>{95});
}

// A combo box given a tall minimum size, as a list's room, keeps its field's height at the top of
// its cell, right under the label above it, where the toolkit had it in the middle of the room.
TEST_F(WindowTest, AComboBoxsFieldStandsAtTheTopOfItsCellUnderItsLabel) {
  auto* label = add<HStaticText>(98);
  label->setText("Message type:");
  auto* combo = add<HComboBox>(99);
  for (const char* text : {"101", "103", "202", "940"}) combo->addAsLast(text);
  // The width of 70 is a lower bound for the field, but the height of 100 is room in the cell and
  // must not stretch the field.
  combo->setMinimumSize(HSize(70, 100));
  canvas->addToCell(label, 1, 1);
  canvas->addToCell(combo, 1, 2);
  canvas->setRowHeight(2, 10, true);
  activate();
  QWidget& field = *combo->widget();
  // The layout has to settle before any geometry is read.
  testkit::processPending();
  EXPECT_GE(field.width(), 70);
  EXPECT_EQ(field.height(), field.sizeHint().height()) << "the field is as tall as a field";
  // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the first row below
  // the label. A label at 0 with height 20 has bottom 19; a field at 24 then stands 4 below it,
  // within the 10 allowed.
  EXPECT_LE(field.y() - (label->widget()->geometry().bottom() + 1), 10)
      << "the field stands under its label";
}

TEST_F(WindowTest, AnimatedButtonShowsItsBitmapsInTurn) {
  auto* button = add<HAnimatedButton>(96);
  button->setBitmaps(HResourceId(504), 5).setAnimationRate(20);
  button->startAnimation();
  EXPECT_TRUE(button->isAnimating());
  const unsigned long first = button->currentBitmap();
  // Waits for a different bitmap and not for the next one, since several steps may pass between
  // two looks.
  ASSERT_TRUE(waitFor([&] { return button->currentBitmap() != first; }));
  button->stopAnimation();
  EXPECT_FALSE(button->isAnimating());
  // Five bitmaps are numbered 0 to 4, and the number stays in that range after the animation
  // stops.
  EXPECT_LT(button->currentBitmap(), 5u);
}

// An activity indicator above a frame's client shows only while it runs: no still indicator,
// no empty bar in the frame.
TEST_F(WindowTest, AnActivityIndicatorShowsOnlyWhileItIsAnimated) {
  HFrameWindow shell(310, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(10, 10), HSize(300, 200)));
  HAnimatedButton indicator(97, &shell, &shell);
  indicator.setBitmaps(HResourceId(504), 5).setMinimumSize(HSize(25, 25));
  shell.addExtension(&indicator, HFrameWindow::aboveClient);
  shell.show();
  // Showing the indicator is not enough while it stands still: it takes both show() and a running
  // animation to make it visible.
  indicator.show();
  testkit::processPending();
  EXPECT_FALSE(indicator.widget()->isVisible()) << "still, it is not shown";
  indicator.startAnimation();
  testkit::processPending();
  EXPECT_TRUE(indicator.widget()->isVisible());
  indicator.stopAnimation();
  testkit::processPending();
  EXPECT_FALSE(indicator.widget()->isVisible());
  indicator.startAnimation().show();
  EXPECT_TRUE(indicator.widget()->isVisible());
  // Hiding is remembered apart from the animation, so stopping and starting again does not bring
  // the indicator back.
  indicator.hide();
  indicator.stopAnimation().startAnimation();
  EXPECT_FALSE(indicator.widget()->isVisible()) << "a hidden indicator stays hidden when it runs";
  indicator.stopAnimation();
  // Locals are destroyed in reverse order, the indicator before the frame, so it is taken out of
  // the frame's extensions while both still exist.
  shell.removeExtension(&indicator);
}

// A closed frame destroys its controls' widgets and the timer the button's widget owns; the
// button object may go later.
TEST_F(WindowTest, AnAnimatedButtonOutlivesItsClosedFrame) {
  HFrameWindow frame(300, HWindowSystem::desktopWindow(), nullptr);
  frame.setDestroyOnClose();
  // Held by pointer so that the test decides when the button object goes, here after its frame has
  // closed.
  auto button = std::make_unique<HAnimatedButton>(96, &frame, &frame);
  button->setBitmaps(HResourceId(504), 5).setAnimationRate(20);
  button->startAnimation();
  frame.show();
  frame.close();
  // Lets work that closing left to the event loop finish before the button is asked.
  testkit::processPending();
  EXPECT_FALSE(button->isAnimating());
  // Without its widget the button accepts both calls, but starting has no effect and it still
  // reports that it is not animating.
  button->stopAnimation().startAnimation();
  EXPECT_FALSE(button->isAnimating());
  button.reset();
}

TEST_F(WindowTest, AComboBoxLocatesAnItemByItsText) {
  auto* combo = add<HComboBox>(62);
  // "Outgoing" stands before "out" so that an exact and a prefix search for the same text give
  // different answers.
  for (const char* text : {"<All>", "<All active>", "Outgoing", "out"}) combo->addAsLast(text);
  struct Case {
    const char* text;
    bool caseSensitive;
    HBaseComboBox::SearchType type;
    unsigned long start;
    unsigned long found;
  };
  // The same value serves twice: as a start it means from the beginning, as a result it means no
  // entry matched.
  const unsigned long none = HBaseComboBox::notFound;
  // "OUT" without regard to case finds 3 as an exact match, since "Outgoing" is longer, but 2 as a
  // prefix. Starting at 3 finds 3, so the start entry itself is searched. An empty text matches
  // nothing.
  for (const Case& c : {Case{"<all active>", false, HBaseComboBox::exactMatch, none, 1},
                        Case{"<all active>", true, HBaseComboBox::exactMatch, none, none},
                        Case{"<ALL>", false, HBaseComboBox::exactMatch, none, 0},
                        Case{"OUT", false, HBaseComboBox::exactMatch, none, 3},
                        Case{"OUT", false, HBaseComboBox::prefix, none, 2},
                        Case{"OUT", false, HBaseComboBox::prefix, 3, 3},
                        Case{"active", true, HBaseComboBox::substring, none, 1},
                        Case{"", false, HBaseComboBox::exactMatch, none, none}}) {
    // Names the row in a failure message, as all rows share one expectation.
    SCOPED_TRACE(testing::Message() << c.text << " " << c.type << " from " << c.start);
    EXPECT_EQ(combo->locateText(c.text, c.caseSensitive, c.type, c.start), c.found);
  }
}

TEST_F(WindowTest, ControlsAreNamedByTheLabelInFrontOfThemAndTheLabelIsTheirBuddy) {
  // The order of the add calls matters: each label is made directly before the control it is to
  // name.
  auto* nameLabel = add<HStaticText>(80);
  // The tilde marks the access key and is left out of the accessible name; the push button's
  // "~Close" is treated alike.
  nameLabel->setText("~Name:");
  auto* name = add<HEntryField>(81);
  auto* typeLabel = add<HStaticText>(82);
  typeLabel->setText("Message type");
  auto* type = add<HComboBox>(83);
  auto* unlabelled = add<HListBox>(84);  // the label in front names the combination box only
  // With no label directly in front of it, the list takes its tooltip as its name.
  unlabelled->widget()->setToolTip("The messages of the function");
  auto* close = add<HPushButton>(85);
  close->setText("~Close");
  // It follows a push button and not a label, so that button's text must not become its name.
  auto* text = add<HMultiLineEdit>(86);
  activate();
  EXPECT_EQ(name->widget()->accessibleName(), "Name");
  EXPECT_EQ(static_cast<QLabel*>(nameLabel->widget())->buddy(), name->widget());
  EXPECT_EQ(type->widget()->accessibleName(), "Message type");
  EXPECT_EQ(unlabelled->widget()->accessibleName(), "The messages of the function");
  EXPECT_EQ(close->widget()->accessibleName(), "Close");
  EXPECT_TRUE(text->widget()->accessibleName().isEmpty()) << "no label and no tip: nothing made up";
  EXPECT_TRUE(QFontInfo(text->widget()->font()).fixedPitch()) << "a multi-line edit shows text in columns";
}
