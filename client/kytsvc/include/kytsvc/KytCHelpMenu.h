// The Help submenu every client window ends its menu bar with.
#pragma once

#include <kytsvc/KytCCommands.h>

#include <haldenui/HMenu.h>
#include <kyt/Export.h>

// Product information has one command in every window, not an offset from the window's id.
inline constexpr unsigned long kytcProductInformationCommand = 14600;

// The submenu's entries in menu order: general help or the help index first (the desktop's
// windows open with general help, the editor's with the index), a separator, the other of the
// two, using help, keys help, a separator and product information. The separators take the
// offsets after the first entry and after keys help; the help panels are the common ones, by
// place.
struct KytCHelpMenu {
  KytCHelpItems items;
  bool indexFirst;
  // The entries' texts in menu order; each information text is the one numbered just below.
  unsigned long texts[5];
  // Whether product information has its help panel too.
  bool productInformationHelp;
  // The texts' library; the user resource library when null.
  const char* library = nullptr;
};

// Adds the submenu to the bar under the entry given and returns it.
KYT_EXPORT HSubmenu& addHelpMenu(HMenuBar& bar, const HMenuItem& submenu, unsigned long base, const KytCHelpMenu& menu);

// The command of the submenu's last entry, for the command handler of every window: shows the
// product information dialog over the owner, modally, when it is that command. False otherwise.
KYT_EXPORT bool showProductInformation(unsigned long command, HWindow* owner);
