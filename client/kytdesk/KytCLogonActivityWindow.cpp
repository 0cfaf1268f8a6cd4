// The busy window of a local logon.
#include <kytdesk/KytCLogonActivityWindow.h>

#include "DialogConnections.h"

#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/WaitPointer.h>

const HNotificationId KytCLogonActivityWindow::readyId = "KytCLogonActivityWindow::readyId";
unsigned long KytCLogonActivityWindow::classCounter_ = 0;

KytCLogonActivityWindow::KytCLogonActivityWindow(unsigned long id, HWindow* parent, HWindow* owner,
                                                 const HRectangle& rect, const HStyle& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title), canvas_(canvasId, this, this),
      first_(id + 1, &canvas_, &canvas_), dots_(id + 2, &canvas_, &canvas_), second_(id + 3, &canvas_, &canvas_) {
  setClient(&canvas_);
  first_.setText(HResourceId(3601).string());
  second_.setText(HResourceId(3602).string());
  canvas_.addToCell(&first_, 2, 3, 2);
  canvas_.addToCell(&second_, 2, 4);
  canvas_.addToCell(&dots_, 3, 4);
  const HSize cell = HMultiCellCanvas::defaultCell();
  canvas_.setColumnWidth(1, static_cast<unsigned long>(cell.width()));
  canvas_.setColumnWidth(3, 0, true);
  canvas_.setColumnWidth(4, static_cast<unsigned long>(cell.width()));
  for (unsigned long row : {1ul, 2ul, 5ul})
    canvas_.setRowHeight(row, static_cast<unsigned long>(cell.height()));
  timer_.setInterval(tickInterval);
  removeFromWindowList();

  instanceNumber_ = ++classCounter_;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
  // Centred on the desktop, in its default size.
  moveSizeTo(kytdesk_detail::centredOn(defaultFramingSpec().size(), nullptr));
  setFocus();
}

KytCLogonActivityWindow::~KytCLogonActivityWindow() {
  timer_.stop();
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

HRectangle KytCLogonActivityWindow::defaultFramingSpec() {
  const HPoint desktop = HWindowSystem::desktopWindow()->rect().topLeft();
  return HRectangle(HPoint(desktop.x() + 131, desktop.y() + 189), HSize(396, 124));
}

HStyle KytCLogonActivityWindow::defaultStyle() {
  const HStyle off = HFrameWindow::minimizeButton | HFrameWindow::maximizeButton | HFrameWindow::shellPosition |
                     HFrameWindow::sizingBorder | HFrameWindow::systemMenu | HWindow::visible;
  return (HFrameWindow::defaultStyle() & ~off) | HFrameWindow::border | HFrameWindow::dialogBackground |
         HFrameWindow::dialogBorder | HFrameWindow::titleBar;
}

HString KytCLogonActivityWindow::defaultTitle() { return HResourceId(3600).string(); }

KytCLogonActivityWindow& KytCLogonActivityWindow::initializePart() {
  timer_.addObserver(*this);
  timer_.enableNotification();
  addObserver(*this);
  enableNotification();
  notify(readyId);
  return *this;
}

HObserver& KytCLogonActivityWindow::dispatchNotificationEvent(const HNotificationEvent& event) {
  if (event.notificationId() == KytCTimer::tickId) {
    advanceDots();
  } else if (event.notificationId() == readyId && &event.notifier() == this) {
    timer_.start();
    setPointerToWait(this);
  }
  return *this;
}

void KytCLogonActivityWindow::advanceDots() {
  HString line = dots_.text();
  if (line.length() > 20)
    line = "";
  line += ".";
  dots_.setText(line);
}
