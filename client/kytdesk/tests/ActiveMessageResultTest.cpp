// The editor's final actions that the active message answers without the host: the pairs of
// request kind and action it does not handle, a set without a request kind, a finished active
// message, related data it cannot write the routing word into, and the dialogs left without a
// value or with nothing to offer.
#include "AnsweredController.h"
#include "FunctionListFixture.h"

#include <kytdesk/KytCActiveMessage.h>

#include <kytcore/KytAPIMessage.h>
#include <kytsvc/KytCProfile.h>

#include <testkit/WindowTest.h>

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using desktest::StandInServer;
using desktest::StandInUser;
using C = KytMWMessageProcessingController;
using desktest::AnsweredController;

void click(HPushButton& button) { qobject_cast<QPushButton*>(button.widget())->click(); }

// A signed-on user without queues of any kind.
class QueuelessUser : public StandInUser {
public:
  using StandInUser::StandInUser;
  const KytAPIListOfFunctionEntries& functions() override { return functions_; }
  const KytAPIItemList& printQueues() override { return none_; }
  const KytAPIItemList& moveToQueues() override { return none_; }

private:
  KytAPIListOfFunctionEntries functions_;
  KytAPIItemList none_;
};

class ActiveMessageResultTest : public ::testing::Test {
protected:
  void SetUp() override {
    profile_.enableNotification();
    controller_ = new AnsweredController();
    controller_->initializePart();
    message_ = std::make_unique<KytCActiveMessage>(new KytAPIMessageQueueing(&server_, "REPAIR", "MSG1"), &server_,
                                                   &user_, &messages_, controller_, nullptr);
    message_->setId(&id_);
    message_->setProfile(&profile_);
    message_->enableNotification();
    message_->initializePart();
    controller_->setMessage(new KytAPIMessage("", related_, KytAPIItemList(), "", "", ""));
  }
  // The editor reports the action for a message opened for the request kinds given.
  AnsweredController::Answer processed(std::vector<const char*> kinds, C::UserAction action) {
    auto* set = new HSet<HString>();
    for (const char* kind : kinds)
      set->add(kind);
    delete controller_->queueRelatedData();
    controller_->setQueueRelatedData(set);
    controller_->answers.clear();
    controller_->setMessageProcessed(action);
    return controller_->answers.empty() ? AnsweredController::Answer{"none", "", C::ResponseOkLeave, ""}
                                        : controller_->answers.back();
  }

  std::string related_ = ":ZANTO:rel\xFF:PRT:0\xFF";
  StandInServer server_;
  QueuelessUser user_{&server_};
  KytCProfile profile_{nullptr, nullptr};
  HKzStringPart id_{HString("REPAIR")};
  KytCActiveMessages messages_;
  AnsweredController* controller_ = nullptr;
  std::unique_ptr<KytCActiveMessage> message_;
};

TEST_F(ActiveMessageResultTest, AnActionTheRequestKindDoesNotTakeIsRefusedAndTheEditorStays) {
  const struct {
    const char* kind;
    C::UserAction action;
  } cases[] = {
      {"KytMQDisplay", C::Accept},         {"KytMQDisplay", C::AcceptWithParm},
      {"KytMQEdit", C::CancelSelectMessageType}, {"KytMQCreate", C::Delete},
      {"KytMQDisplay", C::DeleteByRouting}, {"KytMQEdit", C::MoveTo},
      {"KytMQEdit", C::Reject},             {"KytMQCreate", C::Replace},
      {"KytMQEdit", C::RouteToEdit},        {"KytMQCreate", C::Authenticate},
      {"KytMQAuthorize", C::MarkAsFailed},  {"KytMQRetype", C::RouteToTelex},
      {"KytMQRetype", C::Save},             {"KytMQDisplay", C::SaveAsTemplate},
      {"KytMQCreate", C::Print},            {"KytMQDispatch", C::Print},
      {"KytMQEdit", C::SwitchToTextView},
  };
  for (const auto& c : cases) {
    const AnsweredController::Answer answer = processed({c.kind, "KytMActAccept"}, c.action);
    EXPECT_EQ(answer.response, C::ResponseError) << c.kind << " " << int(c.action);
    EXPECT_NE(answer.text.find("1302"), std::string::npos) << c.kind << " " << int(c.action) << ": " << answer.text;
    EXPECT_EQ(answer.name, "REF1");
  }
  EXPECT_TRUE(message_->isValid());
}

TEST_F(ActiveMessageResultTest, WithoutARequestKindNothingIsCarriedOut) {
  const AnsweredController::Answer answer = processed({"KytMActAccept", "KytMQCheck"}, C::Accept);
  EXPECT_EQ(answer.response, C::ResponseError);
  EXPECT_NE(answer.text.find("1303"), std::string::npos) << answer.text;
}

TEST_F(ActiveMessageResultTest, AFinishedActiveMessageDoesNothing) {
  message_->enableValid(0);
  EXPECT_EQ(processed({"KytMQDisplay"}, C::Accept).name, "none");
}

// The request kinds are tried in their order: create before edit.
TEST_F(ActiveMessageResultTest, TheFirstRequestKindDecides) {
  EXPECT_NE(processed({"KytMQEdit", "KytMQCreate"}, C::Delete).text.find("1302"), std::string::npos);
}

TEST_F(ActiveMessageResultTest, RelatedDataWithoutTheRoutingElementsSendsNothing) {
  for (C::UserAction action : {C::Accept, C::Reject, C::DeleteByRouting, C::RouteToEdit, C::Save}) {
    const AnsweredController::Answer answer = processed({"KytMQDispatch"}, action);
    EXPECT_EQ(answer.response, C::ResponseError) << int(action);
    EXPECT_NE(answer.text.find("1518"), std::string::npos) << int(action) << ": " << answer.text;
  }
  EXPECT_EQ(controller_->message()->relatedData().std(), related_);
  EXPECT_EQ(message_->messageQueueing()->state(), KytAPIMessageQueueing::idle);
  EXPECT_TRUE(message_->isValid());
}

TEST_F(ActiveMessageResultTest, DialogsLeftWithoutAValueOrWithNothingToOfferAnswerWithoutTheHost) {
  // The parameter and template dialogs cancelled: nothing done, even after a name was given
  // once.
  testkit::whenModal([this](QWidget*) { click(message_->parameterDialog()->cancelButton()); });
  EXPECT_EQ(processed({"KytMQEdit"}, C::AcceptWithParm).response, C::ResponseRestore);
  message_->newTemplateName().setText("EARLIER");
  testkit::whenModal([this](QWidget*) { click(message_->templateDialog()->cancelButton()); });
  EXPECT_EQ(processed({"KytMQEdit"}, C::SaveAsTemplate).response, C::ResponseRestore);
  EXPECT_EQ(message_->templateObject(), nullptr);
  // The user has no queues to move to; the function and the user have no print queues.
  AnsweredController::Answer answer = processed({"KytMQDisplay"}, C::MoveTo);
  EXPECT_EQ(answer.response, C::ResponseError);
  EXPECT_NE(answer.text.find("1503"), std::string::npos) << answer.text;
  answer = processed({"KytMQDisplay"}, C::CopyToPrint);
  EXPECT_EQ(answer.response, C::ResponseError);
  EXPECT_NE(answer.text.find("1504"), std::string::npos) << answer.text;
  EXPECT_EQ(message_->messageQueueing()->state(), KytAPIMessageQueueing::idle);
}

} // namespace
