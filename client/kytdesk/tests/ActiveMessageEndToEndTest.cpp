// The editor's final action carried out on the real local server of the sample installation:
// a message of REPAIR fetched as the function fetches it, opened in the editor through the
// function's factories, changed and accepted, saved, moved or printed; the store shows what the
// host did, and the message list what is left.
#include "FunctionViewFixture.h"
#include "MessageHelpers.h"
#include "SignedOnSample.h"

#include "../../kytscreen/tests/ScreenFinders.h"

#include <kytdesk/KytCActiveMessage.h>
#include <kytdesk/KytCFunction.h>

#include <kytconn/KytAPIExecuteNotifier.h>
#include <kytconn/KytAPIMessageQueueing.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIAuditInfo.h>
#include <kytcore/KytAPIMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>
#include <kytdata/MessageTitleList.h>
#include <kytprim/Environment.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytdata/DMessage.h>
#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DScreenMessageRoot.h>
#include <testkit/EndedAnchorList.h>
#include <testkit/SampleInstallation.h>
#include <testkit/StoreRows.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using C = KytMWMessageProcessingController;
using View = KytCFunctionView;
using Cnr = KytCFunctionViewContainerMessageListCnrObj;

// Fixture that drives a function's view and editor against the signed-on sample server. A test
// opens the function with open, brings one message into the editor with startEditor, ends it with
// finish, and then reads the result from the store file and the shown list. The function works on
// pointers to the fixture's storage, titles, profile and owner window, so these have to outlive
// it.
class ActiveMessageEndToEnd : public desktest::SignedOnSample {
protected:
  void SetUp() override {
    SignedOnSample::SetUp();
    // A fatal failure in the base only leaves the base's SetUp, so it has to be asked for here
    // before the kit and the user are used.
    if (HasFatalFailure())
      return;
    const std::string tables = kit_.file("TABLES");
    // The buffer is sized from the table file plus 56 bytes and zeroed. Its address is handed on
    // as a raw pointer, so the vector must not grow or be reassigned while a function is open.
    storage_.assign(std::filesystem::file_size(tables + "/VOVIVIDU.QXB") + 56, 0);
    HString error;
    ASSERT_TRUE(KytMAPI::initializeWorkingStorage(storage_.data(), long(storage_.size()), HString(tables), "",
                                                  "VOVIVIDU.QXB", error))
        << error.std();
    DMessageApplicationList all;
    // The start of the storage is read as a CMessageProcessing, which holds only once
    // initializeWorkingStorage has succeeded; the assertion above ends the set-up otherwise.
    reinterpret_cast<CMessageProcessing*>(storage_.data())->buildTitleList(all, 1);
    SEnvironment().clear();
    titles_ = all.filter(user_->messageTypes());
    profile_.enableNotification();
    owner_.setDestroyOnClose(false);
  }
  void TearDown() override {
    // The function goes before the base ends the sign-on, because it was built with the raw server
    // and user pointers.
    function_.reset();
    SignedOnSample::TearDown();
  }

  // The function opened as the function list opens it, its list filled.
  View& open(const char* functionId) {
    KytAPIListOfFunctionEntries functions;
    // The id has to be one of the signed-on user's functions, as the located entry is dereferenced
    // at once.
    functions.add(*user_->functions().locate(HString(functionId)));
    id_.setText(functionId);
    description_.setText(functionId);
    KytAPIListOfKeySearchItems keys;
    function_ = std::make_unique<KytCFunction>(server_.get(), &profile_, functions, user_.get(), &keys, &id_,
                                               &description_, &owner_, 0);
    // Storage, titles and anchors are set before initializePart, so they are in place for whatever
    // it starts.
    function_->setWorkingStorage(storage_.data());
    function_->setMessageApplicationList(&titles_);
    function_->setUserExitAnchorList(&anchors_);
    function_->enableNotification();
    function_->initializePart();
    View& view = *function_->functionView();
    // Visibility alone is not enough: the window can show while a host request still runs, so the
    // wait also asks for no critical activity and an enabled window. A failure prints the first
    // box's text, or the status line when no box came.
    EXPECT_TRUE(desktest::waitFor([&] { return view.isVisible() && view.criticalActivity() == 0 && view.isEnabled(); }))
        << (boxes_.texts.empty() ? view.statusText().text().std() : boxes_.texts.front());
    return view;
  }
  static std::string infoOf(Cnr& entry) { return desktest::infoOf(entry); }
  // The list's entry of the message whose information names the reference.
  Cnr* entryOf(View& view, const char* reference) {
    Cnr* entry = desktest::listedEntry(view, reference);
    // The failure is recorded but does not end the test; the caller receives null and has to check
    // it before use.
    if (!entry)
      ADD_FAILURE() << reference << " is not listed";
    return entry;
  }
  // What the function does once the host has answered an Edit or Display: the message fetched,
  // the controller and its active message made through the function's factory, the editor
  // started on the message.
  C& startEditor(View& view, const char* reference, std::uint8_t action) {
    Cnr* entry = entryOf(view, reference);
    auto* queueing = new KytAPIMessageQueueing(server_.get(), entry->functionId(), entry->messageId());
    queueing->enableNotification();
    queueing->initializePart();
    queueing->setAuditInfo(KytAPIAuditInfo("KYTMAIN", "", "", ""));
    // Display fetches without a lock and any other action with one. A test that opens with Display
    // therefore leaves the message free for a later locked retrieve, its own or another holder's.
    queueing->retrieve(action == View::Display ? NOLOCK : LOCK);
    EXPECT_EQ(queueing->done(), 1);
    // The factory's create takes no arguments, so the action, the queueing and the title are put
    // on the function first.
    view.setActiveUserAction(action);
    function_->setMessageQueueing(queueing);
    function_->setFmwTitle();
    C& c = *function_->mpcFactory().create();
    c.createMessageProcessingAPI(storage_.data(), server_.get(), user_.get(), &anchors_);
    c.setMessageApplicationList(&titles_);
    function_->setAllowedUserActions(c, entry->functionId());
    c.setPrintInformation(queueing->functionId(), "", 60);
    // The editor gets its own copy of the message, so it does not depend on the queueing object,
    // which the function lets go of below.
    c.setMessage(new KytAPIMessage(queueing->message()));
    if (action == View::Display)
      c.displayMessage();
    else
      c.editMessage(user_.get());
    function_->setMessageQueueing(nullptr);
    EXPECT_TRUE(desktest::waitFor([&] { return c.formattedViewAvailable() && c.formattedViewAvailable()->isVisible(); }))
        << c.formattingErrorMessage() << (boxes_.texts.empty() ? "" : boxes_.texts.front());
    return c;
  }
  // Types a new transaction reference into the body window.
  void typeReference(C& c, const char* text) {
    // The field typed into is the one the tests later look for in the stored body behind ":20:".
    // The assertion leaves only this helper, not the calling test.
    DScreenEntryField* field = desktest::bodyEntryOf(c, "SW20");
    ASSERT_NE(field, nullptr);
    desktest::typeOver(*field, text);
  }
  // The action chosen in the editor, and its active message finished and dropped.
  void finish(View& view, C& c, C::UserAction action) {
    KytCActiveMessage* message = function_->activeMessage();
    ASSERT_NE(message, nullptr);
    c.setUserAction(action);
    // Completion is seen by the list of active messages running empty. An action that is refused
    // keeps its message there and would run into the timeout, so such a test sets the user action
    // itself.
    EXPECT_TRUE(desktest::waitFor([&] { return function_->activeMessages().isEmpty(); }))
        << (boxes_.texts.empty() ? "no box" : boxes_.texts.back());
    // Events still queued after the message was dropped are worked off here, before the caller
    // looks at the store and the list.
    testkit::processPending();
    (void)view;
  }

  // The rows of a query of the store, each row's columns joined by "|".
  std::vector<std::string> store(const std::string& sql) {
    // Reads the server's database file directly instead of asking the server, so a check sees what
    // was really written.
    return testkit::storeRows(kit_.file("server/qorstore.db"), sql);
  }
  // The related data of a message as the host hands it out.
  std::string relatedDataOnHost(const char* functionId, const std::string& id) {
    return desktest::relatedDataOnHost(*server_, functionId, id);
  }
  std::vector<std::string> shownReferences(View& view) {
    std::vector<std::string> shown;
    // Hidden objects stay in the container but are not counted, so the result is what the operator
    // sees.
    for (HCnrObj* object : view.messageListContainer().objects())
      if (!object->isHidden())
        shown.push_back(infoOf(*static_cast<Cnr*>(object)));
    return shown;
  }

  desktest::BoxAnswerer boxes_;
  std::vector<char> storage_;
  DMessageApplicationList titles_;
  KytCProfile profile_{nullptr, nullptr};
  HFrameWindow owner_{100, HWindowSystem::desktopWindow(), nullptr};
  testkit::EndedAnchorList anchors_;
  HKzStringPart id_;
  HKzStringPart description_;
  // Made by open and ended first in TearDown; a second open within one test replaces the function
  // before.
  std::unique_ptr<KytCFunction> function_;
};

TEST_F(ActiveMessageEndToEnd, AnAcceptedMessageIsStoredRoutedAndLeavesTheList) {
  View& view = open("REPAIR");
  Cnr* entry = entryOf(view, "REF0001");
  ASSERT_NE(entry, nullptr);
  // The id is copied now because the entry leaves the list once the message is routed, and the
  // store is queried by it afterwards.
  const std::string id = entry->messageId().std();
  C& c = startEditor(view, "REF0001", View::Edit);
  ASSERT_EQ(function_->activeMessages().numberOfElements(), 1u);
  // If the entry is not marked yet, the right side runs the update directly and asks again; the
  // comma expression yields that second answer.
  EXPECT_TRUE(entry->isInUse() || (function_->processActiveMessagesModified(), entry->isInUse()));
  typeReference(c, "NEWREF-7");
  finish(view, c, C::Accept);
  const std::vector<std::string> row = store("SELECT function, body, hex(rdata) FROM messages WHERE msg_id = '" + id + "'");
  ASSERT_EQ(row.size(), 1u);
  // The first column ends at the first bar: for "VERIFY|..." find gives 6 and substr(0, 6) leaves
  // "VERIFY", the queue the message was routed to from REPAIR.
  EXPECT_EQ(row[0].substr(0, row[0].find('|')), "VERIFY");
  EXPECT_NE(row[0].find(":20:NEWREF-7"), std::string::npos) << row[0];
  // The closing \xFF belongs to the search, so the value must be exactly OK and not merely begin
  // with it.
  EXPECT_NE(relatedDataOnHost("VERIFY", id).find(":MOK:OK\xFF"), std::string::npos);
  const std::vector<std::string> audit = store(
      "SELECT process, destination, function, completion FROM audit WHERE msg_id = '" + id + "' AND process = 'KYTMAIN'"
      " AND completion <> ''");
  // Has to be fatal, since back() on an empty vector is undefined.
  ASSERT_FALSE(audit.empty());
  // The receiver of the sample message is the TO BIC.
  EXPECT_EQ(audit.back(), "KYTMAIN|SAMPDEFFXXXX|" + C::queueAttributeAsString("KytMQEdit").std() + "|" +
                              C::userActionAsString(C::Accept).std());
  // The row is taken out by a later event, hence the wait; of the three sample messages two
  // remain.
  EXPECT_TRUE(desktest::waitFor([&] { return shownReferences(view).size() == 2; }));
  for (const std::string& shown : shownReferences(view))
    EXPECT_EQ(shown.find("REF0001"), std::string::npos) << shown;
  // A count query returns one row even when nothing matches, so no lock left over reads as "0" and
  // not as an empty result.
  EXPECT_EQ(store("SELECT count(*) FROM tokens t JOIN messages m ON m.id = t.message WHERE m.msg_id = '" + id +
                  "' AND t.locked = 1"),
            (std::vector<std::string>{"0"}));
}

} // namespace

namespace {

// Counterpart of the accept test: the new text reaches the store, but the function stays REPAIR
// and the related data says INCOMPLT instead of OK.
TEST_F(ActiveMessageEndToEnd, ASavedMessageIsReplacedWithoutRoutingAndStaysInTheList) {
  View& view = open("REPAIR");
  const std::string id = entryOf(view, "REF0002")->messageId().std();
  C& c = startEditor(view, "REF0002", View::Edit);
  typeReference(c, "SAVED-2");
  finish(view, c, C::Save);
  const std::vector<std::string> row = store("SELECT function, body FROM messages WHERE msg_id = '" + id + "'");
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0].substr(0, row[0].find('|')), "REPAIR");
  EXPECT_NE(row[0].find(":20:SAVED-2"), std::string::npos) << row[0];
  EXPECT_NE(relatedDataOnHost("REPAIR", id).find(":MOK:INCOMPLT\xFF"), std::string::npos);
  EXPECT_EQ(store("SELECT completion FROM audit WHERE msg_id = '" + id + "' AND completion <> ''").back(),
            C::userActionAsString(C::Save).std());
  // The check below expects that nothing happens, so pending events run first; otherwise a removal
  // still on its way would go unnoticed.
  testkit::processPending();
  EXPECT_EQ(shownReferences(view).size(), 3u);
}

// The select-queue dialog over the editor answered with the queue named.
void chooseQueue(KytCActiveMessage& message, const char* queue) {
  // Must be called before the action that opens the dialog, because the modal dialog holds the
  // caller until it is answered. The message is captured by reference and has to live until then.
  testkit::whenModal([&message, queue](QWidget*) {
    KytCSelectQueueView* dialog = message.queueDialog();
    ASSERT_NE(dialog, nullptr);
    // When no item has the queue's name the selection stays as it was and OK is pressed all the
    // same; a wrong name shows only in the later store check.
    for (unsigned long i = 0; i < dialog->queueList().count(); ++i)
      if (dialog->queueList().itemText(i) == queue)
        dialog->queueList().select(i);
    qobject_cast<QPushButton*>(dialog->okButton().widget())->click();
  });
}

TEST_F(ActiveMessageEndToEnd, MoveFromTheEditorLocksThenMovesAndTheMessageLeavesTheList) {
  View& view = open("REPAIR");
  const std::string id = entryOf(view, "REF0001")->messageId().std();
  // Opened with Display, so no lock is held yet and the move has to fetch one itself.
  C& c = startEditor(view, "REF0001", View::Display);
  chooseQueue(*function_->activeMessage(), "VERIFY");
  finish(view, c, C::MoveTo);
  EXPECT_EQ(store("SELECT function FROM messages WHERE msg_id = '" + id + "'"), (std::vector<std::string>{"VERIFY"}));
  // The locked retrieve before the move carries the move's audit information.
  EXPECT_FALSE(store("SELECT 1 FROM audit WHERE msg_id = '" + id + "' AND function = '" +
                     C::userActionAsString(C::MoveTo).std() + "'")
                   .empty());
  EXPECT_TRUE(desktest::waitFor([&] { return shownReferences(view).size() == 2; }));
  EXPECT_EQ(function_->profileForFunction()->selectMoveToIndex(), 1) << "the position chosen is kept";
}

TEST_F(ActiveMessageEndToEnd, AMoveRefusedForTheLockIsReportedAndTheMessageStays) {
  View& view = open("REPAIR");
  Cnr* entry = entryOf(view, "REF0002");
  const std::string id = entry->messageId().std();
  C& c = startEditor(view, "REF0002", View::Display);
  // Another hold on the message: the move's locked retrieve is refused.
  KytAPIMessageQueueing holder(server_.get(), entry->functionId(), entry->messageId());
  holder.enableNotification();
  holder.initializePart();
  holder.setAuditInfo(KytAPIAuditInfo("KYTMAIN", "", "", ""));
  // Succeeds because the editor was opened with Display and took no lock; after an Edit this
  // retrieve would be the one competing for it.
  holder.retrieve(LOCK);
  ASSERT_EQ(holder.done(), 1);
  KytCActiveMessage* message = function_->activeMessage();
  chooseQueue(*message, "VERIFY");
  // Boxes may have come up earlier, so the wait below looks for one more than this count, not for
  // any box.
  const std::size_t before = boxes_.texts.size();
  c.setUserAction(C::MoveTo);
  ASSERT_TRUE(desktest::waitFor([&] { return boxes_.texts.size() > before; }));
  EXPECT_NE(boxes_.texts.back().find("KYT1227E"), std::string::npos) << boxes_.texts.back();
  // Gives a late drop of the message the chance to happen before the checks that it is still
  // there.
  testkit::processPending();
  EXPECT_EQ(function_->activeMessages().numberOfElements(), 1u);
  EXPECT_TRUE(message->isValid());
  EXPECT_NE(c.formattedViewAvailable(), nullptr) << "the editor stays";
  EXPECT_EQ(store("SELECT function FROM messages WHERE msg_id = '" + id + "'"), (std::vector<std::string>{"REPAIR"}));
  // The hold is given back while the server is still signed on, and done() shows that the host
  // took the release.
  holder.release();
  EXPECT_EQ(holder.done(), 1);
}

TEST_F(ActiveMessageEndToEnd, APrintoutFromTheEditorIsWrittenAndTheHostLearnsOfIt) {
  View& view = open("REPAIR");
  const std::string id = entryOf(view, "REF0001")->messageId().std();
  // Taken before the editor opens, so the check further down can show that the print flag was not
  // already in the sample data.
  const std::string before = relatedDataOnHost("REPAIR", id);
  C& c = startEditor(view, "REF0001", View::Display);
  const std::string file = kit_.file("printout.txt");
  // Registered first because formatPrintout returns only after its file dialog has been answered;
  // the results are therefore checked below without waiting.
  testkit::whenModal([file](QWidget* modal) {
    auto* name = modal->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(file));
    static_cast<QDialog*>(modal)->accept();
  });
  c.formatPrintout(0, "");
  EXPECT_TRUE(c.isMessagePrinted());
  EXPECT_TRUE(c.isPrintFlagChanged());
  EXPECT_NE(testkit::fileText(file).find("REF0001"), std::string::npos);
  EXPECT_EQ(profile_.printerPrintedFileName().std(), file);
  // The print flag of the related data is set.
  KytAPIFieldReference flag;
  flag.setName("MRDPRINT");
  flag.setPosition(1);
  flag.setDataArea(1);
  flag.setSubfield("1");
  KytAPIMessageManipulationReport report;
  HString value;
  int status = 0;
  // This reads the editor's own message processing data, not the host's; what the host learned is
  // checked after the editor is left.
  EXPECT_EQ(c.messageProcessingAPI()->readMessageData(status, C::relatedDataPartName, flag, report, value), 1);
  EXPECT_EQ(value.std(), "1");
  EXPECT_EQ(before.find(":PRT:1"), std::string::npos);
  // Leaving the editor ends the block with the report of the print.
  finish(view, c, C::Cancel);
  // The row is looked up under Print although the editor was left with Cancel: the printout is
  // reported to the host even when the message itself is not changed.
  EXPECT_FALSE(store("SELECT 1 FROM audit WHERE msg_id = '" + id + "' AND function = '" +
                     C::userActionAsString(C::Print).std() + "'")
                   .empty());
}

} // namespace
