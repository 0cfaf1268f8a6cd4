// The operator's whole road through the client as bin/kyt starts it, offscreen, against the real
// local server of the sample installation: sign-on, the function list, REPAIR's messages edited
// and accepted, messages created from a type and from a template, saved and accepted, the
// templates kept, and the sign-off that ends the message loop. Given KYT_SCREENSHOT_DIR, the
// windows on the way are written there as PNG files. In the label display the same road runs on
// an X server with a window manager: every window on the way passes the display checks, and the
// keys that broke there (Alt+letter, Enter in the type selection, F5, Escape in the find dialog)
// go through the X server.
#include <kytmain/KytMainStartUp.h>

#include "../../kytdesk/tests/FunctionListFixture.h"
#include "../../kytdesk/tests/MessageHelpers.h"

#include <kytdesk/KytCActiveMessage.h>
#include <kytdesk/KytCBase.h>
#include <kytdesk/KytCDeleteTemplatesDialog.h>
#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCFunctionList.h>
#include <kytdesk/KytCFunctionListView.h>
#include <kytdesk/KytCFunctionView.h>
#include <kytdesk/KytCLogonUserProfile.h>
#include <kytdesk/KytCLogonView.h>
#include <kytdesk/KytCTemplateListView.h>

#include <halden/HException.h>
#include <kytcore/KytAPILog.h>
#include <haldenui/HButtons.h>
#include <haldenui/HListControls.h>
#include <haldenui/HMessageBox.h>
#include <kytedit/KytMWFindDialog.h>
#include <kytedit/KytMWFormattedViewWindow.h>
#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWSelectMessageTypeDialog.h>
#include <kytedit/KytMWTextViewWindow.h>
#include <kytsvc/KytCProfile.h>
#include <testkit/Display.h>
#include <testkit/SampleInstallation.h>
#include <testkit/StoreRows.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using desktest::waitFor;
using C = KytMWMessageProcessingController;
using V = KytCFunctionView;
using T = KytCTemplateListView;
using Cnr = KytCFunctionViewContainerMessageListCnrObj;
using FunctionRow = KytCFunctionListViewContainerFunctionListCnrObj;

// The start-up as bin/kyt runs it; once the logon window is up the road is driven from the
// message loop.
class RoadStartUp : public KytMainStartUp {
public:
  std::function<void(KytCLogonView&)> road;

protected:
  void logonViewReady(KytCLogonView& view) override {
    KytCLogonView* shown = &view;
    QTimer::singleShot(0, [this, shown] { road(*shown); });
  }
};

// A step of the road: the window as it is shown now written to KYT_SCREENSHOT_DIR when that is
// set, and on a display the checks of every window.
void picture(HWindow& window, const char* name) {
  testkit::display::checkStep(*window.widget(), name);
}

// A key pressed where the operator's focus is; on a display through the X server.
void key(HWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  EXPECT_EQ(testkit::display::pressKey(*window.widget(), key, modifiers), "") << key;
}

// The type or template chosen in the selection dialog as desktest::chooseToCreate does, then
// Enter in the type field: what it shows is what opens.
std::string chooseByEnter(QWidget* modal, bool messageType, const char* choice) {
  std::string failure;
  KytMWSelectMessageTypeDialog* dialog = desktest::pickInSelection(modal, messageType, choice, failure);
  if (!dialog)
    return failure;
  picture(*dialog, messageType ? "road-typeselection.png" : "road-templateselection.png");
  dialog->panel().messageTypeBox().widget()->setFocus();
  key(*dialog, Qt::Key_Return);
  return "";
}

class Road : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(testkit::missingPlugin({"kythost.so", "qornoos.so", "KYTLBO.so", "kytcust.so"}), "") << "not built";
    ASSERT_FALSE(testkit::cryptUnusable()) << "libcrypt was not in the sanitized program at start";
    // The profile's place was chosen at an earlier start.
    std::filesystem::create_directories(kit_.file("profiles"));
    setProfilePathToRegistry(HString(kit_.file("profiles/").c_str()));
  }
  void TearDown() override { testkit::processPending(); }

  std::vector<std::string> store(const std::string& sql, std::initializer_list<std::string> parameters = {}) {
    return testkit::storeRows(kit_.file("server/qorstore.db"), sql, parameters);
  }
  std::string count(const std::string& sql, std::initializer_list<std::string> parameters = {}) {
    const std::vector<std::string> rows = store(sql, parameters);
    return rows.empty() ? "" : rows.front();
  }
  std::string lastBox() const { return boxes_.texts.empty() ? "no box" : boxes_.texts.back(); }

  KytCFunction* function(const char* id) {
    for (KytCActiveFunction* a : functionList_->activeFunctions())
      if (a->id() == id)
        return a->function();
    return nullptr;
  }
  bool idle(const char* id) {
    KytCFunction* f = function(id);
    V* view = f ? f->functionView() : nullptr;
    return view && view->isVisible() && view->criticalActivity() == 0 && view->isEnabled() && f->selectionAction() == 0;
  }
  // The function chosen in the function list with the cursor and Enter.
  KytCFunction* open(const char* id) {
    KytCFunctionListContainer& functions = functionList_->functionListView()->functionContainer();
    for (HCnrObj* row : functions.objects())
      if (row->text(FunctionRow::idColumn) == id)
        functions.setCursor(row);
    QTest::keyClick(functions.treeView(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return idle(id); })) << id << ": " << lastBox();
    return function(id);
  }
  // The editor of the function's only message in process, once its body window is up.
  static C* editorOf(KytCFunction& f) {
    if (f.activeMessages().numberOfElements() != 1)
      return nullptr;
    C* editor = f.activeMessages().firstElement()->mpc();
    return editor && editor->formattedViewAvailable() && editor->formattedViewAvailable()->isVisible() ? editor
                                                                                                       : nullptr;
  }
  // The body window's push button clicked, and the message's work ended.
  bool finish(KytCFunction& f, C& editor, unsigned long button) {
    HPushButton& push = editor.formattedViewAvailable()->pushButton(button);
    EXPECT_TRUE(push.isEnabled() && push.isVisible()) << button;
    push.click();
    const bool done = waitFor([&] { return f.activeMessages().isEmpty(); });
    if (!done)
      ADD_FAILURE() << "processed " << int(editor.messageProcessed()) << " action " << int(editor.userAction())
                    << " active " << f.activeMessages().numberOfElements();
    return done;
  }
  static bool templateIdle(T& view) {
    return view.isVisible() && view.pendingAction() == T::NoPendingAction && view.apiCriticalCounter() == 0 &&
           view.statusLineControl().text().std().find("KYT1601I") != std::string::npos;
  }
  static std::vector<std::string> templateRows(T& view) {
    std::vector<std::string> ids;
    for (const auto& row : view.selectionPanelControl().messageTypes())
      ids.push_back(row->messageTypeIdentifier().std());
    return ids;
  }

  std::map<std::string, long> functionCounts() {
    std::map<std::string, long> counts;
    for (HCnrObj* row : functionList_->functionListView()->functionContainer().objects())
      counts[row->text(FunctionRow::idColumn).std()] = row->number(FunctionRow::countColumn);
    return counts;
  }

  // On a display the window maximised as the operator would; the windows that take over its
  // place and size (the text view, the next editors) must keep their frames on the screen.
  static void maximise(HFrameWindow& window) {
    if (!testkit::display::active()) return;
    window.maximize();
    EXPECT_TRUE(waitFor([&] { return window.widget()->isMaximized(); }, 5000)) << "not maximised";
  }

  void signOn(KytCLogonView& logon);
  void findInNetworkText(C& editor);
  void refreshByF5();
  void repair();
  void createMessages();
  void keepTemplates();
  void signOff();

  testkit::SampleInstallation kit_;
  desktest::BoxAnswerer boxes_;
  KytCBase* base_ = nullptr;
  KytCFunctionList* functionList_ = nullptr;
  bool ended_ = false;
};

// The logon window with the sample's destinations; SAMPLE and the password typed, LOCAL chosen.
void Road::signOn(KytCLogonView& logon) {
  std::vector<std::string> destinations;
  for (unsigned long i = 0; i < logon.destinationCombo().count(); ++i)
    destinations.push_back(logon.destinationCombo().itemText(i).std());
  for (const char* expected : {"LOCAL", "LOCALTCP", "LOCALSNA"})
    EXPECT_NE(std::find(destinations.begin(), destinations.end(), expected), destinations.end()) << expected;
  for (unsigned long i = 0; i < logon.destinationList().size(); ++i)
    if (logon.destinationList()[i]->nickName() == "LOCAL")
      logon.destinationCombo().select(i);
  logon.useridEntry().setText("");
  logon.passwordEntry().setText("");
  QTest::keyClicks(logon.useridEntry().widget(), "SAMPLE");
  QTest::keyClicks(logon.passwordEntry().widget(), testkit::kSamplePassword);
  picture(logon, "road-logon.png");
  // The button's mnemonic (Alt+S, "Sign on") on a display, where the toolkit's shortcuts take it.
  if (testkit::display::active())
    key(logon, Qt::Key_S, Qt::AltModifier);
  else
    logon.signonPushButton().click();

  auto listed = [&] {
    KytCBase* base = base_ = logon.clientBase();
    functionList_ = base ? dynamic_cast<KytCFunctionList*>(base->functionList()) : nullptr;
    KytCFunctionListView* window = functionList_ ? functionList_->functionListView() : nullptr;
    return window && window->isVisible() && window->functionContainer().objects().size() == 7;
  };
  ASSERT_TRUE(waitFor(listed)) << lastBox();
  KytCFunctionListView& window = *functionList_->functionListView();
  EXPECT_EQ(functionCounts(), (std::map<std::string, long>{{"AUTHOR", 2}, {"CREATE", 0}, {"EXCEPT", 5}, {"OUTBOX", 1},
                                                            {"REPAIR", 3}, {"SMCREATE", 0}, {"VERIFY", 1}}));
  EXPECT_FALSE(logon.isVisible());
  picture(window, "road-functionlist.png");
}

// REF0001 of REPAIR edited: a new reference, the check without errors, and Accept stores and
// routes it on the host and takes it out of the list.
void Road::repair() {
  KytCFunction* f = open("REPAIR");
  ASSERT_NE(f, nullptr);
  V& view = *f->functionView();
  picture(view, "road-messagelist.png");
  Cnr* entry = desktest::listedEntry(view, "REF0001");
  ASSERT_NE(entry, nullptr);
  const std::string id = entry->messageId().std();
  KytCMessageListContainer& list = view.messageListContainer();
  list.deselectAll();
  list.setCursor(entry);
  list.select(entry);
  testkit::processPending();
  ASSERT_TRUE(view.actionButton(V::editButton).isEnabled());
  view.actionButton(V::editButton).click();
  ASSERT_TRUE(waitFor([&] { return editorOf(*f) != nullptr && idle("REPAIR"); })) << lastBox();
  maximise(*editorOf(*f)->formattedViewAvailable());
  findInNetworkText(*editorOf(*f));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitFor([&] { return editorOf(*f) != nullptr && idle("REPAIR"); })) << lastBox();
  C& editor = *editorOf(*f);
  KytMWFormattedViewWindow& body = *editor.formattedViewAvailable();
  picture(body, "road-editor.png");

  DScreenEntryField* reference = desktest::bodyEntryOf(editor, "SW20");
  ASSERT_NE(reference, nullptr);
  QWidget* typing = desktest::typeOver(*reference, "ROAD-0001");
  EXPECT_TRUE(body.pushButton(KytMWFormattedViewWindow::acceptButton).isEnabled()) << "before the check";
  EXPECT_TRUE(body.isEnabled()) << "before the check";
  const std::size_t boxesBefore = boxes_.texts.size();
  QTest::keyClick(typing, Qt::Key_Q, Qt::ControlModifier);
  testkit::processPending();
  EXPECT_TRUE(body.checkingErrorsDialogMade() == nullptr || !body.checkingErrorsDialogMade()->isVisible())
      << "the check lists errors";
  EXPECT_TRUE(waitFor([&] { return body.isEnabled(); }, 5000)) << "after the check";
  ASSERT_EQ(boxes_.texts.size(), boxesBefore + 1);
  EXPECT_EQ(lastBox(), "The check found no errors.");

  ASSERT_TRUE(finish(*f, editor, KytMWFormattedViewWindow::acceptButton)) << lastBox();
  const std::vector<std::string> row = store("SELECT function, body FROM messages WHERE msg_id = ?", {id});
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0].substr(0, row[0].find('|')), "VERIFY");
  EXPECT_NE(row[0].find(":20:ROAD-0001"), std::string::npos) << row[0];
  EXPECT_NE(desktest::relatedDataOnHost(base_->server(), "VERIFY", id).find(":MOK:OK\xFF"), std::string::npos);
  EXPECT_EQ(count("SELECT completion FROM audit WHERE msg_id = ? AND process = 'KYTMAIN' AND completion <> '' "
                  "ORDER BY id DESC",
                  {id}),
            C::userActionAsString(C::Accept).std());
  EXPECT_TRUE(waitFor([&] { return desktest::listedEntry(view, "REF0001") == nullptr || desktest::listedEntry(view, "REF0001")->isHidden(); }));
  refreshByF5();
}

// The network text of the message (Ctrl+T), its find dialog ended by Escape, and back to the
// formatted layout (Ctrl+F).
void Road::findInNetworkText(C& editor) {
  key(*editor.formattedViewAvailable(), Qt::Key_T, Qt::ControlModifier);
  auto textView = [&]() -> KytMWTextViewWindow* {
    KytMWControllerTextView* view = editor.textViewAvailable();
    auto* window = view ? dynamic_cast<KytMWTextViewWindow*>(&view->frame()) : nullptr;
    return window && window->isVisible() ? window : nullptr;
  };
  ASSERT_TRUE(waitFor([&] { return textView() != nullptr; })) << "Ctrl+T gives no network text";
  KytMWTextViewWindow& text = *textView();
  picture(text, "road-networktext.png");
  text.startFindDialog();
  ASSERT_TRUE(waitFor([&] { return text.findDialogAddress() && text.findDialogAddress()->isVisible(); }));
  KytMWFindDialog& find = *text.findDialogAddress();
  picture(find, "road-find.png");
  key(find, Qt::Key_Escape);
  EXPECT_TRUE(waitFor([&] { return !text.findDialogAddress() || !text.findDialogAddress()->isVisible(); }, 2000))
      << "Escape leaves the find dialog open";
  if (text.findDialogAddress() && text.findDialogAddress()->isVisible())
    text.findDialogAddress()->cancelPushButton().click();
  ASSERT_TRUE(waitFor([&] { return !text.findDialogAddress() || !text.findDialogAddress()->isVisible(); }));
  key(text, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(waitFor([&] {
    return editor.formattedViewAvailable() && editor.formattedViewAvailable()->isVisible() && !textView();
  })) << "Ctrl+F does not return to the formatted layout";
}

// F5 in the function list takes the counts the Accept changed: REF0001 went from REPAIR to VERIFY.
void Road::refreshByF5() {
  KytCFunctionListView& window = *functionList_->functionListView();
  const std::map<std::string, long> after{{"AUTHOR", 2}, {"CREATE", 0}, {"EXCEPT", 5}, {"OUTBOX", 1}, {"REPAIR", 2},
                                          {"SMCREATE", 0}, {"VERIFY", 2}};
  // The counts follow the message on to VERIFY by themselves; F5 fetches them again.
  EXPECT_TRUE(waitFor([&] { return functionCounts() == after; })) << "the counts do not follow the Accept";
  window.functionContainer().treeView()->setFocus();
  key(window, Qt::Key_F5);
  EXPECT_TRUE(waitFor([&] { return window.isEnabled() && functionCounts() == after; }, 5000))
      << "F5 did not refresh the counts";
  picture(window, "road-refreshed.png");
}

// In CREATE, Create three times: from the type 103 with its mandatory fields typed and Save, from
// the template PAYEUR with a new reference and Save, and from PAYEUR again with Accept. Save
// stores incomplete and the host keeps it in CREATE; Accept stores under SMCREATE, on to VERIFY.
void Road::createMessages() {
  KytCFunction* create = open("CREATE");
  ASSERT_NE(create, nullptr);
  KytCFunction& f = *create;
  // A message's Save has no push button: F2 gives it, as the Message menu's entry does.
  struct Step {
    const char* choice; // a message type or a template
    const char* reference;
    Qt::Key key;
    const char* word;
    const char* origin;
    const char* landed;
  };
  for (const Step& step : {Step{"103", "ROAD-TYPED", Qt::Key_F2, "INCOMPLT", "CREATE", "CREATE"},
                           Step{"PAYEUR", "ROAD-SAVED", Qt::Key_F2, "INCOMPLT", "CREATE", "CREATE"},
                           Step{"PAYEUR", "ROAD-NEW", Qt::Key_unknown, "OK", "SMCREATE", "VERIFY"}}) {
    SCOPED_TRACE(step.reference);
    std::string failure = "no selection dialog";
    const bool fromType = std::string(step.choice) == "103";
    testkit::whenModal([&](QWidget* modal) {
      // The type is typed into the selection's field and taken with Enter; a template is chosen.
      failure = testkit::display::active() ? chooseByEnter(modal, fromType, step.choice)
                : fromType                 ? desktest::typeToCreate(modal, step.choice)
                                           : desktest::chooseToCreate(modal, false, step.choice);
    }, 30000);
    f.functionView()->actionButton(V::createButton).click();
    ASSERT_TRUE(waitFor([&] { return editorOf(f) != nullptr && idle("CREATE"); })) << failure << " " << lastBox();
    ASSERT_EQ(failure, "");
    C& editor = *editorOf(f);
    // The next editors of CREATE open with the place and size of this maximised one.
    if (fromType) maximise(*editor.formattedViewAvailable());
    QWidget* typing = nullptr;
    if (fromType) {
      typing = desktest::typeCustomerTransfer(editor, step.reference);
    } else {
      DScreenEntryField* reference = desktest::bodyEntryOf(editor, "SW20");
      ASSERT_NE(reference, nullptr);
      typing = desktest::typeOver(*reference, step.reference);
    }
    ASSERT_NE(typing, nullptr);
    if (step.key == Qt::Key_F2) {
      if (!fromType)
        picture(*editor.formattedViewAvailable(), "road-create.png");
      QTest::keyClick(typing, step.key);
      // The saved draft stays in CREATE, whose list is read again.
      ASSERT_TRUE(waitFor([&] { return f.activeMessages().isEmpty() && idle("CREATE"); })) << lastBox();
    } else {
      ASSERT_TRUE(finish(f, editor, KytMWFormattedViewWindow::acceptButton)) << lastBox();
    }
    const std::vector<std::string> rows = store("SELECT msg_id, function, origin, body FROM messages WHERE body LIKE ?",
                                                {std::string("%:20:") + step.reference + "%"});
    ASSERT_EQ(rows.size(), 1u);
    const std::string id = rows[0].substr(0, rows[0].find('|'));
    EXPECT_EQ(rows[0].rfind(id + "|" + step.landed + "|" + step.origin + "|", 0), 0u) << rows[0];
    for (const char* letters : {":23B:CRED\r\n", ":32A:261228EUR", ":71A:"})
      EXPECT_NE(rows[0].find(letters), std::string::npos) << letters << " in " << rows[0];
    EXPECT_NE(desktest::relatedDataOnHost(base_->server(), step.landed, id).find(std::string(":MOK:") + step.word + "\xFF"),
              std::string::npos);
    EXPECT_EQ(store("SELECT type FROM messages WHERE msg_id = ?", {id}), std::vector<std::string>{"103"});
  }
  // Cancel of a new message: the host keeps it for the audit, in no function.
  {
    std::string failure = "no selection dialog";
    testkit::whenModal([&](QWidget* modal) { failure = desktest::chooseToCreate(modal, false, "PAYEUR"); });
    f.functionView()->actionButton(V::createButton).click();
    ASSERT_TRUE(waitFor([&] { return editorOf(f) != nullptr && idle("CREATE"); })) << failure << " " << lastBox();
    boxes_.answer = HMessageBox::yes;
    QTest::mouseClick(
        editorOf(f)->formattedViewAvailable()->pushButton(KytMWFormattedViewWindow::cancelMessageButton).widget(),
        Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return f.activeMessages().isEmpty(); })) << lastBox();
    const std::vector<std::string> cancelled =
        store("SELECT m.function FROM audit a JOIN messages m ON m.msg_id = a.msg_id WHERE a.completion = ?",
              {C::userActionAsString(C::Cancel).std()});
    EXPECT_EQ(cancelled, std::vector<std::string>{"CANCELED"});
  }
  // The saved drafts are found again in CREATE once its list is fetched again.
  f.functionView()->refreshFlag().setValue(true);
  for (const char* reference : {"ROAD-TYPED", "ROAD-SAVED"}) {
    const std::vector<std::string> rows =
        store("SELECT msg_id FROM messages WHERE body LIKE ?", {std::string("%:20:") + reference + "%"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(waitFor([&] {
      for (HCnrObj* o : f.functionView()->messageListContainer().objects())
        if (static_cast<Cnr*>(o)->messageId().std() == rows[0])
          return idle("CREATE");
      return false;
    })) << reference << " is not listed in CREATE";
  }
  // Close all with the draft opened again and changed: No keeps the editor, Yes ends it and the
  // host keeps the draft as it was.
  V& view = *f.functionView();
  Cnr* draft = desktest::listedEntry(view, "ROAD-TYPED");
  ASSERT_NE(draft, nullptr);
  view.messageListContainer().deselectAll();
  view.messageListContainer().setCursor(draft);
  view.messageListContainer().select(draft);
  testkit::processPending();
  view.actionButton(V::editButton).click();
  ASSERT_TRUE(waitFor([&] { return editorOf(f) != nullptr && idle("CREATE"); })) << lastBox();
  DScreenEntryField* reference = desktest::bodyEntryOf(*editorOf(f), "SW20");
  ASSERT_NE(reference, nullptr);
  QWidget* typing = desktest::typeOver(*reference, "ROAD-LOST");
  ASSERT_NE(typing, nullptr);
  QTest::keyClick(typing, Qt::Key_Tab);
  for (const int answer : {HMessageBox::no, HMessageBox::yes}) {
    const std::size_t before = boxes_.texts.size();
    boxes_.answers = {{"The message has been changed.", answer}};
    view.setUserAction(V::CloseAll);
    ASSERT_TRUE(waitFor([&] { return boxes_.texts.size() > before && QApplication::activeModalWidget() == nullptr; }))
        << "Close all asks nothing";
    EXPECT_NE(boxes_.texts[before].find("The message has been changed."), std::string::npos) << boxes_.texts[before];
    if (answer == HMessageBox::no)
      EXPECT_NE(editorOf(f), nullptr) << "No keeps the editor";
    else
      EXPECT_TRUE(waitFor([&] { return f.activeMessages().isEmpty(); }));
  }
  boxes_.answers.clear();
  EXPECT_TRUE(store("SELECT 1 FROM messages WHERE body LIKE '%ROAD-LOST%'").empty());
}

// The template window: PAYEUR edited and saved is replaced on the host, TLXADV deleted through
// the delete-templates dialog.
void Road::keepTemplates() {
  KytCFunction* create = open("CREATE");
  ASSERT_NE(create, nullptr);
  KytCFunction& f = *create;
  boxes_.answer = HMessageBox::no;
  f.functionView()->actionButton(V::templatesButton).click();
  ASSERT_TRUE(waitFor([&] { return f.templateListView() && templateIdle(*f.templateListView()); })) << lastBox();
  boxes_.answer = HMessageBox::ok;
  T& view = *f.templateListView();
  picture(view, "road-templates.png");
  EXPECT_EQ(count("SELECT count(*) FROM templates WHERE template_id = 'COVER'"), "1") << "No keeps COVER";

  HComboBox& typedKey = view.selectionPanelControl().messageTypeBox();
  typedKey.deselectAll();
  typedKey.setText("PAYEUR");
  view.editPushButton().click();
  ASSERT_TRUE(waitFor([&] {
    return view.pendingAction() == T::TemplateInEditor && view.controller() && view.controller()->formattedViewAvailable();
  })) << lastBox();
  C& editor = *view.controller();
  DScreenEntryField* reference = desktest::bodyEntryOf(editor, "SW20");
  ASSERT_NE(reference, nullptr);
  desktest::typeOver(*reference, "PAYEUR-ROAD");
  editor.formattedViewAvailable()->pushButton(KytMWFormattedViewWindow::saveButton).click();
  ASSERT_TRUE(waitFor([&] { return view.controller() == nullptr && view.pendingAction() == T::NoPendingAction; }))
      << lastBox();
  EXPECT_NE(count("SELECT body FROM templates WHERE template_id = 'PAYEUR'").find(":20:PAYEUR-ROAD"), std::string::npos);

  std::string failure;
  testkit::whenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<KytCDeleteTemplatesDialog*>(HWindow::windowFor(modal));
    if (!dialog) {
      failure = "another window came first";
      modal->close();
      return;
    }
    picture(*dialog, "road-deletetemplates.png");
    dialog->deselectAllButton().click();
    HListBox& list = dialog->deleteTemplatesListBox();
    for (unsigned long i = 0; i < list.count(); ++i)
      if (list.itemText(i).std().find("TLXADV") != std::string::npos)
        list.select(i);
    dialog->deleteButton().click();
  }, 30000);
  view.deletePushButton().click();
  ASSERT_TRUE(waitFor([&] {
    return view.pendingAction() == T::NoPendingAction &&
           count("SELECT count(*) FROM templates WHERE template_id = 'TLXADV'") == "0";
  })) << failure << " " << lastBox();
  EXPECT_EQ(failure, "");
  EXPECT_TRUE(boxes_.saw("KYT1606W")) << lastBox();
  const std::vector<std::string> rows = templateRows(view);
  EXPECT_EQ(std::find(rows.begin(), rows.end(), "TLXADV"), rows.end());
  EXPECT_EQ(count("SELECT count(*) FROM templates WHERE template_id IN ('PAYEUR', 'COVER')"), "2");
}

// Closing the function list asks, and Yes signs SAMPLE off and ends the client.
void Road::signOff() {
  boxes_.answer = HMessageBox::yes;
  const std::size_t before = boxes_.texts.size();
  functionList_->functionListView()->closePushButton().click();
  ASSERT_TRUE(waitFor([&] { return boxes_.texts.size() > before; }));
  EXPECT_NE(boxes_.texts[before].find("KYT1402"), std::string::npos) << boxes_.texts[before];
  ended_ = true;
}

TEST_F(Road, TheOperatorsWholeRoadFromStartToSignOff) {
  // On a display every window of the road, each once it has settled, has its frame on the screen.
  testkit::display::FrameWatch frames;
  RoadStartUp startUp;
  startUp.road = [this](KytCLogonView& logon) {
    signOn(logon);
    if (!HasFatalFailure())
      repair();
    if (!HasFatalFailure())
      createMessages();
    if (!HasFatalFailure())
      keepTemplates();
    if (!HasFatalFailure())
      signOff();
    if (!ended_) {
      // A road that stopped on the way ends the client as the sign-off would.
      boxes_.answer = HMessageBox::yes;
      if (functionList_ && functionList_->functionListView())
        functionList_->functionListView()->closePushButton().click();
      else
        logon.cancelPushButton().click();
    }
  };
  // The client's trace, where every exception it logs goes.
  const std::string trace = kit_.file("road.trc");
  const HString traceDir = KytAPILog::clientApiDir();
  const HString traceFile = KytAPILog::clientLogFile();
  std::vector<std::string> arguments{"/opt/kyt/bin/kyt", "/TRACEFILE=" + trace};
  std::vector<char*> argv;
  for (std::string& a : arguments)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  HException::TraceFn* before = HException::traceFunction();
  const int code = startUp.run(int(arguments.size()), argv.data());
  HException::setTraceFunction(before);
  KytAPILog::setClientApiDir(traceDir);
  KytAPILog::setClientLogFile(traceFile);
  testkit::processPending();
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(ended_);
  EXPECT_EQ(frames.faults(), "");
  if (testkit::display::active()) {
    EXPECT_GT(frames.checked(), 10) << "the windows of the road were not seen settle";
  }
  EXPECT_EQ(count("SELECT count(*) FROM sessions WHERE user = 'SAMPLE'"), "0");
  // The profile was new: its keys not set are settings left as they are, not faults.
  const std::string traced = testkit::fileText(trace);
  EXPECT_EQ(traced.find("\" not found."), std::string::npos) << traced;
}

} // namespace
