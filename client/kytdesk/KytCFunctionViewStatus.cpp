// The function window's status line, push buttons and activity indication.
#include <kytdesk/KytCFunctionView.h>

#include <kytdesk/KytCLogonView.h>

#include "StatusLineText.h"

#include <haldenui/HWindowSystem.h>
#include <halden/HException.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytsvc/ResourceTexts.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using kytsvc::resourceText;

using kytdesk_detail::withoutLineBreaks;

// Keeps the window's face in step with its list: the status line, the action buttons and the busy
// state. The status line is rebuilt from the list's counts unless it shows a text that is not
// about the list, such as an error. setPushButtons decides from the functions which buttons exist,
// and updatePushButtons decides from the selection which of them are enabled. Two activity
// counters allow requests to overlap: the critical one drives the animation and the wait pointer,
// the normal one disables the window.
HString decimal(long value) { return HString(std::to_string(value).c_str()); }

// The texts the status line may replace: the counts and the list and action steps.
constexpr const char* listStateNumbers[] = {"1501", "1510", "1511", "1516", "1517", "1515",
                                            "1524", "1525", "1513", "1514", "1512"};

// The property word of each action button.
constexpr const char* buttonWords[KytCFunctionView::actionButtons] = {
    "Create", "Templates", "Display", "Edit", "Retype", "CorrectInc", "Delete",
    "Dispatch", "RoutePrint", "Display", "MoveTo", "ManualAuth", "ManualAuth"};

bool has(const KytAPIItemList& properties, const char* word) { return properties.containsKey(HString(word)); }

} // namespace

// Gives the resource number of the text that names the default action; NoAction falls to the
// default branch.
unsigned long KytCFunctionView::defaultActionText(std::uint8_t action) {
  switch (action) {
  case Authorize:
    return 518;
  case Retype:
    return 517;
  case Display:
    return 516;
  case Edit:
    return 529;
  default:
    return 515;
  }
}

KytCFunctionView& KytCFunctionView::buildStatusLine() {
  if (multiMessage_)
    return *this;
  const HString action = resourceText(defaultActionText(defaultUserAction_));
  const std::string current = status_.text().std();
  // A text without one of the listed numbers stays, so an error message outlives the refreshes of
  // the counts. The overloads that take a text skip this test and overwrite it.
  if (!current.empty() &&
      std::none_of(std::begin(listStateNumbers), std::end(listStateNumbers),
                   [&](const char* number) { return current.find(number) != std::string::npos; }))
    return *this;
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      HString text;
      KytAPIMessageList* list = messageList_.target();
      if (list && list->initiated()) {
        // With 120 found, 50 loaded, 2 hidden and 8 filtered out, the line shows 118, 48 and 40.
        // foundNumber() is cast before the subtraction to keep the arithmetic signed.
        const long hidden = hidden_.value();
        const long present = static_cast<long>(sequence_.size());
        text = KytAPIMessageText(1501, "kytcmsg.dll", refreshTime_.text(),
                                 decimal(static_cast<long>(list->foundNumber()) - hidden), decimal(present - hidden),
                                 decimal(present - hidden - filterCounter_.value()), action)
                   .text();
      } else {
        text = KytAPIMessageText(1501, "kytcmsg.dll", refreshTime_.text(), "0", "0", "0", action).text();
      }
      status_.setText(text);
      sizeStatusLine();
      return *this;
    } catch (const KytAPIMsgListError& error) {
      // The refusal of the initiate was taken up by this read: the next read sees the list.
      if (attempt == 0 && error.errorId() == KytAPIMsgListError::InitRCErr && error.serverRC() == 28)
        continue;
      // Goes to the overload that writes without a test. A second refusal also ends up here, as
      // the retry is granted on the first attempt alone.
      return buildStatusLine(messageBox_->transformExceptionText(error));
    } catch (const HException& error) {
      return buildStatusLine(messageBox_->transformExceptionText(error));
    }
  }
  return *this;
}

KytCFunctionView& KytCFunctionView::buildStatusLine(const KytAPIMessageText& text) {
  // text() is not a const method, so the cast is what lets callers hand in a temporary message.
  return buildStatusLine(const_cast<KytAPIMessageText&>(text).text());
}

KytCFunctionView& KytCFunctionView::buildStatusLine(const HString& text) {
  status_.setText(withoutLineBreaks(text));
  sizeStatusLine();
  return *this;
}

void KytCFunctionView::sizeStatusLine() { kytdesk_detail::sizeStatusLine(canvas_, status_); }

// Offers a button if at least one of the functions has its word. updatePushButtons is stricter:
// there each function among the selected messages must have it.
KytCFunctionView& KytCFunctionView::setPushButtons() {
  std::array<bool, actionButtons> on{};
  for (const KytAPIFunctionListEntry& function : functions_)
    for (std::size_t b = 0; b < actionButtons; ++b)
      on[b] = on[b] || has(function.properties(), buttonWords[b]);
  // A list with search keys has no create or templates button. In other lists retype takes the
  // place of authorize where both are permitted.
  const bool search = hasSearchKeys();
  if (search)
    on[templatesButton] = on[createButton] = false;
  else if (on[retypeButton])
    on[authorizeButton] = false;
  std::size_t shownCount = 0;
  HPushButton* first = nullptr;
  for (std::size_t b = 0; b < actionButtons; ++b) {
    shown_[b] = on[b];
    if (!on[b]) {
      buttons_[b]->hide();
      // A button that is not offered is also handed to the desktop window, so it no longer belongs
      // to this window's row.
      buttons_[b]->setOwner(HWindowSystem::desktopWindow());
      buttons_[b]->setParent(HWindowSystem::desktopWindow());
      continue;
    }
    buttons_[b]->show();
    ++shownCount;
    if (!first)
      first = buttons_[b].get();
  }
  // Up to five buttons stay in the present layout; a sixth brings the second row.
  if (shownCount > 5) {
    firstRow_.setDeckCount(2);
    canvas_.setLayoutChanged();
  }
  // The first match decides: with retype and edit both offered, the default is Retype. Dispatch
  // without display also gives Display, and a search list keeps NoAction.
  setDefaultUserAction(NoAction);
  if (!search) {
    if (on[authorizeButton])
      setDefaultUserAction(Authorize);
    else if (on[retypeButton])
      setDefaultUserAction(Retype);
    else if (on[editButton])
      setDefaultUserAction(Edit);
    else if (on[dispatchButton] || on[displayButton])
      setDefaultUserAction(Display);
  }
  if (first)
    first->enableGroup().enableTabStop();
  // The buttons are shown by now; whether they can be pressed still depends on the selection.
  return updatePushButtons();
}

KytCFunctionView& KytCFunctionView::updatePushButtons() {
  std::array<bool, actionButtons> on{};
  on[createButton] = on[templatesButton] = true;
  const std::vector<HCnrObj*> selected = container_.selectedObjects();
  if (!selected.empty() && !selected.front()->isHidden()) {
    on.fill(true);
    auto* object = dynamic_cast<KytCFunctionViewContainerMessageListCnrObj*>(selected.front());
    // The mark of the first message is enough, because retype and authorize are disabled for more
    // than one anyway.
    if (object && !object->entry()->isSequentialOperationAllowed())
      on[retypeButton] = on[authorizeButton] = false;
  }
  std::set<HString> seen;
  KytAPIUser* user = user_.target();
  for (HCnrObj* selection : selected) {
    // Stops once as many different functions were seen as the window has, so a long selection is
    // not read to its end.
    if (!user || seen.size() >= functions_.numberOfElements())
      break;
    auto* object = dynamic_cast<KytCFunctionViewContainerMessageListCnrObj*>(selection);
    if (!object || !seen.insert(object->entry()->functionId()).second)
      continue;
    const KytAPIFunctionListEntry* function = user->functions().locate(object->entry()->functionId());
    // Starts at the display button, so create and templates stay enabled whatever is selected. If
    // one of two selected functions lacks Delete, the delete button is disabled.
    for (std::size_t b = displayButton; b < actionButtons; ++b)
      if (!function || !has(function->properties(), buttonWords[b]))
        on[b] = false;
  }
  if (on[retypeButton])
    on[authorizeButton] = false;
  if (selected.empty()) {
    for (std::size_t b = displayButton; b < actionButtons; ++b)
      on[b] = false;
  } else if (selected.size() > 1) {
    for (std::size_t b : {displayButton, dispatchButton, editButton, retypeButton, authorizeButton,
                          authenticateButton, authenticateFailedButton})
      on[b] = false;
  }
  // Set every time: while the frame is disabled its buttons all read as disabled.
  for (std::size_t b = 0; b < actionButtons; ++b)
    on[b] ? buttons_[b]->enable() : buttons_[b]->disable();
  return *this;
}

KytCFunctionView& KytCFunctionView::resetContainerCursor() {
  cursorReset_ = 1;
  return *this;
}

// Raises both counters, so critical activity counts as normal activity too. It needs one matching
// indicateApiCriticalInactive, which showApiErrors supplies on failure.
KytCFunctionView& KytCFunctionView::indicateApiCriticalActive() {
  criticalCounter_.setValue(static_cast<short>(criticalCounter_.value() + 1));
  return indicateApiNormalActive();
}

KytCFunctionView& KytCFunctionView::indicateApiNormalActive() {
  normalCounter_.setValue(static_cast<short>(normalCounter_.value() + 1));
  KytCLogonView::restartApiInactivityTimer();
  return *this;
}

KytCFunctionView& KytCFunctionView::indicateApiCriticalInactive() {
  // The floor at zero matters: showApiErrors lowers the counters after any failure, even where the
  // action failed before raising them, as the first check in retrieveMessageList can.
  if (criticalCounter_.value() > 0)
    criticalCounter_.setValue(static_cast<short>(criticalCounter_.value() - 1));
  return indicateApiNormalInactive();
}

KytCFunctionView& KytCFunctionView::indicateApiNormalInactive() {
  if (normalCounter_.value() > 0)
    normalCounter_.setValue(static_cast<short>(normalCounter_.value() - 1));
  return *this;
}

// The counters' connections run these as they turn zero or not zero.
KytCFunctionView& KytCFunctionView::handleApiCriticalActive() {
  indicator_.startAnimation();
  setWaitPointer(true);
  return *this;
}

KytCFunctionView& KytCFunctionView::handleApiCriticalInactive() {
  indicator_.stopAnimation();
  setWaitPointer(false);
  return *this;
}

// Disabling the frame also makes isEnabled() false, which holds deltaReached back from a second
// request. Normal activity alone starts no animation and no wait pointer.
KytCFunctionView& KytCFunctionView::handleApiNormalActive() {
  disable();
  return *this;
}

KytCFunctionView& KytCFunctionView::handleApiNormalInactive() {
  enable();
  return *this;
}
