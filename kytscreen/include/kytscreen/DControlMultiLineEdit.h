// The multi-line edit control of a screen object: as the entry field's control, and joining
// lines with Delete or Backspace, or the menu's Cut, Paste and Delete, is checked against the
// object's line rule.
#pragma once

#include <kytscreen/DControlEntryField.h>

#include <haldenui/HMultiLineEdit.h>

#include <kyt/Export.h>

#include <memory>

class KYT_EXPORT DControlMultiLineEdit : public HMultiLineEdit {
public:
  DControlMultiLineEdit(DScreen* screen, unsigned long id, HWindow* parent, HWindow* owner,
                        const HRectangle& rect, const Style& style);
  ~DControlMultiLineEdit() override;

  bool characterKeyPress(HKeyboardEvent& event);
  bool virtualKeyPress(HKeyboardEvent& event);
  bool mouseClicked(HMouseClickEvent& event);
  bool menuSelected(HMenuEvent& event);
  void contextMenuChose(unsigned long item, const HString& textBefore);

  DScreen* screen() const { return screen_; }
  int passThrough() const { return flags_.passThrough; }
  int busy() const { return flags_.busy; }
  unsigned long lastMenuItem() const { return lastMenuItem_; }

private:
  class Handlers;
  DScreen* screen_;
  textcontrol::Flags flags_;
  unsigned long lastMenuItem_ = 0;
  std::unique_ptr<Handlers> handlers_;
};
