// The queueing object over a scripted host: which verbs each state takes and the state each reply
// leaves, every request as text, the replies and their errors, the setters, the completion flag,
// the forced release, the release on destruction, announcements in both notify modes and traces.
#include "ScriptedHost.h"

#include <kytconn/KytAPIMessageQueueing.h>
#include <kytconn/KytAPIServer.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPITrace.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

using namespace kytconn_test;

namespace {

using Q = KytAPIMessageQueueing;
using State = KytAPIMessageQueueing::ProcessState;

// audit() as it appears in a request: the four constructor arguments in their order, as one list.
const char* const auditText = "(KYTMAIN BANKBEBB Edit Save)";

KytAPIAuditInfo audit() { return KytAPIAuditInfo("KYTMAIN", "BANKBEBB", "Edit", "Save"); }
// Differs in body and related data from what GETMESSAGE delivers, so a request text shows whether
// it was built from the caller's message (BODY2, REL2) or from the host's (BODY1, REL1).
KytAPIMessage edited() {
  return KytAPIMessage("BODY2", "REL2", itemList({"E1"}), "FIN", "CAT1", "MT103");
}

// Scripts a good reply for the verbs that bring results back and offers reach() to start a case
// from any state of the element.
class QueueingTest : public ScriptedHostTest {
protected:
  void SetUp() override {
    ScriptedHostTest::SetUp();
    // Assigning the whole map drops whatever the base class had put there. The envelopes come
    // unsorted and with a duplicate (E2 E1 E1), the targets unsorted (FNB FNA), so that the cases
    // can see both stored as sorted sets.
    replies_ = {
        {"GETMESSAGE", "0 BODY1 REL1 (E2 E1 E1) TK1"},
        {"GETNEWMESSAGE", "0 NEWBODY NEWREL () TKNEW"},
        {"BLOCKMESSAGE", "0 TKBLOCK"},
        {"ADDMESSAGE", "0 () M9"},
        {"PUTMESSAGE", "0 (FNB FNA) M10"},
        {"REPLACEMESSAGE", "0 (FNB FNA)"},
        {"REQUEUEMESSAGE", "0 M11"},
        {"ROUTEMESSAGE", "0 (FNB FNA)"},
        {"AUTHENTICATEMESSAGE", "0 1003 (FNB FNA)"},
    };
  }

  // A fresh element for each use, since state, results and completion flag stay with the object.
  std::unique_ptr<Q> element() { return std::make_unique<Q>(server_.get(), "REPAIR", "M1"); }

  // Brings an element of REPAIR/M1 into a state the way the desktop does.
  void reach(Q& q, State state) {
    // The states are reached through verbs and replies, not set directly, and some branches build
    // on others. reach() expects an idle element with both ids, except where the path needs none.
    switch (state) {
      case Q::idle:
        break;
      case Q::retrieved: {
        std::string keep = replies_["GETMESSAGE"];
        // The token decides between retrieved and locked: the last item is empty here, where the
        // usual reply carries TK1.
        replies_["GETMESSAGE"] = "0 BODY1 REL1 (E2 E1) \"\"";
        q.retrieve(NOLOCK);
        // Takes the reply in before the usual text is put back for later retrieves.
        q.state();
        replies_["GETMESSAGE"] = keep;
        break;
      }
      case Q::locked:
        q.retrieve(LOCK);
        break;
      case Q::lockedChanged:
        q.retrieve(LOCK);
        // The setter applies the pending lock reply first. Otherwise the element would still be
        // idle and would go to messageSet instead of lockedChanged.
        q.setMessage(edited());
        break;
      case Q::newElement:
        q.getNew();
        // The reply to getNew() empties both ids, and ADDMESSAGE has to name a function, so it is
        // given again.
        q.setFunctionId("REPAIR");
        break;
      case Q::messageSet:
        q.setMessage(edited());
        break;
      case Q::stored:
        q.setMessage(edited());
        q.store(ROUTE);
        break;
      case Q::blocked:
        q.block();
        break;
      case Q::blockedRetrieved:
        // Goes through the retrieved state, which makes the difference to a plain block: the
        // message that was read stays in the element.
        reach(q, Q::retrieved);
        q.block();
        break;
    }
    // state() also applies the reply of the last verb above. The ASSERT ends only this helper, not
    // the case that called it.
    ASSERT_EQ(q.state(), state);
    // Forgets the requests made on the way, so that the case sees only its own.
    sentSince();
  }
};

// Used to try each verb in each state; a new state has to be added here as well, or the table
// below will not cover it.
const State allStates[] = {Q::idle,          Q::retrieved,  Q::locked,
                           Q::lockedChanged, Q::newElement, Q::messageSet,
                           Q::stored,        Q::blocked,    Q::blockedRetrieved};

// Which states each verb takes, the refusal elsewhere, and the state its reply leaves.
TEST_F(QueueingTest, EachStateTakesItsVerbsAndEachReplyLeavesItsState) {
  // One row for each verb, with three for PRINTMESSAGE because its accepted states depend on the
  // mode: QUEUE prints the stored element and takes idle, MESSAGE prints the text held here and
  // refuses idle, and a value outside the two is taken in every state.
  struct Case {
    const char* verb;
    std::function<void(Q&)> call;
    std::set<State> accepted;
    // A function of the starting state, because one verb can end in different places: releasing a
    // locked element gives retrieved, releasing a blocked one gives idle.
    std::function<State(State)> after;
    // 0 in the row that accepts every state, where no refusal can occur.
    uint32_t refusal;
  } cases[] = {
      {"GETMESSAGE",
       [](Q& q) { q.retrieve(LOCK); },
       {Q::idle, Q::retrieved, Q::messageSet, Q::stored},
       [](State) { return Q::locked; },
       KytAPIMessageError::RetrStateErr},
      {"GETNEWMESSAGE",
       [](Q& q) { q.getNew(); },
       {Q::idle, Q::retrieved, Q::stored},
       [](State) { return Q::newElement; },
       KytAPIMessageError::GetNewStateErr},
      {"BLOCKMESSAGE",
       [](Q& q) { q.block(); },
       {Q::idle, Q::retrieved},
       [](State s) { return s == Q::idle ? Q::blocked : Q::blockedRetrieved; },
       KytAPIMessageError::BlockStateErr},
      {"ADDMESSAGE",
       [](Q& q) { q.addNew(ROUTE); },
       {Q::newElement},
       [](State) { return Q::stored; },
       KytAPIMessageError::AddNewStateErr},
      {"PUTMESSAGE",
       [](Q& q) { q.store(NOROUTE); },
       {Q::messageSet},
       [](State) { return Q::stored; },
       KytAPIMessageError::StorStateErr},
      {"REPLACEMESSAGE",
       [](Q& q) { q.replace(NOROUTE); },
       {Q::lockedChanged},
       [](State) { return Q::stored; },
       KytAPIMessageError::ReplStateErr},
      {"REQUEUEMESSAGE",
       [](Q& q) { q.requeue(); },
       {Q::locked, Q::lockedChanged},
       [](State) { return Q::stored; },
       KytAPIMessageError::RequStateErr},
      {"RELEASEMESSAGE",
       [](Q& q) { q.release(); },
       {Q::locked, Q::lockedChanged, Q::newElement, Q::blocked, Q::blockedRetrieved},
       [](State s) { return s == Q::locked || s == Q::blockedRetrieved ? Q::retrieved : Q::idle; },
       KytAPIMessageError::ReleStateErr},
      {"ROUTEMESSAGE",
       [](Q& q) { q.route(); },
       {Q::locked},
       [](State) { return Q::stored; },
       KytAPIMessageError::RoutStateErr},
      {"MOVEMESSAGE",
       [](Q& q) { q.move("VERIFY"); },
       {Q::locked},
       [](State) { return Q::idle; },
       KytAPIMessageError::MoveStateErr},
      {"DELETEMESSAGE",
       [](Q& q) { q.purge(); },
       {Q::locked, Q::lockedChanged},
       [](State) { return Q::idle; },
       KytAPIMessageError::PurgStateErr},
      {"DELETEUNLOCKEDMESSAGE",
       [](Q& q) { q.purgeUnlocked(); },
       {Q::idle, Q::retrieved, Q::stored},
       [](State) { return Q::idle; },
       KytAPIMessageError::PurgUnlockStateErr},
      {"PRINTMESSAGE",
       [](Q& q) { q.print("PRINT1", QUEUE); },
       {Q::idle, Q::retrieved, Q::stored},
       [](State s) { return s; },
       KytAPIMessageError::PrntStateErr},
      {"PRINTMESSAGE",
       [](Q& q) { q.print("PRINT1", MESSAGE); },
       {Q::retrieved, Q::locked, Q::lockedChanged, Q::newElement, Q::messageSet, Q::stored,
        Q::blocked, Q::blockedRetrieved},
       [](State s) { return s; },
       KytAPIMessageError::PrntStateErr},
      {"PRINTMESSAGE",
       [](Q& q) { q.print("PRINT1", static_cast<KytAPIMessagePrintModes>(7)); },
       {Q::idle, Q::retrieved, Q::locked, Q::lockedChanged, Q::newElement, Q::messageSet, Q::stored,
        Q::blocked, Q::blockedRetrieved},
       [](State s) { return s; },
       0},
      {"REPORTMESSAGEPRINT",
       [](Q& q) { q.reportPrint(); },
       {Q::locked, Q::blocked, Q::blockedRetrieved},
       [](State s) { return s == Q::blocked ? Q::idle : Q::retrieved; },
       KytAPIMessageError::Prnt1StateErr},
      {"AUTHENTICATEMESSAGE",
       [](Q& q) { q.authenticate(AUTHENTICATE); },
       {Q::locked},
       [](State) { return Q::idle; },
       KytAPIMessageError::AuthenticateStateErr},
  };
  // 17 rows against 9 states, 153 pairs in all, each with an element of its own so that no pair
  // depends on the one before.
  for (const Case& c : cases) {
    for (State s : allStates) {
      SCOPED_TRACE(std::string(c.verb) + " in state " + std::to_string(s));
      std::unique_ptr<Q> q = element();
      reach(*q, s);
      if (c.accepted.count(s) == 0) {
        uint32_t expected = c.refusal;
        // block() has two refusals: an element that is already blocked raises BlockedStateErr, any
        // other wrong state, such as locked, raises BlockStateErr.
        if (expected == KytAPIMessageError::BlockStateErr &&
            (s == Q::blocked || s == Q::blockedRetrieved))
          expected = KytAPIMessageError::BlockedStateErr;
        expectRefused<KytAPIMessageError>(*q, c.call, s, expected, "KYTApiMessageQueueingServices");
        continue;
      }
      // A fatal failure inside the helper would end only the helper; this wrapper ends the whole
      // case as well.
      ASSERT_NO_FATAL_FAILURE(expectTaken(*q, c.call, c.after(s), c.verb));
    }
  }
}

TEST_F(QueueingTest, RequestTexts) {
  // Options outside their words fall back to a fixed one: lock option 7 is sent as LOCK, routing 7
  // as NOROUTE, print mode 7 as QUEUE and authentication mode 7 as MARKASFAILED.
  struct Case {
    State state;
    std::function<void(Q&)> call;
    // A trailing blank is a mark for the loop: the audit list is appended to this text. A text
    // without it, such as the one for MOVEMESSAGE, is compared as it stands.
    const char* expected;
  } cases[] = {
      {Q::idle, [](Q& q) { q.retrieve(NOLOCK); }, "GETMESSAGE REPAIR M1 NOLOCK "},
      {Q::idle, [](Q& q) { q.retrieve(static_cast<KytAPILockOptions>(7)); },
       "GETMESSAGE REPAIR M1 LOCK "},
      {Q::idle, [](Q& q) { q.getNew(); }, "GETNEWMESSAGE"},
      {Q::retrieved, [](Q& q) { q.block(); }, "BLOCKMESSAGE REPAIR M1 "},
      {Q::newElement, [](Q& q) { q.setMessage(edited()).addNew(ROUTE); },
       "ADDMESSAGE TKNEW REPAIR BODY2 REL2 (E1) FIN CAT1 MT103 ROUTE "},
      {Q::messageSet, [](Q& q) { q.store(NOROUTE); },
       "PUTMESSAGE REPAIR BODY2 REL2 (E1) FIN CAT1 MT103 NOROUTE "},
      {Q::lockedChanged, [](Q& q) { q.replace(static_cast<KytAPIMessageRouting>(7)); },
       "REPLACEMESSAGE TK1 BODY2 REL2 (E1) FIN CAT1 MT103 NOROUTE "},
      {Q::locked, [](Q& q) { q.requeue(); },
       "REQUEUEMESSAGE TK1 BODY1 REL1 (E1 E2) \"\" \"\" \"\" "},
      {Q::locked, [](Q& q) { q.release(); }, "RELEASEMESSAGE TK1"},
      {Q::blocked, [](Q& q) { q.release(); }, "RELEASEMESSAGE TKBLOCK"},
      {Q::locked, [](Q& q) { q.route(); }, "ROUTEMESSAGE TK1 "},
      {Q::locked, [](Q& q) { q.move("VERIFY"); }, "MOVEMESSAGE TK1 VERIFY"},
      {Q::lockedChanged, [](Q& q) { q.purge(); }, "DELETEMESSAGE TK1"},
      {Q::stored, [](Q& q) { q.purgeUnlocked(); }, "DELETEUNLOCKEDMESSAGE REPAIR M10 "},
      {Q::idle, [](Q& q) { q.print("PRINT1", QUEUE); }, "PRINTMESSAGE QUEUE PRINT1 REPAIR M1 () "},
      {Q::locked, [](Q& q) { q.print("", MESSAGE); },
       "PRINTMESSAGE MESSAGE \"\" REPAIR M1 ((BODY1 REL1 (E1 E2))) "},
      {Q::locked, [](Q& q) { q.print("P2", static_cast<KytAPIMessagePrintModes>(7)); },
       "PRINTMESSAGE QUEUE P2 REPAIR M1 () "},
      {Q::blocked, [](Q& q) { q.reportPrint(); }, "REPORTMESSAGEPRINT TKBLOCK "},
      {Q::locked, [](Q& q) { q.authenticate(AUTHENTICATE); },
       "AUTHENTICATEMESSAGE TK1 AUTHENTICATE"},
      {Q::locked, [](Q& q) { q.authenticate(MARKASFAILED); },
       "AUTHENTICATEMESSAGE TK1 MARKASFAILED"},
      {Q::locked, [](Q& q) { q.authenticate(static_cast<KytAPIMessageAuthenticationModes>(7)); },
       "AUTHENTICATEMESSAGE TK1 MARKASFAILED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::unique_ptr<Q> q = element();
    reach(*q, c.state);
    // Set after reach(), because the replies to retrieve() and getNew() empty the audit
    // information.
    q->setAuditInfo(audit());
    c.call(*q);
    // Completes the exchange, so that a reply the element cannot accept fails here and not in the
    // destructor, which would only log it.
    q->done();
    std::string expected = c.expected;
    // The verbs that send the audit list send it last.
    if (expected.back() == ' ') expected += auditText;
    EXPECT_EQ(lastSent(), expected);
  }
}

TEST_F(QueueingTest, TheRetrievingRepliesAndTheLockOption) {
  std::unique_ptr<Q> q = element();
  // Given before the retrieve on purpose: the reply has to empty it again, which is checked below.
  q->setAuditInfo(audit());
  q->retrieve(static_cast<KytAPILockOptions>(7));
  // The element keeps the value as it was given, although the request sends LOCK in its place.
  EXPECT_EQ(q->lockOption(), 7);
  // message() takes the pending reply in, so no poll is needed before the fields are read.
  const KytAPIMessage& m = q->message();
  EXPECT_EQ(m.body().std(), "BODY1");
  EXPECT_EQ(m.relatedData().std(), "REL1");
  // The reply listed E2 E1 E1: sorted, and the duplicate gone.
  EXPECT_EQ(words(m.envelopes()), (std::vector<std::string>{"E1", "E2"}));
  // The GETMESSAGE reply has only body, related data, envelopes and token, so the remaining fields
  // of the message stay empty.
  EXPECT_EQ(m.application().std(), "");
  EXPECT_EQ(m.type().std(), "");
  EXPECT_EQ(q->auditInfo().process().std(), "");
  EXPECT_EQ(q->state(), Q::locked);

  // Items beyond the grammar are ignored; an empty token leaves the message unlocked.
  replies_["GETMESSAGE"] = "0 B R () \"\" more (items)";
  q = element();
  q->retrieve(NOLOCK);
  EXPECT_EQ(q->state(), Q::retrieved);
  EXPECT_TRUE(q->message().envelopes().isEmpty());
  // A block keeps the message it did not read.
  q->block();
  EXPECT_EQ(q->state(), Q::blockedRetrieved);
  // BLOCKMESSAGE brings just a token; the body is the one from the retrieve before it.
  EXPECT_EQ(q->message().body().std(), "B");

  // A new element has no ids until the caller gives it a function.
  q = element();
  q->getNew();
  // The ids are read without taking a reply in: the previous ones until the reply is applied.
  EXPECT_EQ(q->functionId().std(), "REPAIR");
  // Applies the GETNEWMESSAGE reply; from here on both ids are empty.
  q->done();
  EXPECT_EQ(q->functionId().std(), "");
  EXPECT_EQ(q->messageId().std(), "");
  EXPECT_EQ(q->message().body().std(), "NEWBODY");
  q->setFunctionId("CREATE");
  // In a new element the function may be chosen but the message id may not: the host assigns it
  // with the reply to ADDMESSAGE.
  EXPECT_EQ(raised<KytAPIMessageError>([&] { q->setMessageId("X"); }).errorId(),
            KytAPIMessageError::SetStateErr);
}

TEST_F(QueueingTest, TheStoringRepliesSetTargetsAndMessageIds) {
  std::unique_ptr<Q> q = element();
  reach(*q, Q::newElement);
  q->addNew(ROUTE);
  // The empty list in the ADDMESSAGE reply is a valid answer and gives no targets; the id M9 comes
  // from the same reply.
  EXPECT_TRUE(q->targets().isEmpty());
  EXPECT_EQ(q->messageId().std(), "M9");

  q = element();
  q->setMessage(edited());
  q->store(NOROUTE);
  // messageId takes the pending PUTMESSAGE reply in itself.
  EXPECT_EQ(q->messageId().std(), "M10");
  // Sent as FNB FNA and kept sorted.
  EXPECT_EQ(words(q->targets()), (std::vector<std::string>{"FNA", "FNB"}));
  EXPECT_EQ(q->state(), Q::stored);
  // Stored, a message may be given and put once more.
  q->setMessage(edited());
  // Giving a message leads from stored back to messageSet, the one state that store() accepts.
  EXPECT_EQ(q->state(), Q::messageSet);

  q = element();
  reach(*q, Q::lockedChanged);
  q->replace(ROUTE);
  EXPECT_EQ(words(q->targets()), (std::vector<std::string>{"FNA", "FNB"}));
  // The reply to REPLACEMESSAGE carries no id, so the element keeps M1, unlike after a put or a
  // requeue.
  EXPECT_EQ(q->messageId().std(), "M1");

  q = element();
  reach(*q, Q::locked);
  q->requeue();
  q->done();
  // A requeue gives the message a new id, which replaces M1.
  EXPECT_EQ(q->messageId().std(), "M11");
  EXPECT_EQ(q->serverResult(), 0);
  EXPECT_EQ(q->state(), Q::stored);
}

TEST_F(QueueingTest, TheSideRoadRepliesSetTheirResults) {
  std::unique_ptr<Q> q = element();
  reach(*q, Q::locked);
  q->route();
  EXPECT_EQ(words(q->targets()), (std::vector<std::string>{"FNA", "FNB"}));
  EXPECT_EQ(q->state(), Q::stored);

  // An empty target list is a good reply, while a bare 0 without the list counts as malformed in
  // the table of refusals further down.
  replies_["ROUTEMESSAGE"] = "0 ()";
  q = element();
  reach(*q, Q::locked);
  q->route();
  EXPECT_TRUE(q->targets().isEmpty());

  q = element();
  reach(*q, Q::locked);
  q->setAuditInfo(audit());
  q->authenticate(AUTHENTICATE);
  // The reply is "0 1003 (FNB FNA)": the first number is the return code, the second the result
  // handed to the caller. A result other than 0 is therefore no error.
  EXPECT_EQ(q->serverResult(), 1003);
  EXPECT_EQ(words(q->targets()), (std::vector<std::string>{"FNA", "FNB"}));
  // Authentication gives the element up: the state is idle and the message empty, but the targets,
  // the result and the audit information stay readable.
  EXPECT_EQ(q->state(), Q::idle);
  EXPECT_EQ(q->message().body().std(), "");
  EXPECT_EQ(q->auditInfo().process().std(), "KYTMAIN");

  struct Case {
    std::function<void(Q&)> call;
    // Moving keeps the audit information, purging empties it; otherwise both leave the same idle
    // element.
    bool auditEmptied;
  } ending[] = {{[](Q& q) { q.move("VERIFY"); }, false}, {[](Q& q) { q.purge(); }, true}};
  for (const Case& c : ending) {
    q = element();
    reach(*q, Q::locked);
    q->setAuditInfo(audit());
    c.call(*q);
    EXPECT_EQ(q->state(), Q::idle);
    EXPECT_EQ(q->message().body().std(), "");
    EXPECT_TRUE(q->targets().isEmpty());
    EXPECT_EQ(q->auditInfo().process().isEmpty(), c.auditEmptied);
    // The ids outlast the move and the purge, since only the content and the results are dropped.
    EXPECT_EQ(q->functionId().std(), "REPAIR");
    EXPECT_EQ(q->messageId().std(), "M1");
  }

  // Printing changes nothing but the completion flag.
  q = element();
  reach(*q, Q::locked);
  q->setAuditInfo(audit());
  q->print("PRINT1", MESSAGE);
  EXPECT_EQ(q->done(), 1);
  EXPECT_EQ(q->state(), Q::locked);
  EXPECT_EQ(q->message().body().std(), "BODY1");
}

TEST_F(QueueingTest, HostRefusalsAndMalformedRepliesLeaveTheElementAsItWas) {
  // Each row answers one verb with a refusal or with a text that lacks items or has no number as
  // its code. The code may be negative (-3) or padded (0002, read as 2), and both count as
  // refusals.
  struct Case {
    const char* verb;
    const char* reply;
    State state;
    std::function<void(Q&)> call;
    uint32_t id; // 0: KytAPINoTreeMatch
    long rc;
    const char* serverText;
  } cases[] = {
      {"GETMESSAGE", "0002", Q::idle, [](Q& q) { q.retrieve(LOCK); }, KytAPIMessageError::RetrRCErr,
       2, "no text available"},
      {"GETMESSAGE", "0 B R () ", Q::idle, [](Q& q) { q.retrieve(LOCK); }, 0, 0, ""},
      {"GETMESSAGE", "", Q::idle, [](Q& q) { q.retrieve(LOCK); }, 0, 0, ""},
      {"GETNEWMESSAGE", "8 \"No room\"", Q::idle, [](Q& q) { q.getNew(); },
       KytAPIMessageError::GetNewRCErr, 8, "No room"},
      {"BLOCKMESSAGE", "0", Q::idle, [](Q& q) { q.block(); }, 0, 0, ""},
      {"BLOCKMESSAGE", "4 busy", Q::idle, [](Q& q) { q.block(); }, KytAPIMessageError::BlockRCErr,
       4, "busy"},
      {"ADDMESSAGE", "0 (FNB FNA)", Q::newElement, [](Q& q) { q.addNew(ROUTE); }, 0, 0, ""},
      {"ADDMESSAGE", "8 \"Not valid\"", Q::newElement, [](Q& q) { q.addNew(ROUTE); },
       KytAPIMessageError::AddNewRCErr, 8, "Not valid"},
      {"PUTMESSAGE", "abc (X) M", Q::messageSet, [](Q& q) { q.store(ROUTE); }, 0, 0, ""},
      {"PUTMESSAGE", "-3 x", Q::messageSet, [](Q& q) { q.store(ROUTE); },
       KytAPIMessageError::StorRCErr, -3, "x"},
      {"REPLACEMESSAGE", "8 \"Not valid\"", Q::lockedChanged, [](Q& q) { q.replace(ROUTE); },
       KytAPIMessageError::ReplRCErr, 8, "Not valid"},
      {"REQUEUEMESSAGE", "0", Q::locked, [](Q& q) { q.requeue(); }, 0, 0, ""},
      {"REQUEUEMESSAGE", "16 t", Q::locked, [](Q& q) { q.requeue(); },
       KytAPIMessageError::RequRCErr, 16, "t"},
      {"RELEASEMESSAGE", "9 held", Q::locked, [](Q& q) { q.release(); },
       KytAPIMessageError::ReleRCErr, 9, "held"},
      {"RELEASEMESSAGE", "zero", Q::locked, [](Q& q) { q.release(); }, 0, 0, ""},
      {"ROUTEMESSAGE", "0", Q::locked, [](Q& q) { q.route(); }, 0, 0, ""},
      {"ROUTEMESSAGE", "12 \"No route\"", Q::locked, [](Q& q) { q.route(); },
       KytAPIMessageError::RoutRCErr, 12, "No route"},
      {"MOVEMESSAGE", "5 m", Q::locked, [](Q& q) { q.move("X"); }, KytAPIMessageError::MoveRCErr, 5,
       "m"},
      {"DELETEMESSAGE", "5 d", Q::locked, [](Q& q) { q.purge(); }, KytAPIMessageError::PurgRCErr, 5,
       "d"},
      {"DELETEUNLOCKEDMESSAGE", "5 u", Q::idle, [](Q& q) { q.purgeUnlocked(); },
       KytAPIMessageError::PurgUnlockRCErr, 5, "u"},
      {"PRINTMESSAGE", "5 p", Q::idle, [](Q& q) { q.print("P", QUEUE); },
       KytAPIMessageError::PrntRCErr, 5, "p"},
      {"REPORTMESSAGEPRINT", "5 r", Q::blocked, [](Q& q) { q.reportPrint(); },
       KytAPIMessageError::RprnRCErr, 5, "r"},
      {"AUTHENTICATEMESSAGE", "0 1003", Q::locked, [](Q& q) { q.authenticate(AUTHENTICATE); }, 0, 0,
       ""},
      {"AUTHENTICATEMESSAGE", "7 a", Q::locked, [](Q& q) { q.authenticate(AUTHENTICATE); },
       KytAPIMessageError::AuthenticateRCErr, 7, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + " answered " + c.reply);
    std::unique_ptr<Q> q = element();
    reach(*q, c.state);
    // A copy by value, taken while the element is in its starting state, to compare with after the
    // failure.
    KytAPIMessage before = q->message();
    std::string keep = replies_[c.verb];
    // Exchanged only after reach(), which needs the good replies to get the element into its
    // state.
    replies_[c.verb] = c.reply;
    // The verb itself does not throw; the failure waits in the reply until done() applies it.
    c.call(*q);
    if (c.id == 0) {
      EXPECT_THROW(q->done(), KytAPINoTreeMatch);
    } else {
      KytAPIMessageError e = raised<KytAPIMessageError>([&] { q->done(); });
      EXPECT_EQ(e.errorId(), c.id);
      EXPECT_EQ(e.serverRC(), c.rc);
      EXPECT_EQ(e.serverText().std(), c.serverText);
      std::string reply = c.reply;
      // Looks for the code as the host wrote it: the reply up to its first blank, "8" for a text
      // like 8 "No room", or the whole reply, "0002", when there is no blank.
      EXPECT_NE(lastText(e).find(reply.substr(0, reply.find(' '))), std::string::npos)
          << lastText(e);
    }
    // Needed by the next rows, whose reach() uses the same verbs, and by the destructor at the end
    // of this pass, which releases an element that is still held.
    replies_[c.verb] = keep;
    // Consumed, and nothing of it applied.
    EXPECT_EQ(q->state(), c.state);
    // The body stands for the whole message: a half-applied reply would have replaced or emptied
    // it.
    EXPECT_EQ(q->message().body(), before.body());
    // The flag also stays as it was. Idle and messageSet are reached without any reply, which
    // leaves it at 0; on the way to the other states at least one good reply has set it to 1.
    EXPECT_EQ(q->done(), c.state == Q::idle || c.state == Q::messageSet ? 0 : 1);
  }
}

TEST_F(QueueingTest, RefusalsCarryTheirInserts) {
  struct Case {
    State state;
    std::function<void(Q&)> call;
    uint32_t id;
    // The insert is the state as a number, as in 5 for messageSet, 2 for locked and 6 for stored.
    // Changing the order of the states changes these texts.
    const char* insert;
  } cases[] = {
      {Q::messageSet, [](Q& q) { q.getNew(); }, KytAPIMessageError::GetNewStateErr, "5"},
      {Q::locked, [](Q& q) { q.addNew(ROUTE); }, KytAPIMessageError::AddNewStateErr, "2"},
      {Q::retrieved, [](Q& q) { q.route(); }, KytAPIMessageError::RoutStateErr, "1"},
      {Q::locked, [](Q& q) { q.print("P", QUEUE); }, KytAPIMessageError::PrntStateErr, "2"},
      {Q::idle, [](Q& q) { q.print("P", MESSAGE); }, KytAPIMessageError::PrntStateErr, "0"},
      {Q::stored, [](Q& q) { q.reportPrint(); }, KytAPIMessageError::Prnt1StateErr, "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::unique_ptr<Q> q = element();
    reach(*q, c.state);
    KytAPIMessageError e = raised<KytAPIMessageError>([&] { c.call(*q); });
    EXPECT_EQ(e.errorId(), c.id);
    EXPECT_NE(lastText(e).find(c.insert), std::string::npos) << lastText(e);
  }
  // The route refusal names the token too; the second of two routes finds the first applied.
  std::unique_ptr<Q> q = element();
  reach(*q, Q::blocked);
  // A blocked element holds a token too, and the refusal has to show which one.
  EXPECT_NE(lastText(raised<KytAPIMessageError>([&] { q->route(); })).find("TKBLOCK"),
            std::string::npos);
  q = element();
  reach(*q, Q::locked);
  q->route();
  // The second call applies the first reply before its own check, so it finds the element stored,
  // which is the 6 looked for below.
  KytAPIMessageError second = raised<KytAPIMessageError>([&] { q->route(); });
  EXPECT_EQ(second.errorId(), KytAPIMessageError::RoutStateErr);
  EXPECT_NE(lastText(second).find('6'), std::string::npos);
}

TEST_F(QueueingTest, EmptyIdsAreRefusedAfterTheStateCheck) {
  // The ids are checked after the state, and each verb has its own set error. A put needs only the
  // function, because the message id comes back with its reply.
  struct Case {
    const char* what;
    const char* functionId;
    const char* messageId;
    State state;
    std::function<void(Q&)> call;
    uint32_t id;
  } cases[] = {
      {"retrieve without message id", "REPAIR", "", Q::idle, [](Q& q) { q.retrieve(NOLOCK); },
       KytAPIMessageError::RetrSetErr},
      {"block without function", "", "M1", Q::idle, [](Q& q) { q.block(); },
       KytAPIMessageError::BlockSetErr},
      {"block in a block: the state first", "", "", Q::blocked, [](Q& q) { q.block(); },
       KytAPIMessageError::BlockedStateErr},
      {"put without function", "", "", Q::messageSet, [](Q& q) { q.store(ROUTE); },
       KytAPIMessageError::StorSetErr},
      {"delete unlocked without message id", "REPAIR", "", Q::idle, [](Q& q) { q.purgeUnlocked(); },
       KytAPIMessageError::PurgUnlockSetErr},
      {"print a queue element without ids", "", "", Q::idle, [](Q& q) { q.print("P", QUEUE); },
       KytAPIMessageError::PrntSetErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Q q(server_.get(), c.functionId, c.messageId);
    if (c.state == Q::blocked) {
      // Blocking needs both ids, so they are supplied before reach() can bring the element there.
      q.setFunctionId("REPAIR").setMessageId("M1");
      reach(q, Q::blocked);
    } else if (c.state == Q::messageSet) {
      // setMessage() asks for no ids, so the element gets into this state with both of them empty.
      reach(q, Q::messageSet);
    }
    EXPECT_EQ(raised<KytAPIMessageError>([&] { c.call(q); }).errorId(), c.id);
    EXPECT_TRUE(sentSince().empty());
  }
  // A refused retrieve leaves the lock option; without a set check, MESSAGE prints empty ids.
  Q q(server_.get(), "REPAIR", "");
  EXPECT_THROW(q.retrieve(NOLOCK), KytAPIMessageError);
  // The option is taken over only once the checks have passed: NOLOCK was asked for, and the
  // initial LOCK is still there.
  EXPECT_EQ(q.lockOption(), LOCK);
  Q unnamed(server_.get(), "", "");
  reach(unnamed, Q::messageSet);
  unnamed.print("P", MESSAGE);
  unnamed.done();
  // The empty ids go out as quoted pairs, and the audit list is sent with four empty words because
  // none was set.
  EXPECT_EQ(lastSent(),
            "PRINTMESSAGE MESSAGE P \"\" \"\" ((BODY2 REL2 (E1))) (\"\" \"\" \"\" \"\")");
  // An element whose message id came after construction is locked and deleted by its token.
  Q unnamedLock(server_.get(), "REPAIR", "");
  unnamedLock.setMessageId("M1");
  reach(unnamedLock, Q::locked);
  unnamedLock.setAuditInfo(audit());
  // The request names the token TK1 and not the ids.
  EXPECT_NO_THROW(unnamedLock.purge());
  EXPECT_EQ(unnamedLock.done(), 1);
  EXPECT_EQ(unnamedLock.state(), Q::idle);
}

TEST_F(QueueingTest, TheCompletionFlag) {
  std::unique_ptr<Q> q = element();
  // No reply has been taken in yet, and asking for the flag must not cause a request.
  EXPECT_EQ(q->done(), 0);
  EXPECT_TRUE(requests().empty());
  q->retrieve(LOCK);
  EXPECT_EQ(q->done(), 1);
  // The first call applied the reply; this one finds nothing pending and only reads the flag.
  EXPECT_EQ(q->done(), 1);
  q->release();
  q->state(); // the getter applies the reply
  EXPECT_EQ(q->done(), 1);
  Q assigned(server_.get(), "", "");
  assigned = *q;
  // The flag describes the requests of one object and is not taken over by an assignment.
  EXPECT_EQ(assigned.done(), 0);
}

TEST_F(QueueingTest, AVerbAppliesThePendingReplyFirstAndSendsNothingWhenItFailed) {
  std::unique_ptr<Q> q = element();
  replies_["GETMESSAGE"] = "8 refused";
  q->retrieve(LOCK);
  // Lets the refused reply arrive before the next verb is called, so that route() surely finds it
  // waiting.
  server_->clientComm()->wait("test");
  sentSince();
  // The error is that of the earlier retrieve, not a state error of the route: the pending reply
  // is applied before the route looks at the state, and its failure ends the call.
  EXPECT_EQ(raised<KytAPIMessageError>([&] { q->route(); }).errorId(),
            KytAPIMessageError::RetrRCErr);
  EXPECT_TRUE(sentSince().empty());
  replies_["GETMESSAGE"] = "0 B R () T";
  q->retrieve(LOCK);
  // This time the pending reply is good. Its token T makes the element locked, so the route passes
  // its state check without a poll in between.
  q->route();
  EXPECT_EQ(q->state(), Q::stored);
}

TEST_F(QueueingTest, SettersAnnounceTheirAttributeThenClearedResults) {
  std::unique_ptr<Q> q = element();
  Recorder recorder;
  q->addObserver(recorder);
  q->initializePart();
  recorder.ids.clear();
  // The same function as before, and still announced. Each of the three setters also empties the
  // targets and the server result of an earlier verb, which explains the repeated pairs.
  q->setFunctionId("REPAIR");
  q->setAuditInfo(audit());
  q->setMessage(edited());
  const std::string p = "KytAPIMessageQueueing::";
  EXPECT_EQ(recorder.ids,
            (std::vector<std::string>{p + "functionId", p + "targets", p + "serverResult",
                                      p + "auditInfo", p + "targets", p + "serverResult",
                                      p + "message", p + "targets", p + "serverResult"}));
  // The message was given to an idle element, which makes it ready for a put.
  EXPECT_EQ(q->state(), Q::messageSet);
  // A block refuses a new message but not new audit information.
  q = element();
  reach(*q, Q::blocked);
  // The two refusals differ: changing the message in a block raises UpdateErr, changing the lock
  // option raises SetStateErr.
  EXPECT_EQ(raised<KytAPIMessageError>([&] { q->setMessage(edited()); }).errorId(),
            KytAPIMessageError::UpdateErr);
  EXPECT_NO_THROW(q->setAuditInfo(audit()));
  EXPECT_EQ(raised<KytAPIMessageError>([&] { q->setLockOption(NOLOCK); }).errorId(),
            KytAPIMessageError::SetStateErr);
  // Changing a changed locked message keeps it changed.
  q = element();
  reach(*q, Q::lockedChanged);
  q->setMessage(edited());
  // It must not fall back to messageSet, which would lose the lock and make replace() refuse.
  EXPECT_EQ(q->state(), Q::lockedChanged);
}

TEST_F(QueueingTest, WithoutANotifyFunctionEachReplyAnnouncesInItsOrder) {
  // In a process of its own: another case of this program may have installed a notify function.
  inFreshProcess([&] {
    ASSERT_TRUE(KytAPIExecuteNotifier::isDefault());
    struct Case {
      const char* what;
      State state;
      std::function<void(Q&)> call;
      // The identifiers in the order in which they are announced, repetitions included. The list
      // for "get" opens with the lock option and the two results cleared along with it, which is
      // the pattern of a setter; the rest comes with the reply.
      std::vector<std::string> announced;
    } cases[] = {
        {"get",
         Q::idle,
         [](Q& q) { q.retrieve(LOCK); },
         {"lockOption", "targets", "serverResult", "message", "targets", "serverResult",
          "auditInfo", "done"}},
        {"get new",
         Q::idle,
         [](Q& q) { q.getNew(); },
         {"message", "messageId", "functionId", "targets", "serverResult", "auditInfo", "done"}},
        {"block", Q::idle, [](Q& q) { q.block(); }, {"done"}},
        {"add",
         Q::newElement,
         [](Q& q) { q.addNew(ROUTE); },
         {"targets", "serverResult", "messageId", "done"}},
        {"put",
         Q::messageSet,
         [](Q& q) { q.store(ROUTE); },
         {"targets", "serverResult", "messageId", "done"}},
        {"replace",
         Q::lockedChanged,
         [](Q& q) { q.replace(ROUTE); },
         {"targets", "serverResult", "done"}},
        {"requeue",
         Q::locked,
         [](Q& q) { q.requeue(); },
         {"messageId", "targets", "serverResult", "done"}},
        {"release changed",
         Q::lockedChanged,
         [](Q& q) { q.release(); },
         {"done", "targets", "serverResult", "message"}},
        {"release a block", Q::blocked, [](Q& q) { q.release(); }, {"done"}},
        {"route", Q::locked, [](Q& q) { q.route(); }, {"targets", "serverResult", "done"}},
        {"move",
         Q::locked,
         [](Q& q) { q.move("X"); },
         {"done", "message", "targets", "serverResult"}},
        {"delete",
         Q::locked,
         [](Q& q) { q.purge(); },
         {"done", "message", "targets", "serverResult", "auditInfo"}},
        {"authenticate",
         Q::locked,
         [](Q& q) { q.authenticate(MARKASFAILED); },
         {"serverResult", "targets", "done", "message"}},
        {"report print", Q::blocked, [](Q& q) { q.reportPrint(); }, {"done"}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      std::unique_ptr<Q> q = element();
      reach(*q, c.state);
      // The whole record is compared, so an additional announcement or a changed order fails just
      // like a missing one.
      EXPECT_EQ(announcedDuring(*q, c.call), prefixed("KytAPIMessageQueueing::", c.announced));
    }
  });
}

TEST_F(QueueingTest, WithANotifyFunctionTheRequestsIdentifiersArriveInTextOrder) {
  KytAPIExecuteNotifier::setNotifyFn(&Mailbox::post);
  Mailbox::instance().drain();
  struct Case {
    const char* what;
    State state;
    std::function<void(Q&)> call;
    // Sorted by text and without repetitions. A put delivers done, messageId, targets, while
    // without a notify function its reply announces targets, serverResult, messageId, done.
    std::vector<std::string> delivered;
  } cases[] = {
      {"get", Q::idle, [](Q& q) { q.retrieve(LOCK); }, {"done", "message"}},
      {"put", Q::messageSet, [](Q& q) { q.store(ROUTE); }, {"done", "messageId", "targets"}},
      {"add", Q::newElement, [](Q& q) { q.addNew(ROUTE); }, {"done", "targets"}},
      {"release changed", Q::lockedChanged, [](Q& q) { q.release(); }, {"done", "message"}},
      {"release new", Q::newElement, [](Q& q) { q.release(); }, {"done"}},
      {"authenticate",
       Q::locked,
       [](Q& q) { q.authenticate(AUTHENTICATE); },
       {"done", "serverResult", "targets"}},
      {"delete unlocked", Q::idle, [](Q& q) { q.purgeUnlocked(); }, {"done", "message", "targets"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<Q> q = element();
    reach(*q, c.state);
    // reach() has sent requests of its own, and their identifiers would be taken for those of the
    // verb under test.
    Mailbox::instance().drain();
    Recorder recorder;
    q->addObserver(recorder);
    q->initializePart();
    recorder.ids.clear();
    c.call(*q);
    EXPECT_EQ(delivered(c.delivered.size()), prefixed("KytAPIMessageQueueing::", c.delivered));
    q->done();
    // The reply handler assigned silently.
    EXPECT_TRUE(recorder.ids.empty() || c.state == Q::idle) << recorder.ids.size();
    // The recorder is declared after the element and so is destroyed first; the element must not
    // keep an observer that is gone.
    q->removeObserver(recorder);
  }
  Mailbox::instance().drain();
}

TEST_F(QueueingTest, AForcedReleaseWindsTheElementUpWhateverTheHostAnswers) {
  struct Case {
    const char* what;
    State state;
    const char* reply;
    bool transferFails;
    State after;
    // Says whether the targets are still there afterwards. Only the plain block with an unreadable
    // reply keeps them; the other rows end without targets, and some of them had none to begin
    // with.
    bool targetsKept;
  } cases[] = {
      {"refused, locked", Q::locked, "9 held", false, Q::retrieved, false},
      {"refused, blocked", Q::blocked, "9 held", false, Q::idle, false},
      {"not understood, blocked", Q::blocked, "zero", false, Q::idle, true},
      {"not understood, blocked and read", Q::blockedRetrieved, "zero", false, Q::retrieved, false},
      {"transfer failed, blocked", Q::blocked, "0", true, Q::idle, false},
      {"transfer failed, changed", Q::lockedChanged, "0", true, Q::idle, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    attachServer();
    std::unique_ptr<Q> q = element();
    if (c.state == Q::blocked) {
      // A direct block would have no targets. The way through an authentication leaves FNA and FNB
      // in the element, so the row can tell whether the release empties them.
      reach(*q, Q::locked);
      q->authenticate(AUTHENTICATE);
      q->block();
      ASSERT_EQ(q->state(), Q::blocked);
      ASSERT_EQ(words(q->targets()), (std::vector<std::string>{"FNA", "FNB"}));
    } else {
      reach(*q, c.state);
    }
    ExceptionLog log;
    std::string traces = forcedRelease(*q, "RELEASEMESSAGE", c.reply, c.transferFails);
    EXPECT_NE(traces.find("forced"), std::string::npos) << traces;
    // The state is the one a good release would have left: locked gives retrieved, a changed lock
    // or a plain block gives idle.
    EXPECT_EQ(q->state(), c.after);
    EXPECT_EQ(q->targets().isEmpty(), !c.targetsKept);
    // An unreadable reply holds no return code, so the refusal message is looked for in the other
    // rows only.
    if (std::string(c.reply) != "zero") {
      EXPECT_NE(log.text().find("KYT0149E"), std::string::npos) << log.text();
    }
    if (c.transferFails) {
      EXPECT_NE(log.text().find("Data Transfer Error"), std::string::npos) << log.text();
    }
    // Failure, reply and forced mode are put back together, or the next row's element would be
    // built under the conditions of this one.
    failing_.clear();
    replies_["RELEASEMESSAGE"] = "0";
    server_->setForceDetach(0);
  }
  // Not forced, a failed transfer reaches the caller and the element stays held.
  attachServer();
  std::unique_ptr<Q> q = element();
  reach(*q, Q::locked);
  failing_ = "RELEASEMESSAGE";
  q->release();
  // The transfer error arrives unchanged. The release never got through, so the element has to go
  // on holding its lock.
  EXPECT_EQ(raisedId([&] { q->done(); }), KytAPICommError::RCErrLE);
  // Consumed: the failure does not come back as the host's refusal of the reply it left.
  EXPECT_NO_THROW(EXPECT_EQ(q->done(), 1));
  EXPECT_EQ(q->state(), Q::locked);
  failing_.clear();
  // With the failure cleared, the destructor can release the lock. The element has to go before
  // attachServer() replaces the server it was built on.
  q.reset();
  attachServer();
}

TEST_F(QueueingTest, AGoodReleaseOfABlockKeepsTheResultsOfTheVerbBefore) {
  std::unique_ptr<Q> q = element();
  reach(*q, Q::locked);
  q->authenticate(AUTHENTICATE);
  // No poll between the calls: block() applies the reply of the authentication, which leaves the
  // element idle, and release() applies that of the block.
  q->block();
  q->release();
  EXPECT_EQ(q->state(), Q::idle);
  EXPECT_EQ(words(q->targets()), (std::vector<std::string>{"FNA", "FNB"}));
  // Still the result of the authentication; neither the block nor its release brought one of its
  // own.
  EXPECT_EQ(q->serverResult(), 1003);
  // A good release of a lock empties them.
  reach(*q, Q::locked);
  q->release();
  EXPECT_EQ(q->state(), Q::retrieved);
  EXPECT_EQ(q->message().body().std(), "BODY1");
  EXPECT_TRUE(q->targets().isEmpty());
}

TEST_F(QueueingTest, DestroyingAHeldElementReleasesItAndNeverThrows) {
  struct Case {
    State state;
    // True for the states that hold a token: the two locks, the new element and the two blocks.
    bool releases;
  } cases[] = {{Q::idle, false},      {Q::retrieved, false}, {Q::messageSet, false},
               {Q::stored, false},    {Q::locked, true},     {Q::lockedChanged, true},
               {Q::newElement, true}, {Q::blocked, true},    {Q::blockedRetrieved, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    std::unique_ptr<Q> q = element();
    reach(*q, c.state);
    q.reset();
    std::vector<std::string> sent = sentSince();
    if (c.releases) {
      ASSERT_EQ(sent.size(), 1u);
      // rfind with position 0 tests the beginning of the text. The blank belongs to the prefix, so
      // the verb must end there and a token must follow.
      EXPECT_EQ(sent[0].rfind("RELEASEMESSAGE ", 0), 0u);
    } else {
      EXPECT_TRUE(sent.empty());
    }
  }
  // A failed pending reply and a refused release end in the log.
  std::unique_ptr<Q> q = element();
  reach(*q, Q::locked);
  replies_["PRINTMESSAGE"] = "8 refused";
  replies_["RELEASEMESSAGE"] = "9 held";
  // Left without a poll, so the destructor first meets the refused print and then the refusal of
  // its own release. Both have to end in the log, since a destructor has no caller to throw to.
  q->print("P", MESSAGE);
  ExceptionLog log;
  EXPECT_NO_THROW(q.reset());
  EXPECT_NE(log.text().find("KYT0152E"), std::string::npos) << log.text();
  EXPECT_NE(log.text().find("KYT0149E"), std::string::npos) << log.text();
}

TEST_F(QueueingTest, AssignmentAndCopy) {
  std::unique_ptr<Q> q = element();
  reach(*q, Q::locked);
  q->setAuditInfo(audit());
  Q target(server_.get(), "", "");
  target = *q;
  // The target takes the ids and the lock option but not the lock, and neither message nor audit
  // information comes along.
  EXPECT_EQ(target.state(), Q::idle);
  EXPECT_EQ(target.functionId().std(), "REPAIR");
  EXPECT_EQ(target.messageId().std(), "M1");
  EXPECT_EQ(target.lockOption(), LOCK);
  EXPECT_EQ(target.message().body().std(), "");
  EXPECT_EQ(target.auditInfo().process().std(), "");
  EXPECT_EQ(target.done(), 0);
  Q copy(*q);
  EXPECT_NE(copy.instanceNumber(), q->instanceNumber());
  EXPECT_EQ(copy.state(), Q::idle);
  // Neither holds the element: destroying them sends nothing; the source still does.
  sentSince();
  { Q gone(*q); }
  // A copy that believed it held the token would send a release here and take the lock from the
  // source.
  EXPECT_TRUE(sentSince().empty());
  EXPECT_EQ(q->state(), Q::locked);
  // The constructor from a message holds it without ids.
  Q fromMessage(server_.get(), edited());
  // A message given to the constructor does not count as set: the state is idle and not
  // messageSet, so store() would refuse.
  EXPECT_EQ(fromMessage.state(), Q::idle);
  EXPECT_EQ(fromMessage.message().body().std(), "BODY2");
  EXPECT_EQ(fromMessage.functionId().std(), "");
}

TEST_F(QueueingTest, StartTracesShowOptionsOutsideTheirWordsAsAQuestionMark) {
  std::unique_ptr<Q> q = element();
  std::string name = q->asString().std();
  std::string all;
  {
    TraceCapture trace({KytAPITrace::Develope, KytAPITrace::APIAction, KytAPITrace::APIObject});
    q->retrieve(static_cast<KytAPILockOptions>(7));
    q->done();
    // Works because the retrieve before it brought a token. Mode 9 has no word of its own, like
    // lock option 7 above.
    q->authenticate(static_cast<KytAPIMessageAuthenticationModes>(9));
    q->state();
    // The authentication has left the element idle, so the route is refused: its "(?)" line is
    // written and the "(.)" line is not.
    EXPECT_THROW(q->route(), KytAPIMessageError);
    all = trace.joined();
  }
  for (const std::string& expected :
       {"(?) " + name + "::retrieve()", "(.) " + name + "::retrieve()", "(?) " + name + "::done()",
        "(?) " + name + "::route()", std::string("?")})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << " in\n" << all;
  EXPECT_EQ(all.find("(.) " + name + "::route()"), std::string::npos) << all;
  // done() never writes a "(.)" line here even though it succeeds, unlike retrieve(), which writes
  // both.
  EXPECT_EQ(all.find("(.) " + name + "::done()"), std::string::npos) << all;
}

} // namespace
