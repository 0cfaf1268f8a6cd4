// The request executor over a fake server library: request text to reply text for the verbs it
// serves, own replies, the sign-on scramble and the masks of the trace.
#include "FakeLibrary.h"

#include <kythost/KytAPIServerComm.h>

#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPIPasswordScramble.h>
#include <kytcore/KytAPITrace.h>

#include <gtest/gtest.h>

using namespace kythosttest;

namespace {

class ExecutorTest : public ::testing::Test {
protected:
  FakeLibraryScope library;
};

struct Case {
  const char* name;
  void (*setUp)();
  const char* request;
  const char* reply;
};

const Case cases[] = {
    {"sign-off", nullptr, "SIGNOFF", "0"},
    {"sign-off refused by the library", [] { fake().signOffRc = 42; }, "SIGNOFF", "42 \"\""},
    {"verb in lower case is selected but fails the template", nullptr, "signoff", nullptr},
    {"unknown verb", nullptr, "SIGNOF",
     "503 \"KYT0553E: The server does not know the request SIGNOF.\""},
    {"unknown verb is upper-cased in the text", nullptr, "hello there",
     "503 \"KYT0553E: The server does not know the request HELLO.\""},
    {"message verb before the library is started: its code", nullptr, "GETNEWMESSAGE", "131 \"\""},
    {"server check", nullptr, "SERVERCHECK", "0"},
    {"server check with extra items", nullptr, "SERVERCHECK now (please)", "0"},
    {"server check refused", [] { fake().checkServerRc = 7; }, "SERVERCHECK", "7 \"\""},
    {"tables signature of an empty storage", [] { fake().storage = true; }, "GETTABLESSIGNATURE",
     "0 \"\""},
    {"tables signature without storage", nullptr, "GETTABLESSIGNATURE",
     "501 \"KYT0551E: The signature of the rule tables cannot be had: no rules here\""},
    {"function list", nullptr, "GETFUNCTIONLIST",
     "0 ((REPAIR 12 \"Repair of incoming messages\" \"\" (Display Edit) ((0 \"Message type\" (EQ "
     "GE)) "
     "(3 \"Value date\" (EQ GE))) ()) (OUTBOX 0 \"Sent messages\" \"\" () () ())) (PRINT1 LISTING) "
     "(REPAIR VERIFY)"},
    {"function list: queue list refused", [] { fake().queueListRc = 110; }, "GETFUNCTIONLIST",
     "110 \"\""},
    {"function list: print queues refused", [] { fake().printQueuesRc = 116; }, "GETFUNCTIONLIST",
     "116 \"\""},
    {"function list: move-to queues refused", [] { fake().moveToQueuesRc = 116; },
     "GETFUNCTIONLIST", "116 \"\""},
    {"function list: a failing count fails the request", [] { fake().queryQueueRc = 130; },
     "GETFUNCTIONLIST", "130 \"\""},
    {"function list: a failing operator query fails the request",
     [] { fake().keyOperatorsRc = 130; }, "GETFUNCTIONLIST", "130 \"\""},
    {"template list", nullptr, "GETTEMPLATELIST REPAIR",
     "0 ((PAY1 \"Customer payment\" SAMPBEBBXXX FIN CAT1 MT103))"},
    {"template list: none", [] { fake().templateListRc = 204; }, "GETTEMPLATELIST REPAIR", "0 ()"},
    {"template list refused", [] { fake().templateListRc = 110; }, "GETTEMPLATELIST NOSUCH",
     "110 \"\""},
    {"template list without its function", nullptr, "GETTEMPLATELIST", nullptr},
    {"request that does not parse", nullptr, "SIGNOFF (", nullptr},
    {"sign-on without a password", nullptr, "SIGNON USER1", nullptr},
};

TEST_F(ExecutorTest, RequestTextGivesReplyText) {
  for (const Case& c : cases) {
    fake() = FakeState();
    if (c.setUp) c.setUp();
    std::string reply = execute(c.request);
    if (c.reply)
      EXPECT_EQ(reply, c.reply) << c.name;
    else
      EXPECT_EQ(reply.substr(0, 4), "507 ") << c.name << ": " << reply;
    // Every chain the library returned went back to it.
    EXPECT_EQ(fake().releases, fake().returned) << c.name;
  }
}

TEST_F(ExecutorTest, FunctionListMatchesTheClientGrammarAndAsksOperatorsOncePerKey) {
  std::string reply = execute("GETFUNCTIONLIST");
  KytAPIParser grammar, parsed;
  grammar.setStream(
      "%NUM { ( %STR %NUM %STR %STR { %STR } { ( %STR %STR { %STR } ) } { %STR } ) } { %STR } { "
      "%STR }");
  grammar.parseSyntax();
  parsed.setStream(HString(reply));
  parsed.parseStream();
  EXPECT_EQ(KytAPIMatchTrees(0).match1(grammar.tree(), parsed.tree()), 1) << reply;
  EXPECT_EQ(fake().keyOperatorQueries, 2);
}

TEST_F(ExecutorTest, TemplateListCutsTheFunctionToEightCharacters) {
  execute("GETTEMPLATELIST ABCDEFGHIJ");
  EXPECT_EQ(fake().templateFunction, "ABCDEFGH");
}

TEST_F(ExecutorTest, SignOnUnscramblesThePasswordsAndAnswersTheClientGrammar) {
  const char k1 = 17, k2 = static_cast<char>(200);
  std::string request = "SIGNON sample " + encrypt("Sesame42", k1, k2).std() + " ()";
  std::string reply = execute(request, k1, k2);
  EXPECT_EQ(reply, "0 SAMPBEBBXXX \"Sample Operator\" ENGLISH ((FIN ((CAT1 (MT101 MT103)))))");
  EXPECT_EQ(fake().password, "Sesame42");
  EXPECT_EQ(fake().userId, "sample");
  EXPECT_EQ(fake().client, "APPL at NODE [LOCAL]");
  EXPECT_EQ(fake().calls, std::vector<std::string>{"signOn"}); // an empty list changes nothing
  EXPECT_EQ(fake().releases, fake().returned);

  KytAPIParser grammar, parsed;
  grammar.setStream("%NUM %STR %STR %STR { ( %STR [ ( %STR [ %STR ] ) ] ) }");
  grammar.parseSyntax();
  parsed.setStream(HString(reply));
  parsed.parseStream();
  EXPECT_EQ(KytAPIMatchTrees(0).match1(grammar.tree(), parsed.tree()), 1);
}

TEST_F(ExecutorTest, SignOnCases) {
  const char k1 = 99, k2 = 5;
  auto scrambled = [&](const char* p) { return encrypt(p, k1, k2).std(); };
  {
    SCOPED_TRACE("password change succeeds: the sign-on uses the new password");
    fake() = FakeState();
    execute("SIGNON SAMPLE " + scrambled("old") + " (" + scrambled("NewPass1") + ")", k1, k2);
    EXPECT_EQ(fake().calls, (std::vector<std::string>{"changePassword", "signOn"}));
    EXPECT_EQ(fake().newPassword, "NewPass1");
    EXPECT_EQ(fake().password, "NewPass1");
  }
  {
    SCOPED_TRACE("password change refused: no sign-on");
    fake() = FakeState();
    fake().changePasswordRc = 103;
    KytAPIServerComm executor;
    executor.setKeys(k1, k2);
    EXPECT_EQ(
        executor
            .executeRequest(
                HString("SIGNON SAMPLE " + scrambled("old") + " (" + scrambled("x") + ")"), "c")
            .std(),
        "103 \"\"");
    EXPECT_EQ(fake().calls, std::vector<std::string>{"changePassword"});
    EXPECT_EQ(executor.signedOn(), 0);
  }
  {
    SCOPED_TRACE("sign-on refused with a code of the library");
    fake() = FakeState();
    fake().signOnRc = 102;
    KytAPIServerComm executor;
    executor.setKeys(k1, k2);
    EXPECT_EQ(
        executor.executeRequest(HString("SIGNON SAMPLE " + scrambled("bad") + " ()"), "c").std(),
        "102 \"\"");
    EXPECT_EQ(executor.signedOn(), 0);
  }
  {
    SCOPED_TRACE("message types refused: still signed on");
    fake() = FakeState();
    fake().messageTypesRc = 130;
    KytAPIServerComm executor;
    executor.setKeys(k1, k2);
    EXPECT_EQ(
        executor.executeRequest(HString("SIGNON SAMPLE " + scrambled("pw") + " ()"), "c").std(),
        "130 \"\"");
    EXPECT_EQ(executor.signedOn(), 1);
    EXPECT_EQ(fake().releases, fake().returned);
  }
  {
    SCOPED_TRACE("long user ID is cut, and only a rewrite by the library adds a sixth item");
    fake() = FakeState();
    std::string reply = execute("SIGNON LONGUSERID9 " + scrambled("pw") + " ()", k1, k2);
    EXPECT_EQ(fake().userId, "LONGUSER");
    EXPECT_EQ(reply.find("LONGUSER"), std::string::npos);
    fake() = FakeState();
    fake().rewrittenUserId = "SAMPLE";
    reply = execute("SIGNON sample " + scrambled("pw") + " ()", k1, k2);
    EXPECT_EQ(reply.substr(reply.size() - 7), " SAMPLE");
  }
  {
    SCOPED_TRACE("first key byte 0: passwords as sent");
    fake() = FakeState();
    execute("SIGNON SAMPLE plain ()", 0, 0);
    EXPECT_EQ(fake().password, "plain");
  }
  {
    SCOPED_TRACE("a failed sign-off leaves the flag set");
    fake() = FakeState();
    fake().signOffRc = 5;
    KytAPIServerComm executor;
    executor.executeRequest("SIGNOFF", "c");
    EXPECT_EQ(executor.signedOn(), 1);
  }
}

// The server side of the scramble for every pair of key bytes the entry can draw.
TEST_F(ExecutorTest, SignOnRoundTripsTheClientScrambleForEveryKeyPair) {
  const HString password("Pa$s w0\xFF");
  KytAPIServerComm executor;
  for (int k1 = 1; k1 <= 255; ++k1)
    for (int k2 = 1; k2 <= 255; ++k2) {
      const char a = static_cast<char>(k1), b = static_cast<char>(k2);
      executor.setKeys(a, b);
      HString request = HString("SIGNON SAMPLE ") + encrypt(password, a, b) + " ()";
      ASSERT_EQ(executor.executeRequest(request, "c").std().substr(0, 2), "0 ") << k1 << " " << k2;
      ASSERT_EQ(fake().password, password.std()) << k1 << " " << k2;
    }
}

std::vector<std::string>& traced() {
  static std::vector<std::string> lines;
  return lines;
}

TEST_F(ExecutorTest, RequestTraceMasksThePasswords) {
  traced().clear();
  KytAPITrace::setXVTTraceLogFunction([](char* text) { traced().emplace_back(text); });
  KytAPITrace::addTrace(KytAPITrace::APIExec);
  const char k1 = 3, k2 = 4;
  std::string pw = encrypt("Secret1", k1, k2).std(), npw = encrypt("Secret2", k1, k2).std();
  execute("SIGNON SAMPLE " + pw + " (" + npw + ")", k1, k2);
  execute("SIGNON SAMPLE " + pw, k1, k2); // 507: the mismatch text carries the mask too
  std::string reply = execute("SIGNON SAMPLE", k1, k2);
  KytAPITrace::removeTrace(KytAPITrace::APIExec);
  KytAPITrace::setXVTTraceLogFunction(nullptr);
  ASSERT_FALSE(traced().empty());
  bool masked = false;
  for (const auto& line : traced()) {
    EXPECT_EQ(line.find(pw), std::string::npos) << line;
    EXPECT_EQ(line.find(npw), std::string::npos) << line;
    masked = masked || (line.find("SIGNON SAMPLE ******** (********)") != std::string::npos);
  }
  EXPECT_TRUE(masked);
}

TEST_F(ExecutorTest, OwnReplyTextIsConsumedOnceAndOnlyForItsCode) {
  KytAPIServerComm executor;
  executor.setZantoErrorText("KytAPIServerComm::getMessageRequest(KytAPITree&,KytAPITree&)", 1,
                             "Invalid lock option (%s).", 509, 559, "MAYBE");
  EXPECT_EQ(executor.getZantoErrorText(4), "");
  EXPECT_EQ(executor.getZantoErrorText(509), "KYT0559E: The lock option MAYBE is not valid.");
  EXPECT_EQ(executor.getZantoErrorText(509), "?");
  executor.setZantoErrorText("x", 1, "Invalid lock option (%s).", 509, 559, "A");
  EXPECT_EQ(executor.getZantoErrorText(505), "?");
  EXPECT_EQ(executor.getZantoErrorText(509), "?"); // consumed by the other code
}

TEST_F(ExecutorTest, InstanceNumbersWrapToOneAndSkipThoseInUse) {
  KytAPIServerComm::setLastInstanceNumber(0xFFFFFFFEu);
  KytAPIServerComm last;
  EXPECT_EQ(last.instanceNumber(), 0xFFFFFFFFu);
  KytAPIServerComm first;
  EXPECT_EQ(first.asString(), "KytAPIServerComm_1");
  KytAPIServerComm::setLastInstanceNumber(0);
  KytAPIServerComm next;
  EXPECT_EQ(next.instanceNumber(), 2u);
}

} // namespace
