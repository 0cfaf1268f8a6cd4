// The function window's guarded close: it asks only while a message is in use, releases its
// host list and closes the frame once the release has come back; and the commands of its frame.
#include "FunctionViewFixture.h"

#include <testkit/WindowTest.h>

namespace {

using desktest::FunctionViewTest;
using desktest::waitFor;
using View = KytCFunctionView;

class FunctionViewClose : public FunctionViewTest {
protected:
  // Counts the close-function events the view raises.
  struct Counter : HObserver {
    int closeFunction = 0;
    int minimized = 0;
    HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
      if (event.notificationId() == View::closeFunctionId)
        ++closeFunction;
      if (event.notificationId() == View::minimizedId)
        ++minimized;
      return *this;
    }
  };
};

TEST_F(FunctionViewClose, WithNoMessageInUseTheCloseReleasesTheListAndThenClosesTheFrame) {
  words({"Display"});
  messages(2);
  View& view = open();
  list_.holdRelease = true;
  view.closePushButton().click();
  ASSERT_TRUE(waitFor([&] { return !list_.log.empty() && list_.log.back() == "release"; }));
  EXPECT_EQ(view.isClosing(), 1);
  EXPECT_TRUE(boxes_.texts.empty());
  EXPECT_TRUE(view.isWaitPointer());
  // The frame stays until the host has answered the release.
  testkit::processPending();
  ASSERT_NE(window_.get(), nullptr);
  list_.answerRelease();
  EXPECT_TRUE(waitFor([&] { return window_.get() == nullptr; }));
}

TEST_F(FunctionViewClose, AMessageInUseAsksAndNoKeepsTheViewOpen) {
  words({"Display"});
  messages(2);
  View& view = open();
  Counter counter;
  view.addObserver(counter);
  view.messageListContainer().setInUse(objects(view)[0]);
  boxes_.answer = HMessageBox::no;
  EXPECT_EQ(view.closeView(), 0);
  ASSERT_EQ(boxes_.titles.size(), 1u);
  EXPECT_EQ(boxes_.titles[0], "Confirm closing message:");
  EXPECT_NE(boxes_.texts[0].find("KYT1502A"), std::string::npos) << boxes_.texts[0];
  EXPECT_EQ(view.isClosing(), 0);
  testkit::processPending();
  EXPECT_EQ(counter.closeFunction, 0);
  EXPECT_EQ(list_.log, std::vector<std::string>{"initiate"});
  // Yes closes it; a second request then passes without a question.
  boxes_.answer = HMessageBox::yes;
  EXPECT_EQ(view.closeView(), 1);
  EXPECT_EQ(view.isClosing(), 1);
  EXPECT_EQ(view.closeView(), 0);
  EXPECT_EQ(boxes_.texts.size(), 2u);
  EXPECT_TRUE(waitFor([&] { return window_.get() == nullptr; }));
  EXPECT_EQ(counter.closeFunction, 1);
  EXPECT_EQ(list_.log, (std::vector<std::string>{"initiate", "release"}));
}

TEST_F(FunctionViewClose, AViewBusyWithTheHostStaysOpenAndPostsNothing) {
  words({"Display"});
  messages(1);
  View& view = open();
  Counter counter;
  view.addObserver(counter);
  view.indicateApiCriticalActive();
  ASSERT_FALSE(view.isEnabled());
  EXPECT_EQ(view.closeAllViews(0), 0);
  view.close();
  testkit::processPending();
  EXPECT_NE(window_.get(), nullptr);
  EXPECT_EQ(view.isClosing(), 0);
  EXPECT_EQ(counter.closeFunction, 0);
  EXPECT_TRUE(boxes_.texts.empty());
  view.indicateApiCriticalInactive();
  view.removeObserver(counter);
}

TEST_F(FunctionViewClose, TheSystemMenuClosesThroughThePromptAndMinimizeStillMinimizes) {
  words({"Display"});
  messages(1);
  View& view = open();
  Counter counter;
  view.addObserver(counter);
  HCommandEvent minimize(HSystemMenu::idMinimize, HCommandEvent::menu, &view, true);
  EXPECT_FALSE(view.closeHandler().systemCommand(minimize));
  EXPECT_EQ(counter.minimized, 1);
  view.minimize();
  EXPECT_EQ(counter.minimized, 2);
  view.restore();
  HCommandEvent other(HSystemMenu::idMaximize, HCommandEvent::menu, &view, true);
  EXPECT_FALSE(view.closeHandler().systemCommand(other));
  // The title bar's close is consumed; the list is released and the frame goes after it.
  view.closeRequested();
  EXPECT_EQ(view.isClosing(), 1);
  view.removeObserver(counter);
  EXPECT_TRUE(waitFor([&] { return window_.get() == nullptr; }));
}

TEST_F(FunctionViewClose, ProductInformationIsShownModallyAndOtherCommandsPass) {
  words({"Display"});
  View& view = open();
  bool shown = false;
  testkit::whenModal([&](QWidget* modal) {
    shown = true;
    modal->close();
  });
  HCommandEvent info(View::productInformationId, HCommandEvent::menu, &view);
  EXPECT_TRUE(view.closeHandler().command(info));
  EXPECT_TRUE(shown);
  HCommandEvent other(view.id() + View::displayItem, HCommandEvent::menu, &view);
  EXPECT_FALSE(view.closeHandler().command(other));
}

} // namespace
