// The message requests over the seeded local store: locks and tokens, store, replace, add,
// requeue, route, move, authenticate, delete and print; and, over a recording library, the order
// of the option checks and what the library is given.
#include "FakeLibrary.h"
#include "LocalStore.h"

#include <kythost/ServerLibrary.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace kythosttest;

namespace {

const std::string S = "\xFF";
const std::string kAudit = " (PROC DEST FUNC DONE)";
std::string rel(const std::string& items) { return quoted(":ZANTO:relWKS" + S + items); }
std::string telex(const std::string& items) { return quoted(":ZANTO:envTelex" + S + items); }
const std::string kBody = ":20:NEWREF\n:23B:CRED\n:32A:261230EUR10,00\n:59:BENEFICIARY";

class MessagesTest : public LocalStoreTest {
protected:
  // The message id of the n-th message of a function, from 1.
  std::string idOf(const char* function, std::size_t n) {
    std::string reply = run(std::string("GETMESSAGELIST (") + function + ") FIRST () 50 0");
    return itemAt(parsedReply(reply), {5, n, 2});
  }
  std::string lock(const std::string& id, const char* function = "REPAIR") {
    std::string reply = run(std::string("GETMESSAGE ") + function + " " + id + " LOCK" + kAudit);
    EXPECT_TRUE(clientReads("GETMESSAGE", reply));
    return itemAt(parsedReply(reply), {5});
  }
  std::string code(const std::string& reply) { return itemAt(parsedReply(reply), {1}); }
};

TEST_F(MessagesTest, LockAndReleaseWithTokens) {
  std::string id = idOf("REPAIR", 1);
  std::string reply = run("GETMESSAGE REPAIR " + id + " LOCK" + kAudit);
  ASSERT_TRUE(clientReads("GETMESSAGE", reply));
  KytAPITree t = parsedReply(reply);
  ASSERT_EQ(itemAt(t, {1}), "0");
  EXPECT_NE(itemAt(t, {2}).find("{4:\r\n:20:REF0001\r\n"), std::string::npos);
  EXPECT_NE(itemAt(t, {3}).find(":MID:" + id + S), std::string::npos)
      << "related data of the stored message";
  EXPECT_EQ(countAt(t, {4}), 0u) << "no envelopes";
  std::string token = itemAt(t, {5});

  EXPECT_EQ(run("GETMESSAGE REPAIR " + id + " LOCK" + kAudit), "112 \"\"") << "double lock refused";
  EXPECT_EQ(run("BLOCKMESSAGE REPAIR " + id + kAudit), "112 \"\"");
  reply = run("GETMESSAGE REPAIR " + id + " NOLOCK" + kAudit);
  EXPECT_EQ(code(reply), "0") << "reading without the lock is not refused";
  EXPECT_EQ(itemAt(parsedReply(reply), {5}), "")
      << "and holds nothing: the client takes any token for a lock";
  EXPECT_EQ(run("RELEASEMESSAGE " + token), "0");
  EXPECT_EQ(run("RELEASEMESSAGE " + token), "113 \"\"") << "stale token refused";
  EXPECT_EQ(run("DELETEMESSAGE " + token), "113 \"\"");

  reply = run("BLOCKMESSAGE REPAIR " + id + kAudit);
  ASSERT_TRUE(clientReads("BLOCKMESSAGE", reply));
  EXPECT_EQ(code(reply), "0");
  EXPECT_EQ(run("RELEASEMESSAGE " + itemAt(parsedReply(reply), {2})), "0");
  EXPECT_EQ(run("GETMESSAGE REPAIR NOSUCHID NOLOCK" + kAudit), "111 \"\"");
  EXPECT_EQ(run("GETMESSAGE NOSUCH " + id + " NOLOCK" + kAudit), "110 \"\"");
}

TEST_F(MessagesTest, StoreAndReadBackWithRelatedDataAndTelexEnvelope) {
  std::string reply = run("PUTMESSAGE REPAIR " + quoted(kBody) + " " +
                          rel(":MOK:OK" + S + ":CMT:a note" + S + ":PRT:2" + S) + " (" +
                          telex(":FA0:FROM" + S + ":TA0:TO" + S + ":REF:R1" + S) +
                          ") FIN CAT1 MT103 NOROUTE" + kAudit);
  ASSERT_TRUE(clientReads("PUTMESSAGE", reply));
  KytAPITree t = parsedReply(reply);
  ASSERT_EQ(itemAt(t, {1}), "0") << reply;
  EXPECT_EQ(itemAt(t, {2, 1}), "REPAIR");
  std::string id = itemAt(t, {3});

  reply = run("GETMESSAGE REPAIR " + id + " NOLOCK" + kAudit);
  ASSERT_TRUE(clientReads("GETMESSAGE", reply));
  t = parsedReply(reply);
  EXPECT_EQ(itemAt(t, {2}), kBody);
  std::string related = itemAt(t, {3});
  for (const std::string& item :
       {":MID:" + id + S, ":MOK:OK" + S, ":PRT:2" + S, ":CMT:a note" + S, ":USR:SAMPLE  " + S})
    EXPECT_NE(related.find(item), std::string::npos) << item;
  ASSERT_EQ(countAt(t, {4}), 1u);
  std::string envelope = itemAt(t, {4, 1});
  EXPECT_EQ(envelope.substr(0, 16), ":ZANTO:envTelex" + S);
  EXPECT_NE(envelope.find(":FA0:FROM" + S), std::string::npos);
  EXPECT_NE(envelope.find(":REF:R1" + S), std::string::npos);

  reply = run("PUTMESSAGE REPAIR " + quoted(kBody) + " " + rel("") + " () FIN CAT1 MT103 ROUTE" +
              kAudit);
  ASSERT_TRUE(clientReads("PUTMESSAGE", reply));
  EXPECT_EQ(itemAt(parsedReply(reply), {2, 1}), "VERIFY") << "routed on to the next function";
  EXPECT_EQ(run("PUTMESSAGE NOSUCH " + quoted(kBody) + " " + rel("") + " () FIN CAT1 MT103 ROUTE" +
                kAudit),
            "110 \"\"");
}

TEST_F(MessagesTest, ReplaceKeepsWhatTheTextsDoNotCarry) {
  std::string id = idOf("REPAIR", 1);
  std::string token = lock(id);
  std::string reply =
      run("REPLACEMESSAGE " + token + " " + quoted(kBody) + " " + rel(":MOK:NEW" + S) + " (" +
          telex(":FA0:F" + S) + ") \"\" \"\" \"\" NOROUTE" + kAudit);
  ASSERT_TRUE(clientReads("REPLACEMESSAGE", reply));
  EXPECT_EQ(reply, "0 (REPAIR)");
  reply = run("GETMESSAGE REPAIR " + id + " NOLOCK" + kAudit);
  KytAPITree t = parsedReply(reply);
  EXPECT_EQ(itemAt(t, {2}), kBody);
  EXPECT_NE(itemAt(t, {3}).find(":MOK:NEW" + S), std::string::npos);
  EXPECT_EQ(countAt(t, {4}), 1u);

  // The client forgot its token with the answer, so the lock went with it.
  EXPECT_EQ(run("RELEASEMESSAGE " + token), "113 \"\"");
  token = lock(id);
  ASSERT_FALSE(token.empty());
  // Routed this time; the message leaves the function.
  reply = run("REPLACEMESSAGE " + token + " " + quoted(kBody) + " " + rel("") +
              " () \"\" \"\" \"\" ROUTE" + kAudit);
  EXPECT_EQ(reply, "0 (VERIFY)");
  EXPECT_EQ(run("REPLACEMESSAGE " + token + " " + quoted(kBody) + " " + rel("") +
                " () \"\" \"\" \"\" NOROUTE" + kAudit),
            "113 \"\"");
  EXPECT_EQ(run("GETMESSAGE REPAIR " + id + " NOLOCK" + kAudit), "111 \"\"");
  EXPECT_EQ(code(run("GETMESSAGE VERIFY " + id + " NOLOCK" + kAudit)), "0");
}

TEST_F(MessagesTest, NewMessageIsAddedUnderItsToken) {
  std::string reply = run("GETNEWMESSAGE");
  ASSERT_TRUE(clientReads("GETNEWMESSAGE", reply));
  KytAPITree t = parsedReply(reply);
  EXPECT_EQ(itemAt(t, {2}), "");
  EXPECT_NE(itemAt(t, {3}).find(":USR:SAMPLE  " + S), std::string::npos);
  EXPECT_EQ(countAt(t, {4}), 0u);
  std::string token = itemAt(t, {5});
  std::string add = "ADDMESSAGE " + token + " CREATE " + quoted(kBody) + " " + rel("") +
                    " () FIN CAT1 MT103 NOROUTE" + kAudit;
  reply = run(add);
  ASSERT_TRUE(clientReads("ADDMESSAGE", reply));
  t = parsedReply(reply);
  EXPECT_EQ(itemAt(t, {2, 1}), "CREATE");
  std::string id = itemAt(t, {3});
  EXPECT_EQ(itemAt(parsedReply(run("GETMESSAGE CREATE " + id + " NOLOCK" + kAudit)), {2}), kBody);
  EXPECT_EQ(run(add), "113 \"\"") << "the new message's token is used up";
}

TEST_F(MessagesTest, RequeueRouteMoveAuthenticateDeleteAndPrint) {
  std::string first = idOf("REPAIR", 1), second = idOf("REPAIR", 2), third = idOf("REPAIR", 3);

  std::string reply = run("REQUEUEMESSAGE " + lock(first) + " " + quoted(kBody) + " " + rel("") +
                          " () \"\" \"\" \"\"" + kAudit);
  ASSERT_TRUE(clientReads("REQUEUEMESSAGE", reply));
  std::string requeued = itemAt(parsedReply(reply), {2});
  EXPECT_NE(requeued, first);
  EXPECT_EQ(idOf("REPAIR", 3), requeued) << "at the end of the function";
  EXPECT_EQ(run("GETMESSAGE REPAIR " + first + " NOLOCK" + kAudit), "111 \"\"");

  reply = run("ROUTEMESSAGE " + lock(second) + kAudit);
  ASSERT_TRUE(clientReads("ROUTEMESSAGE", reply));
  EXPECT_EQ(reply, "0 (VERIFY)");

  std::string held = lock(third);
  EXPECT_EQ(run("MOVEMESSAGE " + held + " AUTHOR"), "116 \"\"") << "not a move-to queue";
  std::string token = lock(requeued);
  reply = run("AUTHENTICATEMESSAGE " + token + " AUTHENTICATE");
  ASSERT_TRUE(clientReads("AUTHENTICATEMESSAGE", reply));
  EXPECT_EQ(reply, "0 1 (REPAIR)");
  EXPECT_EQ(run("AUTHENTICATEMESSAGE " + token + " MARKASFAILED"), "113 \"\"")
      << "the client forgot the token with the reply";
  token = lock(requeued);
  EXPECT_EQ(run("AUTHENTICATEMESSAGE " + token + " MARKASFAILED"), "0 0 (REPAIR)");
  token = lock(requeued);
  EXPECT_EQ(run("REPORTMESSAGEPRINT " + token + kAudit), "0");
  // The client holds no lock after the report: the store let it go.
  EXPECT_EQ(run("MOVEMESSAGE " + token + " VERIFY"), "113 \"\"");
  token = lock(requeued);
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(run("MOVEMESSAGE " + token + " VERIFY"), "0");
  EXPECT_EQ(run("MOVEMESSAGE " + token + " VERIFY"), "113 \"\"") << "the lock went with the move";
  EXPECT_EQ(code(run("GETMESSAGE VERIFY " + requeued + " NOLOCK" + kAudit)), "0");

  std::string print =
      "PRINTMESSAGE QUEUE PRINT1 VERIFY " + requeued + " ((COPIES 1 (A B)))" + kAudit;
  EXPECT_EQ(run(print), "0");
  EXPECT_EQ(run("PRINTMESSAGE QUEUE NOQUEUE VERIFY " + requeued + " ()" + kAudit), "116 \"\"");
  EXPECT_EQ(run(print), "0") << "a failed print leaves no lock behind";

  EXPECT_EQ(run("DELETEUNLOCKEDMESSAGE VERIFY " + requeued + kAudit), "0");
  EXPECT_EQ(run("GETMESSAGE VERIFY " + requeued + " NOLOCK" + kAudit), "111 \"\"");
  EXPECT_EQ(run("DELETEUNLOCKEDMESSAGE REPAIR " + third + kAudit), "112 \"\"")
      << "a locked message stays";
  EXPECT_EQ(run("DELETEMESSAGE " + held), "0");
  EXPECT_EQ(run("DELETEMESSAGE " + held), "113 \"\"");
}

// A library of recorded calls with canned records.
struct Recorded {
  std::vector<std::string> calls;
  std::string function, messageId, printQueue;
  uint32_t token = 0;
  int32_t lock = -1, route = -1;
  uint16_t mode = 9;
  SAUDITINFO audit{};
  std::string auditTexts[4];
  SMSGTYPE type{};
  bool telex = false, link = false;
  int freed = 0;
};
Recorded& rec() {
  static Recorded r;
  return r;
}
void keepAudit(PSAUDITINFO a) {
  const char* texts[] = {a->process, a->destination, a->function, a->completion};
  for (int i = 0; i < 4; ++i) rec().auditTexts[i] = texts[i] ? texts[i] : "<null>";
}
char* bodyString(const char* text) {
  char* b = static_cast<char*>(std::malloc(std::strlen(text) + 1));
  std::strcpy(b, text);
  return b;
}
void fillRecords(PSMSGRDATA data, PSMSGENV env) {
  std::strcpy(data->mid, "M1");
  if (rec().telex) {
    data->envelopeType = 3;
    std::strcpy(env->telex.fa0, "F");
  }
  if (rec().link) std::strcpy(env->iam, "BANK");
}
int32_t getMsg(const char* function, const char* id, int32_t lock, PSAUDITINFO audit, char** body,
               PSMSGRDATA data, PSMSGENV env, uint32_t* token) {
  rec().calls.push_back("getMsg");
  rec().function = function;
  rec().messageId = id;
  rec().lock = lock;
  keepAudit(audit);
  *body = bodyString("BODY");
  fillRecords(data, env);
  *token = 4000000000u;
  return 0;
}
int32_t getMsgData(uint32_t token, char** body, PSMSGRDATA data, PSMSGENV env) {
  rec().calls.push_back("getMsgData");
  rec().token = token;
  *body = bodyString("OLD");
  fillRecords(data, env);
  return 0;
}
void slotsOneAndThree(char* targets) {
  std::strcpy(targets, "FIRST");
  std::strcpy(targets + 2 * XKD_TARGET_SIZE, "THIRD");
}
int32_t putMsg(const char* function, const char*, PSMSGRDATA, PSMSGENV, int32_t route,
               PSAUDITINFO audit, PSMSGTYPE type, char* id, char* targets) {
  rec().calls.push_back("putMsg");
  rec().function = function;
  rec().route = route;
  rec().type = *type;
  keepAudit(audit);
  std::strcpy(id, "NEWID");
  slotsOneAndThree(targets);
  return 0;
}
int32_t replaceMsg(uint32_t token, const char*, PSMSGRDATA, PSMSGENV, int32_t route, PSAUDITINFO,
                   PSMSGTYPE type, char* targets) {
  rec().calls.push_back("replaceMsg");
  rec().token = token;
  rec().route = route;
  rec().type = *type;
  slotsOneAndThree(targets);
  return 0;
}
int32_t addMsg(uint32_t, const char*, const char*, PSMSGRDATA, PSMSGENV, int32_t, PSAUDITINFO,
               PSMSGTYPE, char*, char*) {
  rec().calls.push_back("addMsg");
  return 0;
}
int32_t authenticateMsg(uint32_t, uint16_t mode, char*, uint32_t* result) {
  rec().calls.push_back("authenticateMsg");
  rec().mode = mode;
  *result = 4294967295u;
  return 0;
}
int32_t copyMsg(uint32_t token, const char* queue, char*) {
  rec().calls.push_back("copyMsg");
  rec().token = token;
  rec().printQueue = queue;
  return 116;
}
int32_t releaseMsg(uint32_t token) {
  rec().calls.push_back("releaseMsg");
  rec().token = token;
  return 0;
}
int32_t freeString(char* text) {
  ++rec().freed;
  std::free(text);
  return 0;
}

class RecordedCallsTest : public ::testing::Test {
protected:
  void SetUp() override {
    rec() = Recorded();
    kythost::ServerLibrary l = kythost::serverLibrary();
    l.getMsg = getMsg;
    l.getMsgData = getMsgData;
    l.putMsg = putMsg;
    l.replaceMsg = replaceMsg;
    l.addMsg = addMsg;
    l.authenticateMsg = authenticateMsg;
    l.copyMsg = copyMsg;
    l.releaseMsg = releaseMsg;
    l.freeString = freeString;
    kythost::setServerLibrary(l);
  }
  std::string run(const std::string& request) {
    KytAPIServerComm x;
    return x.executeRequest(HString(request), "test").std();
  }
  FakeLibraryScope library;
};

TEST_F(RecordedCallsTest, OptionWordsAndConversionsAreCheckedInOrderBeforeAnyCall) {
  const std::string badRel = quoted("relWKS");
  const struct {
    const char* name;
    std::string request;
    std::string reply;
  } cases[] = {
      {"lock word in lower case", "GETMESSAGE REPAIR M1 lock" + kAudit,
       "509 \"KYT0559E: The lock option lock is not valid.\""},
      {"replace with another route word",
       "REPLACEMESSAGE 1 B " + rel("") + " () A C T MAYBE" + kAudit,
       "508 \"KYT0558E: The route option MAYBE is not valid.\""},
      {"authentication mode", "AUTHENTICATEMESSAGE 1 AUTH",
       "508 \"KYT0562E: The authentication mode AUTH is not valid.\""},
      {"put checks related data first",
       "PUTMESSAGE REPAIR B " + badRel + " () A C T MAYBE" + kAudit,
       "506 \"KYT0556E: The related data of the message are not valid.\""},
      {"put checks envelopes before the route word",
       "PUTMESSAGE REPAIR B " + rel("") + " (" + quoted(":ZANTO:envOdd") + ") A C T MAYBE" + kAudit,
       "504 \"KYT0554E: The envelope type envOdd is not valid.\""},
      {"add checks the route word first",
       "ADDMESSAGE 1 REPAIR B " + badRel + " () A C T MAYBE" + kAudit,
       "508 \"KYT0558E: The route option MAYBE is not valid.\""},
      {"print mode", "PRINTMESSAGE MESSAGE PRINT1 REPAIR M1 ()" + kAudit,
       "502 \"KYT0552E: The print mode MESSAGE is not valid.\""},
  };
  for (const auto& c : cases) {
    rec() = Recorded();
    std::string reply = run(c.request);
    EXPECT_EQ(reply, c.reply) << c.name;
    EXPECT_TRUE(rec().calls.empty()) << c.name;
    EXPECT_TRUE(clientReads("GETMESSAGE", reply)) << c.name;
  }
}

TEST_F(RecordedCallsTest, WhatTheLibraryIsGiven) {
  std::string reply = run("PUTMESSAGE ABCDEFGHIJKL B " + rel("") +
                          " () APPLICATION9 CAT TYPE ROUTE (P D F C) extra");
  ASSERT_TRUE(clientReads("PUTMESSAGE", reply));
  EXPECT_EQ(reply, "0 (FIRST THIRD) NEWID") << "only the slots that hold a name";
  EXPECT_EQ(rec().function, "ABCDEFGH");
  EXPECT_EQ(rec().route, 1);
  EXPECT_EQ(std::string(rec().type.application, 8), "APPLICAT");
  EXPECT_EQ(rec().auditTexts[0] + rec().auditTexts[3], "PC");

  rec() = Recorded();
  rec().telex = rec().link = true;
  reply = run("GETMESSAGE REPAIR " + std::string(50, 'm') + " NOLOCK (P D F C)");
  ASSERT_TRUE(clientReads("GETMESSAGE", reply));
  KytAPITree t = parsedReply(reply);
  EXPECT_EQ(rec().messageId, std::string(42, 'm'));
  EXPECT_EQ(rec().lock, 0);
  ASSERT_EQ(countAt(t, {4}), 2u);
  EXPECT_EQ(itemAt(t, {4, 1}).substr(0, 15), ":ZANTO:envTelex") << "telex first";
  EXPECT_EQ(itemAt(t, {4, 2}), ":ZANTO:envPexil" + S + ":IAM:BANK" + S);
  EXPECT_EQ(itemAt(t, {5}), "4000000000") << "tokens are unsigned";
  EXPECT_EQ(rec().freed, 1);

  rec() = Recorded();
  reply = run("REPLACEMESSAGE 4000000000 NEW " + rel(":MOK:X" + S) + " () A C T NOROUTE (P D F C)");
  EXPECT_EQ(reply, "0 (FIRST THIRD)");
  EXPECT_EQ(rec().calls, (std::vector<std::string>{"getMsgData", "replaceMsg"}));
  EXPECT_EQ(rec().token, 4000000000u) << "tokens above the signed range are read whole";
  EXPECT_EQ(rec().freed, 1) << "the body that was read goes back";

  rec() = Recorded();
  EXPECT_EQ(run("AUTHENTICATEMESSAGE 7 MARKASFAILED"), "0 4294967295 ()");
  EXPECT_EQ(rec().mode, 0);

  rec() = Recorded();
  EXPECT_EQ(run("PRINTMESSAGE QUEUE LONGQUEUENAME REPAIR M1 ()" + kAudit), "116 \"\"");
  EXPECT_EQ(rec().printQueue, "LONGQUEU");
  EXPECT_EQ(rec().calls, (std::vector<std::string>{"getMsg", "copyMsg", "releaseMsg"}))
      << "the lock taken for the print is given back";
  EXPECT_EQ(rec().token, 4000000000u);
  EXPECT_EQ(rec().freed, 1);

  rec() = Recorded();
  EXPECT_EQ(run("GETNEWMESSAGE and more"), "131 \"\"") << "extra items are ignored";
}

} // namespace
