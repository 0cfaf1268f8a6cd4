// Templates of CREATE displayed, edited and deleted through the editor against the real local
// server: what is locked on the host, what the editor's result sends, the panel after a delete,
// and deleting several through the delete-templates dialog.
#include "TemplateListViewFixture.h"

#include <kytcore/KytAPIMessage.h>
#include <kytedit/KytMWMessageProcessingController.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <testkit/ProcessingTables.h>

#include <haldenui/HListControls.h>

#include <QApplication>

#include <string>
#include <vector>

namespace {

using C = KytMWMessageProcessingController;
using desktest::waitFor;

// The rows as the panel shows them: one application, categories of the given template ids.
DMessageApplicationList treeOf(const std::vector<std::pair<std::string, std::vector<std::string>>>& categories) {
  DMessageApplication application;
  application.setApplicationId("SWIFTFIN").setApplicationTitle("FIN");
  DMessageApplicationList tree;
  for (const auto& [name, ids] : categories) {
    application.categoryListReference().add(HString(name.c_str()));
    DMessageCategory category;
    category.setCategory(HString(name.c_str())).setCategoryTitle(HString(name.c_str()));
    for (const std::string& id : ids)
      category.messageListReference().add(
          DMessageType().setMessageId(DMessageId(HString(id.c_str()))).setMessageTitle("Template"));
    tree.categoryListReference().add(category);
  }
  tree.add(application);
  return tree;
}

class TemplateEditing : public desktest::TemplateListView {
protected:
  static bool inEditor(View& view) {
    C* editor = view.controller();
    return view.pendingAction() == View::TemplateInEditor && editor &&
           (editor->formattedViewAvailable() || editor->textViewAvailable());
  }
  static bool hasKey(C& editor, const char* key) {
    return editor.queueRelatedData() && editor.queueRelatedData()->contains(HString(key));
  }
  // The editor of the template, opened by the action.
  C& opened(View& view, const char* id, void (*action)(View&)) {
    type(view, id);
    action(view);
    EXPECT_TRUE(waitFor([&] { return inEditor(view); })) << view.statusLineControl().text().std();
    return *view.controller();
  }
  static void edit(View& view) { view.setUserAction(View::Edit); }
  static void display(View& view) { view.m_display(); }
  bool closed(View& view) {
    return waitFor([&] { return view.controller() == nullptr && view.pendingAction() == View::NoPendingAction; });
  }
  // The template as the host keeps it now, fetched without a lock; empty when it is not there.
  std::string hostBody(const char* id) {
    desktest::OtherSession fetched(server(), id);
    try {
      fetched.run([](KytAPITemplate& t) { t.retrieve(NOLOCK); });
      return fetched.object().message().body().std();
    } catch (const HException&) {
      return "";
    }
  }
  static std::vector<std::string> rows(View& view) {
    std::vector<std::string> ids;
    for (const auto& row : view.selectionPanelControl().messageTypes())
      ids.push_back(row->messageTypeIdentifier().std());
    return ids;
  }
  // The panel over a tree of the test's; the positions choose the application, category, row.
  static void showTree(View& view, DMessageApplicationList& tree, long category, long row) {
    KytMWSelectTypeBasePart& panel = view.selectionPanelControl();
    panel.clear();
    panel.setApplicationPosition(1);
    panel.setCategoryPosition(category);
    panel.setMessageTypePosition(row);
    panel.update(&tree, 1);
  }
  // Acts on the delete-templates dialog once it is up.
  static void inDeleteDialog(const std::function<void(KytCDeleteTemplatesDialog&)>& act) {
    testkit::whenModal([act](QWidget* modal) {
      if (auto* dialog = dynamic_cast<KytCDeleteTemplatesDialog*>(HWindow::windowFor(modal)))
        act(*dialog);
      else
        modal->close();
    });
  }
  static void deleteAll(KytCDeleteTemplatesDialog& dialog) {
    dialog.selectAllButton().click();
    dialog.deleteButton().click();
  }
  std::string lastBox(const char* number) const {
    for (auto text = boxes_.texts.rbegin(); text != boxes_.texts.rend(); ++text)
      if (text->find(number) != std::string::npos)
        return *text;
    return "";
  }
};

// Display holds no lock and its Cancel ends the editor without a host request; while it is open
// every other action waits.
TEST_F(TemplateEditing, DisplayIsNeverLockedAndItsCancelSendsNothing) {
  View& view = open();
  C& editor = opened(view, "PAYEUR", display);
  EXPECT_EQ(view.userAction(), View::Display);
  EXPECT_EQ(view.templateObject()->lockOption(), NOLOCK);
  EXPECT_FALSE(lockRefused("PAYEUR"));
  EXPECT_EQ(editor.requestType(), KytMAPI::RequestDisplay);
  EXPECT_TRUE(hasKey(editor, C::actionCheckTemplate));
  EXPECT_FALSE(hasKey(editor, C::actionSaveTemplate));
  EXPECT_FALSE(hasKey(editor, C::actionDelete));
  EXPECT_EQ(editor.templateInfo().std(), "PAYEUR - Customer transfer in EUR");
  EXPECT_EQ(editor.titleObjectText(), view.editorTitleText());
  EXPECT_EQ(view.editorTitleText().std().rfind(view_->titleParts().objectText().std() + " / CREATE / ", 0), 0u);
  EXPECT_EQ(editor.owningWindow(), &view);
  EXPECT_NE(editor.message()->body().std().find(":20:PAYEUR"), std::string::npos);

  // A second action is refused and brings the editor forward; nothing is sent.
  for (void (*again)(View&) : {display, edit}) {
    boxes_.texts.clear();
    again(view);
    EXPECT_EQ(seen("KYT1604W"), 1u);
    EXPECT_EQ(view.pendingAction(), View::TemplateInEditor);
  }
  EXPECT_EQ(view.controller(), &editor);

  // The editor minimized brings the window back; with the window minimized too, the function
  // hears of it.
  desktest::Heard back(View::mpcMinimizedId), minimized(View::minimizedId);
  view.addObserver(back);
  view.addObserver(minimized);
  view.handleMpcMinimizedEvent();
  EXPECT_TRUE(waitFor([&] { return back.count == 1; }));
  view.minimize();
  ASSERT_TRUE(waitFor([&] { return view.isMinimized(); }));
  testkit::processPending();
  const int before = minimized.count;
  view.handleMpcMinimizedEvent();
  EXPECT_TRUE(waitFor([&] { return minimized.count > before; })) << before;
  testkit::processPending();
  EXPECT_EQ(back.count, 1);
  view.restore();
  view.removeObserver(back);
  view.removeObserver(minimized);

  // A host error while the template is in the editor is the editor's to show; it stays open.
  boxes_.texts.clear();
  view.handleExceptionOccurred(HException("KYT9999E The host went away.", 0));
  ASSERT_TRUE(waitFor([&] { return seen("KYT9999E") == 1; }));
  EXPECT_EQ(view.controller(), &editor);
  EXPECT_TRUE(inEditor(view));

  editor.setUserAction(C::Cancel);
  EXPECT_EQ(view.pendingAction(), View::NoPendingAction) << "no reply to wait for";
  // The editor is done: a close of the window does not wait for it.
  EXPECT_EQ(view.controller(), &editor);
  EXPECT_EQ(view.closeAllViews(), 1);
  EXPECT_EQ(view.controller(), &editor) << "deleted by its own post";
  EXPECT_TRUE(closed(view));
}

// Save without a change gives the lock back (the closing message names the template); a changed
// Save replaces it on the host, and Delete in the editor deletes it there and in the panel.
TEST_F(TemplateEditing, TheEditorsResultIsCarriedOutOnTheHost) {
  profile_.enableConfirmOnOKLeave(1);
  View& view = open();
  C& editor = opened(view, "PAYEUR", edit);
  EXPECT_EQ(view.templateObject()->lockOption(), LOCK);
  EXPECT_TRUE(lockRefused("PAYEUR"));
  EXPECT_EQ(editor.requestType(), KytMAPI::RequestEdit);
  for (const char* key : {C::actionCheckTemplate, C::actionDelete, C::actionSaveTemplate})
    EXPECT_TRUE(hasKey(editor, key)) << key;
  boxes_.texts.clear();
  editor.setUserAction(C::Save);
  EXPECT_EQ(view.pendingAction(), View::ReleasingTemplate);
  ASSERT_TRUE(closed(view));
  EXPECT_FALSE(lockRefused("PAYEUR"));
  ASSERT_FALSE(boxes_.texts.empty());
  EXPECT_NE(boxes_.texts.back().find("PAYEUR"), std::string::npos) << boxes_.texts.back();
  EXPECT_EQ(view.userAction(), View::Edit);

  C& changed = opened(view, "PAYEUR", edit);
  int status = 0;
  KytAPIMessageManipulationReport report;
  KytAPIFieldReference reference = testkit::firstDataReference("SW20");
  ASSERT_EQ(changed.messageProcessingAPI()->writeMessageData(status, C::bodyPartName, reference, report, "NEWREF"), 1)
      << status;
  changed.setUserAction(C::Save);
  EXPECT_EQ(view.pendingAction(), View::ReplacingTemplate);
  ASSERT_TRUE(closed(view));
  EXPECT_NE(hostBody("PAYEUR").find(":20:NEWREF"), std::string::npos) << hostBody("PAYEUR");
  EXPECT_FALSE(lockRefused("PAYEUR"));

  C& deleting = opened(view, "PAYEUR", edit);
  deleting.setUserAction(C::Delete);
  EXPECT_EQ(view.pendingAction(), View::PurgingTemplate);
  ASSERT_TRUE(closed(view));
  EXPECT_EQ(hostBody("PAYEUR"), "");
  const std::vector<std::string> left = rows(view);
  EXPECT_EQ(std::find(left.begin(), left.end(), "PAYEUR"), left.end());
  EXPECT_NE(std::find(left.begin(), left.end(), "TLXADV"), left.end());
}

// No to the question leaves everything as it was; Yes deletes the template with its lock.
TEST_F(TemplateEditing, DeleteOneAsksFirst) {
  View& view = open();
  type(view, "TLXADV");
  boxes_.answer = HMessageBox::no;
  view.m_delete();
  ASSERT_EQ(seen("KYT1606W"), 1u);
  EXPECT_NE(lastBox("KYT1606W").find("TLXADV"), std::string::npos);
  EXPECT_EQ(view.userAction(), View::Delete);
  EXPECT_EQ(view.pendingAction(), View::NoPendingAction);
  EXPECT_EQ(view.templateObject(), nullptr) << "nothing sent";

  boxes_.answer = HMessageBox::yes;
  view.m_delete();
  EXPECT_EQ(view.pendingAction(), View::RetrievingTemplate);
  ASSERT_TRUE(waitFor([&] { return view.pendingAction() == View::NoPendingAction; }));
  EXPECT_EQ(hostBody("TLXADV"), "");
  const std::vector<std::string> left = rows(view);
  EXPECT_EQ(std::find(left.begin(), left.end(), "TLXADV"), left.end());
}

// A template another session deleted is reported; the window takes the next action.
TEST_F(TemplateEditing, ATemplateGoneFromTheHostIsReportedAndTheWindowGoesOn) {
  View& view = open();
  {
    desktest::OtherSession other(server(), "TLXADV");
    other.run([](KytAPITemplate& t) { t.retrieve(LOCK); });
    other.run([](KytAPITemplate& t) { t.purge(); });
  }
  for (void (*action)(View&) : {display, edit}) {
    boxes_.texts.clear();
    type(view, "TLXADV");
    action(view);
    ASSERT_TRUE(waitFor([&] { return view.pendingAction() == View::NoPendingAction && !boxes_.texts.empty(); }));
    EXPECT_EQ(view.controller(), nullptr);
    EXPECT_EQ(view.statusLineControl().text().std(), boxes_.texts.back()) << "the error stays in the status line";
  }
  opened(view, "PAYEUR", edit);
  EXPECT_TRUE(lockRefused("PAYEUR"));
}

// The row of the deleted template leaves the panel and its tree; what is selected then.
TEST_F(TemplateEditing, ADeletedTemplatesRowLeavesThePanel) {
  View& view = open();
  struct Case {
    const char* name;
    long category, row;  // the positions shown: category 1 is all categories
    const char* deleted;
    std::vector<std::string> left;
    const char* selected;  // null: none, the field empty
  };
  const Case cases[] = {
      {"a middle row selects the next", 2, 2, "B", {"A", "C"}, "C"},
      {"the last of several selects the new last", 2, 3, "C", {"A", "B"}, "B"},
      {"the only row of a category clears the field", 3, 1, "D", {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DMessageApplicationList tree = treeOf({{"C1", {"A", "B", "C"}}, {"C2", {"D"}}});
    showTree(view, tree, c.category, c.row);
    ASSERT_NE(view.selectionPanelControl().selectedMessageType(), nullptr);
    if (!view.templateObject())
      view.templateFactory().create();
    view.templateObject()->setTemplateId(c.deleted);
    view.deleteTemplateEntry();
    EXPECT_EQ(rows(view), c.left);
    KytMWMessageType* selected = view.selectionPanelControl().selectedMessageType();
    if (c.selected) {
      ASSERT_NE(selected, nullptr);
      EXPECT_EQ(selected->messageTypeIdentifier().std(), c.selected);
    } else {
      EXPECT_EQ(selected, nullptr);
      EXPECT_EQ(view.selectionPanelControl().messageTypeBox().text().std(), "");
    }
    DMessageCategoryList& categories = tree.categoryListReference();
    ASSERT_TRUE(categories.containsElementWithKey(c.category == 3 ? "C2" : "C1")) << "the category stays";
    const DMessageTypeList& types = categories.elementWithKey(c.category == 3 ? "C2" : "C1").messageList();
    EXPECT_FALSE(types.containsElementWithKey(DMessageId(c.deleted)));
    view.selectionPanelControl().clear();
  }
}

// The question names at most fifty ids, then "... " and the last; one template takes 1606. No
// keeps every template.
TEST_F(TemplateEditing, DeleteSeveralAsksWithTheirIds) {
  View& view = open();
  struct Case {
    std::size_t count;
    const char* number;
    std::string expected;
  };
  auto idOf = [](std::size_t i) { return "T" + std::string(i < 10 ? "0" : "") + std::to_string(i); };
  auto idsUpTo = [&](std::size_t n) {
    std::string ids;
    for (std::size_t i = 0; i < n; ++i)
      ids += " " + idOf(i);
    return ids;
  };
  const Case cases[] = {{1, "KYT1606W", "template  T00 from"},
                        {50, "KYT1609W", "these 50 templates from the host:" + idsUpTo(50) + "?"},
                        {51, "KYT1609W", "these 51 templates from the host:" + idsUpTo(50) + "... T50?"}};
  boxes_.answer = HMessageBox::no;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<std::string> ids;
    for (std::size_t i = c.count; i-- > 0;)
      ids.push_back(idOf(i));
    DMessageApplicationList tree = treeOf({{"C1", ids}});
    showTree(view, tree, 1, 1);
    boxes_.texts.clear();
    inDeleteDialog(deleteAll);
    view.m_deleteMore();
    ASSERT_EQ(seen(c.number), 1u);
    EXPECT_NE(lastBox(c.number).find(c.expected), std::string::npos) << lastBox(c.number);
    EXPECT_EQ(view.deleteList().numberOfElements(), 0u);
    EXPECT_EQ(view.pendingAction(), View::NoPendingAction);
    EXPECT_EQ(view.userAction(), View::SelectForDelete);
    EXPECT_EQ(view.deleteDialog(), nullptr);
    view.selectionPanelControl().clear();
  }
  // Cancel in the dialog asks nothing and sends nothing.
  DMessageApplicationList tree = treeOf({{"C1", {"A", "B"}}});
  showTree(view, tree, 1, 2);
  boxes_.texts.clear();
  std::vector<std::string> offered;
  std::string chosen;
  inDeleteDialog([&](KytCDeleteTemplatesDialog& dialog) {
    HListBox& list = dialog.deleteTemplatesListBox();
    for (unsigned long i = 0; i < list.count(); ++i)
      offered.push_back(list.itemText(i).std().substr(0, 1));
    chosen = list.selection() == HListBox::notFound ? "" : list.itemText(list.selection()).std().substr(0, 1);
    dialog.cancelButton().click();
  });
  view.m_deleteMore();
  EXPECT_EQ(offered, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(chosen, "B") << "the panel's row is chosen in the dialog";
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
  EXPECT_EQ(view.templateObject(), nullptr);
  EXPECT_EQ(view.pendingAction(), View::NoPendingAction);
}

// The run goes in ascending id order whatever the rows' order, skips the template another session
// holds and goes on with the next, and fetches the list again at its end.
TEST_F(TemplateEditing, DeleteSeveralRunsThroughTheChosenTemplates) {
  View& view = open();
  desktest::OtherSession holder(server(), "PAYEUR");
  holder.run([](KytAPITemplate& t) { t.retrieve(LOCK); });
  boxes_.answer = HMessageBox::yes;
  inDeleteDialog(deleteAll);
  view.m_deleteMore();
  ASSERT_TRUE(waitFor([&] { return view.userAction() == View::NoAction && waitIdle(view); }))
      << view.statusLineControl().text().std();
  const std::string question = lastBox("KYT1609W");
  EXPECT_NE(question.find("these 3 templates from the host: COVER PAYEUR TLXADV?"), std::string::npos) << question;
  EXPECT_EQ(seen("KYT1609W"), 1u);
  EXPECT_EQ(seen("KYT1227E"), 1u) << "the refused lock is reported";
  EXPECT_EQ(hostBody("COVER"), "");
  EXPECT_NE(hostBody("PAYEUR"), "");
  EXPECT_EQ(hostBody("TLXADV"), "") << "the run goes on after the refusal";
  EXPECT_EQ(rows(view), std::vector<std::string>{"PAYEUR"}) << "the list fetched again";
  EXPECT_TRUE(view.isEnabled());
  EXPECT_EQ(view.deleteList().numberOfElements(), 0u);
}

// Closing the window with a template in the editor closes the editor and gives the lock back.
TEST_F(TemplateEditing, ClosingTheWindowClosesTheEditorAndReleasesTheTemplate) {
  View& view = open();
  opened(view, "PAYEUR", edit);
  boxes_.answer = HMessageBox::yes;
  view.closeRequested();
  ASSERT_TRUE(waitFor([&] { return window_.get() == nullptr; }));
  EXPECT_EQ(seen("KYT1602A"), 1u);
  EXPECT_FALSE(lockRefused("PAYEUR"));
}

} // namespace
