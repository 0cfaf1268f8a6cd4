// The selection, button and spin controls of screen objects: each passes its events to the
// object it belongs to. The push button keeps the keyboard focus in a hidden entry field, so
// that no text cursor is drawn on it; the spin button steps at the spin arrows' auto-repeat
// interval.
#pragma once

#include <haldenui/HButtons.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HListControls.h>
#include <haldenui/HNumericSpinButton.h>

#include <kyt/Export.h>

#include <memory>

class DScreen;
class HControlEvent;
class HKeyboardEvent;
class HMouseClickEvent;

// The keys and selections of a list or combo box go to the screen object.
class KYT_EXPORT DSelectionHandlers {
public:
  DSelectionHandlers(DScreen* screen, HWindow* control);
  ~DSelectionHandlers();

private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

template <class Control> class DSelectionControl : public Control {
public:
  DSelectionControl(DScreen* screen, unsigned long id, HWindow* parent, HWindow* owner,
                    const HRectangle& rect, const HStyle& style)
      : Control(id, parent, owner, rect, style), screen_(screen),
        handlers_(std::make_unique<DSelectionHandlers>(screen, this)) {}
  DScreen* screen() const { return screen_; }

private:
  DScreen* screen_;
  std::unique_ptr<DSelectionHandlers> handlers_;
};

class KYT_EXPORT DControlComboBox : public DSelectionControl<HComboBox> {
public:
  using DSelectionControl::DSelectionControl;
};

class KYT_EXPORT DControlListBox : public DSelectionControl<HListBox> {
public:
  using DSelectionControl::DSelectionControl;
};

// The hidden focus holder of a push button: its keys go to the button's object.
class KYT_EXPORT DControlPushButtonHideCursor : public HEntryField {
public:
  DControlPushButtonHideCursor(DScreen* screen, unsigned long id, HWindow* parent, HWindow* owner,
                               const HRectangle& rect, const Style& style);
  ~DControlPushButtonHideCursor() override;

private:
  class Keys;
  std::unique_ptr<Keys> keys_;
};

class KYT_EXPORT DControlPushButton : public HPushButton {
public:
  // The hidden focus holder takes the id above the button's.
  DControlPushButton(DScreen* screen, unsigned long id, HWindow* parent, HWindow* owner,
                     const HRectangle& rect, const Style& style);
  ~DControlPushButton() override;
  // The keyboard focus goes to the hidden field.
  void hideCursor();
  bool mouseClicked(HMouseClickEvent& event);
  DControlPushButtonHideCursor* focusHolder() const { return hideCursor_.get(); }

private:
  class Mouse;
  DScreen* screen_;
  std::unique_ptr<DControlPushButtonHideCursor> hideCursor_;
  std::unique_ptr<Mouse> mouse_;
};

class KYT_EXPORT DControlNumericSpinButton : public HNumericSpinButton {
public:
  // Milliseconds between two steps while an arrow is held.
  static constexpr int repeatInterval = 250;

  DControlNumericSpinButton(DScreen* screen, unsigned long id, HWindow* parent, HWindow* owner,
                            const HRectangle& rect, const Style& style);
  ~DControlNumericSpinButton() override;
  bool spinEnded(HControlEvent& event);

private:
  class Spin;
  class RepeatStyle;
  DScreen* screen_;
  std::unique_ptr<Spin> spin_;
  std::unique_ptr<RepeatStyle> style_;
};
