// The editor started against the real server program, signed on as SAMPLE over the sample
// rules: the environment of its server type, a new message from a template that the host keeps
// (read, mapped, the user's origin as sender), and Accept through check, mapping and the
// customer's completion exit to the report; a refusing exit reports nothing; and create through
// the real selection dialog to the body window of the chosen template or message type.
#include "SignedOnKythost.h"

#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWSelectMessageTypeDialog.h>
#include <kytedit/KytMWTemplateList.h>

#include <kytcore/KytAPIMessage.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytrulex/CustomerExitEntryPoint.h>
#include <kytsvc/KytCProfile.h>

#include <haldenui/HButtons.h>
#include <haldenui/HListControls.h>
#include <haldenui/HMessageBox.h>

#include <testkit/EndedAnchorList.h>
#include <testkit/ScopedEnv.h>
#include <testkit/StandInCustomerLibrary.h>
#include <testkit/WindowTest.h>

#include <QLabel>
#include <QTest>

#include <fstream>
#include <sstream>

namespace {

using C = KytMWMessageProcessingController;

std::string sampleMessage() {
  std::ifstream in(std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/share/kyt/sample/messages/MT103.fin",
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void releaseCustomerLibrary() {
  HString unused;
  customerUserExitEntryPoint("", unused, 1);
}

class ControllerStartKythost : public kytedit_test::SignedOnWithSampleRules {
protected:
  void SetUp() override {
    SignedOnWithSampleRules::SetUp();
    if (HasFatalFailure()) return;
    releaseCustomerLibrary();
    profile_.enableNotification();
    owner_.setDestroyOnClose(false);
  }
  void TearDown() override {
    controller_.reset();
    releaseCustomerLibrary();
    SignedOnWithSampleRules::TearDown();
  }
  // Keeps the sample MT 103 as a template of CREATE on the host.
  void storeTemplate(const char* id) {
    const std::string text = sampleMessage();
    ASSERT_FALSE(text.empty());
    KytAPITemplate stored(server_.get(), KytAPIMessage(HString(text), "", KytAPIItemList(), "SWIFTFIN", "SWIFTC1", "103"));
    stored.enableNotification();
    stored.setFunctionId("CREATE");
    stored.setTemplateId(id);
    stored.setInfo("Sample customer transfer");
    stored.store();
    ASSERT_EQ(stored.done(), 1);
    ASSERT_EQ(stored.state(), KytAPITemplate::stored);
  }
  // A controller as the desktop makes it for CREATE.
  C& started() {
    controller_ = std::make_unique<C>();
    C& c = *controller_;
    c.initializePart();
    c.setProfile(&profile_);
    c.setOwningWindow(&owner_);
    c.setQueueRelatedData(&queue_);
    c.setMessage(&host_);
    c.setMessageApplicationList(&titles_);
    c.setPrintInformation("CREATE", "", 0);
    c.createMessageProcessingAPI(rulesStorage(), server_.get(), user_.get(), &anchors_);
    return c;
  }
  // The template read and made the message, as the selection dialog would have it.
  C& fromTemplate(const char* id) {
    storeTemplate(id);
    C& c = started();
    c.setRequestType(KytMAPI::RequestCreate);
    queue_.add("KytMQCreate");
    queue_.add(c.environment());
    c.messageProcessingAPI()->setQueueRelatedData(&queue_);
    c.createFromGivenTemplate(id, "CREATE", "", "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.isMessageTypeSelected(); }, 20000)) << c.formattingErrorMessage();
    return c;
  }

  KytCProfile profile_{nullptr, nullptr};
  KytCProfileForFunction function_;
  HFrameWindow owner_{100, HWindowSystem::desktopWindow(), nullptr};
  HSet<HString> queue_;
  KytAPIMessage host_{"", "", KytAPIItemList(), "", "", ""};
  testkit::EndedAnchorList anchors_;
  std::unique_ptr<C> controller_;
};

TEST_F(ControllerStartKythost, ATemplateOfTheHostBecomesTheMessageAndAcceptReportsItMapped) {
  C& c = fromTemplate("SAMP103");
  EXPECT_EQ(c.environment().std(), "KytMsgUlve") << "the local server is of type N";
  EXPECT_EQ(c.messageHomeLT().std(), "SAMPBEBBAXXX") << "the user's origin is the sender";
  EXPECT_EQ(c.messageType().std(), "103");
  ASSERT_NE(c.messagePartData(C::bodyPartName), nullptr);
  // The template's text with the sender written is the message's already: no change is left.
  EXPECT_EQ(c.messagePartData(C::bodyPartName)->hasChanged(), 0);
  EXPECT_NE(host_.body().std().find("{1:F01SAMPBEBBAXXX"), std::string::npos) << host_.body().std();

  HString errors;
  c.setUserAction(C::Accept);
  if (c.checkingErrorBodyMessageList())
    c.checkingErrorBodyMessageList()->print(errors);
  EXPECT_EQ(c.messageProcessed(), C::Accept) << c.formattingErrorMessage() << errors;
  EXPECT_NE(host_.body().std().find("{1:F01SAMPBEBBAXXX"), std::string::npos) << host_.body().std();
  EXPECT_NE(host_.body().std().find(":20:REF-0001"), std::string::npos) << host_.body().std();
}

TEST_F(ControllerStartKythost, ARefusingCompletionExitLeavesTheMessageUnreported) {
  C& c = fromTemplate("SAMP103R");
  // The customer's library is replaced by the stand-in, whose completion exit refuses.
  testkit::ScopedEnv plugins("KYT_PLUGIN_DIR", testkit::standInCustomerDirectory("full").c_str());
  testkit::ScopedEnv answer("KYT_STANDIN_COMPLETED_ANSWER", "0");
  releaseCustomerLibrary();
  std::vector<std::string> shown;
  std::function<void(QWidget*)> answerEach = [&](QWidget* modal) {
    if (auto* label = modal->findChild<QLabel*>("text"))
      shown.push_back(label->text().toStdString());
    modal->close();
  };
  kytedit_test::whenModalBox(answerEach);
  // Reject goes to the exit unchecked, so the stand-in's other exits stay out of it.
  c.setUserAction(C::Reject);
  EXPECT_EQ(c.messageProcessed(), C::NoAction);
  EXPECT_EQ(c.userAction(), C::Reject);
  EXPECT_EQ(shown, std::vector<std::string>{"The stand-in exit refuses the action."});
}

TEST_F(ControllerStartKythost, CreateRunsTheSelectionDialogAndTheChosenTemplateOpensTheBodyWindow) {
  C& c = started();
  KytMWTemplateList templates(server_.get());
  templates.enableNotification();
  templates.setFunctionId("CREATE");
  c.setTemplateList(&templates);
  function_.enableNotification();
  function_.enableCreateFromMessageType(false);
  function_.setCreateTemplateApplicationIndex(1);
  function_.setCreateTemplateCategoryIndex(1);
  function_.setCreateTemplateTypeIndex(1);
  c.setProfileForFunction(&function_);
  c.setOwningWindowOfSelectMessageTypeDialog(&owner_);
  c.setTitleObjectText("CREATE");
  std::string failure;
  testkit::whenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<KytMWSelectMessageTypeDialog*>(HWindow::windowFor(modal));
    if (!dialog) {
      if (auto* label = modal->findChild<QLabel*>("text"))
        failure = label->text().toStdString();
      modal->close();
      return;
    }
    // The function's templates arrive from the host.
    if (!QTest::qWaitFor([&] { return dialog->isEnabled() && !dialog->isMessageTypeMode(); }, 20000)) {
      failure = "no templates";
      dialog->close();
      return;
    }
    dialog->panel().messageTypeBox().deselectAll();
    dialog->panel().messageTypeBox().setText("PAYEUR");
    dialog->okButton().click();
  });
  c.createMessage();
  // The dialog's modal run ends once the template was read and became the message.
  EXPECT_EQ(failure, "");
  EXPECT_EQ(c.selectMessageTypeAvailable(), nullptr) << "the dialog goes after its modal run";
  ASSERT_NE(c.formattedViewAvailable(), nullptr);
  EXPECT_EQ(c.currentView(), C::FormattedView);
  EXPECT_NE(host_.body().std().find(":20:PAYEUR"), std::string::npos) << host_.body().std();
  EXPECT_EQ(c.messageHomeLT().std(), "SAMPBEBBAXXX");
  EXPECT_EQ(c.messageProcessed(), C::NoAction);
  EXPECT_FALSE(function_.isCreateFromMessageType()) << "the mode is kept for the function";
  c.setTemplateList(nullptr);
}

TEST_F(ControllerStartKythost, CreateRunsTheSelectionDialogAndTheChosenTypeOpensTheBodyWindow) {
  C& c = started();
  function_.enableNotification();
  function_.enableCreateFromMessageType(true);
  function_.setCreateMessageApplicationIndex(1);
  function_.setCreateMessageCategoryIndex(1);
  function_.setCreateMessageTypeIndex(1);
  c.setProfileForFunction(&function_);
  c.setOwningWindowOfSelectMessageTypeDialog(&owner_);
  c.setTitleObjectText("CREATE");
  testkit::whenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<KytMWSelectMessageTypeDialog*>(HWindow::windowFor(modal));
    if (!dialog) {
      modal->close();
      return;
    }
    dialog->panel().messageTypeBox().deselectAll();
    dialog->panel().messageTypeBox().setText("103");
    dialog->okButton().click();
  });
  c.createMessage();
  EXPECT_EQ(c.selectMessageTypeAvailable(), nullptr) << "the dialog goes after its modal run";
  ASSERT_NE(c.formattedViewAvailable(), nullptr);
  EXPECT_EQ(c.currentView(), C::FormattedView);
  EXPECT_EQ(c.messageType().std(), "103");
  EXPECT_EQ(c.messageCategory().std(), "SWIFTC1");
  EXPECT_EQ(c.messageProcessed(), C::NoAction);
  EXPECT_TRUE(function_.isCreateFromMessageType());
  EXPECT_GT(function_.createMessageTypeIndex(), 0) << "the chosen position is kept for the function";
}

} // namespace
