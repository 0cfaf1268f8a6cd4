// The multi-line edit control of a screen object.
#include <kytscreen/DControlMultiLineEdit.h>

#include "TextControlEvents.h"

#include <kytdefs/ScreenObjects.h>

#include <haldenui/HHandler.h>
#include <haldenui/HMenu.h>

#include <QPlainTextEdit>

// Does for a multi-line text control what a set of event handlers needs: it forwards keys, menu
// choices and clicks to the control's methods, which consult the screen object before the control
// edits. One Handlers object holds all the handlers and the context menu, so they come and go
// together. Edits that can change the line structure are followed by a length check against the
// text from before, then by reading the data and updating the clipboard commands.
class DControlMultiLineEdit::Handlers {
public:
  explicit Handlers(DControlMultiLineEdit& edit)
      : keys_(edit), menu_(edit), mouse_(edit),
        contextMenu_(
            edit,
            [&edit] {
              // Without a QPlainTextEdit behind the control there is no menu, and the event filter
              // passes the event on.
              auto* text = qobject_cast<QPlainTextEdit*>(edit.widget());
              return text ? text->createStandardContextMenu() : nullptr;
            },
            [&edit] { return edit.text(); },
            [&edit](unsigned long item, const HString& before) {
              edit.contextMenuChose(item, before);
            }) {}

private:
  struct Keys : HKeyboardHandler {
    explicit Keys(DControlMultiLineEdit& e) : edit(e) { handleEventsFor(&e); }
    // Handlers belongs to the control and goes before its HMultiLineEdit base, so the reference
    // still holds for deregistering.
    ~Keys() override { stopHandlingEventsFor(&edit); }
    bool characterKeyPress(HKeyboardEvent& event) override { return edit.characterKeyPress(event); }
    bool virtualKeyPress(HKeyboardEvent& event) override { return edit.virtualKeyPress(event); }
    DControlMultiLineEdit& edit;
  };
  struct Menu : HMenuHandler {
    explicit Menu(DControlMultiLineEdit& e) : edit(e) { handleEventsFor(&e); }
    ~Menu() override { stopHandlingEventsFor(&edit); }
    bool menuSelected(HMenuEvent& event) override { return edit.menuSelected(event); }
    DControlMultiLineEdit& edit;
  };
  struct Mouse : HMouseClickHandler {
    explicit Mouse(DControlMultiLineEdit& e) : edit(e) { handleEventsFor(&e); }
    ~Mouse() override { stopHandlingEventsFor(&edit); }
    bool mouseClicked(HMouseClickEvent& event) override { return edit.mouseClicked(event); }
    DControlMultiLineEdit& edit;
  };
  Keys keys_;
  Menu menu_;
  Mouse mouse_;
  textcontrol::ContextMenu contextMenu_;
};

DControlMultiLineEdit::DControlMultiLineEdit(DScreen* screen, unsigned long id, HWindow* parent,
                                             HWindow* owner, const HRectangle& rect,
                                             const Style& style)
    : HMultiLineEdit(id, parent, owner, rect, style), screen_(screen),
      handlers_(std::make_unique<Handlers>(*this)) {}

// Handlers is complete only in this source, and deleting it through the unique pointer needs the
// complete type.
DControlMultiLineEdit::~DControlMultiLineEdit() = default;

bool DControlMultiLineEdit::characterKeyPress(HKeyboardEvent& event) {
  return textcontrol::characterKeyPress(screen_, *this, event, flags_);
}

// Unlike in the entry field, Enter and the arrow keys are not swallowed here, since they make or
// change lines. They go to the screen object and then to the control like other keys.
bool DControlMultiLineEdit::virtualKeyPress(HKeyboardEvent& event) {
  if (flags_.passThrough) return false;
  const bool joins = event.virtualKey() == HKeyboardEvent::deleteKey ||
                     event.virtualKey() == HKeyboardEvent::backSpace;
  const HString before = joins ? text() : HString();
  if (screen_->virtualKeyPress(event)) return true;
  textcontrol::passOn(*this, event, flags_);
  // Joining lines may break the line rule: only the alarm then.
  if (joins) screen_->lengthCheck(2, before);
  // Comes after the length check, so the data is read from the text as the check left it.
  textcontrol::readAfterEdit(screen_);
  textcontrol::updateClipboardCommands(screen_);
  return true;
}

bool DControlMultiLineEdit::mouseClicked(HMouseClickEvent& event) {
  return textcontrol::mouseClicked(screen_, *this, event, flags_);
}

bool DControlMultiLineEdit::menuSelected(HMenuEvent& event) {
  lastMenuItem_ = event.itemId();
  return false;
}

// Called once the menu has closed and its action has run, which is why the earlier text comes
// along as an argument.
void DControlMultiLineEdit::contextMenuChose(unsigned long item, const HString& textBefore) {
  lastMenuItem_ = item;
  textcontrol::lengthCheckForItem(screen_, item, textBefore);
}
