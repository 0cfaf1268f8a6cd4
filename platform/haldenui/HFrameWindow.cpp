// Frame windows: the top-level window with client and extensions, the modal run, and the
// posted close with its destruction.
#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>

#include "HaldenQt.h"

#include <haldenui/HButtons.h>
#include <haldenui/HHelpWindow.h>

#include <halden/HException.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWindow>

#include <algorithm>

const HNotificationId HFrameWindow::closeId = "HFrameWindow::closeId";

struct HFrameWindow::ModalRun {
  QEventLoop loop;
  unsigned long result = 0;
  bool frameGone = false;
};

namespace {

// The frame's widget: a close from the window system becomes the frame's close request.
class FrameWidget : public QMainWindow {
public:
  FrameWidget() {
    auto* area = new QWidget(this);
    area->setObjectName("client area");
    grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    setCentralWidget(area);
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (auto* frame = dynamic_cast<HFrameWindow*>(HWindow::windowFor(this)))
      haldenui::guarded("FrameWidget::closeEvent", [&] { frame->closeRequested(); });
  }
  QGridLayout* grid;
};

Qt::WindowFlags flagsFor(const HStyle& style) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  if (style.contains(HFrameWindow::titleBar))
    flags |= Qt::WindowTitleHint;
  if (style.contains(HFrameWindow::systemMenu))
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style.contains(HFrameWindow::minimizeButton))
    flags |= Qt::WindowMinimizeButtonHint;
  if (style.contains(HFrameWindow::maximizeButton))
    flags |= Qt::WindowMaximizeButtonHint;
  if (!style.containsAny(HFrameWindow::titleBar | HFrameWindow::border | HFrameWindow::dialogBorder |
                         HFrameWindow::sizingBorder))
    flags |= Qt::FramelessWindowHint;
  return flags;
}

} // namespace

namespace {
// The cascade's next place, and the size a frame takes that is given none.
HRectangle nextCascadeRect() {
  static int step = 0;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const long width = area.width() * 3 / 5, height = area.height() * 3 / 5;
  const long offset = 24;
  const long room = std::max(1L, std::min(area.width() - width, area.height() - height) / offset);
  const long n = step++ % room;
  return HRectangle(HPoint(area.x() + n * offset, area.y() + n * offset), HSize(width, height));
}
} // namespace

HStyle HFrameWindow::defaultStyle() {
  return titleBar | systemMenu | minimizeButton | maximizeButton | sizingBorder | shellPosition;
}

HFrameWindow::HFrameWindow(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                           const Style& style, const char* title) {
  build(id, parent, owner, rect, style, title);
}

HFrameWindow::HFrameWindow(const HResourceId& resource, HWindow* parent, HWindow* owner,
                           const HRectangle& rect, const Style& style) {
  build(resource.id(), parent, owner, rect, style, resource.string().c_str());
}

void HFrameWindow::build(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                         const Style& style, const char* title) {
  auto* widget = new FrameWidget;
  widget->setWindowFlags(flagsFor(style));
  widget->setAttribute(Qt::WA_DeleteOnClose, false);
  HRectangle place = rect;
  if (place.isEmpty() && style.contains(shellPosition))
    place = nextCascadeRect();
  initialize(widget, id, parent ? parent : HWindowSystem::desktopWindow(), owner, place, style);
  if (title)
    setTitle(title);
  // A frame whose widget goes by other means than its close still deletes itself when asked to.
  const Guard self = guard();
  QObject::connect(widget, &QObject::destroyed, QCoreApplication::instance(), [self] {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self] {
          auto* frame = static_cast<HFrameWindow*>(self.get());
          if (frame && frame->autoDelete_)
            frame->deleteSelf();
        },
        Qt::QueuedConnection);
  });
}

HFrameWindow::~HFrameWindow() {
  if (modal_) {
    modal_->frameGone = true;
    modal_->result = result_;
    modal_->loop.quit();
  }
}


// Only the place: a window given it as a stored rectangle keeps its own size and place, so a
// profile's default rectangles do not stand over the windows' own.
HRectangle HFrameWindow::nextShellRect() { return HRectangle(nextCascadeRect().topLeft(), HSize()); }

QWidget* HFrameWindow::childArea() const {
  auto* frame = static_cast<QMainWindow*>(widget());
  return frame ? frame->centralWidget() : nullptr;
}

HFrameWindow& HFrameWindow::setClient(HWindow* client) {
  client_ = client;
  relayout();
  return *this;
}

HFrameWindow& HFrameWindow::setTitle(const char* title) {
  if (widget())
    widget()->setWindowTitle(haldenui::toQt(title));
  return *this;
}

HString HFrameWindow::title() const { return widget() ? haldenui::fromQt(widget()->windowTitle()) : HString(); }

HFrameWindow& HFrameWindow::setIcon(const HIcon& icon) {
  if (widget())
    widget()->setWindowIcon(icon.asQIcon());
  return *this;
}

HFrameWindow::Location HFrameWindow::locationOfCode(unsigned long code) {
  switch (code) {
  case 1: return aboveClient;
  case 7: return belowClient;
  }
  HALDEN_THROW(HInvalidParameter(("frame extension location code " + std::to_string(code)).c_str()));
}

HFrameWindow::Separator HFrameWindow::separatorOfCode(unsigned long code) {
  switch (code) {
  case 0: return noSeparator;
  case 1: return lineSeparator;
  }
  HALDEN_THROW(HInvalidParameter(("frame extension separator code " + std::to_string(code)).c_str()));
}

HFrameWindow& HFrameWindow::addExtension(HWindow* extension, Location location, Separator separator) {
  removeExtension(extension);
  extensions_.push_back({extension, location, separator});
  relayout();
  if (isValid(extension) && extension->widget())
    extension->widget()->show();
  return *this;
}

HFrameWindow& HFrameWindow::removeExtension(HWindow* extension) {
  const bool was = isExtension(extension);
  std::erase_if(extensions_, [extension](const Extension& e) { return e.window == extension; });
  relayout();
  // Out of the frame's layout it would lie over the client at the frame's corner.
  if (was && isValid(extension) && extension->widget())
    extension->widget()->hide();
  return *this;
}

bool HFrameWindow::isExtension(const HWindow* window) const {
  return std::any_of(extensions_.begin(), extensions_.end(),
                     [window](const Extension& e) { return e.window == window; });
}

void HFrameWindow::relayout() {
  auto* frame = static_cast<FrameWidget*>(widget());
  if (!frame)
    return;
  QGridLayout* grid = frame->grid;
  while (QLayoutItem* item = grid->takeAt(0))
    delete item;
  for (const QPointer<QWidget>& line : lines_)
    delete line.data();
  lines_.clear();
  for (int r = 0; r < grid->rowCount(); ++r)
    grid->setRowStretch(r, 0);
  for (int c = 0; c < grid->columnCount(); ++c)
    grid->setColumnStretch(c, 0);
  auto placed = [&](const Extension& e) { return isValid(e.window) && e.window->widget(); };
  auto line = [&](const Extension& e, bool across) -> QWidget* {
    if (e.separator != lineSeparator)
      return nullptr;
    auto* rule = new QFrame;
    rule->setFrameShape(across ? QFrame::HLine : QFrame::VLine);
    rule->setFrameShadow(QFrame::Sunken);
    lines_.emplace_back(rule);
    return rule;
  };
  int left = 0;
  for (const Extension& e : extensions_)
    if (e.location == leftOfClient && placed(e))
      left += e.separator == lineSeparator ? 2 : 1;
  int row = 0;
  for (const Extension& e : extensions_)
    if (e.location == aboveClient && placed(e)) {
      grid->addWidget(e.window->widget(), row++, left);
      if (QWidget* rule = line(e, true))
        grid->addWidget(rule, row++, left);
    }
  const int clientRow = row;
  if (client_ && isValid(client_) && client_->widget())
    grid->addWidget(client_->widget(), row++, left);
  grid->setRowStretch(clientRow, 1);
  grid->setColumnStretch(left, 1);
  for (const Extension& e : extensions_)
    if (e.location == belowClient && placed(e)) {
      if (QWidget* rule = line(e, true))
        grid->addWidget(rule, row++, left);
      grid->addWidget(e.window->widget(), row++, left);
    }
  const int rows = std::max(row, 1);
  int column = 0, right = left + 1;
  for (const Extension& e : extensions_) {
    if (!placed(e))
      continue;
    if (e.location == leftOfClient) {
      grid->addWidget(e.window->widget(), 0, column++, rows, 1);
      if (QWidget* rule = line(e, false))
        grid->addWidget(rule, 0, column++, rows, 1);
    } else if (e.location == rightOfClient) {
      if (QWidget* rule = line(e, false))
        grid->addWidget(rule, 0, right++, rows, 1);
      grid->addWidget(e.window->widget(), 0, right++, rows, 1);
    }
  }
}

bool HFrameWindow::askSystemCommand(unsigned long command) {
  HCommandEvent event(command, HCommandEvent::menu, this, true);
  return sendEvent(event);
}

HFrameWindow& HFrameWindow::minimize() {
  if (askSystemCommand(HSystemMenu::idMinimize) || !widget())
    return *this;
  ownMinimize_ = true;
  widget()->showMinimized();
  ownMinimize_ = false;
  return *this;
}

HFrameWindow& HFrameWindow::maximize() {
  if (!askSystemCommand(HSystemMenu::idMaximize) && widget())
    widget()->showMaximized();
  return *this;
}

HFrameWindow& HFrameWindow::restore() {
  if (!askSystemCommand(HSystemMenu::idRestore) && widget())
    widget()->showNormal();
  return *this;
}

bool HFrameWindow::isMinimized() const { return widget() && widget()->isMinimized(); }
bool HFrameWindow::isMaximized() const { return widget() && widget()->isMaximized(); }

unsigned long HFrameWindow::showModally() {
  if (modal_ || !widget())
    return result_;
  ModalRun run;
  modal_ = &run;
  result_ = 0;
  HWindow* owner = isValid(this->owner()) ? this->owner() : nullptr;
  const Guard ownerGuard = owner ? owner->guard() : Guard();
  const bool disableOwner = owner && owner->isEnabled();
  if (disableOwner)
    owner->disable();
  if (widget()->isVisible())
    widget()->hide();
  widget()->setWindowModality(Qt::ApplicationModal);
  show();
  widget()->raise();
  widget()->activateWindow();
  run.loop.exec();
  if (!run.frameGone) {
    modal_ = nullptr;
    if (widget())
      widget()->setWindowModality(Qt::NonModal);
  }
  if (disableOwner && ownerGuard.get() && ownerGuard.get()->widget())
    ownerGuard.get()->enable();
  return run.result;
}

HFrameWindow& HFrameWindow::dismiss(unsigned long result) {
  result_ = result;
  if (modal_) {
    modal_->result = result;
    modal_->loop.quit();
  }
  if (widget())
    widget()->hide();
  return *this;
}

void HFrameWindow::closeRequested() {
  if (closing_)
    return;
  const Guard self = guard();
  if (askSystemCommand(HSystemMenu::idClose) || !self.get())
    return;
  close();  // its delivery asks the close message of the handlers
}

HFrameWindow& HFrameWindow::close() {
  if (closing_)
    return *this;
  closing_ = true;
  const Guard self = guard();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [self] {
        if (auto* frame = static_cast<HFrameWindow*>(self.get()))
          frame->deliverClose();
      },
      Qt::QueuedConnection);
  return *this;
}

void HFrameWindow::deliverClose() {
  const Guard self = guard();
  // A handler that consumes the close message keeps the frame; it may close it again later.
  closing_ = false;
  HEvent message(HEvent::closeMessage, HEventParameter(), HEventParameter(), this);
  if (sendEvent(message) || !self.get())
    return;
  closing_ = true;
  notify(closeId);
  if (!self.get())
    return;  // an observer deleted the frame
  if (modal_) {
    modal_->result = result_;
    modal_->loop.quit();
  }
  if (widget())
    widget()->hide();
  closing_ = false;
  if (destroyOnClose_)
    destroyWidget();
}

void HFrameWindow::destroyWidget() {
  if (autoDelete_) {
    deleteSelf();
    return;
  }
  // The object stays for its owner to delete; the widget, and with it the children's, goes.
  releaseWidget();
}

HFrameWindow& HFrameWindow::setDestroyOnClose(bool on) {
  destroyOnClose_ = on;
  return *this;
}

HFrameWindow& HFrameWindow::setAutoDeleteObject(bool on) {
  autoDelete_ = on;
  return *this;
}

HFrameWindow& HFrameWindow::deleteWhenClosed() {
  setDestroyOnClose(true);
  return setAutoDeleteObject(true);
}

void HFrameWindow::deleteSelf() { delete this; }

HFrameWindow& HFrameWindow::addToWindowList() {
  inWindowList_ = true;
  if (widget())
    widget()->setWindowFlag(Qt::Tool, false);
  return *this;
}

HFrameWindow& HFrameWindow::removeFromWindowList() {
  inWindowList_ = false;
  if (widget())
    widget()->setWindowFlag(Qt::Tool, true);
  return *this;
}

namespace {
// Whether the window is on the screen, so that the window manager has framed it: before it is
// mapped a window has no frame, and what the toolkit says of one then is not to be trusted.
bool isFramed(const QWidget* w) {
  const QWindow* handle = w->windowHandle();
  return handle && handle->isExposed();
}

// The margins of the window manager's frame: the window's own once it is framed, else those of
// the last window framed, which the window will most likely be given too.
QMargins frameMarginsOf(const QWidget* w) {
  static QMargins seen;
  if (w->windowFlags() & Qt::FramelessWindowHint) return QMargins();
  if (isFramed(w)) {
    const QMargins own = w->windowHandle()->frameMargins();
    if (!own.isNull()) seen = own;
  }
  return seen;
}

// How a window's place was last asked for.
constexpr int placedByInside = 1, placedByFrame = 2;

// The frame, title bar included, inside the screen's available area, the window made smaller
// where it is larger than the area leaves room for. A window's place is its frame's, asked for by
// the frame's place and, where that came out wrong, by the inside with the frame's margins.
void keepOnScreen(QWidget* w) {
  // The offscreen platform's screen is no screen anyone sees, and smaller than the windows.
  if (!w || !w->isWindow() || QGuiApplication::platformName() == QLatin1String("offscreen"))
    return;
  // A maximised or full-screen window is the window manager's to place: a place asked for it
  // would undo the maximising.
  if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QMargins m = frameMarginsOf(w);
  const bool framed = isFramed(w);
  const QRect inside = w->geometry();
  // Before the frame is there, the place given is the frame's (the toolkit may have added the
  // margins of an earlier frame of the window to it).
  const QPoint frameAt = framed ? inside.topLeft() - QPoint(m.left(), m.top()) : w->pos();
  const QScreen* screen = QGuiApplication::screenAt(frameAt + QPoint(1, 1));
  if (!screen)
    screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  const QSize most(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
  const QSize size = inside.size().boundedTo(most);
  const int outerWidth = size.width() + m.left() + m.right(),
            outerHeight = size.height() + m.top() + m.bottom();
  const QPoint at(
      std::clamp(frameAt.x(), area.left(), std::max(area.left(), area.right() + 1 - outerWidth)),
      std::clamp(frameAt.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outerHeight)));
  // A window given no place is placed by the window manager, which keeps it on the screen.
  if (!framed && !w->testAttribute(Qt::WA_Moved)) {
    if (size != inside.size()) w->resize(size);
    return;
  }
  const QRect wanted(at + QPoint(m.left(), m.top()), size);
  if (framed && at == frameAt && size == inside.size()) return;
  // The window manager takes a place asked for a window as its inside's or as its frame's, by a
  // gravity the toolkit does not always give as it was asked: asked by the frame first, and a
  // place that came out wrong is asked the other way the next time.
  const bool byFrame = !framed || w->property("kytPlacedBy").toInt() != placedByFrame;
  w->setProperty("kytPlacedBy", byFrame ? placedByFrame : placedByInside);
  if (!byFrame) {
    w->setGeometry(wanted);
    return;
  }
  if (size != inside.size()) w->resize(size);
  w->move(at);
}

// How long after its frame first appears a window's place is checked again at each move or
// resize: the window manager may still place it by what it was asked before it was mapped (the
// frame's place or the inside's), and a check made once, at the first exposure, can come before
// that last placement.
constexpr qint64 settlingMilliseconds = 1500;

QElapsedTimer& framingClock() {
  static QElapsedTimer clock = [] {
    QElapsedTimer c;
    c.start();
    return c;
  }();
  return clock;
}

// Whether the window's place is still to be checked: not yet framed, or framed only just now.
// The first call after its frame appears starts its settling time.
bool stillSettling(QWidget* w) {
  const qint64 framedAt = w->property("kytFramedAt").toLongLong();
  const qint64 now = framingClock().elapsed() + 1;
  if (framedAt == 0) {
    w->setProperty("kytFramedAt", now);
    return true;
  }
  return now - framedAt < settlingMilliseconds;
}

// The first exposure of a frame's window: its frame is there, so its place is checked once more
// with the frame's own margins. Mapping sends the widget no event of its own.
class ExposureWatch : public QObject {
public:
  explicit ExposureWatch(QWidget* w) : QObject(w), widget_(w) {}
  static void watch(QWidget* w) {
    QWindow* handle = w ? w->windowHandle() : nullptr;
    if (!handle) return;
    ExposureWatch* watch = nullptr;
    for (QObject* child : w->children())
      if (auto* own = dynamic_cast<ExposureWatch*>(child)) watch = own;
    if (!watch) watch = new ExposureWatch(w);
    if (watch->handle_ == handle) return;
    if (watch->handle_) watch->handle_->removeEventFilter(watch);
    watch->handle_ = handle;
    handle->installEventFilter(watch);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && watched == handle_ && handle_->isExposed() &&
        widget_->isVisible() && stillSettling(widget_))
      keepOnScreen(widget_);
    return false;
  }

private:
  QWidget* widget_;
  QPointer<QWindow> handle_;
};

// A window that would open exactly over another of the client's steps down the cascade from it.
void stepOffOthers(QWidget* w) {
  constexpr int step = 24;
  for (int tries = 0; tries < 32; ++tries) {
    const QWidgetList shown = QApplication::topLevelWidgets();
    const bool covers = std::any_of(shown.begin(), shown.end(), [w](const QWidget* other) {
      return other != w && other->isVisible() && other->isWindow() && other->pos() == w->pos() &&
             !(other->windowFlags() & Qt::Popup) && !(other->windowFlags() & Qt::ToolTip);
    });
    if (!covers)
      return;
    w->move(w->pos() + QPoint(step, step));
  }
}

// A frame given no place opens over the middle of its owner's frame, as dialogs do.
void placeOverOwner(QWidget* w, const HWindow* owner) {
  if (!w || !w->isWindow() || w->testAttribute(Qt::WA_Moved))
    return;
  const HWindow* frame = haldenui::frameOf(owner);
  QWidget* over = frame && !haldenui::isDesktop(frame) ? frame->widget() : nullptr;
  if (!over || !over->isVisible() || over == w)
    return;
  if (!w->testAttribute(Qt::WA_Resized))
    w->adjustSize();
  const QRect outer = over->frameGeometry();
  w->move(outer.center() - QPoint(w->width() / 2, w->height() / 2));
}
} // namespace

bool HFrameWindow::handleQtEvent(QObject* target, QEvent* event) {
  if (target == widget()) {
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      widget()->setProperty("kytFramedAt", qint64(0));
      widget()->setProperty("kytPlacedBy", 0);
      placeOverOwner(widget(), owner());
      stepOffOthers(widget());
      keepOnScreen(widget());
      ExposureWatch::watch(widget());
    } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
               widget()->isVisible() && isFramed(widget()) && stillSettling(widget())) {
      // The window manager's frame is known now: once more inside the screen with it, where the
      // manager placed the window by its inside or by a place asked before it was mapped.
      keepOnScreen(widget());
    }
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
      HFrameEvent frame(event->type() == QEvent::WindowActivate, this);
      sendEvent(frame);
      if (event->type() == QEvent::WindowActivate)
        focusGivenWhileInactive_ = Guard();
      return false;
    }
    // A minimize of the window manager has happened already; the handlers hear of it after.
    if (event->type() == QEvent::WindowStateChange && !ownMinimize_ && widget()->isMinimized()) {
      askSystemCommand(HSystemMenu::idMinimize);
      return false;
    }
  }
  return HWindow::handleQtEvent(target, event);
}

namespace {
// The control inside the frame that has, or last had, the frame's focus; null for none or the
// frame itself.
QWidget* focusControlOf(QWidget* frame) {
  QWidget* focus = frame ? frame->focusWidget() : nullptr;
  return focus && focus != frame && frame->isAncestorOf(focus) ? focus : nullptr;
}
} // namespace

HWindow& HFrameWindow::enable(bool on) {
  QWidget* frame = widget();
  // The toolkit takes the focus from the controls of a disabled window and, once it is active
  // again, gives it to the first control of its tab order.
  if (!on && frame && frame->isEnabled())
    focusWhileDisabled_ = focusControlOf(frame);
  HWindow::enable(on);
  if (!on || !frame)
    return *this;
  QPointer<QWidget> kept = focusWhileDisabled_;
  focusWhileDisabled_ = nullptr;
  if (kept && frame->isAncestorOf(kept) && kept->isEnabled() && !focusControlOf(frame))
    kept->setFocus(Qt::OtherFocusReason);
  return *this;
}

HWindow* HFrameWindow::focusGivenWhileInactive() const {
  HWindow* control = focusGivenWhileInactive_.get();
  return control && focusWidgetGivenWhileInactive_ && widget() &&
                 widget()->focusWidget() == focusWidgetGivenWhileInactive_
             ? control
             : nullptr;
}

HWindow& HFrameWindow::setFocus() {
  QWidget* frame = widget();
  if (!frame)
    return *this;
  QWidget* control = focusControlOf(frame);
  if (control && control->isEnabled())
    control->setFocus(Qt::OtherFocusReason);
  else
    frame->setFocus(Qt::OtherFocusReason);
  return *this;
}

namespace {
// The first shown, enabled push button inside the window that is what is asked for.
HPushButton* pushButtonIn(const HWindow* window, bool (HPushButton::*is)() const) {
  for (HWindow* child : window->children()) {
    auto* push = dynamic_cast<HPushButton*>(child);
    if (push && (push->*is)() && push->isShowing() && push->isEnabled())
      return push;
    if (HPushButton* inner = pushButtonIn(child, is))
      return inner;
  }
  return nullptr;
}
} // namespace

bool HFrameWindow::processKey(HKeyboardEvent& event) {
  const bool plain = !event.isShiftDown() && !event.isCtrlDown() && !event.isAltDown();
  if (event.virtualKey() == HKeyboardEvent::f1 && plain)
    return HHelpWindow::requestHelp(this);
  HPushButton* push = nullptr;
  if (event.virtualKey() == HKeyboardEvent::newLine || event.virtualKey() == HKeyboardEvent::enter)
    push = pushButtonIn(this, &HPushButton::isDefault);
  else if (event.virtualKey() == HKeyboardEvent::escape && plain)
    push = pushButtonIn(this, &HPushButton::isCancel);
  if (!push)
    return false;
  push->click();
  return true;
}
