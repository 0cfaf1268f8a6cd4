// The body window's requests from its entries, buttons and keys: which user action reaches the
// controller, when nothing does, the close and delete questions, the check and its save-check
// file, the print entries.
#include "EditorWorkFixture.h"
#include "SaveCheckFile.h"
#include "HelpEntriesCheck.h"
#include "../../kytsvc/tests/NoModalBox.h"

#include <kytedit/KytEditMessageWindows.h>
#include <kytedit/KytMWFormattedViewHandlers.h>
#include <kytedit/KytMWFormattedViewWindow.h>

#include <haldenui/HButtons.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>
#include <haldenui/HMessageBox.h>
#include <kytprim/Literals.h>
#include <kytproc/KytAPIMessageWindows.h>

#include <testkit/WindowTest.h>

#include <QKeyEvent>
#include <QTest>

using namespace kytedit_test;
using W = KytMWFormattedViewWindow;
using C = KytMWMessageProcessingController;

namespace {

// The expected wording is looked up by its number, so the tests pin which message is shown and not
// how it is phrased.
std::string editorText(int number) { return getErrorMessage("kytmpeu_", number).std(); }

class FormattedViewRequestsTest : public EditorWorkTest {
protected:
  // The message's windows really locked and unlocked, as in the client.
  W& openWith(std::initializer_list<const char*> keys, std::initializer_list<std::string> envelopes = {}) {
    // Starts from an empty set, as several tests open a window per table row and the keys of the
    // row before must not carry over.
    queue = HSet<HString>();
    for (const char* key : keys)
      queue.add(key);
    open(body103, related0, envelopes);
    // Given to the processing object before the body window is opened, so that locking and
    // unlocking act on the windows from the start.
    processing().setWindowHandler(windows_);
    W& window = openBodyWindow();
    window.show();
    return window;
  }
  // Takes the offset from the window's id, as the W constants give it, and goes through the menu
  // bar, so the enabled state of window and entry has its part in the outcome.
  void choose(W& window, unsigned long item) { window.menuBar().chooseItem(window.id() + item); }
  bool entryEnabled(W& window, unsigned long item) { return window.menuBar().menuItem(window.id() + item).isEnabled(); }
  // The windows are unlocked and no request is running.
  static void expectIdle(W& window) {
    // Both are asked for because either alone would block the next request: a disabled window
    // swallows its commands, and a raised flag has the request passed over.
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(window.isUserActionProcessing(), 0);
  }

private:
  // A member, so the handler lives through the whole test body, during which the processing object
  // may call on it.
  KytEditMessageWindowHandler windows_;
};

TEST_F(FormattedViewRequestsTest, EachEntryPassesItsUserAction) {
  // One row per entry: the key that allows it, the entry and the action the controller must end up
  // with. KytMQEdit is added to each, as it gives the request kind.
  struct Case {
    const char* key;
    unsigned long item;
    C::UserAction action;
  } cases[] = {
      {"KytMActRouteToEdit", W::routeToEditItem, C::RouteToEdit},
      {"KytMActCopyToPrint", W::copyToPrintItem, C::CopyToPrint},
      {"KytMActMoveTo", W::moveToItem, C::MoveTo},
      {"KytMActAuthenticate", W::authenticateItem, C::Authenticate},
      {"KytMActMarkAsFailed", W::markAsFailedItem, C::MarkAsFailed},
      {"KytMActReplace", W::replaceItem, C::Replace},
      {"KytMActRequeue", W::requeueItem, C::Requeue},
      {"KytMActSave", W::saveItem, C::Save},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    W& window = openWith({"KytMQEdit", c.key});
    EXPECT_FALSE(kytsvctest::showsModalBox([&] { choose(window, c.item); }));
    EXPECT_EQ(controller().userAction(), c.action);
    // Only the flag is asked for. expectIdle() would also demand an enabled window, and whether a
    // passed action leaves the windows locked is not this test's concern.
    EXPECT_EQ(window.isUserActionProcessing(), 0);
    testkit::processPending();
  }
}

TEST_F(FormattedViewRequestsTest, NothingIsPassedWhileARequestRunsOrAnotherWindowWaits) {
  W& window = openWith({"KytMQEdit", "KytMActRouteToEdit", "KytMActPrint"}, {taggedEnvelope("EXTR")});
  // The flag is raised by hand to stand for a request under way; the choice that follows must
  // leave the controller's action untouched.
  window.enableUserActionProcessing(1);
  choose(window, W::routeToEditItem);
  EXPECT_EQ(controller().userAction(), C::NoAction) << "a second request while one runs";
  window.enableUserActionProcessing(0);
  // No real request ended here, so the test unlocks the windows itself. Still locked, the body
  // window would swallow the next choice, and the envelope window's part in it would not be seen.
  controller().lockMessageWindows(0);

  KytMWEnvelopeViewWindow& envelopes = openEnvelopeWindow();
  envelopes.show();
  // A disabled envelope window is how this test makes one that waits. The body window itself stays
  // enabled, so the refusal comes from the other window.
  envelopes.disable();
  choose(window, W::routeToEditItem);
  EXPECT_EQ(controller().userAction(), C::NoAction) << "the envelope window waits for a correction";
  expectIdle(window);
  // An abandoned print gives its entries back.
  choose(window, W::printItem);
  EXPECT_TRUE(entryEnabled(window, W::printItem));
  EXPECT_TRUE(entryEnabled(window, W::printTemplateItem));
  // The same entry passes once the envelope window is enabled, which shows that nothing else held
  // it back.
  envelopes.enable();
  choose(window, W::routeToEditItem);
  EXPECT_EQ(controller().userAction(), C::RouteToEdit);
}

TEST_F(FormattedViewRequestsTest, DeleteWithAWaitingWindowAsksNothingAndBringsItForward) {
  // With the profile's confirmation off, the lack of a question could be put down to the profile.
  // The end of the test rules that out: with no window waiting, the same entry does ask.
  profile.enableConfirmOnCancelLeave(0);
  W& window = openWith({"KytMQEdit"}, {taggedEnvelope("EXTR")});
  KytMWEnvelopeViewWindow& envelopes = openEnvelopeWindow();
  envelopes.show();
  envelopes.disable();
  for (unsigned long item : {W::deleteMessageItem, W::deleteByRoutingItem}) {
    EXPECT_FALSE(kytsvctest::showsModalBox([&] { choose(window, item); })) << item;
    EXPECT_EQ(controller().userAction(), C::NoAction);
    expectIdle(window);
  }
  envelopes.enable();
  // The answer must be arranged before the choice, since the box is modal and choose() returns
  // only when it has been answered.
  testkit::answerMessageBox(HMessageBox::yes);
  choose(window, W::deleteMessageItem);
  EXPECT_EQ(controller().userAction(), C::Delete);
}

TEST_F(FormattedViewRequestsTest, ThePrintEntriesComeBackAtOnceWhenThePrintStopsElseWithTheMessagePrinted) {
  // When the field is refused, the print stops and the entry is back at once. When the printout is
  // made, the entry stays off until the controller reports the message printed.
  for (const bool readFails : {true, false}) {
    SCOPED_TRACE(readFails ? "the field is refused" : "the printout is made");
    W& window = openWith({"KytMQEdit", "KytMActPrint"});
    // Opening the window sets this pointer to the screen made for it; it is checked because the
    // next line writes through it.
    ASSERT_NE(ScriptedScreen::last, nullptr);
    ScriptedScreen::last->readDataResult = readFails ? 0 : 1;
    EXPECT_FALSE(kytsvctest::showsModalBox([&] { choose(window, W::printItem); }));
    expectIdle(window);
    EXPECT_EQ(controller().isMessageToPrint(), readFails ? 0 : 1);
    // Expected enabled exactly when the read failed. In the other pass it becomes enabled only
    // through enableMessagePrinted(1) below.
    EXPECT_EQ(entryEnabled(window, W::printItem), readFails);
    EXPECT_TRUE(entryEnabled(window, W::printTemplateItem));
    EXPECT_EQ(window.isReadCurrentControlFailed(), 0) << "the next request reads again";
    controller().enableMessagePrinted(1);
    EXPECT_TRUE(entryEnabled(window, W::printItem));
    testkit::processPending();
  }
}

TEST_F(FormattedViewRequestsTest, SaveFollowsTheEntryOfTheMessageOrTheTemplate) {
  // The one save request looks at the entry that fits the message. KytMActSaveTemplate counts only
  // together with KytMActCheckTemplate, and KytMActSave only without it; a key of the wrong kind
  // passes nothing.
  struct Case {
    std::initializer_list<const char*> keys;
    C::UserAction action;
  } cases[] = {
      {{"KytMQEdit", "KytMActSave"}, C::Save},
      {{"KytMQEdit", "KytMActSaveTemplate"}, C::NoAction},
      {{"KytMQEdit", "KytMActCheckTemplate", "KytMActSaveTemplate"}, C::Save},
      {{"KytMQEdit", "KytMActCheckTemplate", "KytMActSave"}, C::NoAction},
  };
  for (const Case& c : cases) {
    W& window = openWith(c.keys);
    window.setUserAction(W::saveRequest);
    EXPECT_EQ(controller().userAction(), c.action) << *c.keys.begin() << " " << c.keys.size();
    // A refused save must leave the window ready for the next request. For a passed one the lock
    // is left open, as the controller has taken over.
    if (c.action == C::NoAction)
      expectIdle(window);
    testkit::processPending();
  }
}

TEST_F(FormattedViewRequestsTest, CancelAsksOnlyForAChangedMessageWithTheProfilesConfirmation) {
  // An answer of 0 means that no box may appear, and its text is then not looked at. In the rows,
  // result 1 goes with a Cancel passed to the controller, and 0 with a user who said no.
  struct Case {
    bool changed, confirm, forTemplate;
    int answer;
    int result;
    int text;
  } cases[] = {
      {false, true, false, 0, 1, 0},
      {true, false, false, 0, 1, 0},
      {true, true, false, HMessageBox::no, 0, 2001},
      {true, true, false, HMessageBox::yes, 1, 2001},
      {true, true, true, HMessageBox::yes, 1, 2014},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.changed) + std::to_string(c.confirm) + std::to_string(c.answer));
    // Set before the window is opened, so the setting is in place whenever the window reads it.
    profile.enableConfirmOnCancelLeave(c.confirm);
    W& window = c.forTemplate ? openWith({"KytMQEdit", "KytMActCheckTemplate"}) : openWith({"KytMQEdit"});
    if (c.changed)
      controller().enableMessageChanged(C::bodyPartName, 1, 0);
    QString text;
    // Neither of the expected values, so a confirmClose() that was not run cannot pass for an
    // answer.
    int result = -1;
    if (c.answer) {
      testkit::answerMessageBox(c.answer, &text);
      result = window.confirmClose();
      EXPECT_EQ(text.toStdString(), editorText(c.text));
    } else {
      EXPECT_FALSE(kytsvctest::showsModalBox([&] { result = window.confirmClose(); }));
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(controller().userAction(), c.result ? C::Cancel : C::NoAction);
    // A refused close must be undone completely: the lock, the running flag and the controller's
    // mark that the body view is closing.
    if (!c.result) {
      expectIdle(window);
      EXPECT_EQ(controller().isMessageBodyViewClosing(), false);
    }
    testkit::processPending();
  }
}

TEST_F(FormattedViewRequestsTest, DeleteAlwaysAsks) {
  // The profile's confirmation covers leaving a changed message, not deleting one: it is off here
  // and the messages are unchanged, yet each row expects its question, 2002 for a message and 2013
  // for a template.
  profile.enableConfirmOnCancelLeave(0);
  struct Case {
    std::initializer_list<const char*> keys;
    unsigned long item;
    int answer;
    C::UserAction action;
    int text;
  } cases[] = {
      {{"KytMQEdit"}, W::deleteMessageItem, HMessageBox::no, C::NoAction, 2002},
      {{"KytMQEdit"}, W::deleteMessageItem, HMessageBox::yes, C::Delete, 2002},
      {{"KytMQEdit"}, W::deleteByRoutingItem, HMessageBox::yes, C::DeleteByRouting, 2002},
      {{"KytMQEdit", "KytMActCheckTemplate"}, W::deleteTemplateItem, HMessageBox::no, C::NoAction, 2013},
  };
  for (const Case& c : cases) {
    W& window = openWith(c.keys);
    QString text;
    testkit::answerMessageBox(c.answer, &text);
    choose(window, c.item);
    EXPECT_EQ(text.toStdString(), editorText(c.text));
    EXPECT_EQ(controller().userAction(), c.action);
    if (c.action == C::NoAction)
      expectIdle(window);
    testkit::processPending();
  }
}

TEST_F(FormattedViewRequestsTest, RejectOpensOrShowsTheHostDataWindowAndPassesNothing) {
  W& window = openWith({"KytMQEdit", "KytMActReject"});
  // There must be no such window beforehand, or the one found after the click could not be
  // credited to the reject.
  ASSERT_EQ(controller().zantoDataViewAvailable(), nullptr);
  window.pushButton(W::rejectButton).click();
  EXPECT_EQ(controller().userAction(), C::NoAction);
  EXPECT_TRUE(controller().isAutomaticPopupOfCommentAfterReject());
  KytMWZantoDataViewWindow* related = controller().zantoDataViewAvailable();
  ASSERT_NE(related, nullptr) << "the reject asked for the host related data";
  EXPECT_FALSE(window.isEnabled()) << "the windows stay locked until the comment is done";

  // The second half repeats the reject with the window already there but hidden. The lock and the
  // popup mark are taken back first, so that what is found afterwards comes from the second
  // request.
  related->hide();
  controller().lockMessageWindows(0);
  controller().enableAutomaticPopupOfCommentAfterReject(0);
  window.setUserAction(W::rejectRequest);
  EXPECT_TRUE(related->isVisible());
  EXPECT_TRUE(related->isEnabled());
  EXPECT_TRUE(controller().isAutomaticPopupOfCommentAfterReject());
  EXPECT_EQ(controller().userAction(), C::NoAction);
  // No comment is entered in this test, so the lock that waits for one is released by hand.
  controller().lockMessageWindows(0);
  testkit::processPending();
}

TEST_F(FormattedViewRequestsTest, ADisabledEntryPassesNothingAndUnlocks) {
  W& window = openWith({"KytMQEdit"});
  ASSERT_FALSE(entryEnabled(window, W::acceptItem));
  // These requests come in without the menu, so the entry's state has to be looked at again on
  // this path. The reject is among them to show that a disabled one does not open the host data
  // window either.
  window.setUserAction(W::acceptRequest);
  window.setUserAction(W::routeToTelexRequest);
  window.setUserAction(W::rejectRequest);
  EXPECT_EQ(controller().userAction(), C::NoAction);
  EXPECT_EQ(controller().zantoDataViewAvailable(), nullptr);
  expectIdle(window);
}

TEST_F(FormattedViewRequestsTest, MnemonicLettersClickTheirButtons) {
  W& window = openWith({"KytMQEdit"});
  // The return value tells whether a button has the letter: 0 for q, which no button answers to,
  // and 1 for c, which clicks Cancel.
  EXPECT_EQ(window.clickPushButton('q'), 0);
  EXPECT_EQ(controller().userAction(), C::NoAction);
  EXPECT_EQ(window.clickPushButton('c'), 1);
  EXPECT_EQ(controller().userAction(), C::Cancel) << "the unchanged message is left without a question";
}

TEST_F(FormattedViewRequestsTest, ACorrectCheckShowsItsBoxAndRecordsTheNetworkText) {
  for (const bool forTemplate : {false, true}) {
    // Made anew in each pass, ahead of the window, so the record of the message is not mixed with
    // that of the template.
    SaveCheckFile file;
    W& window = forTemplate ? openWith({"KytMQEdit", "KytMActCheckTemplate"}) : openWith({"KytMQEdit", "KytMActCheck"});
    QString text;
    testkit::answerMessageBox(HMessageBox::ok, &text);
    choose(window, forTemplate ? W::checkTemplateItem : W::checkItem);
    EXPECT_EQ(text.toStdString(), editorText(forTemplate ? 2011 : 2006));
    expectIdle(window);
    const std::string record = file.text();
    // Searching backwards from position 0 can match only at 0, so this is a test for the beginning
    // of the record without scanning the rest.
    ASSERT_EQ(record.rfind(networkBox, 0), 0u) << record;
    EXPECT_NE(record.find("SW20=REF103"), std::string::npos) << record;
    EXPECT_EQ(record.find("Error found"), std::string::npos);
    EXPECT_EQ(record.find('\r'), std::string::npos);
    testkit::processPending();
  }
}

TEST_F(FormattedViewRequestsTest, ACheckWithErrorsRecordsTheErrorListWithoutABox) {
  SaveCheckFile file;
  W& window = openWith({"KytMQEdit", "KytMActCheck"});
  // Makes the check report an error in the body. It is set after the window is open, so only the
  // checks are affected.
  services.errorOnCheck = {C::bodyPartName};
  EXPECT_FALSE(kytsvctest::showsModalBox([&] { window.checkMessage(); }));
  // The second run is there for the count below: two checks must leave two records in the file,
  // where overwriting would leave one.
  window.checkMessage();
  expectIdle(window);
  const std::string text = file.text();
  EXPECT_EQ(SaveCheckFile::count(text, networkBox), 2u) << "each check appends its record";
  EXPECT_EQ(SaveCheckFile::count(text, errorBox), 2u) << text;
  // The list is printed here just as the record should hold it, so the comparison follows the real
  // error text and not a copy of it. An empty print would be found in any record, hence the check
  // before.
  HString printed;
  controller().checkingErrorBodyMessageList()->print(printed);
  ASSERT_FALSE(printed.isEmpty());
  EXPECT_NE(text.find(errorBox + printed.std()), std::string::npos) << text;
  testkit::processPending();
}

TEST_F(FormattedViewRequestsTest, TheSaveCheckFileNeedsItsNameAndRecordsAMappingFailure) {
  W& window = openWith({"KytMQEdit"});
  {
    // This block covers two cases that must not write: a check with the variable empty and another
    // with it unset. The block ends the object before the next one is made for the failing
    // mapping.
    SaveCheckFile file;
    ::setenv("ZANTO_SAVE_CHECK", "", 1);
    window.SaveCheck(1);
    ::unsetenv("ZANTO_SAVE_CHECK");
    window.SaveCheck(0);
    EXPECT_FALSE(file.exists());
  }
  SaveCheckFile file;
  services.failToNet = {C::bodyPartName};
  window.SaveCheck(1);
  const std::string text = file.text();
  EXPECT_EQ(text.rfind(networkBox + "Mapping failed : ", 0), 0u) << text;
  // "Mapping failed : " has 17 characters, so a longer text proves that something follows the
  // heading.
  EXPECT_GT(text.size(), networkBox.size() + 17) << "the mapping's error follows";
}

} // namespace

namespace {

TEST_F(FormattedViewRequestsTest, ADisabledWindowSwallowsItsCommands) {
  W& window = openWith({"KytMQEdit", "KytMActRouteToEdit"});
  // Locking disables the body window. The choice is then dropped, not kept for later: after the
  // unlock the entry has to be chosen again before RouteToEdit arrives.
  controller().lockMessageWindows(1);
  choose(window, W::routeToEditItem);
  EXPECT_EQ(controller().userAction(), C::NoAction);
  controller().lockMessageWindows(0);
  choose(window, W::routeToEditItem);
  EXPECT_EQ(controller().userAction(), C::RouteToEdit);
}

TEST_F(FormattedViewRequestsTest, TheSystemCloseCancelsAskingOnlyForAChange) {
  // An answer of 0 again stands for no box. Only the unchanged message closes without one; a
  // template has its own question, 2014 in place of 2001.
  struct Case {
    bool changed, forTemplate;
    int answer;
    C::UserAction action;
    int text;
  } cases[] = {
      {false, false, 0, C::Cancel, 0},
      {true, false, HMessageBox::no, C::NoAction, 2001},
      {true, false, HMessageBox::yes, C::Cancel, 2001},
      {true, true, HMessageBox::yes, C::Cancel, 2014},
  };
  // The system Close asks whatever the profile says.
  profile.enableConfirmOnCancelLeave(0);
  for (const Case& c : cases) {
    W& window = c.forTemplate ? openWith({"KytMQEdit", "KytMActCheckTemplate"}) : openWith({"KytMQEdit"});
    if (c.changed)
      controller().enableMessageChanged(C::bodyPartName, 1, 0);
    QString text;
    if (c.answer) {
      testkit::answerMessageBox(c.answer, &text);
      window.closeRequested();
      EXPECT_EQ(text.toStdString(), editorText(c.text));
    } else {
      EXPECT_FALSE(kytsvctest::showsModalBox([&] { window.closeRequested(); }));
    }
    EXPECT_EQ(controller().userAction(), c.action) << c.changed << c.answer;
    // After No the message must still be known as changed, or the next close would leave it
    // without asking. After Yes the changes are given up and the mark is gone.
    if (c.action == C::NoAction) {
      EXPECT_TRUE(controller().isMessageChanged()) << "the message still counts as changed";
      expectIdle(window);
    } else if (c.changed) {
      EXPECT_FALSE(controller().isMessageChanged());
    }
    testkit::processPending();
  }
}

TEST_F(FormattedViewRequestsTest, MinimizeIsAnnouncedBeforeTheFrameMinimizes) {
  W& window = openWith({"KytMQEdit"});
  // Notes the frame's state at each minimize event. The expected list {false} says two things:
  // there was exactly one event, and the frame was not yet minimized when it came.
  struct Seen : HObserver {
    explicit Seen(W& w) : window(w) {}
    HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
      if (event.notificationId() == KytMWControllerWindow::minimizeEventId)
        minimizedAtEvent.push_back(window.isMinimized());
      return *this;
    }
    W& window;
    std::vector<bool> minimizedAtEvent;
  } seen(window);
  window.addObserver(seen);
  window.minimize();
  testkit::processPending();
  // The observer is a local that ends with this function, so it has to leave the window's list
  // before that. Pending events are processed first, so a late second event would still be
  // recorded.
  window.removeObserver(seen);
  EXPECT_EQ(seen.minimizedAtEvent, std::vector<bool>{false});
}

// The client area's character keys, as the keyboard handler answers them: true swallows.
TEST_F(FormattedViewRequestsTest, TheClientKeysClickTheMnemonicsAndPassOnTheRest) {
  // Alt with q and Ctrl with c are passed on. A plain c is swallowed without a click, a disabled
  // window swallows even Alt with c, and only Alt with c on an enabled window cancels.
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    bool enabled, swallowed;
    C::UserAction action;
  } cases[] = {
      {Qt::Key_Q, Qt::AltModifier, "q", true, false, C::NoAction},
      {Qt::Key_C, Qt::ControlModifier, "\x03", true, false, C::NoAction},
      {Qt::Key_C, Qt::NoModifier, "c", true, true, C::NoAction},
      {Qt::Key_C, Qt::AltModifier, "c", false, true, C::NoAction},
      {Qt::Key_C, Qt::AltModifier, "c", true, true, C::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.enabled ? " enabled" : " disabled"));
    W& window = openWith({"KytMQEdit"});
    if (!c.enabled)
      controller().lockMessageWindows(1);
    // The handler is called directly with an event made from a Qt key press, which lets the test
    // see the two return values that decide whether a key goes further.
    KytMWFormattedViewClientKeyboardHandler keys(&window);
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
    HKeyboardEvent event(&window, &press, window.widget());
    // Asked first: the Cancel locks the windows.
    EXPECT_EQ(keys.key(event), !c.enabled);
    EXPECT_EQ(keys.characterKeyPress(event), c.swallowed);
    EXPECT_EQ(controller().userAction(), c.action);
    controller().lockMessageWindows(0);
    testkit::processPending();
  }
  // The same at the keyboard: Alt with no button's letter leaves the message alone.
  W& window = openWith({"KytMQEdit"});
  QTest::keyClick(window.client()->widget(), Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(controller().userAction(), C::NoAction);
  expectIdle(window);
}

TEST_F(FormattedViewRequestsTest, HelpNamesTheKeysPanelAndTheMenusPanelOfTheRequestKind) {
  using H = KytMWFormattedViewHelpHandler;
  // The first panel is asked for from a menu, the second from the window. The template key changes
  // both for display and edit, but a retype keeps the general menu panel and 13704 even with that
  // key.
  struct Case {
    std::initializer_list<const char*> keys;
    unsigned long panel, windowPanel;
  } cases[] = {
      {{"KytMQEdit"}, H::menuHelp, 13703},
      {{"KytMQDisplay"}, H::menuHelp, 13702},
      {{"KytMQDisplay", "KytMActCheckTemplate"}, H::templateDisplayMenuHelp, 13707},
      {{"KytMQEdit", "KytMActCheckTemplate"}, H::templateEditMenuHelp, 13708},
      {{"KytMQRetype", "KytMActCheckTemplate"}, H::menuHelp, 13704},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.panel) + " " + *c.keys.begin() + " " + std::to_string(c.keys.size()));
    W& window = openWith(c.keys);
    HHelpWindow* help = window.helpWindow();
    ASSERT_NE(help, nullptr);
    HSubmenu& envelopes = *window.menuBar().submenu(window.id() + W::envelopesMenu);
    // The second envelope entry has no help of its own, the first has.
    HHelpWindow::requestMenuHelp(envelopes, window.id() + W::firstEnvelopeItem + 1);
    EXPECT_EQ(help->shownPanel(), c.panel);
    EXPECT_TRUE(help->shownText().startsWith("Menus of the"));
    HHelpWindow::requestMenuHelp(envelopes, window.id() + W::firstEnvelopeItem);
    // The first entry's own panel is the same for all request kinds, so its number is not part of
    // the table.
    EXPECT_EQ(help->shownPanel(), 13792u);
    // Help elsewhere is the window's panel of the request kind.
    HHelpWindow::requestHelp(&window);
    EXPECT_EQ(help->shownPanel(), c.windowPanel);
    testkit::processPending();
  }
}

TEST_F(FormattedViewRequestsTest, TheHelpEntriesShowTheirPanels) {
  W& window = openWith({"KytMQEdit"});
  HHelpWindow* help = window.helpWindow();
  ASSERT_NE(help, nullptr);
  // Declared after the window because one row uses its help id, which depends on the request kind.
  // Panel 0 is what the help window reports for the index and for help on help.
  const struct {
    unsigned long item, panel;
  } cases[] = {{W::keysHelpItem, KytMWFormattedViewHelpHandler::keysHelp},
               {W::helpIndexItem, 0},
               {W::generalHelpItem, window.helpId()},
               {W::helpOnHelpItem, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // A panel missing from the library would show a box.
    EXPECT_FALSE(kytsvctest::showsModalBox([&] { choose(window, c.item); }));
    EXPECT_EQ(help->shownPanel(), c.panel);
    EXPECT_FALSE(help->shownText().isEmpty());
    // Hidden again so that each entry has to bring the window up by itself.
    help->hide();
  }
}

TEST_F(FormattedViewRequestsTest, EachHelpEntryIsDescribedByItsPanel) {
  W& window = openWith({"KytMQEdit"});
  // The entries are listed by hand, so one added to the Help menu is covered only once it is named
  // here as well.
  expectHelpEntriesDescribed(window, window.menuBar(), W::helpMenu,
                             {W::helpIndexItem, W::generalHelpItem, W::helpOnHelpItem, W::keysHelpItem},
                             KytMWFormattedViewHelpHandler::keysHelp);
}

} // namespace
