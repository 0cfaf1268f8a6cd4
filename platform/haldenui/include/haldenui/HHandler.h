// Event handlers. A window asks its handlers in turn, the one attached last first; a handler
// that returns true consumes the event and the ones after it, and the window's own processing,
// never see it. A handler outlives nothing: destroying it detaches it from its windows.
#pragma once

#include <haldenui/HEvent.h>
#include <kyt/Export.h>

#include <vector>

class KYT_EXPORT HHandler {
public:
  HHandler();
  HHandler(const HHandler&) = delete;
  HHandler& operator=(const HHandler&) = delete;
  virtual ~HHandler();

  virtual HHandler& handleEventsFor(HWindow* window);
  virtual HHandler& stopHandlingEventsFor(HWindow* window);
  // True consumes the event.
  virtual bool dispatchHandlerEvent(HEvent& event);
  bool isHandling(const HWindow* window) const;

private:
  friend class HWindow;
  void forget(HWindow* window);
  std::vector<HWindow*> windows_;
};

class KYT_EXPORT HCommandHandler : public HHandler {
public:
  bool dispatchHandlerEvent(HEvent& event) override;
  virtual bool command(HCommandEvent& event);
  virtual bool systemCommand(HCommandEvent& event);
};

class KYT_EXPORT HKeyboardHandler : public HHandler {
public:
  // Key presses only: a virtual key goes to virtualKeyPress, a character to characterKeyPress;
  // when neither consumes it, key sees it.
  bool dispatchHandlerEvent(HEvent& event) override;
  virtual bool key(HKeyboardEvent& event);
  virtual bool characterKeyPress(HKeyboardEvent& event);
  virtual bool virtualKeyPress(HKeyboardEvent& event);
};

class KYT_EXPORT HMouseClickHandler : public HHandler {
public:
  bool dispatchHandlerEvent(HEvent& event) override;
  virtual bool mouseClicked(HMouseClickEvent& event);
};

class KYT_EXPORT HSelectHandler : public HHandler {
public:
  bool dispatchHandlerEvent(HEvent& event) override;
  virtual bool selected(HControlEvent& event);
  virtual bool enter(HControlEvent& event);
};

class KYT_EXPORT HFrameHandler : public HHandler {
public:
  bool dispatchHandlerEvent(HEvent& event) override;
  virtual bool activated(HFrameEvent& event);
  virtual bool deactivated(HFrameEvent& event);
};

class KYT_EXPORT HResizeHandler : public HHandler {
public:
  bool dispatchHandlerEvent(HEvent& event) override;
  virtual bool windowResize(HResizeEvent& event);
};

class KYT_EXPORT HSpinHandler : public HHandler {
public:
  bool dispatchHandlerEvent(HEvent& event) override;
  // True refuses the step.
  virtual bool arrowUp(HControlEvent& event);
  virtual bool arrowDown(HControlEvent& event);
  virtual bool spinEnded(HControlEvent& event);
};
