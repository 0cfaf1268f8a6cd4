// The shared events of the text controls of screen objects.
#include <kytscreen/DTextControl.h>

#include <haldenui/HTextControl.h>

#include <kytdefs/ScreenObjects.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QObject>
#include <haldenui/HHandler.h>

#include <memory>

namespace textcontrol {

// Routes the keyboard, menu and mouse events of a text control to its screen object and keeps the
// message data in step with the edits. Handlers connects the control to an Events object, and the
// free functions hold the shared reactions. Two flags guard against re-entry: one marks events
// that are being handed to the control itself, the other a key press that the screen object is
// still deciding on. Context menus are run here, so that the chosen item can be reported together
// with the text from before it.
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
  // A copy, taken before the read, so that the field can be found again among the new objects
  // after a rebuild.
  const KytAPIFieldReference reference = screen->fieldReference();
  int rebuilt = 0;
  screen->readData(rebuilt, 0);
  if (rebuilt) root->setFocusByReference(reference, 0, 1, 0);
  screen->enableDisableClipBoardOperations(root->notification());
}

bool characterKeyPress(DScreen* screen, HWindow& control, HKeyboardEvent& event, Flags& flags) {
  // passOn can bring the same event back here; false lets it through to the control instead of
  // handling it twice.
  if (flags.passThrough) return false;
  // A key that arrives while the screen object is still deciding on an earlier one is swallowed.
  if (flags.busy) return true;
  flags.busy = 1;
  HString text(event.character());
  const int consumed = screen->characterKeyPress(event, text, &control);
  flags.busy = 0;
  if (consumed) return true;
  // Alt and Ctrl combinations that the screen object did not consume go on to the control
  // unchanged.
  if (event.isAltDown() || event.isCtrlDown()) return false;
  // The control receives the character the screen object decided on, once.
  if (!text.isEmpty() && text.charAt(1) != event.character()) event.setCharacter(text.charAt(1));
  passOn(control, event, flags);
  int rebuilt = 0;
  // The read must follow passOn, since only then does the control hold the new character.
  screen->readData(rebuilt, 0);
  screen->characterKeyPressCompleted();
  updateClipboardCommands(screen);
  return true;
}

bool mouseClicked(DScreen* screen, HWindow& control, HMouseClickEvent& event, Flags& flags) {
  if (flags.passThrough) return false;
  if (event.mouseAction() == HMouseClickEvent::up &&
      event.mouseButton() == HMouseClickEvent::button1) {
    // On release of button 1 the control acts first, so the screen object sees the result. The
    // event then counts as handled whatever the screen object returns.
    passOn(control, event, flags);
    screen->mouseClicked(event);
    return true;
  }
  return screen->mouseClicked(event) != 0;
}

// The edit kind is 0 for cut, 1 for paste and 2 for clear. Any other item, such as 0 for no
// choice, only refreshes the clipboard commands.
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
  // Starts at 1 because each step looks back at the entry before it.
  for (qsizetype i = 1; i < actions.size(); ++i)
    if (actions[i] == chosen && endsWith(actions[i - 1], QKeySequence::Paste)) return clearItem;
  return 0;
}

} // namespace

// Shows the control's own menu in place of the toolkit and reports the item chosen.
class Handlers::Impl : public QObject {
public:
  // Both references are kept, not copied, so the control and the events object must outlive this
  // one; the destructor still uses the control.
  Impl(HWindow& control, Events& events)
      : control_(control), keys_(events), menu_(events), mouse_(events) {
    keys_.handleEventsFor(&control);
    menu_.handleEventsFor(&control);
    mouse_.handleEventsFor(&control);
    if (QWidget* w = control.widget()) {
      w->installEventFilter(this);
      // A multi-line edit takes its menu events on its viewport.
      for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(this);
    }
  }
  ~Impl() override {
    keys_.stopHandlingEventsFor(&control_);
    menu_.stopHandlingEventsFor(&control_);
    mouse_.stopHandlingEventsFor(&control_);
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu) return false;
    // exec runs its own event loop, in which the control may be destroyed. The guard is therefore
    // tested before the events object is called.
    const HWindow::Guard alive = control_.guard();
    // Read before the menu opens, because the chosen action has already changed the text when exec
    // returns.
    const HString before = static_cast<HTextControl&>(control_).text();
    std::unique_ptr<QMenu> menu(keys_.events.standardContextMenu());
    if (!menu) return false;
    QAction* chosen = menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    const unsigned long item = itemOf(*menu, chosen);
    if (alive.get()) keys_.events.contextMenuChose(item, before);
    // True stops the event, so the toolkit does not open a second menu.
    return true;
  }

private:
  struct Keys : HKeyboardHandler {
    explicit Keys(Events& e) : events(e) {}
    bool characterKeyPress(HKeyboardEvent& event) override { return events.characterKeyPress(event); }
    bool virtualKeyPress(HKeyboardEvent& event) override { return events.virtualKeyPress(event); }
    Events& events;
  };
  struct Menu : HMenuHandler {
    explicit Menu(Events& e) : events(e) {}
    bool menuSelected(HMenuEvent& event) override { return events.menuSelected(event); }
    Events& events;
  };
  struct Mouse : HMouseClickHandler {
    explicit Mouse(Events& e) : events(e) {}
    bool mouseClicked(HMouseClickEvent& event) override { return events.mouseClicked(event); }
    Events& events;
  };
  HWindow& control_;
  Keys keys_;
  Menu menu_;
  Mouse mouse_;
};

Handlers::Handlers(HWindow& control, Events& events)
    : impl_(std::make_unique<Impl>(control, events)) {}

// Defined after Impl, because the unique_ptr needs the complete type to delete it.
Handlers::~Handlers() = default;

} // namespace textcontrol
