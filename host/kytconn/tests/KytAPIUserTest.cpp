// The user object over a fake transport: the sign-on request and its scrambled passwords, the
// sign-on, sign-off and function list replies, every error of the class, the signed-on state
// through pending requests, announcements, and traces without passwords.
#include "ApiValues.h"

#include <testkit/CommFixture.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIPasswordScramble.h>
#include <kytcore/KytAPITrace.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace kytconn_test;

namespace {

constexpr char key1 = 0x37;
constexpr char key2 = static_cast<char>(0xC4);

const char* const signOnReply =
    "0 SAMPBEBBXXX \"Sample Operator\" ENGLISH ((FIN ((CAT1 (MT101 MT103)) (CAT2 (MT202)))) (SWIFT "
    "((CAT9 (MT950)))))";
const char* const functionsReply =
    "0 ((REPAIR 12 \"Repair of messages\" \"\" (Display Edit) ((0 \"Message type\" (EQ NE)) (1 "
    "Reference ())) (PRINT1)) "
    "(VERIFY -1 Verification second () () ())) (PRINT1 LISTING) (REPAIR VERIFY)";

// Replies by verb (the first word of the request); the connect hands out the two key bytes.
class UserTest : public AttachedServerTest {
protected:
  void SetUp() override {
    fake_.script = [this](SPPA* sppa, DBD* dbd, EI_A* eia) -> uint32_t {
      if (sppa->primitive == KYTT_CONNECT_REQUEST) {
        sppa->asl_correlation[1] = static_cast<uint8_t>(key1);
        sppa->asl_correlation[2] = static_cast<uint8_t>(key2);
      }
      if (dbd == nullptr) return 0;
      std::string request(dbd->data, dbd->data_length);
      std::string verb = request.substr(0, request.find(' '));
      if (failing_ == verb) {
        FakeTransport::fail(eia, 14, 8, "link down");
        return 8;
      }
      if (emptyStatus_ == verb) {
        // The envelope of an empty status PDU; the descriptor keeps the request.
        static uint8_t envelope[1024];
        std::memset(envelope, 0, sizeof envelope);
        sppa->pdu_envelope = envelope;
        return 0;
      }
      auto found = replies_.find(verb);
      FakeTransport::setReply(*dbd, found == replies_.end() ? "0" : found->second);
      return 0;
    };
    attachServer();
    replies_["SIGNON"] = signOnReply;
    replies_["GETFUNCTIONLIST"] = functionsReply;
  }
  void signOn(KytAPIUser& user) {
    user.signOnId("USER1", "Secret99", "");
    ASSERT_EQ(user.signedOn(), 1);
  }

  std::map<std::string, std::string> replies_;
  std::string failing_;
  std::string emptyStatus_;
};

TEST_F(UserTest, SignOnSendsScrambledPasswordsAndStoresTheReply) {
  KytAPIUser user(server_.get());
  EXPECT_EQ(user.asString().std().rfind("KytAPIUser_", 0), 0u);
  user.signOnId("USER1", "Secret99", "");
  EXPECT_EQ(user.signedOn(), 1);
  user.signOff();
  EXPECT_EQ(user.signedOn(), 0);
  user.signOn("Secret99", "NewPass1");
  EXPECT_EQ(user.signedOn(), 1);

  std::vector<std::string> sent = requests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], "SIGNON USER1 " + encrypt("Secret99", key1, key2).std() + " ()");
  EXPECT_EQ(sent[1], "SIGNOFF");
  EXPECT_EQ(sent[2], "SIGNON USER1 " + encrypt("Secret99", key1, key2).std() + " (" +
                         encrypt("NewPass1", key1, key2).std() + ")");
  // The server can take the scramble back with the same key bytes.
  std::string scrambled = sent[2].substr(13, sent[2].find(' ', 13) - 13);
  EXPECT_EQ(decrypt(HString(scrambled), key1, key2).std(), "Secret99");

  EXPECT_EQ(user.origin().std(), "SAMPBEBBXXX");
  EXPECT_EQ(user.name().std(), "Sample Operator");
  EXPECT_EQ(user.language().std(), "ENGLISH");
  EXPECT_EQ(user.id().std(), "USER1");
  const KytAPIListOfMsgTypeAppEntries& types = user.messageTypes();
  ASSERT_EQ(types.numberOfElements(), 2u);
  const KytAPIMsgTypeAppEntry& fin = *types.begin();
  EXPECT_EQ(fin.application().std(), "FIN");
  ASSERT_EQ(fin.categories().numberOfElements(), 2u);
  EXPECT_EQ(fin.categories().begin()->category().std(), "CAT1");
  EXPECT_EQ(words(fin.categories().begin()->types()), (std::vector<std::string>{"MT101", "MT103"}));
}

TEST_F(UserTest, SignOnReplyVariants) {
  struct Case {
    const char* reply;
    const char* userId;
    std::size_t applications;
  } cases[] = {
      {"0 ORIG NAME LANG ()", "USER1", 0},             // empty message types
      {"0 ORIG NAME LANG () HOSTUSER", "HOSTUSER", 0}, // the host's form of the user ID
      {"0 ORIG NAME LANG ((A ((C (T))))) HOSTUSER more", "HOSTUSER", 1}, // further items ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    replies_["SIGNON"] = c.reply;
    KytAPIUser user(server_.get());
    signOn(user);
    EXPECT_EQ(user.name().std(), "NAME");
    EXPECT_EQ(user.messageTypes().numberOfElements(), c.applications);
    EXPECT_EQ(user.id().std(), c.userId);
    user.signOff();
    EXPECT_EQ(user.signedOn(), 0);
  }
}

// Every precondition error of the class, each with rc 0 and "no text available"; nothing is sent.
TEST_F(UserTest, PreconditionErrors) {
  KytAPIUser fresh(server_.get());
  KytAPIUser signedOnUser(server_.get());
  struct Case {
    const char* what;
    unsigned long id;
    std::function<void()> call;
  } notSignedOn[] = {
      {"sign-on without user ID", KytAPIUserError::SignOnIDErr, [&] { fresh.signOn("pw", ""); }},
      {"sign-off", KytAPIUserError::SignOffSignedErr, [&] { fresh.signOff(); }},
      {"name", KytAPIUserError::NameSignOnErr, [&] { fresh.name(); }},
      {"language", KytAPIUserError::LangSignOnErr, [&] { fresh.language(); }},
      {"message types", KytAPIUserError::MsgTSignOnErr, [&] { fresh.messageTypes(); }},
      {"origin", KytAPIUserError::OrigSignOnErr, [&] { fresh.origin(); }},
      {"functions", KytAPIUserError::FuncRetrieveErr, [&] { fresh.functions(); }},
      {"print queues", KytAPIUserError::FuncRetrieveErr, [&] { fresh.printQueues(); }},
      {"move-to queues", KytAPIUserError::FuncRetrieveErr, [&] { fresh.moveToQueues(); }},
      {"retrieval", KytAPIUserError::RetrieveSignedErr, [&] { fresh.retrieveFunctions(); }},
  };
  for (const Case& c : notSignedOn) {
    SCOPED_TRACE(c.what);
    KytAPIUserError e = raised<KytAPIUserError>(c.call);
    EXPECT_EQ(e.errorId(), c.id);
    EXPECT_EQ(e.serverRC(), 0);
    EXPECT_EQ(e.serverText().std(), "no text available");
    EXPECT_STREQ(e.errorCodeGroup(), "KYTApiUserServices");
  }
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(fresh.retrieved(), 0);

  signOn(signedOnUser);
  std::size_t sent = requests().size();
  EXPECT_EQ(raised<KytAPIUserError>([&] { signedOnUser.signOn("pw", ""); }).errorId(),
            KytAPIUserError::SignOnSignedErr);
  // signOnId goes through setId first, which refuses, so the sign-on's own check is not reached.
  KytAPIUserError setId =
      raised<KytAPIUserError>([&] { signedOnUser.signOnId("OTHER", "pw", ""); });
  EXPECT_EQ(setId.errorId(), KytAPIUserError::SetIDErr);
  EXPECT_NE(lastText(setId).find("USER1"), std::string::npos) << lastText(setId);
  EXPECT_EQ(signedOnUser.id().std(), "USER1");
  EXPECT_EQ(requests().size(), sent);
  signedOnUser.signOff();
}

TEST_F(UserTest, CreateFailsWhenNoInstanceNumberIsFree) {
  KytAPIUser first(server_.get());
  KytAPIUser::iNumbers.setCapacity(KytAPIUser::iNumbers.iCounters.numberOfElements());
  KytAPIUserError e = raised<KytAPIUserError>([&] { KytAPIUser none(server_.get()); });
  KytAPIUser::iNumbers.setCapacity(UINT32_MAX);
  EXPECT_EQ(e.errorId(), KytAPIUserError::CreateFailure);
  EXPECT_EQ(e.serverRC(), 0);
}

TEST_F(UserTest, EmptyStatusAnswerToASignOnIsAFailedTransferWithoutTheRequest) {
  TraceCapture traces({KytAPITrace::APIStream, KytAPITrace::APIObject, KytAPITrace::APIAction,
                       KytAPITrace::APIExec, KytAPITrace::Develope});
  KytAPIUser user(server_.get());
  emptyStatus_ = "SIGNON";
  user.signOnId("USER1", "Secret99", "");
  unsigned long errorId = 0;
  std::string texts;
  try {
    user.signedOn();
    ADD_FAILURE() << "nothing raised";
  } catch (const KytAPICommError& e) {
    errorId = e.errorId();
    for (std::size_t i = 0; i < e.textCount(); ++i) texts += std::string(e.text(i)) + "\n";
  }
  EXPECT_EQ(errorId, KytAPICommError::RCErrUK);
  const std::string scrambled = encrypt("Secret99", key1, key2).std();
  EXPECT_NE(texts.find("empty status PDU"), std::string::npos) << texts;
  for (const std::string& shown : {texts, traces.joined()}) {
    EXPECT_EQ(shown.find(scrambled), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Secret99"), std::string::npos) << shown;
  }
  EXPECT_EQ(server_->signedOn(), 0);
  // The connection refuses further requests until it is connected again.
  emptyStatus_.clear();
  user.signOnId("USER1", "Secret99", "");
  EXPECT_EQ(raisedId([&] { user.signedOn(); }), KytAPICommError::CommStateErr);
}

TEST_F(UserTest, RefusedSignOnKeepsThePreviousAttributes) {
  KytAPIUser user(server_.get());
  signOn(user);
  user.signOff();
  ASSERT_EQ(user.signedOn(), 0);
  EXPECT_EQ(raised<KytAPIUserError>([&] { user.name(); }).errorId(),
            KytAPIUserError::NameSignOnErr);

  replies_["SIGNON"] = "12 \"Password not valid\"";
  user.signOn("wrong", "");
  KytAPIUserError e = raised<KytAPIUserError>([&] { user.signedOn(); });
  EXPECT_EQ(e.errorId(), KytAPIUserError::SignOnRCErr);
  EXPECT_EQ(e.serverRC(), 12);
  EXPECT_EQ(e.serverText().std(), "Password not valid");
  EXPECT_NE(lastText(e).find("12"), std::string::npos);
  EXPECT_EQ(lastText(e).find("wrong"), std::string::npos);
  EXPECT_EQ(server_->signedOn(), 0);

  replies_["SIGNON"] = "0 only two";
  user.signOn("pw", "");
  EXPECT_THROW(user.signedOn(), KytAPINoTreeMatch);
  EXPECT_EQ(server_->signedOn(), 0);

  replies_["SIGNON"] = signOnReply;
  signOn(user);
  EXPECT_EQ(user.name().std(), "Sample Operator");
  user.signOff();
}

TEST_F(UserTest, SignOffRefusalsAndForcedDetach) {
  KytAPIUser user(server_.get());
  signOn(user);
  replies_["SIGNOFF"] = "20 \"Messages still locked\"";
  user.signOff();
  KytAPIUserError e = raised<KytAPIUserError>([&] { user.signedOn(); });
  EXPECT_EQ(e.errorId(), KytAPIUserError::SignOffRCErr);
  EXPECT_EQ(e.serverRC(), 20);
  EXPECT_EQ(e.serverText().std(), "Messages still locked");
  EXPECT_EQ(server_->signedOn(), 1);

  replies_["SIGNOFF"] = "abc";
  user.signOff();
  EXPECT_THROW(user.signedOn(), KytAPINoTreeMatch);
  EXPECT_EQ(server_->signedOn(), 1);

  // A failed transfer with force-detach off: the error passes, the session stays.
  failing_ = "SIGNOFF";
  user.signOff();
  EXPECT_EQ(raisedId([&] { user.signedOn(); }), KytAPICommError::RCErrLE);
  EXPECT_EQ(server_->signedOn(), 1);
  EXPECT_NO_THROW(EXPECT_EQ(user.signedOn(), 1)); // consumed: not raised again as a refusal
  failing_.clear();

  // The connection refuses requests until it is connected again.
  server_->setForceDetach(1);
  server_->detach();
  server_->attach();
  ASSERT_EQ(server_->attached(), 1);
  replies_["SIGNOFF"] = "20 \"Messages still locked\"";
  {
    TraceCapture trace({KytAPITrace::APIAction});
    user.signOff();
    EXPECT_NO_THROW(EXPECT_EQ(user.signedOn(), 0));
    EXPECT_NE(trace.joined().find("forced"), std::string::npos) << trace.joined();
  }
  EXPECT_EQ(server_->signedOn(), 0);

  // Forced, a failed transfer ends the session too.
  signOn(user);
  failing_ = "SIGNOFF";
  user.signOff();
  EXPECT_NO_THROW(EXPECT_EQ(user.signedOn(), 0));
}

TEST_F(UserTest, FunctionRetrieval) {
  KytAPIUser user(server_.get());
  signOn(user);
  user.retrieveFunctions();
  EXPECT_EQ(user.retrieved(), 1);
  const KytAPIListOfFunctionEntries& functions = user.functions();
  ASSERT_EQ(functions.numberOfElements(), 2u);
  const KytAPIFunctionListEntry* repair = functions.locate("REPAIR");
  const KytAPIFunctionListEntry* verify = functions.locate("VERIFY");
  ASSERT_NE(repair, nullptr);
  ASSERT_NE(verify, nullptr);
  EXPECT_EQ(repair->msgCount(), 12u);
  EXPECT_EQ(repair->info1().std(), "Repair of messages");
  EXPECT_EQ(repair->info2().std(), "");
  EXPECT_EQ(words(repair->properties()), (std::vector<std::string>{"Display", "Edit"}));
  EXPECT_EQ(words(repair->printQueues()), (std::vector<std::string>{"PRINT1"}));
  ASSERT_EQ(repair->keys().numberOfElements(), 2u);
  const KytAPIKeyField* type = repair->keys().locate("0");
  const KytAPIKeyField* reference = repair->keys().locate("1");
  ASSERT_NE(type, nullptr);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(type->info().std(), "Message type");
  EXPECT_EQ(words(type->operators()), (std::vector<std::string>{"EQ", "NE"}));
  EXPECT_TRUE(reference->operators().isEmpty());
  EXPECT_EQ(verify->msgCount(), 4294967295u); // "-1" through strtoul
  EXPECT_TRUE(verify->keys().isEmpty());
  EXPECT_EQ(words(user.printQueues()), (std::vector<std::string>{"LISTING", "PRINT1"}));
  EXPECT_EQ(words(user.moveToQueues()), (std::vector<std::string>{"REPAIR", "VERIFY"}));

  // A refusal leaves the previous lists; an empty reply (with an item beyond the grammar) replaces
  // them.
  replies_["GETFUNCTIONLIST"] = "8 \"Function table locked\"";
  user.retrieveFunctions();
  KytAPIUserError e = raised<KytAPIUserError>([&] { user.functions(); });
  EXPECT_EQ(e.errorId(), KytAPIUserError::RetrieveRCErr);
  EXPECT_EQ(e.serverRC(), 8);
  EXPECT_EQ(e.serverText().std(), "Function table locked");
  EXPECT_EQ(user.functions().numberOfElements(), 2u);
  replies_["GETFUNCTIONLIST"] = "0 () abc";
  user.retrieveFunctions();
  EXPECT_THROW(user.retrieved(), KytAPINoTreeMatch);
  EXPECT_EQ(user.functions().numberOfElements(), 2u);
  replies_["GETFUNCTIONLIST"] = "0 () () () extra";
  user.retrieveFunctions();
  EXPECT_TRUE(user.functions().isEmpty());
  EXPECT_TRUE(user.printQueues().isEmpty());
  EXPECT_TRUE(user.moveToQueues().isEmpty());
  EXPECT_EQ(user.retrieved(), 1);

  // Sign-off leaves the retrieval as it is.
  user.signOff();
  EXPECT_EQ(user.signedOn(), 0);
  EXPECT_EQ(user.retrieved(), 1);
  EXPECT_NO_THROW(user.functions());
}

TEST_F(UserTest, MessageCountsReadAsUnsigned32Bits) {
  struct Case {
    const char* count;
    uint32_t expected;
  };
  const Case cases[] = {{"4294967296", 4294967295u},
                        {"99999999999", 4294967295u},
                        {"-4294967296", 4294967295u},
                        {"-4294967295", 1u},
                        {"4294967295", 4294967295u}};
  KytAPIUser user(server_.get());
  signOn(user);
  for (const Case& c : cases) {
    replies_["GETFUNCTIONLIST"] =
        std::string("0 ((REPAIR ") + c.count + " \"\" \"\" () () ())) () ()";
    user.retrieveFunctions();
    const KytAPIFunctionListEntry* repair = user.functions().locate("REPAIR");
    ASSERT_NE(repair, nullptr) << c.count;
    EXPECT_EQ(repair->msgCount(), c.expected) << c.count;
  }
}

TEST_F(UserTest, RetrievingTwiceProcessesTheFirstReplyBeforeSendingAgain) {
  KytAPIUser user(server_.get());
  signOn(user);
  replies_["GETFUNCTIONLIST"] = "8 \"first refused\"";
  user.retrieveFunctions();
  server_->clientComm()->wait("test");
  replies_["GETFUNCTIONLIST"] = functionsReply;
  std::size_t sent = requests().size();
  EXPECT_EQ(raised<KytAPIUserError>([&] { user.retrieveFunctions(); }).serverRC(), 8);
  EXPECT_EQ(requests().size(), sent);
  user.retrieveFunctions();
  EXPECT_EQ(user.functions().numberOfElements(), 2u);
  EXPECT_EQ(requests().size(), sent + 1);
}

TEST_F(UserTest, ACommunicationErrorAtSignOnLeavesTheUserSignedOff) {
  failing_ = "SIGNON";
  KytAPIUser user(server_.get());
  user.signOnId("USER1", "pw", "");
  EXPECT_EQ(raisedId([&] { user.signedOn(); }), KytAPICommError::RCErrLE);
  EXPECT_EQ(server_->signedOn(), 0);
}

TEST_F(UserTest, DestroyingASignedOnUserSignsOffAndWaits) {
  auto user = std::make_unique<KytAPIUser>(server_.get());
  signOn(*user);
  user->retrieveFunctions();
  EXPECT_NO_THROW(user.reset());
  EXPECT_EQ(server_->signedOn(), 0);
  EXPECT_EQ(requests().back(), "SIGNOFF");
  EXPECT_EQ(requests().size(), 3u);

  // A refused sign-off does not leave the destructor.
  user = std::make_unique<KytAPIUser>(server_.get());
  signOn(*user);
  replies_["SIGNOFF"] = "20 refused";
  EXPECT_NO_THROW(user.reset());
}

TEST_F(UserTest, AssignmentKeepsTheServerOnly) {
  KytAPIUser source(server_.get());
  signOn(source);
  source.retrieveFunctions();
  KytAPIUser target(server_.get());
  target = source;
  EXPECT_EQ(target.retrieved(), 0);
  EXPECT_EQ(raised<KytAPIUserError>([&] { target.functions(); }).errorId(),
            KytAPIUserError::FuncRetrieveErr);
  EXPECT_EQ(source.retrieved(), 1); // the pending reply stayed with the source
  KytAPIUser copy(source);
  EXPECT_NE(copy.asString(), source.asString());
  EXPECT_EQ(copy.retrieved(), 0);
  EXPECT_EQ(copy.server(), server_.get());
  source.signOff();
  source.signedOn();
}

TEST_F(UserTest, WithoutANotifyFunctionTheHandlersAnnounceTheirAttributes) {
  inFreshProcess([&] {
    ASSERT_EQ(KytAPIExecuteNotifier::isDefault(), 1);
    KytAPIUser user(server_.get());
    Recorder recorder;
    user.addObserver(recorder);
    user.initializePart();
    signOn(user);
    user.retrieveFunctions();
    user.retrieved();
    user.signOff();
    user.signedOn();
    EXPECT_EQ(recorder.ids,
              (std::vector<std::string>{
                  "KytAPIUser::readyId", "KytAPIUser::origin", "KytAPIUser::name",
                  "KytAPIUser::language", "KytAPIUser::messageTypes", "KytAPIUser::functions",
                  "KytAPIUser::printQueues", "KytAPIUser::moveToQueues", "KytAPIUser::retrieved"}));
  });
}

TEST_F(UserTest, WithANotifyFunctionTheRequestsIdentifiersArriveInTextOrder) {
  KytAPIExecuteNotifier::setNotifyFn(&Mailbox::post);
  Mailbox::instance().drain();
  KytAPIUser user(server_.get());
  user.signOnId("USER1", "pw", "");
  std::vector<std::string> ids;
  for (int i = 0; i < 4; ++i) ids.emplace_back(Mailbox::instance().take().identifier);
  EXPECT_EQ(ids, (std::vector<std::string>{"KytAPIUser::language", "KytAPIUser::messageTypes",
                                           "KytAPIUser::name", "KytAPIUser::origin"}));
  EXPECT_EQ(user.signedOn(), 1);
  user.retrieveFunctions();
  ids.clear();
  for (int i = 0; i < 4; ++i) ids.emplace_back(Mailbox::instance().take().identifier);
  EXPECT_EQ(ids, (std::vector<std::string>{"KytAPIUser::functions", "KytAPIUser::moveToQueues",
                                           "KytAPIUser::printQueues", "KytAPIUser::retrieved"}));
  EXPECT_EQ(user.retrieved(), 1);
  user.signOff();
  user.signedOn();
  Mailbox::instance().drain();
}

// Passwords, clear or scrambled, reach no trace record; the masks stand in their place.
TEST_F(UserTest, NoPasswordInAnyTrace) {
  std::string all;
  {
    TraceCapture trace({KytAPITrace::Develope, KytAPITrace::APIAction, KytAPITrace::APIObject,
                        KytAPITrace::APIStream, KytAPITrace::APIExec, KytAPITrace::APIEvent,
                        KytAPITrace::APIZanto});
    KytAPIUser user(server_.get());
    user.signOnId("USER1", "Secret99", "NewPass1");
    EXPECT_EQ(user.signedOn(), 1);
    user.signOff();
    user.signedOn();
    replies_["SIGNON"] = "12 refused";
    user.signOn("Secret99", "");
    EXPECT_THROW(user.signedOn(), KytAPIUserError);
    all = trace.joined();
  }
  EXPECT_NE(all.find("********"), std::string::npos) << all;
  for (const std::string& secret :
       {std::string("Secret99"), std::string("NewPass1"), encrypt("Secret99", key1, key2).std(),
        encrypt("NewPass1", key1, key2).std()})
    EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in\n" << all;
}

TEST_F(UserTest, SignedOnWaitsForAPendingSignOnOrSignOff) {
  // The transport holds the reply back until the test lets it go.
  std::mutex gate;
  gate.lock();
  auto script = fake_.script;
  fake_.script = [&gate, script](SPPA* sppa, DBD* dbd, EI_A* eia) -> uint32_t {
    if (dbd != nullptr) {
      gate.lock();
      gate.unlock();
    }
    return script(sppa, dbd, eia);
  };
  KytAPIUser user(server_.get());
  user.signOnId("USER1", "pw", "");
  EXPECT_EQ(server_->signedOn(), 0); // not yet collected
  gate.unlock();
  EXPECT_EQ(user.signedOn(), 1);
  user.signOff();
  EXPECT_EQ(user.signedOn(), 0);
}

} // namespace

// Each traced operation writes its entry record, and its exit record only when it returns.
TEST_F(UserTest, OperationTracesBracketACallThatReturns) {
  KytAPIUser user(server_.get());
  struct Case {
    const char* operation;
    std::function<void()> call;
    bool returns;
  } cases[] = {
      {"name", [&] { user.name(); }, false},
      {"setId", [&] { user.setId("USER1"); }, true},
      {"signOn", [&] { user.signOn("pw", ""); }, true},
      {"signedOn", [&] { user.signedOn(); }, true},
      {"signOn", [&] { user.signOn("pw", ""); }, false},
      {"language", [&] { user.language(); }, true},
      {"signOff", [&] { user.signOff(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    std::vector<std::string> records;
    {
      TraceCapture trace({KytAPITrace::Develope});
      try {
        c.call();
      } catch (const KytAPIUserError&) {
      }
      records = trace.all();
    }
    std::string entry = "(?) " + user.asString().std() + "::" + c.operation + "()";
    std::string exit = "(.) " + user.asString().std() + "::" + c.operation + "()";
    auto has = [&](const std::string& text) {
      for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].find(text) != std::string::npos) return static_cast<long>(i);
      return -1L;
    };
    ASSERT_GE(has(entry), 0);
    if (c.returns)
      EXPECT_GT(has(exit), has(entry));
    else
      EXPECT_EQ(has(exit), -1);
  }
  user.signedOn();
}
