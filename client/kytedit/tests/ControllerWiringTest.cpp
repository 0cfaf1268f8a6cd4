// The controller's wiring with recording windows: each open event makes its window (identifier,
// parent, owner) and runs its actions in order, closed events return to the caller, the windows
// get the controller and the profiles, and the editor font is tied to the profile's.
#include "ControllerFixture.h"

#include <kytedit/KytMuxPromptCorrespondentWindow.h>

#include <testkit/RecordingObserver.h>

using kytedit_test::ControllerTest;
using kytedit_test::Log;
using C = KytMWMessageProcessingController;

namespace {

TEST_F(ControllerTest, TheSelectionDialogRunsModallyAndIsDeletedWhenItEnds) {
  auto controller = started();
  // The dialog's whole life lies inside this one call: it is created, run modally and deleted
  // before the setter returns, which is why the log is already complete and the accessor gives
  // null afterwards.
  controller->enableOpenSelectMessageType(1);
  EXPECT_EQ(log, (Log{"create 10300", "initializePart", "addOrRemoveInfoArea", "setTitleText Message 103",
                      "initializeWindow", "runModally", "returnToCaller", "enableUserActionProcessing 0",
                      "delete 10300"}));
  ASSERT_EQ(owners.size(), 1u);
  EXPECT_EQ(parents[0], HWindowSystem::desktopWindow());
  // The dialog hangs on an owner of its own, dialogOwner, while the view windows of the next test
  // are owned by owner; the parent is the desktop in both cases.
  EXPECT_EQ(owners[0], &dialogOwner);
  EXPECT_EQ(controller->selectMessageTypeAvailable(), nullptr);
}

TEST_F(ControllerTest, EachOpenEventMakesItsWindowAndRunsItsActionsInOrder) {
  struct Case {
    const char* name;
    // The enable methods return the controller itself, so the table can hold them as pointers to
    // members of one type and the loop can call each through the same expression.
    C& (C::*open)(int);
    unsigned long id;
    Log actions;
    C::CurrentView view;
  };
  const Case cases[] = {
      {"body", &C::enableOpenFormattedView, 10600, {"buildFormattedView KytMPBody"}, C::FormattedView},
      {"text view", &C::enableOpenTextView, 11200,
       {"create 11200", "initializePart", "register KytMPBody 11200", "setMessageType 103",
        "setMessageCategory 1", "setMessageHomeLT BANKDEFFXXX", "initializeWindow", "checkErrorMessage"},
       C::TextView},
      {"related data", &C::enableOpenZantoDataView, 11500,
       {"register KytMPRelData 11500", "buildFormattedView KytMPRelData"}, C::NoView},
      {"envelopes", &C::enableOpenEnvelopeView, 11800,
       {"register KytMPEnv 11800", "buildEnvelopesFormattedView"}, C::NoView},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto controller = started();
    // One observer listens to all four factories, so a window made by the wrong factory would be
    // counted too and break the expected count of one.
    testkit::RecordingObserver made;
    for (HKzFactoryPart* factory :
         std::initializer_list<HKzFactoryPart*>{&controller->formattedViewFactory(), &controller->textViewFactory(),
                                                &controller->zantoDataViewFactory(), &controller->envelopeViewFactory()})
      factory->addObserver(made);
    (controller.get()->*c.open)(1);
    (controller.get()->*c.open)(1);
    // The first call leaves the attribute at 1, so the second changes nothing and makes no window.
    // The log checked next would also show the actions twice if it did.
    EXPECT_EQ(made.ids.size(), 1u) << "a second request needs the attribute back at 0";
    // The body's row names just its build step; its full log, with the registration ahead of the
    // build, is spelled out here. The other rows carry their complete logs.
    if (c.id == 10600) {
      EXPECT_EQ(log, (Log{"register KytMPBody 10600", "buildFormattedView KytMPBody"}));
    } else {
      EXPECT_EQ(log, c.actions);
    }
    // The body and the text view become the current view. Related data and envelopes are dependent
    // windows and leave the value at NoView.
    EXPECT_EQ(controller->currentView(), c.view);

    HFrameWindow* window = nullptr;
    KytMWControllerWindow* made0 = nullptr;
    // The four accessors are brought together in one base pointer, and the identifier decides
    // which is asked. A window made under another accessor leaves the pointer null and stops the
    // test below.
    if (c.id == 10600) made0 = controller->formattedViewAvailable();
    if (c.id == 11200) made0 = controller->textViewAvailable();
    if (c.id == 11500) made0 = controller->zantoDataViewAvailable();
    if (c.id == 11800) made0 = controller->envelopeViewAvailable();
    ASSERT_NE(made0, nullptr);
    window = &made0->frame();
    EXPECT_EQ(window->id(), c.id);
    EXPECT_EQ(window->parent(), HWindowSystem::desktopWindow());
    EXPECT_EQ(window->owner(), &owner);
    EXPECT_TRUE(window->isEnabledForNotification());
    // The cast sorts the windows by kind. A message part window is asked for its controller and
    // both profiles; whatever is not one must be the recording text view, which kept what it was
    // given and has to be showing already.
    if (auto* part = dynamic_cast<KytMWMessagePartWindow*>(made0)) {
      EXPECT_EQ(part->messageProcessingController(), controller.get());
      EXPECT_EQ(part->profile(), &profile);
      EXPECT_EQ(part->profileForFunction(), &forFunction);
    } else {
      auto* text = dynamic_cast<kytedit_test::RecordingTextView*>(made0);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->controller, controller.get());
      EXPECT_EQ(text->profile, &profile);
      EXPECT_TRUE(text->isVisible());
      EXPECT_TRUE(text->frame().isShowing());
    }
    // Opening the envelope view switches the envelope actions off. They come back with its closed
    // event, which the next test checks.
    if (c.id == 11800) {
      EXPECT_FALSE(controller->isEnvelopeActionsEnabled());
    }

    // Its minimize event reaches the controller with the window.
    log.clear();
    // The event is raised by hand on the frame. The identifier in the log shows that the handler
    // received this window and not merely that some window was minimized.
    window->notifyObservers(KytMWControllerWindow::minimizeEventId);
    EXPECT_EQ(log, (Log{"handleMinimizeEvents " + std::to_string(c.id)}));
  }
}

TEST_F(ControllerTest, ClosedEventsReturnToTheCaller) {
  struct Case {
    const char* name;
    C& (C::*closed)(int);
  };
  const Case cases[] = {{"body", &C::enableFormattedViewClosed},
                        {"text view", &C::enableTextViewClosed},
                        {"related data", &C::enableZantoDataViewClosed}};
  // Each pass takes a fresh controller and raises the closed event without ever opening the
  // window, so the log can hold nothing but the return to the caller.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto controller = started();
    (controller.get()->*c.closed)(1);
    EXPECT_EQ(log, (Log{"returnToCaller"}));
  }
  auto controller = started();
  // The envelope view stands outside the table because its closing has a second effect. It has to
  // be opened first: that switches the envelope actions off, and without it the check after
  // closing would prove nothing.
  controller->enableOpenEnvelopeView(1);
  ASSERT_FALSE(controller->isEnvelopeActionsEnabled());
  log.clear();
  controller->enableEnvelopeViewClosed(1);
  EXPECT_EQ(log, (Log{"returnToCaller"}));
  EXPECT_TRUE(controller->isEnvelopeActionsEnabled());

  log.clear();
  // Unlike the open events, this one works on each call even when the value is the same: two calls
  // with 1 close the current view twice.
  controller->enableMessageViewedSuccessfully(1);
  controller->enableMessageViewedSuccessfully(1);
  EXPECT_EQ(log, (Log{"closeCurrentView", "closeCurrentView"}));
}

TEST_F(ControllerTest, VariablesAndTheBodyCloseBecomeTheControllersEvents) {
  // The profiles outlive the controller and its windows, as the desktop's do.
  KytCProfile other(nullptr, nullptr);
  // Both are declared ahead of the controller, since locals are destroyed in reverse order and the
  // controller and its body window point to them until the end of the test.
  KytCProfileForFunction otherFunction;
  auto controller = started();
  testkit::RecordingObserver observer;
  controller->addObserver(observer);
  controller->enableOpenFormattedView(1);
  auto* body = controller->formattedViewAvailable();
  // Opening the body raises events too; they are dropped here, so that the list below begins with
  // the change of profile.
  observer.clear();
  controller->setProfile(&other);
  controller->setProfileForFunction(&otherFunction);
  EXPECT_EQ(body->profile(), &other) << "the windows follow the controller's profiles";
  EXPECT_EQ(body->profileForFunction(), &otherFunction);
  // Raising the frame's close event by hand takes the place of an operator's close and leaves the
  // window itself alive.
  body->notifyObservers(HFrameWindow::closeId);
  // The new profile brings its font along; the closed body window tells the controller itself
  // before its variable passes the event on.
  EXPECT_EQ(observer.ids, (std::vector<std::string>{C::profileId.text(), C::messageProcessingFontId.text(),
                                                    C::profileForFunctionId.text(), C::formattedViewClosedId.text(),
                                                    C::formattedViewWindowCloseEventId.text()}));
  // The profiles go before the controller and its windows.
  controller->setProfile(nullptr);
  controller->setProfileForFunction(nullptr);
}

TEST_F(ControllerTest, TheEditorFontIsTiedToTheProfilesBothWays) {
  HFont profileFont("Courier", 11);
  // The font is set before the controller starts, so the first check covers the value taken over
  // when the two are tied and not a later change.
  profile.setMpMonoFont(profileFont);
  auto controller = started();
  EXPECT_EQ(controller->messageProcessingFont(), profileFont) << "set from the profile when tied";

  HFont larger("Courier", 14);
  profile.setMpMonoFont(larger);
  EXPECT_EQ(controller->messageProcessingFont(), larger);

  HFont smaller("Courier", 8);
  // Now the other direction: a font set on the controller is written into the profile it is tied
  // to.
  controller->setMessageProcessingFont(smaller);
  EXPECT_EQ(profile.mpMonoFont(), smaller);

  KytCProfile other(nullptr, nullptr);
  other.enableNotification();
  HFont otherFont("Monospace", 10);
  other.setMpMonoFont(otherFont);
  controller->setProfile(&other);
  EXPECT_EQ(controller->messageProcessingFont(), otherFont) << "a new profile brings its font";
  // The old profile keeps its 8 point font. Changing profiles cuts the tie first, so the new font
  // is not written back into the profile just left.
  EXPECT_EQ(profile.mpMonoFont(), smaller);
  // other was declared after the controller and is therefore destroyed before it. The controller
  // has to let go of it here, or it would be left pointing to a profile that is gone.
  controller->setProfile(nullptr);
}

TEST_F(ControllerTest, TheCorrespondentFactoryMakesItsWindowWithoutTextsOrServer) {
  auto controller = started();
  testkit::RecordingObserver made;
  controller->dummyPromptCorrespondentFactory().addObserver(made);
  // The test takes ownership of what the factory creates, and the smart pointer deletes the window
  // even when a check below ends the test early.
  std::unique_ptr<KytMuxPromptCorrespondentWindow> window(controller->dummyPromptCorrespondentFactory().create(&owner));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->id(), 15000u);
  EXPECT_EQ(window->owner(), &owner);
  EXPECT_EQ(made.ids, std::vector<std::string>{HKzFactoryPart::newObjectCreatedId.text()});
}

} // namespace
