// The desktop's answer to a reported action: the message the user sees, the windows given back,
// and the end of the editing; and what comes next when one of the message's windows closes.
#include "EditorWorkFixture.h"

#include <kytsvc/KytCMessageBox.h>

#include <kytrulex/CustomerExitEntryPoint.h>

#include <testkit/ScopedEnv.h>
#include <testkit/StandInCustomerLibrary.h>
#include <testkit/WindowTest.h>

#include <QAbstractButton>
#include <QLabel>

using namespace kytedit_test;

namespace {

using C = KytMWMessageProcessingController;

class ControllerCompletionTest : public EditorWorkTest {
protected:
  // Callers set the queue and the profile first, because the controller is opened and the action
  // reported in here. The events are cleared last, so raised() afterwards sees just what the
  // desktop's answer brings.
  C& reported(C::UserAction action) {
    C& c = open(body103);
    c.setMessageProcessed(action);
    events.clear();
    return c;
  }
};

// Each row opens a new controller, reports an action and answers it. The texts follow a fixed
// scheme: "accepted" shows the standard sentence although a text is given, "with detail" appends
// Q2 after a colon, and "with detail and text" shows the given text instead of the standard one.
TEST_F(ControllerCompletionTest, TheResponsesShowTheirTextsAsTheProfileAsks) {
  const struct {
    const char* name;
    C::UserAction processed;
    bool templates;
    C::Response response;
    const char* detail;
    const char* text;
    // One value goes to both the leave and the restore setting, so a row does not tell which of
    // the two was consulted. The error row has 0 and still expects its box.
    int confirm; // both confirmations
    // Serves twice: as the text expected in the box and, by being empty or not, as the expected
    // number of boxes.
    const char* shown; // empty: no box
    bool closes;
  } cases[] = {
      {"leave after cancel", C::Cancel, false, C::ResponseOkLeave, "", "", 1, "", true},
      {"restore without confirmation", C::Accept, false, C::ResponseOkRestore, "", "", 0, "", false},
      {"accepted", C::Accept, false, C::ResponseOkLeave, "", "ignored", 1, "The message has been accepted.", true},
      {"with detail and text", C::Reject, false, C::ResponseOkRestore, "D1", "Host says so.", 1, "Host says so.",
       false},
      {"with detail", C::Requeue, false, C::ResponseOkLeave, "Q2", "", 1, "The message has been requeued: Q2.", true},
      {"template saved", C::Save, true, C::ResponseOkLeave, "", "", 1, "Template T1 has been saved.", true},
      {"template deleted", C::Delete, true, C::ResponseOkLeave, "", "", 1, "Template T1 has been deleted.", true},
      {"saved as template", C::SaveAsTemplate, false, C::ResponseOkLeave, "", "", 1,
       "The message has been saved as template T1.", true},
      {"error without confirmations", C::Accept, false, C::ResponseError, "", "The host refused.", 0,
       "The host refused.", false},
      {"restore", C::Accept, false, C::ResponseRestore, "", "", 1, "", false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The queue is shared by the rows. Without the reset, the check entry of "template deleted"
    // would still be there for "saved as template", which has to be treated as a message.
    queue = HSet<HString>();
    if (k.templates)
      queue.add("KytMActCheckTemplate");
    profile.enableConfirmOnOKLeave(k.confirm);
    profile.enableConfirmOnOKRestore(k.confirm);
    C& c = reported(k.processed);
    // Only the difference is compared later, so boxes counted by earlier rows do not matter.
    const unsigned long boxes = KytCMessageBox::classCounter();
    QString text;
    // The answer has to be arranged before the call, since the box waits for the user inside
    // completeProcessingOfMessage. In rows without a box nothing is arranged and text stays empty,
    // which matches the empty expectation.
    if (*k.shown)
      testkit::answerMessageBox(HMessageBox::ok, &text);
    // T1 is passed in each row, but it appears just in the sentences that speak of a template;
    // "accepted" leaves it out.
    c.completeProcessingOfMessage("T1", k.detail, k.response, k.text);
    EXPECT_EQ(KytCMessageBox::classCounter() - boxes, *k.shown ? 1u : 0u);
    EXPECT_EQ(text.toStdString(), k.shown);
    // Checked both ways: the ResponseOkLeave rows must raise the event that ends the viewing, and
    // the restore and error rows must not.
    EXPECT_EQ(raised(C::messageViewedSuccessfullyId), k.closes);
  }
}

// Differs from the "leave after cancel" row above: there the same response raises
// messageViewedSuccessfullyId, here the cancelled selection leaves nothing to close.
TEST_F(ControllerCompletionTest, LeaveAfterTheTypeSelectionWasCancelledDoesNothing) {
  profile.enableConfirmOnOKLeave(1);
  C& c = reported(C::CancelSelectMessageType);
  const unsigned long boxes = KytCMessageBox::classCounter();
  c.completeProcessingOfMessage("", "", C::ResponseOkLeave, "");
  EXPECT_EQ(KytCMessageBox::classCounter(), boxes);
  // The whole list is compared, not one id, so an event of another kind would fail the test too.
  EXPECT_TRUE(events.ids.empty());
}

TEST_F(ControllerCompletionTest, TheWindowInFrontIsGivenBackAfterTheAnswer) {
  C& c = open(body103);
  KytMWFormattedViewWindow& body = openBodyWindow();
  // The current view is set before the report, because the report puts the wait pointer on that
  // view's frame and disables it, and the answer must undo both on the same frame.
  c.setCurrentView(C::FormattedView);
  c.setMessageProcessed(C::Accept);
  EXPECT_TRUE(body.frame().isWaitPointer());
  EXPECT_FALSE(body.frame().isEnabled());
  // ResponseRestore shows no box, as the "restore" row has it, so no answer needs arranging here.
  c.completeProcessingOfMessage("", "", C::ResponseRestore, "");
  EXPECT_FALSE(body.frame().isWaitPointer());
  EXPECT_TRUE(body.frame().isEnabled());
}

// The same ResponseError given to completeProcessingOfMessage leaves the window open; coming
// through completeProcessingOnError it closes it after the box.
TEST_F(ControllerCompletionTest, AFailedHostRequestIsShownUnderTheTemplateTitleAndCloses) {
  queue.add("KytMActCheckTemplate");
  C& c = reported(C::Save);
  std::string title, text;
  // answerMessageBox hands back the text only, and the title is needed as well. The handler finds
  // the label and the button by their object names, the button's being the number of
  // HMessageBox::ok, and it writes to locals that outlive the call below.
  testkit::whenModal([&](QWidget* window) {
    title = window->windowTitle().toStdString();
    if (auto* label = window->findChild<QLabel*>("text"))
      text = label->text().toStdString();
    if (auto* ok = window->findChild<QAbstractButton*>(QString::number(HMessageBox::ok)))
      ok->click();
  });
  c.completeProcessingOnError("", "", C::ResponseError, "The line broke.");
  EXPECT_EQ(title, "Template Not Processed");
  EXPECT_EQ(text, "The line broke.");
  EXPECT_TRUE(raised(C::messageViewedSuccessfullyId));
}

// The box that says where the message went is titled for what was done, not for a check.
TEST_F(ControllerCompletionTest, TheConfirmationOfADoneActionIsTitledForIt) {
  profile.enableConfirmOnOKLeave(1);
  // No template entry is in the queue, so Save counts as saving a message and the sentence does
  // not begin with "Template".
  C& c = reported(C::Save);
  std::string title, text;
  testkit::whenModal([&](QWidget* window) {
    title = window->windowTitle().toStdString();
    if (auto* label = window->findChild<QLabel*>("text"))
      text = label->text().toStdString();
    if (auto* ok = window->findChild<QAbstractButton*>(QString::number(HMessageBox::ok)))
      ok->click();
  });
  // CREATE is the detail and ends up behind the colon; M1 does not appear in the sentence.
  c.completeProcessingOfMessage("M1", "CREATE", C::ResponseOkLeave, "");
  EXPECT_EQ(title, "Message Processed");
  EXPECT_EQ(text, "The message has been saved: CREATE.");
}

TEST_F(ControllerCompletionTest, ReturnToCallerTakesTheFirstClosedWindow) {
  // The selection closed with a type but a formatting error: the text view opens.
  {
    C& c = open(body103);
    // The error text decides which view follows: with it the chosen type leads to the text view,
    // without it to the formatted one.
    c.setFormattingErrorMessage("bad line");
    c.enableMessageTypeSelected(1);
    c.enableSelectMessageTypeClosed(1);
    events.clear();
    c.returnToCaller();
    // returnToCaller uses up both flags, so the same closing is not handled again by a later call.
    EXPECT_FALSE(c.isSelectMessageTypeClosed());
    EXPECT_FALSE(c.isMessageTypeSelected());
    EXPECT_TRUE(raised(C::openTextViewId));
    EXPECT_FALSE(raised(C::openFormattedViewId));
  }
  // Closed without a type: the desktop hears of the cancel.
  {
    C& c = open(body103);
    c.enableSelectMessageTypeClosed(1);
    c.returnToCaller();
    EXPECT_EQ(c.messageProcessed(), C::CancelSelectMessageType);
  }
}

TEST_F(ControllerCompletionTest, TheSwitchesOpenTheOtherView) {
  for (C::UserAction action : {C::SwitchToTextView, C::SwitchToFormattedView}) {
    SCOPED_TRACE(int(action));
    C& c = open(body103);
    c.setUserAction(action);
    // Without this the view would not have closed for the switch, and the closed event below would
    // stand for nothing.
    ASSERT_TRUE(c.isMessageViewedSuccessfully());
    // Cleared before the closed flag is set, because setting the flag already runs returnToCaller
    // and raises the open event.
    events.clear();
    // The closed event of the view that closed for the switch runs returnToCaller.
    if (action == C::SwitchToTextView)
      c.enableFormattedViewClosed(1);
    else
      c.enableTextViewClosed(1);
    // Both identifiers are checked for each switch, so opening the wrong view, or both, fails.
    EXPECT_EQ(raised(C::openTextViewId), action == C::SwitchToTextView);
    EXPECT_EQ(raised(C::openFormattedViewId), action == C::SwitchToFormattedView);
  }
}

TEST_F(ControllerCompletionTest, ClosingTheCommentWindowOpenedForARejectContinuesTheReject) {
  testkit::ScopedEnv plugins("KYT_PLUGIN_DIR", testkit::standInCustomerDirectory("full").c_str());
  testkit::ScopedEnv answer("KYT_STANDIN_COMPLETED_ANSWER", "1");
  HString unused;
  // The two variables stay set until the test returns, so this call and the one at the end both
  // run with them.
  customerUserExitEntryPoint("", unused, 1);
  C& c = open(body103, related0);
  // The popup flag marks the comment window as opened for a reject. Together with the closed flag
  // it makes returnToCaller take up the reject again, report it and clear the popup flag.
  c.enableAutomaticPopupOfCommentAfterReject(1);
  c.enableZantoDataViewClosed(1);
  c.returnToCaller();
  EXPECT_FALSE(c.isAutomaticPopupOfCommentAfterReject());
  EXPECT_EQ(c.userAction(), C::Reject);
  EXPECT_EQ(c.messageProcessed(), C::Reject);
  EXPECT_EQ(c.zantoDataViewAvailable(), nullptr);
  customerUserExitEntryPoint("", unused, 1);
}

} // namespace
