// The window of the class library over a Qt widget: identity (the id is the widget's object
// name), parent and owner, visibility, focus, fonts and colours, geometry, children in creation
// order, handlers and posted messages. A window is a notifier of its own changes.
#pragma once

#include <haldenui/HColor.h>
#include <haldenui/HEvent.h>
#include <haldenui/HFont.h>
#include <haldenui/HGeometry.h>
#include <haldenui/HStyle.h>
#include <loomkit/HStandardNotifier.h>

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class HHandler;
class WindowBridge;

class KYT_EXPORT HWindow : public HStandardNotifier {
public:
  using Style = HStyle;
  static constexpr HStyle visible{1ull << 0};
  static constexpr HStyle disabled{1ull << 1};
  static constexpr HStyle tabStop{1ull << 2};
  static constexpr HStyle group{1ull << 3};

  static const HNotificationId commandId;   // data: the command id
  static const HNotificationId sizeId;
  static const HNotificationId positionId;
  static const HNotificationId fontId;
  static const HNotificationId focusId;     // data: non-zero when the focus was gained
  static const HNotificationId enableId;    // data: non-zero when enabled

  // A plain window; a parent of null or the desktop makes it a top-level window.
  HWindow(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
          const Style& style = visible);
  ~HWindow() override;
  HWindow(const HWindow&) = delete;
  HWindow& operator=(const HWindow&) = delete;

  // A window object that exists and whose widget still exists (on the window thread). Any
  // pointer may be asked, even one of a window deleted long ago: only a live one is touched.
  static bool isValid(const void* window);
  // The window object of a widget (or of the nearest widget above it that has one).
  static HWindow* windowFor(const QWidget* widget);

  unsigned long id() const { return id_; }
  HWindow& setId(unsigned long id);
  HWindow* parent() const { return parent_; }
  // Moves the window into another parent (null or the desktop: a top-level window); it stays
  // shown or hidden as it was.
  HWindow& setParent(HWindow* parent);
  HWindow* owner() const { return owner_; }
  HWindow& setOwner(HWindow* owner);
  // The child windows that still exist, in creation order.
  std::vector<HWindow*> children() const;
  // The descendant with the id, depth first; null when none.
  HWindow* windowWithId(unsigned long id) const;

  virtual HWindow& show(bool show = true);
  HWindow& hide() { return show(false); }
  bool isVisible() const;
  bool isShowing() const;
  virtual HWindow& enable(bool enable = true);
  HWindow& disable() { return enable(false); }
  bool isEnabled() const;
  virtual HWindow& setFocus();
  bool hasFocus() const;
  bool isTabStop() const;
  bool isGroup() const;
  HWindow& enableTabStop(bool on = true);
  HWindow& enableGroup(bool on = true);

  virtual HWindow& setFont(const HFont& font);
  HFont font() const;
  HWindow& setForegroundColor(const HColor& color);
  HColor foregroundColor() const;
  HWindow& setBackgroundColor(const HColor& color);
  HColor backgroundColor() const;
  HWindow& resetForegroundColor();
  HWindow& resetBackgroundColor();
  // The wait pointer over this window while on.
  HWindow& setWaitPointer(bool on = true);
  bool isWaitPointer() const { return waitPointer_; }

  // Relative to the parent (the screen for top-level windows).
  HRectangle rect() const;
  virtual HWindow& moveSizeTo(const HRectangle& rect);
  HWindow& moveTo(const HPoint& position);
  HWindow& sizeTo(const HSize& size);
  HPoint position() const { return rect().topLeft(); }
  HSize size() const { return rect().size(); }
  // Brings the window in front of its siblings.
  HWindow& positionOnSiblings();
  // The size the layouts of canvases keep at least.
  HWindow& setMinimumSize(const HSize& size);
  HSize minimumSize() const;
  // Tells the canvas holding the window to lay out again; cleared when it has.
  HWindow& setLayoutChanged(bool changed = true);
  bool isLayoutChanged() const { return layoutChanged_; }

  HWindow& setHelpId(unsigned long helpId);
  unsigned long helpId() const { return helpId_; }

  // Queues the message for this window's handlers, from any thread. It is delivered on the window
  // thread, in the order of posting; a message for a window deleted meanwhile is dropped, and a
  // parameter that named a window deleted meanwhile arrives as 0.
  const HWindow& postEvent(unsigned long message, const HEventParameter& parameter1 = HEventParameter(),
                           const HEventParameter& parameter2 = HEventParameter()) const;
  // Asks the handlers now; true when one consumed the event.
  bool sendEvent(HEvent& event);
  // Runs the control's own processing of the event now; afterwards the event counts as handled.
  HWindow& defaultProcedure(HEvent& event);

  QWidget* widget() const { return widget_.data(); }
  virtual bool isFrameWindow() const { return false; }

  // Raises id with data while notification is on; what an observer throws is logged.
  void notify(HNotificationId id, const HEventData& data = HEventData());

  // Names a window for code that runs later (a signal, a posted call): get() is null once the
  // window object is gone.
  class KYT_EXPORT Guard {
  public:
    HWindow* get() const;

  private:
    friend class HWindow;
    const HWindow* window_ = nullptr;
    unsigned long long serial_ = 0;
  };
  Guard guard() const;

  // Offers the event to the window and then to its owners in turn, up to the first frame;
  // true when one consumed it. last is the last window asked.
  bool routeToOwners(HEvent& event, HWindow** last = nullptr);

protected:
  HWindow();
  // Takes the widget (made with parentWidgetFor(parent)) and sets everything up.
  void initialize(QWidget* widget, unsigned long id, HWindow* parent, HWindow* owner,
                  const HRectangle& rect, const Style& style);
  static QWidget* parentWidgetFor(HWindow* parent);
  // Where the widgets of children go.
  virtual QWidget* childArea() const;
  // A child was made with this window as its parent.
  virtual void childAdded(HWindow* child);
  virtual void childRemoved(HWindow* child);
  // The toolkit event reached the window; true stops the toolkit from processing it.
  virtual bool handleQtEvent(QObject* target, QEvent* event);
  // The window's own answer to a key no handler consumed; true consumes it.
  virtual bool processKey(HKeyboardEvent& event);
  // Moves the focus to the next (or previous) control of this window's group.
  bool walkGroup(bool forward);
  const Style& style() const { return style_; }
  // Destroys the widget (after the running event when one is being handled); the object stays.
  void releaseWidget();

private:
  friend class HHandler;
  friend class WindowBridge;
  void addHandler(HHandler* handler);
  void removeHandler(HHandler* handler);
  static bool dispatch(HWindow* window, HEvent& event);
  // Lets go of the widget and those of the children inside it, which go with it.
  void forgetWidgets();
  static bool isRegistered(const HWindow* window, unsigned long long serial);
  unsigned long long serial() const { return serial_; }

  QPointer<QWidget> widget_;
  QPointer<WindowBridge> bridge_;
  unsigned long id_ = 0;
  HWindow* parent_ = nullptr;
  HWindow* owner_ = nullptr;
  std::vector<HWindow*> children_;
  std::vector<HHandler*> handlers_;
  Style style_;
  unsigned long helpId_ = 0;
  unsigned long long serial_ = 0;
  std::optional<HColor> foreground_;
  std::optional<HColor> background_;
  bool waitPointer_ = false;
  bool layoutChanged_ = false;
};
