// The select-queue dialog as its callers open it: the queue names offered, OK storing the name
// and then the position before it closes, Cancel storing nothing, the earlier position chosen
// again, and the information area following the profile.
#include "FunctionListFixture.h"

#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCSelectQueueView.h>

#include <haldenui/HWindowSystem.h>
#include <kytsvc/KytCProfile.h>
#include <testkit/WindowTest.h>

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Notes each stored value, and whether the dialog was still up when it came.
class StoreRecorder : public HObserver {
public:
  // The question is kept as a function and asked anew at each stored value, so the log tells the
  // dialog's state at that moment and not at construction.
  explicit StoreRecorder(std::function<bool()> dialogUp) : dialogUp_(std::move(dialogUp)) {}
  // Events other than a value change are passed over, so the log holds one entry for each value
  // announced.
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    if (event.notificationId() != HKzDataTypePart::valueId)
      return *this;
    log.push_back(std::string(event.notifier().asString().c_str()) + (dialogUp_() ? " while open" : " after close"));
    return *this;
  }
  std::vector<std::string> log;

private:
  std::function<bool()> dialogUp_;
};

// Goes through Qt's own click(), which does nothing on a disabled button and otherwise runs the
// handlers before it returns. The empty-list test relies on the first, the order of the stores on
// the second.
void click(HPushButton& button) { qobject_cast<QPushButton*>(button.widget())->click(); }

// Holds the parts the dialog is given by address. They are members while each dialog is a local of
// its test, so the parts outlive it.
class SelectQueueViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    profile_.enableNotification();
    chosen_.enableNotification();
    index_.enableNotification();
  }

  // Made and initialised as the function controller's factory makes it.
  std::unique_ptr<KytCSelectQueueView> open(const std::vector<const char*>& names) {
    // The dialog gets the address of this one list, so a second open() would change the names
    // under a dialog still held from the first.
    queues_ = KytAPIItemList();
    for (const char* name : names)
      queues_.add(HString(name));
    auto dialog = std::make_unique<KytCSelectQueueView>(
        &queues_, KytCSelectQueueView::functionWindowId, HWindowSystem::desktopWindow(), nullptr,
        KytCSelectQueueView::defaultFramingSpec(), KytCSelectQueueView::defaultStyle());
    dialog->setSelectedQueue(&chosen_);
    dialog->setTitleText("Move to");
    dialog->setSelectionIndex(&index_);
    dialog->setProfile(&profile_);
    dialog->setHelpId(KytCSelectQueueView::frameHelpId);
    dialog->enableNotification();
    // Initialisation comes last, once the result parts, the title, the profile and the help id are
    // set.
    dialog->initializePart();
    return dialog;
  }
  // Shows the dialog modally and acts in it once it is up.
  void run(KytCSelectQueueView& dialog, std::function<void()> act) {
    // The action is registered before the dialog is shown because showModally returns only when
    // the dialog has closed. The action itself must therefore close it, or the test would hang.
    testkit::whenModal([act](QWidget*) { act(); });
    dialog.showModally();
  }

  KytCProfile profile_{nullptr, nullptr};
  KytAPIItemList queues_;
  // Starts with a text so that the tests can see the dialog empty it: even after Cancel the name
  // is empty and not EARLIER.
  HKzStringPart chosen_{HString("EARLIER")};
  // Position 7 lies beyond the lists used here, so nothing is chosen at the start, and a 7 found
  // afterwards shows that no position was stored.
  HKzLongPart index_{7};
};

TEST_F(SelectQueueViewTest, AnEmptyListLeavesOnlyCancelAndStoresNothing) {
  auto dialog = open({});
  // Preset to the opposite of what is expected, so the test also fails if the action never runs.
  bool okEnabled = true;
  bool active = false;
  run(*dialog, [&] {
    okEnabled = dialog->okButton().isEnabled();
    active = KytCSelectQueueView::isActive();
    // OK is disabled, so this click has no effect and the dialog is still up for Cancel to close.
    click(dialog->okButton());
    click(dialog->cancelButton());
  });
  EXPECT_EQ(dialog->queueList().count(), 0u);
  EXPECT_FALSE(okEnabled);
  EXPECT_TRUE(active);
  EXPECT_EQ(chosen_.text(), HString());
  EXPECT_EQ(index_.value(), 7);
  dialog.reset();
  EXPECT_FALSE(KytCSelectQueueView::isActive());
}

TEST_F(SelectQueueViewTest, OkStoresTheNameThenThePositionThenCloses) {
  auto dialog = open({"PRINT", "REPAIR", "VERIFY"});
  // The recorder joins after open(), so it logs only what is announced once the dialog has been
  // set up. It is a local while the parts are fixture members, hence its removal below before it
  // goes out of scope.
  StoreRecorder recorder([&] { return dialog->isVisible(); });
  chosen_.addObserver(recorder);
  index_.addObserver(recorder);
  std::vector<std::string> shown;
  bool okBeforeChoice = true;
  bool okIsDefault = false;
  run(*dialog, [&] {
    for (unsigned long i = 0; i < dialog->queueList().count(); ++i)
      shown.push_back(dialog->queueList().itemText(i).std());
    okBeforeChoice = dialog->okButton().isEnabled();
    // Positions count from 0, so 2 is VERIFY.
    dialog->queueList().select(2);
    okIsDefault = dialog->okButton().isEnabled() && dialog->okButton().isDefault();
    click(dialog->okButton());
  });
  chosen_.removeObserver(recorder);
  index_.removeObserver(recorder);
  EXPECT_EQ(shown, (std::vector<std::string>{"PRINT", "REPAIR", "VERIFY"}));
  EXPECT_FALSE(okBeforeChoice);
  EXPECT_TRUE(okIsDefault);
  EXPECT_EQ(chosen_.text(), HString("VERIFY"));
  EXPECT_EQ(index_.value(), 2);
  // The name first, then the position, both before the dialog closed.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"HKzStringPart while open", "HKzLongPart while open"}));
}

TEST_F(SelectQueueViewTest, TheEarlierPositionIsChosenAgainAndCancelKeepsIt) {
  // Position 1 of the three names is REPAIR; it is chosen when the dialog comes up, and OK is
  // usable without a further choice.
  index_.setValue(1);
  auto dialog = open({"PRINT", "REPAIR", "VERIFY"});
  unsigned long preselected = HListBox::notFound;
  bool okEnabled = false;
  HString chosenWhileOpen("unset");
  run(*dialog, [&] {
    preselected = dialog->queueList().selection();
    okEnabled = dialog->okButton().isEnabled();
    // The name is empty although a row is already chosen: a chosen row reaches the part through OK
    // alone.
    chosenWhileOpen = chosen_.text();
    // Moves to another row before Cancel, so that a position stored by mistake would show as 0
    // instead of 1.
    dialog->queueList().select(0);
    click(dialog->cancelButton());
  });
  EXPECT_EQ(preselected, 1u);
  EXPECT_TRUE(okEnabled);
  EXPECT_EQ(chosenWhileOpen, HString());
  EXPECT_EQ(chosen_.text(), HString());
  EXPECT_EQ(index_.value(), 1);
}

TEST_F(SelectQueueViewTest, ClosingTheWindowStoresNothing) {
  auto dialog = open({"REPAIR"});
  run(*dialog, [&] {
    // With a row chosen there is something that OK would have stored; closing the frame must drop
    // it as Cancel does.
    dialog->queueList().select(0);
    dialog->close();
  });
  EXPECT_EQ(chosen_.text(), HString());
  EXPECT_EQ(index_.value(), 7);
}

TEST_F(SelectQueueViewTest, TheInformationAreaFollowsTheLongFlyOverSetting) {
  profile_.enableShowFlyoverLong(0);
  auto dialog = open({"REPAIR"});
  std::vector<bool> extension;
  run(*dialog, [&] {
    extension.push_back(dialog->isExtension(&dialog->infoArea()));
    // The setting is switched while the dialog is up, and the area is looked at straight after
    // each switch, with no event processing in between.
    profile_.enableShowFlyoverLong(1);
    extension.push_back(dialog->isExtension(&dialog->infoArea()));
    profile_.enableShowFlyoverLong(0);
    extension.push_back(dialog->isExtension(&dialog->infoArea()));
    click(dialog->cancelButton());
  });
  EXPECT_EQ(extension, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(dialog->titleText(), HString("Move to"));
}

// The function's factory opens the dialog modally over the function's names and prompt; the
// choice is the function's once create returns, and the next choice starts empty again.
TEST_F(SelectQueueViewTest, TheFunctionsFactoryReturnsTheChoiceOnceTheDialogClosed) {
  desktest::StandInServer server;
  KytCFunction function(&server, &profile_, KytAPIListOfFunctionEntries(), nullptr, nullptr, nullptr, nullptr,
                        nullptr, 0);
  queues_.add(HString("REPAIR"));
  queues_.add(HString("VERIFY"));
  function.setQueueList(&queues_);
  function.setQueueDialogPrompt("Move the messages to:");
  HString prompt;
  // Scripted before create(), which returns only after the dialog has closed. The action finds the
  // dialog through the function, so the function must already know it while create() is still
  // running.
  testkit::whenModal([&](QWidget*) {
    KytCSelectQueueView* dialog = function.selectQueueView();
    prompt = dialog->prompt().text();
    dialog->queueList().select(1);
    click(dialog->okButton());
  });
  // The dialog outlives its closing: the function still holds it, hidden, and the pointer can be
  // compared and asked.
  KytCSelectQueueView* made = function.selectQueueViewFactory().create();
  EXPECT_EQ(function.selectQueueView(), made);
  EXPECT_FALSE(made->isVisible());
  EXPECT_EQ(prompt, HString("Move the messages to:"));
  EXPECT_EQ(function.chosenQueue(), HString("VERIFY"));
  EXPECT_EQ(function.chosenQueueIndex(), 1);

  unsigned long preselected = HListBox::notFound;
  testkit::whenModal([&](QWidget*) {
    preselected = function.selectQueueView()->queueList().selection();
    click(function.selectQueueView()->cancelButton());
  });
  // The second round shows what is carried over: position 1, VERIFY, is chosen again, but the name
  // is empty after Cancel because it was cleared for the new choice.
  function.selectQueueViewFactory().create();
  EXPECT_EQ(preselected, 1u);
  EXPECT_EQ(function.chosenQueue(), HString());
  EXPECT_EQ(function.chosenQueueIndex(), 1);
}

} // namespace
