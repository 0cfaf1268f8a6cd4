// The multi-line edit control of a screen object: as the entry field's control, and lines
// joined with Delete or Backspace are checked against the object's line rule.
#pragma once

#include <kytscreen/DTextControl.h>

#include <haldenui/HMultiLineEdit.h>

class KYT_EXPORT DControlMultiLineEdit : public DTextControl<HMultiLineEdit> {
public:
  using DTextControl::DTextControl;
  bool virtualKeyPress(HKeyboardEvent& event) override;

private:
  QMenu* standardContextMenu() override;
};
