// The body window made by the controller over a real processing object: its flags, its default
// frame, its end, and how the allowed actions and the request kind shape buttons, entries and keys.
#include "EditorWorkFixture.h"
#include "../../kytsvc/tests/NoModalBox.h"

#include <kytedit/KytMWFormattedViewWindow.h>

#include <haldenui/HButtons.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HMenu.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HTextControl.h>
#include <haldenui/HWindowSystem.h>

#include <testkit/WindowTest.h>

#include <optional>

using namespace kytedit_test;
using W = KytMWFormattedViewWindow;

namespace {

// Labels are compared with the resource library's own strings, so a changed wording there does not
// break the tests.
HString resource(unsigned long id) { return HResourceId(id, "kytresus").string(); }

// The command a key combination gives, if any.
std::optional<unsigned long> commandOf(const W& window, HKeyboardEvent::VirtualKey key, unsigned modifiers = 0) {
  // Built with command 0, since hasSameKeys() is asked about the key and its modifiers only. The
  // first match in the table wins, and its command is returned as an offset from the window's id;
  // a combination that is not in the table gives no value.
  const HAccelerator keys(0, key, modifiers);
  for (const HAccelerator& a : window.accelerators())
    if (a.hasSameKeys(keys))
      return a.commandId() - window.id();
  return std::nullopt;
}

// Records, for each of the window's events, whether the frame was enabled at that moment.
class FrameStateObserver : public HObserver {
public:
  // Registers itself for its own lifetime and leaves in the destructor, so it must end before the
  // window it watches does.
  explicit FrameStateObserver(W& window) : window_(window) { window.addObserver(*this); }
  ~FrameStateObserver() override { window_.removeObserver(*this); }
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    // An event may come without an id; a std::string made from a null pointer is undefined, so an
    // empty one is kept instead. The two lists grow together, the same index meaning the same
    // event.
    ids.emplace_back(event.notificationId() ? event.notificationId() : "");
    enabled.push_back(window_.isEnabled());
    return *this;
  }
  // Ids are compared by their characters and not by address, so equal names count as the same
  // event wherever they are defined.
  long count(HNotificationId id) const { return std::count(ids.begin(), ids.end(), std::string(id)); }
  std::vector<std::string> ids;
  std::vector<bool> enabled;

private:
  W& window_;
};

// The dialogs the body window's factories make, recorded in place of the real ones.
struct RecordedDialogs {
  // Puts a recorder in place of each of the three makers. The closures hold this object's address,
  // so it must stay where it is and outlive the calls made through them.
  explicit RecordedDialogs(KytMWBodyDialogMakers& makers) {
    auto recorder = [this](const char* kind) {
      return [this, kind](unsigned long id, HWindow*, HWindow* owner) -> HFrameWindow* {
        made.push_back(std::string(kind) + " " + std::to_string(id));
        owners.push_back(owner);
        // A plain frame with the requested id and owner stands in for the dialog. The list keeps
        // ownership and the caller gets a bare pointer, valid as long as this object.
        windows.push_back(std::make_unique<HFrameWindow>(id, HWindowSystem::desktopWindow(), owner));
        return windows.back().get();
      };
    };
    makers.checkingErrors = recorder("checking errors");
    makers.prompt = recorder("prompt");
    makers.deleteInsert = recorder("delete/insert");
  }
  std::vector<std::string> made;
  std::vector<HWindow*> owners;
  std::vector<std::unique_ptr<HFrameWindow>> windows;
};

class FormattedViewWindowTest : public EditorWorkTest {
protected:
  // The base class is constructed first, so its windows member exists by now, and the makers are
  // replaced before a test body can open a window.
  RecordedDialogs dialogs{windows.bodyDialogs};
  // Adds to the key set without emptying it, which suits tests that open one window. A test that
  // opens several has to reset the set itself, as the one over setUpCases does.
  W& openWith(std::initializer_list<const char*> keys) {
    for (const char* key : keys)
      queue.add(key);
    open(body103, related0);
    return openBodyWindow();
  }
  static bool isHidden(W& window, unsigned long button) {
    HPushButton& b = window.pushButton(button);
    // Hiding is more than invisibility here: the button is also disabled and handed to the desktop
    // as its parent, so it no longer belongs to the window.
    return !b.isVisible() && !b.isEnabled() && b.parent() == HWindowSystem::desktopWindow();
  }
  static bool isEnabled(W& window, unsigned long item) {
    return window.menuBar().menuItem(window.id() + item).isEnabled();
  }
};

TEST_F(FormattedViewWindowTest, FlagsAnnounceOnChangeAndTheDialogPulseRepeats) {
  W& window = openWith({"KytMQEdit"});
  ASSERT_EQ(window.messageProcessingController(), &controller());
  FrameStateObserver seen(window);
  // Setting the same value twice must announce once. Delete and insert exclude each other, so
  // raising insert further down also lowers delete.
  window.enableDelete(1);
  window.enableDelete(1);
  EXPECT_EQ(seen.count(W::deleteId), 1);
  EXPECT_EQ(window.isDelete(), 1);
  EXPECT_EQ(window.isInsert(), 0);
  window.enableInsert(1);
  EXPECT_EQ(window.isDelete(), 0);
  EXPECT_EQ(window.isInsert(), 1);

  // Unlike the flags above, this one falls back to 0 by itself, so the second call is a change
  // again. The count of 2 also shows that the fall is not announced under this id.
  window.enableOpenDeleteInsertDialog(1);
  window.enableOpenDeleteInsertDialog(1);
  EXPECT_EQ(seen.count(W::openDeleteInsertDialogId), 2);
  EXPECT_EQ(window.isOpenDeleteInsertDialog(), 0);
  // Each pulse makes a dialog, owned by the window.
  EXPECT_EQ(dialogs.made, (std::vector<std::string>{"delete/insert 10694", "delete/insert 10694"}));
  EXPECT_EQ(dialogs.owners, (std::vector<HWindow*>{&window, &window}));

  window.enableUserActionProcessing(1);
  window.enableUserActionProcessing(1);
  EXPECT_EQ(seen.count(W::userActionProcessingId), 1);
  EXPECT_EQ(window.isUserActionProcessing(), 1);
  // Raising the running flag by hand leaves no request that would unlock the windows at its end,
  // so the test does it.
  controller().lockMessageWindows(0);
}

TEST_F(FormattedViewWindowTest, TheDefaultFrameStandsAboveTheDesktopsBottomLeftCorner) {
  const HRectangle desktop = HWindowSystem::desktopWindow()->rect();
  const HRectangle frame = W::defaultFramingSpec();
  EXPECT_EQ(frame.size(), HSize(553, 482));
  EXPECT_EQ(frame.left(), 34);
  // The gap is measured from the frame's lower edge to the desktop's, with y growing downwards. On
  // a desktop from 0 to 1080 the frame's top is 1080 - 36 - 482 = 562.
  EXPECT_EQ(desktop.top() + desktop.height() - (frame.top() + frame.height()), 36);
}

TEST_F(FormattedViewWindowTest, HeaderTitleAndInformationLinesComeFromTheController) {
  W& window = openWith({"KytMQEdit"});
  EXPECT_EQ(window.title().objectText(), controller().titleObjectText());
  EXPECT_EQ(window.headerText(W::typeValue).text(),
            controller().messageType() + "  (" + processing().messageTitle() + ")");
  EXPECT_EQ(window.headerText(W::referenceValue).text(), controller().messageReference());
  EXPECT_EQ(window.headerText(W::typeLabel).text(), resource(13825));
  HString first, second;
  controller().getMessageInfoLinesContent(first, second);
  // The line must read the same while the window is busy, so both states are compared with the one
  // text.
  for (auto state : {HKzInfoArea::idleState, HKzInfoArea::busyState})
    EXPECT_EQ(window.firstInfoLineControl().stateText(state), first);
  EXPECT_TRUE(window.isExtension(&window.firstInfoLineControl()));
  // The second line is attached only if the controller has a text for it, so the expectation
  // follows the sample's data.
  EXPECT_EQ(window.isExtension(&window.secondInfoLineControl()), !second.isEmpty());
}

TEST_F(FormattedViewWindowTest, WithoutHostRelatedDataTheLinesStayEmptyAndNoBoxComes) {
  queue.add("KytMQEdit");
  open(body103);
  // A pointer, as the window is made inside the lambda that watches for a box and is needed after
  // it.
  W* window = nullptr;
  EXPECT_FALSE(kytsvctest::showsModalBox([&] { window = &openBodyWindow(); }));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->firstInfoLineControl().stateText(HKzInfoArea::idleState), "");
  EXPECT_FALSE(window->isExtension(&window->secondInfoLineControl()));
  EXPECT_EQ(controller().messageProcessed(), KytMWMessageProcessingController::NoAction);
}

TEST_F(FormattedViewWindowTest, TheInformationAreaStaysAboveTheFirstLine) {
  // Off before the window is opened, so that the area is missing at first and has to be put in by
  // the call after the profile changes.
  profile.enableShowFlyoverLong(0);
  W& window = openWith({"KytMQEdit"});
  // The sample has no second line: it is gone, the area comes back above the first line.
  window.removeExtension(&window.secondInfoLineControl());
  profile.enableShowFlyoverLong(1);
  window.addOrRemoveInfoArea();
  EXPECT_TRUE(window.isExtension(&window.infoAreaControl()));
  EXPECT_FALSE(window.isExtension(&window.secondInfoLineControl()));
  EXPECT_EQ(window.infoAreaControl().stateText(HKzInfoArea::idleState), resource(30000));
  // The way back: the area goes while the first line, which stood below it, must stay attached.
  profile.enableShowFlyoverLong(0);
  window.addOrRemoveInfoArea();
  EXPECT_FALSE(window.isExtension(&window.infoAreaControl()));
  EXPECT_TRUE(window.isExtension(&window.firstInfoLineControl()));
}

// A button the request hides leaves the window: its fly-over text never reaches the window's
// information area, which shows only texts of the controls it shows.
TEST_F(FormattedViewWindowTest, TheInformationAreaShowsNoTextOfAHiddenButton) {
  profile.enableShowFlyoverLong(1);
  W& window = openWith({"KytMQEdit", "KytMActAccept"});
  // The comparison at the end would mean little if this button were shown, so its hiding is a
  // precondition.
  ASSERT_TRUE(isHidden(window, W::cancelTemplateButton));
  window.show();
  testkit::processPending();
  EXPECT_NE(window.infoAreaControl().shownText().std(), "Leaves the template without saving it (F3)");
}

TEST_F(FormattedViewWindowTest, TheEndKeepsThePositionAndDropsRemovedLinesSafely) {
  // Declared outside the block, because the stored position is compared after the window has been
  // destroyed.
  HRectangle kept;
  {
    // Built on the stack without the controller, so the test takes the set-up steps itself. The
    // profile for the function has to be given before the end, as that is where the position is
    // stored.
    W window(10600, HWindowSystem::desktopWindow(), &owner);
    window.enableNotification();
    window.initializePart();
    window.setProfileForFunction(&forFunction);
    // Both lines are taken off beforehand, so the destructor meets lines that are no longer
    // attached to the window.
    window.removeExtension(&window.firstInfoLineControl());
    window.removeExtension(&window.secondInfoLineControl());
    window.moveSizeTo(HRectangle(HPoint(50, 60), HSize(600, 500)));
    // Called directly, so the new rectangle is noted without waiting for the window system to
    // report the move.
    window.handleRectangleChanged();
    kept = window.windowRectangle();
  }
  EXPECT_EQ(kept.size(), HSize(600, 500));
  EXPECT_EQ(forFunction.mpFmwPos(), kept);
}

// What one set of keys makes of the window. The first key must be the request kind, since the test
// reads it from the front. The key fields hold the expected command's offset, and no value where
// the combination must do nothing.
struct SetUpCase {
  const char* name;
  std::vector<const char*> keys;
  std::vector<unsigned long> hiddenButtons;
  std::vector<unsigned long> disabledItems;
  std::vector<unsigned long> enabledItems;
  std::optional<unsigned long> f2, f3, shiftDelete, shiftInsert, ctrlInsert;
  unsigned long helpId;
};

// Entry, key and tool do not always go together. A retype keeps the paste entry enabled while
// Shift+Insert and the paste tool are off; authorize has its cut entry enabled but none of the
// three clipboard keys. With a template, F2 and F3 go to the template's entries.
const SetUpCase setUpCases[] = {
    {"edit with every action",
     {"KytMQEdit", "KytMActAccept", "KytMActReject", "KytMActRouteToTelex", "KytMActSave", "KytMActSaveTemplate"},
     {W::cancelTemplateButton},
     {W::closeTemplateItem},
     {W::acceptItem, W::rejectItem, W::routeToTelexItem, W::saveItem, W::cutItem, W::pasteItem, W::textViewItem},
     W::saveItem, W::closeMessageItem, W::cutItem, W::pasteItem, W::copyItem, 13703},
    {"create without actions",
     {"KytMQCreate"},
     {W::acceptButton, W::rejectButton, W::routeToTelexButton, W::saveButton, W::cancelTemplateButton},
     {W::acceptItem, W::rejectItem, W::routeToTelexItem, W::saveItem, W::saveTemplateItem, W::closeTemplateItem},
     {W::closeMessageItem},
     std::nullopt, W::closeMessageItem, W::cutItem, W::pasteItem, W::copyItem, 13700},
    {"display",
     {"KytMQDisplay", "KytMActAccept"},
     {W::rejectButton, W::cancelTemplateButton},
     {W::cutItem, W::pasteItem, W::deleteItem, W::insertItem},
     {W::acceptItem, W::copyItem},
     std::nullopt, W::closeMessageItem, std::nullopt, std::nullopt, W::copyItem, 13702},
    {"retype",
     {"KytMQRetype", "KytMActSave"},
     {W::acceptButton, W::cancelTemplateButton},
     {W::cutItem, W::deleteItem, W::insertItem, W::textViewItem},
     {W::pasteItem, W::saveItem},
     W::saveItem, W::closeMessageItem, std::nullopt, std::nullopt, W::copyItem, 13704},
    {"authorize",
     {"KytMQAuthorize", "KytMActAccept"},
     {W::rejectButton},
     {},
     {W::acceptItem, W::cutItem},
     std::nullopt, W::closeMessageItem, std::nullopt, std::nullopt, std::nullopt, 13705},
    {"template shown",
     {"KytMQDisplay", "KytMActCheckTemplate", "KytMActSaveTemplate"},
     {W::cancelMessageButton, W::acceptButton},
     {W::closeMessageItem, W::saveItem},
     {W::saveTemplateItem, W::closeTemplateItem},
     W::saveTemplateItem, W::closeTemplateItem, std::nullopt, std::nullopt, W::copyItem, 13707},
    {"template edited",
     {"KytMQEdit", "KytMActCheckTemplate"},
     {W::cancelMessageButton, W::saveButton},
     {W::closeMessageItem, W::saveTemplateItem},
     {W::closeTemplateItem, W::cutItem},
     std::nullopt, W::closeTemplateItem, W::cutItem, W::pasteItem, W::copyItem, 13708},
};

TEST_F(FormattedViewWindowTest, TheAllowedActionsAndTheRequestKindShapeTheWindow) {
  for (const SetUpCase& c : setUpCases) {
    SCOPED_TRACE(c.name);
    // One test opens all the windows, so the keys of the case before have to go first.
    queue = HSet<HString>();
    for (const char* key : c.keys)
      queue.add(key);
    open(body103, related0);
    W& window = openBodyWindow();
    for (unsigned long button : c.hiddenButtons)
      EXPECT_TRUE(isHidden(window, button)) << button;
    for (unsigned long item : c.disabledItems)
      EXPECT_FALSE(isEnabled(window, item)) << item;
    for (unsigned long item : c.enabledItems)
      EXPECT_TRUE(isEnabled(window, item)) << item;
    EXPECT_EQ(commandOf(window, HKeyboardEvent::f2), c.f2);
    EXPECT_EQ(commandOf(window, HKeyboardEvent::f3), c.f3);
    EXPECT_EQ(commandOf(window, HKeyboardEvent::deleteKey, HAccelerator::shift), c.shiftDelete);
    EXPECT_EQ(commandOf(window, HKeyboardEvent::insert, HAccelerator::shift), c.shiftInsert);
    EXPECT_EQ(commandOf(window, HKeyboardEvent::insert, HAccelerator::ctrl), c.ctrlInsert);
    EXPECT_EQ(window.helpId(), c.helpId);
    // The std::string on the right makes this a comparison of characters; two const char pointers
    // would be compared by address.
    const bool forTemplate = std::find(c.keys.begin(), c.keys.end(), std::string("KytMActCheckTemplate")) != c.keys.end();
    // The menu translates the mnemonic marker itself.
    EXPECT_EQ(window.menuBar().menuItem(window.id() + W::messageMenu).text(), resource(forTemplate ? 14875 : 13828));
    // A template has no message reference, so both its label and its value are blank.
    if (forTemplate) {
      EXPECT_EQ(window.headerText(W::referenceLabel).text(), "");
      EXPECT_EQ(window.headerText(W::referenceValue).text(), "");
    }
    const bool display = c.keys.front() == std::string("KytMQDisplay");
    const bool retype = c.keys.front() == std::string("KytMQRetype");
    // Only display and retype lose the cut and paste tools, so authorize counts as enabled here
    // although its tool bar is kept hidden below.
    EXPECT_EQ(window.editTools().isButtonEnabled(window.id() + W::cutTool), !display && !retype);
    EXPECT_EQ(window.editTools().isButtonEnabled(window.id() + W::pasteTool), !display && !retype);
    EXPECT_TRUE(window.editTools().isButtonEnabled(window.id() + W::copyTool));
    const bool authorize = c.keys.front() == std::string("KytMQAuthorize");
    EXPECT_EQ(window.isAuthorizeLayout(), authorize ? 1 : 0);
    // Moved above the client, the authorize layout keeps its editing tools away.
    window.showToolBars(HToolBar::aboveClient);
    // Every kind is asked for the place above the client. The view tools go there in each case,
    // the editing tools in all but authorize.
    EXPECT_EQ(window.editTools().location(), authorize ? HToolBar::hidden : HToolBar::aboveClient);
    EXPECT_EQ(window.viewTools().location(), HToolBar::aboveClient);
    testkit::processPending();
  }
}

TEST_F(FormattedViewWindowTest, TheNotificationPartSwitchesTheClipboardEntriesAndTools) {
  W& window = openWith({"KytMQEdit"});
  KytMWMessageProcessingNotification& n = window.notification();
  // Switching off and on are two separate signals, not one flag set to 0 or 1. Each must reach the
  // menu entry and, for cut, the tool button as well.
  n.enableDisableCut(1);
  EXPECT_FALSE(isEnabled(window, W::cutItem));
  EXPECT_FALSE(window.editTools().isButtonEnabled(window.id() + W::cutTool));
  n.enableEnableCut(1);
  EXPECT_TRUE(isEnabled(window, W::cutItem));
  EXPECT_TRUE(window.editTools().isButtonEnabled(window.id() + W::cutTool));
  n.enableDisableInsert(1);
  EXPECT_FALSE(isEnabled(window, W::insertItem));
  n.enableEnableInsert(1);
  EXPECT_TRUE(isEnabled(window, W::insertItem));
}

} // namespace

namespace {

TEST_F(FormattedViewWindowTest, TheEnvelopeEntriesAddAndRemoveAsTheKeysAllow) {
  W& window = openWith({"KytMQEdit", "KytMEnvAddEXTR", "KytMEnvAddTELEX", "KytMEnvRemoveTELEX"});
  // These are full ids, as addOrRemoveEnvelope() takes them, and not offsets. EXTR has the first
  // envelope entry and TELEX the one after it.
  const unsigned long extra = window.id() + W::firstEnvelopeItem, telex = extra + 1;
  EXPECT_FALSE(isEnabled(window, W::envelopesItem)) << "no envelope yet";
  window.addOrRemoveEnvelope(extra);
  ASSERT_TRUE(controller().envelopePageList().containsElementWithKey("EXTR")) << controller().formattingErrorMessage();
  EXPECT_TRUE(isEnabled(window, W::envelopesItem)) << "the first envelope makes the envelopes viewable";
  // Only the add key was given for EXTR, so once it is in the message its entry has nothing more
  // to offer.
  EXPECT_FALSE(window.menuBar().menuItem(extra).isEnabled()) << "it cannot be removed again";
  window.addOrRemoveEnvelope(extra);
  EXPECT_TRUE(controller().envelopePageList().containsElementWithKey("EXTR")) << "a disabled entry does nothing";
  // The same call toggles: the first adds TELEX, the second removes it, which its remove key
  // allows.
  window.addOrRemoveEnvelope(telex);
  window.addOrRemoveEnvelope(telex);
  EXPECT_FALSE(controller().envelopePageList().containsElementWithKey("TELEX"));
  EXPECT_TRUE(window.menuBar().menuItem(telex).isEnabled()) << "it may be added again";
}

TEST_F(FormattedViewWindowTest, RemovingAnEnvelopeThatMayNotBeAddedDisablesItsEntry) {
  for (const char* key : {"KytMQEdit", "KytMEnvRemoveEXTR"})
    queue.add(key);
  open(body103, related0, {taggedEnvelope("EXTR")});
  W& window = openBodyWindow();
  const unsigned long extra = window.id() + W::firstEnvelopeItem;
  // The envelope came with the message, so its entry starts checked and, with the remove key, can
  // be used.
  EXPECT_TRUE(window.menuBar().menuItem(extra).isChecked());
  EXPECT_TRUE(isEnabled(window, W::envelopesItem));
  window.addOrRemoveEnvelope(extra);
  HString error;
  EXPECT_EQ(processing().containsEnvelope("EXTR", error), 0) << error;
  // Without an add key the envelope cannot come back, so its entry ends disabled. As it was the
  // only one, the envelope view goes with it.
  EXPECT_FALSE(window.menuBar().menuItem(extra).isEnabled());
  EXPECT_FALSE(isEnabled(window, W::envelopesItem));
}

TEST_F(FormattedViewWindowTest, ARetypedMessageStaysFormattedAndAFailedRetypeRejects) {
  W& window = openWith({"KytMQRetype"});
  // For a retype the request for the text view is ignored: no action is passed and the controller
  // keeps this same window.
  window.switchToTextViewLayout(0);
  EXPECT_EQ(controller().userAction(), KytMWMessageProcessingController::NoAction);
  EXPECT_EQ(controller().formattedViewAvailable(), &window);
  window.notification().enableRetypeFailed(1);
  EXPECT_EQ(controller().userAction(), KytMWMessageProcessingController::Reject);
}

TEST_F(FormattedViewWindowTest, TheControllersEventsReachTheWindow) {
  W& window = openWith({"KytMQEdit"});
  controller().setTitleObjectText("Changed title");
  EXPECT_EQ(window.title().objectText(), "Changed title");
  // Disabled by hand, so that the enabled state found after the controller's report can only come
  // from it.
  window.menuBar().enableItem(window.id() + W::printItem, false);
  controller().enableMessagePrinted(1);
  EXPECT_TRUE(isEnabled(window, W::printItem));
  // The checking errors come through the controller and the prompt through the window's
  // notification part. The recorded list checks the order as well as the ids, 10691 and 10693.
  controller().enableCheckingErrorsBody(1);
  window.notification().enableOpenPrompt(1);
  EXPECT_EQ(dialogs.made, (std::vector<std::string>{"checking errors 10691", "prompt 10693"}));
  profile.setToolbarLocation(HToolBar::hidden);
  EXPECT_EQ(window.viewTools().location(), HToolBar::hidden);
  EXPECT_EQ(window.editTools().location(), HToolBar::hidden);
}

// Each closed body window is deleted once its close is through, so that its end stores its
// position; one deleted directly leaves the controller nothing behind.
TEST_F(FormattedViewWindowTest, ClosedBodyWindowsAreDeletedOnceAcrossViewSwitches) {
  using C = KytMWMessageProcessingController;
  queue.add("KytMQEdit");
  open(body103, related0);
  // The counter is compared with itself, so windows made earlier in the same run do not matter. It
  // still reads two more when the first window is gone, so it counts windows made and not windows
  // alive.
  const unsigned long before = W::classCounter();
  W& first = openBodyWindow();
  // The guard reads null once its window is deleted, which lets the test ask about the window
  // without touching freed memory.
  const HWindow::Guard firstAlive = first.guard();
  first.moveSizeTo(HRectangle(HPoint(40, 50), HSize(600, 500)));
  first.handleRectangleChanged();
  // Copied now, since the window will no longer exist when the stored position is compared with
  // it.
  const HRectangle kept = first.windowRectangle();
  controller().setUserAction(C::SwitchToTextView);
  // The closed window is deleted only once the pending events have run, so its guard is not asked
  // before that.
  testkit::processPending();
  ASSERT_NE(controller().textViewAvailable(), nullptr) << "the switch opened the text view";
  EXPECT_EQ(firstAlive.get(), nullptr);
  EXPECT_EQ(controller().formattedViewAvailable(), nullptr);
  EXPECT_EQ(forFunction.mpFmwPos(), kept);

  // Back to the formatted view: a new body window, closed and deleted in its turn.
  controller().setUserAction(C::SwitchToFormattedView);
  testkit::processPending();
  // The text view's close is reported by hand, to complete the switch before the new body window
  // is looked up.
  controller().enableTextViewClosed(1);
  W* second = controller().formattedViewAvailable();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(W::classCounter(), before + 2);
  const HWindow::Guard secondAlive = second->guard();
  second->close();
  testkit::processPending();
  EXPECT_EQ(secondAlive.get(), nullptr);
  EXPECT_EQ(controller().formattedViewAvailable(), nullptr);

  controller().enableOpenFormattedView(0);
  W& direct = openBodyWindow();
  // Deletes the window without closing it first, so the controller must let go of it through the
  // window's end alone. The events processed afterwards would run into any pointer still kept.
  delete &direct;
  EXPECT_EQ(controller().formattedViewAvailable(), nullptr);
  testkit::processPending();
}

} // namespace
