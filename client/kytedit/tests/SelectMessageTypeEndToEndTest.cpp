// Template mode of the message type selection dialog against the real server program, signed
// on as SAMPLE: the function CREATE's templates over the user's title lists of the sample rules.
#include "SignedOnKythost.h"
#include "StandInController.h"

#include <kytedit/KytMWSelectMessageTypeDialog.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>
#include <kytprim/Environment.h>
#include <kytprim/Literals.h>

#include <haldenui/HButtons.h>
#include <haldenui/HListControls.h>

#include <QLabel>
#include <QTest>

#include <filesystem>

namespace {

class SelectMessageTypeKythost : public kytedit_test::SignedOnWithSampleRules {
protected:
  void SetUp() override {
    SignedOnWithSampleRules::SetUp();
    if (HasFatalFailure()) return;
    templates_ = std::make_unique<KytMWTemplateList>(server_.get());
    templates_->enableNotification();
    templates_->setFunctionId("CREATE");
    controller_.list = templates_.get();
    controller_.server_ = server_.get();
  }
  void TearDown() override {
    dialog_.reset();
    templates_.reset();
    SignedOnKythost::TearDown();
  }
  std::unique_ptr<KytMWTemplateList> templates_;
  kytedit_test::StandInController controller_;
  KytCProfileForFunction function_;
  std::unique_ptr<KytMWSelectMessageTypeDialog> dialog_;
};

TEST_F(SelectMessageTypeKythost, TemplateModeListsCreatesTemplatesAndNamesThoseThatCannotBeShown) {
  // The sample user may create 202: take it out, so that the template COVER cannot be shown.
  DMessageCategory& cover = titles_.categoryListReference().elementWithKey("SWIFTC2");
  DMessageTypeList kept;
  for (const DMessageType& t : cover.messageList())
    if (t.messageId().messageType() != "202") kept.add(t);
  cover.setMessageList(kept);
  function_.enableNotification();
  function_.enableCreateFromMessageType(false);
  function_.setCreateTemplateApplicationIndex(1);
  function_.setCreateTemplateCategoryIndex(1);
  function_.setCreateTemplateTypeIndex(1);
  dialog_ = KytMWSelectMessageTypeDialog::create(controller_, &titles_, HWindowSystem::desktopWindow());
  dialog_->setProfileForFunction(&function_);
  dialog_->setTitleText();
  QString warning;
  const char type = server_->type();
  if (type != 'I' && type != 'C' && type != 'V') {
    kytedit_test::whenModalBox([&](QWidget* modal) {
      if (auto* text = modal->findChild<QLabel*>("text")) warning = text->text();
      modal->close();
    });
  }
  dialog_->initializeWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog_->isEnabled(); }, 10000));
  ASSERT_EQ(dialog_->isMessageTypeMode(), 0);

  std::vector<std::string> listed;
  for (const auto& row : dialog_->panel().messageTypes())
    listed.push_back(row->messageTypeIdentifier().std() + "/" + row->owningCategory().std());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "PAYEUR/SWIFTC1"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "TLXADV/SWIFTC1"), listed.end())
      << "TLXADV under the customer transfers";
  EXPECT_EQ(std::find(listed.begin(), listed.end(), "COVER/SWIFTC2"), listed.end());
  if (type != 'I' && type != 'C' && type != 'V') {
    EXPECT_TRUE(warning.contains("SWIFTFIN.SWIFTC2.202")) << warning.toStdString();
  }

  dialog_->panel().messageTypeBox().deselectAll();
  dialog_->panel().messageTypeBox().setText("PAYEUR");
  dialog_->okButton().click();
  EXPECT_EQ(controller_.created, std::vector<std::string>{"template PAYEUR of CREATE"});
}

} // namespace
