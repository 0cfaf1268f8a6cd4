// The entry field control of a screen object: Enter, new line, up and down never reach it or
// its object; other keys go to the object first, then to the field.
#pragma once

#include <kytscreen/DTextControl.h>

#include <haldenui/HEntryField.h>

class KYT_EXPORT DControlEntryField : public DTextControl<HEntryField> {
public:
  using DTextControl::DTextControl;
  bool virtualKeyPress(HKeyboardEvent& event) override;

private:
  QMenu* standardContextMenu() override;
};
