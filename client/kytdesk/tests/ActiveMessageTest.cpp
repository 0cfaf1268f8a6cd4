// The active message as the function makes it: the routing words of each host edition, the
// attributes announcing only a change, the key, the select-queue dialog's factory returning
// once the dialog closed, and the function's editor runs made, shown and dropped.
#include "FunctionListFixture.h"

#include <kytdesk/KytCActiveMessage.h>
#include <kytdesk/KytCFunction.h>

#include <kytsvc/KytCProfile.h>
#include <testkit/RecordingObserver.h>
#include <testkit/WindowTest.h>

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using desktest::StandInServer;
using desktest::StandInUser;
using Words = KytCActiveMessage::RoutingWords;

std::vector<std::string> asList(const Words& w) {
  return {w.accept.std(),      w.store.std(),        w.cancel.std(),       w.deleteByRouting.std(),
          w.reject.std(),      w.routeToEdit.std(),  w.routeToTelex.std(), w.incomplete.std()};
}

class ActiveMessageTest : public ::testing::Test {
protected:
  void SetUp() override { profile_.enableNotification(); }
  // An active message over a fresh queueing object and controller, as the function makes one.
  std::unique_ptr<KytCActiveMessage> made(const char* messageId = "MSG1") {
    auto* controller = new KytMWMessageProcessingController();
    controller->initializePart();
    auto message = std::make_unique<KytCActiveMessage>(new KytAPIMessageQueueing(&server_, "REPAIR", messageId),
                                                       &server_, &user_, &messages_, controller, nullptr);
    // The function profile is fetched when the part becomes ready, so the identifier and the
    // profile have to be set before initializePart().
    message->setId(&id_);
    message->setProfile(&profile_);
    message->enableNotification();
    message->initializePart();
    return message;
  }

  // Declared before user_, whose constructor takes its address. The messages from made() are given
  // pointers to these members and live in locals of the test bodies, so they end before the
  // fixture does.
  StandInServer server_;
  StandInUser user_{&server_};
  KytCProfile profile_{nullptr, nullptr};
  HKzStringPart id_{HString("REPAIR")};
  KytCActiveMessages messages_;
};

TEST_F(ActiveMessageTest, TheRoutingWordsFollowThePlatformCode) {
  const std::vector<std::string> aOrN{"OK", "OK", "CANCEL", "DELETE", "FAILED", "EDIT", "OK", "INCOMPLT"};
  // Differs from the list above only in the fourth word: delete by routing sends CANCEL instead of
  // DELETE.
  const std::vector<std::string> two{"OK", "OK", "CANCEL", "CANCEL", "FAILED", "EDIT", "OK", "INCOMPLT"};
  // These editions have no word for store, cancel, telex or incomplete, so those places stay
  // empty.
  const std::vector<std::string> civ{"YES", "", "", "DELETE", "NO", "EDIT", "", ""};
  // Eight empty words, one for each place in asList(); a shorter list would not compare equal.
  const std::vector<std::string> none(8, "");
  const struct {
    char code;
    const std::vector<std::string>& words;
  } cases[] = {{'A', aOrN}, {'N', aOrN}, {'2', two}, {'C', civ}, {'I', civ}, {'V', civ}, {'X', none}, {' ', none}};
  for (const auto& c : cases) {
    // Set before made(), so that the code is in place whenever the new message works out its
    // words.
    server_.serverType = c.code;
    EXPECT_EQ(asList(made()->routingWords()), c.words) << "code " << c.code;
  }
}

TEST_F(ActiveMessageTest, AttributesAnnounceOnlyAChange) {
  auto message = made();
  EXPECT_TRUE(message->isValid());
  EXPECT_FALSE(message->isRemoveFromView());
  testkit::RecordingObserver heard;
  message->addObserver(heard);
  // This call and the next three set what is already there: valid starts as true, removeFromView
  // as false, the old identifier as empty, and the list is the one given to the constructor.
  message->enableValid(1);
  message->enableRemoveFromView(0);
  message->setOldMessageId("");
  message->setActiveMessages(&messages_);
  EXPECT_TRUE(heard.ids.empty());
  message->enableValid(0);
  message->enableRemoveFromView(1);
  message->setOldMessageId("MSG1");
  message->setOldMessageId("MSG1");
  // The flag is already on and any value but zero means on, so going from 1 to 7 is no change. The
  // five calls since the last check therefore announce only three changes.
  message->enableRemoveFromView(7);
  EXPECT_EQ(heard.ids, (std::vector<std::string>{"KytCActiveMessage::valid", "KytCActiveMessage::removeFromView",
                                                 "KytCActiveMessage::oldMessageId"}));
  // The observer was declared after the message and is destroyed first, so it must be taken off
  // while both still exist.
  message->removeObserver(heard);
}

TEST_F(ActiveMessageTest, TheKeyIsTheMessageOfTheQueueingObject) {
  auto first = made("MSG7");
  auto second = made("MSG7");
  EXPECT_EQ(KytCActiveMessage::key(*first).std(), "MSG7");
  // The key depends on the message identifier and not on the object, so two active messages over
  // MSG7 count as the same entry.
  EXPECT_EQ(KytCActiveMessage::key(*first), KytCActiveMessage::key(*second));
  EXPECT_EQ(first->functionProfile(), profile_.getProfileForFunction("REPAIR")) << "fetched at ready";
}

TEST_F(ActiveMessageTest, TheQueueDialogsFactoryReturnsOnceTheDialogClosed) {
  auto message = made();
  KytAPIItemList queues;
  queues.add("PRINT");
  queues.add("VERIFY");
  message->setQueueChoices(&queues);
  message->queueDialogTitle().setText("Move to");
  // Positions count from 0, so 1 stands for VERIFY, the second queue added.
  message->queuePosition().setValue(1);
  bool upDuringCreate = false;
  HString title;
  // create() returns only after the dialog has closed, so the answer is arranged first. What can
  // be seen only while the dialog is up is noted in locals and checked afterwards.
  testkit::whenModal([&](QWidget*) {
    KytCSelectQueueView* dialog = message->queueDialog();
    upDuringCreate = dialog && dialog->isVisible() && KytCSelectQueueView::isActive();
    title = dialog->titleText();
    qobject_cast<QPushButton*>(dialog->okButton().widget())->click();
  });
  KytCSelectQueueView* dialog = message->queueDialogFactory().create();
  EXPECT_TRUE(upDuringCreate);
  EXPECT_EQ(title.std(), "Move to");
  // Closing hides the dialog without destroying it: create() returns the same object that the
  // active message still holds.
  EXPECT_EQ(dialog, message->queueDialog());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(message->chosenQueue().text().std(), "VERIFY") << "the stored position preselected";
  EXPECT_EQ(message->queuePosition().value(), 1);
}

TEST_F(ActiveMessageTest, TheTemplateFactoryTakesTheNameAndDescriptionEntered) {
  auto message = made();
  message->newTemplateName().setText("SAMP1");
  message->newTemplateDescription().setText("A sample");
  // The name and description must be entered before this call, which builds the template from
  // them. The local variable hides the fixture's made() from here on.
  KytAPITemplate* made = message->templateObjectFactory().create();
  EXPECT_EQ(made, message->templateObject());
  EXPECT_EQ(made->templateId().std(), "SAMP1");
  EXPECT_EQ(made->info().std(), "A sample");
}

// The function's editor runs, without its window.
class FunctionEditorRunsTest : public ActiveMessageTest {
protected:
  std::unique_ptr<KytCFunction> function() {
    KytAPIListOfFunctionEntries functions;
    // The single entry has the same name as id_, the function these runs belong to.
    functions.add(KytAPIFunctionListEntry("REPAIR", 0, "Repair", "", KytAPIItemList(), {}, KytAPIItemList()));
    HKzStringPart description(HString("Repair"));
    return std::make_unique<KytCFunction>(&server_, &profile_, functions, &user_, nullptr, &id_, &description,
                                          nullptr, 0);
  }
};

TEST_F(FunctionEditorRunsTest, AControllerIsMadeWithItsActiveMessageWhichTakesTheQueueingObject) {
  auto f = function();
  auto* queueing = new KytAPIMessageQueueing(&server_, "REPAIR", "MSG1");
  // The queueing object has to be set before create(), because the active message made along with
  // the controller takes it from the function.
  f->setMessageQueueing(queueing);
  KytMWMessageProcessingController* controller = f->mpcFactory().create();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(f->mpc(), controller);
  ASSERT_EQ(f->activeMessages().numberOfElements(), 1u);
  KytCActiveMessage* message = f->activeMessages().lastElement();
  // The newest message is added at the end of the list and becomes the current one.
  EXPECT_EQ(f->activeMessage(), message);
  EXPECT_EQ(message->mpc(), controller);
  EXPECT_EQ(message->messageQueueing(), queueing);
  EXPECT_EQ(message->profile(), &profile_);
  EXPECT_EQ(controller->profile(), &profile_);
  // The active message holds the queueing object by now, so the function lets go of it before it
  // is given the next one.
  f->setMessageQueueing(nullptr);

  f->setMessageQueueing(new KytAPIMessageQueueing(&server_, "REPAIR", "MSG2"));
  f->mpcFactory().create();
  f->setMessageQueueing(nullptr);
  ASSERT_EQ(f->activeMessages().numberOfElements(), 2u);
  // A finished message is dropped at the next update; the other stays.
  message->enableValid(0);
  f->processActiveMessagesModified();
  ASSERT_EQ(f->activeMessages().numberOfElements(), 1u);
  // MSG2 being left shows that the finished message was picked by its state and not by being the
  // newest.
  EXPECT_EQ(KytCActiveMessage::key(*f->activeMessages().firstElement()).std(), "MSG2");
  // Drops unfinished messages too, and clears the current one so that it does not point to a
  // message no longer in the list.
  f->freeAllActiveMessages();
  EXPECT_TRUE(f->activeMessages().isEmpty());
  EXPECT_EQ(f->activeMessage(), nullptr);
}

} // namespace
