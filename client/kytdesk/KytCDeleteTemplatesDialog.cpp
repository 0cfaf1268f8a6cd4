/*
 * Shows a list of templates and records which of them the user wants deleted; the deletion itself
 * is left to whoever reads the index set. After construction, initializePart makes the dialog
 * observe its controls, its profile and itself, and the ready event it then sends comes back
 * through dispatchNotificationEvent to place the window. The same method turns clicks into
 * actions: Delete records the selection and closes, Cancel just closes. Profile changes arrive
 * there too and renew fonts and help display.
 */
#include <kytdesk/KytCDeleteTemplatesDialog.h>

#include "DialogConnections.h"
#include "InfoArea.h"

#include <haldenui/HWindowSystem.h>
#include <kytsvc/KytCObjectTrace.h>

namespace {

using kytdesk_detail::mnemonicText;
using kytdesk_detail::resourceText;

// The first button of a row opens the group and is its tab stop. The others carry neither style,
// so the Tab key reaches a row once and the arrow keys move within it.
const HStyle firstButton = HPushButton::defaultStyle() | HWindow::group | HWindow::tabStop;
const HStyle plainButton = HPushButton::defaultStyle() & ~(HWindow::group | HWindow::tabStop);
const HStyle listStyle =
    HListBox::defaultStyle() | HListBox::extendedSelect | HListBox::multipleSelect | HWindow::group | HWindow::tabStop;

} // namespace

const HNotificationId KytCDeleteTemplatesDialog::readyId = "KytCDeleteTemplatesDialog::readyId";
const HNotificationId KytCDeleteTemplatesDialog::profileId = "KytCDeleteTemplatesDialog::profile";
const HNotificationId KytCDeleteTemplatesDialog::deleteTemplatesTitleObjectTextId =
    "KytCDeleteTemplatesDialog::deleteTemplatesTitleObjectText";
const HNotificationId KytCDeleteTemplatesDialog::deleteTemplatesTitleTextId =
    "KytCDeleteTemplatesDialog::deleteTemplatesTitleText";
const HNotificationId KytCDeleteTemplatesDialog::indexSetId = "KytCDeleteTemplatesDialog::indexSet";
const HNotificationId KytCDeleteTemplatesDialog::deleteTemplatesListBoxId =
    "KytCDeleteTemplatesDialog::deleteTemplatesListBox";
unsigned long KytCDeleteTemplatesDialog::classCounter_ = 0;

// Children take their window ids from the dialog's own, id + 1 to id + 9, so ids of neighbouring
// windows must leave that range free. Cancel is the default button, which means that pressing
// Enter does not delete anything by accident.
KytCDeleteTemplatesDialog::KytCDeleteTemplatesDialog(unsigned long id, HWindow* parent, HWindow* owner,
                                                     const HRectangle& rect, const HStyle& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title), canvas_(canvasId, this, this),
      frameBox_(id + 1, &canvas_, &canvas_), list_(id + 2, &canvas_, &canvas_, HRectangle(), listStyle),
      selectionButtons_(id + 3, &canvas_, &canvas_),
      selectAll_(id + 4, &selectionButtons_, &selectionButtons_, HRectangle(), firstButton),
      deselectAll_(id + 5, &selectionButtons_, &selectionButtons_, HRectangle(), plainButton),
      dialogButtons_(id + 6, &canvas_, &canvas_),
      delete_(id + 7, &dialogButtons_, &dialogButtons_, HRectangle(), firstButton),
      cancel_(id + 8, &dialogButtons_, &dialogButtons_, HRectangle(), plainButton | HPushButton::defaultButton),
      help_(id + 9, &dialogButtons_, &dialogButtons_, HRectangle(),
            plainButton | HPushButton::help | HButton::noPointerFocus),
      infoArea_(id, this), flyText_(this), title_(this), messageBox_(this),
      helpWindow_(this, resourceText(528).c_str(), resourceText(3812).c_str()) {
  frameHandler_.handleEventsFor(this);
  postHandler_.handleEventsFor(this);
  frameBox_.setText(resourceText(3800).c_str());
  selectAll_.setText(mnemonicText(3802)).setHelpId(3903);
  deselectAll_.setText(mnemonicText(3804)).setHelpId(3904);
  delete_.setText(mnemonicText(3807)).setHelpId(3901);
  cancel_.setText(mnemonicText(3809)).setHelpId(3902);
  help_.setText(resourceText(3811)).setHelpId(frameHelpId);
  HFlyOverHelpHandler& fly = *flyText_.flyOverHelpHandler();
  fly.setText(&selectAll_, 0, 3803).setText(&deselectAll_, 0, 3805).setText(&delete_, 0, 3806);
  fly.setText(&cancel_, 0, 3808).setText(&help_, 0, 3810);

  // The frame box starts at column 2, row 2 and spans 4 columns and 7 rows, so it encloses the
  // list in row 5 and the selection buttons in row 7. The dialog buttons in row 10 lie below it.
  canvas_.addToCell(&frameBox_, 2, 2, 4, 7);
  canvas_.addToCell(&list_, 3, 5, 2);
  canvas_.addToCell(&selectionButtons_, 3, 7);
  canvas_.addToCell(&dialogButtons_, 3, 10);
  const HSize cell = HMultiCellCanvas::defaultCell();
  const auto width = static_cast<unsigned long>(cell.width());
  const auto height = static_cast<unsigned long>(cell.height());
  // Column 4 and row 5, both occupied by the list, take up the extra space when the window grows.
  // Column 6 and row 11 are margins of fixed size.
  canvas_.setColumnWidth(4, width, true);
  canvas_.setColumnWidth(6, width, false);
  canvas_.setRowHeight(5, height, true);
  canvas_.setRowHeight(11, height, false);
  setClient(&canvas_);
  setHelpId(frameHelpId);
  // Closing the window does not delete the object, so the recorded index set can still be read
  // afterwards and the creator has to end the dialog.
  setAutoDeleteObject(false);
  setFocus();
  init();
}

KytCDeleteTemplatesDialog::~KytCDeleteTemplatesDialog() {
  term();
  // The profile outlives the dialog and must not keep it as an observer.
  profile_.disableNotification();
  profile_.setTarget(nullptr);
  // The info area is attached only while the profile asks for long help, so it has to be checked
  // before it is removed.
  if (isExtension(&infoArea_))
    removeExtension(&infoArea_);
  // The handlers are detached while the window they serve still exists.
  postHandler_.stopHandlingEventsFor(this);
  frameHandler_.stopHandlingEventsFor(this);
}

// Offset from the desktop's top left corner. When the dialog has an owner, initializeView keeps
// only the size and centres the window over it.
HRectangle KytCDeleteTemplatesDialog::defaultFramingSpec() {
  const HPoint desktop = HWindowSystem::desktopWindow()->rect().topLeft();
  return HRectangle(HPoint(desktop.x() + 62, desktop.y() + 89), HSize(531, 534));
}

HStyle KytCDeleteTemplatesDialog::defaultStyle() {
  // These styles are taken out of the frame default before others are added. Without the visible
  // style the window stays hidden until it is shown explicitly, so it can be filled and placed
  // first.
  const HStyle off = HFrameWindow::dialogBorder | HFrameWindow::minimizeButton | HWindow::visible;
  return (HFrameWindow::defaultStyle() & ~off) | HFrameWindow::dialogBackground | HFrameWindow::maximizeButton |
         HFrameWindow::noMoveWithOwner | HFrameWindow::sizingBorder | HFrameWindow::systemMenu;
}

void KytCDeleteTemplatesDialog::init() {
  instanceNumber_ = ++classCounter_;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
  indexSet_.clear();
  list_.removeAll();
}

void KytCDeleteTemplatesDialog::term() {
  if (termed_)
    return;
  termed_ = true;
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

// The profile is applied before observers are told, so they find the new fonts and help settings
// in place. A null profile is accepted and leaves the present look as it is.
KytCDeleteTemplatesDialog& KytCDeleteTemplatesDialog::setProfile(KytCProfile* profile) {
  profile_.setTarget(profile);
  applyProfile();
  notify(profileId);
  return *this;
}

KytCDeleteTemplatesDialog& KytCDeleteTemplatesDialog::setTitleObjectText(const HString& text) {
  title_.setObjectText(text);
  notify(deleteTemplatesTitleObjectTextId);
  return *this;
}

KytCDeleteTemplatesDialog& KytCDeleteTemplatesDialog::setTitleText(const HString& text) {
  title_.setViewText(text);
  notify(deleteTemplatesTitleTextId);
  return *this;
}

void KytCDeleteTemplatesDialog::applyProfile() {
  KytCProfile* profile = profile_.target();
  if (!profile)
    return;
  infoArea_.setFont(profile->statusFont());
  list_.setFont(profile->standardMonoFont());
  flyText_.enableFlyOverHelp(profile->isShowFlyoverShort() != 0);
  addOrRemoveInfoArea();
}

KytCDeleteTemplatesDialog& KytCDeleteTemplatesDialog::initializePart() {
  // The dialog is in this list too, since it reacts to its own ready and close events. All
  // observers have to be registered before readyId is sent below, or the focus and the placement
  // would not be set.
  for (HWindow* part : std::initializer_list<HWindow*>{&list_, &selectAll_, &deselectAll_, &delete_, &cancel_, this}) {
    part->enableNotification();
    part->addObserver(*this);
  }
  profile_.enableNotification();
  profile_.addObserver(*this);
  flyText_.setLongTextControl(&infoArea_);
  notify(readyId);
  return *this;
}

int KytCDeleteTemplatesDialog::initializeView() {
  if (HWindow* over = owner())
    moveSizeTo(kytdesk_detail::centredOn(defaultFramingSpec().size(), over));
  kytdesk_detail::setDialogFlyOverTexts(*flyText_.flyOverHelpHandler());
  addOrRemoveInfoArea();
  return 0;
}

int KytCDeleteTemplatesDialog::addOrRemoveInfoArea() {
  if (KytCProfile* profile = profile_.target())
    kytdesk_detail::placeInfoArea(*this, infoArea_, profile->isShowFlyoverLong() != 0);
  return 0;
}

// With 5 entries and 2 selected all three buttons are enabled; with 5 of 5 Select all is disabled.
// In an empty list the selection and the count are both 0, so all three are disabled.
int KytCDeleteTemplatesDialog::updatePushButtons() {
  const unsigned long selected = list_.numberOfSelections();
  delete_.enable(selected > 0);
  selectAll_.enable(selected != list_.count());
  deselectAll_.enable(selected > 0);
  return 0;
}

int KytCDeleteTemplatesDialog::prepareListOfTemplates() {
  for (unsigned long i = 0; i < list_.count(); ++i)
    if (list_.isSelected(i))
      indexSet_.push_back(static_cast<long>(i) + 1);
  notify(indexSetId);
  return 0;
}

// The list box is asked to select entry by entry, whereas deselecting takes one call. The buttons
// are not touched here; the click branch updates them afterwards.
void KytCDeleteTemplatesDialog::selectAll(bool on) {
  if (!on) {
    list_.deselectAll();
    return;
  }
  for (unsigned long i = 0; i < list_.count(); ++i)
    list_.select(i);
}

// Tells events apart by sender first and id second, because the buttons share one click id and
// differ only in who sent it.
HObserver& KytCDeleteTemplatesDialog::dispatchNotificationEvent(const HNotificationEvent& event) {
  HStandardNotifier* from = &event.notifier();
  const HNotificationId id = event.notificationId();
  const bool click = id == HButton::buttonClickId;
  if (from == this && id == readyId) {
    list_.setFocus();
    initializeView();
  } else if (from == this && id == HFrameWindow::closeId) {
    // On close the fly-over text lets go of its owner, the window that is about to disappear.
    flyText_.setOwner(nullptr);
  } else if (from == &cancel_ && click) {
    close();
  } else if (from == &delete_ && click) {
    // The selection is recorded before the close.
    prepareListOfTemplates();
    close();
  } else if ((from == &selectAll_ || from == &deselectAll_) && click) {
    selectAll(from == &selectAll_);
    updatePushButtons();
  } else if (from == &list_ && id == HListBox::selectId) {
    updatePushButtons();
  } else if (from == &profile_) {
    // A change of the long help setting affects only the info area. Fonts, short help and a
    // changed profile target go through applyProfile, which also places the info area anew.
    if (id == KytCProfile::showFlyoverLongId)
      addOrRemoveInfoArea();
    else if (id == KytCProfile::statusFontId || id == KytCProfile::standardMonoFontId ||
             id == KytCProfile::showFlyoverShortId || id == HKzVariable::targetChangedId)
      applyProfile();
  }
  return *this;
}
