// The request cycle of the host objects, through a small host class built on the frame the way
// the user, user exit and list objects are: one verb, its reply handler, a closing verb, and an
// output attribute with its completion flag. The connection runs over a fake transport.
#include "ApiValues.h"

#include <testkit/CommFixture.h>

#include <kytconn/KytAPIHostIds.h>
#include <kytconn/KytAPIHostObject.h>
#include <kytconn/KytAPIServer.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPITrace.h>

#include <gtest/gtest.h>

#include <memory>

using namespace kytconn_test;

namespace {

// The identifiers the verb table announces for the user exit verb.
const char* const outputDataId = KytAPIHostIds::userExitOutputData;
const char* const executedId = KytAPIHostIds::userExitExecuted;
const char readyId[] = "KytTestExit::readyId";

KytAPIInstanceNumbers testNumbers;
const KytAPIHostClass testClass{"KytTestExit", readyId, KytAPIHostArea::userExit,
                                KytAPIUserExitError::OutpExecuteErr, &testNumbers};

class TestExit : public KytAPIHostObject {
public:
  using KytAPIHostObject::Closing;
  explicit TestExit(KytAPIServer* server, const HString& input = "IN")
      : KytAPIHostObject(testClass, server) {
    input_ = input;
    joinNotifier();
  }
  TestExit(const TestExit& other) : KytAPIHostObject(other) {
    *this = other;
    joinNotifier();
  }
  TestExit& operator=(const TestExit& other) {
    KytAPIHostObject::operator=(other);
    input_ = other.input_;
    output_ = HString();
    executed_ = executePending_ = releasePending_ = 0;
    return *this;
  }
  ~TestExit() override {
    leaveNotifier();
    try {
      collect();
    } catch (...) {
    }
  }

  TestExit& execute() {
    traceEntry("execute");
    collect();
    traceAction(KytAPITrace::UserExitExecS, {input_, asString()});
    if (input_.isEmpty()) raise(KytAPIUserExitError::ExecuteSetErr);
    send(KytAPIVerbId::executeUserExit, executePending_, {"EXIT01", "qor2lux", input_});
    traceExit("execute");
    return *this;
  }
  TestExit& release() {
    collect();
    send(KytAPIVerbId::releaseTemplate, releasePending_, {"TT1"}, true);
    return *this;
  }
  const HString& outputData() {
    traceEntry("outputData");
    getExecuteReply();
    if (executed_ == 0) raise(KytAPIUserExitError::OutpExecuteErr);
    traceExit("outputData");
    return output_;
  }
  int executed() {
    if (replyArrived(executePending_)) getExecuteReply();
    return executed_;
  }
  void getExecuteReply() {
    KytAPITree reply("");
    if (!takeReply(KytAPIVerbId::executeUserExit, executePending_, reply)) return;
    store(output_, item(reply, 2), outputDataId);
    traceAction(KytAPITrace::UserExitExecE, {item(reply, 2), asString()});
    store(executed_, 1, executedId);
  }
  Closing getReleaseReply() {
    KytAPITree reply("");
    Closing c = takeClosingReply(KytAPIVerbId::releaseTemplate, releasePending_, reply, true,
                                 "getReleaseReply");
    if (c != Closing::notPending) released = c;
    return c;
  }
  void collect() {
    getExecuteReply();
    getReleaseReply();
  }
  bool pending() const { return executePending_ != 0; }
  Closing released = Closing::notPending;

private:
  HString input_;
  HString output_;
  int executed_ = 0;
  int executePending_ = 0;
  int releasePending_ = 0;
};

class RequestCycle : public AttachedServerTest {};

TEST_F(RequestCycle, AReplySetsTheAttributesAndTheCompletionFlag) {
  fake_.reply = "0 \"the output\" extra items (are ignored)";
  TestExit exit(server_.get());
  EXPECT_EQ(exit.executed(), 0);
  EXPECT_EQ(raised<KytAPIUserExitError>([&] { exit.outputData(); }).errorId(),
            KytAPIUserExitError::OutpExecuteErr);
  exit.execute();
  EXPECT_EQ(exit.outputData().std(), "the output");
  EXPECT_EQ(exit.executed(), 1);
  EXPECT_EQ(requests(), (std::vector<std::string>{"EXECUTEUSEREXIT EXIT01 qor2lux IN"}));
  EXPECT_EQ(exit.requestId(), 0u); // collected
}

TEST_F(RequestCycle, ReturnCodesRaiseTheVerbsErrorWithCodeAndText) {
  struct Case {
    const char* reply;
    long rc;
    const char* serverText;
  } cases[] = {{"8", 8, "no text available"},
               {"-12 \"host says no\"", -12, "host says no"},
               {"4294967296 big", 2147483647, "big"}};
  TestExit exit(server_.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    fake_.reply = c.reply;
    exit.execute();
    KytAPIUserExitError e = raised<KytAPIUserExitError>([&] { exit.outputData(); });
    EXPECT_EQ(e.errorId(), KytAPIUserExitError::ExecuteRCErr);
    EXPECT_EQ(e.serverRC(), c.rc);
    EXPECT_EQ(e.serverText().std(), c.serverText);
    EXPECT_STREQ(e.errorCodeGroup(), "KYTApiUserExitServices");
    EXPECT_NE(std::string(e.text(e.textCount() - 1)).find(std::string(c.reply).substr(0, 2)),
              std::string::npos);
    EXPECT_EQ(exit.executed(), 0); // unchanged, and the reply is consumed
  }
}

TEST_F(RequestCycle, AMalformedReplyRaisesNoTreeMatchAndTheVerbCanBeSentAgain) {
  fake_.reply = "abc";
  TestExit exit(server_.get());
  exit.execute();
  EXPECT_THROW(exit.outputData(), KytAPINoTreeMatch);
  EXPECT_EQ(exit.executed(), 0);
  fake_.reply = "0 second";
  exit.execute();
  EXPECT_EQ(exit.outputData().std(), "second");
}

TEST_F(RequestCycle, AVerbCollectsThePendingReplyFirstAndSendsNothingWhenItFailed) {
  TestExit exit(server_.get());
  fake_.reply = "16 \"first failed\"";
  exit.execute();
  server_->clientComm()->wait("test"); // the worker has read the reply
  fake_.reply = "0 fine";
  EXPECT_EQ(raised<KytAPIUserExitError>([&] { exit.execute(); }).serverRC(), 16);
  EXPECT_EQ(requests().size(), 1u);
  exit.execute();
  EXPECT_EQ(exit.outputData().std(), "fine");
  EXPECT_EQ(requests().size(), 2u);
}

TEST_F(RequestCycle, PreconditionErrorsSendNothing) {
  TestExit exit(server_.get(), "");
  KytAPIUserExitError e = raised<KytAPIUserExitError>([&] { exit.execute(); });
  EXPECT_EQ(e.errorId(), KytAPIUserExitError::ExecuteSetErr);
  EXPECT_EQ(e.serverRC(), 0);
  EXPECT_EQ(e.serverText().std(), "no text available");
  EXPECT_FALSE(exit.pending());
  EXPECT_TRUE(requests().empty());
}

TEST_F(RequestCycle, ACommunicationErrorPassesUnchanged) {
  fake_.script = [](SPPA*, DBD* dbd, EI_A* eia) -> uint32_t {
    if (dbd == nullptr) return 0;
    FakeTransport::fail(eia, 14, 8, "link down");
    return 8;
  };
  TestExit exit(server_.get());
  exit.execute();
  EXPECT_EQ(raisedId([&] { exit.outputData(); }), KytAPICommError::RCErrLE);
  EXPECT_FALSE(exit.pending());
  EXPECT_EQ(exit.executed(), 0);
  // The connection refuses further requests until it is connected again.
  exit.execute();
  EXPECT_EQ(raisedId([&] { exit.outputData(); }), KytAPICommError::CommStateErr);
}

TEST_F(RequestCycle, AssignmentLeavesTheTargetIdleAndThePendingReplyWithTheSource) {
  fake_.reply = "0 out";
  TestExit source(server_.get(), "SRC");
  TestExit target(server_.get(), "TGT");
  source.execute();
  target = source;
  EXPECT_FALSE(target.pending());
  EXPECT_EQ(target.requestId(), 0u);
  EXPECT_EQ(target.executed(), 0);
  EXPECT_TRUE(source.pending());
  EXPECT_EQ(source.outputData().std(), "out");
  TestExit copy(source);
  EXPECT_EQ(copy.executed(), 0);
  EXPECT_NE(copy.asString(), source.asString());
}

TEST_F(RequestCycle, DestroyingAnObjectCollectsItsReplyAndNeverThrows) {
  fake_.reply = "12 \"refused\"";
  auto exit = std::make_unique<TestExit>(server_.get());
  exit->execute();
  EXPECT_NO_THROW(exit.reset());
  EXPECT_EQ(requests().size(), 1u);
}

TEST_F(RequestCycle, InstanceNumbersStartAtOneAndSkipNumbersInUse) {
  testNumbers.iCount0 = 0;
  auto first = std::make_unique<TestExit>(server_.get());
  TestExit second(server_.get());
  TestExit third(server_.get());
  EXPECT_EQ(first->asString().std(), "KytTestExit_1");
  EXPECT_EQ(third.asString().std(), "KytTestExit_3");
  first.reset();
  testNumbers.iCount0 = UINT32_MAX; // wraps to 1, which is free again
  TestExit again(server_.get());
  EXPECT_EQ(again.instanceNumber(), 1u);
  testNumbers.iCount0 = UINT32_MAX; // 1 is taken, and so are 2 and 3
  TestExit fourth(server_.get());
  EXPECT_EQ(fourth.instanceNumber(), 4u);
  testNumbers.setCapacity(4);
  EXPECT_EQ(raised<KytAPIUserExitError>([&] { TestExit none(server_.get()); }).errorId(),
            KytAPIUserExitError::OutpExecuteErr);
  testNumbers.setCapacity(UINT32_MAX);
}

TEST_F(RequestCycle, ClosingHandlersDropErrorsOnlyWhenForcedToDetach) {
  TestExit exit(server_.get());
  fake_.reply = "9 \"still locked\"";
  exit.release();
  EXPECT_EQ(raised<KytAPIUserExitError>([&] { exit.collect(); }).serverRC(), 9);
  fake_.reply = "zero";
  exit.release();
  EXPECT_THROW(exit.collect(), KytAPINoTreeMatch);

  server_->setForceDetach(1);
  struct Case {
    const char* reply;
    TestExit::Closing expected;
  } cases[] = {{"0", TestExit::Closing::regular},
               {"9 \"still locked\"", TestExit::Closing::forced},
               {"zero", TestExit::Closing::forced}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    fake_.reply = c.reply;
    exit.release();
    EXPECT_NO_THROW(exit.collect());
    EXPECT_EQ(exit.released, c.expected);
  }
  // A failed transfer is dropped too, and ends the state.
  fake_.script = [](SPPA*, DBD* dbd, EI_A* eia) -> uint32_t {
    if (dbd == nullptr) return 0;
    FakeTransport::fail(eia, 14, 9, "partner gone");
    return 9;
  };
  exit.release();
  EXPECT_NO_THROW(exit.collect());
  EXPECT_EQ(exit.released, TestExit::Closing::forced);
}

TEST_F(RequestCycle, WithoutANotifyFunctionTheReplyHandlerAnnouncesEachAttribute) {
  inFreshProcess([&] {
    ASSERT_EQ(KytAPIExecuteNotifier::isDefault(), 1);
    fake_.reply = "0 out";
    TestExit exit(server_.get());
    Recorder recorder;
    exit.addObserver(recorder);
    exit.initializePart();
    exit.execute();
    exit.outputData();
    EXPECT_EQ(recorder.ids, (std::vector<std::string>{readyId, outputDataId, executedId}));
  });
}

TEST_F(RequestCycle, WithANotifyFunctionTheNotifierDeliversAndTheHandlerOnlyAssigns) {
  KytAPIExecuteNotifier::setNotifyFn(&Mailbox::post);
  Mailbox::instance().drain();
  fake_.reply = "0 out";
  TestExit exit(server_.get());
  Recorder recorder;
  exit.addObserver(recorder);
  exit.initializePart();
  exit.execute();
  // The window thread's part: the two notifications in text order, then the getter collects.
  for (int i = 0; i < 2; ++i) {
    Mailbox::Event e = Mailbox::instance().take();
    EXPECT_EQ(KytAPIExecuteNotifier::notifyObserver(e.identifier, e.object), 1);
  }
  EXPECT_EQ(exit.outputData().std(), "out");
  EXPECT_EQ(recorder.ids, (std::vector<std::string>{readyId, executedId, outputDataId}));
}

TEST_F(RequestCycle, OperationAndActionTraces) {
  fake_.reply = "0 out";
  TestExit exit(server_.get());
  std::string name = exit.asString().std();
  {
    TraceCapture capture({KytAPITrace::Develope, KytAPITrace::APIAction});
    exit.execute();
    exit.outputData();
    std::string all = capture.joined();
    EXPECT_NE(all.find("(?) " + name + "::execute()"), std::string::npos) << all;
    EXPECT_NE(all.find("(.) " + name + "::execute()"), std::string::npos) << all;
    EXPECT_NE(all.find("(.) " + name + "::outputData()"), std::string::npos) << all;
  }
}

} // namespace
