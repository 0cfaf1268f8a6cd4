// The host related-data window over a real processing object with scripted screens, offscreen:
// its shape by the request kind, the clipboard entries, the close questions of the close button
// and of the system menu, saving, the push-button keys, help, the remembered rectangle and the
// envelope window brought forward when it closes.
#include "EditorWorkFixture.h"
#include "HelpEntriesCheck.h"

#include <kytedit/KytMWZantoDataViewHandlers.h>
#include <kytedit/KytMWZantoDataViewWindow.h>

#include <haldenui/HButtons.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>
#include <haldenui/HMessageBox.h>

#include <testkit/WindowTest.h>

#include <QMenu>
#include <QTest>

using namespace kytedit_test;

namespace {

using W = KytMWZantoDataViewWindow;

// Looks in the frame's accelerator table as it stands at the time of the call. It tells whether
// the shortcut is entered there, not whether its command runs.
bool hasKeys(const HFrameWindow& frame, HKeyboardEvent::VirtualKey key, unsigned modifiers) {
  const std::vector<HAccelerator>& table = frame.accelerators();
  return std::any_of(table.begin(), table.end(), [&](const HAccelerator& a) { return a.hasSameKeys({0, key, modifiers}); });
}

// Keeps events running until the condition holds, for 10 seconds at most, and returns false on a
// timeout. A condition that already holds ends the wait at once.
bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }

// A body window that counts the refreshes of its information lines.
class CountingBody : public KytMWFormattedViewWindow {
public:
  using KytMWFormattedViewWindow::KytMWFormattedViewWindow;
  // Only counts and does not call the base class, so a test can tell exactly how often a save
  // asked for the refresh.
  void fillMessageInfoLines() override { ++filled; }
  int filled = 0;
};

// An envelope window that records being brought forward.
class WaitingEnvelopes : public KytMWEnvelopeViewWindow {
public:
  using KytMWEnvelopeViewWindow::KytMWEnvelopeViewWindow;
  void setFocusToCurrentControl() override { ++focused; }
  int focused = 0;
};

class ZantoDataViewTest : public EditorWorkTest {
protected:
  // Confirmation is off from the start, so the close button asks nothing unless a test turns it on
  // through the profile.
  ZantoDataViewTest() {
    profile.enableConfirmOnCancelLeave(0);
    owner.show();
  }

  // A fresh controller of the request kind with its related-data window open.
  W& openFor(const char* kind) {
    // The set is replaced, not added to, because tests call this in a loop and each window must
    // see exactly one request kind.
    queue = HSet<HString>();
    queue.add(kind);
    open(body103, related0);
    controller().enableOpenZantoDataView(1);
    W* window = controller().zantoDataViewAvailable();
    EXPECT_NE(window, nullptr);
    // The guard follows the window opened last and turns null when that window is destroyed. The
    // returned reference must not be used after isOpen() has become false.
    guard = window->guard();
    return *window;
  }
  bool isOpen() const { return guard.get() != nullptr; }
  void change() { ASSERT_EQ(write("KytMPRelData", "MRDMREF", 1, "MREF2"), 1); }
  // Asks with an explicit nullptr, while other checks use the default argument. The disabled case
  // of the system close test relies on this form to see that the edit is still there.
  bool holdsEdit() { return controller().isZantoRelatedDataChanged(nullptr) != 0; }
  // A body window of the controller's own, disabled as the reject leaves it.
  CountingBody& lockedBody() {
    // Handed to the controller and never deleted by a test. Callers that want the body usable,
    // such as the save test, have to enable it again.
    auto* body = new CountingBody(3000, HWindowSystem::desktopWindow(), nullptr);
    controller().setFormattedViewAvailable(body);
    body->disable();
    return *body;
  }

  HWindow::Guard guard;
};

TEST_F(ZantoDataViewTest, TheRequestKindShapesTheSaveButtonTheClipboardAndTheFieldsShown) {
  const struct {
    const char* kind;
    // The four flags vary independently, so none can be derived from another: a retype allows
    // paste but not cut, and a dispatch allows saving although it starts with only the filled
    // fields shown.
    bool save, cut, paste, onlyWithData;
  } cases[] = {{"KytMQDisplay", false, false, false, true},
               {"KytMQDispatch", true, true, true, true},
               {"KytMQRetype", true, false, true, false},
               {"KytMQEdit", true, true, true, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.kind);
    W& w = openFor(k.kind);
    // Menu entries, tool buttons and push buttons are numbered as offsets from the window's own
    // id, so each lookup adds it.
    const unsigned long n = w.id();
    EXPECT_EQ(w.savePushButton().isEnabled(), k.save);
    EXPECT_EQ(w.savePushButton().isVisible(), k.save);
    EXPECT_EQ(w.menuBar().menuItem(n + W::cutItem).isEnabled(), k.cut);
    EXPECT_EQ(w.editTools().isButtonEnabled(n + W::cutTool), k.cut);
    // Each clipboard command can be reached by menu, tool button and keys. All three are checked
    // because they have to agree for the request kind; Shift+Delete is cut, Shift+Insert paste and
    // Ctrl+Insert copy.
    EXPECT_EQ(hasKeys(w, HKeyboardEvent::deleteKey, HAccelerator::shift), k.cut);
    EXPECT_EQ(w.menuBar().menuItem(n + W::pasteItem).isEnabled(), k.paste);
    EXPECT_EQ(w.editTools().isButtonEnabled(n + W::pasteTool), k.paste);
    EXPECT_EQ(hasKeys(w, HKeyboardEvent::insert, HAccelerator::shift), k.paste);
    EXPECT_TRUE(w.menuBar().menuItem(n + W::copyItem).isEnabled());
    EXPECT_TRUE(w.editTools().isButtonEnabled(n + W::copyTool));
    EXPECT_TRUE(hasKeys(w, HKeyboardEvent::insert, HAccelerator::ctrl));
    EXPECT_EQ(w.menuBar().menuItem(n + W::onlyFieldsWithDataItem).isChecked(), k.onlyWithData);
    EXPECT_EQ(controller().isZantoRelatedDataOnlyFieldsWithData(), k.onlyWithData);
    EXPECT_TRUE(w.isVisible());
  }
}

TEST_F(ZantoDataViewTest, DisplayAndDispatchShowOnlyCloseInTheFileMenuAndNoCutOrPasteWhileShown) {
  const struct {
    const char* kind;
    // Concerns the menus only while they are shown. A dispatch counts as view only here, although
    // the test above finds its cut and paste entries enabled before a menu is opened.
    bool viewOnly;
  } cases[] = {{"KytMQDisplay", true}, {"KytMQDispatch", true}, {"KytMQEdit", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.kind);
    W& w = openFor(k.kind);
    const unsigned long n = w.id();
    HSubmenu& file = *w.menuBar().submenu(n + W::fileMenu);
    HSubmenu& edit = *w.menuBar().submenu(n + W::editMenu);
    // Copies taken before the first showing, to be compared with the menus after both have been
    // hidden.
    const std::vector<HMenuItem> fileBefore = file.items();
    const std::vector<HMenuItem> editBefore = edit.items();
    for (HSubmenu* shown : {&file, &edit}) {
      // The real menu has to pop up, since the entries are adjusted for the showing and not when
      // the window is opened.
      shown->qmenu()->popup(QPoint(20, 20));
      ASSERT_TRUE(waitFor([&] { return shown->qmenu()->isVisible(); }));
      if (shown == &file) {
        EXPECT_EQ(file.hasItem(n + W::saveItem), !k.viewOnly);
        EXPECT_EQ(file.hasItem(n + W::saveSeparator), !k.viewOnly);
        EXPECT_TRUE(file.hasItem(n + W::closeItem));
      } else {
        // Outside the view-only kinds cut keeps the state it had before the showing. Index 0 takes
        // the first entry of the edit menu to be cut, so a new order of the entries needs a new
        // index here.
        EXPECT_EQ(edit.menuItem(n + W::cutItem).isEnabled(), !k.viewOnly && editBefore[0].isEnabled());
        EXPECT_EQ(edit.menuItem(n + W::pasteItem).isEnabled(), !k.viewOnly);
        EXPECT_TRUE(edit.menuItem(n + W::copyItem).isEnabled());
      }
      shown->qmenu()->hide();
    }
    // The next showing starts from the menu as it was.
    ASSERT_TRUE(waitFor([&] { return file.items() == fileBefore && edit.items() == editBefore; }));
  }
}

TEST_F(ZantoDataViewTest, InAnEditTheClipboardEntriesFollowTheScreen) {
  W& w = openFor("KytMQEdit");
  const unsigned long n = w.id();
  KytMWMessageProcessingNotification& screen = w.notification();
  const struct {
    const char* name;
    // Disabling and enabling are two separate calls, and both are made with 1; enabling is not the
    // disable call with 0.
    void (KytMWMessageProcessingNotification::*disable)(int);
    void (KytMWMessageProcessingNotification::*enable)(int);
    unsigned long item, tool;
  } cases[] = {
      {"cut", &KytMWMessageProcessingNotification::enableDisableCut, &KytMWMessageProcessingNotification::enableEnableCut,
       W::cutItem, W::cutTool},
      {"copy", &KytMWMessageProcessingNotification::enableDisableCopy,
       &KytMWMessageProcessingNotification::enableEnableCopy, W::copyItem, W::copyTool},
      {"paste", &KytMWMessageProcessingNotification::enableDisablePaste,
       &KytMWMessageProcessingNotification::enableEnablePaste, W::pasteItem, W::pasteTool}};
  // Each case enables, disables and enables again, so the disabled state is known to come from the
  // disable call whatever state the window opened with.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    (screen.*k.enable)(1);
    (screen.*k.disable)(1);
    EXPECT_FALSE(w.menuBar().menuItem(n + k.item).isEnabled());
    EXPECT_FALSE(w.editTools().isButtonEnabled(n + k.tool));
    (screen.*k.enable)(1);
    EXPECT_TRUE(w.menuBar().menuItem(n + k.item).isEnabled());
    EXPECT_TRUE(w.editTools().isButtonEnabled(n + k.tool));
  }
}

TEST_F(ZantoDataViewTest, TheCloseButtonAsksOnlyForChangedDataAndAsTheProfileSays) {
  const struct {
    const char* name;
    bool changed, confirm;
    int answer;  // 0: no question expected
    bool closes;
  } cases[] = {{"unchanged", false, true, 0, true},
               {"changed, confirmation off", true, false, 0, true},
               {"changed, Yes", true, true, HMessageBox::yes, true},
               {"changed, No", true, true, HMessageBox::no, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Set for every case, since the profile outlives the window and would carry the value of the
    // case before into this one.
    profile.enableConfirmOnCancelLeave(k.confirm ? 1 : 0);
    W& w = openFor("KytMQEdit");
    if (k.changed)
      change();
    QString question;
    // The answer is arranged before the click so that it is ready when the question appears.
    // Without a question the string stays empty, which the check below relies on.
    if (k.answer)
      testkit::answerMessageBox(k.answer, &question);
    w.closePushButton().click();
    testkit::processPending();
    EXPECT_EQ(question.isEmpty(), k.answer == 0) << question.toStdString();
    if (k.answer) {
      EXPECT_EQ(question.toStdString(), "The message has been changed. Leave it and lose the changes?");
    }
    // In the case that must stay open this holds at once and waits for nothing. The
    // processPending() before it gives a wrongful close the chance to show.
    ASSERT_TRUE(waitFor([&] { return isOpen() != k.closes; }));
    // Leaving throws the edits away: the data are those of the host message again.
    EXPECT_EQ(holdsEdit(), k.changed && !k.closes);
    EXPECT_EQ(controller().zantoDataViewAvailable() == nullptr, k.closes);
  }
}

TEST_F(ZantoDataViewTest, LeavingWhileTheRejectWaitsDropsItAndFreesTheBodyWindow) {
  W& w = openFor("KytMQEdit");
  CountingBody& body = lockedBody();
  // Together with the disabled body this sets up the waiting reject. Leaving has to undo both, or
  // the body window would stay locked with no reject left to free it.
  controller().enableAutomaticPopupOfCommentAfterReject(1);
  w.closePushButton().click();
  ASSERT_TRUE(waitFor([&] { return !isOpen(); }));
  EXPECT_FALSE(controller().isAutomaticPopupOfCommentAfterReject());
  EXPECT_TRUE(body.isEnabled());
  EXPECT_EQ(controller().messageProcessed(), KytMWMessageProcessingController::NoAction);
}

TEST_F(ZantoDataViewTest, TheSystemCloseClearsTheMarkDropsAPendingRejectOrStaysWhileDisabled) {
  const struct {
    const char* name;
    bool changed, disabled;
    // 0 means that no question is expected. That holds for the disabled case too, although its
    // data are changed.
    int answer;
    bool closes;
  } cases[] = {{"changed, Yes", true, false, HMessageBox::yes, true},
               {"changed, No", true, false, HMessageBox::no, false},
               {"unchanged", false, false, 0, true},
               {"disabled", true, true, 0, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    W& w = openFor("KytMQEdit");
    CountingBody& body = lockedBody();
    controller().enableAutomaticPopupOfCommentAfterReject(1);
    if (k.changed)
      change();
    if (k.disabled)
      w.disable();
    QString question;
    // The question is expected although the fixture has switched confirmation off: unlike the
    // close button, the system close does not go by that profile setting.
    if (k.answer)
      testkit::answerMessageBox(k.answer, &question);
    w.closeRequested();
    testkit::processPending();
    if (k.answer) {
      EXPECT_EQ(question.toStdString(), "The host related data have been changed. Close the window without saving them?");
    }
    ASSERT_TRUE(waitFor([&] { return isOpen() != k.closes; }));
    // The pending reject goes only if the window really closes. After No, or while the window is
    // disabled, both the reject and the lock on the body have to stay.
    EXPECT_EQ(controller().isAutomaticPopupOfCommentAfterReject(), !k.closes);
    EXPECT_EQ(body.isEnabled(), k.closes);
    // Yes keeps the data as edited; only the mark goes. A disabled window reads nothing.
    if (k.disabled)
      EXPECT_TRUE(holdsEdit());
    else
      EXPECT_EQ(controller().isZantoRelatedDataChanged(), k.changed && !k.closes);
  }
}

TEST_F(ZantoDataViewTest, SaveMapsTheDataIntoTheHostMessageRefreshesTheBodyAndCloses) {
  W& w = openFor("KytMQEdit");
  CountingBody& body = lockedBody();
  // Undoes the lock from lockedBody(), as no reject is pending in this test.
  body.enable();
  change();
  w.show();
  // F2 is sent to the save button itself, so the key has to work from a focused button and not
  // only from the client area.
  w.savePushButton().setFocus();
  QTest::keyClick(w.savePushButton().widget(), Qt::Key_F2);
  ASSERT_TRUE(waitFor([&] { return !isOpen(); }));
  EXPECT_NE(host.relatedData().std().find("MRDMREF=MREF2"), std::string::npos) << host.relatedData().std();
  // Exactly one refresh: none while the window was set up, and no second one when it closes after
  // the save.
  EXPECT_EQ(body.filled, 1);
  EXPECT_FALSE(controller().isZantoRelatedDataChanged());
}

TEST_F(ZantoDataViewTest, AFieldThatCannotBeReadKeepsTheWindowOpen) {
  W& w = openFor("KytMQEdit");
  // Has to be taken after openFor(), which creates the screen of this window; a pointer from an
  // earlier window would script the wrong one.
  ScriptedScreen* screen = ScriptedScreen::last;
  ASSERT_NE(screen, nullptr);
  change();
  // From here on reading the field fails, so the edit cannot be taken over. Save, close button and
  // system close are then tried in turn, and each has to leave the window open.
  screen->readDataResult = 0;
  for (HButton* button : {static_cast<HButton*>(&w.savePushButton()), static_cast<HButton*>(&w.closePushButton())})
    button->click();
  w.closeRequested();
  testkit::processPending();
  EXPECT_TRUE(isOpen());
  // The failure must not linger as a mark, or the next attempt would be refused even after the
  // field reads again.
  EXPECT_EQ(w.isReadCurrentControlFailed(), 0);
  EXPECT_EQ(host.relatedData().std().find("MREF2"), std::string::npos);
  // Once the field reads again the system menu closes the window.
  screen->readDataResult = 1;
  // Only this attempt gets as far as the question, because the data are still changed and the
  // field can now be read.
  testkit::answerMessageBox(HMessageBox::yes);
  w.closeRequested();
  ASSERT_TRUE(waitFor([&] { return !isOpen(); }));
}

TEST_F(ZantoDataViewTest, AltWithTheMnemonicClicksItsButtonInEitherCase) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    unsigned long button;
  } cases[] = {{Qt::Key_S, Qt::AltModifier, W::saveButton},
               {Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier, W::saveButton},
               {Qt::Key_C, Qt::AltModifier, W::closeButton},
               {Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier, W::closeButton},
               {Qt::Key_H, Qt::AltModifier, W::helpButton},
               {Qt::Key_H, Qt::AltModifier | Qt::ShiftModifier, W::helpButton}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.key) + (k.modifiers & Qt::ShiftModifier ? " upper" : " lower"));
    // A new window for each key, since save and close may take the window away.
    W& w = openFor("KytMQEdit");
    testkit::RecordingObserver clicks;
    // All three buttons are observed, so exactly one recorded click also shows that no other
    // button reacted.
    for (HPushButton* button : {&w.savePushButton(), &w.closePushButton(), &w.helpPushButton()})
      button->addObserver(clicks);
    // The key goes to the client area and not to a button, so the window itself has to find the
    // button for the mnemonic.
    QTest::keyClick(w.clientCanvas().widget(), k.key, k.modifiers);
    ASSERT_EQ(clicks.ids.size(), 1u);
    EXPECT_EQ(clicks.notifiers[0], static_cast<HStandardNotifier*>(testkit::findWindow(&w, w.id() + k.button)));
    // The observer is local to this turn and has to be detached from buttons that live on. If the
    // click closed the window, the buttons are gone and must not be touched.
    if (isOpen())
      for (HPushButton* button : {&w.savePushButton(), &w.closePushButton(), &w.helpPushButton()})
        button->removeObserver(clicks);
    testkit::processPending();
  }
  W& w = openFor("KytMQEdit");
  // No button has this mnemonic, so 0 reports that nothing was clicked.
  EXPECT_EQ(w.clickPushButton('x'), 0);
}

TEST_F(ZantoDataViewTest, HelpNamesTheKeysPanelAndSuppliesNoneForAMenuEntryWithout) {
  W& w = openFor("KytMQEdit");
  ASSERT_NE(w.helpWindow(), nullptr);
  w.menuBar().chooseItem(w.id() + W::keysHelpItem);
  EXPECT_EQ(w.helpWindow()->shownPanel(), KytMWZantoDataViewHelpHandler::keysHelp);
  HSubmenu& view = *w.menuBar().submenu(w.id() + W::viewMenu);
  // The changed entry has to be put back with setMenuItem() for the menu to take the help id of 0.
  view.setMenuItem(view.menuItem(w.id() + W::collapseItem).setHelpId(0));
  HHelpWindow::requestMenuHelp(view, w.id() + W::collapseItem);
  // The frame's own panel: no handler of this window put one of its own in.
  EXPECT_EQ(w.helpWindow()->shownPanel(), 12300u);
}

TEST_F(ZantoDataViewTest, TheRectangleIsRememberedButNotWhileMinimizedAndKeptForTheNextWindow) {
  W& w = openFor("KytMQEdit");
  const HRectangle normal(HPoint(40, 50), HSize(600, 380));
  w.moveSizeTo(normal);
  EXPECT_EQ(w.lastRectangle(), normal);
  testkit::RecordingObserver events;
  w.addObserver(events);
  auto minimizeAnnounced = [&] {
    return std::find(events.ids.begin(), events.ids.end(), std::string(W::minimizeEventId)) != events.ids.end();
  };
  w.minimize();
  // Checked before any events run: minimize() must not announce the event itself, so observers
  // find the frame already minimized when it arrives.
  EXPECT_FALSE(minimizeAnnounced()) << "the minimize event comes once the frame is minimized";
  testkit::processPending();
  EXPECT_TRUE(minimizeAnnounced());
  w.removeObserver(events);
  ASSERT_TRUE(waitFor([&] { return w.isMinimized(); }));
  // Both a tiny off-screen rectangle and an ordinary one are tried while minimized; neither may
  // replace the remembered 600 by 380 at (40, 50).
  w.moveSizeTo(HRectangle(HPoint(-1, -1), HSize(1, 1)));
  w.moveSizeTo(HRectangle(HPoint(5, 5), HSize(300, 200)));
  EXPECT_EQ(w.lastRectangle(), normal);
  w.closePushButton().click();
  ASSERT_TRUE(waitFor([&] { return !isOpen(); }));
  // Closing hands the remembered rectangle on, not the last one set, and the next window opens
  // with it.
  EXPECT_EQ(forFunction.mpMrdPos(), normal);
  W& next = openFor("KytMQEdit");
  EXPECT_EQ(next.rect(), normal);
}

TEST_F(ZantoDataViewTest, ClosingBringsAWaitingEnvelopeWindowForwardAndTheTitleFollowsTheController) {
  W& w = openFor("KytMQEdit");
  controller().setTitleObjectText("Message 103");
  EXPECT_EQ(w.title().objectText(), "Message 103");
  // The title has two parts: the controller supplies the object text, while the view text is the
  // window's own and stays fixed.
  EXPECT_EQ(w.title().viewText(), resourceText(14864));
  auto* envelopes = new WaitingEnvelopes(3100, HWindowSystem::desktopWindow(), nullptr);
  // The envelope window has to be known to the controller before the close, as it is the closing
  // that brings it forward, exactly once.
  controller().setEnvelopeViewAvailable(envelopes);
  controller().enableMessageBodyViewClosing(1);
  w.closePushButton().click();
  ASSERT_TRUE(waitFor([&] { return !isOpen(); }));
  EXPECT_EQ(envelopes->focused, 1);
}

TEST_F(ZantoDataViewTest, ADisabledWindowSwallowsItsCommandsAndTheToolBarsFollowTheProfile) {
  W& w = openFor("KytMQEdit");
  // Gives a save something to write. If the menu entry or F2 got through in spite of the disabled
  // window, MREF2 would turn up in the host message.
  change();
  w.disable();
  w.menuBar().chooseItem(w.id() + W::saveItem);
  QTest::keyClick(w.clientCanvas().widget(), Qt::Key_F2);
  testkit::processPending();
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(host.relatedData().std().find("MREF2"), std::string::npos);
  w.enable();

  // The profile is changed while the window is open, and the tool bars have to follow at once
  // without a new window.
  profile.setToolbarLocation(HToolBar::hidden);
  EXPECT_EQ(w.editTools().location(), HToolBar::hidden);
  EXPECT_EQ(w.viewTools().location(), HToolBar::hidden);
  profile.setToolbarLocation(HToolBar::aboveClient);
  EXPECT_EQ(w.viewTools().location(), HToolBar::aboveClient);
  EXPECT_EQ(w.viewTools().numberOfButtons(), 2u);
  profile.setToolBarButtonView(HToolBar::text);
  EXPECT_EQ(w.editTools().buttonView(), HToolBar::text);
  EXPECT_EQ(w.viewTools().buttonView(), HToolBar::text);
  profile.enableShowFlyoverLong(1);
  // The information area is an extension of the frame only while the long flyover texts are on,
  // and is taken off again with 0.
  EXPECT_TRUE(w.isExtension(&w.infoAreaControl()));
  profile.enableShowFlyoverLong(0);
  EXPECT_FALSE(w.isExtension(&w.infoAreaControl()));

  bool shown = false;
  // Arranged before the entry is chosen, because the product information is modal and has to be
  // closed from within its own event loop.
  testkit::whenModal([&](QWidget* info) {
    shown = true;
    info->close();
  });
  // This id is used as it stands, without the window's id added as for the other entries.
  w.menuBar().chooseItem(W::productInformationId);
  EXPECT_TRUE(shown);
}

TEST_F(ZantoDataViewTest, EachHelpEntryIsDescribedByItsPanel) {
  W& w = openFor("KytMQEdit");
  // The entries are given as plain offsets together with the window, and the keys panel is passed
  // separately as the one this window's own handler names.
  expectHelpEntriesDescribed(w, w.menuBar(), W::helpMenu,
                             {W::helpIndexItem, W::generalHelpItem, W::usingHelpItem, W::keysHelpItem},
                             KytMWZantoDataViewHelpHandler::keysHelp);
}

} // namespace
