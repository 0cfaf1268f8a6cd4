// The editor's ways out of a message of the sample's exceptions function EXCEPT, against the
// real local server of the sample installation, signed on as SAMPLE: accept with a parameter
// word, requeue, route to edit, route to telex and delete by routing, each from the editor of one
// seeded message, and what reaches the store.
#include "DialogFixture.h"
#include "FunctionListEndToEnd.h"
#include "FunctionViewEndToEnd.h"
#include "MessageHelpers.h"

#include <kytdesk/KytCActiveMessage.h>
#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCFunctionView.h>
#include <kytdesk/KytCParameterView.h>

#include <testkit/StoreRows.h>
#include <testkit/WindowTest.h>

#include <QApplication>

#include <string>
#include <vector>

namespace {

using desktest::BoxAnswerer;
using desktest::waitFor;
using V = KytCFunctionView;
using C = KytMWMessageProcessingController;
using Cnr = KytCFunctionViewContainerMessageListCnrObj;

// Drives the editor through the client's own windows and then checks the result in the server's
// database. A test opens EXCEPT with open, brings up one message with editorOf, ends it with
// finish, and reads the outcome with functionOf or lastCompletion. One editor is open at a time,
// since editorUp accepts exactly one active message.
class ExceptionActionsEndToEnd : public desktest::FunctionListEndToEnd {
protected:
  void SetUp() override {
    FunctionListEndToEnd::SetUp();
    // A fatal failure inside signOnAsSample only leaves that function; the wrapper makes SetUp
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes_));
  }
  void TearDown() override {
    // Set before the base class closes things down, so a question raised then is answered with yes
    // whatever a test chose.
    boxes_.answer = HMessageBox::yes;
    FunctionListEndToEnd::TearDown();
  }
  // Null as long as EXCEPT is not among the active functions, so it can be polled while the window
  // is still coming up.
  KytCFunction* function() {
    for (KytCActiveFunction* a : functionList()->activeFunctions())
      if (a->id() == "EXCEPT") return a->function();
    return nullptr;
  }
  // True once the function's window exists, is visible and enabled, and neither a critical
  // activity nor a selection action is running. Missing objects count as not idle.
  bool idle() {
    KytCFunction* f = function();
    KytCFunctionView* view = f ? f->functionView() : nullptr;
    return view && view->isVisible() && view->criticalActivity() == 0 && view->isEnabled() &&
           f->selectionAction() == 0;
  }
  KytCFunction& open() {
    KytCFunctionListContainer& functions = functionListView()->functionContainer();
    for (HCnrObj* o : functions.objects())
      if (o->text(KytCFunctionListViewContainerFunctionListCnrObj::idColumn) == "EXCEPT")
        functions.setCursor(o);
    functions.enterCursored();
    // On a timeout the first message box seen is printed, as it usually tells why the window did
    // not come up.
    EXPECT_TRUE(waitFor([&] { return idle(); })) << (boxes_.texts.empty() ? "" : boxes_.texts[0]);
    return *function();
  }
  HCnrObj* message(KytCFunctionView& view, const char* reference) {
    for (HCnrObj* o : view.messageListContainer().objects()) {
      auto* m = static_cast<Cnr*>(o);
      // The reference is looked for in all five info columns, so the test does not depend on which
      // of them shows it.
      for (std::size_t n = 1; n <= 5; ++n)
        if (m->info(n) == reference) return o;
    }
    return nullptr;
  }
  static KytMWMessageProcessingController* editorUp(KytCFunction& f) {
    // With none or several active messages there is no single editor to hand back, so the answer
    // is null.
    if (f.activeMessages().numberOfElements() != 1) return nullptr;
    KytMWMessageProcessingController* mpc = f.activeMessages().firstElement()->mpc();
    return mpc && mpc->formattedViewAvailable() ? mpc : nullptr;
  }
  // The editor of the message, opened by the request, its body window up.
  C& editorOf(KytCFunction& except, const char* reference, std::uint8_t request) {
    KytCFunctionView& view = *except.functionView();
    KytCMessageListContainer& container = view.messageListContainer();
    HCnrObj* object = message(view, reference);
    EXPECT_NE(object, nullptr) << reference;
    container.deselectAll();
    container.setCursor(object);
    // Deselects a second time in case moving the cursor selected the row; the request then finds a
    // cursored row and no selection.
    container.deselectAll();
    view.setUserAction(request);
    // Waits for the function's window as well as the editor, so that the next action does not meet
    // a request still running.
    EXPECT_TRUE(waitFor([&] { return editorUp(except) != nullptr && idle(); }))
        << (boxes_.texts.empty() ? view.statusText().text().std() : boxes_.texts.front());
    return *editorUp(except);
  }
  std::string idOf(KytCFunction& except, const char* reference) {
    HCnrObj* o = message(*except.functionView(), reference);
    // Must be asked before the action, because the row may be gone from the list afterwards. A
    // missing row gives an empty id.
    return o ? static_cast<Cnr*>(o)->messageId().std() : std::string();
  }
  std::vector<std::string> store(const std::string& sql,
                                 std::initializer_list<std::string> parameters = {}) {
    // Reads the server's database file directly, so the checks do not rely on what the client
    // displays. The parameters fill the question marks in order.
    return testkit::storeRows(kit_.file("server/qorstore.db"), sql, parameters);
  }
  // The message's function, or "(gone)".
  std::string functionOf(const std::string& id) {
    const std::vector<std::string> rows =
        store("SELECT function FROM messages WHERE msg_id = ?", {id});
    return rows.empty() ? "(gone)" : rows.front();
  }
  // The stored messages of EXCEPT whose body holds the reference.
  std::vector<std::string> exceptMessagesWith(const std::string& reference) {
    return store("SELECT msg_id FROM messages WHERE function = 'EXCEPT' AND body LIKE ?",
                 {"%:20:" + reference + "%"});
  }
  std::string lastCompletion(const std::string& id) {
    const std::vector<std::string> rows = store(
        "SELECT completion FROM audit WHERE msg_id = ? AND user = 'SAMPLE' ORDER BY id", {id});
    // Rows come in ascending id, so the last one is SAMPLE's latest audit entry for the message.
    return rows.empty() ? std::string() : rows.back();
  }
  void finish(KytCFunction& except, C& editor, C::UserAction action) {
    editor.setUserAction(action);
    // The action is over when the editor has left the active messages and the list window is idle
    // again; only then can editorOf be used for another message.
    EXPECT_TRUE(waitFor([&] { return except.activeMessages().isEmpty() && idle(); }))
        << (boxes_.texts.empty() ? "no box" : boxes_.texts.back());
  }

  BoxAnswerer boxes_;
};

TEST_F(ExceptionActionsEndToEnd, TheFunctionOffersEachWayOut) {
  KytCFunction& except = open();
  C& editor = editorOf(except, "EXC0001", V::Edit);
  ASSERT_NE(editor.queueRelatedData(), nullptr);
  for (const char* key :
       {"KytMActAcceptWithParm", "KytMActRequeue", "KytMActRouteToTelex", "KytMActDeleteByRouting"})
    EXPECT_TRUE(editor.queueRelatedData()->contains(key)) << key;
  // The first editor has to go before the same message is opened with Dispatch, as editorUp wants
  // exactly one.
  finish(except, editor, C::Cancel);
  C& dispatcher = editorOf(except, "EXC0001", V::Dispatch);
  EXPECT_TRUE(dispatcher.queueRelatedData()->contains("KytMActRouteToEdit"));
  finish(except, dispatcher, C::Cancel);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
}

// Each routing action routes the message on from the function with its word; requeue keeps it
// in the function under a new id; accept with a parameter routes it with the word typed.
TEST_F(ExceptionActionsEndToEnd, EachActionReachesTheStore) {
  KytCFunction& except = open();
  struct Case {
    const char* reference;
    std::uint8_t request;
    C::UserAction action;
  };
  for (const Case& c :
       {Case{"EXC0002", V::Edit, C::DeleteByRouting}, Case{"EXC0003", V::Edit, C::RouteToTelex},
        Case{"EXC0004", V::Dispatch, C::RouteToEdit}}) {
    SCOPED_TRACE(c.reference);
    // Taken while the message is still listed; the database is asked for this id after the action.
    const std::string id = idOf(except, c.reference);
    ASSERT_FALSE(id.empty());
    C& editor = editorOf(except, c.reference, c.request);
    finish(except, editor, c.action);
    // Also holds for "(gone)", so a message that has left the store counts as routed on.
    EXPECT_NE(functionOf(id), "EXCEPT") << "routed on";
    EXPECT_EQ(lastCompletion(id), C::userActionAsString(c.action).std());
  }

  const std::string requeued = idOf(except, "EXC0005");
  ASSERT_FALSE(requeued.empty());
  finish(except, editorOf(except, "EXC0005", V::Edit), C::Requeue);
  EXPECT_EQ(functionOf(requeued), "(gone)") << "the old queue element goes";
  // The old id no longer leads to the message, so it is found again by the reference in its body.
  const std::vector<std::string> again = exceptMessagesWith("EXC0005");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_NE(again.front(), requeued);

  const std::string accepted = idOf(except, "EXC0001");
  ASSERT_FALSE(accepted.empty());
  C& editor = editorOf(except, "EXC0001", V::Edit);
  // Set up before finish, because the accept action brings up the parameter dialog and something
  // must already be waiting to fill it in.
  testkit::whenModal([](QWidget* modal) {
    auto* dialog = dynamic_cast<KytCParameterView*>(HWindow::windowFor(modal));
    ASSERT_NE(dialog, nullptr);
    desktest::type(dialog->entryField(), "PARM1");
    desktest::click(dialog->okButton());
  });
  finish(except, editor, C::AcceptWithParm);
  const std::string routed = functionOf(accepted);
  EXPECT_NE(routed, "EXCEPT");
  // If the routing ended with the message leaving the store, there is no related data left to
  // read.
  if (routed != "(gone)") {
    // The search includes the byte that follows the word, so a longer word such as PARM10 would
    // not match.
    EXPECT_NE(desktest::relatedDataOnHost(view_->clientBase()->server(), routed.c_str(), accepted)
                  .find(":MOK:PARM1\xFF"),
              std::string::npos);
  }
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
}

} // namespace
