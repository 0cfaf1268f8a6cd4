// The entry field control of a screen object.
#include <kytscreen/DControlEntryField.h>

#include <kytdefs/ScreenObjects.h>

#include <haldenui/HHandler.h>
#include <haldenui/HMenu.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

class DControlEntryField::Keys : public HKeyboardHandler {
public:
  explicit Keys(DControlEntryField& field) : field_(field) { handleEventsFor(&field); }
  ~Keys() override { stopHandlingEventsFor(&field_); }
  bool characterKeyPress(HKeyboardEvent& event) override { return field_.characterKeyPress(event); }
  bool virtualKeyPress(HKeyboardEvent& event) override { return field_.virtualKeyPress(event); }

private:
  DControlEntryField& field_;
};

class DControlEntryField::Menu : public HMenuHandler {
public:
  explicit Menu(DControlEntryField& field) : field_(field) { handleEventsFor(&field); }
  ~Menu() override { stopHandlingEventsFor(&field_); }
  bool menuSelected(HMenuEvent& event) override { return field_.menuSelected(event); }

private:
  DControlEntryField& field_;
};

class DControlEntryField::Mouse : public HMouseClickHandler {
public:
  explicit Mouse(DControlEntryField& field) : field_(field) { handleEventsFor(&field); }
  ~Mouse() override { stopHandlingEventsFor(&field_); }
  bool mouseClicked(HMouseClickEvent& event) override { return field_.mouseClicked(event); }

private:
  DControlEntryField& field_;
};

// The line edit's own context menu, shown here so that its Cut, Paste and Delete reach the
// screen object's length check as the edit control's menu items do.
class DControlEntryField::ContextMenu : public QObject {
public:
  explicit ContextMenu(DControlEntryField& field) : field_(field) {
    if (field.widget()) field.widget()->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu || target != field_.widget()) return false;
    auto* edit = static_cast<QLineEdit*>(field_.widget());
    const HWindow::Guard alive = field_.guard();
    const HString before = field_.text();
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QAction* chosen = menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    if (alive.get()) field_.contextMenuChose(itemOf(*menu, chosen), before);
    return true;
  }

private:
  // The menu's actions carry no names: Cut and Paste are known by their shortcuts, Delete
  // follows Paste.
  static unsigned long itemOf(const QMenu& menu, const QAction* chosen) {
    if (!chosen) return 0;
    const auto endsWith = [](const QAction* a, QKeySequence::StandardKey key) {
      return a->text().endsWith(QKeySequence(key).toString(QKeySequence::NativeText));
    };
    if (endsWith(chosen, QKeySequence::Cut)) return cutItem;
    if (endsWith(chosen, QKeySequence::Paste)) return pasteItem;
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = 1; i < actions.size(); ++i)
      if (actions[i] == chosen && endsWith(actions[i - 1], QKeySequence::Paste)) return clearItem;
    return 0;
  }

  DControlEntryField& field_;
};

DControlEntryField::DControlEntryField(DScreen* screen, unsigned long id, HWindow* parent,
                                       HWindow* owner, const HRectangle& rect, const Style& style)
    : HEntryField(id, parent, owner, rect, style), screen_(screen) {
  keys_ = std::make_unique<Keys>(*this);
  menu_ = std::make_unique<Menu>(*this);
  mouse_ = std::make_unique<Mouse>(*this);
  contextMenu_ = std::make_unique<ContextMenu>(*this);
}

DControlEntryField::~DControlEntryField() = default;

void DControlEntryField::passOn(HEvent& event) {
  passThrough_ = 1;
  defaultProcedure(event);
  passThrough_ = 0;
}

void DControlEntryField::updateClipboardCommands() {
  screen_->enableDisableClipBoardOperations(screen_->owner()->notification());
}

void DControlEntryField::readAfterEdit() {
  // A rebuild replaces the screen objects; the old ones live until the root's next rebuild.
  DScreenMessage* root = screen_->owner();
  const KytAPIFieldReference reference = screen_->fieldReference();
  int rebuilt = 0;
  screen_->readData(rebuilt, 0);
  if (rebuilt) root->setFocusByReference(reference, 0, 1, 0);
}

bool DControlEntryField::characterKeyPress(HKeyboardEvent& event) {
  if (passThrough_) return false;
  if (busy_) return true;
  busy_ = 1;
  HString text(event.character());
  const int consumed = screen_->characterKeyPress(event, text, this);
  busy_ = 0;
  if (consumed) return true;
  if (event.isAltDown() || event.isCtrlDown()) return false;
  // The field receives the character the screen object decided on, once.
  if (!text.isEmpty() && text.charAt(1) != event.character()) event.setCharacter(text.charAt(1));
  passOn(event);
  int rebuilt = 0;
  screen_->readData(rebuilt, 0);
  screen_->characterKeyPressCompleted();
  updateClipboardCommands();
  return true;
}

bool DControlEntryField::virtualKeyPress(HKeyboardEvent& event) {
  if (passThrough_) return false;
  switch (event.virtualKey()) {
  case HKeyboardEvent::enter:
  case HKeyboardEvent::newLine:
  case HKeyboardEvent::up:
  case HKeyboardEvent::down:
    return true;
  default:
    break;
  }
  if (screen_->virtualKeyPress(event)) return true;
  passOn(event);
  readAfterEdit();
  updateClipboardCommands();
  return true;
}

bool DControlEntryField::mouseClicked(HMouseClickEvent& event) {
  if (passThrough_) return false;
  if (event.mouseAction() == HMouseClickEvent::up && event.mouseButton() == HMouseClickEvent::button1) {
    passOn(event);
    screen_->mouseClicked(event);
    return true;
  }
  return screen_->mouseClicked(event) != 0;
}

bool DControlEntryField::menuSelected(HMenuEvent& event) {
  lastMenuItem_ = event.itemId();
  return false;
}

void DControlEntryField::contextMenuChose(unsigned long item, const HString& textBefore) {
  lastMenuItem_ = item;
  if (item == cutItem) screen_->lengthCheck(0, textBefore);
  if (item == pasteItem) screen_->lengthCheck(1, textBefore);
  if (item == clearItem) screen_->lengthCheck(2, textBefore);
  updateClipboardCommands();
}
