// Menus: a frame's menu bar, pop-up menus and submenus, their items, and the handler that hears
// a menu being shown, an item highlighted and the menu ended. A chosen item is a command (the
// low 16 bits of the item id) to the menu's owner and its owners in turn; unconsumed, the
// outermost menu raises HWindow::commandId with the id. What is changed through a submenu while
// it is shown (items removed, added, enabled, checked, retitled) is undone when the submenu ends;
// what is changed through its menu bar or pop-up menu stays.
#pragma once

#include <haldenui/HEvent.h>
#include <haldenui/HGeometry.h>
#include <haldenui/HHandler.h>
#include <loomkit/HStandardNotifier.h>

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class HWindow;
class HFrameWindow;
class HSubmenu;
class QAction;
class QMenu;
class QWidget;

class KYT_EXPORT HMenuItem {
public:
  // The text may mark its mnemonic with "~" before the letter.
  HMenuItem(unsigned long id = 0, const HString& text = HString());
  static HMenuItem separator(unsigned long id = 0);

  unsigned long id() const { return id_; }
  const HString& text() const { return text_; }
  HMenuItem& setText(const HString& text) { text_ = text; return *this; }
  // The long text the information area shows while the item is highlighted.
  const HString& informationText() const { return info_; }
  HMenuItem& setInformationText(const HString& text) { info_ = text; return *this; }
  unsigned long helpId() const { return helpId_; }
  HMenuItem& setHelpId(unsigned long helpId) { helpId_ = helpId; return *this; }
  bool isChecked() const { return checked_; }
  HMenuItem& setChecked(bool on = true) { checked_ = on; return *this; }
  bool isEnabled() const { return enabled_; }
  HMenuItem& setEnabled(bool on = true) { enabled_ = on; return *this; }
  bool isSeparator() const { return separator_; }
  bool isSubmenu() const { return submenu_; }

  friend bool operator==(const HMenuItem&, const HMenuItem&) = default;

private:
  friend class HMenu;
  unsigned long id_;
  HString text_;
  HString info_;
  unsigned long helpId_ = 0;
  bool checked_ = false;
  bool enabled_ = true;
  bool separator_ = false;
  bool submenu_ = false;
};

class KYT_EXPORT HMenu : public HStandardNotifier {
public:
  // Raised by the outermost menu while an item is highlighted (data: the item id).
  static const HNotificationId highlightId;

  ~HMenu() override;
  HMenu(const HMenu&) = delete;
  HMenu& operator=(const HMenu&) = delete;

  // The window whose handlers hear the menu's events and commands.
  HWindow* owner() const { return owner_; }
  // The menu this one is a submenu of; null for a menu bar or pop-up.
  HMenu* parentMenu() const { return parentMenu_; }
  HMenu& outermost();

  HMenu& addItem(const HMenuItem& item);
  HMenu& addSeparator(unsigned long id = 0) { return addItem(HMenuItem::separator(id)); }
  // A submenu item; the submenu belongs to this menu.
  HSubmenu& addSubmenu(const HMenuItem& item);
  HMenu& removeItem(unsigned long id);
  HMenu& removeAllItems();

  // The item with the id, here or in a submenu; an item of id 0 when there is none.
  HMenuItem menuItem(unsigned long id) const;
  bool hasItem(unsigned long id) const;
  // Puts a changed item back in place of the one with its id (here or in a submenu).
  HMenu& setMenuItem(const HMenuItem& item);
  HMenu& checkItem(unsigned long id, bool on = true);
  HMenu& enableItem(unsigned long id, bool on = true);
  HMenu& setItemText(unsigned long id, const HString& text);
  HSubmenu* submenu(unsigned long id) const;
  // The items of this menu, in order.
  std::vector<HMenuItem> items() const;
  std::size_t numberOfItems() const { return entries_.size(); }

  // As if the user chose the item: its action is triggered, and the command goes out when it is
  // enabled. An entry of a frame's menu bar is the frame's action of the command, which carries
  // the command's keys (HFrameWindow::commandAction).
  HMenu& chooseItem(unsigned long id);
  // As if the pointer highlighted the item.
  HMenu& highlightItem(unsigned long id);

  QWidget* widget() const { return widget_.data(); }

protected:
  HMenu(HWindow* owner, QWidget* widget, HMenu* parentMenu);
  // What the handlers of the owner hear when a submenu is shown, an item highlighted, a menu
  // ended.
  void tellShowing(HSubmenu* submenu);
  void tellEnded(HSubmenu* submenu);
  // F1 while the menu is shown asks help on the highlighted item.
  void watchHelpKey();

private:
  struct Entry;
  struct Journal;
  // The record of a submenu's showing when this menu is one being shown; changes made through
  // it go there to be undone.
  Journal* journal();
  Entry* find(unsigned long id);
  const Entry* find(unsigned long id) const;
  HMenu* holderOf(unsigned long id);
  void apply(Entry& entry);
  void sendCommand(unsigned long id);
  void rebuild();
  void requestHelp();
  friend class HSubmenu;
  friend class HFrameWindow;

  HWindow* owner_;
  HMenu* parentMenu_;
  QPointer<QWidget> widget_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unique_ptr<QObject> helpKey_;  // goes with the menu, so a late key never reaches it
};

// A menu that hangs off an item of another menu.
class KYT_EXPORT HSubmenu : public HMenu {
public:
  ~HSubmenu() override;
  unsigned long id() const { return id_; }
  QMenu* qmenu() const;
  bool isShowing() const { return showing_ != nullptr; }

private:
  friend class HMenu;
  HSubmenu(HMenu& parent, unsigned long id);
  void restore();

  unsigned long id_;
  std::unique_ptr<Journal> showing_; // what this showing changed through the submenu
  // Read by the toolkit's calls, which may come after the submenu went (its menu goes later).
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The menu bar of a frame, above its client and extensions.
class KYT_EXPORT HMenuBar : public HMenu {
public:
  explicit HMenuBar(HFrameWindow* frame);
  ~HMenuBar() override;
};

// A menu shown at a place, over its owner.
class KYT_EXPORT HPopUpMenu : public HMenu {
public:
  explicit HPopUpMenu(HWindow* owner);
  ~HPopUpMenu() override;
  // Shows the menu at the point of the owner's window; returns at once.
  HPopUpMenu& showAt(const HPoint& point);
  bool isShowing() const;
  QMenu* qmenu() const;
};

class KYT_EXPORT HMenuEvent : public HEvent {
public:
  enum Kind { showing, selected, ended, popUpRequested };
  static constexpr unsigned long menuShowingMessage = 0x0117;
  static constexpr unsigned long menuSelectMessage = 0x011F;
  static constexpr unsigned long menuEndMessage = 0x0212;
  static constexpr unsigned long popUpMessage = 0x007B;

  HMenuEvent(Kind kind, HWindow* window, HMenu* menu, unsigned long itemId = 0);
  Kind kind() const { return kind_; }
  HMenu* menu() const { return menu_; }
  // The submenu shown or ended, or the item highlighted.
  unsigned long itemId() const { return itemId_; }
  // Of a pop-up request: the control and where the pointer was (in the control's window).
  HPoint position() const { return position_; }
  HMenuEvent& setPosition(const HPoint& p) { position_ = p; return *this; }

private:
  Kind kind_;
  HMenu* menu_;
  unsigned long itemId_;
  HPoint position_;
};

class KYT_EXPORT HMenuHandler : public HHandler {
public:
  bool dispatchHandlerEvent(HEvent& event) override;
  // Before the submenu is shown; changes made to it last for this showing only.
  virtual bool menuShowing(HMenuEvent& event, HSubmenu& submenu);
  // An item is highlighted.
  virtual bool menuSelected(HMenuEvent& event);
  virtual bool menuEnded(HMenuEvent& event);
  // A pop-up is asked for on a control; false lets the next handler (the one that shows the
  // menu) have it too, true means no menu is shown.
  virtual bool makePopUpMenu(HMenuEvent& event);
};
