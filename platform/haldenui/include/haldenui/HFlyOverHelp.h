// Fly-over help: a short text shown at the pointer after a delay, and a long text shown in the
// frame's information area, per window, while the pointer is over it. The texts are numbered
// resources; number 0 stands for none. A window given texts of its own (setText) has those; any
// other window inside a window the handler handles events for has the texts numbered its window
// id plus the first (short) and the second (long) text offset, where the user resource library
// has them. The information area also shows the long text of the highlighted menu item, and one
// of four state texts when there is nothing to show.
#pragma once

#include <haldenui/HFont.h>
#include <haldenui/HHandler.h>
#include <haldenui/HWindow.h>
#include <loomkit/HKzConnectionList.h>

#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class HFrameWindow;
class HKzInfoArea;
class HToolBar;
class QLabel;
class QObject;
class QTimer;

class KYT_EXPORT HFlyOverHelpHandler {
public:
  HFlyOverHelpHandler();
  ~HFlyOverHelpHandler();
  HFlyOverHelpHandler(const HFlyOverHelpHandler&) = delete;
  HFlyOverHelpHandler& operator=(const HFlyOverHelpHandler&) = delete;

  // The short (first) and long (second) text of a window, by resource number in library (the
  // user resource library when null). The numbers name the texts as they stand; the offsets do
  // not move them.
  HFlyOverHelpHandler& setText(HWindow* window, unsigned long shortText, unsigned long longText,
                               const char* library = nullptr);
  // The texts themselves, as a definition holds them.
  HFlyOverHelpHandler& setTexts(HWindow* window, const HString& shortText, const HString& longText);
  HFlyOverHelpHandler& removeText(HWindow* window);
  HString shortText(const HWindow* window) const;
  HString longText(const HWindow* window) const;
  // The same for a button of a tool bar (one already added to it).
  HFlyOverHelpHandler& setText(HToolBar* bar, unsigned long buttonId, unsigned long shortText,
                               unsigned long longText, const char* library = nullptr);
  HFlyOverHelpHandler& removeText(HToolBar* bar, unsigned long buttonId);
  HString shortText(const HToolBar* bar, unsigned long buttonId) const;
  HString longText(const HToolBar* bar, unsigned long buttonId) const;

  // The pointer over the window or any window inside it gets fly-over help, by the offsets for
  // the windows without texts of their own.
  HFlyOverHelpHandler& handleEventsFor(HWindow* window);
  HFlyOverHelpHandler& stopHandlingEventsFor(HWindow* window);
  bool isHandling(const HWindow* window) const;

  // Added to a window's id for its short (first) and long (second) text; 0: no such texts.
  HFlyOverHelpHandler& setFirstTextOffset(unsigned long offset) { firstOffset_ = offset; return *this; }
  HFlyOverHelpHandler& setSecondTextOffset(unsigned long offset) { secondOffset_ = offset; return *this; }
  unsigned long firstTextOffset() const { return firstOffset_; }
  unsigned long secondTextOffset() const { return secondOffset_; }
  // Milliseconds between the pointer coming to rest over a window and its short text.
  HFlyOverHelpHandler& setDelayTime(unsigned long milliseconds);
  unsigned long delayTime() const { return delay_; }

  // Off: no short texts at the pointer; long texts still go to the long text control.
  HFlyOverHelpHandler& enable(bool on = true);
  bool isEnabled() const { return enabled_; }
  // Where the long texts go; null for none.
  HFlyOverHelpHandler& setLongTextControl(HKzInfoArea* area);
  HKzInfoArea* longTextControl() const;

  // The pointer came over the window or left it (the handler's watch of the widgets calls them).
  void pointerEntered(HWindow* window);
  void pointerLeft(HWindow* window);
  // The short text shown at the pointer now; empty when none.
  const HString& shownShortText() const { return shown_; }

private:
  struct Texts {
    unsigned long shortText;
    unsigned long longText;
    HString library;
    HWindow::Guard window;
    bool literal = false;
    HString shortLiteral;
    HString longLiteral;
  };
  struct ButtonTexts {
    HWindow::Guard bar;
    unsigned long id;
    unsigned long shortText;
    unsigned long longText;
    HString library;
    QPointer<QWidget> widget;
  };
  class Watch;
  const Texts* textsOf(const HWindow* window) const;
  const ButtonTexts* buttonTextsOf(const QWidget* widget) const;
  const ButtonTexts* buttonTextsOf(const HToolBar* bar, unsigned long id) const;
  void entered(QWidget* widget, bool enabled, const HString& shortText, const HString& longText);
  void left(QWidget* widget);
  // The window is inside one the handler handles events for.
  bool isInside(const HWindow* window) const;
  HString offsetText(const HWindow* window, unsigned long offset) const;
  void showShort();

  std::map<const HWindow*, Texts> texts_;
  std::vector<ButtonTexts> buttons_;
  std::vector<HWindow::Guard> handled_;
  std::unique_ptr<Watch> watch_;
  std::unique_ptr<Watch> insideWatch_;
  std::unique_ptr<QTimer> timer_;
  QPointer<QWidget> pending_;  // the widget whose short text waits for the delay
  HString pendingShort_;
  HWindow::Guard area_;
  HString shown_;
  unsigned long firstOffset_ = 0;
  unsigned long secondOffset_ = 0;
  unsigned long delay_ = 1000;
  bool enabled_ = true;
};

// The information area: a one-line frame extension for long fly-over texts.
class KYT_EXPORT HKzInfoArea : public HWindow {
public:
  // What the area shows when there is no long text: nothing under the pointer, a menu up
  // whose item has no text, the pointer over a disabled control, the application busy.
  enum State { idleState = 0, menuState = 1, disabledState = 2, busyState = 3 };

  // A window of the frame; add it with frame->addExtension to show it.
  HKzInfoArea(unsigned long id, HFrameWindow* frame);
  ~HKzInfoArea() override;

  // The area of the frame the window is in (or the window's frame), the first made when it has
  // several; null when none.
  static HKzInfoArea* infoAreaFor(const HWindow* window);
  // Every area of that frame, in the order they were made. A highlighted menu item's text goes
  // to each.
  static std::vector<HKzInfoArea*> infoAreasFor(const HWindow* window);

  HKzInfoArea& setStateText(State state, const HString& text);
  HString stateText(State state) const;
  HKzInfoArea& setState(State state);
  State state() const { return state_; }
  // The long text now shown (empty: the state text is shown).
  HKzInfoArea& setText(const HString& text);
  HString shownText() const;
  // A menu item is highlighted: its information text, else the menu state text.
  HKzInfoArea& showMenuText(const HString& text);
  HFrameWindow* frame() const;

private:
  void refresh();
  QLabel* label() const;
  HWindow::Guard frame_;
  HString stateTexts_[4];
  HString text_;
  State state_ = idleState;
};

// The fly text part of a frame: owns the frame's fly-over help handler, which handles the events
// of the owner, and joins it to an information area.
class KYT_EXPORT HKzFlyText : public HKzPart {
public:
  static const HNotificationId readyId;
  static const HNotificationId enableId; // data: non-zero when fly-over help was switched on

  explicit HKzFlyText(HWindow* owner = nullptr);
  HFlyOverHelpHandler* flyOverHelpHandler() { return &handler_; }
  HKzFlyText& setLongTextControl(HKzInfoArea* area);
  HKzInfoArea* longTextControl() const { return handler_.longTextControl(); }
  HKzFlyText& enableFlyOverHelp(bool on = true);
  bool isFlyOverHelpEnabled() const { return handler_.isEnabled(); }
  HKzFlyText& setOwner(HWindow* owner);
  HWindow* owner() const { return owner_.get(); }

private:
  HFlyOverHelpHandler handler_;
  HWindow::Guard owner_;
};

// The title of a frame made of an object text and a view text: "object - view".
class KYT_EXPORT HTitle {
public:
  explicit HTitle(HFrameWindow* frame, const HString& objectText = HString(),
                  const HString& viewText = HString());
  HTitle& setObjectText(const HString& text);
  HTitle& setViewText(const HString& text);
  const HString& objectText() const { return object_; }
  const HString& viewText() const { return view_; }
  HString text() const;

private:
  void apply();
  HWindow::Guard frame_;
  HString object_;
  HString view_;
};
