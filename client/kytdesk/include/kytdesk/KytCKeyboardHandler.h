// Keeps plain character keys from the list control it is attached to; keys pressed with Alt or
// Ctrl go on, so that mnemonics and accelerators keep working.
#pragma once

#include <haldenui/HHandler.h>

#include <kyt/Export.h>

class KYT_EXPORT KytCKeyboardHandler : public HKeyboardHandler {
public:
  KytCKeyboardHandler() = default;
  // True (consumed) unless Alt or Ctrl is down.
  bool characterKeyPress(HKeyboardEvent& event) override;
};
