// The entry field control of a screen object.
#include <kytscreen/DControlEntryField.h>

#include "TextControlEvents.h"

#include <kytdefs/ScreenObjects.h>

#include <haldenui/HHandler.h>
#include <haldenui/HMenu.h>

#include <QLineEdit>

// Brings the keys, menu choices and mouse clicks of a one-line text control to its screen object.
// Small handlers register with the control and forward each event to its methods, which mostly
// hand it to the shared text control functions. An event that the screen object does not consume
// goes back to the control's own procedure; meanwhile flags_.passThrough is set, and the key and
// mouse methods answer false so that the same event is not handled twice.
class DControlEntryField::Keys : public HKeyboardHandler {
public:
  explicit Keys(DControlEntryField& field) : field_(field) { handleEventsFor(&field); }
  // The handlers are members of the control, so they are destroyed before its HEntryField base and
  // can still deregister from it here.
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

class DControlEntryField::ContextMenu : public textcontrol::ContextMenu {
  using textcontrol::ContextMenu::ContextMenu;
};

DControlEntryField::DControlEntryField(DScreen* screen, unsigned long id, HWindow* parent,
                                       HWindow* owner, const HRectangle& rect, const Style& style)
    : HEntryField(id, parent, owner, rect, style), screen_(screen) {
  // The handlers register with the control in their constructors, which works here because the
  // HEntryField base is already built.
  keys_ = std::make_unique<Keys>(*this);
  menu_ = std::make_unique<Menu>(*this);
  mouse_ = std::make_unique<Mouse>(*this);
  contextMenu_ = std::make_unique<ContextMenu>(
      *this,
      [this] {
        // A widget that is not a QLineEdit yields no menu, and the event filter then leaves the
        // context menu event alone.
        auto* edit = qobject_cast<QLineEdit*>(widget());
        return edit ? edit->createStandardContextMenu() : nullptr;
      },
      [this] { return text(); },
      [this](unsigned long item, const HString& before) { contextMenuChose(item, before); });
}

// Defined here because the unique pointers can only delete the handler classes where these are
// complete.
DControlEntryField::~DControlEntryField() = default;

bool DControlEntryField::characterKeyPress(HKeyboardEvent& event) {
  return textcontrol::characterKeyPress(screen_, *this, event, flags_);
}

// Enter, new line, up and down end here without reaching the screen object or the control. Any
// other key goes first to the screen object and only if that declines to the control, after which
// the edited text is read.
bool DControlEntryField::virtualKeyPress(HKeyboardEvent& event) {
  if (flags_.passThrough) return false;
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
  textcontrol::passOn(*this, event, flags_);
  textcontrol::readAfterEdit(screen_);
  // screen_ may have been replaced by a rebuild during the read, but the old object lives until
  // the root's next rebuild.
  textcontrol::updateClipboardCommands(screen_);
  return true;
}

bool DControlEntryField::mouseClicked(HMouseClickEvent& event) {
  return textcontrol::mouseClicked(screen_, *this, event, flags_);
}

bool DControlEntryField::menuSelected(HMenuEvent& event) {
  lastMenuItem_ = event.itemId();
  return false;
}

void DControlEntryField::contextMenuChose(unsigned long item, const HString& textBefore) {
  lastMenuItem_ = item;
  textcontrol::lengthCheckForItem(screen_, item, textBefore);
}
