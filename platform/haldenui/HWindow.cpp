// The window over a widget: the registry of live windows, the event bridge, handler dispatch,
// posted messages and the window's plain attributes.
#include <haldenui/HWindow.h>
#include <haldenui/HFrameWindow.h>

#include "HaldenQt.h"

#include <haldenui/HHandler.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

using haldenui::guarded;

// Ties a window object to a Qt widget and turns the widget's events into handler calls and
// notifications. A bridge object filters the events and passes them to handleQtEvent, which builds
// toolkit events for dispatch and notifies observers of size, place, focus and similar changes. A
// registry shared by all windows gives each a serial, and code that calls out to handlers checks
// it afterwards, since a handler may delete the window. Posted messages use the same serials. The
// widget pointer can become null while the window object lives on, so methods test it before use.
const HNotificationId HWindow::commandId = "HWindow::commandId";
const HNotificationId HWindow::sizeId = "HWindow::sizeId";
const HNotificationId HWindow::positionId = "HWindow::positionId";
const HNotificationId HWindow::fontId = "HWindow::fontId";
const HNotificationId HWindow::focusId = "HWindow::focusId";
const HNotificationId HWindow::enableId = "HWindow::enableId";

namespace {

// Holds the window's address on its widget, which is how windowFor gets from a widget back to its
// window.
const char* const windowProperty = "haldenui.window";

// Every live window object with the serial it was registered under, so that a pointer kept by
// a posted message tells a window that is gone from a new one at the same address.
struct Registry {
  // Guards the map and the counter, as postEvent may look windows up from a worker thread.
  std::mutex mutex;
  std::unordered_map<const HWindow*, unsigned long long> serials;
  // Starts at 1 so that 0 can mean "not a window" in postEvent.
  unsigned long long nextSerial = 1;
};

Registry& registry() {
  static Registry* instance = new Registry;  // outlives every window, even static ones
  return *instance;
}

// Handlers being asked anywhere on the window thread; while any are, a widget is deleted only
// after the running event, since the toolkit may still be inside one of its events.
int dispatchDepth = 0;

// The frame a window is in: itself or the first frame up its parents.
HFrameWindow* frameAbove(HWindow* window) {
  // The loop ends at a frame or at null, so the cast below is valid in both cases.
  while (window && !window->isFrameWindow())
    window = window->parent();
  return static_cast<HFrameWindow*>(window);
}

void deleteWidget(QWidget* widget) {
  if (!widget)
    return;
  if (dispatchDepth > 0) {
    // Deletion waits for the event loop, so the widget is hidden now to vanish at once.
    widget->hide();
    widget->deleteLater();
    return;
  }
  delete widget;
}

} // namespace

// The bridge is a QObject child of the widget and is destroyed with it.
WindowBridge::WindowBridge(HWindow* w, QWidget* widget) : QObject(widget), window(w) {}

bool WindowBridge::eventFilter(QObject* watched, QEvent* event) {
  // window is null once the widget has been forgotten. passing is the event that defaultProcedure
  // or the key handling is sending to the control again; without this test it would come back to
  // the handlers.
  if (!window || event == passing)
    return false;
  HWindow* target = window;
  ++depth;
  bool stop = false;
  // An exception must not travel through Qt's event loop; guarded reports failure and the event
  // counts as handled.
  if (!guarded("WindowBridge::eventFilter", [&] { stop = target->handleQtEvent(watched, event); }))
    stop = true;
  --depth;
  return stop;
}

namespace {
// Sizes the widget's inside and moves its frame to the rectangle's place.
void place(QWidget* widget, const HRectangle& rect) {
  widget->resize(static_cast<int>(rect.width()), static_cast<int>(rect.height()));
  widget->move(static_cast<int>(rect.left()), static_cast<int>(rect.top()));
}
} // namespace

HWindow::HWindow() = default;

HWindow::HWindow(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                 const Style& style) {
  initialize(new QWidget(parentWidgetFor(parent)), id, parent, owner, rect, style);
}

// Sets up a window around a widget made by the caller. The widget, bridge and registry entry must
// be in place before the parent is told, because childAdded reads the child's widget and may call
// back into it.
void HWindow::initialize(QWidget* widget, unsigned long id, HWindow* parent, HWindow* owner,
                         const HRectangle& rect, const Style& style) {
  widget_ = widget;
  id_ = id;
  style_ = style;
  parent_ = parent;
  // Without an explicit owner the parent becomes the owner, except that the desktop never does.
  owner_ = owner ? owner : (haldenui::isDesktop(parent) ? nullptr : parent);
  widget->setObjectName(QString::number(id));
  widget->setProperty(windowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
  bridge_ = new WindowBridge(this, widget);
  widget->installEventFilter(bridge_);
  // A scroll area's viewport receives the mouse events itself, so it needs the filter too. Events
  // can therefore arrive with the viewport as target, which handleQtEvent tells apart.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
    area->viewport()->installEventFilter(bridge_);
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    serial_ = r.nextSerial++;
    r.serials[this] = serial_;
  }
  if (!rect.isEmpty())
    place(widget, rect);
  // A widget that takes no focus, such as a label, stays that way unless the style asks for a tab
  // stop.
  if (widget->focusPolicy() != Qt::NoFocus || style.contains(tabStop))
    enableTabStop(style.contains(tabStop));
  if (style.contains(disabled))
    widget->setEnabled(false);
  if (parent) {
    parent->children_.push_back(this);
    parent->childAdded(this);
  }
  if (style.contains(visible))
    widget->show();
  else if (parent && !haldenui::isDesktop(parent))
    widget->hide();
}

// Leaves the registry first, so guards, posted messages and isValid already see the window as gone
// while the rest is taken down. The parent is told while the widget still exists, and the widget
// goes last.
HWindow::~HWindow() {
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.serials.erase(this);
  }
  for (HHandler* handler : handlers_)
    handler->forget(this);
  handlers_.clear();
  // Child window objects are not deleted here; they live on without a parent.
  for (HWindow* child : children_)
    child->parent_ = nullptr;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_->childRemoved(this);
  }
  releaseWidget();
}

void HWindow::releaseWidget() {
  QWidget* widget = widget_.data();
  // Comes before the deletion, so that events sent while the widget is torn down reach no window,
  // and child windows do not keep pointers to widgets that go with it.
  forgetWidgets();
  deleteWidget(widget);
}

// Cuts the window and those children whose widgets lie inside its own from their widgets. A child
// with a top-level widget of its own is left alone, since that widget is not deleted along with
// this one.
void HWindow::forgetWidgets() {
  QWidget* widget = widget_.data();
  for (HWindow* child : children_)
    if (widget && child->widget_ && widget->isAncestorOf(child->widget_))
      child->forgetWidgets();
  if (bridge_)
    bridge_->window = nullptr;
  // An invalid value removes the property, so windowFor passes this widget by and looks further
  // up.
  if (widget)
    widget->setProperty(windowProperty, QVariant());
  widget_ = nullptr;
}

// True only for a registered window that still has its widget; null is never registered. It goes
// by address alone, so a new window at an old address passes. Where that matters, use a Guard or
// isRegistered.
bool HWindow::isValid(const void* window) {
  const HWindow* candidate = nullptr;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.serials.find(static_cast<const HWindow*>(window));
    if (it == r.serials.end())
      return false;
    candidate = it->first;
  }
  return candidate->widget_ != nullptr;
}

// The serial tells two windows apart that had the same address: a pointer kept with serial 7 no
// longer matches once serial 12 lives there.
bool HWindow::isRegistered(const HWindow* window, unsigned long long serial) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.serials.find(window);
  return it != r.serials.end() && it->second == serial;
}

// Gives null once the window is gone. It does not ask whether the widget still exists.
HWindow* HWindow::Guard::get() const {
  return isRegistered(window_, serial_) ? const_cast<HWindow*>(window_) : nullptr;
}

HWindow::Guard HWindow::guard() const {
  Guard g;
  g.window_ = this;
  g.serial_ = serial_;
  return g;
}

// Climbs from an inner widget, such as the field inside a combo box, to the nearest widget that
// carries a window. The search ends there, even when that window is no longer valid.
HWindow* HWindow::windowFor(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant value = w->property(windowProperty);
    if (!value.isValid())
      continue;
    auto* window = reinterpret_cast<HWindow*>(value.value<quintptr>());
    return isValid(window) ? window : nullptr;
  }
  return nullptr;
}

HWindow& HWindow::setId(unsigned long id) {
  id_ = id;
  if (widget_)
    widget_->setObjectName(QString::number(id));
  return *this;
}

HWindow& HWindow::setParent(HWindow* parent) {
  if (parent == parent_ || parent == this || !widget_)
    return *this;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_->childRemoved(this);
  }
  // QWidget::setParent hides the widget, so its state is read before and put back after. The owner
  // stays as it was.
  const bool shown = !widget_->isHidden();
  widget_->setParent(parentWidgetFor(parent));
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    parent->childAdded(this);
  }
  widget_->setVisible(shown);
  return *this;
}

HWindow& HWindow::setOwner(HWindow* owner) {
  owner_ = owner;
  return *this;
}

// Leaves out children whose widgets are gone, and returns a copy that stays usable when the list
// changes.
std::vector<HWindow*> HWindow::children() const {
  std::vector<HWindow*> alive;
  for (HWindow* child : children_)
    if (child->widget_)
      alive.push_back(child);
  return alive;
}

// Searches depth first and returns the first match; the window's own id is not compared.
HWindow* HWindow::windowWithId(unsigned long id) const {
  for (HWindow* child : children()) {
    if (child->id() == id)
      return child;
    if (HWindow* found = child->windowWithId(id))
      return found;
  }
  return nullptr;
}

HWindow& HWindow::show(bool show) {
  if (widget_)
    widget_->setVisible(show);
  return *this;
}

// Tells whether the window itself is hidden, whereas isShowing also needs its parents shown. A
// child not hidden itself inside a hidden frame is visible but not showing.
bool HWindow::isVisible() const { return widget_ && !widget_->isHidden(); }
bool HWindow::isShowing() const { return widget_ && widget_->isVisible(); }

HWindow& HWindow::enable(bool enable) {
  if (widget_)
    widget_->setEnabled(enable);
  return *this;
}

bool HWindow::isEnabled() const { return widget_ && widget_->isEnabled(); }

HWindow& HWindow::setFocus() {
  if (!widget_)
    return *this;
  widget_->setFocus(Qt::OtherFocusReason);
  QWidget* top = widget_->window();
  // In an inactive window Qt only notes the focus widget and gives it the focus on activation. The
  // frame keeps both the window asked for and the widget Qt noted, the window as a guard because
  // it may be gone by then.
  if (top != widget_ && !top->isActiveWindow())
    if (auto* frame = dynamic_cast<HFrameWindow*>(windowFor(top))) {
      frame->focusGivenWhileInactive_ = guard();
      frame->focusWidgetGivenWhileInactive_ = top->focusWidget();
    }
  return *this;
}

// Focus on an inner widget or the focus proxy counts, but only if this is the nearest window
// around it. Focus in a child window belongs to the child.
bool HWindow::hasFocus() const {
  if (!widget_)
    return false;
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == widget_ || widget_->focusProxy() == focus || widget_->isAncestorOf(focus)) &&
         windowFor(focus) == this;
}

bool HWindow::isTabStop() const { return style_.contains(tabStop); }
bool HWindow::isGroup() const { return style_.contains(group); }

HWindow& HWindow::enableTabStop(bool on) {
  if (on)
    style_ |= tabStop;
  else
    style_ &= ~tabStop;
  if (!widget_)
    return *this;
  // Without the tab stop the control can still be focused by a click; only the Tab key passes it
  // by.
  widget_->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
  return *this;
}

HWindow& HWindow::enableGroup(bool on) {
  if (on)
    style_ |= group;
  else
    style_ &= ~group;
  return *this;
}

HWindow& HWindow::setFont(const HFont& font) {
  if (widget_)
    widget_->setFont(font.asQFont());
  return *this;
}

HFont HWindow::font() const { return widget_ ? HFont(widget_->font()) : HFont(); }

namespace {

void applyColours(QWidget* widget, const std::optional<HColor>& foreground,
                  const std::optional<HColor>& background) {
  // Starts from the parent's palette rather than the widget's own, so a colour that was reset
  // drops out. For the same reason callers pass both colours each time, or setting one would lose
  // the other.
  QPalette palette = widget->parentWidget() ? widget->parentWidget()->palette() : QApplication::palette();
  if (foreground)
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(role, foreground->asQColor());
  if (background)
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
      palette.setColor(role, background->asQColor());
  widget->setPalette(palette);
  // A child widget paints its own background only when this is on; without a colour the parent
  // shows through.
  widget->setAutoFillBackground(background.has_value());
}

} // namespace

HWindow& HWindow::setForegroundColor(const HColor& color) {
  foreground_ = color;
  if (widget_)
    applyColours(widget_, foreground_, background_);
  return *this;
}

HColor HWindow::foregroundColor() const {
  // Reads the colour in effect from the palette, so it answers even when none was set here.
  return widget_ ? HColor::fromQColor(widget_->palette().color(widget_->foregroundRole())) : HColor();
}

HWindow& HWindow::setBackgroundColor(const HColor& color) {
  background_ = color;
  if (widget_)
    applyColours(widget_, foreground_, background_);
  return *this;
}

HColor HWindow::backgroundColor() const {
  return widget_ ? HColor::fromQColor(widget_->palette().color(widget_->backgroundRole())) : HColor();
}

HWindow& HWindow::resetForegroundColor() {
  foreground_.reset();
  if (widget_)
    applyColours(widget_, foreground_, background_);
  return *this;
}

HWindow& HWindow::resetBackgroundColor() {
  background_.reset();
  if (widget_)
    applyColours(widget_, foreground_, background_);
  return *this;
}

HWindow& HWindow::setWaitPointer(bool on) {
  waitPointer_ = on;
  if (!widget_)
    return *this;
  if (on)
    widget_->setCursor(Qt::WaitCursor);
  else
    widget_->unsetCursor();
  return *this;
}

// A window's place is that of its frame, as a move gives it, and its size that of its inside: a
// top-level window placed by its inside would leave the window manager's title bar above it.
HRectangle HWindow::rect() const {
  if (!widget_)
    return HRectangle();
  const QPoint at = widget_->pos();
  return HRectangle(HPoint(at.x(), at.y()), HSize(widget_->width(), widget_->height()));
}

HWindow& HWindow::moveSizeTo(const HRectangle& rect) {
  if (widget_)
    place(widget_, rect);
  return *this;
}

HWindow& HWindow::moveTo(const HPoint& position) {
  if (widget_)
    widget_->move(static_cast<int>(position.x()), static_cast<int>(position.y()));
  return *this;
}

HWindow& HWindow::sizeTo(const HSize& size) {
  if (widget_)
    widget_->resize(static_cast<int>(size.width()), static_cast<int>(size.height()));
  return *this;
}

HWindow& HWindow::positionOnSiblings() {
  if (widget_)
    widget_->raise();
  return *this;
}

HWindow& HWindow::setMinimumSize(const HSize& size) {
  if (auto* box = qobject_cast<QComboBox*>(widget_.data())) {
    // A combo box's size holds its field and the room of the list it drops down: the field keeps
    // its own height, at the top of its cell, and the list drops down over what lies below.
    box->setMinimumWidth(static_cast<int>(size.width()));
    // Returns early so that the height asked for is not forced on the box.
    return setLayoutChanged(true);
  }
  if (widget_) {
    widget_->setMinimumSize(static_cast<int>(size.width()), static_cast<int>(size.height()));
    // A label keeps the size hints it last worked out, grown to the minimum it had then: a lower
    // minimum would leave it as tall as before. Setting its indent again drops them.
    if (auto* label = qobject_cast<QLabel*>(widget_))
      label->setIndent(label->indent());
  }
  return setLayoutChanged(true);
}

HSize HWindow::minimumSize() const {
  if (!widget_)
    return HSize();
  const QSize s = widget_->minimumSize();
  return HSize(s.width(), s.height());
}

HWindow& HWindow::setLayoutChanged(bool changed) {
  layoutChanged_ = changed;
  // Makes the parent's layout work out its sizes again. The flag is cleared when the parent
  // handles its LayoutRequest event.
  if (changed && widget_)
    widget_->updateGeometry();
  return *this;
}

HWindow& HWindow::setHelpId(unsigned long helpId) {
  helpId_ = helpId;
  return *this;
}

// Queues the message for the application object's thread, so handlers run from its event loop and
// never inside this call. A window not registered at the time of the call posts nothing.
const HWindow& HWindow::postEvent(unsigned long message, const HEventParameter& parameter1,
                                  const HEventParameter& parameter2) const {
  // Only addresses are used here: the caller may be a worker thread racing the window's end. A
  // parameter that names a window is remembered with that window's serial, so that a window
  // gone by the delivery (even one whose address a new window took) arrives as null.
  unsigned long long serial = 0, serial1 = 0, serial2 = 0;
  {
    Registry& r = registry();
    // One lock covers the three lookups, so the serials belong to the same moment.
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.serials.find(this);
    if (it == r.serials.end())
      return *this;
    serial = it->second;
    if (auto p = r.serials.find(static_cast<const HWindow*>(parameter1.asPointer())); p != r.serials.end())
      serial1 = p->second;
    if (auto p = r.serials.find(static_cast<const HWindow*>(parameter2.asPointer())); p != r.serials.end())
      serial2 = p->second;
  }
  QCoreApplication* application = QCoreApplication::instance();
  if (!application)
    return *this;
  const HWindow* target = this;
  QMetaObject::invokeMethod(
      application,
      [target, serial, message, parameter1, parameter2, serial1, serial2] {
        auto* window = const_cast<HWindow*>(target);
        if (!isRegistered(window, serial) || !window->widget_)
          return;  // the window went away after the post: the message is dropped
        auto named = [](const HEventParameter& p, unsigned long long s) {
          // A serial of 0 means the parameter named no window when posted, and it passes
          // unchanged, for instance a plain 42. A window posted with serial 7 and gone since gives
          // an empty parameter.
          return s && !isRegistered(static_cast<const HWindow*>(p.asPointer()), s) ? HEventParameter() : p;
        };
        HEvent event(message, named(parameter1, serial1), named(parameter2, serial2), window);
        dispatch(window, event);
      },
      Qt::QueuedConnection);
  return *this;
}

// Runs the handlers at once, on the caller's stack. True means that one consumed the event or that
// the window is gone.
bool HWindow::sendEvent(HEvent& event) {
  event.setWindow(this);
  return dispatch(this, event);
}

// Lets a handler run the control's own processing early and then go on with the result. The event
// is marked first, so it happens at most once, and handleQtEvent sees the mark and keeps Qt from
// processing the key or click a second time.
HWindow& HWindow::defaultProcedure(HEvent& event) {
  if (event.isDefaultProcessed() || !event.qtEvent() || !event.qtTarget() || !bridge_)
    return *this;
  event.markDefaultProcessed();
  QEvent* qtEvent = event.qtEvent();
  std::unique_ptr<QKeyEvent> changed;
  if (auto* key = dynamic_cast<HKeyboardEvent*>(&event); key && key->isCharacterChanged()) {
    // The replacement stays owned here until sendEvent has returned.
    changed = haldenui::keyWithCharacter(static_cast<QKeyEvent*>(qtEvent), key->character());
    qtEvent = changed.get();
  }
  // The control's processing may delete the widget and the bridge with it, so the bridge is tested
  // before it is touched again. The earlier value is put back because such calls can nest.
  QPointer<WindowBridge> bridge = bridge_;
  QEvent* saved = bridge->passing;
  bridge->passing = qtEvent;
  QCoreApplication::sendEvent(event.qtTarget(), qtEvent);
  if (bridge)
    bridge->passing = saved;
  return *this;
}

void HWindow::addHandler(HHandler* handler) { handlers_.push_back(handler); }

void HWindow::removeHandler(HHandler* handler) {
  handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

// Asks the handlers, the last added first, until one consumes the event.
bool HWindow::dispatch(HWindow* window, HEvent& event) {
  const unsigned long long serial = window->serial_;
  // Works on a copy, since handlers may be added or removed during the loop. One added now is
  // first asked at the next event.
  const std::vector<HHandler*> asked(window->handlers_.rbegin(), window->handlers_.rend());
  ++dispatchDepth;
  bool consumed = false;
  for (HHandler* handler : asked) {
    // Must come before handlers_ is read, as the previous handler may have deleted the window.
    if (!isRegistered(window, serial))
      break;
    const auto& now = window->handlers_;
    if (std::find(now.begin(), now.end(), handler) == now.end())
      continue;  // detached by an earlier handler
    bool result = false;
    // What a handler throws is logged and ends the event as handled.
    if (!guarded("HWindow::dispatch", [&] { result = handler->dispatchHandlerEvent(event); }))
      result = true;
    if (result) {
      consumed = true;
      break;
    }
  }
  --dispatchDepth;
  // A window deleted by its handler must not be touched again by the caller.
  return consumed || !isRegistered(window, serial);
}

// Offers the event to this window and then up the owners, not the parents, until someone consumes
// it. The first frame reached is still asked, but nothing beyond it. From a button owned by a
// canvas owned by a frame, the order is button, canvas, frame. last ends up as the last window
// asked.
bool HWindow::routeToOwners(HEvent& event, HWindow** last) {
  HWindow* window = this;
  while (window) {
    if (last)
      *last = window;
    event.setWindow(window);
    const Guard g = window->guard();
    if (dispatch(window, event))
      return true;
    if (window->isFrameWindow())
      return false;
    HWindow* next = window->owner_;
    // owner_ is a plain pointer that is not cleared when the owner goes, so it is checked against
    // the registry before use.
    if (!g.get() || !next || !isValid(next) || haldenui::isDesktop(next))
      return false;
    window = next;
  }
  return false;
}

void HWindow::notify(HNotificationId id, const HEventData& data) {
  // An exception from an observer ends here and does not reach the event that caused the notice.
  guarded("HWindow::notify", [&] { notifyObservers(HNotificationEvent(id, *this, true, data)); });
}

QWidget* HWindow::parentWidgetFor(HWindow* parent) {
  // A null parent widget makes the new widget a top-level window.
  if (!parent || haldenui::isDesktop(parent))
    return nullptr;
  return parent->childArea();
}

// By default children sit directly in the window's widget; a tool bar returns its container
// instead.
QWidget* HWindow::childArea() const { return widget_.data(); }
void HWindow::childAdded(HWindow*) {}
void HWindow::childRemoved(HWindow*) {}
bool HWindow::processKey(HKeyboardEvent&) { return false; }

// The result goes back to Qt as the filter's answer: true keeps the event from the control. Keys
// and clicks can be stopped this way, while size, move, focus and state changes are only reported
// and always go on.
bool HWindow::handleQtEvent(QObject* target, QEvent* event) {
  const Guard self = guard();
  switch (event->type()) {
  case QEvent::KeyPress: {
    auto* qtKey = static_cast<QKeyEvent*>(event);
    HKeyboardEvent key(this, event, target);
    // A key of the frame's table that the toolkit's shortcuts left comes before the control's own.
    if (HFrameWindow* frame = frameAbove(this); frame && frame->takeTableKey(*qtKey))
      return true;
    // The table key check may have run code that deleted this window; true keeps the event from
    // going any further.
    if (!self.get())
      return true;
    if (dispatch(this, key) || key.isDefaultProcessed())
      return true;
    if (key.isCharacterChanged()) {
      // The control receives the changed character once, in place of the one typed.
      const std::unique_ptr<QKeyEvent> changed = haldenui::keyWithCharacter(qtKey, key.character());
      QPointer<WindowBridge> bridge = bridge_;
      bridge->passing = changed.get();
      QCoreApplication::sendEvent(target, changed.get());
      if (bridge)
        bridge->passing = nullptr;
      return true;
    }
    return processKey(key);
  }
  case QEvent::ShortcutOverride: {
    // A key of the frame's table is the frame's shortcut, not the control's own (a field's Shift+Del).
    HFrameWindow* frame = frameAbove(this);
    // True keeps the control from claiming the key for itself, so it remains available as a
    // shortcut.
    return frame && frame->isTableKey(*static_cast<QKeyEvent*>(event));
  }
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick: {
    HMouseClickEvent mouse(this, event, target);
    return dispatch(this, mouse) || mouse.isDefaultProcessed();
  }
  case QEvent::Show:
    // Named when first shown: by then the label in front of the control has its text.
    if (target == widget_)
      haldenui::nameFromLabel(widget_);
    return false;
  case QEvent::Resize: {
    // The viewport of a scroll area is resized as well; without this test one change would be
    // reported twice.
    if (target != widget_)
      return false;
    auto* resize = static_cast<QResizeEvent*>(event);
    HResizeEvent sized(HSize(resize->oldSize().width(), resize->oldSize().height()),
                       HSize(resize->size().width(), resize->size().height()), this);
    // The result is ignored, because the widget must see its resize in any case.
    dispatch(this, sized);
    if (self.get())
      notify(sizeId);
    return false;
  }
  case QEvent::Move:
    if (target == widget_)
      notify(positionId);
    return false;
  case QEvent::FocusIn:
  case QEvent::FocusOut:
    if (target == widget_)
      notify(focusId, HEventData(event->type() == QEvent::FocusIn ? 1L : 0L));
    return false;
  case QEvent::EnabledChange:
    if (target == widget_)
      notify(enableId, HEventData(widget_->isEnabled() ? 1L : 0L));
    return false;
  case QEvent::FontChange:
    if (target == widget_)
      notify(fontId);
    return false;
  case QEvent::LayoutRequest:
    for (HWindow* child : children_)
      child->layoutChanged_ = false;
    return false;
  default:
    return false;
  }
}

// Moves the focus within the group around this window, wrapping at its ends. A group runs from a
// sibling with the group style up to the next such sibling; without one before this window it
// starts at the first child.
bool HWindow::walkGroup(bool forward) {
  if (!parent_)
    return false;
  const std::vector<HWindow*> siblings = parent_->children();
  auto here = std::find(siblings.begin(), siblings.end(), this);
  if (here == siblings.end())
    return false;
  const std::size_t at = static_cast<std::size_t>(here - siblings.begin());
  std::size_t first = 0;
  // Starts at this window itself, so a window that opens a group is the first of its own.
  for (std::size_t i = at + 1; i-- > 0;)
    if (siblings[i]->isGroup()) {
      first = i;
      break;
    }
  std::size_t end = siblings.size();
  for (std::size_t i = at + 1; i < siblings.size(); ++i)
    if (siblings[i]->isGroup()) {
      end = i;
      break;
    }
  const std::size_t count = end - first;
  for (std::size_t step = 1; step < count; ++step) {
    const std::size_t offset = forward ? step : count - step;
    // With siblings A, B, C, D where A and D open groups, C has at 2, first 0 and count 3.
    // Forward, offset 1 gives (2 + 1) % 3 = 0, which is A; backward, offset 2 gives (2 + 2) % 3 =
    // 1, which is B.
    HWindow* candidate = siblings[first + (at - first + offset) % count];
    QWidget* w = candidate->widget();
    // Hidden, disabled or unfocusable members are stepped over.
    if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
      candidate->setFocus();
      return true;
    }
  }
  // Also true when no other member could take the focus; false means there is no parent or this
  // window is not among its live children.
  return true;
}
