// The settings notebook's interaction page, whose radio buttons show the formatted screen's four
// options, and the default buttons of the processing and fields display pages.
#include <kytsvc/KytCProfileView.h>

#include <haldenui/HButtons.h>

#include <cstdint>

namespace {

using V = KytCProfileView;
using Option = std::uint8_t;

// An option's radio buttons by its values 0, 1, 2 (0: no such value) and the one shown for
// any other value.
struct OptionButtons {
  // Both are member pointers, applied to the working profile with .* in the two methods below, so
  // one table row serves to show an option and to read it back.
  Option (KytCProfile::*get)() const;
  KytCProfile& (KytCProfile::*set)(const Option&);
  // The index is the option's stored value, and a 0 entry is skipped when reading. For automatic
  // option fill, value 0 belongs to button 3, 1 to button 1 and 2 to button 2.
  unsigned long byValue[3];
  unsigned long otherwise;
};

// A new option with at most three values needs just a row here; both loops below run over the
// whole table.
const OptionButtons options[] = {
    {&KytCProfile::optionForAutomaticOptionFill, &KytCProfile::setOptionForAutomaticOptionFill,
     {V::automaticOptionFill3RadioButton, V::automaticOptionFill1RadioButton, V::automaticOptionFill2RadioButton},
     V::automaticOptionFill3RadioButton},
    {&KytCProfile::optionForPowerTyping, &KytCProfile::setOptionForPowerTyping,
     {V::powerTyping1RadioButton, V::powerTyping2RadioButton, 0}, V::powerTyping1RadioButton},
    {&KytCProfile::optionForRSDisplay, &KytCProfile::setOptionForRSDisplay,
     {V::rsDisplay1RadioButton, V::rsDisplay2RadioButton, 0}, V::rsDisplay1RadioButton},
    {&KytCProfile::optionForScreenControlCheck, &KytCProfile::setOptionForScreenControlCheck,
     {V::screenControlCheck1RadioButton, V::screenControlCheck2RadioButton, V::screenControlCheck3RadioButton},
     V::screenControlCheck1RadioButton},
};

} // namespace

// Shows the working profile in the radio buttons, the opposite direction of
// readMPInteractionButtons.
void KytCProfileView::updateMPInteractionButtons() {
  // Until all rows are done, buttons of later options still show old values; reading them back now
  // would put those into the working profile.
  updatingInteraction_ = true;
  for (const OptionButtons& option : options) {
    const Option value = ((*workingProfile_).*option.get)();
    // The range test comes first so that a stray value never indexes past the array. Power typing
    // with value 2 finds entry 0 and with value 7 fails the range test; both show
    // powerTyping1RadioButton.
    const unsigned long button = value < 3 && option.byValue[value] ? option.byValue[value] : option.otherwise;
    control<HRadioButton>(button).select();
  }
  updatingInteraction_ = false;
}

void KytCProfileView::readMPInteractionButtons() {
  if (updatingInteraction_) return;
  // An option with none of its buttons selected keeps its stored value.
  for (const OptionButtons& option : options)
    for (Option value = 0; value < 3; ++value)
      if (option.byValue[value] && control<HRadioButton>(option.byValue[value]).isSelected())
        ((*workingProfile_).*option.set)(value);
}

// Changes the working profile alone; the caller's profile gets the values when OK copies it.
void KytCProfileView::handleDefaultProcessing() {
  workingProfile_->enableConfirmOnOKLeave(1).enableConfirmOnOKRestore(1).enableConfirmOnCancelLeave(1);
  workingProfile_->enablePopUpCheckingErrorsOnAccept(1).enablePopUpCheckingErrorsOnRouteToTelex(1);
}

void KytCProfileView::handleDefaultFieldsDisplay() {
  // The check boxes follow the working profile through their bindings.
  KytCProfile& p = *workingProfile_;
  p.enableDisplayOnlyFieldsWithDataMsgAuthorize(1).enableDisplayOnlyFieldsWithDataMsgCreate(0);
  p.enableDisplayOnlyFieldsWithDataMsgDispatch(0).enableDisplayOnlyFieldsWithDataMsgDisplay(1);
  p.enableDisplayOnlyFieldsWithDataMsgEdit(0).enableDisplayOnlyFieldsWithDataMsgRetype(0);
  p.enableDisplayOnlyFieldsWithDataTmpDisplay(1).enableDisplayOnlyFieldsWithDataTmpEdit(0);
  p.enableDisplayCollapsedMsgAuthorize(0).enableDisplayCollapsedMsgCreate(0);
  p.enableDisplayCollapsedMsgDispatch(0).enableDisplayCollapsedMsgDisplay(0);
  p.enableDisplayCollapsedMsgEdit(0).enableDisplayCollapsedMsgRetype(0);
  p.enableDisplayCollapsedTmpDisplay(0).enableDisplayCollapsedTmpEdit(0);
}
