// The envelope window's handlers: the product information and the system Close and Minimize,
// the keys help, Alt plus a letter on the notebook, the envelope and edit submenus by request
// kind, and the page selection. A handler answers true when it consumed the event.
#pragma once

#include <haldenui/HHandler.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>
#include <haldenui/HNotebook.h>

class KytMWEnvelopeViewWindow;

class KYT_EXPORT KytMWEnvelopeViewCommandHandler : public HCommandHandler {
public:
  explicit KytMWEnvelopeViewCommandHandler(KytMWEnvelopeViewWindow& window) : window_(window) {}
  bool command(HCommandEvent& event) override;
  bool systemCommand(HCommandEvent& event) override;
  // The close question: 0 when the operator answers Yes.
  virtual int prompt();

private:
  KytMWEnvelopeViewWindow& window_;
};

class KYT_EXPORT KytMWEnvelopeViewHelpHandler : public HHelpHandler {
public:
  static constexpr unsigned long keysHelp = 14570;
  bool keysHelpId(HHelpEvent& event) override;
};

class KYT_EXPORT KytMWEnvelopeViewClientKeyboardHandler : public HKeyboardHandler {
public:
  explicit KytMWEnvelopeViewClientKeyboardHandler(KytMWEnvelopeViewWindow& window) : window_(window) {}
  bool characterKeyPress(HKeyboardEvent& event) override;
  bool key(HKeyboardEvent& event) override;

private:
  KytMWEnvelopeViewWindow& window_;
};

class KYT_EXPORT KytMWEnvelopeViewMenuHandler : public HMenuHandler {
public:
  explicit KytMWEnvelopeViewMenuHandler(KytMWEnvelopeViewWindow& window) : window_(window) {}
  bool menuShowing(HMenuEvent& event, HSubmenu& submenu) override;
  bool menuEnded(HMenuEvent& event) override;

private:
  void adjustActions(HSubmenu& submenu);
  void adjustEdit(HSubmenu& submenu);
  KytMWEnvelopeViewWindow& window_;
  bool processActionsSubmenu_ = true;
  bool processEditSubmenu_ = true;
};

class KYT_EXPORT KytMWEnvelopePageHandler : public HPageHandler {
public:
  explicit KytMWEnvelopePageHandler(KytMWEnvelopeViewWindow& window) : window_(window) {}
  bool pageSelected(HPageSelectEvent& event) override;

private:
  KytMWEnvelopeViewWindow& window_;
  bool ignoreNextSelect_ = true;
};
