// The operator's actions in a function's message list against the real local server of the
// sample installation, signed on as SAMPLE through the logon window: the opened function, the
// store's rows, and a new message of CREATE finished in its editor.
#pragma once

#include "FunctionListEndToEnd.h"
#include "MessageHelpers.h"

#include <kytdesk/KytCActiveMessage.h>
#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCFunctionView.h>

#include <kytedit/KytMWMessageProcessingController.h>
#include <testkit/StoreRows.h>
#include <testkit/WindowTest.h>

#include <string>
#include <vector>

namespace desktest {

// What the store holds, read from the installation's store file.
inline std::vector<std::string> storeOf(const testkit::SampleInstallation& kit,
                                        const std::string& sql,
                                        std::initializer_list<std::string> parameters = {}) {
  return testkit::storeRows(kit.file("server/qorstore.db"), sql, parameters);
}
inline std::string functionOf(const testkit::SampleInstallation& kit, const std::string& id) {
  const std::vector<std::string> rows =
      storeOf(kit, "SELECT function FROM messages WHERE msg_id = ?", {id});
  return rows.empty() ? "(gone)" : rows.front();
}
inline std::string locksOf(const testkit::SampleInstallation& kit, const std::string& id) {
  return storeOf(kit,
                 "SELECT count(*) FROM tokens t JOIN messages m ON m.id = t.message WHERE m.msg_id "
                 "= ? AND "
                 "t.locked = 1",
                 {id})
      .front();
}

// Create with the choice made in the selection dialog: the reserved message's related data
// goes into the new message, whose body window opens. Gives what went wrong with the dialog.
inline std::string createFrom(KytCFunction& function, bool messageType, const char* choice) {
  std::string failure;
  bool asked = false;
  testkit::whenModal([&](QWidget* modal) {
    asked = true;
    failure = desktest::chooseToCreate(modal, messageType, choice);
  });
  // The dialog comes once the host has reserved the message.
  function.functionView()->setUserAction(KytCFunctionView::Create);
  if (!waitFor([&] { return asked; }))
    return "no selection dialog";
  return failure;
}

// Signed on as SAMPLE, the function list up; the functions are opened from it.
class UserActionsEndToEnd : public FunctionListEndToEnd {
protected:
  void SetUp() override {
    FunctionListEndToEnd::SetUp();
    ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes_));
  }
  void TearDown() override {
    // The sign-off at the end is agreed to.
    boxes_.answer = HMessageBox::yes;
    FunctionListEndToEnd::TearDown();
  }

  // The function opened from the function list, its list shown.
  KytCFunction& open(const char* id) {
    KytCFunctionListContainer& functions = functionListView()->functionContainer();
    for (HCnrObj* o : functions.objects())
      if (o->text(KytCFunctionListViewContainerFunctionListCnrObj::idColumn) == id)
        functions.setCursor(o);
    functions.enterCursored();
    EXPECT_TRUE(waitFor([&] { return idle(id); })) << (boxes_.texts.empty() ? "" : boxes_.texts[0]);
    return *function(id);
  }
  KytCFunction* function(const char* id) {
    for (KytCActiveFunction* a : functionList()->activeFunctions())
      if (a->id() == id) return a->function();
    return nullptr;
  }
  // The function's window is up, no host request of it is out and no selection runs.
  bool idle(const char* id) {
    KytCFunction* f = function(id);
    KytCFunctionView* view = f ? f->functionView() : nullptr;
    return view && view->isVisible() && view->criticalActivity() == 0 && view->isEnabled() &&
           f->selectionAction() == 0;
  }
  std::vector<std::string> store(const std::string& sql,
                                 std::initializer_list<std::string> parameters = {}) {
    return storeOf(kit_, sql, parameters);
  }
  std::vector<std::string> audits(const std::string& id) {
    return store(
        "SELECT action, process, destination, function, completion FROM audit WHERE msg_id = ? "
        "AND user = 'SAMPLE' ORDER BY id",
        {id});
  }
  std::string functionOf(const std::string& id) { return desktest::functionOf(kit_, id); }
  std::string locks(const std::string& id) { return locksOf(kit_, id); }
  bool sawBox(const char* number, const char* insert = "") {
    for (const std::string& text : boxes_.texts)
      if (text.find(number) != std::string::npos && text.find(insert) != std::string::npos)
        return true;
    return false;
  }

  // The editor of the function's only message in process, once its body window is up.
  static KytMWMessageProcessingController* editorUp(KytCFunction& f) {
    if (f.activeMessages().numberOfElements() != 1) return nullptr;
    KytMWMessageProcessingController* mpc = f.activeMessages().firstElement()->mpc();
    return mpc && mpc->formattedViewAvailable() ? mpc : nullptr;
  }

  BoxAnswerer boxes_;
};

// A new message of CREATE finished in its editor: what the host stored, found by its reference.
class CreatedMessage : public UserActionsEndToEnd {
protected:
  using C = KytMWMessageProcessingController;

  // The editor of a message created from the type or template chosen, its body window up.
  C& editorFrom(bool messageType, const char* choice) {
    if (!function_) function_ = &open("CREATE");
    KytCFunction& create = *function_;
    EXPECT_EQ(createFrom(create, messageType, choice), "");
    EXPECT_TRUE(waitFor(
        [&] { return (editorUp(create) != nullptr || !boxes_.texts.empty()) && idle("CREATE"); }));
    EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
    return *editorUp(create);
  }
  void typeReference(C& editor, const char* reference) {
    DScreenEntryField* field = desktest::bodyEntryOf(editor, "SW20");
    ASSERT_NE(field, nullptr);
    desktest::typeOver(*field, reference);
  }
  // The final action, the editor's message finished and dropped, and CREATE's list read again
  // where the message stayed in it.
  void finish(C& editor, C::UserAction action) {
    editor.setUserAction(action);
    EXPECT_TRUE(waitFor([&] { return function_->activeMessages().isEmpty() && idle("CREATE"); }))
        << (boxes_.texts.empty() ? "no box" : boxes_.texts.back());
  }
  // The stored messages whose body holds the reference: id, function and body.
  std::vector<std::string> storedWith(const std::string& reference) {
    return store("SELECT msg_id, function, body FROM messages WHERE body LIKE ?",
                 {"%:20:" + reference + "%"});
  }
  static std::string column(const std::string& row, std::size_t n) {
    std::size_t start = 0;
    for (; n > 0; --n) start = row.find('|', start) + 1;
    return row.substr(start, row.find('|', start) - start);
  }
  std::string relatedDataOf(const std::string& function, const std::string& id) {
    return desktest::relatedDataOnHost(view_->clientBase()->server(), function.c_str(), id);
  }

  KytCFunction* function_ = nullptr;
};

} // namespace desktest
