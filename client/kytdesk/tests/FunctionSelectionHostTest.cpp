// Actions on a selection of the message list over a scripted host of each edition: a host print
// without print queues, the missing queues of a move or print, the authentication answers
// through the step machine and the print time taken from the message identifier.
#include "FunctionListFixture.h"
#include "ScriptedEdition.h"

#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCFunctionView.h>

#include <kytconn/KytAPIMessageQueueing.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using desktest::BoxAnswerer;
using desktest::waitFor;
using V = KytCFunctionView;
using Cnr = KytCFunctionViewContainerMessageListCnrObj;

// Three messages of REPAIR, with identifiers shorter than, just of and longer than sixteen characters.
const char* const listReply =
    "0 H17 3 (Type Reference Amount Date Sender) "
    "((REPAIR M1 (MT103 REF1 100,00 20260101 BANKBEBB) ((1 REF1)) USER1) "
    "(REPAIR M234567890123456 (MT202 REF2 5,00 20260102 BANKBEBB) ((1 REF2)) USER2) "
    "(REPAIR M234567890123456123456 (MT202 REF3 7,00 20260103 BANKBEBB) ((1 REF3)) USER3))";

// A test sets the replies it needs, calls open() for an edition and then act() for one action,
// which returns the requests sent. open() may be called repeatedly and replaces the function each
// time.
class FunctionSelectionHostTest : public desktest::ScriptedEditionTest {
protected:
  void SetUp() override {
    ScriptedEditionTest::SetUp();
    // Keyed by the first word of the request. A test changes a single entry to script another
    // answer and leaves the rest.
    replies_ = {
        {"GETMESSAGELIST", listReply},
        {"GETMESSAGE", "0 BODY1 REL1 () TK1"},
        {"RELEASEMESSAGE", "0"},
        {"PRINTMESSAGE", "0"},
        {"MOVEMESSAGE", "0"},
        {"DELETEUNLOCKEDMESSAGE", "0"},
        {"AUTHENTICATEMESSAGE", "0 1020 ()"},
    };
  }
  void TearDown() override {
    // The function holds plain pointers to the edition and the user of the base class, so it goes
    // before the base takes those down.
    function_.reset();
    ScriptedEditionTest::TearDown();
  }

  // REPAIR opened on a server of the edition, its list filled.
  KytCFunctionView& open(char code) {
    // The old function still points to the old edition and must be gone before makeEdition()
    // replaces it.
    function_.reset();
    makeEdition(code);
    KytAPIListOfFunctionEntries functions;
    functions.add(KytAPIFunctionListEntry("REPAIR", 2, "Repair", "", KytAPIItemList(), KytAPIListOfKeyFields(),
                                          KytAPIItemList()));
    id_.setText("REPAIR");
    description_.setText("Repair");
    function_ = std::make_unique<KytCFunction>(edition_.get(), nullptr, functions, user_.get(), &keys_, &id_,
                                               &description_, nullptr, 0);
    function_->enableNotification();
    function_->initializePart();
    KytCFunctionView& view = *function_->functionView();
    // idle() says nothing about the rows, so the wait also asks for the three messages of the
    // scripted list.
    EXPECT_TRUE(waitFor([&] { return idle() && view.messageListContainer().objectCount() == 3; }))
        << view.statusText().text().std();
    // Discards the requests made while opening, so the next act() returns only its own.
    sentSince();
    return view;
  }
  // False while the function or its view does not exist, so it can be polled at any time. A
  // selection action still under way also counts as busy.
  bool idle() {
    KytCFunctionView* view = function_ ? function_->functionView() : nullptr;
    return view && view->isVisible() && view->criticalActivity() == 0 && view->isEnabled() &&
           function_->selectionAction() == 0;
  }
  // Looks through hidden rows as well, which lets the tests ask whether a message has left the
  // list. An unknown identifier is a failure and gives null; the callers use the result at once,
  // so name only messages of the list.
  HCnrObj* message(const char* id) {
    for (HCnrObj* o : function_->functionView()->messageListContainer().objects())
      if (static_cast<Cnr*>(o)->messageId() == id)
        return o;
    ADD_FAILURE() << id;
    return nullptr;
  }
  // The action on the cursored message alone, run until the selection has drained.
  std::vector<std::string> act(std::uint8_t action, const char* id) {
    KytCFunctionView& view = *function_->functionView();
    KytCMessageListContainer& container = view.messageListContainer();
    container.deselectAll();
    container.setCursor(message(id));
    // Deselects again, in case setting the cursor has selected the row. With nothing selected the
    // action falls to the cursored message.
    container.deselectAll();
    view.setUserAction(action);
    EXPECT_TRUE(waitFor([&] { return idle(); })) << view.statusText().text().std();
    // Runs what the finished action has left queued before the requests are collected.
    testkit::processPending();
    return sentSince();
  }
  // Both texts must stand in the same box. The empty default is found in any text, so the number
  // alone then decides.
  bool sawBox(const char* number, const char* insert = "") const {
    for (const std::string& text : boxes_.texts)
      if (text.find(number) != std::string::npos && text.find(insert) != std::string::npos)
        return true;
    return false;
  }
  // Cuts each request at its first blank; a request without one is kept whole.
  static std::vector<std::string> verbs(const std::vector<std::string>& sent) {
    std::vector<std::string> out;
    for (const std::string& request : sent)
      out.push_back(request.substr(0, request.find(' ')));
    return out;
  }

  BoxAnswerer boxes_;
  KytAPIListOfKeySearchItems keys_;
  HKzStringPart id_;
  HKzStringPart description_;
  // Declared last and so destroyed first: it points to the key list and the two text parts above.
  std::unique_ptr<KytCFunction> function_;
};

TEST_F(FunctionSelectionHostTest, AHostPrintWithoutPrintQueuesOnTheEditionsThatTakeNoneSendsNoQueueAndNoAudit) {
  for (char code : {'C', 'I', 'V'}) {
    SCOPED_TRACE(code);
    KytCFunctionView& view = open(code);
    // The box answerer belongs to the fixture and has listened since before open(), so only the
    // boxes of the action are counted from here.
    boxes_.texts.clear();
    const std::vector<std::string> sent = act(V::Print, "M1");
    EXPECT_EQ(sent, std::vector<std::string>{"PRINTMESSAGE QUEUE \"\" REPAIR M1 () (\"\" \"\" \"\" \"\")"});
    ASSERT_EQ(boxes_.texts.size(), 1u);
    EXPECT_TRUE(sawBox("KYT1506A")) << boxes_.texts.front();
    EXPECT_FALSE(message("M1")->isHidden());
    // The print stays the view's active action afterwards, unlike an authentication, which ends
    // with none.
    EXPECT_EQ(view.activeUserAction(), V::Print);
  }
}

TEST_F(FunctionSelectionHostTest, AMoveOrPrintWithoutQueuesToChooseIsRefusedBeforeAnythingIsSent) {
  // Edition C stands only among the moves: its print needs no queues and is sent, as the test
  // above shows.
  const struct {
    char code;
    std::uint8_t action;
    const char* number;
  } cases[] = {
      // No move-to queues is refused on every edition, the print-free ones too.
      {'2', V::MoveTo, "KYT1503"}, {'C', V::MoveTo, "KYT1503"}, {'N', V::MoveTo, "KYT1503"},
      {'2', V::Print, "KYT1504"},  {'A', V::Print, "KYT1504"},  {'N', V::Print, "KYT1504"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.code) + " " + std::to_string(c.action));
    open(c.code);
    boxes_.texts.clear();
    // Nothing at all goes to the host, not even the request for the message itself.
    EXPECT_TRUE(act(c.action, "M1").empty());
    ASSERT_EQ(boxes_.texts.size(), 1u);
    EXPECT_TRUE(sawBox(c.number)) << boxes_.texts.front();
    EXPECT_FALSE(message("M1")->isHidden());
  }
}

TEST_F(FunctionSelectionHostTest, EachAuthenticationReplyIsToldAndARoutedMessageLeavesTheList) {
  // The number in the reply picks the box: 1020 gives KYT1245I, 1007 gives KYT1246W and 0 gives
  // KYT1248E. The list in parentheses alone decides about the row: with VERIFY in it the message
  // is hidden, even in the last case, where the box tells of an error.
  const struct {
    const char* reply;
    const char* number;
    const char* text;
    bool hidden;
  } cases[] = {
      {"0 1020 (VERIFY)", "KYT1245I", "It is routed to", true},
      {"0 1020 ()", "KYT1245I", "It stays in this function.", false},
      {"0 1007 ()", "KYT1246W", "It stays in this function.", false},
      {"0 0 ()", "KYT1248E", "General error on server", false},
      {"0 0 (VERIFY)", "KYT1248E", "It is routed to", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // Set before open(), so the new edition starts with this answer.
    replies_["AUTHENTICATEMESSAGE"] = c.reply;
    KytCFunctionView& view = open('2');
    boxes_.texts.clear();
    const std::vector<std::string> sent = act(V::Authenticate, "M1");
    // The message is fetched before it is authenticated, so two requests are sent, in this order.
    EXPECT_EQ(verbs(sent), (std::vector<std::string>{"GETMESSAGE", "AUTHENTICATEMESSAGE"}));
    // First the question KYT1522A, then the box with the outcome.
    ASSERT_EQ(boxes_.texts.size(), 2u) << boxes_.texts.front();
    EXPECT_TRUE(sawBox("KYT1522A")) << boxes_.texts[0];
    EXPECT_TRUE(sawBox(c.number, c.text)) << boxes_.texts[1];
    if (c.hidden) {
      EXPECT_TRUE(sawBox(c.number, "VERIFY")) << boxes_.texts[1];
    }
    EXPECT_EQ(message("M1")->isHidden(), c.hidden);
    EXPECT_EQ(view.activeUserAction(), V::NoAction);
  }
}

TEST_F(FunctionSelectionHostTest, ThePrintTimeIsTheMessageIdentifierFromItsSeventeenthCharacter) {
  // The first sixteen characters are skipped. "M234567890123456" has exactly sixteen and leaves
  // nothing; the third identifier has twenty-two and leaves "123456".
  const struct {
    const char* id;
    const char* time;
  } cases[] = {{"M1", ""}, {"M234567890123456", ""}, {"M234567890123456123456", "123456"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    open('2');
    // The print time is read from the message the function last worked on, so an action has to run
    // first; a deletion takes a single request.
    EXPECT_EQ(verbs(act(V::Delete, c.id)), std::vector<std::string>{"DELETEUNLOCKEDMESSAGE"});
    ASSERT_NE(function_->messageQueueing(), nullptr);
    EXPECT_EQ(function_->messageQueueing()->messageId(), c.id);
    EXPECT_EQ(function_->getPrintTime().std(), c.time);
  }
  // The editions that take no print queue print the time of day in place of the identifier's tail.
  open('C');
  act(V::Delete, "M234567890123456123456");
  ASSERT_NE(function_->messageQueueing(), nullptr);
  const std::string time = function_->getPrintTime().std();
  // The same identifier gave "123456" on the other edition; here the colon shows that a time of
  // day was taken.
  EXPECT_NE(time, "123456");
  EXPECT_NE(time.find(':'), std::string::npos) << time;
}

} // namespace
