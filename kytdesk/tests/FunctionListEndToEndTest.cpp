// After a sign-on against the real local server of the sample installation: the function list
// with the sample user's functions, the rules in the shared section and the signature compared;
// and the unattended sign-on of local mode.
#include "FunctionListFixture.h"

#include <kytdesk/KytCBase.h>
#include <kytdesk/KytCLogonActivityWindow.h>

#include <kytproc/KytAPIWorkingStorage.h>

#include <map>

namespace {

using desktest::BoxAnswerer;
using desktest::RecordingProfile;

// Counts the tables signature replies of a server.
class SignatureReplies : public HObserver {
public:
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    if (std::string(event.notificationId()) == KytAPIServer::tablesSignatureId)
      ++count;
    return *this;
  }
  int count = 0;
};

class FunctionListEndToEnd : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(testkit::missingPlugin({"kythost.so", "qornoos.so", "KYTLBO.so", "kytcust.so"}), "") << "not built";
    ASSERT_FALSE(testkit::cryptUnusable()) << "libcrypt was not in the sanitized program at start";
    KytCLogonProfile::setMaker([this](HWindow*, HKzStringPart&, HKzBooleanPart&) {
      return std::make_unique<RecordingProfile>(record_);
    });
    KytCFunctionList::install();
  }
  void TearDown() override {
    // The function list window lives on its own: it goes first.
    if (view_ && functionListView()) {
      HWindow::Guard window = functionListView()->guard();
      functionListView()->close();
      desktest::waitFor([&] { return window.get() == nullptr; });
    }
    if (view_ && view_->clientBase() && view_->clientBase()->server().attached()) {
      KytCBase& base = *view_->clientBase();
      base.server().removeObserver(replies_);
      if (base.user() && base.user()->signedOn())
        base.user()->signOff();
    }
    view_.reset();
    KytCLogonProfile::setMaker({});
    KytCBaseFunctionListFactoryFactory::setMaker({});
    testkit::processPending();
  }

  KytCLogonView& logonView(bool local) {
    view_ = std::make_unique<KytCLogonView>(local, 15000, HWindowSystem::desktopWindow(), nullptr);
    view_->setAutoDeleteObject(false);
    view_->programName().setText("kyt");
    view_->initializePart();
    return *view_;
  }
  KytCFunctionList* functionList() const {
    KytCBase* base = view_->clientBase();
    return base ? dynamic_cast<KytCFunctionList*>(base->functionList()) : nullptr;
  }
  KytCFunctionListView* functionListView() const {
    KytCFunctionList* list = functionList();
    return list ? list->functionListView() : nullptr;
  }
  // The window is up and the host's signature reply, when one is asked for, has been compared.
  bool listedAndCompared() {
    KytCFunctionListView* window = functionListView();
    if (!window || !window->isVisible())
      return false;
    return functionList()->isSignatureFree() || replies_.count > 0;
  }
  // Hears the server's replies from the attach on.
  void watchServer() {
    ASSERT_NE(view_->clientBase(), nullptr);
    view_->clientBase()->server().addObserver(replies_);
  }

  // Signs on as SAMPLE over LOCAL with the logon window's button, and waits for the list.
  void signOnAsSample(BoxAnswerer& boxes) {
    KytCLogonView& logon = logonView(false);
    logon.show();
    for (unsigned long i = 0; i < logon.destinationList().size(); ++i)
      if (logon.destinationList()[i]->nickName() == "LOCAL")
        logon.destinationCombo().select(i);
    logon.useridEntry().setText("SAMPLE");
    logon.passwordEntry().setText(testkit::kSamplePassword);
    logon.signonPushButton().click();
    ASSERT_NO_FATAL_FAILURE(watchServer());
    ASSERT_TRUE(desktest::waitFor([&] { return listedAndCompared(); }))
        << (boxes.texts.empty() ? "" : boxes.texts[0]) << " window " << functionListView() << " replies "
        << replies_.count;
    testkit::processPending();
  }

  testkit::SampleInstallation kit_;
  RecordingProfile::Record record_;
  std::unique_ptr<KytCLogonView> view_;
  SignatureReplies replies_;
};

TEST_F(FunctionListEndToEnd, SigningOnAsSampleListsItsFunctionsAndComparesTheTables) {
  BoxAnswerer boxes;
  ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes));
  KytCLogonView& logon = *view_;
  KytCFunctionListView& window = *functionListView();

  std::map<std::string, long> counts;
  for (HCnrObj* object : window.functionContainer().objects())
    counts[object->text(KytCFunctionListViewContainerFunctionListCnrObj::idColumn).std()] =
        object->number(KytCFunctionListViewContainerFunctionListCnrObj::countColumn);
  EXPECT_EQ(counts, (std::map<std::string, long>{{"AUTHOR", 2}, {"CREATE", 0}, {"OUTBOX", 1}, {"REPAIR", 3},
                                                  {"SMCREATE", 0}, {"VERIFY", 1}}));
  const std::string status = window.statusText().text().std();
  EXPECT_NE(status.find("KYT1401"), std::string::npos) << status;
  EXPECT_NE(status.find(": 6, 6 of them"), std::string::npos) << status;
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
  EXPECT_EQ(functionListView()->functionListSequence().size(), 6u);
  EXPECT_FALSE(logon.isVisible());
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
}

// The client's last window closed ends the session: signed off and detached, the logon window
// closes, so the client does not run on without a window.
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
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
}

} // namespace
