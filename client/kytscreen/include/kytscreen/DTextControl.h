// What the entry field and multi-line edit controls of screen objects share: the typed
// character goes to the object first and the control types the one the object decided on, a
// character arriving while the object handles one is consumed, after each edit the object reads
// the text, and the control's own context menu reaches the object's length check.
#pragma once

#include <haldenui/HMenu.h>
#include <haldenui/HWindow.h>

#include <kyt/Export.h>

#include <memory>

class DScreen;
class HKeyboardEvent;
class HMouseClickEvent;
class QMenu;

namespace textcontrol {

struct Flags {
  // Set while the event goes through the control's own processing.
  int passThrough = 0;
  // Set while the object handles a character.
  int busy = 0;
};

// The context menu items of the standard edit control.
inline constexpr unsigned long cutItem = 0x300;
inline constexpr unsigned long pasteItem = 0x302;
inline constexpr unsigned long clearItem = 0x303;

KYT_EXPORT void passOn(HWindow& control, HEvent& event, Flags& flags);
KYT_EXPORT bool characterKeyPress(DScreen* screen, HWindow& control, HKeyboardEvent& event,
                                  Flags& flags);
// Reads the text after an edit and gives the focus back when that rebuilt the screen; then the
// clipboard commands.
KYT_EXPORT void readAfterEdit(DScreen* screen);
KYT_EXPORT void updateClipboardCommands(DScreen* screen);
KYT_EXPORT bool mouseClicked(DScreen* screen, HWindow& control, HMouseClickEvent& event,
                             Flags& flags);
// Cut, Paste and Delete to the length check's sources 0, 1 and 2.
KYT_EXPORT void lengthCheckForItem(DScreen* screen, unsigned long item, const HString& before);

// The control's handlers, which pass its events to it; the menu is the control's own.
class KYT_EXPORT Handlers {
public:
  struct Events {
    virtual ~Events() = default;
    virtual bool characterKeyPress(HKeyboardEvent& event) = 0;
    virtual bool virtualKeyPress(HKeyboardEvent& event) = 0;
    virtual bool mouseClicked(HMouseClickEvent& event) = 0;
    virtual bool menuSelected(HMenuEvent& event) = 0;
    virtual void contextMenuChose(unsigned long item, const HString& before) = 0;
    // The control's standard context menu, owned by the caller.
    virtual QMenu* standardContextMenu() = 0;
  };
  Handlers(HWindow& control, Events& events);
  ~Handlers();

private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace textcontrol

template <class Control>
class DTextControl : public Control, private textcontrol::Handlers::Events {
public:
  using Style = HStyle;
  // The context menu items of the standard edit control.
  static constexpr unsigned long cutItem = textcontrol::cutItem;
  static constexpr unsigned long pasteItem = textcontrol::pasteItem;
  static constexpr unsigned long clearItem = textcontrol::clearItem;

  DTextControl(DScreen* screen, unsigned long id, HWindow* parent, HWindow* owner,
               const HRectangle& rect, const Style& style)
      : Control(id, parent, owner, rect, style), screen_(screen),
        handlers_(std::make_unique<textcontrol::Handlers>(
            *this, static_cast<textcontrol::Handlers::Events&>(*this))) {}

  // True consumes the event.
  bool characterKeyPress(HKeyboardEvent& event) override {
    return textcontrol::characterKeyPress(screen_, *this, event, flags_);
  }
  bool mouseClicked(HMouseClickEvent& event) override {
    return textcontrol::mouseClicked(screen_, *this, event, flags_);
  }
  bool menuSelected(HMenuEvent& event) override {
    lastMenuItem_ = event.itemId();
    return false;
  }
  // The context menu chose the item (one of the three above, 0 for any other).
  void contextMenuChose(unsigned long item, const HString& before) override {
    lastMenuItem_ = item;
    textcontrol::lengthCheckForItem(screen_, item, before);
  }

  DScreen* screen() const { return screen_; }
  int passThrough() const { return flags_.passThrough; }
  int busy() const { return flags_.busy; }
  unsigned long lastMenuItem() const { return lastMenuItem_; }

protected:
  DScreen* screen_;
  textcontrol::Flags flags_;

private:
  unsigned long lastMenuItem_ = 0;
  std::unique_ptr<textcontrol::Handlers> handlers_;
};
