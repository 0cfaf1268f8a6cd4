// Working from the function list against the real local server: opening functions, bringing
// their windows forward, closing them, and signing off by closing the list.
#include "FunctionListEndToEnd.h"

#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCFunctionFind.h>
#include <kytdesk/KytCFunctionView.h>

#include <haldenui/HMessageBox.h>
#include <haldenui/HResourceId.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

using desktest::BoxAnswerer;
using desktest::FunctionListEndToEnd;
using desktest::waitFor;
using View = KytCFunctionListView;

// Works the function list as the operator does and waits for the server's answers. act sets cursor
// and selection and starts an action; active, functionView and filled look up what came of it and
// can be polled, as they return null or false while a window is missing. The object helper is
// different: it records a failure when the row does not exist.
class FunctionListActions : public FunctionListEndToEnd {
protected:
  HCnrObj* object(const char* id) {
    for (HCnrObj* o : window().functionContainer().objects())
      if (o->text(KytCFunctionListViewContainerFunctionListCnrObj::idColumn) == id)
        return o;
    ADD_FAILURE() << id;
    return nullptr;
  }
  KytCFunctionListEntry* entry(const char* id) {
    // The cast relies on the function list's container holding rows of this one type.
    return static_cast<KytCFunctionListViewContainerFunctionListCnrObj*>(object(id))->entry();
  }
  View& window() { return *functionListView(); }
  KytCActiveFunction* active(const char* id) {
    // Returns the first match. While an old and a new window of one function exist side by side,
    // this may be the old one.
    for (KytCActiveFunction* a : functionList()->activeFunctions())
      if (a->id() == id)
        return a;
    return nullptr;
  }
  KytCFunctionView* functionView(const char* id) {
    KytCActiveFunction* a = active(id);
    return a && a->function() ? a->function()->functionView() : nullptr;
  }
  // The function's window is up and has shown its messages.
  bool filled(const char* id) {
    KytCFunctionView* view = functionView(id);
    // A window that is visible but still busy or disabled does not count, so a test that waits for
    // this can act on the window at once.
    return view && view->isVisible() && view->criticalActivity() == 0 && view->isEnabled();
  }
  // Ids as a set, so they compare regardless of the order of opening, and two windows of one
  // function count once.
  std::set<std::string> opened() {
    std::set<std::string> ids;
    for (KytCActiveFunction* a : functionList()->activeFunctions())
      ids.insert(a->id().std());
    return ids;
  }
  // The cursor on the first id, the selection as given, then the action.
  void act(std::uint8_t action, const char* cursor, std::initializer_list<const char*> selected, bool useSelection) {
    KytCFunctionListContainer& container = window().functionContainer();
    container.deselectAll();
    container.setCursor(object(cursor));
    // Clears whatever setting the cursor may have selected, so that only the ids passed in are
    // selected.
    container.deselectAll();
    for (const char* id : selected)
      container.select(object(id));
    // For actions that come from a button: the cursor is reset so that the selection decides, even
    // when the cursored row is not part of it.
    if (useSelection)
      window().resetContainerCursor();
    window().setUserAction(action);
  }
  void closeAllAndWait() {
    window().setUserAction(View::CloseAll);
    ASSERT_TRUE(waitFor([&] { return functionList()->activeFunctionCount() == 0; }));
    // Lets events still queued run, so the rows have lost their marks before the next check or
    // round.
    testkit::processPending();
  }
};

TEST_F(FunctionListActions, EnterOpensTheFunctionAndClosingItsWindowClearsTheMark) {
  BoxAnswerer boxes;
  ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes));
  KytCFunctionListContainer& container = window().functionContainer();
  container.setCursor(object("REPAIR"));
  container.enterCursored();
  // On a timeout the first message box is printed, if there was one.
  ASSERT_TRUE(waitFor([&] { return filled("REPAIR"); })) << (boxes.texts.empty() ? "" : boxes.texts[0]);
  EXPECT_TRUE(object("REPAIR")->isInUse());
  EXPECT_EQ(entry("REPAIR")->iconNumber(), KytCFunctionListEntry::openIcon);
  EXPECT_EQ(functionView("REPAIR")->messageListSequence().size(), 3u);
  EXPECT_EQ(window().normalActivity(), 0);
  EXPECT_TRUE(window().isEnabled());

  // Taken before the close, because functionView finds nothing once the function is no longer
  // active.
  HWindow::Guard closing = functionView("REPAIR")->guard();
  functionView("REPAIR")->close();
  // The active function and the mark on its row are waited for together, as they need not change
  // at the same moment.
  ASSERT_TRUE(waitFor([&] { return functionList()->activeFunctionCount() == 0 && !object("REPAIR")->isInUse(); }));
  EXPECT_EQ(entry("REPAIR")->iconNumber(), KytCFunctionListEntry::closedIcon);
  EXPECT_TRUE(waitFor([&] { return closing.get() == nullptr; }));
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
}

TEST_F(FunctionListActions, OpeningAnOpenFunctionBringsItsWindowBackAndOpensNoSecond) {
  BoxAnswerer boxes;
  ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes));
  act(View::OpenSelected, "REPAIR", {"REPAIR"}, true);
  ASSERT_TRUE(waitFor([&] { return filled("REPAIR"); }));
  KytCFunctionView* first = functionView("REPAIR");
  first->minimize();
  // Waits for the window to be really minimized; otherwise the restore checked below could pass
  // without anything having happened.
  ASSERT_TRUE(waitFor([&] { return first->isMinimized(); }));
  act(View::OpenFunction, "REPAIR", {}, false);
  EXPECT_EQ(functionList()->activeFunctionCount(), 1u);
  // The same window object as before, not a new one that took its place.
  EXPECT_EQ(functionView("REPAIR"), first);
  EXPECT_TRUE(waitFor([&] { return !first->isMinimized(); }));

  // A window that is closing (no longer valid) is opened anew.
  active("REPAIR")->enableValid(false);
  act(View::OpenFunction, "REPAIR", {}, false);
  // For a moment both exist, the invalid function and its successor.
  EXPECT_EQ(functionList()->activeFunctionCount(), 2u);
  // The count is tested first: once it is 1 the old function has gone and filled looks at the new
  // window.
  ASSERT_TRUE(waitFor([&] { return functionList()->activeFunctionCount() == 1 && filled("REPAIR"); }));
  EXPECT_NE(functionView("REPAIR"), first);
  EXPECT_TRUE(object("REPAIR")->isInUse());
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
}

TEST_F(FunctionListActions, TheChosenFunctionsFollowTheCursorTheSelectionAndTheUseSelectionFlag) {
  BoxAnswerer boxes;
  ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes));
  // One choice of rows and the functions expected to open. The cursored row counts alone if it is
  // outside the selection, as with REPAIR against AUTHOR. If it belongs to the selection, all
  // selected rows open, as with REPAIR and OUTBOX. With the button flag the selection wins, and
  // with nothing selected the cursored row is taken.
  struct Case {
    const char* name;
    std::uint8_t action;
    const char* cursor;
    std::initializer_list<const char*> selected;
    bool useSelection;
    std::set<std::string> opened;
  } cases[] = {
      {"cursored only", View::OpenFunction, "REPAIR", {"AUTHOR"}, false, {"REPAIR"}},
      {"button: the selection", View::OpenSelected, "REPAIR", {"AUTHOR", "VERIFY"}, true, {"AUTHOR", "VERIFY"}},
      {"cursored and selected", View::OpenFunction, "REPAIR", {"REPAIR", "OUTBOX"}, false, {"OUTBOX", "REPAIR"}},
      {"nothing cursored away", View::OpenSelected, "CREATE", {}, false, {"CREATE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    act(c.action, c.cursor, c.selected, c.useSelection);
    // Checked without waiting: the functions become active within the action, while their windows
    // fill later.
    EXPECT_EQ(opened(), c.opened);
    // The flag serves one action and is cleared by it, so the next action follows the cursor
    // again.
    EXPECT_FALSE(window().useSelection());
    // Every window has to finish loading before CloseAll, because a window that is still busy can
    // refuse to close.
    for (const std::string& id : c.opened)
      EXPECT_TRUE(waitFor([&] { return filled(id.c_str()); })) << id;
    ASSERT_NO_FATAL_FAILURE(closeAllAndWait());
    for (HCnrObj* o : window().functionContainer().objects())
      EXPECT_FALSE(o->isInUse());
  }
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
}

TEST_F(FunctionListActions, WithEveryFunctionHiddenOnlyTheSettingsAct) {
  BoxAnswerer boxes;
  ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes));
  // No function id begins with ZZZ, so the filter hides all seven. The counter holds the number of
  // hidden rows.
  window().filterComboBox().setText("ZZZ*");
  window().filterFunctionListContainer(window().functionContainer(), window().filterComboBox(),
                                       window().functionListFilterCounter());
  ASSERT_EQ(window().functionListFilterCounter().value(), 7);
  for (std::uint8_t action : {View::OpenFunction, View::OpenSelected, View::FindInSelected, View::MinimizeAll,
                              View::CloseSelected}) {
    // The hidden rows are still among the container's objects, so the cursor can be set on REPAIR
    // although it is not shown.
    act(action, "REPAIR", {}, true);
    EXPECT_EQ(functionList()->activeFunctionCount(), 0u) << int(action);
    // Not even the find counter moves, whereas a find that is opened and cancelled does advance
    // it.
    EXPECT_EQ(functionList()->findCounter(), 0u) << int(action);
    EXPECT_TRUE(window().isEnabled());
  }
}

TEST_F(FunctionListActions, MinimizeRestoreAndCloseTheChosenOrAllWindows) {
  BoxAnswerer boxes;
  ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes));
  act(View::OpenSelected, "REPAIR", {"REPAIR", "VERIFY"}, true);
  ASSERT_TRUE(waitFor([&] { return filled("REPAIR") && filled("VERIFY"); }));
  // Nothing is selected from here on, so the "selected" actions apply to the cursored row alone.
  act(View::MinimizeSelected, "VERIFY", {}, false);
  EXPECT_TRUE(waitFor([&] { return functionView("VERIFY")->isMinimized(); }));
  EXPECT_FALSE(functionView("REPAIR")->isMinimized());
  act(View::MinimizeAll, "VERIFY", {}, false);
  // VERIFY was minimized already, so REPAIR is the window that shows MinimizeAll at work.
  EXPECT_TRUE(waitFor([&] { return functionView("REPAIR")->isMinimized(); }));
  act(View::RestoreSelected, "REPAIR", {}, false);
  EXPECT_TRUE(waitFor([&] { return !functionView("REPAIR")->isMinimized(); }));
  // Restoring one window must leave the other minimized; this is also what gives RestoreAll
  // something to do.
  EXPECT_TRUE(functionView("VERIFY")->isMinimized());
  act(View::RestoreAll, "REPAIR", {}, false);
  EXPECT_TRUE(waitFor([&] { return !functionView("VERIFY")->isMinimized(); }));

  act(View::CloseSelected, "VERIFY", {}, false);
  ASSERT_TRUE(waitFor([&] { return opened() == std::set<std::string>{"REPAIR"} && !object("VERIFY")->isInUse(); }));
  EXPECT_TRUE(object("REPAIR")->isInUse());
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
}

TEST_F(FunctionListActions, AMinimizedFunctionWindowIsReportedToTheList) {
  BoxAnswerer boxes;
  ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes));
  // Counts the notifications of minimized function windows that the list raises and ignores its
  // other events.
  struct Heard : HObserver {
    HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
      if (event.notificationId() == View::functionViewMinimizedId)
        ++count;
      return *this;
    }
    int count = 0;
  } heard;
  window().addObserver(heard);
  act(View::OpenFunction, "REPAIR", {}, false);
  ASSERT_TRUE(waitFor([&] { return filled("REPAIR"); }));
  // Calls the handler directly, so the test does not depend on the window system delivering a
  // minimize event.
  functionView("REPAIR")->handleMinimizedEvent();
  EXPECT_TRUE(waitFor([&] { return heard.count == 1; }));
  // The observer lives in this test body while the window lives on, so it has to be taken off
  // before it goes out of scope.
  window().removeObserver(heard);
}

// Runs action on the find dialog once it is up modally.
void whenFindDialog(std::function<void(KytCFunctionFind&)> action) {
  // The action is captured by value because it runs later, after this helper has returned. It must
  // be set up before the dialog is opened, since the dialog is modal and holds up the caller until
  // it closes.
  testkit::whenModal([action](QWidget* widget) {
    auto* dialog = dynamic_cast<KytCFunctionFind*>(HWindow::windowFor(widget));
    ASSERT_NE(dialog, nullptr);
    action(*dialog);
  });
}

TEST_F(FunctionListActions, AFindOverTwoFunctionsShowsItsResultsAsAFunctionOfItsOwn) {
  BoxAnswerer boxes;
  ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes));
  const HString prefix = HResourceId(KytCFunctionListEntry::resultsPrefixText).string();

  // Cancel creates nothing, but the counter has moved on.
  whenFindDialog([](KytCFunctionFind& find) { find.cancelPushButton().click(); });
  act(View::FindInSelected, "REPAIR", {"REPAIR", "VERIFY"}, true);
  // The dialog was modal, so the find is already over here. The counter went from 0 to 1 even
  // though nothing was created.
  EXPECT_EQ(functionList()->findCounter(), 1u);
  EXPECT_EQ(functionList()->activeFunctionCount(), 0u);
  EXPECT_FALSE(functionList()->executeFindPart().value());

  // Filled inside the dialog and compared after act has returned, since a fatal check in the
  // callback would end only the callback.
  std::vector<std::string> offered;
  whenFindDialog([&](KytCFunctionFind& find) {
    for (unsigned long i = 0; i < find.keyFieldListBox().count(); ++i)
      offered.push_back(find.keyFieldListBox().itemText(i).std());
    for (unsigned long i = 0; i < find.keyFieldListBox().count(); ++i)
      if (find.keyFieldListBox().itemText(i) == "Transaction reference")
        find.keyFieldListBox().select(i);
    for (unsigned long i = 0; i < find.operatorListBox().count(); ++i)
      if (find.operatorListBox().itemText(i) == "=")
        find.operatorListBox().select(i);
    find.valueEntry().setText("REF0001");
    find.addPushButton().click();
    find.findPushButton().click();
  });
  act(View::FindInSelected, "REPAIR", {"REPAIR", "VERIFY"}, true);
  // REPAIR and VERIFY share just these two key fields.
  EXPECT_EQ(offered, (std::vector<std::string>{"Message type", "Transaction reference"}));
  // The cancelled find used up number 1, so this one is the prefix followed by 2.
  const std::string id = (prefix + "2").std();
  ASSERT_TRUE(waitFor([&] { return filled(id.c_str()); })) << (boxes.texts.empty() ? "" : boxes.texts[0]);
  // The row may come later than the window. The loop looks for it by hand because object would
  // record a failure at each try before it is there.
  ASSERT_TRUE(waitFor([&] {
    for (HCnrObj* o : window().functionContainer().objects())
      if (o->text(KytCFunctionListViewContainerFunctionListCnrObj::idColumn) == id.c_str())
        return true;
    return false;
  }));
  KytCFunctionListEntry* results = entry(id.c_str());
  EXPECT_EQ(results->iconNumber(), KytCFunctionListEntry::openResultsIcon);
  // No description was entered, so the default text is shown.
  EXPECT_EQ(results->info1(), "Find Results");
  EXPECT_EQ(results->msgCount(), 1u);
  KytCFunctionView& view = *functionView(id.c_str());
  ASSERT_EQ(view.messageListSequence().size(), 1u);
  // A message found keeps the function it was found in, not the id of the results.
  EXPECT_EQ(view.messageListSequence().front()->functionId(), "REPAIR");
  // The flag and the description are cleared after use, so the next find does not start with the
  // values of this one.
  EXPECT_FALSE(functionList()->executeFindPart().value());
  EXPECT_TRUE(functionList()->functionDescriptionPart().text().isEmpty());

  // A refill from the host marks the open functions again and brings the results' row back.
  act(View::OpenFunction, "REPAIR", {}, false);
  ASSERT_TRUE(waitFor([&] { return filled("REPAIR"); }));
  window().retrieveFunctionList();
  ASSERT_TRUE(waitFor([&] {
    // Eight rows are the seven functions of the host and the results. The count is tested first,
    // so object is not asked for rows while the list is still being refilled.
    return window().functionContainer().objectCount() == 8u && object("REPAIR")->isInUse() &&
           object(id.c_str())->isInUse();
  }));
  EXPECT_EQ(entry(id.c_str())->msgCount(), 1u);
  functionView("REPAIR")->close();
  ASSERT_TRUE(waitFor([&] { return functionList()->activeFunctionCount() == 1; }));

  // A find on a selection with the results searches only the other functions.
  whenFindDialog([&](KytCFunctionFind& find) { find.cancelPushButton().click(); });
  act(View::FindInSelected, "REPAIR", {"REPAIR", id.c_str()}, true);
  ASSERT_EQ(functionList()->functionEntries().numberOfElements(), 1u);
  EXPECT_EQ(functionList()->functionEntries().begin()->id(), "REPAIR");

  // Closing the results' window takes its entry out of the list.
  view.close();
  ASSERT_TRUE(waitFor([&] { return functionList()->activeFunctionCount() == 0; }));
  for (HCnrObj* o : window().functionContainer().objects())
    EXPECT_NE(o->text(KytCFunctionListViewContainerFunctionListCnrObj::idColumn), id.c_str());
  EXPECT_EQ(window().functionContainer().objectCount(), 7u);
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
}

// Closing the list asks first; No keeps every window, Yes closes the function windows, signs off,
// detaches and closes the logon window.
TEST_F(FunctionListActions, ClosingTheListAsksAndYesSignsOffWithEveryWindowClosed) {
  // Held by pointer so that it can be removed in the middle of the test, where a single box is to
  // be answered with No.
  auto boxes = std::make_unique<BoxAnswerer>();
  ASSERT_NO_FATAL_FAILURE(signOnAsSample(*boxes));
  act(View::OpenFunction, "REPAIR", {}, false);
  ASSERT_TRUE(waitFor([&] { return filled("REPAIR"); }));
  ASSERT_TRUE(boxes->texts.empty()) << boxes->texts[0];
  // Removed before answerNextBox is used, so that the two do not compete for the same question.
  boxes.reset();
  // Guards tell whether the windows still exist without looking them up in objects that the
  // sign-off may destroy.
  HWindow::Guard list = window().guard();
  HWindow::Guard repair = functionView("REPAIR")->guard();

  QString question;
  desktest::answerNextBox(HMessageBox::no, &question);
  window().closePushButton().click();
  ASSERT_TRUE(waitFor([&] { return !question.isEmpty(); }));
  // Lets a close that was wrongly started take effect before the checks below look for it.
  testkit::processPending();
  EXPECT_NE(question.toStdString().find("KYT1402"), std::string::npos) << question.toStdString();
  // Fatal, because the following lines use both windows.
  ASSERT_TRUE(list.get() && repair.get());
  EXPECT_TRUE(window().isVisible());
  EXPECT_TRUE(object("REPAIR")->isInUse());
  EXPECT_FALSE(functionList()->isCloseRequested());

  // A close while the function windows are being closed is consumed without a question.
  window().enableClosing(1);
  window().close();
  testkit::processPending();
  ASSERT_TRUE(list.get());
  // Taken back, or the real close below would be swallowed in the same way.
  window().enableClosing(0);

  boxes = std::make_unique<BoxAnswerer>();
  window().closePushButton().click();
  // The session counts as ended either when the client base is gone or when its server is no
  // longer attached, as the wait may see either state.
  auto ended = [&] {
    KytCBase* now = view_->clientBase();
    return !now || !now->server().attached();
  };
  ASSERT_TRUE(waitFor(ended)) << (boxes->texts.empty() ? "" : boxes->texts[0]);
  ASSERT_TRUE(waitFor([&] { return list.get() == nullptr && repair.get() == nullptr; }));
  // One question for the whole sign-off; the function window closed along with the list asks
  // nothing of its own.
  ASSERT_EQ(boxes->texts.size(), 1u);
  EXPECT_NE(boxes->texts[0].find("KYT1402"), std::string::npos) << boxes->texts[0];
  EXPECT_FALSE(view_->isVisible());
}

// A function window that refuses to close (here disabled by a running request) stops the
// sign-off: the list, the window and the session stay.
TEST_F(FunctionListActions, AFunctionWindowThatRefusesToCloseStopsTheSignOff) {
  BoxAnswerer boxes;
  ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes));
  act(View::OpenFunction, "REPAIR", {}, false);
  ASSERT_TRUE(waitFor([&] { return filled("REPAIR"); }));
  ASSERT_TRUE(boxes.texts.empty()) << boxes.texts[0];
  HWindow::Guard list = window().guard();
  HWindow::Guard repair = functionView("REPAIR")->guard();
  // Stands in for a request still running: a disabled window refuses to close.
  functionView("REPAIR")->disable();

  window().closePushButton().click();
  // The question is answered and the sign-off begins, so what stops it is the disabled window and
  // not the operator.
  ASSERT_TRUE(waitFor([&] { return boxes.texts.size() == 1; }));
  // Whatever the sign-off may still have queued runs now, before the test concludes that
  // everything stayed.
  testkit::processPending();
  EXPECT_NE(boxes.texts[0].find("KYT1402"), std::string::npos) << boxes.texts[0];
  ASSERT_TRUE(list.get() && repair.get());
  EXPECT_TRUE(window().isVisible());
  EXPECT_TRUE(object("REPAIR")->isInUse());
  // The session is still attached, so the refusal came before the sign-off reached the server.
  EXPECT_TRUE(view_->clientBase() && view_->clientBase()->server().attached());

  // Once the window is free again the sign-off goes through.
  functionView("REPAIR")->enable();
  // The second attempt shows that the refused one left no closing state behind that would swallow
  // this close.
  window().closePushButton().click();
  ASSERT_TRUE(waitFor([&] { return list.get() == nullptr && repair.get() == nullptr; }))
      << boxes.texts.size();
}

// The title bar's close asks once: the system command and the close message that follows it are
// one sign-off.
TEST_F(FunctionListActions, TheTitleBarsCloseAsksOnceAndSignsOff) {
  BoxAnswerer boxes;
  ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes));
  HWindow::Guard list = window().guard();
  // Takes the path of the title bar instead of the Close button used in the tests above.
  window().closeRequested();
  ASSERT_TRUE(waitFor([&] { return list.get() == nullptr; })) << (boxes.texts.empty() ? "" : boxes.texts[0]);
  // The client base may be gone or merely detached by the time this is asked; both mean signed
  // off.
  ASSERT_TRUE(waitFor([&] {
    KytCBase* base = view_->clientBase();
    return !base || !base->server().attached();
  }));
  // A second question would appear here as a second text, if the command and the close message
  // each asked.
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("KYT1402"), std::string::npos) << boxes.texts[0];
}

} // namespace
