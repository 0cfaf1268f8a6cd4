// The entry field control of a screen object: it passes its keys, mouse clicks and context menu
// choices to the object, lets the field type the character the object decided on, and after
// each edit has the object read the text and update the clipboard commands.
#pragma once

#include <haldenui/HEntryField.h>

#include <kyt/Export.h>

#include <memory>

class DScreen;
namespace textcontrol {
struct Flags {
  // Set while the event goes through the control's own processing.
  int passThrough = 0;
  // Set while the object handles a character.
  int busy = 0;
};
} // namespace textcontrol
class HKeyboardEvent;
class HMenuEvent;
class HMouseClickEvent;

class KYT_EXPORT DControlEntryField : public HEntryField {
public:
  // The context menu items of the standard edit control.
  static constexpr unsigned long cutItem = 0x300;
  static constexpr unsigned long pasteItem = 0x302;
  static constexpr unsigned long clearItem = 0x303;

  DControlEntryField(DScreen* screen, unsigned long id, HWindow* parent, HWindow* owner,
                     const HRectangle& rect, const Style& style);
  ~DControlEntryField() override;

  // True consumes the event.
  bool characterKeyPress(HKeyboardEvent& event);
  bool virtualKeyPress(HKeyboardEvent& event);
  bool mouseClicked(HMouseClickEvent& event);
  bool menuSelected(HMenuEvent& event);
  // The context menu chose the item (one of the three above, 0 for any other).
  void contextMenuChose(unsigned long item, const HString& textBefore);

  DScreen* screen() const { return screen_; }
  int passThrough() const { return flags_.passThrough; }
  int busy() const { return flags_.busy; }
  unsigned long lastMenuItem() const { return lastMenuItem_; }

private:
  class Keys;
  class Menu;
  class Mouse;
  class ContextMenu;
  DScreen* screen_;
  textcontrol::Flags flags_;
  std::unique_ptr<Keys> keys_;
  unsigned long lastMenuItem_ = 0;
  std::unique_ptr<Menu> menu_;
  std::unique_ptr<Mouse> mouse_;
  std::unique_ptr<ContextMenu> contextMenu_;
};
