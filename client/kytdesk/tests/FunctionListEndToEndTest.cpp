// After a sign-on against the real local server of the sample installation: the function list
// with the sample user's functions, the rules in the shared section and the signature compared;
// and the unattended sign-on of local mode.
#include "FunctionListEndToEnd.h"

#include <kytproc/KytAPIWorkingStorage.h>

#include <map>

namespace {

using desktest::BoxAnswerer;
using desktest::FunctionListEndToEnd;

TEST_F(FunctionListEndToEnd, SigningOnAsSampleListsItsFunctionsAndComparesTheTables) {
  BoxAnswerer boxes;
  ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes));
  KytCLogonView& logon = *view_;
  KytCFunctionListView& window = *functionListView();

  std::map<std::string, long> counts;
  for (HCnrObj* object : window.functionContainer().objects())
    counts[object->text(KytCFunctionListViewContainerFunctionListCnrObj::idColumn).std()] =
        object->number(KytCFunctionListViewContainerFunctionListCnrObj::countColumn);
  EXPECT_EQ(counts, (std::map<std::string, long>{{"AUTHOR", 2}, {"CREATE", 0}, {"EXCEPT", 5}, {"OUTBOX", 1},
                                                  {"REPAIR", 3}, {"SMCREATE", 0}, {"VERIFY", 1}}));
  const std::string status = window.statusText().text().std();
  EXPECT_NE(status.find("KYT1401"), std::string::npos) << status;
  EXPECT_NE(status.find(": 7, 7 of them"), std::string::npos) << status;
  EXPECT_NE(KytAPIWorkingStorage::sharedSection(), nullptr);
  EXPECT_NE(functionList()->workingStorage(), nullptr);
  EXPECT_FALSE(functionList()->applicationList().isEmpty());
  // The rules carry the server's signature and the exit library belongs to them: no box.
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
  EXPECT_FALSE(logon.isVisible());
  EXPECT_FALSE(logon.isInWindowList());
}

TEST_F(FunctionListEndToEnd, LocalModeSignsOnUnattendedAndClosesTheActivityWindow) {
  BoxAnswerer boxes;
  KytCLogonView& logon = logonView(true);
  logon.useridEntry().setText("CLIENT");
  logon.passwordEntry().setText(testkit::kSamplePassword);
  logon.removeFromWindowList();
  logon.initiateLocalLogon();
  ASSERT_NO_FATAL_FAILURE(watchServer());
  auto activityUp = [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "14900" && top->isVisible())
        return true;
    return false;
  };
  ASSERT_TRUE(desktest::waitFor([&] { return listedAndCompared(); })) << (boxes.texts.empty() ? "" : boxes.texts[0]);
  ASSERT_TRUE(desktest::waitFor([&] { return !activityUp(); }));
  EXPECT_EQ(view_->clientBase()->user()->id(), "CLIENT");
  EXPECT_EQ(functionListView()->functionListSequence().size(), 7u);
  EXPECT_FALSE(logon.isVisible());
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
}

// The client's last window closed ends the session once the sign-off is confirmed: signed off and
// detached, the logon window closes, so the client does not run on without a window.
TEST_F(FunctionListEndToEnd, ClosingTheFunctionListSignsOffAndDetaches) {
  BoxAnswerer boxes;
  ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes));
  HWindow::Guard window = functionListView()->guard();
  functionListView()->closePushButton().click();
  auto ended = [&] {
    KytCBase* base = view_->clientBase();
    return !base || !base->server().attached();
  };
  ASSERT_TRUE(desktest::waitFor(ended)) << (boxes.texts.empty() ? "" : boxes.texts[0]);
  ASSERT_TRUE(desktest::waitFor([&] { return window.get() == nullptr; }));
  EXPECT_FALSE(view_->isVisible());
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("KYT1402"), std::string::npos) << boxes.texts[0];
}

} // namespace
