// Menus over the toolkit's menu bar and menus: items are kept here and mirrored into actions.
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>

#include "HaldenQt.h"

#include <loomkit/HKzMnemonicString.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <functional>

// Items live in entries, a tree of menus and submenus, and apply() copies an item's state onto the
// toolkit action that shows it. A triggered action of a menu's own ends in sendCommand(), which
// offers the command to the owner's chain first and then to the observers of the outermost menu.
// While a submenu is shown, the changes made through it go into a journal. The journal is opened
// before the owner's handlers hear of the showing, and restore() undoes it from the event queue
// after the hide.
const HNotificationId HMenu::highlightId = "HMenu::highlightId";

namespace {
// A shown menu has the keyboard, so the frame never sees its F1.
class HelpKey : public QObject {
public:
  explicit HelpKey(std::function<void()> onHelp) : onHelp_(std::move(onHelp)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress)
      return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad bit is masked out, so it does not matter whether it is set; F1 with Shift, Ctrl
    // or Alt is left to the menu.
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return false;
    haldenui::guarded("HMenu::help", onHelp_);
    return true;
  }

private:
  std::function<void()> onHelp_;
};

// A menu bar places its menu by the size the menu had before its showing took entries out or
// put some in: a menu that shrank could stand far above its bar. Placed again as it is shown.
class UnderItsBar : public QObject {
public:
  // A child of the menu it watches, so it is deleted with it and needs no other owner.
  explicit UnderItsBar(QMenu* menu) : QObject(menu), menu_(menu) { menu->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only looks on: the answer is false for every event, so the menu still gets its Show.
    if (watched == menu_ && event->type() == QEvent::Show) place();
    return false;
  }

private:
  void place() {
    auto* bar = qobject_cast<QMenuBar*>(menu_->parentWidget());
    // A submenu inside another menu has a QMenu as parent, so the cast gives null, the rectangle
    // stays empty and the menu is not moved.
    const QRect item = bar && bar->isVisible() ? bar->actionGeometry(menu_->menuAction()) : QRect();
    if (item.isEmpty()) return;
    const QScreen* screen = bar->screen();
    const QRect area = screen ? screen->geometry() : QRect();
    const int height = menu_->height();
    // bottomLeft() is the last row inside the item, hence the 1. An item 24 high at global y 776
    // gives below = 776 + 23 + 1 = 800. A menu 300 high would end at 1100, past a screen of 1080
    // rows from 0, so above = 776 - 300 = 476 is taken.
    const int below = bar->mapToGlobal(item.bottomLeft()).y() + 1;
    const int above = bar->mapToGlobal(item.topLeft()).y() - height;
    // Under the bar where the menu fits there, else above it where it fits there; else where
    // the toolkit kept it on the screen.
    const bool down = area.isEmpty() || below + height <= area.bottom() + 1;
    const int y = down ? below : above >= area.top() ? above : menu_->y();
    if (y != menu_->y()) menu_->move(menu_->x(), y);
  }
  QMenu* menu_;
};
} // namespace

// One item and the action that shows it. The action has one of three owners, which the destructor
// tells apart: the frame if borrower is set, the submenu's QMenu if submenu is set, else the entry
// itself.
struct HMenu::Entry {
  HMenuItem item;
  // Toolkit objects may go before the entry does, as an action does with its parent widget; the
  // pointer is then null and is tested before use.
  QPointer<QAction> action;
  std::unique_ptr<HSubmenu> submenu;
  // A menu bar's entry is its frame's action of the command, lent to it: the entry gives it back
  // and takes it out of its menu, the frame keeps it for the command's keys.
  HWindow::Guard lender;
  const HMenu* borrower = nullptr;
  QPointer<QWidget> shownIn;
  QMetaObject::Connection hovered;
  ~Entry() {
    if (borrower) {
      // Only this menu's connection is cut: the action lives on with the frame, and so must
      // whatever else is connected to it.
      QObject::disconnect(hovered);
      if (shownIn && action)
        shownIn->removeAction(action);
      // The guard gives null once the frame is gone, and then there is no one to give the action
      // back to.
      if (auto* frame = static_cast<HFrameWindow*>(lender.get()))
        frame->returnCommandAction(item.id(), borrower);
      return;
    }
    if (action && !submenu) {
      // The connected lambdas hold a bare pointer to the menu, so they are cut now; the action
      // itself goes later, since the entry may be destroyed from inside the action's own signal.
      QObject::disconnect(action, nullptr, nullptr, nullptr);
      action->deleteLater();
    }
    if (submenu) {
      // Neither ~HSubmenu() nor ~HMenu() deletes the widget, so its pointer is taken before the
      // submenu goes and the deletion is left to the event loop. The submenu's action is the
      // QMenu's own and goes with it.
      QPointer<QWidget> menu = submenu->widget();
      submenu.reset();
      if (menu)
        menu->deleteLater();
    }
  }
};

// What a showing changed through its submenu: the entries in their order before it, the ones
// taken out (kept to be put back), the ones put in, and the fields of items changed.
struct HMenu::Journal {
  enum Field : unsigned { text = 1, info = 2, help = 4, checked = 8, enabled = 16 };
  struct Change {
    Entry* entry;
    HMenuItem before;
    unsigned fields;
  };
  // These pointers are only compared, never followed: an entry removed through an outer menu
  // during the showing is already destroyed.
  std::vector<Entry*> order;
  std::vector<std::unique_ptr<Entry>> removed;
  std::vector<Entry*> added;
  std::vector<Change> changes;

  static unsigned differing(const HMenuItem& a, const HMenuItem& b) {
    return (a.text() == b.text() ? 0u : text) | (a.informationText() == b.informationText() ? 0u : info) |
           (a.helpId() == b.helpId() ? 0u : help) | (a.isChecked() == b.isChecked() ? 0u : checked) |
           (a.isEnabled() == b.isEnabled() ? 0u : enabled);
  }
  // Fields outside the mask keep their present value, so a change made through an outer menu,
  // which is not journalled, outlives the showing.
  static void putBack(HMenuItem& item, const HMenuItem& before, unsigned fields) {
    if (fields & text) item.setText(before.text());
    if (fields & info) item.setInformationText(before.informationText());
    if (fields & help) item.setHelpId(before.helpId());
    if (fields & checked) item.setChecked(before.isChecked());
    if (fields & enabled) item.setEnabled(before.isEnabled());
  }
  bool wasAdded(const Entry* entry) const { return std::find(added.begin(), added.end(), entry) != added.end(); }
};

HMenuItem::HMenuItem(unsigned long id, const HString& text) : id_(id), text_(text) {}

HMenuItem HMenuItem::separator(unsigned long id) {
  HMenuItem item(id);
  item.separator_ = true;
  return item;
}

HMenu::HMenu(HWindow* owner, QWidget* widget, HMenu* parentMenu)
    : owner_(owner), parentMenu_(parentMenu), widget_(widget) {
  enableNotification();
}

// Entries are cleared while the menu's members still stand. The widget is not deleted here: a
// submenu's goes with its entry, a menu bar's or pop-up's in the destructor of its own class.
HMenu::~HMenu() { entries_.clear(); }

// Climbs to the menu with no parent, the one whose observers hear the commands and highlights of
// the whole tree.
HMenu& HMenu::outermost() {
  HMenu* menu = this;
  while (menu->parentMenu_)
    menu = menu->parentMenu_;
  return *menu;
}

// Called after every change of an item; without an action the item alone holds the state, and
// nothing is shown.
void HMenu::apply(Entry& entry) {
  QAction* action = entry.action;
  if (!action)
    return;
  const HMenuItem& item = entry.item;
  action->setSeparator(item.isSeparator());
  if (!item.isSeparator()) {
    const QString text = haldenui::toQt(HKzMnemonicString::translateMnemonic(item.text()));
    if (entry.submenu || !qobject_cast<QMenu*>(widget_.data()))
      action->setText(text);  // a menu bar's entry or a submenu's title shows no key
    else
      haldenui::showMenuKey(action, text, item.id(), owner_ && HWindow::isValid(owner_) ? owner_ : nullptr);
  }
  // Once an action has been checkable it stays so, and an item unchecked later shows as off. This
  // comes before setChecked(), since only a checkable action can be checked.
  action->setCheckable(item.isChecked() || action->isCheckable());
  action->setChecked(item.isChecked());
  action->setEnabled(item.isEnabled());
  action->setStatusTip(haldenui::toQt(item.informationText()));
}

HMenu& HMenu::addItem(const HMenuItem& item) {
  auto entry = std::make_unique<Entry>();
  entry->item = item;
  // The flag tells how the entry was made, not what the caller's item says: an item copied from a
  // submenu entry becomes a plain one here.
  entry->item.submenu_ = false;
  if (widget_) {
    const unsigned long id = item.id();
    auto* frame = dynamic_cast<HFrameWindow*>(owner_ && HWindow::isValid(owner_) ? owner_ : nullptr);
    // The menu bar's entries are the frame's command actions; a pop-up's, and an entry of a
    // command that has one already, are their own.
    QAction* action = frame && !item.isSeparator() && dynamic_cast<HMenuBar*>(&outermost())
                          ? frame->lendCommandAction(id, this)
                          : nullptr;
    if (action) {
      entry->lender = frame->guard();
      entry->borrower = this;
      entry->shownIn = widget_;
    } else {
      action = new QAction(widget_);
      // A lent action gets no such connection, only the hover one below. The lambdas carry the id
      // rather than the entry, so a later setMenuItem() does not make them stale.
      QObject::connect(action, &QAction::triggered, action, [this, id] {
        haldenui::guarded("HMenu::triggered", [&] { sendCommand(id); });
      });
    }
    // Kept in the entry because a lent action outlives it, and this one connection must then be
    // cut by itself.
    entry->hovered = QObject::connect(action, &QAction::hovered, widget_, [this, id] {
      haldenui::guarded("HMenu::hovered", [&] { highlightItem(id); });
    });
    widget_->addAction(action);
    entry->action = action;
  }
  if (Journal* j = journal())
    j->added.push_back(entry.get());
  entries_.push_back(std::move(entry));
  apply(*entries_.back());
  return *this;
}

// Null for a menu bar, a pop-up and a submenu not being shown: their changes are for good.
HMenu::Journal* HMenu::journal() {
  auto* submenu = dynamic_cast<HSubmenu*>(this);
  return submenu ? submenu->showing_.get() : nullptr;
}

HSubmenu& HMenu::addSubmenu(const HMenuItem& item) {
  auto entry = std::make_unique<Entry>();
  entry->item = item;
  entry->item.submenu_ = true;
  // The submenu's constructor makes its QMenu as a child of this menu's widget.
  entry->submenu.reset(new HSubmenu(*this, item.id()));
  if (widget_ && entry->submenu->qmenu()) {
    // A QMenu's own action stands for it in the parent, so the title, enabled state and status
    // text that apply() sets land there.
    entry->action = entry->submenu->qmenu()->menuAction();
    widget_->addAction(entry->action);
  }
  HSubmenu& submenu = *entry->submenu;
  if (Journal* j = journal())
    j->added.push_back(entry.get());
  entries_.push_back(std::move(entry));
  apply(*entries_.back());
  return submenu;
}

HMenu::Entry* HMenu::find(unsigned long id) {
  return const_cast<Entry*>(static_cast<const HMenu*>(this)->find(id));
}

// This menu's own entries are searched before any submenu, then the submenus depth first. If an id
// is used both here and in a submenu, the one here is found, whatever their order.
const HMenu::Entry* HMenu::find(unsigned long id) const {
  for (const auto& entry : entries_)
    if (entry->item.id() == id)
      return entry.get();
  for (const auto& entry : entries_)
    if (entry->submenu)
      if (const Entry* inner = entry->submenu->find(id))
        return inner;
  return nullptr;
}

// Searches in the same order as find(), so both mean the same entry; setMenuItem() relies on this
// to tell its own entries from those deeper down.
HMenu* HMenu::holderOf(unsigned long id) {
  for (const auto& entry : entries_)
    if (entry->item.id() == id)
      return this;
  for (const auto& entry : entries_)
    if (entry->submenu)
      if (HMenu* inner = entry->submenu->holderOf(id))
        return inner;
  return nullptr;
}

// Removes the first match in the whole tree below this menu; an unknown id changes nothing.
HMenu& HMenu::removeItem(unsigned long id) {
  HMenu* holder = holderOf(id);
  if (!holder)
    return *this;
  auto& list = holder->entries_;
  auto at = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e->item.id() == id; });
  // Only an entry held directly by the menu asked is journalled. The same item removed through the
  // menu bar while its submenu is shown does not come back.
  Journal* j = holder == this ? journal() : nullptr;
  // Moving the entry to the journal runs no destructor, so its action has to be taken off the
  // widget by hand.
  if (j && !j->wasAdded(at->get())) {
    // Kept, with its action and submenu, to be put back when the showing ends.
    if (widget_ && (*at)->action)
      widget_->removeAction((*at)->action);
    j->removed.push_back(std::move(*at));
  } else if (j) {
    // Put in and taken out within one showing, it leaves no trace. Its address must be forgotten
    // before the erase destroys it, or a later entry at the same address would pass for an added
    // one.
    std::erase(j->added, at->get());
  }
  list.erase(at);
  return *this;
}

HMenu& HMenu::removeAllItems() {
  // Goes item by item so that each is journalled. The front entry is the first match for its own
  // id, so each round takes out exactly that one and the loop ends.
  if (journal()) {
    while (!entries_.empty())
      removeItem(entries_.front()->item.id());
    return *this;
  }
  entries_.clear();
  return *this;
}

// Gives a copy, or a default item for an unknown id; a change to the copy reaches the menu only
// through setMenuItem().
HMenuItem HMenu::menuItem(unsigned long id) const {
  const Entry* entry = find(id);
  return entry ? entry->item : HMenuItem();
}

bool HMenu::hasItem(unsigned long id) const { return find(id) != nullptr; }

HMenu& HMenu::setMenuItem(const HMenuItem& item) {
  Entry* entry = find(item.id());
  if (!entry)
    return *this;
  Journal* j = holderOf(item.id()) == this ? journal() : nullptr;
  if (j && !j->wasAdded(entry)) {
    const unsigned fields = Journal::differing(entry->item, item);
    // One record for each entry, with the fields adding up: a new text and then a check mark give
    // text | checked = 1 | 8 = 9, while before is still the item from ahead of the new text.
    auto change = std::find_if(j->changes.begin(), j->changes.end(), [&](const auto& c) { return c.entry == entry; });
    if (change == j->changes.end())
      j->changes.push_back({entry, entry->item, fields});
    else
      change->fields |= fields;  // the item as it was before the first change stays the record
  }
  // Whether an entry has a submenu is settled when it is added, so the caller's flag is not taken
  // over.
  const bool isSubmenu = entry->item.isSubmenu();
  entry->item = item;
  entry->item.submenu_ = isSubmenu;
  apply(*entry);
  return *this;
}

HMenu& HMenu::checkItem(unsigned long id, bool on) { return setMenuItem(menuItem(id).setChecked(on)); }
HMenu& HMenu::enableItem(unsigned long id, bool on) { return setMenuItem(menuItem(id).setEnabled(on)); }
HMenu& HMenu::setItemText(unsigned long id, const HString& text) {
  return setMenuItem(menuItem(id).setText(text));
}

HSubmenu* HMenu::submenu(unsigned long id) const {
  const Entry* entry = find(id);
  return entry ? entry->submenu.get() : nullptr;
}

// Copies of this menu's own items in their order; those inside submenus are not among them.
std::vector<HMenuItem> HMenu::items() const {
  std::vector<HMenuItem> out;
  for (const auto& entry : entries_)
    out.push_back(entry->item);
  return out;
}

HMenu& HMenu::chooseItem(unsigned long id) {
  const Entry* entry = find(id);
  // None of these stands for a command that could be chosen now, so the call does nothing.
  if (!entry || !entry->item.isEnabled() || entry->item.isSeparator() || entry->submenu)
    return *this;
  // The entry's action, as the pointer or a key would trigger it.
  if (entry->action)
    entry->action->trigger();
  else
    sendCommand(id);
  return *this;
}

HMenu& HMenu::highlightItem(unsigned long id) {
  if (owner_ && HWindow::isValid(owner_)) {
    HMenuEvent event(HMenuEvent::selected, owner_, this, id);
    // A handler may destroy the owner, and this menu with it; in that case no member may be
    // touched after the send.
    const HWindow::Guard self = owner_->guard();
    owner_->sendEvent(event);
    if (!self.get())
      return *this;
  }
  const HString text = menuItem(id).informationText();
  for (HKzInfoArea* area : HKzInfoArea::infoAreasFor(owner_))
    area->showMenuText(text);
  outermost().notifyObservers(HNotificationEvent(highlightId, outermost(), false, HEventData(static_cast<long>(id))));
  return *this;
}

void HMenu::sendCommand(unsigned long id) {
  // The command is the low 16 bits of the id: 65546 (0x1000A) goes out as 10. Items whose ids
  // differ only above those bits send the same command.
  const unsigned long command = id & 0xFFFF;
  HMenu& top = outermost();
  if (owner_ && HWindow::isValid(owner_)) {
    HCommandEvent event(command, HCommandEvent::menu, owner_);
    // Once a window in the chain has taken the command, the observers are not told of it.
    if (owner_->routeToOwners(event))
      return;
  }
  top.notifyObservers(HNotificationEvent(HWindow::commandId, top, true, HEventData(static_cast<long>(command))));
}

void HMenu::tellShowing(HSubmenu* submenu) {
  if (!owner_ || !HWindow::isValid(owner_))
    return;
  // The handlers of this event may change the submenu freely, as its journal is already open.
  HMenuEvent event(HMenuEvent::showing, owner_, submenu, submenu->id());
  owner_->sendEvent(event);
}

void HMenu::tellEnded(HSubmenu* submenu) {
  if (!owner_ || !HWindow::isValid(owner_))
    return;
  HMenuEvent event(HMenuEvent::ended, owner_, submenu, submenu->id());
  // The owner may be gone after its handlers have run, and the information areas are looked up
  // through it.
  const HWindow::Guard alive = owner_->guard();
  owner_->sendEvent(event);
  if (!alive.get())
    return;
  for (HKzInfoArea* area : HKzInfoArea::infoAreasFor(owner_))
    area->setState(HKzInfoArea::idleState).setText(HString());
}

void HMenu::watchHelpKey() {
  if (!widget_)
    return;
  // The menu owns the filter. When the menu goes before its widget, Qt drops the destroyed filter,
  // and no key reaches a dead menu through it.
  helpKey_ = std::make_unique<HelpKey>([this] { requestHelp(); });
  widget_->installEventFilter(helpKey_.get());
}

void HMenu::requestHelp() {
  auto* menu = qobject_cast<QMenu*>(widget_.data());
  QAction* active = menu ? menu->activeAction() : nullptr;
  // Only direct entries are compared, as each submenu watches F1 on its own widget. With no item
  // active, the help asked for is the owner's.
  for (const auto& entry : entries_)
    if (active && entry->action == active && !entry->item.isSeparator()) {
      HHelpWindow::requestMenuHelp(*this, entry->item.id());
      return;
    }
  if (owner_ && HWindow::isValid(owner_))
    HHelpWindow::requestHelp(owner_);
}

void HMenu::rebuild() {
  if (!widget_)
    return;
  // actions() returns a copy of the list, so it can be walked while actions are taken out. All go
  // out and come back because addAction() appends, which makes the widget's order that of
  // entries_.
  for (QAction* action : widget_->actions())
    widget_->removeAction(action);
  for (const auto& entry : entries_)
    if (entry->action)
      widget_->addAction(entry->action);
}

HSubmenu::HSubmenu(HMenu& parent, unsigned long id)
    : HMenu(parent.owner(), new QMenu(parent.widget()), &parent), id_(id) {
  watchHelpKey();
  QMenu* menu = qmenu();
  new UnderItsBar(menu);
  // The QMenu is deleted later than this object, so its signals may still arrive; the lambdas test
  // this pointer before they touch a member.
  std::weak_ptr<bool> alive = alive_;
  QObject::connect(menu, &QMenu::aboutToShow, menu, [this, alive] {
    if (alive.expired())
      return;
    haldenui::guarded("HSubmenu::aboutToShow", [&] {
      restore();  // a showing whose undo has not come yet
      showing_ = std::make_unique<Journal>();
      // The order has to be noted before tellShowing(), whose handlers may already add and remove.
      for (const auto& entry : entries_)
        showing_->order.push_back(entry.get());
      tellShowing(this);
    });
  });
  QObject::connect(menu, &QMenu::aboutToHide, menu, [this, alive] {
    if (alive.expired())
      return;
    haldenui::guarded("HSubmenu::aboutToHide", [&] { tellEnded(this); });
    // A handler of the ended event may have destroyed the submenu.
    if (alive.expired())
      return;
    // The chosen item's command comes after the hide: undo the showing's changes after it.
    QMetaObject::invokeMethod(
        qmenu(),
        [this, alive] {
          if (!alive.expired())
            haldenui::guarded("HSubmenu::restore", [&] { restore(); });
        },
        Qt::QueuedConnection);
  });
}

// Expires the lambdas' weak pointers first, before the base destructor clears the entries.
HSubmenu::~HSubmenu() { alive_.reset(); }

QMenu* HSubmenu::qmenu() const { return qobject_cast<QMenu*>(widget()); }

void HSubmenu::restore() {
  if (!showing_)
    return;
  // Taken out of showing_ at once: nothing done from here on is journalled, and a second queued
  // call finds nothing to undo.
  const std::unique_ptr<Journal> j = std::move(showing_);
  // The entries as they stood before, those taken out put back; the ones put in go.
  std::vector<std::unique_ptr<Entry>> now = std::move(entries_);
  entries_.clear();
  auto take = [](std::vector<std::unique_ptr<Entry>>& from, Entry* entry) {
    auto at = std::find_if(from.begin(), from.end(), [entry](const auto& e) { return e.get() == entry; });
    if (at == from.end())
      return std::unique_ptr<Entry>();
    std::unique_ptr<Entry> taken = std::move(*at);
    from.erase(at);
    return taken;
  };
  // With A, B, C before the showing, B removed and D added, now holds A, C, D and removed holds B.
  // The loop takes A from now, B from removed and C from now again; D is left behind and dropped.
  for (Entry* entry : j->order) {
    if (j->wasAdded(entry))
      continue;  // gone through the menu bar; one put in since took its place in memory
    std::unique_ptr<Entry> kept = take(now, entry);
    if (!kept)
      kept = take(j->removed, entry);
    if (kept)  // else it went through the menu bar, for good
      entries_.push_back(std::move(kept));
  }
  for (auto& entry : now)
    if (!j->wasAdded(entry.get()))
      entries_.push_back(std::move(entry));
  now.clear();  // what the showing added goes
  for (auto& entry : entries_) {
    for (const Journal::Change& change : j->changes)
      if (change.entry == entry.get())
        Journal::putBack(entry->item, change.before, change.fields);
    apply(*entry);
  }
  // Needed even where the items are unchanged, since actions taken off or added during the showing
  // have left the widget's order behind.
  rebuild();
}

HMenuBar::HMenuBar(HFrameWindow* frame) : HMenu(frame, new QMenuBar, nullptr) {
  if (auto* main = qobject_cast<QMainWindow*>(frame ? frame->widget() : nullptr))
    main->setMenuBar(static_cast<QMenuBar*>(widget()));
}

HMenuBar::~HMenuBar() {
  // The items go while the bar still exists, so that lent actions can be taken off it and given
  // back to the frame.
  removeAllItems();
  if (QWidget* bar = widget())
    bar->deleteLater();
}

HPopUpMenu::HPopUpMenu(HWindow* owner) : HMenu(owner, new QMenu(owner ? owner->widget() : nullptr), nullptr) {
  watchHelpKey();
}

HPopUpMenu::~HPopUpMenu() {
  removeAllItems();
  if (QWidget* menu = widget())
    menu->deleteLater();
}

QMenu* HPopUpMenu::qmenu() const { return qobject_cast<QMenu*>(widget()); }

HPopUpMenu& HPopUpMenu::showAt(const HPoint& point) {
  QMenu* menu = qmenu();
  if (!menu)
    return *this;
  // The point is in the owner's coordinates; without a valid owner it is taken as a place on the
  // screen. popup() does not wait for the menu to close.
  QWidget* over = owner() && HWindow::isValid(owner()) ? owner()->widget() : nullptr;
  const QPoint local(static_cast<int>(point.x()), static_cast<int>(point.y()));
  menu->popup(over ? over->mapToGlobal(local) : local);
  return *this;
}

bool HPopUpMenu::isShowing() const { return qmenu() && qmenu()->isVisible(); }

HMenuEvent::HMenuEvent(Kind kind, HWindow* window, HMenu* menu, unsigned long itemId)
    : HEvent(kind == showing    ? menuShowingMessage
             : kind == selected ? menuSelectMessage
             : kind == ended    ? menuEndMessage
                                : popUpMessage,
             itemId, HEventParameter(), window),
      kind_(kind), menu_(menu), itemId_(itemId) {}

bool HMenuHandler::dispatchHandlerEvent(HEvent& event) {
  auto* menu = dynamic_cast<HMenuEvent*>(&event);
  if (!menu)
    return false;
  switch (menu->kind()) {
  case HMenuEvent::showing:
    // The cast holds because tellShowing(), which sends this kind, always passes a submenu; an
    // event without a menu is answered with false.
    return menu->menu() && menuShowing(*menu, *static_cast<HSubmenu*>(menu->menu()));
  case HMenuEvent::selected:
    return menuSelected(*menu);
  case HMenuEvent::ended:
    return menuEnded(*menu);
  case HMenuEvent::popUpRequested:
    return makePopUpMenu(*menu);
  }
  return false;
}

bool HMenuHandler::menuShowing(HMenuEvent&, HSubmenu&) { return false; }
bool HMenuHandler::menuSelected(HMenuEvent&) { return false; }
bool HMenuHandler::menuEnded(HMenuEvent&) { return false; }
bool HMenuHandler::makePopUpMenu(HMenuEvent&) { return false; }
