// The editor's final actions as the host sees them, over a scripted host of each edition: the
// routing word each edition sends, the store function of new messages, a requeue's old
// identifier, the targets text, the router's failure, the authentication results and a copy to
// print that does not take the queue an earlier move left behind.
#include "AnsweredController.h"
#include "ScriptedEdition.h"

#include <kytdesk/KytCActiveMessage.h>

#include <kytcore/KytAPIMessage.h>
#include <kytsvc/KytCProfile.h>
#include <testkit/WindowTest.h>

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using C = KytMWMessageProcessingController;
using Q = KytAPIMessageQueueing;
using desktest::AnsweredController;


// Runs one active message at a time against a scripted host and checks both the requests it sends
// and the answer its controller records. A test may override entries of replies_, which are keyed
// by request name, then calls make() to fetch a message under a chosen edition and request kind.
// act() reports one editor action, waits for the answer and returns the requests that action
// caused. message_ and controller_ stay in the fixture between calls, so several actions can
// follow one make(), and the next make() replaces both.
class ActiveMessageHostTest : public desktest::ScriptedEditionTest {
protected:
  void SetUp() override {
    ScriptedEditionTest::SetUp();
    // Each reply begins with the return code. The script is filled anew for every test, so a reply
    // overridden in one test does not reach the next.
    replies_ = {
        {"GETMESSAGE", "0 BODY1 REL1 () TK1"},
        {"GETNEWMESSAGE", "0 NEWBODY NEWREL () TKNEW"},
        {"ADDMESSAGE", "0 () M9"},
        {"PUTMESSAGE", "0 (VERIFY) M10"},
        {"REPLACEMESSAGE", "0 (VERIFY)"},
        {"REQUEUEMESSAGE", "0 M11"},
        {"RELEASEMESSAGE", "0"},
        {"MOVEMESSAGE", "0"},
        {"PRINTMESSAGE", "0"},
        {"AUTHENTICATEMESSAGE", "0 1020 ()"},
    };
    profile_.enableNotification();
  }
  void TearDown() override {
    // The active message was given plain pointers to edition_ and user_ of the base fixture, so it
    // has to go before the base tears down.
    message_.reset();
    ScriptedEditionTest::TearDown();
  }

  // An active message of the edition over a message of REPAIR fetched as the request kind
  // fetches it (a new element for create).
  void make(char code, const char* kind) {
    // The previous round's message still points to the previous edition, so it is destroyed before
    // makeEdition() runs.
    message_.reset();
    ASSERT_NO_FATAL_FAILURE(makeEdition(code));
    auto* queueing = new Q(edition_.get(), "REPAIR", "M1");
    queueing->enableNotification();
    queueing->initializePart();
    const std::string k = kind;
    // A display fetch is scripted with an empty last field where the locking fetch gives TK1. The
    // locking reply is kept here and put back after the fetch, because an action on a displayed
    // message may fetch again with a lock, as Authenticate does.
    const std::string locked = replies_["GETMESSAGE"];
    if (k == "KytMQDisplay")
      replies_["GETMESSAGE"] = "0 BODY1 REL1 () \"\"";
    // Create asks for a new element, display retrieves without a lock, and every other kind, such
    // as KytMQRetype, retrieves with one.
    if (k == "KytMQCreate")
      queueing->getNew();
    else
      queueing->retrieve(k == "KytMQDisplay" ? NOLOCK : LOCK);
    queueing->done();
    replies_["GETMESSAGE"] = locked;
    if (k == "KytMQCreate")
      queueing->setFunctionId("CREATE");
    // Stops the set-up when the fetch did not reach the state the kind starts from; an action run
    // from another state would test something else.
    ASSERT_EQ(queueing->state(), k == "KytMQCreate" ? Q::newElement : k == "KytMQDisplay" ? Q::retrieved : Q::locked);
    controller_ = new AnsweredController();
    controller_->initializePart();
    controller_->setRequestType(k == "KytMQCreate" ? KytMAPI::RequestCreate : KytMAPI::RequestEdit);
    // The request type above knows only create and edit here, so the exact kind travels in this
    // set.
    auto* set = new HSet<HString>();
    set->add(HString(kind));
    controller_->setQueueRelatedData(set);
    // The related data is a run of elements, each written as :NAME:value and ended by \xFF. The
    // MID element matters: the fixture of ActiveMessageResultTest leaves it out, and routing
    // actions are refused there with 1518.
    controller_->setMessage(new KytAPIMessage("BODY1", ":ZANTO:rel\xFF:MID:M1\xFF:PRT:0\xFF", KytAPIItemList(), "", "", ""));
    message_ = std::make_unique<KytCActiveMessage>(queueing, edition_.get(), user_.get(), &messages_, controller_,
                                                   nullptr);
    message_->setId(&id_);
    message_->setProfile(&profile_);
    message_->enableNotification();
    message_->initializePart();
    testkit::processPending();
    // Throws away the requests of the fetch above, so that the next act() returns only what its
    // action sent.
    sentSince();
  }
  // The action reported by the editor, answered once the host has answered; the requests sent.
  std::vector<std::string> act(C::UserAction action) {
    // Without this, an answer left by an earlier act() on the same message would end the wait
    // below at once.
    controller_->answers.clear();
    controller_->setMessageProcessed(action);
    // Runs the event loop until an answer arrives, for at most 20 seconds. A missing answer fails
    // the test but does not stop it, so answer() must cope with an empty list.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller_->answers.empty(); }, 20000)) << int(action);
    testkit::processPending();
    return sentSince();
  }
  AnsweredController::Answer answer() const {
    return controller_->answers.empty() ? AnsweredController::Answer{} : controller_->answers.back();
  }
  static bool anyHas(const std::vector<std::string>& sent, const std::string& text) {
    for (const std::string& request : sent)
      if (request.find(text) != std::string::npos)
        return true;
    return false;
  }

  KytCProfile profile_{nullptr, nullptr};
  HKzStringPart id_{HString("REPAIR")};
  KytCActiveMessages messages_;
  // Points to the controller of the latest make(); the fixture itself never deletes it.
  AnsweredController* controller_ = nullptr;
  // Declared last, and so destroyed first, because it is given pointers to id_, profile_ and
  // messages_.
  std::unique_ptr<KytCActiveMessage> message_;
};

TEST_F(ActiveMessageHostTest, EachEditionRoutesWithItsOwnWord) {
  const struct {
    char code;
    const char* kind;
    C::UserAction action;
    const char* word;
  } cases[] = {
      {'C', "KytMQEdit", C::Accept, "YES"},           {'I', "KytMQRetype", C::Reject, "NO"},
      {'V', "KytMQDispatch", C::DeleteByRouting, "DELETE"}, {'2', "KytMQEdit", C::DeleteByRouting, "CANCEL"},
      {'A', "KytMQAuthorize", C::Reject, "FAILED"},   {'N', "KytMQEdit", C::RouteToTelex, "OK"},
      {'2', "KytMQRetype", C::RouteToEdit, "EDIT"},   {'N', "KytMQEdit", C::Save, "INCOMPLT"},
      {'X', "KytMQEdit", C::Accept, ""},
  };
  for (const auto& c : cases) {
    make(c.code, c.kind);
    const std::vector<std::string> sent = act(c.action);
    // One request is enough, because make() already fetched the message with a lock.
    ASSERT_EQ(sent.size(), 1u) << c.code << " " << int(c.action);
    // rfind() with position 0 can match only at the very start, so this checks the request's first
    // word.
    EXPECT_EQ(sent[0].rfind("REPLACEMESSAGE", 0), 0u) << sent[0];
    // The closing \xFF is part of the text sought, so the whole value is compared. For X that text
    // is ":MOK:\xFF", which matches only an empty word.
    EXPECT_NE(sent[0].find(std::string(":MOK:") + c.word + "\xFF"), std::string::npos) << c.code << ": " << sent[0];
    // The blank before ROUTE is needed, since NOROUTE contains ROUTE as well.
    EXPECT_NE(sent[0].find(c.action == C::Save ? "NOROUTE" : " ROUTE"), std::string::npos) << sent[0];
    EXPECT_EQ(answer().response, C::ResponseOkLeave) << c.code << " " << int(c.action);
    EXPECT_FALSE(message_->isValid());
    // Save ends the editing without routing, so the message keeps its place in the view; the other
    // actions take it out.
    EXPECT_EQ(message_->isRemoveFromView(), c.action != C::Save);
  }
}

TEST_F(ActiveMessageHostTest, ANewMessageAcceptedGoesToTheStoreFunctionOnlyOnTheEditionsThatHaveOne) {
  // The two rows for N show that the edition alone does not decide: Accept goes to SMCREATE, Save
  // does not.
  const struct {
    char code;
    C::UserAction action;
    bool storeFunction;
  } cases[] = {{'2', C::Accept, true}, {'A', C::Accept, true}, {'N', C::Accept, true},
               {'N', C::Save, false},  {'C', C::Accept, false}};
  for (const auto& c : cases) {
    make(c.code, "KytMQCreate");
    const std::vector<std::string> sent = act(c.action);
    ASSERT_FALSE(sent.empty()) << c.code << " " << answer().text;
    EXPECT_EQ(sent.back().find("SMCREATE") != std::string::npos, c.storeFunction) << c.code << ": " << sent.back();
    EXPECT_EQ(answer().response, C::ResponseOkLeave);
    // Here even Save asks for removal from the view, unlike the Save of a fetched message in the
    // test above.
    EXPECT_TRUE(message_->isRemoveFromView());
  }
}

TEST_F(ActiveMessageHostTest, ARequeueKeepsTheOldIdentifierForTheList) {
  make('N', "KytMQEdit");
  const std::vector<std::string> sent = act(C::Requeue);
  EXPECT_TRUE(anyHas(sent, "REQUEUEMESSAGE")) << (sent.empty() ? "" : sent.back());
  // The reply "0 M11" gives the message a new identifier. key() follows it at once, while
  // oldMessageId() keeps M1, the identifier it was listed under before.
  EXPECT_EQ(message_->oldMessageId().std(), "M1");
  EXPECT_EQ(KytCActiveMessage::key(*message_).std(), "M11");
  EXPECT_FALSE(message_->isValid());
}

TEST_F(ActiveMessageHostTest, OneTargetLosesItsParenthesesAndMoreKeepThem) {
  const struct {
    const char* reply;
    const char* detail;
  } cases[] = {{"0 (VERIFY)", "VERIFY"}, {"0 (AUTHOR VERIFY)", "(AUTHOR VERIFY)"}, {"0 ()", ""}};
  for (const auto& c : cases) {
    // Set before make(), which changes and restores only the GETMESSAGE reply, so this one is
    // still in place for act().
    replies_["REPLACEMESSAGE"] = c.reply;
    make('N', "KytMQEdit");
    act(C::Accept);
    EXPECT_EQ(answer().detail, c.detail) << c.reply;
  }
}

TEST_F(ActiveMessageHostTest, TheRoutersFailureEndsTheEditorAndStillUpdatesTheList) {
  // Return code 51 is an error that still finishes the message: the name gets the prefix "error",
  // the detail becomes ROUTER_ERROR, and the message turns invalid and leaves the view.
  replies_["REPLACEMESSAGE"] = "51 router down";
  make('N', "KytMQEdit");
  act(C::Accept);
  EXPECT_EQ(answer().name, "error REF1");
  EXPECT_EQ(answer().detail, "ROUTER_ERROR");
  EXPECT_EQ(answer().response, C::ResponseError);
  EXPECT_FALSE(message_->isValid());
  EXPECT_TRUE(message_->isRemoveFromView());
  // Another return code only fails the action.
  replies_["REPLACEMESSAGE"] = "50 refused";
  // A new message is needed because the first one is finished, and a finished active message does
  // not answer further actions.
  make('N', "KytMQEdit");
  act(C::Accept);
  EXPECT_EQ(answer().name, "REF1");
  EXPECT_EQ(answer().response, C::ResponseError);
  EXPECT_TRUE(message_->isValid());
}

TEST_F(ActiveMessageHostTest, TheAuthenticationResultIsTold) {
  // The second field of the reply picks the message number: 1020 gives 1245, 1007 gives 1246 and
  // 1021 gives 1247. The other two values, 1003 and 0, share 1248 and are told apart by the reason
  // text. A null reason means that no such text is checked.
  const struct {
    const char* reply;
    const char* number;
    const char* reason;
    bool targets;
  } cases[] = {
      {"0 1020 (VERIFY)", "1245", nullptr, true}, {"0 1020 ()", "1245", nullptr, false},
      {"0 1007 ()", "1246", nullptr, false},      {"0 1021 ()", "1247", nullptr, false},
      {"0 1003 ()", "1248", "Authentication key not found", false},
      {"0 0 ()", "1248", "General error on server", false},
  };
  for (const auto& c : cases) {
    replies_["AUTHENTICATEMESSAGE"] = c.reply;
    make('N', "KytMQDisplay");
    const std::vector<std::string> sent = act(C::Authenticate);
    // The message was displayed without a lock, so the action first fetches it with one and only
    // then authenticates.
    ASSERT_EQ(sent.size(), 2u) << c.reply;
    EXPECT_EQ(sent[0].rfind("GETMESSAGE REPAIR M1 LOCK", 0), 0u) << sent[0];
    EXPECT_NE(sent[0].find(C::userActionAsString(C::Authenticate).std()), std::string::npos) << sent[0];
    EXPECT_EQ(sent[1].rfind("AUTHENTICATEMESSAGE", 0), 0u) << sent[1];
    const std::string text = answer().text;
    EXPECT_NE(text.find(c.number), std::string::npos) << c.reply << ": " << text;
    // Searching for a null text is undefined, so rows without a reason skip the check.
    if (c.reason) {
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
    EXPECT_NE(text.find(c.targets ? "It is routed to (VERIFY)." : "It stays in this function."), std::string::npos)
        << c.reply << ": " << text;
    EXPECT_FALSE(message_->isValid());
  }
}

TEST_F(ActiveMessageHostTest, ARefusedLockStopsTheMoveAndTheQueueItLeftIsNoChoiceForAPrint) {
  make('C', "KytMQDisplay");
  user_->moveTo.add("VERIFY");
  user_->print.add("PRINT1");
  // Must be registered before act(), since the modal dialog holds up act() until it is closed.
  testkit::whenModal([this](QWidget*) {
    KytCSelectQueueView* dialog = message_->queueDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->queueList().select(0);
    qobject_cast<QPushButton*>(dialog->okButton().widget())->click();
  });
  // make() has already used the normal reply, so the refusal meets only the lock that the move
  // asks for.
  replies_["GETMESSAGE"] = "8 held";
  std::vector<std::string> sent = act(C::MoveTo);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].rfind("GETMESSAGE", 0), 0u) << "no move without the lock";
  EXPECT_EQ(answer().response, C::ResponseError);
  EXPECT_TRUE(message_->isValid());
  // The choice outlives the failed move, which is the leftover the print below must not pick up.
  EXPECT_EQ(message_->chosenQueue().text().std(), "VERIFY");
  // On this edition no dialog is shown: the print goes without a queue.
  sent = act(C::CopyToPrint);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].rfind("PRINTMESSAGE", 0), 0u) << sent[0];
  EXPECT_EQ(sent[0].find("VERIFY"), std::string::npos) << sent[0];
  EXPECT_EQ(answer().response, C::ResponseOkRestore);
  EXPECT_TRUE(message_->isValid());
}

void click(HPushButton& button) { qobject_cast<QPushButton*>(button.widget())->click(); }

TEST_F(ActiveMessageHostTest, TheParameterTypedIsTheRoutingWord) {
  make('N', "KytMQEdit");
  testkit::whenModal([this](QWidget*) {
    KytCParameterView* dialog = message_->parameterDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->entryField().setText("SPECIAL");
    click(dialog->okButton());
  });
  const std::vector<std::string> sent = act(C::AcceptWithParm);
  ASSERT_EQ(sent.size(), 1u);
  // The typed word takes the place of the edition's own accept word, which on N would be OK.
  EXPECT_NE(sent[0].find(":MOK:SPECIAL\xFF"), std::string::npos) << sent[0];
  EXPECT_EQ(answer().response, C::ResponseOkLeave);
}

TEST_F(ActiveMessageHostTest, SaveAsTemplateStoresTheNamedTemplateOfTheFunction) {
  make('N', "KytMQEdit");
  testkit::whenModal([this](QWidget*) {
    KytCSaveTemplateView* dialog = message_->templateDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->nameField().setText("TPL1");
    dialog->descriptionField().setText("Kept for later");
    click(dialog->okButton());
  });
  const std::vector<std::string> sent = act(C::SaveAsTemplate);
  ASSERT_EQ(sent.size(), 1u);
  // The request names the function, the template, the quoted description and then the body given
  // to the controller in make().
  EXPECT_EQ(sent[0].rfind("PUTTEMPLATE REPAIR TPL1 \"Kept for later\" BODY1", 0), 0u) << sent[0];
  EXPECT_NE(sent[0].find("SWIFTFIN SWIFTC1 103"), std::string::npos) << sent[0];
  EXPECT_EQ(answer().name, "TPL1");
  EXPECT_EQ(answer().response, C::ResponseOkRestore);
  EXPECT_TRUE(message_->isValid()) << "the operator goes on in the editor";
  // On C, I and V the host names the template itself, without a dialog.
  make('I', "KytMQEdit");
  act(C::SaveAsTemplate);
  EXPECT_EQ(answer().name, "");
}

TEST_F(ActiveMessageHostTest, CancellingANewMessageOnAnUnknownEditionSendsNothingAndEndsAtOnce) {
  make('X', "KytMQCreate");
  // make() has already discarded the request for the new element, so an empty list means that the
  // cancel itself sent nothing.
  EXPECT_TRUE(act(C::Cancel).empty());
  EXPECT_EQ(answer().response, C::ResponseOkLeave);
  EXPECT_FALSE(message_->isValid());
}

} // namespace
