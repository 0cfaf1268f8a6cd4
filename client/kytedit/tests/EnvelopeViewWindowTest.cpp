// The envelope window over a real processing object with scripted envelope screens: what it
// builds, the request kinds, the system close, Alt plus a letter, the submenus, Accept, Save and
// Close of the envelopes, the read guard and the connections of its screens and dialogs.
#include "EditorWorkFixture.h"
#include "HelpEntriesCheck.h"

#include <kytedit/KytMWEnvelopeViewHandlers.h>

#include <haldenui/HButtons.h>
#include <haldenui/HMenu.h>
#include <haldenui/HResourceId.h>
#include <kytprim/Literals.h>

#include <testkit/RecordingObserver.h>

#include <QKeyEvent>
#include <QTest>

#include <algorithm>

using namespace kytedit_test;

namespace {

using Window = KytMWEnvelopeViewWindow;

// A control that counts the focus it is given.
class CountingControl : public DScreen {
public:
  // The control has no parent and an empty field reference, and its buildView makes nothing. It
  // exists to stand as the current control of a scripted screen.
  explicit CountingControl(DScreenMessage* owner) : DScreen(owner, nullptr, 1, KytAPIFieldReference(), 0, 0, 1, 10) {}
  int buildView(HWindow*, int, HString&) override { return 1; }
  void clearView() override {}
  void destroy() override {}
  void setFocus() override { ++focused; }
  int focused = 0;
};

// The key counts without modifiers alone, so an accelerator for Shift+F8 would not be taken for
// F8.
bool hasAccelerator(const Window& window, HKeyboardEvent::VirtualKey key) {
  for (const HAccelerator& a : window.accelerators())
    if (a.virtualKey() == key && a.modifiers() == 0)
      return true;
  return false;
}

class EnvelopeViewWindowTest : public EditorWorkTest {
protected:
  // The screens get their own controls back before the counters are destroyed, since members go
  // after this body has run. Without it the screens would point to dead controls while the base
  // class takes down the controller. The screens themselves must still exist at that moment.
  ~EnvelopeViewWindowTest() override {
    for (auto& [screen, saved] : counted_)
      screen->focused = saved;
  }
  // The window over the envelopes, with the queue's keys.
  Window& openWith(std::initializer_list<const char*> keys, std::initializer_list<std::string> envelopes) {
    // The keys go into the queue before the message is opened. They add to what is already there,
    // so a test that opens several windows empties the queue first.
    for (const char* key : keys)
      queue.add(key);
    open(body103, "", envelopes);
    Window& window = openEnvelopeWindow();
    // Events queued by the opening run now, so that they cannot mix with what the test does next.
    testkit::processPending();
    return window;
  }
  // The part name is "KytMPEnv" plus the id, for example "KytMPEnvTELEX". The result is null when
  // there is no such part or its screen is not a scripted one.
  ScriptedScreen* screenOf(const char* envelopeId) {
    KytMAPI* data = controller().messagePartData(HString("KytMPEnv") + envelopeId);
    return data ? dynamic_cast<ScriptedScreen*>(data->messageData()->screenMessage()) : nullptr;
  }
  // The envelope's current control counts the focus it gets from now on.
  CountingControl& countFocus(const char* envelopeId) {
    // The screen is used without a check, so the envelope must be in the open message.
    ScriptedScreen* screen = screenOf(envelopeId);
    counters_.push_back(std::make_unique<CountingControl>(screen));
    // The old control is saved before it is replaced. Use this once per envelope in a test: the
    // destructor restores in order of entry, so a second entry would put the first counter back
    // last.
    counted_.emplace_back(screen, screen->focused);
    screen->focused = counters_.back().get();
    return *counters_.back();
  }
  // The event goes straight to the handlers of the target, and the result tells whether one of
  // them took it. QTest::keyClick takes the other way, through the Qt widget, and gives no such
  // answer.
  bool sendKey(HWindow& target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    HKeyboardEvent event(&target, &press, target.widget());
    return target.sendEvent(event);
  }
  // The handlers see a submenu about to open, although no menu is shown. The offset is added to
  // the window id to find the submenu.
  void showSubmenu(Window& window, unsigned long offset) {
    HMenuEvent event(HMenuEvent::showing, &window, window.menuBar().submenu(window.id() + offset),
                     window.id() + offset);
    window.sendEvent(event);
  }
  // The end is reported for the menu bar as a whole, not for one submenu.
  void endMenu(Window& window) {
    HMenuEvent event(HMenuEvent::ended, &window, &window.menuBar());
    window.sendEvent(event);
  }
  std::string messageText(int number) { return getErrorMessage("kytmpeu_", number).std(); }

private:
  std::vector<std::unique_ptr<CountingControl>> counters_;
  std::vector<std::pair<ScriptedScreen*, DScreen*>> counted_;
};

const std::string extr = taggedEnvelope("EXTR");
const std::string telex = taggedEnvelope("TELEX");
const std::string last = taggedEnvelope("ZZZ");

// The envelopes are handed over as ZZZ, TELEX, EXTR and must come out as EXTR, TELEX, ZZZ, so the
// page order cannot simply follow the message.
TEST_F(EnvelopeViewWindowTest, TheWindowHasOnePagePerEnvelopeInIdOrderAndItsControls) {
  Window& window = openWith({}, {last, telex, extr});
  // Control and menu ids are the window id plus a fixed offset: with 11800 the notebook is 11806
  // and the menu item at offset 35 is 11835.
  const unsigned long w = window.id();
  EXPECT_EQ(w, 11800u);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.notebook().id(), w + 6);
  const std::vector<unsigned long> pages = window.notebook().pageIds();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(window.notebook().tabText(pages[0]), "Extra");
  EXPECT_EQ(window.notebook().tabText(pages[1]), "Telex");
  EXPECT_EQ(window.notebook().tabText(pages[2]), "Last");
  for (auto [button, offset] : {std::pair{&window.acceptPushButton(), 2ul}, {&window.savePushButton(), 3ul},
                                {&window.cancelPushButton(), 4ul}, {&window.helpPushButton(), 5ul}})
    EXPECT_EQ(button->id(), w + offset);
  for (unsigned long item : {17ul, 18ul, 19ul, 20ul, 35ul, 36ul, 37ul, 40ul, 41ul, 42ul, 44ul})
    EXPECT_TRUE(window.menuBar().hasItem(w + item)) << item;
  EXPECT_FALSE(window.menuBar().menuItem(w + 20).isEnabled());
  EXPECT_EQ(window.clipboardTools().numberOfButtons(), 3u);
  EXPECT_EQ(window.expandTools().numberOfButtons(), 2u);
  for (auto key : {HKeyboardEvent::f8, HKeyboardEvent::f2, HKeyboardEvent::f3})
    EXPECT_TRUE(hasAccelerator(window, key));
  EXPECT_TRUE(window.title().viewText().endsWith(HResourceId(14862, "kytresus").string().view()));
  // An edit request without further keys has no Save button.
  EXPECT_FALSE(window.savePushButton().isEnabled());
  EXPECT_TRUE(window.acceptPushButton().isEnabled());
  // The window is addressed by page handle but answers with the part name, prefix included.
  window.setTopEnvelope(pages[1]);
  EXPECT_EQ(window.getCurrentEnvelope(), "KytMPEnvTELEX");
  // A handle the notebook does not know turns to the first page.
  window.setTopEnvelope(99);
  EXPECT_EQ(window.getCurrentEnvelope(), "KytMPEnvEXTR");
}

// With these three request kinds the envelopes can be looked at but not accepted or saved, and the
// screens start with the fields that hold data.
TEST_F(EnvelopeViewWindowTest, WithoutAnyRightToChangeTheButtonsAndKeysOfAcceptAndSaveGo) {
  for (const char* kind : {Window::authorize, Window::display, Window::retype}) {
    SCOPED_TRACE(kind);
    // The queue must be emptied, or the key of the previous kind would still be there and mix two
    // request kinds in one window.
    queue = HSet<HString>();
    Window& window = openWith({kind}, {extr});
    const unsigned long w = window.id();
    EXPECT_FALSE(window.acceptPushButton().isEnabled());
    EXPECT_FALSE(window.savePushButton().isEnabled());
    EXPECT_FALSE(window.acceptPushButton().isVisible());
    EXPECT_FALSE(window.menuBar().menuItem(w + 40).isEnabled());
    EXPECT_FALSE(window.menuBar().menuItem(w + 42).isEnabled());
    EXPECT_FALSE(hasAccelerator(window, HKeyboardEvent::f8));
    EXPECT_FALSE(hasAccelerator(window, HKeyboardEvent::f2));
    EXPECT_TRUE(window.menuBar().menuItem(w + 35).isChecked());
    EXPECT_TRUE(controller().isEnvelopesOnlyFieldsWithData());
    // Display keeps the clipboard bar while the other two hide it. The comparison is between
    // pointers, which works because the list holds the constants themselves.
    EXPECT_EQ(window.isClipboardToolBarHidden(), kind != Window::display);
    // F8 and F2 reach nothing: the window stays and nothing is mapped.
    controller().enableMessageChanged("KytMPEnv", 1, 0);
    // The envelopes have just been marked as changed, so an F8 or F2 that still worked would map
    // them and close the window. An unchanged host text alone would prove less.
    QTest::keyClick(window.notebook().widget(), Qt::Key_F8);
    QTest::keyClick(window.notebook().widget(), Qt::Key_F2);
    testkit::processPending();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(host.envelope("EXTR") == HString(extr));
  }
}

// The test key outweighs the edit key: with both, Save is off just as with the test key alone. The
// edit key by itself gives both buttons, and plain dispatch gives Save without Accept.
TEST_F(EnvelopeViewWindowTest, TheDispatchRulesFollowTheTelexPermissions) {
  struct Case {
    std::vector<const char*> keys;
    bool accept, save, clipboardHidden;
  };
  const Case cases[] = {
      {{Window::dispatch}, false, true, true},
      {{Window::dispatch, Window::telexTestKey}, true, false, false},
      {{Window::dispatch, Window::telexEditKey}, true, true, false},
      {{Window::dispatch, Window::telexTestKey, Window::telexEditKey}, true, false, false},
      {{Window::checkTemplate}, false, true, false},
  };
  for (const Case& c : cases) {
    // The trace names the second key if there is one, as it tells the dispatch cases apart, and
    // the first key otherwise.
    SCOPED_TRACE(c.keys.size() > 1 ? c.keys[1] : c.keys[0]);
    queue = HSet<HString>();
    for (const char* key : c.keys)
      queue.add(key);
    // The key list is empty because the keys of the case are already in the queue.
    Window& window = openWith({}, {extr});
    EXPECT_EQ(window.acceptPushButton().isEnabled(), c.accept);
    EXPECT_EQ(window.savePushButton().isEnabled(), c.save);
    // For checkTemplate the F8 key stays bound although the Accept button is disabled, so the key
    // cannot be derived from the button alone.
    EXPECT_EQ(hasAccelerator(window, HKeyboardEvent::f8), c.accept || c.keys[0] == Window::checkTemplate);
    EXPECT_EQ(window.isClipboardToolBarHidden() != 0, c.clipboardHidden);
    EXPECT_FALSE(window.menuBar().menuItem(window.id() + 35).isChecked());
  }
}

// A disabled window refuses the close without a question and gives the focus back to the current
// control of the envelope on top.
TEST_F(EnvelopeViewWindowTest, SystemCloseWhileDisabledKeepsTheWindow) {
  Window& window = openWith({}, {extr});
  CountingControl& control = countFocus("EXTR");
  window.disable();
  window.closeRequested();
  testkit::processPending();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(control.focused, 1);
  EXPECT_EQ(controller().envelopeViewAvailable(), &window);
  // The window is enabled again so that the fixture takes it down in its normal state.
  window.enable();
}

// No must leave everything as it was: the window, the focus in the current control and the mark
// for changed envelopes.
TEST_F(EnvelopeViewWindowTest, SystemCloseWithChangedEnvelopesAsksAndNoKeepsTheWindow) {
  Window& window = openWith({}, {extr});
  CountingControl& control = countFocus("EXTR");
  controller().enableMessageChanged("KytMPEnv", 1, 0);
  QString text;
  // The answer has to be waiting before the close is requested, because the box is modal and the
  // request does not return until it is answered.
  testkit::answerMessageBox(HMessageBox::no, &text);
  window.closeRequested();
  testkit::processPending();
  EXPECT_EQ(text.toStdString(), messageText(2008));
  EXPECT_TRUE(window.isVisible());
  // At least once is enough here, as the closing message box may bring a focus change of its own.
  EXPECT_GE(control.focused, 1);
  EXPECT_TRUE(controller().isEnvelopesChanged());
}

TEST_F(EnvelopeViewWindowTest, SystemCloseWithChangedEnvelopesAndYesClosesThemUnchanged) {
  Window& window = openWith({}, {extr});
  controller().enableMessageChanged("KytMPEnv", 1, 0);
  testkit::answerMessageBox(HMessageBox::yes);
  window.closeRequested();
  testkit::processPending();
  EXPECT_FALSE(window.isVisible());
  // The change mark goes together with the changes. If it stayed, the message would still count
  // its envelopes as changed after they were given up.
  EXPECT_FALSE(controller().isEnvelopesChanged());
  EXPECT_EQ(controller().envelopeViewAvailable(), nullptr);
}

TEST_F(EnvelopeViewWindowTest, MinimizingHandsTheOtherWindowsToTheController) {
  Window& window = openWith({}, {extr});
  KytMWFormattedViewWindow& body = openBodyWindow();
  // The body is minimized first and the record is cleared afterwards, so what the body raised up
  // to then is not counted as the result of minimizing the envelope window.
  body.minimize();
  events.clear();
  window.minimize();
  testkit::processPending();
  // With the body minimized the controller asks for the whole message to go.
  EXPECT_TRUE(raised(KytMWMessageProcessingController::minimizeEventId));
}

TEST_F(EnvelopeViewWindowTest, PlainLettersAreSwallowedAndAltLettersWorkTheButtonsAndPages) {
  Window& window = openWith({Window::display}, {extr, telex, last});
  HNotebook& notebook = window.notebook();
  const std::vector<unsigned long> pages = notebook.pageIds();
  // In this display request a plain letter is reported as handled, so it does not reach the
  // control.
  EXPECT_TRUE(sendKey(notebook, Qt::Key_X, Qt::NoModifier, "x"));
  // Ctrl goes on to the control.
  EXPECT_FALSE(sendKey(notebook, Qt::Key_C, Qt::ControlModifier, "\x03"));
  // Accept is hidden in a display request: Alt+A does nothing.
  controller().enableMessageChanged("KytMPEnv", 1, 0);
  sendKey(notebook, Qt::Key_A, Qt::AltModifier, "a");
  // The key is sent a second time through the Qt widget, so the frame's accelerators are tried as
  // well as the handler.
  QTest::keyClick(notebook.widget(), Qt::Key_A, Qt::AltModifier);
  testkit::processPending();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(host.envelope("EXTR") == HString(extr));
  // No wrap-around at either end.
  window.setTopEnvelope(pages[0]);
  EXPECT_TRUE(sendKey(notebook, Qt::Key_P, Qt::AltModifier, "p"));
  EXPECT_EQ(notebook.topPage(), pages[0]);
  // Three steps forward from the first of three pages give the second, the third and the third
  // again. The capital "N" shows that the case of the letter does not matter.
  for (unsigned long expected : {pages[1], pages[2], pages[2]}) {
    EXPECT_TRUE(sendKey(notebook, Qt::Key_N, Qt::AltModifier, "N"));
    EXPECT_EQ(notebook.topPage(), expected);
  }
  EXPECT_EQ(window.getCurrentEnvelope(), "KytMPEnvZZZ");
  EXPECT_TRUE(sendKey(notebook, Qt::Key_P, Qt::AltModifier, "p"));
  EXPECT_EQ(notebook.topPage(), pages[1]);
  // The frame's keys bring the same letters from anywhere in the window.
  QTest::keyClick(notebook.widget(), Qt::Key_P, Qt::AltModifier);
  // The key starts on the second page, so one step back ends on the first. It came through the
  // widget, and the result is read after the pending events.
  testkit::processPending();
  EXPECT_EQ(notebook.topPage(), pages[0]);
  // Q belongs to no button and no page movement, so even with Alt it is passed on and not
  // swallowed.
  EXPECT_FALSE(sendKey(notebook, Qt::Key_Q, Qt::AltModifier, "q"));
  // A disabled window swallows every key.
  window.disable();
  EXPECT_TRUE(sendKey(notebook, Qt::Key_F5, Qt::NoModifier, ""));
  window.enable();
}

TEST_F(EnvelopeViewWindowTest, TheProductInformationIsShownModallyOverTheWindow) {
  Window& window = openWith({}, {extr});
  QWidget* shown = nullptr;
  // The callback is registered before the menu item is chosen, since the modal window holds up
  // that call until it is closed. The pointer is later compared with null and not used, as the
  // window may be gone by then.
  testkit::whenModal([&shown](QWidget* modal) {
    shown = modal;
    modal->close();
  });
  // The submenu id is an offset to the window id, but the id of the product information is passed
  // as it is.
  window.menuBar().submenu(window.id() + Window::helpMenu)->chooseItem(Window::productInformationId);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(window.isVisible());
}

TEST_F(EnvelopeViewWindowTest, TheSubmenusAreAdjustedOncePerOpeningByRequestKind) {
  Window& window = openWith({Window::display}, {extr});
  const unsigned long w = window.id();
  HSubmenu& actions = *window.menuBar().submenu(w + Window::actionsMenu);
  HSubmenu& edit = *window.menuBar().submenu(w + Window::editMenu);
  showSubmenu(window, Window::actionsMenu);
  showSubmenu(window, Window::editMenu);
  // The ids are collected as offsets and separators are left out, so the comparison covers exactly
  // the entries a user could choose. Check and its neighbours at other offsets must not be
  // confused with the window id itself.
  std::vector<unsigned long> shown;
  for (const HMenuItem& item : actions.items())
    if (!item.isSeparator())
      shown.push_back(item.id() - w);
  EXPECT_EQ(shown, (std::vector<unsigned long>{41, 44}));
  EXPECT_FALSE(edit.hasItem(w + Window::fourthEditItem));
  EXPECT_TRUE(edit.hasItem(w + Window::cutItem));
  // A second showing before the menu ends leaves the submenu alone.
  actions.addItem(HMenuItem(w + Window::acceptItem, "Accept"));
  // The entry added by hand is the probe. Adjusting the submenu again would take it out, so its
  // survival shows that the second showing did nothing.
  showSubmenu(window, Window::actionsMenu);
  EXPECT_TRUE(actions.hasItem(w + Window::acceptItem));
  // The end of the menu makes the next showing adjust the submenu again, and the probe disappears.
  endMenu(window);
  showSubmenu(window, Window::actionsMenu);
  EXPECT_FALSE(actions.hasItem(w + Window::acceptItem));
}

TEST_F(EnvelopeViewWindowTest, TheFirstPageSelectionMovesNoFocusTheNextOnesDo) {
  openWith({}, {extr, telex});
  const KytMWEnvelopePageList& list = controller().envelopePageList();
  // The handles are asserted because the second window below numbers its own pages 1 and 2, and
  // the controller's list finds the envelope by that number.
  ASSERT_EQ(list.elementWithKey("EXTR")->pageHandle(), 1u);
  ASSERT_EQ(list.elementWithKey("TELEX")->pageHandle(), 2u);
  CountingControl& extra = countFocus("EXTR");
  CountingControl& other = countFocus("TELEX");
  // A window of its own whose notebook gives the same page handles.
  Window second(11801, HWindowSystem::desktopWindow(), &owner);
  second.setMessageProcessingController(&controller());
  // The two page windows are declared after the window that holds them, so they are destroyed
  // before it.
  HWindow first(1, second.notebook().pageArea(), &second.notebook());
  HWindow next(2, second.notebook().pageArea(), &second.notebook());
  second.notebook().addPage(&first, "A");
  second.notebook().addPage(&next, "B");
  // The first page added becomes the selected one, and that selection must not move the focus.
  // Turning to page 2 and back to page 1 then gives one focus to each control.
  EXPECT_EQ(extra.focused, 0);
  second.notebook().turnToPage(2);
  EXPECT_EQ(other.focused, 1);
  second.notebook().turnToPage(1);
  EXPECT_EQ(extra.focused, 1);
}

TEST_F(EnvelopeViewWindowTest, WithoutPagesTheOperationsDoNothing) {
  Window& window = openWith({}, {});
  ASSERT_EQ(window.notebook().numberOfPages(), 0u);
  // With a page in the window, accepting unchanged envelopes would close it. Without pages the
  // operations end early and the window stays.
  window.acceptEnvelopesData();
  window.saveEnvelopesData();
  window.expandEnvelopes();
  window.collapseEnvelopes();
  testkit::processPending();
  EXPECT_TRUE(window.isVisible());
  // The letter is still reported as taken although there is no page to turn to, in upper and in
  // lower case.
  EXPECT_EQ(window.clickPushButton('N'), 1);
  EXPECT_EQ(window.clickPushButton('p'), 1);
  EXPECT_EQ(window.getCurrentEnvelope(), "");
  // A handle that is not known normally falls back to the first page. There is none here, so the
  // notebook stays at 0.
  window.setTopEnvelope(7);
  EXPECT_EQ(window.notebook().topPage(), 0u);
}

TEST_F(EnvelopeViewWindowTest, AcceptOfUnchangedEnvelopesClosesWithoutMappingOrChangeMark) {
  Window& window = openWith({}, {extr});
  // Earlier mappings are dropped from the record, so an empty list afterwards speaks for the click
  // alone.
  services.networksMappedTo.clear();
  window.acceptPushButton().click();
  testkit::processPending();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(services.networksMappedTo.empty());
  EXPECT_FALSE(controller().isMessageChanged());
}

TEST_F(EnvelopeViewWindowTest, AcceptOfChangedEnvelopesMapsThemAndMarksTheMessage) {
  Window& window = openWith({}, {extr, telex});
  // The mark is set for the envelopes as a whole under "KytMPEnv", without naming one. That is why
  // both envelopes are mapped on Accept.
  controller().enableMessageChanged("KytMPEnv", 1, 0);
  services.networksMappedTo.clear();
  window.acceptPushButton().click();
  testkit::processPending();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(services.networksMappedTo.size(), 2u);
  EXPECT_TRUE(controller().isMessageChanged());
  // The change moves up a level: once the envelopes are mapped, the message carries the mark and
  // the envelopes no longer do.
  EXPECT_FALSE(controller().isEnvelopesChanged());
}

TEST_F(EnvelopeViewWindowTest, AnEnvelopeInErrorKeepsTheWindowNamesItAndOpensTheErrors) {
  Window& window = openWith({}, {extr, telex});
  int made = 0;
  // The maker counts its calls and returns null, so the window must also cope with having no
  // dialog to show.
  window.setCheckingErrorsMaker([&made](Window&) -> KytMWCheckingErrorsDialog* {
    ++made;
    return nullptr;
  });
  controller().enableMessageChanged("KytMPEnv", 1, 0);
  // The check fails for the second envelope while the first is on top, so the name reported below
  // must come from the check and not from the current page.
  services.errorOnCheck.insert("KytMPEnvTELEX");
  QTest::keyClick(window.notebook().widget(), Qt::Key_F8);
  testkit::processPending();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(window.messagePartInError(), "KytMPEnvTELEX");
  EXPECT_TRUE(controller().isCheckingErrorsEnvelopes());
  // The accept's own end clears the window's mark again.
  EXPECT_FALSE(window.isCheckingErrors());
  // The text in the host message is the original one: an error in the check stops the work before
  // the envelope is mapped back.
  EXPECT_TRUE(host.envelope("TELEX") == HString(telex));
}

TEST_F(EnvelopeViewWindowTest, AMappingFailureIsShownWithItsEnvelopeOnTopAndTheWindowCloses) {
  Window& window = openWith({}, {extr, telex});
  controller().enableMessageChanged("KytMPEnv", 1, 0);
  // Here the check passes and the mapping itself fails. Unlike an error in the check, this does
  // not keep the window open.
  services.failToNet.insert("KytMPEnvTELEX");
  QString text;
  testkit::answerMessageBox(HMessageBox::ok, &text);
  window.saveEnvelopesData();
  testkit::processPending();
  EXPECT_FALSE(text.isEmpty());
  // The page of the failed envelope was turned up although the first page was on top before. The
  // choice can still be read after the window has closed.
  EXPECT_EQ(window.getCurrentEnvelope(), "KytMPEnvTELEX");
  EXPECT_FALSE(window.isVisible());
}

TEST_F(EnvelopeViewWindowTest, CloseWithChangesAndNoConfirmationRestoresFromTextWithoutAQuestion) {
  Window& window = openWith({}, {extr});
  profile.enableConfirmOnCancelLeave(0);
  controller().enableMessageChanged("KytMPEnv", 1, 0);
  // Opening the message may have left entries in this record, so it is cleared to see the
  // restoring alone.
  services.textsMappedFrom.clear();
  // The result 1 means that the window may close. No answer to a box is arranged, because with the
  // confirmation off no box may appear.
  EXPECT_EQ(window.confirmClose(), 1);
  testkit::processPending();
  // The envelope is mapped once more from its own unchanged text, and that is how the changes are
  // undone.
  EXPECT_EQ(services.textsMappedFrom, std::vector<std::string>{extr});
  EXPECT_FALSE(controller().isEnvelopesChanged());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(EnvelopeViewWindowTest, CloseWithChangesAsksWhenConfirmationIsOnAndNoKeepsTheChanges) {
  Window& window = openWith({}, {extr});
  profile.enableConfirmOnCancelLeave(1);
  controller().enableMessageChanged("KytMPEnv", 1, 0);
  services.textsMappedFrom.clear();
  QString text;
  testkit::answerMessageBox(HMessageBox::no, &text);
  // After No the result is 0 and nothing has been restored. The empty list of mapped texts shows
  // that the question comes before the restoring.
  EXPECT_EQ(window.confirmClose(), 0);
  EXPECT_EQ(text.toStdString(), messageText(2008));
  EXPECT_TRUE(services.textsMappedFrom.empty());
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(controller().isEnvelopesChanged());
}

TEST_F(EnvelopeViewWindowTest, ARefusedValueStopsTheOperationAndTheGuardClearsIt) {
  Window& window = openWith({}, {extr});
  controller().enableMessageChanged("KytMPEnv", 1, 0);
  // The scripted screen now refuses the value of its current control, as a real one does with an
  // entry it cannot take over.
  screenOf("EXTR")->readDataResult = 0;
  window.acceptEnvelopesData();
  testkit::processPending();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isReadCurrentControlFailed());
  // The system close leaves the refusal set: the next operation's guard clears it.
  window.closeRequested();
  testkit::processPending();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.isReadCurrentControlFailed());
  screenOf("EXTR")->readDataResult = 1;
  // The value would be taken now, but the refusal left by the system close is still set. This call
  // is used up in clearing it and the window stays, and the next Accept goes through.
  window.acceptEnvelopesData();
  testkit::processPending();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isReadCurrentControlFailed());
  window.acceptEnvelopesData();
  testkit::processPending();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(controller().isMessageChanged());
}

TEST_F(EnvelopeViewWindowTest, CheckWithoutErrorsSaysSo) {
  Window& window = openWith({}, {extr});
  QString text;
  testkit::answerMessageBox(HMessageBox::ok, &text);
  // Check is chosen from the menu, so the whole way from the menu command to the message box is
  // covered. The answer was arranged beforehand because the box is modal.
  window.menuBar().submenu(window.id() + Window::actionsMenu)->chooseItem(window.id() + Window::checkItem);
  testkit::processPending();
  EXPECT_EQ(text.toStdString(), messageText(2009));
  EXPECT_TRUE(window.isVisible());
}

TEST_F(EnvelopeViewWindowTest, TheScreensClipboardEventsReachTheMenuItemsAndToolButtons) {
  Window& window = openWith({}, {extr});
  const unsigned long w = window.id();
  // The events are raised on the window's own notification object, and the window passes each one
  // on to both the menu item and the tool button.
  KytMWMessageProcessingNotification& n = window.notification();
  n.enableDisableCut(1);
  n.enableDisablePaste(1);
  EXPECT_FALSE(window.menuBar().menuItem(w + Window::cutItem).isEnabled());
  EXPECT_FALSE(window.clipboardTools().isButtonEnabled(w + Window::cutTool));
  EXPECT_FALSE(window.menuBar().menuItem(w + Window::pasteItem).isEnabled());
  EXPECT_FALSE(window.clipboardTools().isButtonEnabled(w + Window::pasteTool));
  // Copy was not disabled, so its button must stay usable. This catches an event that reaches the
  // wrong button.
  EXPECT_TRUE(window.clipboardTools().isButtonEnabled(w + Window::copyTool));
  n.enableEnableCut(1);
  EXPECT_TRUE(window.menuBar().menuItem(w + Window::cutItem).isEnabled());
  EXPECT_TRUE(window.clipboardTools().isButtonEnabled(w + Window::cutTool));
}

TEST_F(EnvelopeViewWindowTest, TheCheckingErrorsEventCreatesTheDialogAndSaveClearsTheErrors) {
  Window& window = openWith({}, {extr});
  int made = 0;
  window.setCheckingErrorsMaker([&made](Window&) -> KytMWCheckingErrorsDialog* {
    ++made;
    return nullptr;
  });
  // The dialog is asked for during this very call: the count is checked before pending events run.
  controller().enableCheckingErrorsEnvelopes(1);
  EXPECT_EQ(made, 1);
  // The mark is set by hand, as the maker gave no dialog that could set it. Save must clear it.
  window.enableCheckingErrors(1);
  window.acceptPushButton().setParent(&window.buttonCanvasControl());
  // An edit request without further keys leaves Save disabled, and a disabled button ignores a
  // click, so it is enabled first.
  window.savePushButton().enable();
  window.savePushButton().click();
  testkit::processPending();
  EXPECT_FALSE(window.isCheckingErrors());
}

// The window's own style, its address and notifier, the features it announces, and the two
// settings that come back from its parts: the short fly-over switch and the dialog's envelope.
TEST_F(EnvelopeViewWindowTest, TheWindowsStyleFeaturesAndWriteBacks) {
  // Two envelopes are needed, since the last part of the test moves the envelope in error from one
  // to the other.
  Window& window = openWith({}, {extr, telex});
  EXPECT_TRUE(window.style().contains(HFrameWindow::dialogBackground));
  EXPECT_TRUE(window.style().contains(HFrameWindow::noMoveWithOwner));
  EXPECT_EQ(window.evwAddress(), &window);
  EXPECT_EQ(window.notifier(), &window.notification());

  testkit::RecordingObserver recorder;
  window.addObserver(recorder);
  // The reference follows the recorder's list, so the counts further down include what is
  // announced after this line.
  const std::vector<std::string>& seen = recorder.ids;
  KytMWMessageProcessingNotification other;
  window.setNotifier(&other);
  // Setting the same notifier again must announce nothing, which is why the counts below are 1 and
  // not 2.
  window.setNotifier(&other);
  EXPECT_EQ(window.notifier(), &other);
  // The window's own profile is kept because the second one is a local object. It has to be put
  // back before the test returns, or the window would hold a pointer to a dead profile.
  KytCProfile* const original = window.profile();
  KytCProfile second{nullptr, nullptr};
  window.setProfile(&second);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string(Window::notifierId)), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string(Window::messageProcessingNotifierId)), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string(Window::profileId)), 1);
  // The other notifier is local too, so the window gets its own notification back before that
  // object ends.
  window.setNotifier(&window.notification());
  window.removeObserver(recorder);

  second.enableShowFlyoverShort(1);
  testkit::processPending();
  // The switch is turned off at the fly-over text, not in the profile, so the changed profile
  // value proves the way back from the part to the profile.
  window.flyOverText().enableFlyOverHelp(false);
  EXPECT_FALSE(second.isShowFlyoverShort()) << "the fly-over text's switch is written back";
  window.flyOverText().enableFlyOverHelp(true);
  EXPECT_TRUE(second.isShowFlyoverShort());

  controller().enableCheckingErrorsEnvelopes(1);
  testkit::processPending();
  // No maker was set in this test, so the window's own one makes a real dialog. The address is
  // asserted because the exchange in both directions goes through it.
  KytMWCheckingErrorsDialog* dialog = window.checkingErrorsDialogAddress();
  ASSERT_NE(dialog, nullptr);
  dialog->setMessagePartInError("KytMPEnvTELEX");
  EXPECT_EQ(window.messagePartInError(), "KytMPEnvTELEX") << "the dialog's envelope in error comes back";
  window.setMessagePartInError("KytMPEnvEXTR");
  // The value set at the window reaches the dialog as well, so the two stay in step whichever side
  // changes.
  EXPECT_EQ(dialog->messagePartInError(), "KytMPEnvEXTR");
  dialog->close();
  testkit::processPending();
  window.setProfile(original);
}

TEST_F(EnvelopeViewWindowTest, ThePromptOfTheEnvelopesWorksOnTheTelexEnvelope) {
  Window& window = openWith({}, {extr});
  int asked = 0;
  // The pointer starts with a value that is not null and is not used as an object. A null
  // afterwards can therefore come from the maker's argument alone, and not from a maker that was
  // not called.
  DMessage* given = reinterpret_cast<DMessage*>(1);
  window.setPromptMaker([&](Window&, DMessage* message) {
    ++asked;
    given = message;
    // True tells the window that the prompt was made, so the test needs no real prompt.
    return true;
  });
  window.notification().enableOpenPrompt(1);
  EXPECT_EQ(asked, 1);
  // The message has no telex envelope.
  EXPECT_EQ(given, nullptr);
}

TEST_F(EnvelopeViewWindowTest, EachHelpEntryIsDescribedByItsPanel) {
  Window& window = openWith({}, {extr});
  // The help entries are passed as offsets to the window id, like the other menu items, together
  // with the panel id for the keys help.
  expectHelpEntriesDescribed(
      window, window.menuBar(), Window::helpMenu,
      {Window::helpIndexItem, Window::generalHelpItem, Window::helpOnHelpItem, Window::keysHelpItem},
      KytMWEnvelopeViewHelpHandler::keysHelp);
}

} // namespace
