// A frame's accelerator table: keys that send commands from anywhere in the frame.
#include <haldenui/HFrameWindow.h>

#include <QKeyEvent>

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

HFrameWindow& HFrameWindow::addAccelerator(const HAccelerator& accelerator) {
  removeAccelerator(accelerator);
  accelerators_.push_back(accelerator);
  return *this;
}

HFrameWindow& HFrameWindow::removeAccelerator(const HAccelerator& keys) {
  std::erase_if(accelerators_, [&](const HAccelerator& a) { return a.hasSameKeys(keys); });
  return *this;
}

HFrameWindow& HFrameWindow::removeAllAccelerators() {
  accelerators_.clear();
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
