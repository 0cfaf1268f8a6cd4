// A frame's accelerator table: keys that send commands from anywhere in the frame.
#include <haldenui/HFrameWindow.h>

#include "HaldenQt.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QVariant>

#include <algorithm>
#include <cctype>

HAccelerator::HAccelerator(unsigned long commandId, HKeyboardEvent::VirtualKey key, unsigned modifiers)
    : commandId_(commandId), key_(key), modifiers_(modifiers) {}

HAccelerator::HAccelerator(unsigned long commandId, char character, unsigned modifiers)
    : commandId_(commandId),
      character_(static_cast<char>(std::toupper(static_cast<unsigned char>(character)))),
      modifiers_(modifiers) {}

bool HAccelerator::hasSameKeys(const HAccelerator& other) const {
  return key_ == other.key_ && character_ == other.character_ && modifiers_ == other.modifiers_;
}

bool HAccelerator::matches(const HKeyboardEvent& event) const {
  const unsigned pressed = (event.isShiftDown() ? unsigned(shift) : 0u) | (event.isCtrlDown() ? unsigned(ctrl) : 0u) |
                           (event.isAltDown() ? unsigned(alt) : 0u);
  if (pressed != modifiers_)
    return false;
  if (isVirtual())
    return event.virtualKey() == key_;
  if (event.isVirtual() || !event.qtEvent())
    return false;
  // The toolkit's code of a letter or digit key is its upper-case character, with any modifier.
  return static_cast<const QKeyEvent*>(event.qtEvent())->key() == static_cast<unsigned char>(character_);
}

HString haldenui::keyText(const HAccelerator& accelerator) {
  using K = HKeyboardEvent;
  const HKeyboardEvent::VirtualKey key_ = accelerator.virtualKey();
  const unsigned modifiers_ = accelerator.modifiers();
  using M = HAccelerator;
  int key = 0;
  if (!accelerator.isVirtual()) {
    key = static_cast<unsigned char>(accelerator.character());  // the toolkit's codes of letters and digits
  } else if (key_ >= K::f1 && key_ <= K::f24) {
    key = Qt::Key_F1 + (key_ - K::f1);
  } else {
    static const std::pair<K::VirtualKey, int> keys[] = {
        {K::backSpace, Qt::Key_Backspace}, {K::tab, Qt::Key_Tab}, {K::backTab, Qt::Key_Backtab},
        {K::newLine, Qt::Key_Return}, {K::enter, Qt::Key_Enter}, {K::escape, Qt::Key_Escape},
        {K::insert, Qt::Key_Insert}, {K::deleteKey, Qt::Key_Delete}, {K::home, Qt::Key_Home},
        {K::end, Qt::Key_End}, {K::pageUp, Qt::Key_PageUp}, {K::pageDown, Qt::Key_PageDown},
        {K::left, Qt::Key_Left}, {K::up, Qt::Key_Up}, {K::right, Qt::Key_Right}, {K::down, Qt::Key_Down},
        {K::pause, Qt::Key_Pause}, {K::printScreen, Qt::Key_Print}};
    for (const auto& [virtualKey, code] : keys)
      if (virtualKey == key_)
        key = code;
  }
  if (key == 0)
    return HString();
  int modifiers = 0;
  if (modifiers_ & M::ctrl) modifiers |= Qt::ControlModifier;
  if (modifiers_ & M::shift) modifiers |= Qt::ShiftModifier;
  if (modifiers_ & M::alt) modifiers |= Qt::AltModifier;
  return haldenui::fromQt(QKeySequence(key | modifiers).toString(QKeySequence::PortableText));
}

namespace {
const char* const menuTextProperty = "kytMenuText";
const char* const menuCommandProperty = "kytMenuCommand";
} // namespace

void haldenui::showMenuKey(QAction* action, const QString& text, unsigned long command, const HWindow* frame) {
  action->setProperty(menuTextProperty, text);
  action->setProperty(menuCommandProperty, QVariant::fromValue(static_cast<qulonglong>(command & 0xFFFF)));
  QString key;
  if (const auto* owner = dynamic_cast<const HFrameWindow*>(frameOf(frame)))
    for (const HAccelerator& accelerator : owner->accelerators())
      if ((accelerator.commandId() & 0xFFFF) == (command & 0xFFFF)) {
        key = toQt(keyText(accelerator));
        break;  // the first of the table, as its lookup finds it first
      }
  action->setText(key.isEmpty() ? text : text + QLatin1Char('\t') + key);
}

void haldenui::showMenuKeys(const HWindow* frame) {
  QWidget* widget = frame ? frame->widget() : nullptr;
  if (!widget)
    return;
  for (QMenu* menu : widget->findChildren<QMenu*>())
    for (QAction* action : menu->actions()) {
      const QVariant text = action->property(menuTextProperty);
      if (text.isValid())
        showMenuKey(action, text.toString(), action->property(menuCommandProperty).toULongLong(), frame);
    }
}

HFrameWindow& HFrameWindow::addAccelerator(const HAccelerator& accelerator) {
  removeAccelerator(accelerator);
  accelerators_.push_back(accelerator);
  haldenui::showMenuKeys(this);
  return *this;
}

HFrameWindow& HFrameWindow::removeAccelerator(const HAccelerator& keys) {
  if (std::erase_if(accelerators_, [&](const HAccelerator& a) { return a.hasSameKeys(keys); }) > 0)
    haldenui::showMenuKeys(this);
  return *this;
}

HFrameWindow& HFrameWindow::removeAllAccelerators() {
  accelerators_.clear();
  haldenui::showMenuKeys(this);
  return *this;
}

bool HFrameWindow::translateAccelerator(const HKeyboardEvent& event) {
  auto found = std::find_if(accelerators_.begin(), accelerators_.end(),
                            [&](const HAccelerator& a) { return a.matches(event); });
  if (found == accelerators_.end())
    return false;
  const unsigned long command = found->commandId() & 0xFFFF;
  HCommandEvent commandEvent(command, HCommandEvent::accelerator, this);
  const Guard self = guard();
  if (!sendEvent(commandEvent) && self.get())
    notify(commandId, HEventData(static_cast<long>(command)));
  return true;
}
