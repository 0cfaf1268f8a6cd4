// The settings notebook's interaction page and the default buttons of the processing and
// fields display pages, offscreen.
#include "ProfileViewFixture.h"

#include <haldenui/HWindowSystem.h>

#include <algorithm>
#include <array>

namespace {

using V = KytCProfileView;

// A notebook whose guard of the interaction page a test can hold up.
class GuardedView : public KytCProfileView {
public:
  using KytCProfileView::KytCProfileView;
  void holdInteraction(bool on) { updatingInteraction_ = on; }
};

} // namespace

TEST_F(ProfileViewTest, TheInteractionButtonsShowEveryOptionValueAndWriteTheClickedOne) {
  // Values 0 to 2, then values no button stands for.
  struct Case {
    std::uint8_t value;
    std::array<unsigned long, 4> shown; // automatic option fill, power typing, repeatable sequences, screen check
  };
  const Case cases[] = {
      {0, {V::automaticOptionFill3RadioButton, V::powerTyping1RadioButton, V::rsDisplay1RadioButton, V::screenControlCheck1RadioButton}},
      {1, {V::automaticOptionFill1RadioButton, V::powerTyping2RadioButton, V::rsDisplay2RadioButton, V::screenControlCheck2RadioButton}},
      {2, {V::automaticOptionFill2RadioButton, V::powerTyping1RadioButton, V::rsDisplay1RadioButton, V::screenControlCheck3RadioButton}},
      {3, {V::automaticOptionFill3RadioButton, V::powerTyping1RadioButton, V::rsDisplay1RadioButton, V::screenControlCheck1RadioButton}},
      {200, {V::automaticOptionFill3RadioButton, V::powerTyping1RadioButton, V::rsDisplay1RadioButton, V::screenControlCheck1RadioButton}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.value));
    caller.setOptionForAutomaticOptionFill(c.value).setOptionForPowerTyping(c.value);
    caller.setOptionForRSDisplay(c.value).setOptionForScreenControlCheck(c.value);
    open();
    for (unsigned long button = V::automaticOptionFill1RadioButton; button <= V::screenControlCheck3RadioButton; ++button) {
      auto* radio = dynamic_cast<HRadioButton*>(view->control(button));
      if (!radio) continue;
      SCOPED_TRACE(button);
      EXPECT_EQ(radio->isSelected(), std::find(c.shown.begin(), c.shown.end(), button) != c.shown.end());
    }
    EXPECT_EQ(view->workingProfile().optionForPowerTyping(), c.value) << "showing writes nothing";
    delete view;
  }

  struct Click {
    unsigned long button;
    std::uint8_t (KytCProfile::*option)() const;
    std::uint8_t value;
  };
  const Click clicks[] = {
      {V::automaticOptionFill1RadioButton, &KytCProfile::optionForAutomaticOptionFill, 1},
      {V::automaticOptionFill2RadioButton, &KytCProfile::optionForAutomaticOptionFill, 2},
      {V::automaticOptionFill3RadioButton, &KytCProfile::optionForAutomaticOptionFill, 0},
      {V::powerTyping2RadioButton, &KytCProfile::optionForPowerTyping, 1},
      {V::powerTyping1RadioButton, &KytCProfile::optionForPowerTyping, 0},
      {V::rsDisplay2RadioButton, &KytCProfile::optionForRSDisplay, 1},
      {V::rsDisplay1RadioButton, &KytCProfile::optionForRSDisplay, 0},
      {V::screenControlCheck3RadioButton, &KytCProfile::optionForScreenControlCheck, 2},
      {V::screenControlCheck2RadioButton, &KytCProfile::optionForScreenControlCheck, 1},
      {V::screenControlCheck1RadioButton, &KytCProfile::optionForScreenControlCheck, 0},
  };
  open();
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.button);
    click(c.button);
    EXPECT_EQ((view->workingProfile().*c.option)(), c.value);
  }
  EXPECT_EQ(caller.optionForScreenControlCheck(), 200) << "only OK copies back";
}

TEST_F(ProfileViewTest, AClickWhileTheInteractionButtonsAreBeingSetWritesNothing) {
  caller.setOptionForPowerTyping(0);
  auto* guarded = new GuardedView(&localMode, KytCProfile::viewWindowId, HWindowSystem::desktopWindow(),
                                  nullptr, V::defaultFramingSpec(), V::defaultStyle(), "");
  view = guarded;
  guard = view->guard();
  view->profileVariable().setTarget(&caller);
  view->enableNotification();
  view->initializePart();
  guarded->holdInteraction(true);
  click(V::powerTyping2RadioButton);
  EXPECT_EQ(view->workingProfile().optionForPowerTyping(), 0);
  guarded->holdInteraction(false);
  click(V::powerTyping2RadioButton);
  EXPECT_EQ(view->workingProfile().optionForPowerTyping(), 1);
}

TEST_F(ProfileViewTest, TheDefaultButtonsOfTheProcessingAndFieldsDisplayPages) {
  caller.enableConfirmOnOKLeave(0).enableConfirmOnOKRestore(0).enableConfirmOnCancelLeave(0);
  caller.enablePopUpCheckingErrorsOnAccept(0).enablePopUpCheckingErrorsOnRouteToTelex(0);
  caller.setOptionForPowerTyping(1);
  // The opposite of the defaults: only fields with data off where it defaults on, and so on.
  caller.enableDisplayOnlyFieldsWithDataMsgAuthorize(0).enableDisplayOnlyFieldsWithDataMsgCreate(1);
  caller.enableDisplayOnlyFieldsWithDataMsgDisplay(0).enableDisplayOnlyFieldsWithDataTmpEdit(1);
  caller.enableDisplayCollapsedMsgEdit(1).enableDisplayCollapsedTmpDisplay(1);
  V& v = open();
  click(V::defaultProcessingPushButton);
  KytCProfile& w = v.workingProfile();
  for (long flag : {w.isConfirmOnOKLeave(), w.isConfirmOnOKRestore(), w.isConfirmOnCancelLeave(),
                    w.isPopUpCheckingErrorsOnAccept(), w.isPopUpCheckingErrorsOnRouteToTelex()})
    EXPECT_EQ(flag, 1);
  for (unsigned long box : {V::confirmOnOKLeaveCheckBox, V::confirmOnOKRestoreCheckBox,
                            V::popUpCheckingErrorsOnAcceptCheckBox, V::popUpCheckingErrorsOnRouteToTelexCheckBox})
    EXPECT_TRUE(control<HCheckBox>(box).isSelected()) << box;
  EXPECT_EQ(w.optionForPowerTyping(), 1) << "the interaction options stay";

  click(V::defaultFieldsDisplayPushButton);
  // Rows: MsgAuthorize, MsgCreate, MsgDispatch, MsgDisplay, MsgEdit, MsgRetype, TmpDisplay, TmpEdit.
  const bool onlyWithData[8] = {true, false, false, true, false, false, true, false};
  for (unsigned long row = 0; row < 8; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(control<HCheckBox>(V::fieldsDisplayFirstCanvas + 4 * row + 1).isSelected(), onlyWithData[row]);
    EXPECT_FALSE(control<HCheckBox>(V::fieldsDisplayFirstCanvas + 4 * row + 3).isSelected());
  }
  EXPECT_EQ(w.isDisplayOnlyFieldsWithDataMsgAuthorize(), 1);
  EXPECT_EQ(w.isDisplayOnlyFieldsWithDataTmpEdit(), 0);
  EXPECT_EQ(w.isDisplayCollapsedTmpDisplay(), 0);
  EXPECT_EQ(caller.isConfirmOnOKLeave(), 0) << "only OK copies back";
}
