// A menu entry of the client's windows: its text, the information text shown while it is
// highlighted (the text numbered one below its own unless another is given) and its help panel.
#pragma once

#include <haldenui/HMenu.h>
#include <haldenui/HResourceId.h>

// Texts from library, the user resource library when none is named.
inline HMenuItem kytcMenuEntry(unsigned long id, unsigned long text, unsigned long helpId, unsigned long info = 0,
                               const char* library = nullptr) {
  return HMenuItem(id, HResourceId(text, library).string())
      .setInformationText(HResourceId(info ? info : text - 1, library).string())
      .setHelpId(helpId);
}
