// The correspondent selection window over the fake host: what it asks, what it lists and shows,
// its buttons, and how it ends (OK, Cancel, a failed request, a close while a request runs).
#include "ActivityFixture.h"
#include "../../kytrulex/tests/ReferenceDataFixture.h"

#include <kytedit/KytMuxActivityWindow.h>
#include <kytedit/KytMuxPromptCorrespondentWindow.h>

#include <haldenui/HButtons.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HListControls.h>
#include <haldenui/HMultiLineEdit.h>

#include <QLabel>

using kytedit_test::WindowedHostTest;

namespace {

const std::string kThree =
    ":RC:00:ADDRESS::BIC:AAAABBCCXXX:NAME:FIRST BANK:BRANCH:HEAD OFFICE:CITY:OSLO\xFF"
    ":BIC:AAAABBCC001:NAME:FIRST BANK HARBOUR:BRANCH:HARBOUR:CITY:BERGEN\xFF"
    ":BIC:AAAABBCC002:NAME:FIRST BANK NORTH:BRANCH:NORTH:CITY:TROMSO\xFF";

class CorrespondentWindowTest : public WindowedHostTest {
protected:
  // Builds the window but does not show it. initializePart() already sends the first request when
  // the partial BIC allows one, so a test has to call answerExits() before this.
  std::unique_ptr<KytMuxPromptCorrespondentWindow> open(const char* partial) {
    partial_ = partial;
    // The window gets the addresses of these strings and writes its results through them. They are
    // members because they have to live as long as the window does.
    auto window = std::make_unique<KytMuxPromptCorrespondentWindow>(
        &partial_, &selected_, &error_, server_.get(), &processing_.processing(), 0,
        HWindowSystem::desktopWindow(), owner_.get());
    window->enableNotification();
    window->initializePart();
    window->setFocus();
    return window;
  }
  // Shows the window as the modal run would and waits until it is active.
  static void showActive(KytMuxPromptCorrespondentWindow& window) {
    window.show();
    // Focus and default-button checks mean something just for an active window, so tests that make
    // them call this first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.widget()));
    testkit::processPending();
  }
  std::vector<std::string> listed(const KytMuxPromptCorrespondentWindow& window) {
    std::vector<std::string> bics;
    for (unsigned long i = 0; i < window.correspondentList().count(); ++i)
      bics.push_back(window.correspondentList().itemText(i).std());
    return bics;
  }

  // selected_ starts with a value that is no BIC, so a test can tell a string left alone from one
  // that was emptied or overwritten.
  HString partial_, selected_ = "CALLER", error_;
  rulex_test::Processing processing_;
};

} // namespace

TEST_F(CorrespondentWindowTest, APartialBicIsAskedForAtOnceAndTheFirstEntryIsSelected) {
  answerExits({kThree});
  auto window = open("AAAABBCC");
  ASSERT_EQ(exitRequests().size(), 1u);
  EXPECT_TRUE(exitRequests()[0].ends_with(" :REQTYP:LIST:CODE:AAAABBCC")) << exitRequests()[0];
  EXPECT_EQ(listed(*window), (std::vector<std::string>{"AAAABBCCXXX", "AAAABBCC001", "AAAABBCC002"}));
  EXPECT_EQ(window->correspondentList().selection(), 0u);
  EXPECT_EQ(window->nameField().text(), HString("FIRST BANK"));
  EXPECT_EQ(window->cityField().text(), HString("OSLO"));
  showActive(*window);
  // With a filled list the focus goes to the list and OK becomes the default, so pressing Enter
  // accepts the first entry at once.
  EXPECT_TRUE(window->correspondentList().hasFocus());
  EXPECT_TRUE(window->okButton().isEnabled());
  EXPECT_TRUE(window->okButton().isDefault());
  EXPECT_FALSE(window->retrieveButton().isDefault());

  // The second entry shows its own details; OK hands its BIC back and closes.
  window->correspondentList().select(1);
  EXPECT_EQ(window->nameField().text(), HString("FIRST BANK HARBOUR"));
  EXPECT_EQ(window->branchField().text(), HString("HARBOUR"));
  EXPECT_EQ(window->cityField().text(), HString("BERGEN"));
  window->okButton().click();
  EXPECT_EQ(selected_, HString("AAAABBCC001"));
  EXPECT_TRUE(window->isClosing());
  EXPECT_TRUE(error_.isEmpty());
}

TEST_F(CorrespondentWindowTest, ThePartialBicDecidesRetrieveAndWhatIsSent) {
  struct Case {
    const char* partial;
    bool sent;
    const char* input;
  };
  // Blanks are cut off and letters raised before the length is judged: "ab  " is sent as AB, with
  // two characters. Three characters are refused, while four, as tested below, and eight are
  // accepted.
  const Case cases[] = {{"ab  ", true, " :REQTYP:LIST:CODE:AB"},
                        {"abc", false, ""},
                        {"sampbebb", true, " :REQTYP:LIST:CODE:SAMPBEBB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partial);
    // The host's record grows over the passes, so each case looks at the difference: one request
    // more when the value is sent, none when it is not.
    const std::size_t before = exitRequests().size();
    answerExits({kThree});
    auto window = open(c.partial);
    EXPECT_EQ(window->retrieveButton().isEnabled(), c.sent);
    ASSERT_EQ(exitRequests().size(), before + (c.sent ? 1 : 0));
    if (c.sent) {
      EXPECT_TRUE(exitRequests().back().ends_with(c.input)) << exitRequests().back();
    }
  }
}

TEST_F(CorrespondentWindowTest, ThreeCharactersLeaveOnlyCancelToPress) {
  auto window = open("abc");
  showActive(*window);
  EXPECT_FALSE(window->retrieveButton().isEnabled());
  EXPECT_FALSE(window->okButton().isEnabled());
  // With the other two buttons disabled, Cancel takes over both the default and the tab stop, so
  // the keyboard always reaches a button that works.
  EXPECT_TRUE(window->cancelButton().isDefault());
  EXPECT_TRUE(window->cancelButton().isTabStop());
  EXPECT_FALSE(window->retrieveButton().isTabStop());
  EXPECT_FALSE(window->okButton().isTabStop());

  // A fourth character makes retrieve the default while the field has the focus.
  window->partialBicField().setText("abcd");
  EXPECT_TRUE(window->partialBicField().hasFocus());
  EXPECT_TRUE(window->retrieveButton().isEnabled());
  EXPECT_TRUE(window->retrieveButton().isDefault());
  EXPECT_TRUE(window->retrieveButton().isTabStop());
  EXPECT_FALSE(window->cancelButton().isTabStop());
}

TEST_F(CorrespondentWindowTest, AnEmptyListSaysSoAndTheWindowStaysOpen) {
  // The answers are used up in order: the first goes to the request made on opening, the second,
  // an empty list, to the click on the retrieve button.
  answerExits({kThree, ":RC:04:ADDRESS:"});
  auto window = open("AAAA");
  showActive(*window);
  // The list has to be full beforehand, or finding it empty after the click would prove nothing.
  ASSERT_EQ(listed(*window).size(), 3u);
  QString said;
  kytedit_test::whenModalBox([&](QWidget* modal) {
    if (auto* text = modal->findChild<QLabel*>("text"))
      said = text->text();
    modal->close();
  });
  window->retrieveButton().click();
  EXPECT_TRUE(said.startsWith("The host knows no correspondent")) << said.toStdString();
  EXPECT_TRUE(listed(*window).empty());
  EXPECT_TRUE(window->nameField().text().isEmpty());
  EXPECT_FALSE(window->isClosing());
  // The old selection went with the old list: OK hands back nothing stale.
  EXPECT_FALSE(window->okButton().isEnabled());
  EXPECT_TRUE(window->selectedBic().isEmpty());
}

TEST_F(CorrespondentWindowTest, AFailedFirstRequestClosesTheWindowBeforeItShows) {
  answerExits({":RC:99"}, "16");
  auto window = open("AAAABBCC");
  // The window is already closing when open() returns, so showModally() comes back without anyone
  // to answer it.
  EXPECT_TRUE(window->isClosing());
  window->showModally();
  EXPECT_FALSE(error_.isEmpty());
  // A failed request empties the caller's string, which held "CALLER"; Cancel, in the next test,
  // leaves it as it was.
  EXPECT_TRUE(selected_.isEmpty());
}

TEST_F(CorrespondentWindowTest, CancelAfterASelectionLeavesTheCallersString) {
  answerExits({kThree});
  auto window = open("AAAABBCC");
  // Selecting an entry changes the window's own choice alone. The caller's string is written by
  // OK, so the cancel that follows has nothing to undo.
  window->correspondentList().select(2);
  window->cancelButton().click();
  EXPECT_TRUE(window->isClosing());
  EXPECT_EQ(selected_, HString("CALLER"));
  EXPECT_TRUE(error_.isEmpty());
}

TEST_F(CorrespondentWindowTest, ACloseWhileARequestRunsOverTheWindowIsSwallowed) {
  answerExits({kThree, kThree});
  auto window = open("AAAABBCC");
  showActive(*window);
  // The gate holds back the host's answer, so the activity window stays up while the closes are
  // tried. It is shut after open(), whose own request has to get through.
  gate_.close();
  bool stillOpen = false;
  bool disabledMeanwhile = false;
  testkit::whenModal([&](QWidget* modal) {
    disabledMeanwhile = !window->isEnabled();
    // A close is tried on two roads, by the direct request and by the system menu's command.
    // Either one getting through would leave the window closing.
    window->closeRequested();
    HCommandEvent close(HSystemMenu::idClose, HCommandEvent::menu, window.get(), true);
    window->sendEvent(close);
    stillOpen = !window->isClosing();
    EXPECT_NE(dynamic_cast<KytMuxActivityWindow*>(HWindow::windowFor(modal)), nullptr);
    // Opened last, after both closes were tried: the answer then arrives and the click below can
    // return. Without it the request would never end.
    gate_.open();
  });
  window->retrieveButton().click();
  EXPECT_TRUE(disabledMeanwhile);
  EXPECT_TRUE(stillOpen);
  // The answer is still listed in full, so the swallowed closes did not disturb the request under
  // way.
  EXPECT_EQ(listed(*window).size(), 3u);
  // Once the request is done, a close proceeds and empties the list.
  window->closeRequested();
  EXPECT_TRUE(window->isClosing());
  EXPECT_TRUE(listed(*window).empty());
}
