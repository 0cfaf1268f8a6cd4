// The parts every editor dialog shares and the connections that tie them to the profile.
#include "EditorDialogParts.h"

#include <haldenui/HButtons.h>

#include "PartConnections.h"

#include <haldenui/HHelpWindow.h>
#include <haldenui/HResourceId.h>
#include <kytsvc/KytCFrameHandler.h>
#include <kytsvc/KytCHelpHandler.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCProfile.h>
#include <loomkit/HKzMnemonicString.h>

#include <halden/HException.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kytedit {

void placeBesideOwner(HWindow& dialog, const HWindow* owner) {
  QWidget* self = dialog.widget();
  // An owner that is missing, no longer valid or without a widget leaves the dialog where it is.
  QWidget* other = HWindow::isValid(owner) ? owner->widget() : nullptr;
  if (!self || !other)
    return;
  const QRect around = other->frameGeometry();
  // screenAt gives null when the owner's centre lies off every screen, as with a window dragged
  // mostly out of view; the owner's own screen and then the primary one stand in.
  QScreen* screen = QGuiApplication::screenAt(around.center());
  if (!screen)
    screen = other->screen() ? other->screen() : QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  // The frame the window manager adds is only known once shown; reserve what the owner has.
  const QSize margins = around.size() - other->geometry().size();
  // A dialog whose controls need more than its frame gets that much when shown; place that size.
  const QSize client = self->size().expandedTo(self->minimumSizeHint());
  // The full outer size, used for the tests of room below. An owner with a 600x430 frame around a
  // 590x400 client adds 10x30, so a 670x347 dialog counts as 680x377.
  const QSize size = client + margins;
  QPoint at;
  // QRect::right() is the last column inside, left + width - 1. With a screen of 0..1919 and a
  // dialog 680 wide, an owner at 100..899 gives 899 + 680 = 1579, which fits, so x is 900. An
  // owner at 700..1499 gives 2179, too far, and the left side is tried: 700 - 680 = 20 fits, so x
  // is 20.
  if (around.right() + size.width() <= area.right())
    at = QPoint(around.right() + 1, around.top());
  else if (around.left() - size.width() >= area.left())
    at = QPoint(around.left() - size.width(), around.top());
  else if (around.bottom() + size.height() <= area.bottom())
    at = QPoint(around.left(), around.bottom() + 1);
  else if (around.top() - size.height() >= area.top())
    at = QPoint(around.left(), around.top() - size.height());
  else
    at = QPoint(around.center().x() < area.center().x() ? area.right() - size.width() + 1 : area.left(),
                around.center().y() < area.center().y() ? area.bottom() - size.height() + 1 : area.top());
  // Each side was tested along one axis only, so the other may still overhang: with a bottom of
  // 1039 and a height of 377, a top of 800 is pulled up to 663. The inner max keeps the upper
  // bound from falling below the lower one, which std::clamp requires; a dialog larger than the
  // area therefore starts at its left or top edge.
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width() + 1)));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height() + 1)));
  // A frame window is placed by its frame's corner and sized by its client area.
  dialog.moveSizeTo(HRectangle(HPoint(at.x(), at.y()), HSize(client.width(), client.height())));
}

HString resourceText(unsigned long id) { return HResourceId(id, "kytresus").string(); }
HString mnemonicText(unsigned long id) { return HKzMnemonicString::translateMnemonic(resourceText(id)); }

// The expandable row is set last, so it stretches even if it is also named among the margin rows.
// Rows named in neither argument are not touched: with {1, 4} and 2, row 3 keeps the canvas's own
// setting.
void layOutDialogGrid(HMultiCellCanvas& canvas, std::initializer_list<unsigned long> marginRows,
                      unsigned long expandableRow) {
  const HSize cell = HMultiCellCanvas::defaultCell();
  const auto width = static_cast<unsigned long>(cell.width());
  const auto height = static_cast<unsigned long>(cell.height());
  for (unsigned long column : {1ul, 2ul, 3ul})
    canvas.setColumnWidth(column, width, column == 2);
  for (unsigned long row : marginRows)
    canvas.setRowHeight(row, height, false);
  canvas.setRowHeight(expandableRow, height, true);
}

EditorDialogParts::EditorDialogParts(HFrameWindow& frame, unsigned long infoAreaId,
                                     unsigned long helpId, unsigned long helpTitleText,
                                     unsigned long helpLibraryText)
    : frame_(frame), infoArea_(infoAreaId, &frame), flyText_(&frame) {
  // A missing help library leaves the dialog without help rather than without a dialog.
  try {
    // When this constructor throws, help_ stays null, and enableNotification and the users of
    // helpWindow() test for that. Only an HException is absorbed; anything else ends the
    // construction.
    help_ = std::make_unique<HHelpWindow>(&frame, resourceText(helpLibraryText).c_str(),
                                          resourceText(helpTitleText).c_str());
    helpHandler_ = std::make_unique<KytCHelpHandler>(help_.get(), &frame, helpId, helpId, 0, nullptr);
    helpHandler_->handleEventsFor(&frame);
  } catch (const HException&) {
    HException::logCurrentException(__FILE__, "EditorDialogParts", __LINE__, "help window");
  }
  frameHandler_ = std::make_unique<KytCFrameHandler>();
  frameHandler_->handleEventsFor(&frame);
  postHandler_ = std::make_unique<KytCPostHandler>();
  postHandler_->handleEventsFor(&frame);
}

EditorDialogParts::~EditorDialogParts() {
  // The handlers are attached to the frame and the help handler also holds the help window, so
  // they go while both still exist. The frame is kept by reference and must outlive these parts.
  postHandler_.reset();
  frameHandler_.reset();
  helpHandler_.reset();
  // The profile outlives the dialog: it must not keep the variable as an observer; the dialog,
  // going, hears nothing of it.
  profile_.disableNotification();
  profile_.setTarget(nullptr);
  // Gone before the frame, whose removal would otherwise tell it of the detached child.
  if (frame_.isExtension(&infoArea_))
    frame_.removeExtension(&infoArea_);
}

// Makes the dialog an observer of the profile variable, so that a later setTarget reaches its
// dispatchNotificationEvent, where isProfileChange recognises it. The help window may be absent
// and is enabled separately.
void EditorDialogParts::enableNotification(HObserver& dialog,
                                           std::initializer_list<HStandardNotifier*> controls) {
  for (HStandardNotifier* control : controls)
    control->enableNotification();
  profile_.addObserver(dialog);
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &infoArea_, &flyText_, &flyOverHelpHandler_, &profile_})
    part->enableNotification();
  if (help_)
    help_->enableNotification();
}

bool EditorDialogParts::isProfileChange(const HNotificationEvent& event) const {
  // The notifier's identity is compared as well as the id, so a target change of some other
  // variable is not taken for a new profile.
  return &event.notifier() == static_cast<const HStandardNotifier*>(&profile_) &&
         event.notificationId() == HKzVariable::targetChangedId;
}

// Has to run before readyId is announced, or the icon and the offsets are not set. The actions
// capture this, so the list must not run them once these parts are gone.
void EditorDialogParts::addFlyOverConnections(HKzConnectionList& list, HStandardNotifier& dialog,
                                              HNotificationId readyId) {
  // The variable gets its handler now because initializeFlyOverHelp reaches it only through this
  // target.
  flyOverHelpHandler_.setTarget(flyText_.flyOverHelpHandler());
  list.add(onEvent(dialog, readyId, [this](const HNotificationEvent&) { initializeFlyOverHelp(); }));
  list.add(onEvent(dialog, HFrameWindow::closeId, [this](const HNotificationEvent&) { flyText_.setOwner(nullptr); }));
  flyText_.setLongTextControl(&infoArea_);
  // The profile's settings act only while the variable has a target.
  list.add(onEvent(profile_, HKzVariable::targetChangedId, [this](const HNotificationEvent&) { applyProfile(); }));
  // These three connections follow single settings changed within the current profile; a change of
  // the profile itself goes through applyProfile, which sets all of them together.
  list.add(onEvent(profile_, KytCProfile::statusFontId, [this](const HNotificationEvent&) {
    if (KytCProfile* profile = profile_.target())
      infoArea_.setFont(profile->statusFont());
  }));
  list.add(onEvent(profile_, KytCProfile::showFlyoverShortId, [this](const HNotificationEvent&) {
    if (KytCProfile* profile = profile_.target())
      flyText_.enableFlyOverHelp(profile->isShowFlyoverShort() != 0);
  }));
  list.add(onEvent(profile_, KytCProfile::showFlyoverLongId, [this](const HNotificationEvent&) { addOrRemoveInfoArea(); }));
}

// Without a target the font, the fly-over state and the info area stay as the last profile left
// them.
void EditorDialogParts::applyProfile() {
  KytCProfile* profile = profile_.target();
  if (!profile)
    return;
  infoArea_.setFont(profile->statusFont());
  flyText_.enableFlyOverHelp(profile->isShowFlyoverShort() != 0);
  addOrRemoveInfoArea();
}

void EditorDialogParts::addOrRemoveInfoArea() {
  KytCProfile* profile = profile_.target();
  if (!profile)
    return;
  const bool wanted = profile->isShowFlyoverLong() != 0;
  // Testing isExtension in both directions makes repeated calls harmless: an area already attached
  // and still wanted enters neither branch, so it is neither added twice nor removed twice.
  if (wanted && !frame_.isExtension(&infoArea_))
    frame_.addExtension(&infoArea_, 7UL, 1UL);
  else if (!wanted && frame_.isExtension(&infoArea_))
    frame_.removeExtension(&infoArea_);
}

void EditorDialogParts::initializeFlyOverHelp() {
  frame_.setIcon(HResourceId(502, "kytresus"));
  // The handler is null until addFlyOverConnections has set the target; then only the icon is set.
  if (HFlyOverHelpHandler* handler = flyOverHelpHandler_.target())
    handler->setFirstTextOffset(50000).setSecondTextOffset(70000).setDelayTime(1000);
}

std::unique_ptr<HPushButton> dialogButton(HWindow& row, unsigned long id, const HString& text,
                                          unsigned long helpId, DialogButton kind) {
  // Without group and tabStop a button joins the group begun by the first one, so the row is one
  // stop for the Tab key.
  const HStyle plain = HPushButton::defaultStyle() & ~(HWindow::group | HWindow::tabStop);
  HStyle style = plain;
  if (kind == DialogButton::first)
    style = HPushButton::defaultStyle() | HWindow::group | HWindow::tabStop | HPushButton::defaultButton;
  else if (kind == DialogButton::cancel)
    style = plain | HPushButton::cancel;
  else if (kind == DialogButton::help)
    style = plain | HPushButton::help | HButton::noPointerFocus;
  // The caller owns the button, while row is merely its parent and owner window. The rectangle is
  // empty, so the button has no size of its own at this point.
  auto button = std::make_unique<HPushButton>(id, &row, &row, HRectangle(), style);
  button->setText(text);
  button->setHelpId(helpId);
  return button;
}

} // namespace kytedit
