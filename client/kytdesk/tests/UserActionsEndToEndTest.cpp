// The operator's actions in a function's message list against the real local server of the
// sample installation, signed on as SAMPLE through the logon window: what reaches the store
// (messages, locks, the audit table), what the list shows after, and the questions asked.
#include "CreatedMessageFixture.h"
#include "FunctionViewEndToEnd.h"

#include <kytdesk/KytCActiveMessage.h>
#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCFunctionView.h>
#include <kytdesk/KytCBase.h>
#include <kytdesk/KytCSaveTemplateView.h>
#include <kytdesk/KytCSelectQueueView.h>

#include <kytconn/KytAPIMessageQueueing.h>
#include <kytedit/KytMWSelectMessageTypeDialog.h>
#include <kytedit/KytMuxActivityWindow.h>
#include <testkit/StoreRows.h>
#include <testkit/WindowTest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace {

using desktest::BoxAnswerer;
using desktest::CreatedMessage;
using desktest::createFrom;
using desktest::functionOf;
using desktest::locksOf;
using desktest::UserActionsEndToEnd;
using desktest::waitFor;
using V = KytCFunctionView;
using Cnr = KytCFunctionViewContainerMessageListCnrObj;

// The container object of the message whose transaction reference is given.
HCnrObj* message(KytCFunctionView& view, const char* reference) {
  for (HCnrObj* o : view.messageListContainer().objects()) {
    auto* m = static_cast<Cnr*>(o);
    for (std::size_t n = 1; n <= 5; ++n)
      if (m->info(n) == reference)
        return o;
  }
  ADD_FAILURE() << reference;
  return nullptr;
}
// The owners of the activity windows shown while it lives.
struct ActivityWindowsShown : QObject {
  ActivityWindowsShown() { qApp->installEventFilter(this); }
  ~ActivityWindowsShown() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
        if (auto* window = dynamic_cast<KytMuxActivityWindow*>(HWindow::windowFor(widget)))
          owners.push_back(window->owner());
    return false;
  }
  std::vector<HWindow*> owners;
};
bool isActivityWindow(QWidget* modal) { return dynamic_cast<KytMuxActivityWindow*>(HWindow::windowFor(modal)); }

std::string idOf(KytCFunctionView& view, const char* reference) {
  HCnrObj* o = message(view, reference);
  return o ? static_cast<Cnr*>(o)->messageId().std() : std::string();
}
// The cursor on the first reference, the others selected with it (none: the cursor alone).
void choose(KytCFunctionView& view, std::uint8_t action, std::vector<const char*> references,
                   bool selected = true) {
  KytCMessageListContainer& container = view.messageListContainer();
  container.deselectAll();
  container.setCursor(message(view, references.front()));
  container.deselectAll();
  if (selected)
    for (const char* reference : references)
      container.select(message(view, reference));
  view.setUserAction(action);
}

TEST_F(UserActionsEndToEnd, DeleteOfTwoSelectedRemovesBothFromTheStoreAndHidesThem) {
  KytCFunction& repair = open("REPAIR");
  KytCFunctionView& view = *repair.functionView();
  const std::string first = idOf(view, "REF0001");
  const std::string second = idOf(view, "REF0002");
  choose(view, V::Delete, {"REF0001", "REF0002"});
  ASSERT_TRUE(waitFor([&] { return idle("REPAIR") && repair.processedEntries().size() == 2; }))
      << view.statusText().text().std();
  EXPECT_TRUE(sawBox("KYT1505A", "2")) << boxes_.texts.front();
  EXPECT_EQ(functionOf(first), "(gone)");
  EXPECT_EQ(functionOf(second), "(gone)");
  EXPECT_TRUE(message(view, "REF0001")->isHidden());
  EXPECT_TRUE(message(view, "REF0002")->isHidden());
  EXPECT_FALSE(message(view, "COV0001")->isHidden());
  EXPECT_EQ(view.hiddenMessages().value(), 2);
  EXPECT_EQ(view.activeUserAction(), V::Delete) << "Delete keeps its mode";
  EXPECT_EQ(view.multiMessage(), 0);
  EXPECT_EQ(repair.selectionStep(), KytCFunction::nextEntry);
  EXPECT_EQ(boxes_.texts.size(), 1u) << boxes_.texts.back();
}

// A declined question sends nothing: the action finishes at once and the list stays whole.
TEST_F(UserActionsEndToEnd, ADeclinedConfirmationSendsNothing) {
  KytCFunction& repair = open("REPAIR");
  KytCFunctionView& view = *repair.functionView();
  boxes_.answer = HMessageBox::no;
  const std::string first = idOf(view, "REF0001");
  choose(view, V::Delete, {"REF0001"}, false);
  ASSERT_TRUE(waitFor([&] { return idle("REPAIR") && !boxes_.texts.empty(); }));
  EXPECT_TRUE(sawBox("KYT1505A", "1"));
  EXPECT_EQ(functionOf(first), "REPAIR");
  EXPECT_FALSE(message(view, "REF0001")->isHidden());
  EXPECT_TRUE(repair.pendingEntries().empty());
  EXPECT_EQ(view.multiMessage(), 0);
}

// MoveTo offers the user's queues, moves the message on the host and leaves the list without
// a mode; the position chosen is kept for the function.
TEST_F(UserActionsEndToEnd, MoveToOffersTheUsersQueuesAndMovesTheMessage) {
  KytCFunction& repair = open("REPAIR");
  KytCFunctionView& view = *repair.functionView();
  const std::string moved = idOf(view, "REF0002");
  std::vector<std::string> offered;
  testkit::whenModal([&](QWidget*) {
    KytCSelectQueueView* dialog = repair.selectQueueView();
    ASSERT_NE(dialog, nullptr);
    for (unsigned long i = 0; i < dialog->queueList().count(); ++i)
      offered.push_back(dialog->queueList().itemText(i).std());
    dialog->queueList().select(1);
    dialog->okButton().click();
  });
  choose(view, V::MoveTo, {"REF0002"}, false);
  ASSERT_TRUE(waitFor([&] { return idle("REPAIR") && repair.processedEntries().size() == 1; }))
      << view.statusText().text().std();
  EXPECT_EQ(offered, (std::vector<std::string>{"REPAIR", "VERIFY"}));
  EXPECT_TRUE(sawBox("KYT1508A", "VERIFY")) << (boxes_.texts.empty() ? "" : boxes_.texts.front());
  EXPECT_EQ(functionOf(moved), "VERIFY");
  EXPECT_EQ(locks(moved), "0");
  EXPECT_TRUE(message(view, "REF0002")->isHidden());
  EXPECT_EQ(view.activeUserAction(), V::NoAction) << "MoveTo ends without a mode";
  if (KytCProfileForFunction* settings = repair.profileForFunction()) {
    EXPECT_EQ(settings->selectMoveToIndex(), repair.chosenQueueIndex());
  }
  EXPECT_EQ(repair.selectQueueView(), nullptr) << "the dialog lives for its choice only";
}

// Every request that takes the message from the host carries the desktop's audit record, which
// the store keeps with the lock it took.
TEST_F(UserActionsEndToEnd, EachRequestLeavesItsAuditRecordInTheStore) {
  KytCFunction& repair = open("REPAIR");
  KytCFunctionView& view = *repair.functionView();
  const std::string moved = idOf(view, "REF0001");
  const std::string deleted = idOf(view, "COV0001");
  testkit::whenModal([&](QWidget*) {
    repair.selectQueueView()->queueList().select(1);
    repair.selectQueueView()->okButton().click();
  });
  choose(view, V::MoveTo, {"REF0001"}, false);
  ASSERT_TRUE(waitFor([&] { return idle("REPAIR") && repair.processedEntries().size() == 1; }));
  choose(view, V::Delete, {"COV0001"}, false);
  ASSERT_TRUE(waitFor([&] { return idle("REPAIR") && repair.processedEntries().size() == 1 &&
                                   functionOf(deleted) == "(gone)"; }));
  EXPECT_EQ(audits(moved), (std::vector<std::string>{"LOCK|KYTMAIN||Move to|", "MOVE||||"}));
  EXPECT_EQ(audits(deleted), (std::vector<std::string>{"LOCK|KYTMAIN||Delete|", "DELETE||||"}));
}

// A host print names the chosen queue; the message stays in the list and in its function.
TEST_F(UserActionsEndToEnd, HostPrintCopiesToTheChosenQueueAndKeepsTheMessage) {
  KytCFunction& repair = open("REPAIR");
  KytCFunctionView& view = *repair.functionView();
  const std::string printed = idOf(view, "REF0001");
  testkit::whenModal([&](QWidget*) {
    repair.selectQueueView()->queueList().select(0);
    repair.selectQueueView()->okButton().click();
  });
  choose(view, V::Print, {"REF0001"}, false);
  ASSERT_TRUE(waitFor([&] { return idle("REPAIR") && !store("SELECT queue FROM print_jobs").empty(); }));
  // The user's queues come in name order: LISTING first.
  EXPECT_EQ(store("SELECT queue, msg_id FROM print_jobs"), (std::vector<std::string>{"LISTING|" + printed}));
  EXPECT_TRUE(sawBox("KYT1506A", "1"));
  EXPECT_FALSE(message(view, "REF0001")->isHidden());
  EXPECT_EQ(functionOf(printed), "REPAIR");
  EXPECT_EQ(view.activeUserAction(), V::Print);
  EXPECT_EQ(audits(printed).front(), "LOCK|KYTMAIN||Copy to print|");
}

// A local print lays the message out by the rules and writes it into the file chosen; the host
// is told of the printout and holds no lock after.
TEST_F(UserActionsEndToEnd, PrintLocallyWritesThePrintoutFileAndReleasesTheMessage) {
  KytCFunction& repair = open("REPAIR");
  KytCFunctionView& view = *repair.functionView();
  const std::string printed = idOf(view, "REF0002");
  const std::string file = kit_.file("printout.txt");
  // The printout's correspondent lookup asks the host under an activity window over the view.
  ActivityWindowsShown activity;
  testkit::whenModal(
      [&](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(file));
        static_cast<QDialog*>(dialog)->accept();
      },
      isActivityWindow);
  choose(view, V::PrintLocal, {"REF0002"}, false);
  ASSERT_TRUE(waitFor([&] { return idle("REPAIR") && std::filesystem::exists(file); }))
      << view.statusText().text().std();
  ASSERT_TRUE(waitFor([&] { return locks(printed) == "0"; }));
  const std::string printout = testkit::fileText(file);
  EXPECT_NE(printout.find("REF0002"), std::string::npos) << printout;
  EXPECT_TRUE(sawBox("KYT1507A", "1"));
  EXPECT_EQ(functionOf(printed), "REPAIR");
  EXPECT_FALSE(message(view, "REF0002")->isHidden());
  EXPECT_EQ(view.activeUserAction(), V::PrintLocal);
  EXPECT_EQ(audits(printed).front(), "LOCK|KYTMAIN||Print|");
  EXPECT_EQ(activity.owners, std::vector<HWindow*>{&view});
}

// A choice made while a selection runs is refused before it is taken: the running action keeps
// its mode, and its remaining messages are still done.
TEST_F(UserActionsEndToEnd, AChoiceWhileASelectionRunsIsRefusedAndTheSelectionDrains) {
  KytCFunction& repair = open("REPAIR");
  KytCFunctionView& view = *repair.functionView();
  const std::string first = idOf(view, "REF0001");
  const std::string second = idOf(view, "REF0002");
  choose(view, V::Delete, {"REF0001", "REF0002"});
  ASSERT_TRUE(waitFor([&] { return !repair.pendingEntries().empty(); }));
  // The window is disabled while the host works; the refusal is for a window enabled again.
  while (view.criticalActivity() > 0)
    view.indicateApiCriticalInactive();
  view.setUserAction(V::Display);
  EXPECT_TRUE(sawBox("KYT1404E"));
  EXPECT_EQ(view.activeUserAction(), V::Delete);
  ASSERT_TRUE(waitFor([&] { return repair.selectionAction() == 0 && repair.processedEntries().size() == 2; }));
  EXPECT_EQ(functionOf(first), "(gone)");
  EXPECT_EQ(functionOf(second), "(gone)");
  EXPECT_EQ(locks(first) + locks(second), "00");
}

// The host's answer to an authentication is told per message; a message it routed on leaves
// the list, and the list ends without a mode.
TEST_F(UserActionsEndToEnd, AuthenticateTellsTheHostsAnswerAndHidesARoutedMessage) {
  KytCFunction& repair = open("REPAIR");
  KytCFunctionView& view = *repair.functionView();
  const std::string id = idOf(view, "COV0001");
  choose(view, V::Authenticate, {"COV0001"}, false);
  ASSERT_TRUE(waitFor([&] { return idle("REPAIR") && boxes_.texts.size() == 2; }));
  EXPECT_TRUE(sawBox("KYT1522A", "1"));
  // The local server answers 0 and names a target: a general error, routed on.
  EXPECT_TRUE(sawBox("KYT1248E", "General error on server")) << boxes_.texts.back();
  EXPECT_TRUE(sawBox("KYT1248E", "routed to (REPAIR)")) << boxes_.texts.back();
  EXPECT_TRUE(message(view, "COV0001")->isHidden());
  EXPECT_EQ(view.activeUserAction(), V::NoAction);
  EXPECT_EQ(locks(id), "0");
  EXPECT_EQ(audits(id).front(), "LOCK|KYTMAIN||Authenticate|");
}

// Retype of a message that allows no sequential operation sends nothing and drops the in-use
// emphasis; Edit takes the message with its lock and the desktop's audit record.
TEST_F(UserActionsEndToEnd, RetypeWithoutSequentialOperationSendsNothingAndEditLocks) {
  KytCFunction& repair = open("REPAIR");
  KytCFunctionView& view = *repair.functionView();
  const std::string id = idOf(view, "REF0002");
  HCnrObj* object = message(view, "REF0002");
  static_cast<Cnr*>(object)->entry()->enableSequentialOperationAllowed(0);
  view.messageListContainer().setInUse(object, true);
  choose(view, V::Retype, {"REF0002"}, false);
  EXPECT_FALSE(object->isInUse());
  EXPECT_EQ(repair.messageQueueing(), nullptr);
  EXPECT_TRUE(audits(id).empty());

  choose(view, V::Edit, {"REF0002"}, false);
  ASSERT_TRUE(waitFor([&] { return idle("REPAIR") && !audits(id).empty(); }));
  EXPECT_EQ(audits(id).front(), "LOCK|KYTMAIN||Edit|");
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
}

// Display opens the body window on the message without a lock; a second Display of it fetches
// nothing and brings the same editor back.
TEST_F(UserActionsEndToEnd, DisplayOpensTheEditorWithoutALockAndNeverFetchesTwice) {
  KytCFunction& repair = open("REPAIR");
  KytCFunctionView& view = *repair.functionView();
  const std::string id = idOf(view, "REF0001");
  choose(view, V::Display, {"REF0001"}, false);
  ASSERT_TRUE(waitFor([&] { return editorUp(repair) != nullptr && idle("REPAIR"); }))
      << (boxes_.texts.empty() ? view.statusText().text().std() : boxes_.texts.front());
  KytCActiveMessage* active = repair.activeMessages().firstElement();
  EXPECT_EQ(KytCActiveMessage::key(*active), HString(id.c_str()));
  EXPECT_EQ(locks(id), "0");
  EXPECT_TRUE(editorUp(repair)->queueRelatedData()->contains("KytMQDisplay"));
  EXPECT_EQ(repair.messageQueueing(), nullptr) << "the queueing object went to the active message";
  EXPECT_TRUE(message(view, "REF0001")->isInUse());

  choose(view, V::Display, {"REF0001"}, false);
  EXPECT_EQ(repair.messageQueueing(), nullptr) << "nothing is sent";
  EXPECT_EQ(repair.activeMessages().numberOfElements(), 1u);
  EXPECT_EQ(repair.activeMessages().firstElement(), active);
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
}

// Edit opens the editor holding the host's lock, with the keys REPAIR's words allow for Edit.
TEST_F(UserActionsEndToEnd, EditOpensTheEditorHoldingTheLockWithTheFunctionsKeys) {
  KytCFunction& repair = open("REPAIR");
  KytCFunctionView& view = *repair.functionView();
  const std::string id = idOf(view, "REF0002");
  choose(view, V::Edit, {"REF0002"}, false);
  ASSERT_TRUE(waitFor([&] { return editorUp(repair) != nullptr && idle("REPAIR"); }))
      << (boxes_.texts.empty() ? view.statusText().text().std() : boxes_.texts.front());
  EXPECT_EQ(locks(id), "1");
  HSet<HString> expected = KytCFunction::allowedUserActions(repair.functionList(), "REPAIR", V::Edit, false);
  expected.add("KytMQEdit");
  // The editor adds keys of its own on the way.
  const HSet<HString>& keys = *editorUp(repair)->queueRelatedData();
  for (const HString& key : expected)
    EXPECT_TRUE(keys.contains(key)) << key.std();
  EXPECT_EQ(audits(id).front(), "LOCK|KYTMAIN||Edit|");
}

// A changed editor is asked before Close all, the window's close or the sign-off ends it: its
// No keeps the editor, its lock and the function open; its Yes ends it, the host's message
// unchanged and free again.
TEST_F(UserActionsEndToEnd, ClosingAskTheChangedEditorAndItsNoKeepsEverythingOpen) {
  const std::string changed = "The message has been changed.";
  struct Way {
    const char* name;
    std::function<void(KytCFunctionView&)> close;
    bool functionCloses; // the function's window goes with a Yes
  };
  const Way ways[] = {
      {"Close all", [](KytCFunctionView& view) { view.setUserAction(V::CloseAll); }, false},
      {"the window's close", [](KytCFunctionView& view) { view.widget()->close(); }, true},
      {"sign-off", [this](KytCFunctionView&) { functionListView()->widget()->close(); }, true},
  };
  KytCProfile settings{nullptr, nullptr};
  settings.enableConfirmOnCancelLeave(1);
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    KytCFunction& repair = open("REPAIR");
    KytCFunctionView& view = *repair.functionView();
    const std::string id = idOf(view, "REF0002");
    choose(view, V::Edit, {"REF0002"}, false);
    ASSERT_TRUE(waitFor([&] { return editorUp(repair) != nullptr && idle("REPAIR"); }));
    // The editor asks as the operator's settings say; this session has none of its own.
    editorUp(repair)->setProfile(&settings);
    DScreenEntryField* reference = desktest::bodyEntryOf(*editorUp(repair), "SW20");
    ASSERT_NE(reference, nullptr);
    QWidget* typing = desktest::typeOver(*reference, "CHANGED-1");
    ASSERT_NE(typing, nullptr);
    QTest::keyClick(typing, Qt::Key_Tab);
    ASSERT_EQ(locks(id), "1");

    for (const int answer : {HMessageBox::no, HMessageBox::yes}) {
      SCOPED_TRACE(answer == HMessageBox::no ? "No" : "Yes");
      boxes_.texts.clear();
      boxes_.answers = {{changed, answer}};
      boxes_.answer = HMessageBox::yes;
      way.close(view);
      ASSERT_TRUE(waitFor([&] {
        for (const std::string& text : boxes_.texts)
          if (text.find(changed) != std::string::npos)
            return QApplication::activeModalWidget() == nullptr;
        return false;
      })) << (boxes_.texts.empty() ? "no box" : boxes_.texts.back());
      desktest::waitFor([] { return false; }, 300);
      if (answer == HMessageBox::no) {
        ASSERT_NE(function("REPAIR"), nullptr) << "the function stays open";
        EXPECT_NE(editorUp(repair), nullptr) << "the editor stays";
        EXPECT_EQ(locks(id), "1");
        EXPECT_NE(functionListView(), nullptr);
        continue;
      }
      EXPECT_TRUE(waitFor([&] {
        KytCFunction* f = function("REPAIR");
        return way.functionCloses ? f == nullptr : f && f->activeMessages().isEmpty();
      }));
      EXPECT_TRUE(waitFor([&] { return locks(id) == "0"; }));
      const std::vector<std::string> body = store("SELECT body FROM messages WHERE msg_id = ?", {id});
      ASSERT_EQ(body.size(), 1u);
      EXPECT_EQ(body[0].find("CHANGED-1"), std::string::npos) << "nothing typed reached the host";
    }
    if (std::string(way.name) == "sign-off")
      return; // the session has ended
  }
}

// Delete of three messages of which one is open: the question names three, the next one the
// one left out, and the other two are deleted one after the other.
TEST_F(UserActionsEndToEnd, DeleteOfThreeWithOneOpenAsksTwiceAndDeletesTheOthers) {
  KytCFunction& repair = open("REPAIR");
  KytCFunctionView& view = *repair.functionView();
  const std::string open = idOf(view, "REF0001");
  const std::string second = idOf(view, "REF0002");
  const std::string third = idOf(view, "COV0001");
  choose(view, V::Display, {"REF0001"}, false);
  ASSERT_TRUE(waitFor([&] { return editorUp(repair) != nullptr && idle("REPAIR"); }));
  choose(view, V::Delete, {"REF0001", "REF0002", "COV0001"});
  ASSERT_TRUE(waitFor([&] { return idle("REPAIR") && repair.processedEntries().size() == 2; }));
  ASSERT_EQ(boxes_.texts.size(), 2u);
  EXPECT_NE(boxes_.texts[0].find("KYT1505A"), std::string::npos);
  EXPECT_NE(boxes_.texts[0].find("3"), std::string::npos) << boxes_.texts[0];
  EXPECT_NE(boxes_.texts[1].find("KYT1521A"), std::string::npos);
  EXPECT_NE(boxes_.texts[1].find("1"), std::string::npos) << boxes_.texts[1];
  EXPECT_EQ(functionOf(open), "REPAIR");
  EXPECT_EQ(functionOf(second), "(gone)");
  EXPECT_EQ(functionOf(third), "(gone)");
  EXPECT_FALSE(message(view, "REF0001")->isHidden());
}

// Create reserves a new message on the host and starts the editor on it, which asks for the type
// first; while that message is being made a second Create reserves nothing.
TEST_F(UserActionsEndToEnd, CreateReservesAMessageAndAsksForItsType) {
  KytCFunction& create = open("CREATE");
  KytCFunctionView& view = *create.functionView();
  bool asked = false;
  std::size_t reservationsDuringTheQuestion = 0;
  std::string keys;
  testkit::whenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<KytMWSelectMessageTypeDialog*>(HWindow::windowFor(modal));
    asked = dialog != nullptr;
    ASSERT_EQ(create.activeMessages().numberOfElements(), 1u);
    KytCActiveMessage& made = *create.activeMessages().firstElement();
    EXPECT_EQ(KytCActiveMessage::key(made), "") << "not stored yet";
    EXPECT_EQ(made.messageQueueing()->functionId(), "CREATE");
    EXPECT_EQ(made.messageQueueing()->state(), KytAPIMessageQueueing::newElement);
    EXPECT_TRUE(made.mpc()->queueRelatedData()->contains("KytMQCreate"));
    view.setUserAction(V::Create);
    reservationsDuringTheQuestion = create.activeMessages().numberOfElements();
    EXPECT_EQ(create.messageQueueing(), nullptr) << "no second reservation";
    if (dialog)
      dialog->cancelButton().click();
    else
      modal->close();
  });
  view.setUserAction(V::Create);
  ASSERT_TRUE(waitFor([&] { return asked && idle("CREATE"); }))
      << (boxes_.texts.empty() ? view.statusText().text().std() : boxes_.texts.front());
  EXPECT_EQ(reservationsDuringTheQuestion, 1u);
}

TEST_F(UserActionsEndToEnd, CreateFromAMessageTypeOpensTheBodyWindowOnTheNewMessage) {
  KytCFunction& create = open("CREATE");
  EXPECT_EQ(createFrom(create, true, "103"), "");
  ASSERT_TRUE(waitFor([&] { return (editorUp(create) != nullptr || !boxes_.texts.empty()) && idle("CREATE"); }));
  ASSERT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
  KytMWMessageProcessingController& editor = *editorUp(create);
  EXPECT_EQ(editor.currentView(), KytMWMessageProcessingController::FormattedView);
  EXPECT_EQ(editor.messageType().std(), "103");
  EXPECT_EQ(editor.messageCategory().std(), "SWIFTC1");
  EXPECT_EQ(KytCActiveMessage::key(*create.activeMessages().firstElement()), "") << "not stored yet";
}

// A template's message, mapped from network, opens formatted like a new message of its type.
TEST_F(UserActionsEndToEnd, CreateFromATemplateOpensTheBodyWindowOnItsMessage) {
  KytCFunction& create = open("CREATE");
  EXPECT_EQ(createFrom(create, false, "PAYEUR"), "");
  ASSERT_TRUE(waitFor([&] { return (editorUp(create) != nullptr || !boxes_.texts.empty()) && idle("CREATE"); }));
  ASSERT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
  KytMWMessageProcessingController& editor = *editorUp(create);
  EXPECT_EQ(editor.currentView(), KytMWMessageProcessingController::FormattedView);
  EXPECT_EQ(editor.messageType().std(), "103");
}

// The Windows actions reach the editors: all of them, or those of the chosen messages; a closed
// editor's message is dropped from the messages in process.
TEST_F(UserActionsEndToEnd, TheWindowsActionsMinimizeRestoreAndCloseTheEditors) {
  KytCFunction& repair = open("REPAIR");
  KytCFunctionView& view = *repair.functionView();
  choose(view, V::Display, {"REF0001"}, false);
  ASSERT_TRUE(waitFor([&] { return editorUp(repair) != nullptr && idle("REPAIR"); }));
  auto* body = dynamic_cast<HFrameWindow*>(editorUp(repair)->formattedViewAvailable());
  ASSERT_NE(body, nullptr);
  view.setUserAction(V::MinimizeAll);
  EXPECT_TRUE(waitFor([&] { return body->isMinimized(); }));
  choose(view, V::RestoreSelected, {"REF0001"}, false);
  EXPECT_TRUE(waitFor([&] { return !body->isMinimized(); }));
  choose(view, V::CloseSelected, {"REF0001"}, false);
  EXPECT_TRUE(waitFor([&] { return repair.activeMessages().isEmpty() && !message(view, "REF0001")->isInUse(); }));
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
}

// A function the test owns, opened without the desktop's windows.
class OwnedFunction : public desktest::FunctionViewEndToEnd {};

// The function's end while a step waits for the host: the answer is collected and the message
// it locked is released; nothing further is sent.
TEST_F(OwnedFunction, TheEndWithAStepWaitingReleasesTheLockedMessageAndMovesNothing) {
  KytCFunctionView& view = open(hostEntry("REPAIR"));
  const std::string id = idOf(view, "REF0001");
  testkit::whenModal([&](QWidget*) {
    function_->selectQueueView()->queueList().select(1);
    function_->selectQueueView()->okButton().click();
  });
  choose(view, V::MoveTo, {"REF0001"}, false);
  // The locked fetch is out; its answer has not been heard yet.
  ASSERT_EQ(function_->selectionStep(), KytCFunction::lockedRetrieveSent);
  function_.reset();
  testkit::processPending();
  EXPECT_EQ(functionOf(kit_, id), "REPAIR");
  EXPECT_EQ(locksOf(kit_, id), "0");
  boxes_.texts.clear();
}

// A local print that fails after the locked fetch (here the function was given no rules to lay
// the message out with) gives the message back to the host before the selection stops.
TEST_F(OwnedFunction, AFailedLocalPrintReleasesTheMessageBeforeTheSelectionStops) {
  KytCFunctionView& view = open(hostEntry("REPAIR"));
  const std::string first = idOf(view, "REF0001");
  choose(view, V::PrintLocal, {"REF0001", "REF0002"});
  ASSERT_TRUE(desktest::waitFor([&] { return function_->selectionAction() == 0 && view.criticalActivity() == 0; }));
  ASSERT_FALSE(boxes_.texts.empty());
  EXPECT_NE(boxes_.texts.front().find("KYT1507A"), std::string::npos) << boxes_.texts.front();
  EXPECT_NE(boxes_.texts.back().find("KYT1239E"), std::string::npos) << boxes_.texts.back();
  EXPECT_EQ(locksOf(kit_, first), "0");
  EXPECT_TRUE(function_->pendingEntries().empty()) << "the rest of the selection is dropped";
  EXPECT_EQ(view.multiMessage(), 0);
  EXPECT_EQ(function_->selectionStep(), KytCFunction::nextEntry);
  boxes_.texts.clear();
}

} // namespace

namespace {

using C = KytMWMessageProcessingController;

// Accept of a new message stores it with the store word under SMCREATE, routed on to VERIFY;
// Save with the incomplete word unchecked under CREATE itself, where the host keeps it for the
// operator to finish. The audit row names the request and the action. A message typed whole from
// its type passes Accept's check.
TEST_F(CreatedMessage, AcceptAndSaveStoreTheNewMessageWithTheirWords) {
  struct Case {
    C::UserAction action;
    const char* reference;
    const char* word;
    const char* origin;
    bool fromType;
    const char* amount;
    const char* landed;
  };
  for (const Case& c :
       {Case{C::Accept, "NEWPAY-1", ":MOK:OK\xFF", "SMCREATE", false, ":32A:261228EUR0,", "VERIFY"},
        Case{C::Save, "NEWSAV-1", ":MOK:INCOMPLT\xFF", "CREATE", false, ":32A:261228EUR0,", "CREATE"},
        Case{C::Accept, "NEWTYP-1", ":MOK:OK\xFF", "SMCREATE", true, ":32A:261228EUR100,", "VERIFY"}}) {
    SCOPED_TRACE(c.reference);
    C& editor = c.fromType ? editorFrom(true, "103") : editorFrom(false, "PAYEUR");
    ASSERT_NE(editor.queueRelatedData(), nullptr);
    EXPECT_TRUE(editor.queueRelatedData()->contains("KytMActSave")) << "CREATE's words allow Save";
    if (c.fromType)
      ASSERT_NE(desktest::typeCustomerTransfer(editor, c.reference), nullptr);
    else
      typeReference(editor, c.reference);
    finish(editor, c.action);
    const std::vector<std::string> rows = storedWith(c.reference);
    ASSERT_EQ(rows.size(), 1u);
    const std::string id = column(rows[0], 0);
    EXPECT_EQ(column(rows[0], 1), c.landed);
    EXPECT_NE(rows[0].find(c.amount), std::string::npos) << rows[0];
    EXPECT_NE(relatedDataOf(c.landed, id).find(c.word), std::string::npos);
    EXPECT_EQ(store("SELECT origin FROM messages WHERE msg_id = ?", {id}), (std::vector<std::string>{c.origin}));
    EXPECT_EQ(audits(id), (std::vector<std::string>{"ADD|KYTMAIN|SAMPDEFFXXXX|" +
                                                    C::queueAttributeAsString("KytMQCreate").std() + "|" +
                                                    C::userActionAsString(c.action).std()}));
  }
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
}

// Cancel of a new message, confirmed, is kept on the host for the audit with the cancel word, but
// in no function: neither CREATE's list nor the next function's shows it.
TEST_F(CreatedMessage, ACancelledNewMessageLandsInNoFunction) {
  C& editor = editorFrom(false, "PAYEUR");
  boxes_.answer = HMessageBox::yes;
  QTest::mouseClick(editor.formattedViewAvailable()->pushButton(KytMWFormattedViewWindow::cancelMessageButton).widget(),
                    Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return function_->activeMessages().isEmpty(); }))
      << (boxes_.texts.empty() ? "no box" : boxes_.texts.back());
  // What is stored is the message as it was reserved; the audit names it.
  const std::vector<std::string> cancelled =
      store("SELECT msg_id FROM audit WHERE completion = ?", {C::userActionAsString(C::Cancel).std()});
  ASSERT_EQ(cancelled.size(), 1u);
  const std::string id = cancelled[0];
  EXPECT_EQ(store("SELECT function FROM messages WHERE msg_id = ?", {id}), (std::vector<std::string>{"CANCELED"}));
  EXPECT_EQ(audits(id), (std::vector<std::string>{"ADD|KYTMAIN|SAMPDEFFXXXX|" +
                                                  C::queueAttributeAsString("KytMQCreate").std() + "|" +
                                                  C::userActionAsString(C::Cancel).std()}));
  for (const char* listed : {"CREATE", "VERIFY"}) {
    KytCFunction& f = open(listed);
    f.functionView()->refreshFlag().setValue(true);
    ASSERT_TRUE(waitFor([&] { return idle(listed); }));
    for (HCnrObj* o : f.functionView()->messageListContainer().objects())
      EXPECT_NE(static_cast<Cnr*>(o)->messageId().std(), id) << listed;
  }
}

// Save as template asks for the name and description and stores a template of CREATE; the
// editor stays on the message.
TEST_F(CreatedMessage, SaveAsTemplateStoresATemplateOfCreateUnderTheNameTyped) {
  C& editor = editorFrom(false, "PAYEUR");
  typeReference(editor, "TMPL-1");
  KytCActiveMessage& message = *function_->activeMessages().firstElement();
  bool asked = false;
  testkit::whenModal([&](QWidget*) {
    KytCSaveTemplateView* dialog = message.templateDialog();
    ASSERT_NE(dialog, nullptr);
    asked = true;
    QTest::keyClicks(dialog->nameField().widget(), "NEWTMPL");
    QTest::keyClicks(dialog->descriptionField().widget(), "Made from the editor");
    dialog->okButton().click();
  });
  editor.setUserAction(C::SaveAsTemplate);
  ASSERT_TRUE(waitFor([&] {
    return asked && !store("SELECT 1 FROM templates WHERE template_id = 'NEWTMPL'").empty() &&
           editor.formattedViewAvailable()->isEnabled();
  })) << (boxes_.texts.empty() ? "no box" : boxes_.texts.back());
  const std::vector<std::string> rows =
      store("SELECT function, info, type, body FROM templates WHERE template_id = 'NEWTMPL'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(column(rows[0], 0), "CREATE");
  EXPECT_EQ(column(rows[0], 1), "Made from the editor");
  EXPECT_EQ(column(rows[0], 2), "103");
  EXPECT_NE(rows[0].find(":20:TMPL-1"), std::string::npos) << rows[0];
  EXPECT_EQ(function_->activeMessages().numberOfElements(), 1u) << "the editor goes on";
  EXPECT_TRUE(storedWith("TMPL-1").empty()) << "no message is stored";
}

} // namespace

namespace {

// A new message made from its type with the fields typed by hand: a field of several letters asks
// for its letter before its data; those of one letter get it written when their data are, so
// F2 (Save) stores network text that reads back into the editor.
TEST_F(CreatedMessage, SaveOfAMessageTypedFromItsTypeStoresEveryOptionLetter) {
  C& editor = editorFrom(true, "103");
  ASSERT_EQ(desktest::bodyScreenOf(editor)->customizableOptionForAutomaticOptionFill(), 1)
      << "the profile's setting";
  // 50 shows the layout of its first letter, A, but has no letter yet: the first character of
  // its data is refused.
  DScreenEntryField* withoutLetter = desktest::bodyControlOf<DScreenEntryField>(editor, "SW50", 1);
  ASSERT_NE(withoutLetter, nullptr);
  desktest::typeOver(*withoutLetter, "1");
  ASSERT_TRUE(waitFor([&] { return !boxes_.texts.empty(); }));
  EXPECT_EQ(boxes_.texts, (std::vector<std::string>{"KYT2107E: Type the option letter of the field before its data."}));
  EXPECT_EQ(withoutLetter->control()->text(), "");
  EXPECT_EQ(desktest::bodyEntryOf(editor, "SW50", 0)->control()->text(), "");
  boxes_.texts.clear();

  QWidget* typing = desktest::typeCustomerTransfer(editor, "NEWTYPED-1");
  ASSERT_NE(typing, nullptr);
  ASSERT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
  QTest::keyClick(typing, Qt::Key_F2);
  ASSERT_TRUE(waitFor([&] { return function_->activeMessages().isEmpty(); }))
      << (boxes_.texts.empty() ? "no box" : boxes_.texts.back());
  const std::vector<std::string> rows = storedWith("NEWTYPED-1");
  ASSERT_EQ(rows.size(), 1u);
  const std::string id = column(rows[0], 0);
  EXPECT_EQ(column(rows[0], 1), "CREATE") << "saved, it stays to be finished";
  for (const char* line : {"{1:F01SAMPBEBBAXXX0000000000}{2:I103SAMPDEFFXXXXN}", ":23B:CRED\r\n", ":32A:261228EUR100,\r\n",
                           ":50K:/12345678\r\nJOHN DOE\r\n", ":59:/87654321\r\nJANE ROE\r\n", ":71A:SHA\r\n"})
    EXPECT_NE(rows[0].find(line), std::string::npos) << line << " in " << rows[0];
  EXPECT_NE(relatedDataOf("CREATE", id).find(":MOK:INCOMPLT\xFF"), std::string::npos);
  EXPECT_EQ(store("SELECT origin FROM messages WHERE msg_id = ?", {id}), (std::vector<std::string>{"CREATE"}));

  // What was stored opens in the editor again.
  KytCFunction& verify = *function_;
  KytCFunctionView& view = *verify.functionView();
  view.refreshFlag().setValue(true); // the view's Refresh
  HCnrObj* stored = nullptr;
  ASSERT_TRUE(waitFor([&] {
    for (HCnrObj* o : view.messageListContainer().objects())
      if (static_cast<Cnr*>(o)->messageId().std() == id)
        stored = o;
    return stored != nullptr && idle("CREATE");
  })) << "the saved message is listed in CREATE";
  view.messageListContainer().deselectAll();
  view.messageListContainer().setCursor(stored);
  view.setUserAction(V::Display);
  ASSERT_TRUE(waitFor([&] { return (editorUp(verify) != nullptr || !boxes_.texts.empty()) && idle("CREATE"); }));
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
  ASSERT_NE(editorUp(verify), nullptr);
  DScreenEntryField* letter = desktest::bodyEntryOf(*editorUp(verify), "SW50", 0);
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->control()->text(), "K");
}

} // namespace
