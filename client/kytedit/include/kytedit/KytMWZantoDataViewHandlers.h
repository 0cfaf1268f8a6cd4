// The related-data window's handlers: commands and the system menu, the keys help, the keys of
// the client area and the file and edit submenus worked out by the request kind. A handler
// answers true when it consumed the event.
#pragma once

#include <haldenui/HHandler.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>

class KytMWZantoDataViewWindow;

class KYT_EXPORT KytMWZantoDataViewCommandHandler : public HCommandHandler {
public:
  static constexpr unsigned long closeTitle = 14826;
  static constexpr int closeQuestion = 2007;

  explicit KytMWZantoDataViewCommandHandler(KytMWZantoDataViewWindow* window) : window_(window) {}
  using HCommandHandler::handleEventsFor;
  // Attaches the handler to the window and returns it.
  KytMWZantoDataViewCommandHandler& handleClosingOf(KytMWZantoDataViewWindow& window);
  bool command(HCommandEvent& event) override;
  bool systemCommand(HCommandEvent& event) override;
  // 0 when the operator confirms leaving the changed related data, 1 otherwise.
  virtual int prompt();

private:
  bool systemClose();
  KytMWZantoDataViewWindow* window_;
};

class KYT_EXPORT KytMWZantoDataViewHelpHandler : public HHelpHandler {
public:
  static constexpr unsigned long keysHelp = 14570;
  explicit KytMWZantoDataViewHelpHandler(KytMWZantoDataViewWindow* window) : window_(window) {}
  bool keysHelpId(HHelpEvent& event) override;
  KytMWZantoDataViewWindow* window() const { return window_; }

private:
  KytMWZantoDataViewWindow* window_;
};

class KYT_EXPORT KytMWZantoDataViewClientKeyboardHandler : public HKeyboardHandler {
public:
  explicit KytMWZantoDataViewClientKeyboardHandler(KytMWZantoDataViewWindow* window) : window_(window) {}
  bool characterKeyPress(HKeyboardEvent& event) override;
  bool key(HKeyboardEvent& event) override;

private:
  KytMWZantoDataViewWindow* window_;
};

class KYT_EXPORT KytMWZantoDataViewMenuHandler : public HMenuHandler {
public:
  explicit KytMWZantoDataViewMenuHandler(KytMWZantoDataViewWindow* window) : window_(window) {}
  bool menuShowing(HMenuEvent& event, HSubmenu& submenu) override;
  bool menuEnded(HMenuEvent& event) override;
  bool isFileMenuToRefresh() const { return refreshFile_; }
  bool isEditMenuToRefresh() const { return refreshEdit_; }

private:
  KytMWZantoDataViewWindow* window_;
  bool refreshFile_ = true;
  bool refreshEdit_ = true;
};
