// The text view's handlers: commands and the system close, the keys help, the view and
// envelopes submenus built anew each time the menu bar opens, the mouse and the keys of the text
// area. A handler answers true when it consumed the event.
#pragma once

#include <haldenui/HHelpWindow.h>
#include <haldenui/HHandler.h>
#include <haldenui/HMenu.h>

class KytMWTextViewWindow;

class KYT_EXPORT KytMWTextViewCommandHandler : public HCommandHandler {
public:
  explicit KytMWTextViewCommandHandler(KytMWTextViewWindow& window) : window_(window) {}
  bool command(HCommandEvent& event) override;
  bool systemCommand(HCommandEvent& event) override;
  // 0 when the operator answers Yes to leaving the changed message.
  virtual int prompt();

private:
  KytMWTextViewWindow& window_;
};

class KYT_EXPORT KytMWTextViewHelpHandler : public HHelpHandler {
public:
  static constexpr unsigned long keysHelp = 14570;
  bool keysHelpId(HHelpEvent& event) override;
};

class KYT_EXPORT KytMWTextViewMenuHandler : public HMenuHandler {
public:
  explicit KytMWTextViewMenuHandler(KytMWTextViewWindow& window) : window_(window) {}
  bool menuShowing(HMenuEvent& event, HSubmenu& submenu) override;
  bool menuEnded(HMenuEvent& event) override;

private:
  void buildEnvelopes(HSubmenu& submenu);
  KytMWTextViewWindow& window_;
  bool rebuildView_ = true;
  bool rebuildEnvelopes_ = true;
};

class KYT_EXPORT KytMWTextViewMouseHandler : public HMouseClickHandler {
public:
  explicit KytMWTextViewMouseHandler(KytMWTextViewWindow& window) : window_(window) {}
  bool mouseClicked(HMouseClickEvent& event) override;

private:
  KytMWTextViewWindow& window_;
};

class KYT_EXPORT KytMWTextViewKeyboardHandler : public HKeyboardHandler {
public:
  explicit KytMWTextViewKeyboardHandler(KytMWTextViewWindow& window) : window_(window) {}
  bool characterKeyPress(HKeyboardEvent& event) override;
  bool key(HKeyboardEvent& event) override;

private:
  KytMWTextViewWindow& window_;
};
