// A frame's accelerator table: keys that send commands from anywhere in the frame, carried as the
// shortcuts of the frame's one action per command, which its menu bar shows as its entries.
#include <haldenui/HFrameWindow.h>
#include <haldenui/HMenu.h>

#include "HaldenQt.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QVariant>

#include <algorithm>
#include <cctype>

// Keeps a frame's key table and its Qt actions in step. Each command, cut to its low 16 bits, has
// one QAction in commandActions_; a change of the table rewrites the shortcuts of these actions
// and the key texts in the menus. A triggered action ends in runCommand, which hands the command
// to the menu that borrowed the action, or else sends it as an event to the frame. Alt with a
// letter or digit is no shortcut of the action, but reaches it through takeTableKey.
HAccelerator::HAccelerator(unsigned long commandId, HKeyboardEvent::VirtualKey key, unsigned modifiers)
    : commandId_(commandId), key_(key), modifiers_(modifiers) {}

// Upper case makes 'c' and 'C' the same key and matches the toolkit's codes. The cast to unsigned
// char is needed because toupper is undefined for negative values.
HAccelerator::HAccelerator(unsigned long commandId, char character, unsigned modifiers)
    : commandId_(commandId),
      character_(static_cast<char>(std::toupper(static_cast<unsigned char>(character)))),
      modifiers_(modifiers) {}

// The command is left out on purpose of the comparison: equal keys with different commands count
// as the same entry, which lets addAccelerator replace one.
bool HAccelerator::hasSameKeys(const HAccelerator& other) const {
  return key_ == other.key_ && character_ == other.character_ && modifiers_ == other.modifiers_;
}

QKeySequence haldenui::keySequence(const HAccelerator& accelerator) {
  using K = HKeyboardEvent;
  const HKeyboardEvent::VirtualKey key_ = accelerator.virtualKey();
  const unsigned modifiers_ = accelerator.modifiers();
  using M = HAccelerator;
  int key = 0;
  if (!accelerator.isVirtual()) {
    // For example 'C' is 67, which is also Qt::Key_C.
    key = static_cast<unsigned char>(accelerator.character());  // the toolkit's codes of letters and digits
  } else if (key_ >= K::f1 && key_ <= K::f24) {
    // Relies on both enumerations running without gaps: f5 gives Qt::Key_F1 + 4, which is
    // Qt::Key_F5.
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
  // A virtual key that the list lacks gives an empty sequence, not one made of modifiers alone.
  if (key == 0)
    return QKeySequence();
  int modifiers = 0;
  if (modifiers_ & M::ctrl) modifiers |= Qt::ControlModifier;
  if (modifiers_ & M::shift) modifiers |= Qt::ShiftModifier;
  if (modifiers_ & M::alt) modifiers |= Qt::AltModifier;
  return QKeySequence(key | modifiers);
}

HString haldenui::keyText(const HAccelerator& accelerator) {
  return haldenui::fromQt(keySequence(accelerator).toString(QKeySequence::PortableText));
}

namespace {
// The action keeps its text without the key, so that the shown text can be rebuilt after each
// change of the table instead of growing by another key.
const char* const menuTextProperty = "kytMenuText";
const char* const menuCommandProperty = "kytMenuCommand";
} // namespace

// "Save" with Ctrl+S becomes "Save", a tab and "Ctrl+S"; a menu shows what follows the tab in its
// shortcut column. Without a matching key, or without a frame window, the plain text stands.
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
  // The search is recursive, so submenus are covered as well.
  for (QMenu* menu : widget->findChildren<QMenu*>())
    for (QAction* action : menu->actions()) {
      // Actions that never went through showMenuKey, such as separators, have no such property and
      // stay as they are.
      const QVariant text = action->property(menuTextProperty);
      if (text.isValid())
        showMenuKey(action, text.toString(), action->property(menuCommandProperty).toULongLong(), frame);
    }
}

HFrameWindow& HFrameWindow::addAccelerator(const HAccelerator& accelerator) {
  // Erasing first keeps each key combination in the table once. The new entry goes to the end, so
  // an older key of the same command remains the one its menu entry shows.
  std::erase_if(accelerators_, [&](const HAccelerator& a) { return a.hasSameKeys(accelerator); });
  accelerators_.push_back(accelerator);
  applyShortcuts();
  return *this;
}

HFrameWindow& HFrameWindow::removeAccelerator(const HAccelerator& keys) {
  if (std::erase_if(accelerators_, [&](const HAccelerator& a) { return a.hasSameKeys(keys); }) > 0)
    applyShortcuts();
  return *this;
}

HFrameWindow& HFrameWindow::removeAllAccelerators() {
  // The actions themselves stay in commandActions_, and menus that borrowed them keep them; they
  // only lose their shortcuts.
  accelerators_.clear();
  applyShortcuts();
  return *this;
}

namespace {
// Alt with a letter or digit is the push buttons' mnemonics' (the toolkit's own shortcuts): a
// second shortcut of the same key would make both ambiguous, so such a key of the table is
// taken from the key press instead.
bool isMnemonicKey(const HAccelerator& accelerator) {
  // The comparison is exact: Ctrl+Alt with a letter is not a mnemonic and remains a normal
  // shortcut.
  return !accelerator.isVirtual() && accelerator.modifiers() == HAccelerator::alt;
}

QList<QKeySequence> shortcutsOf(const std::vector<HAccelerator>& table, unsigned long command) {
  QList<QKeySequence> keys;
  for (const HAccelerator& accelerator : table)
    if ((accelerator.commandId() & 0xFFFF) == command && !isMnemonicKey(accelerator))
      keys.push_back(haldenui::keySequence(accelerator));
  return keys;
}

// The accelerator of the table that is the key pressed, or none.
const HAccelerator* tableKeyOf(const std::vector<HAccelerator>& table, const QKeyEvent& key) {
  // The keypad flag is dropped so that keypad digits match too. Meta is kept, and as no table
  // entry has it, a press with Meta matches none.
  const Qt::KeyboardModifiers modifiers =
      key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const QKeySequence pressed(QKeyCombination(modifiers, static_cast<Qt::Key>(key.key())));
  const auto found = std::find_if(table.begin(), table.end(),
                                  [&](const HAccelerator& a) { return haldenui::keySequence(a) == pressed; });
  return found == table.end() ? nullptr : &*found;
}
} // namespace

// Before the frame has a widget this returns null but leaves an empty entry, which a later call
// fills.
QAction* HFrameWindow::commandAction(unsigned long command) {
  command &= 0xFFFF;
  CommandAction& entry = commandActions_[command];
  if (entry.action || !widget())
    return entry.action;
  auto* action = new QAction(widget());
  action->setShortcutContext(Qt::WindowShortcut);
  action->setShortcuts(shortcutsOf(accelerators_, command));
  // The slot holds a guard instead of this, and does nothing once the guard yields no frame.
  const Guard self = guard();
  QObject::connect(action, &QAction::triggered, action, [self, command] {
    if (auto* frame = static_cast<HFrameWindow*>(self.get()))
      haldenui::guarded("HFrameWindow::command", [&] { frame->runCommand(command); });
  });
  widget()->addAction(action);
  entry.action = action;
  return action;
}

void HFrameWindow::applyShortcuts() {
  // Two passes are needed: this one creates actions for commands new to the table, the next also
  // empties the shortcuts of commands that have left it.
  for (const HAccelerator& accelerator : accelerators_)
    commandAction(accelerator.commandId());
  for (auto& [command, entry] : commandActions_)
    if (entry.action)
      entry.action->setShortcuts(shortcutsOf(accelerators_, command));
  haldenui::showMenuKeys(this);
}

// Lends the action to one menu at a time; null means that there is no action or that it is already
// lent. The item is stored uncut, so that runCommand can pass the menu its full id.
QAction* HFrameWindow::lendCommandAction(unsigned long item, HMenu* menu) {
  QAction* action = commandAction(item);
  CommandAction& entry = commandActions_[item & 0xFFFF];
  if (!action || entry.menu)
    return nullptr;
  entry.menu = menu;
  entry.item = item;
  return action;
}

void HFrameWindow::returnCommandAction(unsigned long item, const HMenu* menu) {
  auto found = commandActions_.find(item & 0xFFFF);
  // Only the menu that holds the action can give it back; a call from another changes nothing.
  if (found != commandActions_.end() && found->second.menu == menu)
    found->second.menu = nullptr;
}

void HFrameWindow::runCommand(unsigned long command) {
  if (const auto found = commandActions_.find(command); found != commandActions_.end() && found->second.menu) {
    found->second.menu->sendCommand(found->second.item);
    return;
  }
  HCommandEvent commandEvent(command, HCommandEvent::accelerator, this);
  // A handler of the event may destroy the frame, so the guard is asked before notify touches it.
  const Guard self = guard();
  if (!sendEvent(commandEvent) && self.get())
    notify(commandId, HEventData(static_cast<long>(command)));
}

bool HFrameWindow::isTableKey(const QKeyEvent& key) const { return tableKeyOf(accelerators_, key) != nullptr; }

bool HFrameWindow::takeTableKey(const QKeyEvent& key) {
  const HAccelerator* accelerator = tableKeyOf(accelerators_, key);
  if (!accelerator)
    return false;
  QAction* action = commandAction(accelerator->commandId());
  // A disabled action or frame sends no command, yet the key still counts as taken. The table
  // entry isn't used after trigger, whose handlers may change the table.
  if (action && action->isEnabled() && isEnabled())
    action->trigger();
  return true;
}
