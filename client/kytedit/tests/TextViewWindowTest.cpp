// The text view over a scripted controller: the window by request kind and allowed keys, the
// fill (error area, the last line end, retype), the cursor-position line, the map back with
// its type and home LT tests, the close and the system close, the disabled frame, the envelope
// and view submenus, the search and the find dialog.
#include "TextViewFixture.h"
#include "HelpEntriesCheck.h"

#include <kytedit/KytMWTextViewHandlers.h>

#include <testkit/RecordingObserver.h>

#include <haldenui/HButtons.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFont.h>
#include <haldenui/HMenu.h>
#include <haldenui/HMessageBox.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HToolBar.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

using kytedit_test::resourceText;
using kytedit_test::TextViewTest;

namespace {

using W = KytMWTextViewWindow;

// True if the frame has an accelerator for this key and these modifiers. The command 0 is a
// filler, as hasSameKeys is asked about the keys and not about the command they raise.
bool hasKeys(const HFrameWindow& frame, HKeyboardEvent::VirtualKey key, unsigned modifiers) {
  const HAccelerator keys(0, key, modifiers);
  for (const HAccelerator& a : frame.accelerators())
    if (a.hasSameKeys(keys))
      return true;
  return false;
}

// Each row opens a new window for one set of keys. The default button is the formatted one where
// it is offered, else reject, else close: retype with KytMActReject gives reject, and retype alone
// gives close.
TEST_F(TextViewTest, InitializeWindowFollowsTheRequestKindAndTheAllowedKeys) {
  struct Case {
    std::set<std::string> keys;
    bool reject, formatted;
    const char* defaultButton;
    bool tools;
  };
  const Case cases[] = {
      {{"KytMQEdit", "KytMActReject"}, true, true, "formatted", true},
      {{"KytMQEdit"}, false, true, "formatted", true},
      {{"KytMQRetype"}, false, false, "close", true},
      {{"KytMQRetype", "KytMActReject"}, true, false, "reject", true},
      {{"KytMQAuthorize", "KytMActReject"}, true, true, "formatted", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.keys.begin() + " " + std::to_string(c.keys.size()));
    // Text on the clipboard makes paste possible, so a disabled paste item must come from the
    // request kind and not from an empty clipboard.
    HClipboard().setText("pasted");
    controller_.keys = c.keys;
    W& w = open();
    EXPECT_EQ(w.rejectPushButton().isVisible(), c.reject);
    // A reject button that is not allowed is taken off the button canvas as well as hidden, so
    // that it leaves no gap in the row.
    EXPECT_EQ(w.rejectPushButton().parent() == &w.buttonCanvasControl(), c.reject);
    EXPECT_EQ(w.formattedLayoutButton().isVisible(), c.formatted);
    EXPECT_EQ(w.menuBar().menuItem(11200 + W::formattedItem).isEnabled(), c.formatted);
    EXPECT_TRUE(w.closePushButton().isVisible());
    const std::string byDefault = w.formattedLayoutButton().isDefault() ? "formatted"
                                  : w.closePushButton().isDefault()     ? "close"
                                  : w.rejectPushButton().isDefault()    ? "reject"
                                                                        : "none";
    EXPECT_EQ(byDefault, c.defaultButton);
    EXPECT_EQ(w.isEditingToolsRemoved(), !c.tools);
    EXPECT_EQ(w.editTools().isVisible(), c.tools);
    // Nothing is selected in the new window, so cut and copy are off, and so are their keys
    // Shift+Delete and Ctrl+Insert.
    EXPECT_FALSE(w.menuBar().menuItem(11200 + W::cutItem).isEnabled());
    EXPECT_FALSE(w.menuBar().menuItem(11200 + W::copyItem).isEnabled());
    EXPECT_FALSE(hasKeys(w, HKeyboardEvent::deleteKey, HAccelerator::shift));
    EXPECT_FALSE(hasKeys(w, HKeyboardEvent::insert, HAccelerator::ctrl));
    // Retype and authorize leave the area read-only: nothing to paste into.
    const bool paste = c.tools && c.formatted;
    EXPECT_EQ(w.menuBar().menuItem(11200 + W::pasteItem).isEnabled(), paste);
    // The paste key follows the menu item: present in the two rows with KytMQEdit, absent for
    // retype and authorize.
    EXPECT_EQ(hasKeys(w, HKeyboardEvent::insert, HAccelerator::shift), c.tools && c.keys.count("KytMQRetype") == 0);
    delete window_;
    // TearDown deletes window_ again, so it must not keep the old address after the last row.
    window_ = nullptr;
  }
}

TEST_F(TextViewTest, TheFillHidesTheErrorAreaOnceAndKeepsTheLastLineEnd) {
  W& w = open();
  EXPECT_FALSE(w.isErrorAreaShown());
  HMultiLineEdit* hiddenArea = &w.errorTextArea();
  // The body ends in a line end and gets a second one: 21 characters become 23, on four lines of
  // which the last two are empty.
  EXPECT_EQ(text().text().std(), ":20:REF1\r\n:23B:CRED\r\n\r\n");
  EXPECT_EQ(text().numberOfLines(), 4u);
  EXPECT_TRUE(w.isInitialized());
  EXPECT_FALSE(text().isReadOnly());

  // Filling again without an error must leave the same area object in place, still hidden.
  w.checkErrorMessage();
  EXPECT_EQ(&w.errorTextArea(), hiddenArea);
  EXPECT_FALSE(w.isErrorAreaShown());

  // A body without a line end at its close is shown unchanged, while one that is just CR LF is
  // doubled.
  for (const char* body : {"X", "\r\n", ":20:A"}) {
    SCOPED_TRACE(body);
    controller_.messageBody = body;
    w.checkErrorMessage();
    const std::string shown = text().text().std();
    EXPECT_EQ(shown, std::string(body) == "\r\n" ? "\r\n\r\n" : body);
  }
}

TEST_F(TextViewTest, AMappingErrorShowsTheErrorAreaAndPutsTheCursorAtTheError) {
  struct Case {
    unsigned long offset, cursor;
  };
  // The error offset counts from 1 and the cursor from 0: 14 gives 13, and 1 gives 0. Offset 0
  // also gives 0, where a plain subtraction on an unsigned value would wrap.
  for (const Case& c : {Case{14, 13}, Case{1, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.offset);
    // The error is scripted before open, because the window reads it while it is being filled.
    controller_.error = "Field 23B: bad code";
    controller_.errorOffset = c.offset;
    W& w = open();
    EXPECT_TRUE(w.isErrorAreaShown());
    EXPECT_EQ(w.errorTextArea().text().std(), "Field 23B: bad code");
    EXPECT_TRUE(w.errorTextArea().isReadOnly());
    EXPECT_EQ(text().cursorPosition(), c.cursor);
    delete window_;
    window_ = nullptr;
  }
}

TEST_F(TextViewTest, RetypeShowsItsOwnTextInBlueAndReadOnly) {
  controller_.keys = {"KytMQRetype"};
  open();
  // The message body is not shown at all in a retype; the area holds a text from the resources
  // instead.
  EXPECT_EQ(text().text(), resourceText(13602));
  EXPECT_TRUE(text().isReadOnly());
  EXPECT_EQ(text().foregroundColor(), HColor(HColor::blue));
  EXPECT_EQ(text().backgroundColor(), HColor(HColor::white));
}

TEST_F(TextViewTest, TheCursorLineIsRewrittenOnlyForANewOffsetOrAfterARefill) {
  W& w = open();
  EXPECT_EQ(w.cursorPositionLine().text().std(), "Line 1 Character 0 of 23");
  // The word "kept" is a marker: if it survives the update, the line was not rewritten.
  w.cursorPositionLine().setText("kept");
  w.updateCursorPositionField();
  EXPECT_EQ(w.cursorPositionLine().text().std(), "kept");
  text().setCursorPosition(12);
  w.updateCursorPositionField();
  EXPECT_EQ(w.cursorPositionLine().text().std(), "Line 2 Character 12 of 23");
  w.cursorPositionLine().setText("kept");
  // The cursor goes back to 0 and the line is updated there, so that the refill below meets an
  // offset already shown. The rewrite can then come only from the refill.
  text().setCursorPosition(0);
  w.updateCursorPositionField();
  w.cursorPositionLine().setText("kept");
  w.checkErrorMessage();
  EXPECT_EQ(w.cursorPositionLine().text().std(), "Line 1 Character 0 of 23");
}

// The room the line needs for its text wrapped at nine tenths of the canvas.
HSize cursorLineRoom(const W& w) {
  // The multiplication comes first, because 9 / 10 in whole numbers is 0. A canvas 605 wide gives
  // 544.
  const long width = w.client()->size().width() * 9 / 10;
  const HFont font = w.cursorPositionLine().font();
  const auto lines = font.textLines(w.cursorPositionLine().text().c_str(), static_cast<unsigned long>(width));
  // Height is the number of wrapped lines times the tallest character of the font, so it changes
  // with the font as well as with the width.
  return HSize(width, static_cast<long>(lines * font.maxCharHeight()));
}

TEST_F(TextViewTest, TheCursorLineKeepsRoomForItsTextAtNineTenthsOfTheCanvas) {
  W& w = open();
  text().setCursorPosition(5);
  w.updateCursorPositionField();
  EXPECT_EQ(w.cursorPositionLine().minimumSize(), cursorLineRoom(w));
  EXPECT_GT(w.cursorPositionLine().minimumSize().height(), 0);
  // A font so large that the text wraps: the next new offset makes the line taller.
  const HSize oneLine = w.cursorPositionLine().minimumSize();
  w.cursorPositionLine().setFont(HFont("Sans Serif", 60));
  // The new font alone is not enough here: the line is measured again at a new offset, so the
  // cursor has to move.
  text().setCursorPosition(12);
  w.updateCursorPositionField();
  EXPECT_EQ(w.cursorPositionLine().minimumSize(), cursorLineRoom(w));
  // Makes sure that the large font really wraps at the old width; otherwise the height check above
  // would pass without testing a wrapped text.
  EXPECT_GT(w.cursorPositionLine().font().textLines(w.cursorPositionLine().text().c_str(),
                                                    static_cast<unsigned long>(oneLine.width())), 1u);
  // A wider canvas: the line follows it at once, as much wider and wrapped at the width it shows
  // at; the same offset leaves it so, the next one sizes it at nine tenths of the canvas again.
  const HSize wrapped = w.cursorPositionLine().minimumSize();
  w.sizeTo(HSize(w.size().width() + 200, w.size().height()));
  testkit::processPending();
  const HSize widened = w.cursorPositionLine().minimumSize();
  // After a resize the line grows by the full 200 of the window, not by nine tenths of it, and
  // being wider it needs fewer lines.
  EXPECT_EQ(widened.width(), wrapped.width() + 200);
  EXPECT_LT(widened.height(), wrapped.height());
  w.updateCursorPositionField();
  EXPECT_EQ(w.cursorPositionLine().minimumSize(), widened);
  text().setCursorPosition(0);
  w.updateCursorPositionField();
  EXPECT_EQ(w.cursorPositionLine().minimumSize(), cursorLineRoom(w));
  // Measured anew, the line takes nine tenths of a canvas 200 wider, so it gains about 180 over
  // the width before the resize.
  EXPECT_GT(w.cursorPositionLine().minimumSize().width(), wrapped.width());
}

// The line is filled before the window is first shown, on a canvas of the toolkit's small default
// width: once shown it is as tall as its text needs at the width it shows at, one line here.
TEST_F(TextViewTest, TheCursorLineIsOneLineTallWhenTheWindowIsFirstShown) {
  W& w = open();
  // Showing and sizing may take several rounds of events, so the test waits up to ten seconds for
  // the real width before it measures.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.isVisible() && w.client()->size().width() > 300; }, 10000));
  testkit::processPending();
  const HFont font = w.cursorPositionLine().font();
  // A precondition: the text must fit on one line at the width shown, or the expected height of
  // one character row would be wrong.
  ASSERT_EQ(font.textLines(w.cursorPositionLine().text().c_str(),
                           static_cast<unsigned long>(w.cursorPositionLine().size().width())), 1u);
  EXPECT_EQ(w.cursorPositionLine().minimumSize().height(), static_cast<long>(font.maxCharHeight()));
}

TEST_F(TextViewTest, TheInfoAreaRestsOnTheEditorsIdleText) {
  W& w = open();
  EXPECT_EQ(w.infoAreaControl().stateText(HKzInfoArea::idleState), resourceText(30000));
}

TEST_F(TextViewTest, TypingMarksTheBodyChangedOnceAndCtrlFMapsItBack) {
  W& w = open();
  text().setFocus();
  // Offset 8 is the end of ":20:REF1", so the typed letter lands in front of the CR LF.
  text().setCursorPosition(8);
  QTest::keyClicks(text().widget(), "X");
  EXPECT_EQ(w.isChanged(), 1);
  // The change is reported once, although typing can raise more than one event.
  EXPECT_EQ(std::count(controller_.log.begin(), controller_.log.end(), "changed KytMPBody 1 1"), 1);
  controller_.log.clear();
  QTest::keyClick(text().widget(), Qt::Key_F, Qt::ControlModifier);
  // The order matters: the edited text is handed over first, then mapped, and the action follows
  // only a successful map. The text carries the extra line end that the fill had added.
  const std::vector<std::string> expected = {"setBody :20:REF1X\r\n:23B:CRED\r\n\r\n", "mapBodyFromNet", "action 20"};
  EXPECT_EQ(controller_.log, expected);
}

TEST_F(TextViewTest, SwitchingBackChecksTheTypeCategoryAndHomeLT) {
  struct Case {
    const char* name;
    HString recordedType, recordedCategory, recordedHomeLT;
    HString type, category, homeLT;
    int refusal;
  };
  // The first three strings are recorded when the window opens, the next three are what the
  // controller reports at the switch; refusal is the number of the expected message, or 0. A 574
  // may change to a type that begins with 574 only in category SWIFTC5. An empty recorded home LT
  // is not compared, so the first row passes although the controller reports one.
  const Case cases[] = {
      {"unchanged", "103", "SWIFTC1", "", "103", "SWIFTC1", "BANKBEBBAXXX", 0},
      {"574 to 574 in SWIFTC5", "574", "SWIFTC5", "", "574IRSLST", "SWIFTC5", "", 0},
      {"574 to 574 in another category", "574", "SWIFTC1", "", "574X", "SWIFTC1", "", 2042},
      {"574 to another type", "574", "SWIFTC5", "", "103", "SWIFTC5", "", 2042},
      {"another category", "103", "SWIFTC1", "", "103", "SWIFTC2", "", 2042},
      {"home LT changed", "103", "SWIFTC1", "BANKBEBBAXXX", "103", "SWIFTC1", "BANKDEFFXXXX", 2054},
      {"home LT kept", "103", "SWIFTC1", "BANKBEBBAXXX", "103", "SWIFTC1", "BANKBEBBAXXX", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller_.type = c.recordedType;
    controller_.category = c.recordedCategory;
    recordedHomeLT_ = c.recordedHomeLT;
    W& w = open();
    // Changed only now, with the window already open, so that its recorded values and the
    // controller's differ.
    controller_.type = c.type;
    controller_.category = c.category;
    controller_.homeLT = c.homeLT;
    controller_.log.clear();
    QString shown;
    if (c.refusal)
      testkit::answerMessageBox(HMessageBox::ok, &shown);
    w.switchToFormattedLayout(0);
    testkit::processPending();
    // An unchanged text is still mapped back.
    EXPECT_EQ(controller_.log.front(), "mapBodyFromNet");
    // A refused switch ends without the action, so the last entry tells the two outcomes apart.
    const bool accepted = controller_.log.back() == "action 20";
    EXPECT_EQ(accepted, c.refusal == 0);
    if (c.refusal) {
      EXPECT_EQ(shown.toStdString(), euText(c.refusal));
    }
    delete window_;
    window_ = nullptr;
  }
}

TEST_F(TextViewTest, ABodyThatDoesNotMapKeepsTheOperatorAtTheError) {
  W& w = open();
  controller_.mapFailure = "Line 2: field 23B is not allowed here";
  // Offset 11 becomes cursor 10, the first character of the second line.
  controller_.errorOffset = 11;
  controller_.log.clear();
  w.switchToFormattedLayout(2);
  // After a failed map neither the layout nor the action may follow; the chosen layout 2 is passed
  // on only in the second attempt, between the map and the action.
  EXPECT_EQ(controller_.log, std::vector<std::string>{"mapBodyFromNet"});
  EXPECT_TRUE(w.isErrorAreaShown());
  EXPECT_EQ(w.errorTextArea().text(), controller_.mapFailure);
  EXPECT_EQ(text().cursorPosition(), 10u);
  // With no failure scripted, the next mapBodyFromNet also clears the error left by the first
  // attempt.
  controller_.mapFailure = HString();
  controller_.log.clear();
  w.switchToFormattedLayout(2);
  EXPECT_EQ(controller_.log, (std::vector<std::string>{"mapBodyFromNet", "layout 2", "action 20"}));
}

TEST_F(TextViewTest, CloseCancelsAnUnchangedMessageAndAsksForAChangedOneAsTheProfileSays) {
  struct Case {
    const char* name;
    int changed;
    bool confirm;
    int answer;
    std::vector<std::string> expected;
  };
  // An answer of 0 means that no box may appear. "closing 1" and "closing 0" enclose every close,
  // refused or not, while the lock is taken only for a changed message and given back only when
  // the operator refuses. "changed  0 1" has two spaces because the part name is empty.
  const Case cases[] = {
      {"unchanged", 0, true, 0, {"closing 1", "action 3", "closing 0"}},
      {"changed, no confirmation", 1, false, 0, {"closing 1", "lock 1", "changed  0 1", "action 3", "closing 0"}},
      {"changed, confirmed", 1, true, HMessageBox::yes, {"closing 1", "lock 1", "changed  0 1", "action 3", "closing 0"}},
      {"changed, refused", 1, true, HMessageBox::no, {"closing 1", "lock 1", "lock 0", "closing 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller_.changed = c.changed;
    profile_.enableConfirmOnCancelLeave(c.confirm ? 1 : 0);
    open();
    controller_.log.clear();
    QString shown;
    // The answer is arranged before the key is pressed, as the box would otherwise wait for an
    // operator.
    if (c.answer)
      testkit::answerMessageBox(c.answer, &shown);
    QTest::keyClick(text().widget(), Qt::Key_F3);
    testkit::processPending();
    EXPECT_EQ(controller_.log, c.expected);
    // When no box is expected, shown stays empty, so an unexpected question is noticed too.
    EXPECT_EQ(shown.toStdString(), c.answer ? euText(2001) : "");
    delete window_;
    window_ = nullptr;
  }
}

TEST_F(TextViewTest, TheSystemCloseAlwaysAsksForAChangedMessageAndNeverClosesTheFrame) {
  controller_.changed = 1;
  controller_.keys.insert("KytMActCheckTemplate");
  // Confirmation is off in the profile, yet the system close still asks, with a text of its own,
  // 2014 and not 2001.
  profile_.enableConfirmOnCancelLeave(0);
  W& w = open();
  controller_.log.clear();
  QString shown;
  testkit::answerMessageBox(HMessageBox::no, &shown);
  w.closeRequested();
  testkit::processPending();
  EXPECT_EQ(shown.toStdString(), euText(2014));
  // Refusing leaves no trace in the log: unlike the close by key, this path does not announce the
  // closing or lock the windows.
  EXPECT_TRUE(controller_.log.empty());
  EXPECT_TRUE(w.isVisible());
  testkit::answerMessageBox(HMessageBox::yes);
  w.closeRequested();
  testkit::processPending();
  EXPECT_EQ(controller_.log, (std::vector<std::string>{"changed  0 1", "action 3"}));
  // Even after a yes the frame stays up; the controller has just been told the action.
  EXPECT_TRUE(w.isVisible());
}

TEST_F(TextViewTest, ADisabledFrameSwallowsCommandsKeysAndClose) {
  // The message counts as changed, so a close that got through would ask its question or leave
  // entries in the log.
  controller_.changed = 1;
  W& w = open();
  controller_.log.clear();
  w.disable();
  const HString before = text().text();
  // Typing, the menu, and direct calls to the close, switch, reject and system close are all
  // tried, because each enters the window by its own way and must be stopped there.
  QTest::keyClicks(text().widget(), "ABC");
  w.menuBar().chooseItem(11200 + W::formattedItem);
  w.confirmClose();
  w.switchToFormattedLayout(0);
  w.rejectClose();
  w.closeRequested();
  testkit::processPending();
  EXPECT_EQ(text().text(), before);
  EXPECT_TRUE(controller_.log.empty());
}

TEST_F(TextViewTest, RejectAsksForTheCommentAndTheRelatedData) {
  W& w = open();
  controller_.log.clear();
  QTest::mouseClick(w.rejectPushButton().widget(), Qt::LeftButton);
  // The comment is asked for before the related data opens. No user action is logged at this
  // point.
  EXPECT_EQ(controller_.log, (std::vector<std::string>{"comment 1", "relatedData"}));
}

// The menus raise their commands on the menu bar and the tool buttons on their tool bar, not
// on the frame: each must still reach its action.
TEST_F(TextViewTest, MenuItemsAndToolButtonsReachTheirActions) {
  // Set before open, so that the envelopes item is enabled when the menu is built.
  controller_.envelopes = true;
  W& w = open();
  controller_.log.clear();
  w.menuBar().chooseItem(11200 + W::relatedDataItem);
  w.menuBar().chooseItem(11200 + W::envelopesItem);
  EXPECT_EQ(controller_.log, (std::vector<std::string>{"relatedData", "envelopes"}));
  controller_.log.clear();
  w.menuBar().chooseItem(11200 + W::formattedItem);
  ASSERT_FALSE(controller_.log.empty());
  // Only the first entry is checked, as it is enough to show that the command arrived.
  EXPECT_EQ(controller_.log.front(), "mapBodyFromNet");
  // Confirms that there is no dialog yet, so the one found after the click comes from the tool
  // button.
  ASSERT_EQ(w.findDialogAddress(), nullptr);
  w.findTools().clickButton(11200 + W::findTool);
  ASSERT_NE(w.findDialogAddress(), nullptr);
  w.findDialogAddress()->close();
}

// Reads the submenus as an operator sees them and turns each item into a short text, so that the
// tests can compare whole menus.
class MenuTest : public TextViewTest {
protected:
  // The items of the submenu while it is shown.
  std::vector<HMenuItem> shown(unsigned long offset) {
    HSubmenu* submenu = window_->menuBar().submenu(11200 + offset);
    submenu->qmenu()->popup(QPoint(10, 10));
    testkit::processPending();
    std::vector<HMenuItem> items = submenu->items();
    submenu->qmenu()->close();
    testkit::processPending();
    return items;
  }
  // Ids are given relative to the window's 11200, with the marks behind them: item 11247, checked
  // and disabled, reads "47 checked disabled".
  static std::vector<std::string> describe(const std::vector<HMenuItem>& items) {
    std::vector<std::string> out;
    for (const HMenuItem& item : items)
      out.push_back(std::to_string(item.id() - 11200) + (item.isChecked() ? " checked" : "") +
                    (item.isEnabled() ? "" : " disabled"));
    return out;
  }
};

TEST_F(MenuTest, TheEnvelopesSubmenuOffersWhatTheKeysAllow) {
  struct Case {
    const char* name;
    bool actions;
    std::vector<KytMWTextViewEnvelopeEntry> entries;
    std::set<std::string> contained;
    std::vector<std::string> expected;
  };
  // The two flags of an entry say whether it may be added and whether it may be removed; which one
  // counts depends on whether the message contains it. In the second row S1 is absent but may not
  // be added, and S2 is present but may not be removed, so nothing is left and the single disabled
  // item 51 stands there. Once one entry can be used, the others are listed too, disabled.
  const Case cases[] = {
      {"actions off", false, {{"S1", "Sender", true, true}}, {}, {"51 disabled"}},
      {"nothing offered", true, {{"S1", "Sender", false, true}, {"S2", "Receiver", true, false}}, {"S2"}, {"51 disabled"}},
      {"add and remove", true, {{"S1", "Sender", true, false}, {"S2", "Receiver", false, true}}, {"S2"},
       {"46", "47 checked"}},
      {"one offered of two", true, {{"S1", "Sender", true, true}, {"S2", "Receiver", true, false}}, {"S2"},
       {"46", "47 checked disabled"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller_.envelopeActions = c.actions;
    controller_.entries = c.entries;
    controller_.contained = c.contained;
    open();
    EXPECT_EQ(describe(shown(W::envelopesMenu)), c.expected);
    delete window_;
    window_ = nullptr;
  }
}

TEST_F(MenuTest, ATemplateHasNoRelatedDataItem) {
  open();
  // The view menu normally begins with item 30; with the template key that item is gone and 31,
  // disabled, comes first.
  EXPECT_EQ(describe(shown(W::viewMenu)).front(), "30");
  delete window_;
  controller_.keys.insert("KytMActCheckTemplate");
  open();
  EXPECT_EQ(describe(shown(W::viewMenu)).front(), "31 disabled");
}

TEST_F(MenuTest, ToggledEnvelopesStayDisabledWhenTheOppositeIsNotAllowed) {
  controller_.keys = {"KytMQEdit", "KytMEnvAddS1"};
  // S1 may be added but not removed.
  controller_.entries = {{"S1", "Sender", true, false}};
  W& w = open();
  // The item that opens the envelope pages is disabled until the message has an envelope.
  EXPECT_FALSE(w.menuBar().menuItem(11200 + W::envelopesItem).isEnabled());
  w.addOrRemoveEnvelope(11200 + W::firstEnvelopeItem);
  const HMenuItem item = w.menuBar().menuItem(11200 + W::firstEnvelopeItem);
  EXPECT_TRUE(item.isChecked());
  EXPECT_FALSE(item.isEnabled());
  EXPECT_TRUE(w.menuBar().menuItem(11200 + W::envelopesItem).isEnabled());
  w.addOrRemoveEnvelope(11200 + W::firstEnvelopeItem);
  // The second toggle would have to remove S1, which is not allowed, so the last entry is still
  // the add.
  EXPECT_EQ(controller_.log.back(), "add S1");
}

TEST_F(TextViewTest, FindMovesTheCursorAndBringsTheHitIntoSight) {
  std::string body;
  for (int line = 0; line < 200; ++line)
    body += ":72:LINE" + std::to_string(line) + "\r\n";
  controller_.messageBody = HString(body);
  W& w = open();
  EXPECT_EQ(w.findString("line150", 'T', 1, 1), 1);
  EXPECT_EQ(text().cursorLine(), 150u);
  EXPECT_LE(text().topLine(), 150u);
  EXPECT_GT(text().topLine() + text().visibleLines(), 150u);
  // A search backward from the top has nothing in front of it, so it fails although the text
  // occurs, and the last found position becomes -1.
  EXPECT_EQ(w.findString("LINE3", 'T', 0, 1), 0);
  EXPECT_EQ(w.search().lastFoundPosition(), -1);
  w.indicateNotFound(1);
  EXPECT_EQ(w.infoAreaControl().shownText(), resourceText(14801));
  w.indicateNotFound(0);
  EXPECT_NE(w.infoAreaControl().shownText(), resourceText(14801));
}

TEST_F(TextViewTest, TheFindDialogIsMadeOnceAndAfterItsCloseMadeAnew) {
  W& w = open();
  w.startFindDialog();
  KytMWFindDialog* first = w.findDialogAddress();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->textView(), &w);
  EXPECT_EQ(first->id(), 11243u);
  first->setFindString("CRED");
  first->enableIgnoreCase(0);
  // Choosing the menu item while the dialog is open must bring back the same one, with the text
  // entered so far.
  w.menuBar().chooseItem(11200 + W::findItem);
  EXPECT_EQ(w.findDialogAddress(), first);
  first->find();
  // ":20:REF1" and its line end take ten characters and ":23B:" five more, so the hit is at 15.
  EXPECT_EQ(text().cursorPosition(), 15u);
  EXPECT_EQ(text().selectedText().std(), "CRED") << "the match is selected";
  first->find();
  EXPECT_EQ(w.infoAreaControl().shownText(), resourceText(14801));
  first->close();
  // The view lets go of the closed dialog once the pending events have run; before that its
  // address may still be set.
  testkit::processPending();
  EXPECT_EQ(w.findDialogAddress(), nullptr);
  w.startFindDialog();
  KytMWFindDialog* second = w.findDialogAddress();
  ASSERT_NE(second, nullptr);
  // The first dialog had ignore case switched off and a text entered; the new one starts from the
  // defaults and takes over neither.
  EXPECT_EQ(second->ignoreCase(), 1);
  EXPECT_EQ(second->findString().std(), "");
}

// The find dialog opens with its field focused, and its label reads without a mnemonic marker.
TEST_F(TextViewTest, TheFindDialogOpensReadyForTheSearchText) {
  W& w = open();
  w.show();
  testkit::processPending();
  w.startFindDialog();
  KytMWFindDialog* dialog = w.findDialogAddress();
  ASSERT_NE(dialog, nullptr);
  // Qt gives a widget the keyboard focus only in the active window, so the dialog is made active
  // before the focus is checked.
  QApplication::setActiveWindow(dialog->widget());
  testkit::processPending();
  EXPECT_TRUE(dialog->entryField().widget()->hasFocus());
  QTest::keyClicks(dialog->entryField().widget(), "CRED");
  EXPECT_EQ(dialog->entryField().text().std(), "CRED");
  const std::string label = dialog->labelControl().text().std();
  // Both marks are looked for, the toolkit's ~ and the & that Qt uses, since either would show up
  // as a stray character in the label.
  EXPECT_EQ(label.find('~'), std::string::npos) << label;
  EXPECT_EQ(label.find('&'), std::string::npos) << label;
  // Escape closes it as Cancel does.
  QTest::keyClick(dialog->entryField().widget(), Qt::Key_Escape);
  testkit::processPending();
  EXPECT_EQ(w.findDialogAddress(), nullptr);
}

TEST_F(TextViewTest, MinimizingAnnouncesItAndMinimizes) {
  W& w = open();
  testkit::RecordingObserver observer;
  w.addObserver(observer);
  w.minimize();
  testkit::processPending();
  // Observers are told under two ids, the view's own and that of the general controller window,
  // each exactly once.
  EXPECT_EQ(std::count(observer.ids.begin(), observer.ids.end(), std::string(W::minimizeEventId)), 1);
  EXPECT_EQ(std::count(observer.ids.begin(), observer.ids.end(), std::string(KytMWControllerWindow::minimizeEventId)), 1);
  EXPECT_TRUE(w.isMinimized());
  // The observer is local to the test and the window lives until TearDown, so it has to be taken
  // off before it goes out of scope.
  w.removeObserver(observer);
}

TEST_F(TextViewTest, TheStatusFontGoesBothWaysBetweenTheProfileAndTheInfoArea) {
  // Without notification the profile would not announce the new font and the info area could not
  // follow it.
  profile_.enableNotification();
  W& w = open();
  HFont large("Sans Serif", 15);
  profile_.setStatusFont(large);
  EXPECT_EQ(w.infoAreaControl().font().pointSize(), 15u);
  HFont small("Sans Serif", 7);
  // The way back: a font set on the info area itself is written to the profile.
  w.infoAreaControl().setFont(small);
  EXPECT_EQ(profile_.statusFont().pointSize(), 7u);
}

TEST_F(TextViewTest, TheTitleFollowsTheController) {
  W& w = open();
  EXPECT_EQ(w.title().objectText().std(), "MT 103 REF1");
  // The view text is the controller's "Edit" with a text from the resources added to it.
  EXPECT_EQ(w.title().viewText(), HString("Edit") + resourceText(14863));
}

} // namespace

namespace {

TEST_F(TextViewTest, TheControllersFactoryMakesTheTextViewOverTheController) {
  // A real controller takes the place of the scripted one here, and window_ stays null, so
  // TearDown does not touch this view.
  KytMWMessageProcessingController controller;
  controller.initializePart();
  controller.setTitleObjectText("MT 202 REF9");
  auto* view = dynamic_cast<KytMWTextViewWindow*>(controller.textViewFactory().create(owner_.get()));
  ASSERT_NE(view, nullptr);
  // The controller owns its text view and deletes it at its end.
  controller.setTextViewAvailable(view);
  EXPECT_EQ(view->id(), 11200u);
  // The factory makes the view but does not show it.
  EXPECT_FALSE(view->isVisible());
  view->setMessageProcessingController(&controller);
  ASSERT_NE(view->textViewController(), nullptr);
  EXPECT_EQ(view->findTitleObjectText().std(), "MT 202 REF9");
  controller.setTitleObjectText("MT 202 REF10");
  // The title changes without a further call on the view, so the view must have been listening to
  // the controller since it was attached.
  EXPECT_EQ(view->title().objectText().std(), "MT 202 REF10");
}

TEST_F(TextViewTest, EachHelpEntryIsDescribedByItsPanel) {
  W& w = open();
  // The four entries of the help menu are checked against the view's own panel for the keys help.
  kytedit_test::expectHelpEntriesDescribed(w, w.menuBar(), W::helpMenu,
                                           {W::helpIndexItem, W::generalHelpItem, W::helpOnHelpItem, W::keysHelpItem},
                                           KytMWTextViewHelpHandler::keysHelp);
}

} // namespace
