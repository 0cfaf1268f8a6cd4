// The events handlers see, made from the toolkit's events.
#include <haldenui/HEvent.h>
#include <haldenui/HWindow.h>

#include "HaldenQt.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <unordered_map>

// Gives handlers one form of event: a message number, two parameters and the window concerned. Key
// and mouse events first hand the toolkit's event to setQtEvent and then copy keys, buttons,
// modifiers and position out of it into fields. Command, control and activation events have no
// toolkit event behind them and carry their values in the parameters, while a resize carries its
// sizes in fields. In the other direction, keyWithCharacter builds a toolkit key event for a
// replaced character.
HEvent::HEvent(unsigned long eventId, const HEventParameter& parameter1,
               const HEventParameter& parameter2, HWindow* window)
    : eventId_(eventId), parameter1_(parameter1), parameter2_(parameter2), window_(window) {}

HEvent::~HEvent() = default;

// Only notes the two pointers and takes no ownership. The toolkit's events usually live no longer
// than their delivery, so the event is for use while it is being handled.
void HEvent::setQtEvent(QEvent* event, QObject* target) {
  qtEvent_ = event;
  qtTarget_ = target;
}

// isSystem decides only the message number. The command's id goes into the first parameter and the
// source into the second, and source_ keeps the source in its own type as well.
HCommandEvent::HCommandEvent(unsigned long commandId, Source source, HWindow* window, bool isSystem)
    : HEvent(isSystem ? systemCommandMessage : commandMessage, commandId, static_cast<unsigned long>(source), window),
      source_(source) {}

namespace {

using VirtualKeys = std::unordered_map<int, HKeyboardEvent::VirtualKey>;

const VirtualKeys& virtualKeys() {
  using K = HKeyboardEvent;
  // Built once, at the first key event that needs it. Keys left out of it, such as letters, are
  // reported as none by virtualKeyOf.
  static const VirtualKeys keys = {
      {Qt::Key_Backspace, K::backSpace}, {Qt::Key_Tab, K::tab}, {Qt::Key_Backtab, K::backTab},
      {Qt::Key_Return, K::newLine}, {Qt::Key_Enter, K::enter}, {Qt::Key_Escape, K::escape},
      {Qt::Key_Insert, K::insert}, {Qt::Key_Delete, K::deleteKey}, {Qt::Key_Home, K::home},
      {Qt::Key_End, K::end}, {Qt::Key_PageUp, K::pageUp}, {Qt::Key_PageDown, K::pageDown},
      {Qt::Key_Left, K::left}, {Qt::Key_Up, K::up}, {Qt::Key_Right, K::right},
      {Qt::Key_Down, K::down}, {Qt::Key_Shift, K::shift}, {Qt::Key_Control, K::ctrl},
      {Qt::Key_Alt, K::alt}, {Qt::Key_CapsLock, K::capsLock}, {Qt::Key_NumLock, K::numLock},
      {Qt::Key_ScrollLock, K::scrollLock}, {Qt::Key_Pause, K::pause},
      {Qt::Key_Print, K::printScreen}};
  return keys;
}

HKeyboardEvent::VirtualKey virtualKeyOf(const QKeyEvent* key) {
  // Counted from the first function key, so F5 becomes f1 + 4. This relies on VirtualKey numbering
  // f1 to f24 without gaps, as the toolkit does.
  if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F24)
    return static_cast<HKeyboardEvent::VirtualKey>(HKeyboardEvent::f1 + (key->key() - Qt::Key_F1));
  // The keypad's Enter is told from the main one, whatever the toolkit calls it.
  if (key->key() == Qt::Key_Return && (key->modifiers() & Qt::KeypadModifier))
    return HKeyboardEvent::enter;
  auto it = virtualKeys().find(key->key());
  return it == virtualKeys().end() ? HKeyboardEvent::none : it->second;
}

} // namespace

HKeyboardEvent::HKeyboardEvent(HWindow* window, QEvent* keyEvent, QObject* target)
    : HEvent(keyboardMessage, HEventParameter(), HEventParameter(), window) {
  setQtEvent(keyEvent, target);
  // The cast is unchecked, so the caller must pass a real key event.
  const auto* key = static_cast<const QKeyEvent*>(keyEvent);
  virtualKey_ = virtualKeyOf(key);
  // Only the first character is looked at, and only if it fits one byte: 0xE9 is kept, while the
  // euro sign, 0x20AC, leaves character_ as it was.
  const QString text = key->text();
  if (!text.isEmpty() && text.at(0).unicode() < 256)
    character_ = static_cast<char>(text.at(0).unicode());
  shift_ = key->modifiers() & Qt::ShiftModifier;
  ctrl_ = key->modifiers() & Qt::ControlModifier;
  alt_ = key->modifiers() & Qt::AltModifier;
  repeat_ = key->isAutoRepeat();
}

// The flag is set even if the new character equals the old one, so it records the call and not a
// difference.
HKeyboardEvent& HKeyboardEvent::setCharacter(char character) {
  character_ = character;
  characterChanged_ = true;
  return *this;
}

// These three ask for the keyboard's state at the moment of the call, while shift_, ctrl_ and alt_
// hold the state that came with the event.
bool HKeyboardEvent::isShiftKeyDown() {
  return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
}
bool HKeyboardEvent::isCtrlKeyDown() {
  return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}
bool HKeyboardEvent::isAltKeyDown() {
  return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
}

// Returns a new event, owned by the caller, with the type, modifiers, repeat flag and count of the
// old one. For 'a' the code becomes Key_A and for '5' it becomes 0x35. Outside printable ASCII the
// old code stays and only the text changes.
std::unique_ptr<QKeyEvent> haldenui::keyWithCharacter(const QKeyEvent* key, char character) {
  // Unsigned, so that a character such as 0xE9 becomes the text U+00E9 and is not widened from a
  // negative char.
  const auto byte = static_cast<unsigned char>(character);
  int code = key->key();
  if (byte >= 'a' && byte <= 'z')
    code = Qt::Key_A + (byte - 'a');
  else if (byte >= 0x20 && byte < 0x7F)
    code = byte;  // the toolkit's codes of ASCII keys are their upper-case characters
  return std::make_unique<QKeyEvent>(key->type(), code, key->modifiers(),
                                     QString(QChar(static_cast<char16_t>(byte))),
                                     key->isAutoRepeat(), static_cast<quint16>(key->count()));
}

HMouseClickEvent::HMouseClickEvent(HWindow* window, QEvent* mouseEvent, QObject* target)
    : HEvent(mouseButtonMessage, HEventParameter(), HEventParameter(), window) {
  setQtEvent(mouseEvent, target);
  const auto* mouse = static_cast<const QMouseEvent*>(mouseEvent);
  // A button other than right or middle, extra ones included, counts as button1.
  switch (mouse->button()) {
  case Qt::RightButton: button_ = button2; break;
  case Qt::MiddleButton: button_ = button3; break;
  default: button_ = button1; break;
  }
  switch (mouse->type()) {
  case QEvent::MouseButtonRelease: action_ = up; break;
  case QEvent::MouseButtonDblClick: action_ = doubleClick; break;
  default: action_ = down; break;
  }
  // Positions are the window's own, also for events that reached its scrolled viewport.
  QPointF at = mouse->position();
  // The position arrives relative to the target. With a viewport at (2, 20) in the window's
  // widget, a click at (10, 5) becomes (12, 25). mapTo needs the window's widget to be an ancestor
  // of the target.
  if (auto* from = qobject_cast<QWidget*>(target); from && window && window->widget() && from != window->widget())
    at = from->mapTo(window->widget(), at);
  // The cast cuts fractions off towards zero, so 12.7 becomes 12.
  position_ = HPoint(static_cast<long>(at.x()), static_cast<long>(at.y()));
  shift_ = mouse->modifiers() & Qt::ShiftModifier;
  ctrl_ = mouse->modifiers() & Qt::ControlModifier;
  alt_ = mouse->modifiers() & Qt::AltModifier;
}

// A null control is allowed and is reported with the id 0.
HControlEvent::HControlEvent(Kind kind, HWindow* control)
    : HEvent(HEvent::controlMessage, static_cast<unsigned long>(kind), control ? control->id() : 0UL, control),
      kind_(kind), control_(control) {}

// Read from the parameter stored at construction, so the control itself is not asked again.
unsigned long HControlEvent::controlId() const { return parameter2().asUnsignedLong(); }

HFrameEvent::HFrameEvent(bool activated, HWindow* frame)
    : HEvent(activateMessage, activated ? 1UL : 0UL, HEventParameter(), frame) {}

HResizeEvent::HResizeEvent(const HSize& oldSize, const HSize& newSize, HWindow* window)
    : HEvent(resizeMessage, HEventParameter(), HEventParameter(), window), oldSize_(oldSize), newSize_(newSize) {}
