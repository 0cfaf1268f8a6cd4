// The frame, controls and behaviour the two password dialogs share.
#include <kytdesk/KytCLogonPasswordDialog.h>

#include "DialogConnections.h"

#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/ResourceTexts.h>

namespace {

using kytsvc::mnemonicText;
using kytsvc::resourceText;

const HStyle maskedField = HEntryField::defaultStyle() | HEntryField::unreadable | HWindow::group;

} // namespace

HStyle KytCLogonPasswordDialog::defaultStyle() {
  const HStyle off = HFrameWindow::maximizeButton | HFrameWindow::minimizeButton | HFrameWindow::systemMenu;
  return (HFrameWindow::defaultStyle() & ~off) | HFrameWindow::dialogBackground | HFrameWindow::dialogBorder;
}

KytCLogonPasswordDialog::KytCLogonPasswordDialog(const char* classId, unsigned long& counter,
                                                 const Resources& r, unsigned long id, HWindow* parent,
                                                 HWindow* owner, const HRectangle& rect, const HStyle& style)
    : HFrameWindow(id, parent, owner, rect, style, resourceText(r.title).c_str()), classId_(classId),
      instanceNumber_(0), canvas_(canvasId, this, this), firstLabel_(id + 1, &canvas_, &canvas_),
      secondLabel_(id + 2, &canvas_, &canvas_), first_(id + 3, &canvas_, &canvas_, HRectangle(), maskedField),
      second_(id + 4, &canvas_, &canvas_, HRectangle(), maskedField), buttons_(id + 5, &canvas_, &canvas_),
      ok_(id + 6, &buttons_, &buttons_, HRectangle(), HPushButton::defaultStyle() | HWindow::group),
      cancel_(id + 7, &buttons_, &buttons_, HRectangle(), HPushButton::defaultStyle()),
      help_(id + 8, &buttons_, &buttons_, HRectangle(),
            HWindow::visible | HPushButton::help | HButton::noPointerFocus),
      infoArea_(id + 9, this), flyText_(this),
      helpWindow_(this, resourceText(528).c_str(), resourceText(r.helpTitle).c_str()), messageBox_(this) {
  frameHandler_.handleEventsFor(this);
  postHandler_.handleEventsFor(this);
  setClient(&canvas_);
  addExtension(&infoArea_, belowClient);
  setHelpId(r.frameHelp);

  firstLabel_.setText(resourceText(r.firstLabel));
  secondLabel_.setText(resourceText(r.secondLabel));
  first_.setLimit(fieldLimit);
  second_.setLimit(fieldLimit);
  ok_.setText(mnemonicText(r.ok)).setHelpId(r.okHelp);
  cancel_.setText(mnemonicText(r.cancel)).setHelpId(r.cancelHelp);
  help_.setText(mnemonicText(r.help));
  flyText_.flyOverHelpHandler()->setText(&ok_, r.okFlyOver, r.okFlyOver);
  flyText_.flyOverHelpHandler()->setText(&cancel_, r.cancelFlyOver, r.cancelFlyOver);
  buttons_.setDeckCount(1).setMargin(HSize(5, 5)).setPad(HSize(8, 0));

  canvas_.addToCell(&firstLabel_, 3, 3);
  canvas_.addToCell(&secondLabel_, 3, 6);
  canvas_.addToCell(&first_, 5, 3);
  canvas_.addToCell(&second_, 5, 6);
  canvas_.addToCell(&buttons_, 3, 8, 3);
  const HSize cell = HMultiCellCanvas::defaultCell();
  for (unsigned long row : {1ul, 2ul, 4ul, 5ul, 7ul})
    canvas_.setRowHeight(row, static_cast<unsigned long>(cell.height()));
  canvas_.setColumnWidth(6, static_cast<unsigned long>(cell.width()));
  canvas_.setRowHeight(r.marginRow, static_cast<unsigned long>(cell.height()));
  canvas_.setColumnWidth(1, static_cast<unsigned long>(cell.width()));
  canvas_.setColumnWidth(4, static_cast<unsigned long>(cell.width()));

  instanceNumber_ = ++counter;
  KytCObjectTrace::write(KytCObjectTrace::created, classId_, instanceNumber_);
  placeOverOwner();
  setFocus();
}

KytCLogonPasswordDialog::~KytCLogonPasswordDialog() {
  term();
  postHandler_.stopHandlingEventsFor(this);
  frameHandler_.stopHandlingEventsFor(this);
}

void KytCLogonPasswordDialog::term() {
  if (termed_)
    return;
  termed_ = true;
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId_, instanceNumber_);
}

void KytCLogonPasswordDialog::placeOverOwner() {
  moveSizeTo(kytdesk_detail::centredOn(kytdesk_detail::canvasSize(canvas_, infoArea_), owner()));
}

void KytCLogonPasswordDialog::initializeDialog(HNotificationId readyId) {
  for (HWindow* part : std::initializer_list<HWindow*>{&cancel_, &ok_, &first_, &second_, this}) {
    part->addObserver(*this);
    part->enableNotification();
  }
  ok_.disable();
  ok_.enableDefault(false);
  flyText_.setLongTextControl(&infoArea_);
  notify(readyId);
  first_.setFocus();
  flyText_.setOwner(this);
  flyText_.enableFlyOverHelp(true);
}

void KytCLogonPasswordDialog::checkEntries() {
  const bool complete = entriesComplete();
  ok_.enable(complete);
  // An enabled OK button is the default push button; a disabled one is not.
  ok_.enableDefault(complete);
}

HObserver& KytCLogonPasswordDialog::dispatchNotificationEvent(const HNotificationEvent& event) {
  HStandardNotifier* notifier = &event.notifier();
  const HNotificationId id = event.notificationId();
  if (id == HButton::buttonClickId && notifier == &cancel_) {
    cancelled();
    close();
  } else if (id == HButton::buttonClickId && notifier == &ok_) {
    close();
  } else if (id == HTextControl::textId && (notifier == &first_ || notifier == &second_)) {
    fieldChanged(notifier == &first_ ? first_ : second_);
    checkEntries();
  } else if (id == HFrameWindow::closeId && notifier == this) {
    if (flyOverOffOnClose_)
      flyText_.enableFlyOverHelp(false);
  }
  return *this;
}
