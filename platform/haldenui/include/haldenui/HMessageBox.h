// The modal message box: a text, buttons, an icon and a default button chosen by the style, or
// a style made from a severity. Closed without a button, it answers cancel.
#pragma once

#include <haldenui/HResourceId.h>
#include <haldenui/HStyle.h>
#include <halden/HString.h>

class HException;
class HWindow;

class KYT_EXPORT HMessageBox {
public:
  using Style = HStyle;
  enum Response { unknown = 0, ok = 1, cancel = 2, abort = 3, retry = 4, ignore = 5, yes = 6, no = 7, enter = 8 };
  enum Severity { information = 0, warning = 1, actionable = 2, application = 3, catastrophic = 4 };

  // Buttons (one of them).
  static constexpr HStyle okButton{1ull << 0};
  static constexpr HStyle okCancelButton{1ull << 1};
  static constexpr HStyle cancelButton{1ull << 2};
  static constexpr HStyle enterButton{1ull << 3};
  static constexpr HStyle enterCancelButton{1ull << 4};
  static constexpr HStyle retryCancelButton{1ull << 5};
  static constexpr HStyle abortRetryIgnoreButton{1ull << 6};
  static constexpr HStyle yesNoButton{1ull << 7};
  static constexpr HStyle yesNoCancelButton{1ull << 8};
  // Icons.
  static constexpr HStyle errorIcon{1ull << 12};
  static constexpr HStyle informationIcon{1ull << 13};
  static constexpr HStyle queryIcon{1ull << 14};
  static constexpr HStyle warningIcon{1ull << 15};
  static constexpr HStyle noIcon{1ull << 16};
  // Default button.
  static constexpr HStyle defButton1{1ull << 20};
  static constexpr HStyle defButton2{1ull << 21};
  static constexpr HStyle defButton3{1ull << 22};
  static constexpr HStyle moveable{1ull << 24};
  static constexpr HStyle buttonMask{0x1FFull};
  static constexpr HStyle iconMask{0x1F000ull};
  static constexpr HStyle defaultButtonMask{0x700000ull};

  explicit HMessageBox(HWindow* owner);
  virtual ~HMessageBox();
  HMessageBox(const HMessageBox&) = delete;
  HMessageBox& operator=(const HMessageBox&) = delete;

  HWindow* owner() const { return owner_; }
  HMessageBox& setTitle(const char* title);
  HMessageBox& setTitle(const HResourceId& title) { return setTitle(title.string().c_str()); }
  HString title() const { return title_; }

  // A style without buttons gets the OK button; without an icon, none; without a default, the
  // first button.
  virtual Response show(const char* text, const Style& style, unsigned long helpId = 0);
  virtual Response show(const char* text, Severity severity);
  virtual Response show(const HResourceId& text, const Style& style, unsigned long helpId = 0);
  virtual Response show(const HResourceId& text, Severity severity);
  // The exception's newest text, as an error.
  virtual Response show(const HException& exception, unsigned long helpId = 0);
  static Style styleFor(Severity severity);

  // The help panel of the box last shown (none here: the help window is the caller's).
  unsigned long lastHelpId() const { return lastHelpId_; }

private:
  HWindow* owner_;
  HString title_;
  unsigned long lastHelpId_ = 0;
};
