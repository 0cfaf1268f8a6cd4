// A sign-on as SAMPLE against the real local server of the sample installation through the
// logon window, with the function list controller the client installs.
#pragma once

#include "FunctionListFixture.h"

#include <kytdesk/KytCBase.h>
#include <kytdesk/KytCLogonActivityWindow.h>

namespace desktest {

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
    context_.profile = [this](HWindow*, HKzStringPart&, HKzBooleanPart&) {
      return std::make_unique<RecordingProfile>(record_);
    };
  }
  void TearDown() override {
    // The function list window lives on its own: it goes first, its sign-off confirmed.
    BoxAnswerer boxes;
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
    testkit::processPending();
  }

  KytCLogonView& logonView(bool local) {
    view_ = std::make_unique<KytCLogonView>(context_, local, 15000, HWindowSystem::desktopWindow(), nullptr);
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

  // The logon window shown with LOCAL chosen and the fields filled.
  KytCLogonView& logonAtLocal(const char* userid, const char* password) {
    KytCLogonView& logon = logonView(false);
    logon.show();
    for (unsigned long i = 0; i < logon.destinationList().size(); ++i)
      if (logon.destinationList()[i]->nickName() == "LOCAL")
        logon.destinationCombo().select(i);
    logon.useridEntry().setText(userid);
    logon.passwordEntry().setText(password);
    return logon;
  }

  // Signs on as SAMPLE over LOCAL with the logon window's button, and waits for the list.
  void signOnAsSample(BoxAnswerer& boxes) {
    KytCLogonView& logon = logonAtLocal("SAMPLE", testkit::kSamplePassword);
    logon.signonPushButton().click();
    ASSERT_NO_FATAL_FAILURE(watchServer());
    ASSERT_TRUE(desktest::waitFor([&] { return listedAndCompared(); }))
        << (boxes.texts.empty() ? "" : boxes.texts[0]) << " window " << functionListView() << " replies "
        << replies_.count;
    testkit::processPending();
  }

  testkit::SampleInstallation kit_;
  RecordingProfile::Record record_;
  // The recording profile; the function list is the product's own.
  KytCDeskContext context_;
  std::unique_ptr<KytCLogonView> view_;
  SignatureReplies replies_;
};

} // namespace desktest
