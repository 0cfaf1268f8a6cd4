// The shared events of the text controls of screen objects.
#include "TextControlEvents.h"

#include <kytdefs/ScreenObjects.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>

#include <memory>

namespace textcontrol {

// Carries an event of a text control to its screen object, lets the control do its own editing,
// and then brings message data and clipboard commands up to date. passOn sends the event to the
// control's default procedure with passThrough set, so the handlers let it by when it comes round
// again. ContextMenu covers edits made from the standard Qt menu, reporting the chosen item and
// the earlier text.
void passOn(HWindow& control, HEvent& event, Flags& flags) {
  flags.passThrough = 1;
  control.defaultProcedure(event);
  flags.passThrough = 0;
}

void updateClipboardCommands(DScreen* screen) {
  screen->enableDisableClipBoardOperations(screen->owner()->notification());
}

void readAfterEdit(DScreen* screen) {
  // A rebuild replaces the screen objects; the old ones live until the root's next rebuild.
  DScreenMessage* root = screen->owner();
  // Copied before the read, because after a rebuild the field is a different object and can be
  // found again only by its reference.
  const KytAPIFieldReference reference = screen->fieldReference();
  int rebuilt = 0;
  screen->readData(rebuilt, 0);
  if (rebuilt) root->setFocusByReference(reference, 0, 1, 0);
}

bool characterKeyPress(DScreen* screen, HWindow& control, HKeyboardEvent& event, Flags& flags) {
  if (flags.passThrough) return false;
  // Drops characters that arrive while the screen object is still handling one, for example while
  // it shows a message box.
  if (flags.busy) return true;
  flags.busy = 1;
  HString text(event.character());
  const int consumed = screen->characterKeyPress(event, text, &control);
  flags.busy = 0;
  if (consumed) return true;
  if (event.isAltDown() || event.isCtrlDown()) return false;
  // The control receives the character the screen object decided on, once.
  if (!text.isEmpty() && text.charAt(1) != event.character()) event.setCharacter(text.charAt(1));
  passOn(control, event, flags);
  int rebuilt = 0;
  screen->readData(rebuilt, 0);
  screen->characterKeyPressCompleted();
  updateClipboardCommands(screen);
  return true;
}

bool mouseClicked(DScreen* screen, HWindow& control, HMouseClickEvent& event, Flags& flags) {
  if (flags.passThrough) return false;
  if (event.mouseAction() == HMouseClickEvent::up &&
      event.mouseButton() == HMouseClickEvent::button1) {
    // The control goes first, so the screen object sees the cursor where the click put it.
    passOn(control, event, flags);
    screen->mouseClicked(event);
    return true;
  }
  return screen->mouseClicked(event) != 0;
}

// Items other than cut, paste and clear, including 0 for no choice, just update the clipboard
// commands.
void lengthCheckForItem(DScreen* screen, unsigned long item, const HString& textBefore) {
  if (item == cutItem) screen->lengthCheck(0, textBefore);
  if (item == pasteItem) screen->lengthCheck(1, textBefore);
  if (item == clearItem) screen->lengthCheck(2, textBefore);
  updateClipboardCommands(screen);
}

namespace {

// The menu's actions carry no names: Cut and Paste are known by their shortcuts, Delete
// follows Paste.
unsigned long itemOf(const QMenu& menu, const QAction* chosen) {
  if (!chosen) return 0;
  const auto endsWith = [](const QAction* a, QKeySequence::StandardKey key) {
    return a->text().endsWith(QKeySequence(key).toString(QKeySequence::NativeText));
  };
  if (endsWith(chosen, QKeySequence::Cut)) return cutItem;
  if (endsWith(chosen, QKeySequence::Paste)) return pasteItem;
  const QList<QAction*> actions = menu.actions();
  // Starts at 1 because each action is judged by the one before it.
  for (qsizetype i = 1; i < actions.size(); ++i)
    if (actions[i] == chosen && endsWith(actions[i - 1], QKeySequence::Paste)) return clearItem;
  return 0;
}

} // namespace

ContextMenu::ContextMenu(HWindow& control, Make make, std::function<HString()> text, Chose chose)
    : control_(control), make_(std::move(make)), text_(std::move(text)), chose_(std::move(chose)) {
  if (QWidget* w = control.widget()) {
    w->installEventFilter(this);
    // A multi-line edit takes its menu events on its viewport.
    for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(this);
  }
}

bool ContextMenu::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::ContextMenu) return false;
  // The menu runs its own event loop, in which the control may be destroyed; the guard tells
  // whether it is still there to be reported to.
  const HWindow::Guard alive = control_.guard();
  // Must be taken before exec, which returns only after the chosen action has changed the text.
  const HString before = text_();
  std::unique_ptr<QMenu> menu(make_());
  if (!menu) return false;
  QAction* chosen = menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
  const unsigned long item = itemOf(*menu, chosen);
  if (alive.get()) chose_(item, before);
  return true;
}

} // namespace textcontrol
