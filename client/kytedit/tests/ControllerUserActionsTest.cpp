// The user's final action over a real processing object and a customer exit library: checked,
// mapped and offered to the completion exit by its group, the question that offers an
// alternative, and what reaches the desktop as messageProcessed.
#include "EditorWorkFixture.h"

#include <kytedit/KytMWTextViewControllerAccess.h>
#include <kytrulex/CustomerExitEntryPoint.h>

#include <testkit/CommFixture.h>
#include <testkit/ScopedEnv.h>
#include <testkit/StandInCustomerLibrary.h>
#include <testkit/WindowTest.h>

using namespace kytedit_test;

namespace {

using C = KytMWMessageProcessingController;

void releaseCustomerLibrary() {
  HString unused;
  customerUserExitEntryPoint("", unused, 1);
}

class ControllerUserActionsTest : public EditorWorkTest {
protected:
  ControllerUserActionsTest() { exitAnswers(1); }
  void SetUp() override { releaseCustomerLibrary(); }
  void TearDown() override { releaseCustomerLibrary(); }

  void exitAnswers(int value) {
    answer_.reset();
    answer_ = std::make_unique<testkit::ScopedEnv>("KYT_STANDIN_COMPLETED_ANSWER", std::to_string(value).c_str());
  }
  void useDefaultLibrary() {
    releaseCustomerLibrary();
    pluginDir_.reset();
    const char* build = std::getenv("KYT_TEST_BUILD_DIR");
    pluginDir_ = std::make_unique<testkit::ScopedEnv>("KYT_PLUGIN_DIR",
                                                      (std::string(build ? build : ".") + "/lib/kyt").c_str());
  }
  C& openWithPopUp(int popUpOnAccept, int popUpOnRouteToTelex = 1) {
    profile.enablePopUpCheckingErrorsOnAccept(popUpOnAccept);
    profile.enablePopUpCheckingErrorsOnRouteToTelex(popUpOnRouteToTelex);
    return open(body103, "", {taggedEnvelope("EXTR")});
  }
  // The exit's two trace records, or what there was.
  static std::vector<std::string> exitRecords(kytconn_test::TraceCapture& trace) {
    std::vector<std::string> records;
    for (const std::string& r : trace.all())
      if (r.find("KytXUserMessageProcessingCompleted") != std::string::npos)
        records.push_back(r);
    return records;
  }

  std::unique_ptr<testkit::ScopedEnv> pluginDir_ =
      std::make_unique<testkit::ScopedEnv>("KYT_PLUGIN_DIR", testkit::standInCustomerDirectory("full").c_str());
  std::unique_ptr<testkit::ScopedEnv> answer_;
};

TEST_F(ControllerUserActionsTest, AcceptWithPopUpOnAndBodyErrorsLeavesTheMessageToTheUser) {
  services.errorOnCheck = {"KytMPBody"};
  C& c = openWithPopUp(1);
  c.setUserAction(C::Accept);
  EXPECT_EQ(c.userAction(), C::Accept);
  EXPECT_TRUE(raised(C::userActionId));
  EXPECT_FALSE(raised(C::messageProcessedId));
  EXPECT_EQ(c.messageProcessed(), C::NoAction);
  EXPECT_TRUE(c.isCheckingErrorsBody());
}

TEST_F(ControllerUserActionsTest, WithPopUpOffTheQuestionOffersTheFirstAllowedAlternative) {
  const struct {
    const char* name;
    std::vector<const char*> keys;
    const char* partInError;
    int answer;
    const char* text; // the start of the question
    C::UserAction processed;
    bool exitCalled;
  } cases[] = {
      {"reject, yes", {"KytMActReject", "KytMActSave"}, "KytMPBody", HMessageBox::yes,
       "The check found errors in the message body. Reject", C::Reject, false},
      {"reject, no", {"KytMActReject"}, "KytMPBody", HMessageBox::no,
       "The check found errors in the message body. Reject", C::Cancel, false},
      {"no alternative", {}, "KytMPEnvEXTR", HMessageBox::ok,
       "The check found errors in the message envelopes. Correct", C::Cancel, false},
      {"route to edit without a telex envelope falls to save", {"KytMActRouteToEdit", "KytMActSave"}, "KytMPBody",
       HMessageBox::yes, "The check found errors in the message body. Save", C::Save, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    queue = HSet<HString>();
    for (const char* key : k.keys)
      queue.add(HString(key));
    services.errorOnCheck = {k.partInError};
    C& c = openWithPopUp(0);
    kytconn_test::TraceCapture trace({KytAPITrace::MPAction});
    QString text;
    testkit::answerMessageBox(k.answer, &text);
    c.setUserAction(C::Accept);
    EXPECT_EQ(text.left(int(std::strlen(k.text))).toStdString(), k.text) << text.toStdString();
    EXPECT_EQ(c.messageProcessed(), k.processed);
    EXPECT_EQ(c.userAction(), k.processed);
    EXPECT_EQ(exitRecords(trace).size(), k.exitCalled ? 2u : 0u) << trace.joined();
  }
}

TEST_F(ControllerUserActionsTest, RouteToTelexReadsItsOwnPopUpSetting) {
  queue.add("KytMActReject");
  services.errorOnCheck = {"KytMPBody"};
  C& c = openWithPopUp(0, 1);
  // Pop-up on for route to telex: no question (a box would hang the case).
  c.setUserAction(C::RouteToTelex);
  EXPECT_EQ(c.userAction(), C::RouteToTelex);
  EXPECT_EQ(c.messageProcessed(), C::NoAction);
  EXPECT_TRUE(c.isCheckingErrorsBody());
}

TEST_F(ControllerUserActionsTest, ExitOnlyActionsNeitherCheckNorMap) {
  services.errorOnCheck = {"KytMPBody"};
  for (C::UserAction action : {C::Delete, C::DeleteByRouting, C::Reject}) {
    SCOPED_TRACE(int(action));
    C& c = openWithPopUp(1);
    services.partsChecked.clear();
    const int mapped = services.mappedToNet;
    kytconn_test::TraceCapture trace({KytAPITrace::MPAction});
    c.setUserAction(action);
    EXPECT_TRUE(services.partsChecked.empty());
    EXPECT_EQ(services.mappedToNet, mapped);
    EXPECT_EQ(c.messageProcessed(), action);
    const std::vector<std::string> records = exitRecords(trace);
    ASSERT_EQ(records.size(), 2u) << trace.joined();
    EXPECT_NE(records[0].find("called"), std::string::npos) << records[0];
    EXPECT_NE(records[1].find("returned: Complete"), std::string::npos) << records[1];
  }
}

TEST_F(ControllerUserActionsTest, CancelLeavesAtOnceWithoutTheExit) {
  for (C::UserAction action : {C::Cancel, C::CancelSelectMessageType}) {
    C& c = openWithPopUp(1);
    kytconn_test::TraceCapture trace({KytAPITrace::MPAction});
    c.setUserAction(action);
    EXPECT_EQ(c.messageProcessed(), action);
    EXPECT_TRUE(raised(C::messageProcessedId));
    EXPECT_TRUE(exitRecords(trace).empty());
  }
}

TEST_F(ControllerUserActionsTest, PrintAddsThePrintKindAndTheEnvironment) {
  C& c = openWithPopUp(1);
  c.setEnvironment("KytMsgUlve");
  c.setUserAction(C::Print);
  EXPECT_TRUE(queue.contains("KytMQPrint"));
  EXPECT_TRUE(queue.contains("KytMsgUlve"));
  EXPECT_TRUE(c.mapQueueAttributesToCustomer(queue).contains(C::CustomerQueueAttribute(5)));
  EXPECT_EQ(c.messageProcessed(), C::Print);
}

TEST_F(ControllerUserActionsTest, NoActionAndUnknownValuesOnlyRaiseTheUserAction) {
  for (int value : {0, 21}) {
    C& c = openWithPopUp(1);
    c.setUserAction(C::UserAction(value));
    EXPECT_EQ(events.ids, std::vector<std::string>{C::userActionId.text()});
    EXPECT_EQ(int(c.userAction()), value);
  }
}

TEST_F(ControllerUserActionsTest, TheViewSwitchesKeepTheDependentWindows) {
  for (C::UserAction action : {C::SwitchToTextView, C::SwitchToFormattedView}) {
    C& c = openWithPopUp(1);
    KytMWEnvelopeViewWindow& envelopes = openEnvelopeWindow();
    envelopes.frame().show();
    c.setUserAction(action);
    testkit::processPending();
    EXPECT_TRUE(raised(C::messageViewedSuccessfullyId));
    // The closing view took the flag; the envelope window stayed.
    EXPECT_FALSE(c.isKeepDependentWindows());
    ASSERT_EQ(c.envelopeViewAvailable(), &envelopes);
    EXPECT_TRUE(envelopes.frame().isVisible());
    EXPECT_EQ(c.userAction(), action);
    EXPECT_EQ(c.messageProcessed(), C::NoAction);
  }
}

TEST_F(ControllerUserActionsTest, TheExitsAnswerDecidesAndItsBodyReachesTheHostMessage) {
  const std::string changed = testkit::netText({"SWIFTC1/103", "SW20=EXIT"});
  const struct {
    int answer;
    const char* word;
    C::UserAction processed;
  } cases[] = {{1, "Complete", C::Accept}, {2, "Incomplete", C::Accept}, {0, "Failed", C::NoAction}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.word);
    exitAnswers(k.answer);
    testkit::ScopedEnv body("KYT_STANDIN_COMPLETED_BODY", changed.c_str());
    C& c = openWithPopUp(1);
    const HString before = host.body();
    kytconn_test::TraceCapture trace({KytAPITrace::MPAction});
    QString text;
    if (k.answer == 0)
      testkit::answerMessageBox(HMessageBox::ok, &text);
    c.setUserAction(C::Accept);
    EXPECT_EQ(c.messageProcessed(), k.processed);
    EXPECT_EQ(c.userAction(), C::Accept);
    const std::vector<std::string> records = exitRecords(trace);
    ASSERT_EQ(records.size(), 2u) << trace.joined();
    EXPECT_NE(records[1].find(std::string("returned: ") + k.word), std::string::npos) << records[1];
    if (k.answer == 0) {
      EXPECT_EQ(text.toStdString(), "The stand-in exit refuses the action.");
      EXPECT_NE(host.body().std(), changed);
    } else {
      EXPECT_EQ(host.body().std(), changed);
    }
  }
}

TEST_F(ControllerUserActionsTest, TheDefaultCustomerLibraryAcceptsAndTheMappedBodyStays) {
  useDefaultLibrary();
  C& c = openWithPopUp(1);
  ASSERT_EQ(write("KytMPBody", "SW20", 1, "REF9"), 1);
  c.setUserAction(C::Accept);
  EXPECT_EQ(c.messageProcessed(), C::Accept);
  EXPECT_NE(host.body().std().find("SW20=REF9"), std::string::npos) << host.body().std();
}

TEST_F(ControllerUserActionsTest, AFailedMappingIsShownAndNothingIsReported) {
  services.failToNet = {"KytMPBody"};
  C& c = openWithPopUp(1);
  ASSERT_EQ(write("KytMPBody", "SW20", 1, "REF4"), 1);
  QString text;
  testkit::answerMessageBox(HMessageBox::ok, &text);
  c.setUserAction(C::Save);
  EXPECT_FALSE(text.isEmpty());
  EXPECT_EQ(c.messageProcessed(), C::NoAction);
  EXPECT_EQ(c.userAction(), C::Save);
}

TEST_F(ControllerUserActionsTest, TheTextViewsActionsReachTheController) {
  C& c = openWithPopUp(1);
  KytMWTextViewControllerAccess access(c);
  access.setUserAction(C::Cancel);
  EXPECT_EQ(c.messageProcessed(), C::Cancel);
  EXPECT_EQ(c.userAction(), C::Cancel);
}

} // namespace
