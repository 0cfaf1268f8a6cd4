// Buttons: push buttons (default, help, no pointer focus), check boxes, radio buttons and the
// animated button. A click raises buttonClickId and sends the button's id as a command to the
// button and then its owners, so the frame's command handlers see it.
#pragma once

#include <haldenui/HResourceId.h>
#include <haldenui/HTextControl.h>

#include <QPointer>

class QAbstractButton;
class QTimer;

class KYT_EXPORT HButton : public HTextControl {
public:
  static const HNotificationId buttonClickId;
  static constexpr HStyle noPointerFocus{1ull << 8};

  using HTextControl::setText;
  HButton& setText(const char* text) override;
  HString text() const override;
  // Presses the button as a click of the user would.
  HButton& click();

protected:
  HButton() = default;
  void connectClick(HCommandEvent::Source source);
  QAbstractButton* button() const;
  bool processKey(HKeyboardEvent& event) override;
};

class KYT_EXPORT HPushButton : public HButton {
public:
  static constexpr HStyle defaultButton{1ull << 9};
  // Sends no command: the button asks for help.
  static constexpr HStyle help{1ull << 10};
  // A dialog's Cancel: Escape that no control of the frame takes presses it.
  static constexpr HStyle cancel{1ull << 11};
  static HStyle defaultStyle() { return visible | tabStop; }
  HPushButton(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
              const Style& style = defaultStyle());
  HPushButton& enableDefault(bool on = true);
  bool isDefault() const;
  bool isHelp() const { return style().contains(help); }
  bool isCancel() const { return style().contains(cancel); }
  HPushButton& setBitmap(const HBitmap& bitmap);
};

class KYT_EXPORT HCheckBox : public HButton {
public:
  static HStyle defaultStyle() { return visible | tabStop; }
  HCheckBox(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
            const Style& style = defaultStyle());
  HCheckBox& select(bool on = true);
  HCheckBox& deselect() { return select(false); }
  bool isSelected() const;
};

// Radio buttons of one parent and one group choose one of them.
class KYT_EXPORT HRadioButton : public HButton {
public:
  static HStyle defaultStyle() { return visible; }
  HRadioButton(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
               const Style& style = defaultStyle());
  HRadioButton& select(bool on = true);
  bool isSelected() const;
  // The 0-based place of the selected button among the radio buttons of this one's group;
  // notFound when none is selected.
  static constexpr unsigned long notFound = static_cast<unsigned long>(-1);
  unsigned long selectedIndex() const;

protected:
  bool processKey(HKeyboardEvent& event) override;

private:
  std::vector<HRadioButton*> groupMembers() const;
};

// A push button that shows a run of bitmaps in turn while it is animated.
class KYT_EXPORT HAnimatedButton : public HButton {
public:
  static HStyle defaultStyle() { return visible | tabStop; }
  HAnimatedButton(unsigned long id, HWindow* parent, HWindow* owner,
                  const HRectangle& rect = HRectangle(), const Style& style = defaultStyle());
  ~HAnimatedButton() override;
  // The bitmaps first to first + count - 1 of the resource library.
  HAnimatedButton& setBitmaps(const HResourceId& first, unsigned long count);
  HAnimatedButton& setAnimationRate(unsigned long milliseconds);
  unsigned long animationRate() const { return rate_; }
  HAnimatedButton& startAnimation();
  HAnimatedButton& stopAnimation();
  bool isAnimating() const;
  unsigned long currentBitmap() const { return current_; }

private:
  void step();
  std::vector<HBitmap> bitmaps_;
  // The widget owns the timer: it goes with the widget when a closed frame destroys it.
  QPointer<QTimer> timer_;
  unsigned long rate_ = 150;
  unsigned long current_ = 0;
};
