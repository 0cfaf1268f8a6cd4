// The body window's handlers. Commands are swallowed while the window is disabled and the
// system Close becomes the controller's Cancel; the help handler names the keys panel and the
// panel of menu entries without help of their own; the client's keys give Alt mnemonics to the
// push buttons. The menu handler: each submenu is worked out anew when the menu bar opens, from
// the allowed-action keys, the request kind and the controller's envelope lists; what it changes
// lasts for that showing only.
#pragma once

#include <haldenui/HHandler.h>
#include <haldenui/HHelpWindow.h>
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

class KYT_EXPORT KytMWFormattedViewCommandHandler : public HCommandHandler {
public:
  explicit KytMWFormattedViewCommandHandler(KytMWFormattedViewWindow* window) : window_(window) {}
  bool command(HCommandEvent& event) override;
  bool systemCommand(HCommandEvent& event) override;
  // 0 when the operator confirms leaving the changed message, 1 otherwise.
  virtual int prompt();

private:
  void systemClose();
  KytMWFormattedViewWindow* window_;
};

class KYT_EXPORT KytMWFormattedViewHelpHandler : public HHelpHandler {
public:
  static constexpr unsigned long keysHelp = 14570, menuHelp = 13740, templateDisplayMenuHelp = 13735,
                                 templateEditMenuHelp = 13736;
  explicit KytMWFormattedViewHelpHandler(KytMWFormattedViewWindow* window) : window_(window) {}
  bool keysHelpId(HHelpEvent& event) override;
  // A menu entry without help of its own: the menus' panel of the request kind.
  bool subitemNotFound(HHelpEvent& event) override;

private:
  KytMWFormattedViewWindow* window_;
};

class KYT_EXPORT KytMWFormattedViewClientKeyboardHandler : public HKeyboardHandler {
public:
  explicit KytMWFormattedViewClientKeyboardHandler(KytMWFormattedViewWindow* window) : window_(window) {}
  bool characterKeyPress(HKeyboardEvent& event) override;
  bool key(HKeyboardEvent& event) override;

private:
  KytMWFormattedViewWindow* window_;
};
