// The body window's menu handler: each submenu is worked out anew when the menu bar opens, from
// the allowed-action keys, the request kind and the controller's envelope lists; what it changes
// lasts for that showing only.
#pragma once

#include <haldenui/HMenu.h>

class KytMWFormattedViewWindow;

class KYT_EXPORT KytMWFormattedViewMenuHandler : public HMenuHandler {
public:
  explicit KytMWFormattedViewMenuHandler(KytMWFormattedViewWindow* window) : window_(window) {}
  bool menuShowing(HMenuEvent& event, HSubmenu& submenu) override;
  bool menuEnded(HMenuEvent& event) override;

private:
  void showActions(HSubmenu& submenu);
  void showEditing(HSubmenu& submenu);
  void showView(HSubmenu& submenu);
  void showEnvelopes(HSubmenu& submenu);
  bool hasKey(const char* key) const;

  KytMWFormattedViewWindow* window_;
  // 1: the submenu (message, edit, view, envelopes) is worked out at its next showing.
  int refresh_[4] = {1, 1, 1, 1};
};
