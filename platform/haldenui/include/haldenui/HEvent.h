// Events as handlers see them: a message number, two parameters and the window, plus the kinds
// that the class library's handlers take apart (command, keyboard, mouse, control, frame, resize).
#pragma once

#include <haldenui/HGeometry.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>

class HWindow;
class QEvent;
class QObject;

// One parameter of a message: a number or a pointer, as wide as a pointer.
class KYT_EXPORT HEventParameter {
public:
  HEventParameter() = default;
  HEventParameter(unsigned long value) : value_(value) {}
  HEventParameter(long value) : value_(static_cast<std::uintptr_t>(value)) {}
  HEventParameter(int value) : value_(static_cast<std::uintptr_t>(static_cast<long>(value))) {}
  HEventParameter(unsigned int value) : value_(value) {}
  HEventParameter(const void* pointer) : value_(reinterpret_cast<std::uintptr_t>(pointer)) {}
  unsigned long asUnsignedLong() const { return static_cast<unsigned long>(value_); }
  long asLong() const { return static_cast<long>(value_); }
  void* asPointer() const { return reinterpret_cast<void*>(value_); }
  unsigned short number1() const { return static_cast<unsigned short>(value_ & 0xFFFF); }
  unsigned short number2() const { return static_cast<unsigned short>((value_ >> 16) & 0xFFFF); }
  bool operator==(const HEventParameter& p) const { return value_ == p.value_; }

private:
  std::uintptr_t value_ = 0;
};

class KYT_EXPORT HEvent {
public:
  // The message numbers of the events the window layer raises itself.
  enum Message : unsigned long {
    moveMessage = 0x0003,
    resizeMessage = 0x0005,
    activateMessage = 0x0006,
    focusMessage = 0x0007,
    closeMessage = 0x0010,
    keyboardMessage = 0x0100,
    commandMessage = 0x0111,
    systemCommandMessage = 0x0112,
    controlMessage = 0x0113,
    mouseButtonMessage = 0x0201
  };

  HEvent(unsigned long eventId, const HEventParameter& parameter1 = HEventParameter(),
         const HEventParameter& parameter2 = HEventParameter(), HWindow* window = nullptr);
  HEvent(const HEvent&) = delete;
  HEvent& operator=(const HEvent&) = delete;
  virtual ~HEvent();

  unsigned long eventId() const { return eventId_; }
  const HEventParameter& parameter1() const { return parameter1_; }
  const HEventParameter& parameter2() const { return parameter2_; }
  // The window whose handlers are asked.
  HWindow* window() const { return window_; }
  HEvent& setResult(const HEventParameter& result) { result_ = result; return *this; }
  const HEventParameter& result() const { return result_; }

  // Set once the control's own processing of the event has run (defaultProcedure).
  bool isDefaultProcessed() const { return defaultProcessed_; }

  // The toolkit's event behind this one (null for posted and synthesised events).
  QEvent* qtEvent() const { return qtEvent_; }
  QObject* qtTarget() const { return qtTarget_; }
  void setQtEvent(QEvent* event, QObject* target);
  void setWindow(HWindow* window) { window_ = window; }
  void markDefaultProcessed() { defaultProcessed_ = true; }

private:
  unsigned long eventId_;
  HEventParameter parameter1_;
  HEventParameter parameter2_;
  HWindow* window_;
  HEventParameter result_;
  QEvent* qtEvent_ = nullptr;
  QObject* qtTarget_ = nullptr;
  bool defaultProcessed_ = false;
};

class KYT_EXPORT HCommandEvent : public HEvent {
public:
  enum Source { menu, pushButton, accelerator, other };
  HCommandEvent(unsigned long commandId, Source source, HWindow* window, bool isSystem = false);
  unsigned long commandId() const { return parameter1().asUnsignedLong(); }
  Source source() const { return source_; }
  bool isSystemCommand() const { return eventId() == systemCommandMessage; }

private:
  Source source_;
};

class KYT_EXPORT HKeyboardEvent : public HEvent {
public:
  enum VirtualKey {
    none = 0, backSpace, tab, backTab, newLine, enter, escape, insert, deleteKey, home, end,
    pageUp, pageDown, left, up, right, down, shift, ctrl, alt, capsLock, numLock, scrollLock,
    pause, printScreen, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16,
    f17, f18, f19, f20, f21, f22, f23, f24
  };
  // From the toolkit's key press, delivered to window.
  HKeyboardEvent(HWindow* window, QEvent* keyEvent, QObject* target);

  // A key that stands for a character (printable or a control character such as Ctrl+V = 22).
  bool isCharacter() const { return !isVirtual() && character_ != 0; }
  char character() const { return character_; }
  // Passes the key on as this character instead (the control receives it once).
  HKeyboardEvent& setCharacter(char character);
  bool isCharacterChanged() const { return characterChanged_; }
  bool isVirtual() const { return virtualKey_ != none; }
  VirtualKey virtualKey() const { return virtualKey_; }
  bool isShiftDown() const { return shift_; }
  bool isCtrlDown() const { return ctrl_; }
  bool isAltDown() const { return alt_; }
  bool isRepeat() const { return repeat_; }
  // The modifier keys as they are now, outside any event.
  static bool isShiftKeyDown();
  static bool isCtrlKeyDown();
  static bool isAltKeyDown();

private:
  char character_ = 0;
  bool characterChanged_ = false;
  VirtualKey virtualKey_ = none;
  bool shift_ = false;
  bool ctrl_ = false;
  bool alt_ = false;
  bool repeat_ = false;
};

class KYT_EXPORT HMouseClickEvent : public HEvent {
public:
  enum MouseButton { button1 = 1, button2 = 2, button3 = 3 };  // left, right, middle
  enum MouseAction { down, up, doubleClick };
  HMouseClickEvent(HWindow* window, QEvent* mouseEvent, QObject* target);
  MouseButton mouseButton() const { return button_; }
  MouseAction mouseAction() const { return action_; }
  // In the window's own coordinates.
  HPoint mousePosition() const { return position_; }
  bool isShiftDown() const { return shift_; }
  bool isCtrlDown() const { return ctrl_; }
  bool isAltDown() const { return alt_; }

private:
  MouseButton button_ = button1;
  MouseAction action_ = down;
  HPoint position_;
  bool shift_ = false;
  bool ctrl_ = false;
  bool alt_ = false;
};

// An event of a control (selection, enter, spin), asked of the control first and then of its
// owners in turn.
class KYT_EXPORT HControlEvent : public HEvent {
public:
  enum Kind { selected, enter, arrowUp, arrowDown, spinEnded };
  HControlEvent(Kind kind, HWindow* control);
  Kind kind() const { return kind_; }
  HWindow* controlWindow() const { return control_; }
  unsigned long controlId() const;

private:
  Kind kind_;
  HWindow* control_;
};

class KYT_EXPORT HFrameEvent : public HEvent {
public:
  HFrameEvent(bool activated, HWindow* frame);
  bool isActivated() const { return parameter1().asUnsignedLong() != 0; }
};

class KYT_EXPORT HResizeEvent : public HEvent {
public:
  HResizeEvent(const HSize& oldSize, const HSize& newSize, HWindow* window);
  const HSize& oldSize() const { return oldSize_; }
  const HSize& newSize() const { return newSize_; }

private:
  HSize oldSize_;
  HSize newSize_;
};
