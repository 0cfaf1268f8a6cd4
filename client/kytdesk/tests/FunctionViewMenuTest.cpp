// The function window's menus offer what the function's words, the selection and the messages
// in use allow: the pulled-down menus for one showing, the pop-up rebuilt on every request.
#include "FunctionViewFixture.h"

namespace {

using desktest::FunctionViewTest;
using View = KytCFunctionView;
using Offsets = std::vector<unsigned long>;

// Fixture words() hands these to the one function REPAIR, so a test using the whole list starts
// from the fullest menus. KytNoSeqOp takes items away rather than adding them, and only for a
// message whose last user is the signed-on one.
const std::vector<const char*> allWords = {"Display", "Dispatch", "Edit",   "Retype",    "CorrectInc",
                                           "Delete",  "RoutePrint", "MoveTo", "ManualAuth", "KytNoSeqOp"};

class FunctionViewMenus : public FunctionViewTest {
protected:
  // Replaces the selection instead of adding to it, so a case does not inherit the one before. The
  // indexes count from 0 in container order, and at() throws on one past the end.
  void select(View& view, const std::vector<std::size_t>& which) {
    KytCMessageListContainer& container = view.messageListContainer();
    container.deselectAll();
    const std::vector<HCnrObj*> all = objects(view);
    for (std::size_t m : which)
      container.select(all.at(m));
  }
  // Writes the flag of every message, false as well as true, so an empty list clears what an
  // earlier case marked.
  void inUse(View& view, const std::vector<std::size_t>& which) {
    const std::vector<HCnrObj*> all = objects(view);
    for (std::size_t m = 0; m < all.size(); ++m)
      view.messageListContainer().setInUse(all[m], std::find(which.begin(), which.end(), m) != which.end());
  }
};

TEST_F(FunctionViewMenus, TheMessageMenuFollowsTheSelectionTheWordsAndTheMessagesInUse) {
  words(allWords);
  // lastUsers_ counts from 1, so this is index 2 in the cases. It must be set before messages(),
  // which reads it while building the entries, and both must come before open(), which fills the
  // window from them.
  lastUsers_ = {3};
  messages(3);
  View& view = open();
  ASSERT_EQ(objects(view).size(), 3u);
  // Offsets from the view's id, in menu order; pullDown subtracts the id and leaves out
  // separators.
  const Offsets all = {62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 74, 75, 76};
  // An item can be missing or merely disabled, and the two are checked apart. With two selected,
  // 71 and 72 are gone while 62 to 65 and 67 stay but are disabled; for the message at index 2, 64
  // and 65 are gone. 74 to 76 are enabled only in the case with a message in use.
  struct Case {
    const char* what;
    std::vector<std::size_t> selected;
    std::vector<std::size_t> inUse;
    Offsets items;
    Offsets disabled;
  } cases[] = {
      {"one selected", {0}, {}, all, {74, 75, 76}},
      {"two selected", {0, 1}, {}, {62, 63, 64, 65, 66, 67, 68, 69, 70, 74, 75, 76}, {62, 63, 64, 65, 67, 74, 75, 76}},
      {"one without sequential operation", {2}, {}, {62, 63, 66, 67, 68, 69, 70, 71, 72, 74, 75, 76}, {74, 75, 76}},
      {"one selected and in use", {0}, {0}, all, {}},
      {"none selected", {}, {}, {62, 63, 64, 65, 66, 67, 68, 69, 70, 74, 75, 76},
       {62, 63, 64, 65, 66, 67, 68, 69, 70, 74, 75, 76}},
      // Opened again, the menu starts from all its items.
      {"one selected again", {0}, {}, all, {74, 75, 76}},
  };
  for (const Case& c : cases) {
    select(view, c.selected);
    inUse(view, c.inUse);
    // pullDown returns only after the menu has closed again, so the next case does not open it
    // while this showing's changes still stand.
    const auto shown = pullDown(view, View::messageMenu);
    EXPECT_EQ(shown.items, c.items) << c.what;
    EXPECT_EQ(shown.disabled, c.disabled) << c.what;
  }
  // Each showing's removals are undone when it ends.
  EXPECT_EQ(view.menuBar().submenu(view.id() + View::messageMenu)->numberOfItems(), 15u);
}

// With all the words and one message selected, the menu also holds 71 and 72 and the pop-up 45 and
// 46; here all four must be gone.
TEST_F(FunctionViewMenus, WithoutManualAuthNeitherMenuOffersAuthenticate) {
  words({"Display", "Delete"});
  messages(2);
  View& view = open();
  select(view, {0});
  EXPECT_EQ(pullDown(view, View::messageMenu).items, (Offsets{62, 66, 69, 74, 75, 76}));
  EXPECT_EQ(popUp(view, objects(view)[0]), (Offsets{48, 36, 40, 43}));
}

// messages() is not called, so the host answers with an empty list. The action items are then
// removed, whereas with messages present but none selected they stay, disabled.
TEST_F(FunctionViewMenus, AnEmptyListOffersNoActionAndDisabledWindowItems) {
  words(allWords);
  View& view = open();
  ASSERT_TRUE(objects(view).empty());
  const auto shown = pullDown(view, View::messageMenu);
  EXPECT_EQ(shown.items, (Offsets{74, 75, 76}));
  EXPECT_EQ(shown.disabled, (Offsets{74, 75, 76}));
}

TEST_F(FunctionViewMenus, APopUpOffersWhatThePointedMessageOrTheSelectionAllows) {
  words(allWords);
  lastUsers_ = {3};
  messages(3);
  View& view = open();
  const std::vector<HCnrObj*> all = objects(view);
  ASSERT_EQ(all.size(), 3u);
  // The comparison is by position, so this is the order in the pop-up, not a sorted set.
  const Offsets single = {48, 36, 41, 37, 39, 38, 40, 42, 43, 44, 45, 46};
  // In these cases 48 is missing only when every message is selected, and 50 to 52 appear only
  // with a message in use. Pointing at an unselected message gives that message's own items
  // despite the selection; index 2 lacks 39 and 38 because of KytNoSeqOp.
  struct Case {
    const char* what;
    std::vector<std::size_t> selected;
    std::vector<std::size_t> inUse;
    int at;  // the message under the pointer, -1 for the background
    Offsets items;
  } cases[] = {
      {"background, nothing selected", {}, {}, -1, {48}},
      {"background, one selected", {0}, {}, -1, {48, 49}},
      {"background, every message selected", {0, 1, 2}, {}, -1, {49}},
      {"background, one in use", {}, {1}, -1, {48, 50, 51, 52}},
      {"an unselected message while others are selected", {0, 1}, {}, 2, {48, 36, 41, 37, 40, 42, 43, 44, 45, 46}},
      {"a selected message of two", {0, 1}, {}, 0, {48, 49, 40, 42, 43, 44}},
      {"a selected message of all", {0, 1, 2}, {}, 1, {49, 40, 42, 43, 44}},
      {"a message", {}, {}, 0, single},
      {"a message while another is in use", {}, {1}, 0,
       {48, 50, 51, 52, 36, 41, 37, 39, 38, 40, 42, 43, 44, 45, 46, 54, 55, 56}},
  };
  for (const Case& c : cases) {
    select(view, c.selected);
    inUse(view, c.inUse);
    // A null object makes popUp ask at a fixed point instead of at a row.
    HCnrObj* pointed = c.at < 0 ? nullptr : all[static_cast<std::size_t>(c.at)];
    EXPECT_EQ(popUp(view, pointed), c.items) << c.what;
    // Checked after the request, which must also replace the previous case's object, with null for
    // the background.
    EXPECT_EQ(view.containerMenuHandler().objectUnderPointer(), pointed) << c.what;
    if (pointed) {
      // The request moves the cursor to the pointed message even when that message is not
      // selected.
      EXPECT_EQ(view.messageListContainer().cursoredObject(), pointed) << c.what;
    }
  }
}

TEST_F(FunctionViewMenus, AMessageInUseLocksRefreshAndSortAndOpensTheWindowsMenu) {
  words(allWords);
  messages(2);
  View& view = open();
  EXPECT_EQ(pullDown(view, View::viewMenu).disabled, Offsets{});
  EXPECT_EQ(pullDown(view, View::windowsMenu).disabled, (Offsets{58, 59, 60}));
  view.messageListContainer().setInUse(objects(view)[1]);
  // The mark set on the container's object must show on the message at the same index of the
  // view's sequence.
  EXPECT_TRUE(view.messageListSequence()[1]->isInUse());
  EXPECT_EQ(pullDown(view, View::viewMenu).disabled, (Offsets{33, 34}));
  EXPECT_EQ(pullDown(view, View::windowsMenu).disabled, Offsets{});
}

TEST_F(FunctionViewMenus, ChoosingAnItemSetsTheUserActionAndTheMenuItemsResetTheCursor) {
  words(allWords);
  messages(2);
  View& view = open();
  std::vector<long> actions;
  struct Recorder : HObserver {
    std::vector<long>* actions;
    // Other notifications of the view are ignored; the action travels as a number in the event
    // data.
    HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
      if (event.notificationId() == View::userActionId)
        actions->push_back(event.eventData().asLong());
      return *this;
    }
  } recorder;
  recorder.actions = &actions;
  view.addObserver(recorder);
  select(view, {0});
  struct Case {
    const char* what;
    HMenu* menu;
    unsigned long offset;
    long action;
    int reset;
  } cases[] = {
      {"menu bar Display", &view.menuBar(), 62, View::Display, 1},
      {"menu bar Move to", &view.menuBar(), 70, View::MoveTo, 1},
      {"menu bar mark as failed", &view.menuBar(), 72, View::AuthenticateFailed, 1},
      {"menu bar close all", &view.menuBar(), 60, View::CloseAll, 0},
      {"pop-up Display", &view.popUpMenu(), 36, View::Display, 0},
      {"pop-up restore selected", &view.popUpMenu(), 55, View::RestoreSelected, 0},
  };
  for (const Case& c : cases) {
    actions.clear();
    // The reset mark would otherwise carry over: close all expects 0 right after a case that
    // leaves 1.
    view.clearCursorReset();
    c.menu->chooseItem(view.id() + c.offset);
    // Comparing the whole vector also catches an action notified twice.
    EXPECT_EQ(actions, std::vector<long>{c.action}) << c.what;
    EXPECT_EQ(view.cursorReset(), c.reset) << c.what;
  }
  // The push button resets the cursor as its menu item does.
  actions.clear();
  view.clearCursorReset();
  view.actionButton(View::displayButton).click();
  EXPECT_EQ(actions, std::vector<long>{View::Display});
  EXPECT_EQ(view.cursorReset(), 1);
  // Enter with two messages selected asks for no action.
  select(view, {0, 1});
  // Cleared after the selection, so that only what Enter causes is compared. Enter still notifies
  // once, with NoAction, rather than staying silent.
  actions.clear();
  view.messageListContainer().setCursor(objects(view)[0]);
  view.messageListContainer().enterCursored();
  EXPECT_EQ(actions, std::vector<long>{View::NoAction});
  // The recorder is local, while the window lives until TearDown closes it, so it must be taken
  // off before it goes out of scope.
  view.removeObserver(recorder);
}

} // namespace

namespace {

TEST_F(FunctionViewMenus, TheHelpMenuAndThePopUpItemsShowTheirPanels) {
  words(allWords);
  messages(1);
  View& view = open();
  HHelpWindow& help = view.helpWindow();
  view.menuBar().chooseItem(view.id() + View::generalHelpItem);
  EXPECT_EQ(help.shownPanel(), View::frameHelpId);
  view.menuBar().chooseItem(view.id() + View::helpIndexItem);
  EXPECT_EQ(help.shownPanel(), 0u);
  view.menuBar().chooseItem(view.id() + View::keysHelpItem);
  EXPECT_EQ(help.shownPanel(), KytCHelpHandler::keysHelpPanel);
  // Help on a highlighted pop-up item is the item's panel.
  ASSERT_TRUE(HHelpWindow::requestMenuHelp(view.popUpMenu(), view.id() + View::popUpMoveTo));
  EXPECT_EQ(help.shownPanel(), 1715u);
  help.hide();
}

} // namespace
