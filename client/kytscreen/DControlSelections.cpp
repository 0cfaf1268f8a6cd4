// The selection, button and spin controls of screen objects.
#include <kytscreen/DControlSelections.h>

#include <kytdefs/ScreenObjects.h>

#include <haldenui/HHandler.h>

#include <QAbstractSpinBox>
#include <QProxyStyle>

// Two handlers sit on one control: this object takes its keys, select_ its selections. Both ask
// the screen, whose nonzero result becomes true.
class DSelectionHandlers::Impl : public HKeyboardHandler {
public:
  Impl(DScreen* screen, HWindow* control) : screen_(screen), control_(control) {
    handleEventsFor(control);
    // The screen goes in before the handler is attached, because selected() uses the pointer
    // without a null check.
    select_.screen = screen;
    select_.handleEventsFor(control);
  }
  ~Impl() override {
    // Detaching needs control_ still alive, so the control must outlive this object.
    select_.stopHandlingEventsFor(control_);
    stopHandlingEventsFor(control_);
  }
  bool virtualKeyPress(HKeyboardEvent& event) override {
    return screen_->virtualKeyPress(event) != 0;
  }

private:
  struct Select : HSelectHandler {
    bool selected(HControlEvent& event) override { return screen->selected(event) != 0; }
    DScreen* screen = nullptr;
  };
  DScreen* screen_;
  HWindow* control_;
  Select select_;
};

DSelectionHandlers::DSelectionHandlers(DScreen* screen, HWindow* control)
    : impl_(std::make_unique<Impl>(screen, control)) {}

DSelectionHandlers::~DSelectionHandlers() = default;

// Sends the keys of the button's companion field to the screen. Characters go with their text and
// the field itself, virtual keys with the event alone.
class DControlPushButtonHideCursor::Keys : public HKeyboardHandler {
public:
  Keys(DScreen* screen, HWindow* field) : screen_(screen), field_(field) {
    handleEventsFor(field);
  }
  ~Keys() override { stopHandlingEventsFor(field_); }
  bool characterKeyPress(HKeyboardEvent& event) override {
    HString text(event.character());
    return screen_->characterKeyPress(event, text, field_) != 0;
  }
  bool virtualKeyPress(HKeyboardEvent& event) override {
    return screen_->virtualKeyPress(event) != 0;
  }

private:
  DScreen* screen_;
  HWindow* field_;
};

// The base entry field is complete before Keys attaches to it, and keys_ is destroyed before that
// base, so Keys detaches from a field that still exists.
DControlPushButtonHideCursor::DControlPushButtonHideCursor(DScreen* screen, unsigned long id,
                                                           HWindow* parent, HWindow* owner,
                                                           const HRectangle& rect,
                                                           const Style& style)
    : HEntryField(id, parent, owner, rect, style), keys_(std::make_unique<Keys>(screen, this)) {}

DControlPushButtonHideCursor::~DControlPushButtonHideCursor() = default;

class DControlPushButton::Mouse : public HMouseClickHandler {
public:
  explicit Mouse(DControlPushButton& button) : button_(button) { handleEventsFor(&button); }
  ~Mouse() override { stopHandlingEventsFor(&button_); }
  bool mouseClicked(HMouseClickEvent& event) override {
    if (passThrough_) return false;
    // The button completes its own click first.
    if (event.mouseAction() == HMouseClickEvent::up) {
      // The default procedure may bring the same event back to this handler; the flag makes that
      // nested call return false instead of starting over. An up event thus runs the button's own
      // handling, then the screen's; other mouse actions go straight to the screen.
      passThrough_ = true;
      button_.defaultProcedure(event);
      passThrough_ = false;
    }
    return button_.mouseClicked(event);
  }

private:
  DControlPushButton& button_;
  bool passThrough_ = false;
};

DControlPushButton::DControlPushButton(DScreen* screen, unsigned long id, HWindow* parent,
                                       HWindow* owner, const HRectangle& rect, const Style& style)
    : HPushButton(id, parent, owner, rect, style), screen_(screen) {
  HStyle hidden = HEntryField::defaultStyle();
  hidden &= ~HWindow::visible;
  // The companion field shares the button's parent, owner and rectangle but starts without the
  // visible style. Its id is the button's plus one: button 200 takes 201 as well, so that number
  // must stay free.
  hideCursor_ =
      std::make_unique<DControlPushButtonHideCursor>(screen, id + 1, parent, owner, rect, hidden);
  mouse_ = std::make_unique<Mouse>(*this);
}

DControlPushButton::~DControlPushButton() = default;

// Focus leaves the button for the companion field, and from there Keys passes the keystrokes to
// the screen.
void DControlPushButton::hideCursor() { hideCursor_->setFocus(); }

bool DControlPushButton::mouseClicked(HMouseClickEvent& event) {
  return screen_->mouseClicked(event) != 0;
}

class DControlNumericSpinButton::Spin : public HSpinHandler {
public:
  explicit Spin(DControlNumericSpinButton& button) : button_(button) { handleEventsFor(&button); }
  ~Spin() override { stopHandlingEventsFor(&button_); }
  bool spinEnded(HControlEvent& event) override { return button_.spinEnded(event); }

private:
  DControlNumericSpinButton& button_;
};

// The window thread never sleeps: the arrows' auto-repeat interval paces the steps instead.
class DControlNumericSpinButton::RepeatStyle : public QProxyStyle {
public:
  // Qt reads these two hints as the milliseconds between steps while an arrow button or an arrow
  // key is held, so a larger repeatInterval spins slower. Other hints keep the base style's
  // answer.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_SpinBox_ClickAutoRepeatRate || hint == SH_SpinBox_KeyPressAutoRepeatRate)
      return repeatInterval;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

DControlNumericSpinButton::DControlNumericSpinButton(DScreen* screen, unsigned long id,
                                                     HWindow* parent, HWindow* owner,
                                                     const HRectangle& rect, const Style& style)
    : HNumericSpinButton(id, parent, owner, rect, style), screen_(screen),
      spin_(std::make_unique<Spin>(*this)), style_(std::make_unique<RepeatStyle>()) {
  if (widget()) {
    // findChildren searches descendants only, hence the separate test of the widget itself below.
    // setStyle takes no ownership: style_ must live as long as a box uses it.
    for (QAbstractSpinBox* box : widget()->findChildren<QAbstractSpinBox*>()) box->setStyle(style_.get());
    if (auto* box = qobject_cast<QAbstractSpinBox*>(widget())) box->setStyle(style_.get());
  }
}

// The boxes go back to the application's style here because style_ is destroyed right after this
// body, while the base class and its widget still exist; otherwise they would keep a dangling
// style pointer.
DControlNumericSpinButton::~DControlNumericSpinButton() {
  if (widget()) {
    for (QAbstractSpinBox* box : widget()->findChildren<QAbstractSpinBox*>()) box->setStyle(nullptr);
    if (auto* box = qobject_cast<QAbstractSpinBox*>(widget())) box->setStyle(nullptr);
  }
}

bool DControlNumericSpinButton::spinEnded(HControlEvent& event) {
  return screen_->spinEnded(event) != 0;
}
