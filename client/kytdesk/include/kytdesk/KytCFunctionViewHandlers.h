// The function window's menu handlers, which offer only what the function's property words, the
// selection and the messages in use allow, and its close handlers, which never close at once:
// they ask while a message is open in the editor, close the editor windows, mark the window as
// closing and have it release its host list; the close that follows passes.
#pragma once

#include <haldenui/HHandler.h>
#include <haldenui/HMenu.h>
#include <kytcore/KytAPIFunctionListEntry.h>

#include <array>
#include <set>
#include <vector>

class HCnrObj;
class KytCFunctionView;

// The actions both menus decide on, and the judgement of a set of messages by the property
// words of their functions: a flag survives only when every function involved permits it.
class KYT_EXPORT KytCFunctionViewAllowedActions {
public:
  enum Flag : std::size_t {
    display, dispatch, edit, authorize, retype, print, printLocal, moveTo, authenticate, markFailed, remove, flags
  };
  enum Menu { menuBar, popUp };

  bool allowed(Flag flag) const { return on_[flag]; }
  void setAll(bool on) { on_.fill(on); }
  void clear(Flag flag) { on_[flag] = false; }
  // Clears the flags whose words the function's property list lacks; never sets one.
  void analyzeFunctionProperties(const KytAPIFunctionListEntry* function);
  // Judges the messages in container order. inUse, when given, learns whether the first message
  // of each function analysed is in use.
  void judge(KytCFunctionView& view, const std::vector<HCnrObj*>& messages, Menu menu, bool* inUse = nullptr);

private:
  std::array<bool, flags> on_{};
};

class KYT_EXPORT KytCFunctionViewMenuHandler : public HMenuHandler, public KytCFunctionViewAllowedActions {
public:
  static constexpr const char* classId = "KytCFunctionViewMenuHandler";
  explicit KytCFunctionViewMenuHandler(KytCFunctionView* view);
  ~KytCFunctionViewMenuHandler() override;
  // Trims the pulled-down menu for this showing; always true.
  bool menuShowing(HMenuEvent& event, HSubmenu& submenu) override;

private:
  void trimMessageMenu(HSubmenu& submenu);
  KytCFunctionView* view_;
  unsigned long instanceNumber_;
  static unsigned long classCounter_;
};

class KYT_EXPORT KytCFunctionViewContainerMenuHandler : public HMenuHandler, public KytCFunctionViewAllowedActions {
public:
  static constexpr const char* classId = "KytCFunctionViewContainerMenuHandler";
  // The offsets 36 to 56 of the pop-up's items.
  static constexpr unsigned long firstItem = 36;
  static constexpr unsigned long lastItem = 56;
  explicit KytCFunctionViewContainerMenuHandler(KytCFunctionView* view);
  ~KytCFunctionViewContainerMenuHandler() override;
  // Rebuilds the pop-up; false when it holds an item, so that it is shown.
  bool makePopUpMenu(HMenuEvent& event) override;
  bool isPresent(unsigned long offset) const { return present_.at(offset - firstItem); }
  HCnrObj* objectUnderPointer() const { return object_; }

private:
  void add(unsigned long offset);
  KytCFunctionView* view_;
  std::array<bool, lastItem - firstItem + 1> present_;
  HCnrObj* object_ = nullptr;
  unsigned long instanceNumber_;
  static unsigned long classCounter_;
};

class KYT_EXPORT KytCFunctionViewCloseHandler : public HCommandHandler {
public:
  static constexpr const char* classId = "KytCFunctionViewCloseHandler";
  KytCFunctionViewCloseHandler();
  ~KytCFunctionViewCloseHandler() override;
  // The product information item.
  bool command(HCommandEvent& event) override;
  // The system menu's close and minimize.
  bool systemCommand(HCommandEvent& event) override;
  // 0 when the view is now closing; not 0 when the close was refused or it was closing already.
  virtual int prompt(KytCFunctionView* view);

private:
  unsigned long instanceNumber_;
  static unsigned long classCounter_;
};

class KYT_EXPORT KytCFunctionViewCloseMessageHandler : public HHandler {
public:
  static constexpr const char* classId = "KytCFunctionViewCloseMessageHandler";
  KytCFunctionViewCloseMessageHandler();
  ~KytCFunctionViewCloseMessageHandler() override;
  // The window's close message.
  bool dispatchHandlerEvent(HEvent& event) override;
  virtual int prompt(KytCFunctionView* view);

private:
  unsigned long instanceNumber_;
  static unsigned long classCounter_;
};

namespace kytdesk_detail {
// The one prompt both close handlers run.
int promptClose(KytCFunctionView& view);
} // namespace kytdesk_detail
