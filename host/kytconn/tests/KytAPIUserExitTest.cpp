// The server user exit object over a fake transport: the request, the reply and its errors,
// the setters that empty the output, copying, and the announcements without a notify function.
#include "ApiValues.h"

#include <testkit/CommFixture.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUserExit.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPITrace.h>

#include <gtest/gtest.h>

#include <memory>

using namespace kytconn_test;

namespace {

class UserExitTest : public AttachedServerTest {};

TEST_F(UserExitTest, ExecuteSendsTheThreeTextsAndTheReplySetsTheOutput) {
  fake_.reply = "0 \"BANKBEBB, Brussels\" beyond";
  KytAPIUserExit exit(server_.get(), "CORRLOOKUP", "kytcust");
  EXPECT_EQ(exit.executed(), 0);
  exit.setInputData("BANKBEBBXXX with blank");
  exit.execute();
  EXPECT_EQ(exit.outputData().std(), "BANKBEBB, Brussels");
  EXPECT_EQ(exit.executed(), 1);
  EXPECT_EQ(
      requests(),
      (std::vector<std::string>{"EXECUTEUSEREXIT CORRLOOKUP kytcust \"BANKBEBBXXX with blank\""}));

  // An empty input goes as an empty word; blanks count as set.
  KytAPIUserExit blanks(server_.get(), " ", " ");
  blanks.execute();
  EXPECT_EQ(blanks.executed(), 1);
  EXPECT_EQ(requests().back(), "EXECUTEUSEREXIT \" \" \" \" \"\"");
}

TEST_F(UserExitTest, Errors) {
  KytAPIUserExit exit(server_.get(), "X1", "lib");
  KytAPIUserExitError e = raised<KytAPIUserExitError>([&] { exit.outputData(); });
  EXPECT_EQ(e.errorId(), KytAPIUserExitError::OutpExecuteErr);
  EXPECT_EQ(e.serverRC(), 0);
  EXPECT_EQ(e.serverText().std(), "no text available");
  EXPECT_STREQ(e.errorCodeGroup(), "KYTApiUserExitServices");

  for (auto set :
       {+[](KytAPIUserExit& x) { x.setId(""); }, +[](KytAPIUserExit& x) { x.setUserLib(""); }}) {
    KytAPIUserExit unset(server_.get(), "X1", "lib");
    set(unset);
    e = raised<KytAPIUserExitError>([&] { unset.execute(); });
    EXPECT_EQ(e.errorId(), KytAPIUserExitError::ExecuteSetErr);
    EXPECT_EQ(e.serverText().std(), "no text available");
    EXPECT_EQ(unset.executed(), 0);
  }
  EXPECT_TRUE(requests().empty());

  fake_.reply = "0 first";
  exit.execute();
  EXPECT_EQ(exit.outputData().std(), "first");
  fake_.reply = "4 \"Exit not found\"";
  exit.execute();
  e = raised<KytAPIUserExitError>([&] { exit.executed(); });
  EXPECT_EQ(e.errorId(), KytAPIUserExitError::ExecuteRCErr);
  EXPECT_EQ(e.serverRC(), 4);
  EXPECT_EQ(e.serverText().std(), "Exit not found");
  EXPECT_EQ(exit.executed(), 1);
  EXPECT_EQ(exit.outputData().std(), "first"); // kept

  fake_.reply = "0";
  exit.execute();
  EXPECT_THROW(exit.outputData(), KytAPINoTreeMatch);
  EXPECT_EQ(exit.outputData().std(), "first");
}

// A setter empties the output and announces it after its own attribute; executed stays 1.
TEST_F(UserExitTest, SettersEmptyTheOutput) {
  inFreshProcess([&] {
    ASSERT_EQ(KytAPIExecuteNotifier::isDefault(), 1);
    fake_.reply = "0 out";
    KytAPIUserExit exit(server_.get(), "X1", "lib");
    Recorder recorder;
    exit.addObserver(recorder);
    exit.initializePart();
    exit.execute();
    EXPECT_EQ(exit.executed(), 1);
    exit.setId("X2");
    EXPECT_EQ(exit.executed(), 1);
    EXPECT_EQ(exit.outputData().std(), "");
    EXPECT_EQ(exit.id().std(), "X2");
    EXPECT_EQ(recorder.ids,
              (std::vector<std::string>{"KytAPIUserExit::readyId", "KytAPIUserExit::outputData",
                                        "KytAPIUserExit::executed", "KytAPIUserExit::id",
                                        "KytAPIUserExit::outputData"}));
  });
}

TEST_F(UserExitTest, ASetterRaisesTheErrorOfThePendingExecute) {
  fake_.reply = "16 refused";
  KytAPIUserExit exit(server_.get(), "X1", "lib");
  exit.execute();
  EXPECT_EQ(raised<KytAPIUserExitError>([&] { exit.setInputData("next"); }).serverRC(), 16);
  EXPECT_EQ(exit.inputData().std(), ""); // the setter stopped before storing
}

TEST_F(UserExitTest, CopiesKeepTheInputOnly) {
  fake_.reply = "0 out";
  KytAPIUserExit source(server_.get(), "X1", "lib");
  source.setInputData("in");
  source.execute();
  source.executed();
  KytAPIUserExit target(server_.get(), "", "");
  target = source;
  EXPECT_EQ(target.id().std(), "X1");
  EXPECT_EQ(target.userLib().std(), "lib");
  EXPECT_EQ(target.inputData().std(), "in");
  EXPECT_EQ(target.executed(), 0);
  EXPECT_EQ(raised<KytAPIUserExitError>([&] { target.outputData(); }).errorId(),
            KytAPIUserExitError::OutpExecuteErr);
  KytAPIUserExit copy(source);
  EXPECT_NE(copy.asString(), source.asString());
  EXPECT_EQ(copy.executed(), 0);
}

TEST_F(UserExitTest, TracesNameTheObject) {
  fake_.reply = "0 out";
  KytAPIUserExit exit(server_.get(), "X1", "lib");
  std::string name = exit.asString().std();
  EXPECT_EQ(name.rfind("KytAPIUserExit_", 0), 0u);
  TraceCapture trace({KytAPITrace::Develope, KytAPITrace::APIAction});
  exit.executed();
  exit.execute();
  exit.outputData();
  std::string all = trace.joined();
  EXPECT_NE(all.find("(?) " + name + "::executed()"), std::string::npos) << all;
  EXPECT_EQ(all.find("(.) " + name + "::executed()"), std::string::npos) << all;
  EXPECT_NE(all.find("(.) " + name + "::execute()"), std::string::npos) << all;
  EXPECT_NE(all.find("User exit started: X1"), std::string::npos) << all;
  EXPECT_NE(all.find("User exit done: X1 out"), std::string::npos) << all;
}

} // namespace
