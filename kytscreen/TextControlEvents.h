// What the entry field and multi-line edit controls of screen objects share: the typed
// character handed to the object first, the read after an edit, the mouse, and the control's
// own context menu whose Cut, Paste and Delete reach the object's length check.
#pragma once

#include <kytscreen/DControlEntryField.h>

#include <haldenui/HWindow.h>

#include <QObject>

#include <functional>

class DScreen;
class HKeyboardEvent;
class HMouseClickEvent;
class QMenu;

namespace textcontrol {

// The context menu items of the standard edit control.
inline constexpr unsigned long cutItem = DControlEntryField::cutItem;
inline constexpr unsigned long pasteItem = DControlEntryField::pasteItem;
inline constexpr unsigned long clearItem = DControlEntryField::clearItem;


void passOn(HWindow& control, HEvent& event, Flags& flags);
bool characterKeyPress(DScreen* screen, HWindow& control, HKeyboardEvent& event, Flags& flags);
// Reads the text after an edit, gives the focus back when that rebuilt the screen.
void readAfterEdit(DScreen* screen);
void updateClipboardCommands(DScreen* screen);
bool mouseClicked(DScreen* screen, HWindow& control, HMouseClickEvent& event, Flags& flags);
// Cut, Paste and Delete to the length check's sources 0, 1 and 2.
void lengthCheckForItem(DScreen* screen, unsigned long item, const HString& textBefore);

// Shows the control's own menu in place of the toolkit and reports the item chosen.
class ContextMenu : public QObject {
public:
  using Make = std::function<QMenu*()>;
  using Chose = std::function<void(unsigned long item, const HString& textBefore)>;
  ContextMenu(HWindow& control, Make make, std::function<HString()> text, Chose chose);

protected:
  bool eventFilter(QObject* target, QEvent* event) override;

private:
  HWindow& control_;
  Make make_;
  std::function<HString()> text_;
  Chose chose_;
};

} // namespace textcontrol
