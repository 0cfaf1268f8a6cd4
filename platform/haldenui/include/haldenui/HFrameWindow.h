// Frame windows: a top-level window with title, icon, client window and frame extensions, that
// can be shown modally and that closes through a posted close.
#pragma once

#include <haldenui/HResourceId.h>
#include <haldenui/HWindow.h>

#include <map>

class HMenu;
class QAction;
class QEventLoop;
class QKeyEvent;

// The system menu's commands as command handlers see them in systemCommand.
class KYT_EXPORT HSystemMenu {
public:
  static constexpr unsigned long idSize = 0xF000;
  static constexpr unsigned long idMove = 0xF010;
  static constexpr unsigned long idMinimize = 0xF020;
  static constexpr unsigned long idMaximize = 0xF030;
  static constexpr unsigned long idClose = 0xF060;
  static constexpr unsigned long idRestore = 0xF120;
};

// A key combination of a frame's accelerator table and the command it sends. A character key
// is a letter or digit (either case); a virtual key is one of the keyboard event's keys.
class KYT_EXPORT HAccelerator {
public:
  enum Modifier : unsigned { none = 0, shift = 1, ctrl = 2, alt = 4 };
  HAccelerator(unsigned long commandId, HKeyboardEvent::VirtualKey key, unsigned modifiers = none);
  HAccelerator(unsigned long commandId, char character, unsigned modifiers = none);
  unsigned long commandId() const { return commandId_; }
  bool isVirtual() const { return key_ != HKeyboardEvent::none; }
  HKeyboardEvent::VirtualKey virtualKey() const { return key_; }
  char character() const { return character_; }
  unsigned modifiers() const { return modifiers_; }
  bool hasSameKeys(const HAccelerator& other) const;

private:
  unsigned long commandId_;
  HKeyboardEvent::VirtualKey key_ = HKeyboardEvent::none;
  char character_ = 0;
  unsigned modifiers_;
};

class KYT_EXPORT HFrameWindow : public HWindow {
public:
  static constexpr HStyle titleBar{1ull << 8};
  static constexpr HStyle systemMenu{1ull << 9};
  static constexpr HStyle minimizeButton{1ull << 10};
  static constexpr HStyle maximizeButton{1ull << 11};
  static constexpr HStyle sizingBorder{1ull << 12};
  static constexpr HStyle dialogBorder{1ull << 13};
  static constexpr HStyle border{1ull << 14};
  static constexpr HStyle dialogBackground{1ull << 15};
  // Placed in the cascade of shell windows when no rectangle is given.
  static constexpr HStyle shellPosition{1ull << 16};
  static constexpr HStyle noMoveWithOwner{1ull << 17};
  static HStyle defaultStyle();

  static const HNotificationId closeId;

  enum Location { belowClient, aboveClient, leftOfClient, rightOfClient };
  // A line between an extension and the client, or none.
  enum Separator { noSeparator, lineSeparator };
  // The numeric codes the parts' extension connections pass: location 1 is above the client,
  // 7 below it; separator 0 is none, 1 a line. Other codes throw HInvalidParameter.
  static Location locationOfCode(unsigned long code);
  static Separator separatorOfCode(unsigned long code);

  HFrameWindow(unsigned long id, HWindow* parent = nullptr, HWindow* owner = nullptr,
               const HRectangle& rect = HRectangle(), const Style& style = defaultStyle(),
               const char* title = nullptr);
  // The title is the resource's text.
  HFrameWindow(const HResourceId& resource, HWindow* parent, HWindow* owner,
               const HRectangle& rect = HRectangle(), const Style& style = defaultStyle());
  ~HFrameWindow() override;

  // The next place of a cascade of shell windows on the desktop, with no size: a stored
  // rectangle of this default leaves the window its own.
  static HRectangle nextShellRect();

  HFrameWindow& setClient(HWindow* client);
  HWindow* client() const { return client_; }
  HFrameWindow& setTitle(const char* title);
  HString title() const;
  HFrameWindow& setIcon(const HIcon& icon);
  HFrameWindow& setIcon(const HResourceId& icon) { return setIcon(icon.icon()); }

  // Windows shown around the client inside the frame (information areas, status lines).
  HFrameWindow& addExtension(HWindow* extension, Location location, Separator separator = noSeparator);
  HFrameWindow& addExtension(HWindow* extension, unsigned long locationCode, unsigned long separatorCode) {
    return addExtension(extension, locationOfCode(locationCode), separatorOfCode(separatorCode));
  }
  HFrameWindow& removeExtension(HWindow* extension);
  bool isExtension(const HWindow* window) const;

  // Asked of the command handlers first (idMinimize, idMaximize, idRestore).
  HFrameWindow& minimize();
  HFrameWindow& maximize();
  HFrameWindow& restore();
  bool isMinimized() const;
  bool isMaximized() const;

  // Shows the frame and runs a nested message loop until dismiss or close; the owner is disabled
  // meanwhile. Returns the value given to dismiss (0 when the frame closed without one).
  unsigned long showModally();
  bool isModal() const { return modal_ != nullptr; }
  // Ends the modal loop with result and hides the frame.
  HFrameWindow& dismiss(unsigned long result);
  unsigned long result() const { return result_; }

  // Posts the frame's close: when it is delivered the close message goes to the handlers; unless
  // one consumes it, the frame raises closeId, ends its modal loop, hides and, by the settings
  // below, destroys its widget and deletes itself. A close asked for while one is pending is no
  // new close.
  HFrameWindow& close();
  bool isClosing() const { return closing_; }
  HFrameWindow& setDestroyOnClose(bool on = true);
  bool willDestroyOnClose() const { return destroyOnClose_; }
  // The frame object deletes itself once its widget is destroyed (after the running event).
  HFrameWindow& setAutoDeleteObject(bool on = true);
  bool isAutoDeleteObject() const { return autoDelete_; }
  // The one way a frame ends itself: it is its own owner, its close destroys the widget and the
  // object goes with it. Nobody else deletes such a frame; setAutoDeleteObject(false) hands it
  // to an owner again.
  HFrameWindow& deleteWhenClosed();

  // The accelerator table: a key of a combination already there replaces the earlier one. A key
  // of the table pressed anywhere in the frame is the command to the frame's handlers: the keys
  // are the shortcuts of the command's action (commandAction), which the toolkit matches.
  HFrameWindow& addAccelerator(const HAccelerator& accelerator);
  // Removes the accelerator of the same key combination (whatever its command).
  HFrameWindow& removeAccelerator(const HAccelerator& keys);
  HFrameWindow& removeAllAccelerators();
  const std::vector<HAccelerator>& accelerators() const { return accelerators_; }

  // The frame's one action of a command (the low 16 bits of the id), made on first asking; null
  // once the frame's widget is gone. It carries the command's keys of the table as its shortcuts
  // and is the command's entry in the frame's menu bar; triggered, the command goes out once: as
  // the menu entry's when the menu bar has it (see HMenu), else to the frame's handlers (source
  // accelerator) and, unconsumed, as commandId raised by the frame.
  QAction* commandAction(unsigned long command);

  HFrameWindow& addToWindowList();
  HFrameWindow& removeFromWindowList();
  bool isInWindowList() const { return inWindowList_; }

  // The window system asked to close the frame (title bar, close message): the system menu's
  // close command goes to the handlers; unless one consumes it, close.
  void closeRequested();

protected:
  QWidget* childArea() const override;
  bool handleQtEvent(QObject* target, QEvent* event) override;
  // Enter that no control took presses the frame's default push button, Escape its cancel one.
  bool processKey(HKeyboardEvent& event) override;

public:
  bool isFrameWindow() const override { return true; }
  // A frame disabled while a request runs keeps the control that had its focus, which has it
  // again once the frame is enabled; one given the focus passes it to that control.
  HWindow& enable(bool enable = true) override;
  HWindow& setFocus() override;
  // The control last given the focus while the frame was not the active window, while it still
  // is the frame's focus control: the one to have the focus once the frame is activated again,
  // which on this window system may come only after the control was chosen. Null for none.
  HWindow* focusGivenWhileInactive() const;

private:
  struct ModalRun;
  void build(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
             const Style& style, const char* title);
  void deliverClose();
  bool askSystemCommand(unsigned long command);
  void relayout();
  void destroyWidget();
  // The menu bar's entry of the command, which the action then stands for; null when the action
  // is taken by another entry already (or the frame has no widget).
  friend class HMenu;
  friend class HWindow;
  QAction* lendCommandAction(unsigned long item, HMenu* menu);
  void returnCommandAction(unsigned long item, const HMenu* menu);
  void runCommand(unsigned long command);
  void applyShortcuts();
  // The key press is a key of the table. A key the toolkit's shortcuts did not take (the frame is
  // not the active window, a letter left to the mnemonics, the command disabled) still never
  // reaches the control: its command runs when the frame and the action are enabled.
  bool isTableKey(const QKeyEvent& key) const;
  bool takeTableKey(const QKeyEvent& key);
  // The only place a frame deletes itself.
  void deleteSelf();

  HWindow* client_ = nullptr;
  struct Extension {
    HWindow* window;
    Location location;
    Separator separator;
  };
  std::vector<Extension> extensions_;
  std::vector<QPointer<QWidget>> lines_;  // the separator lines of the last layout
  std::vector<HAccelerator> accelerators_;
  struct CommandAction {
    QPointer<QAction> action;
    HMenu* menu = nullptr;  // the menu bar's (sub)menu whose entry the action is
    unsigned long item = 0;
  };
  std::map<unsigned long, CommandAction> commandActions_;
  ModalRun* modal_ = nullptr;
  unsigned long result_ = 0;
  bool closing_ = false;
  bool destroyOnClose_ = true;
  bool autoDelete_ = false;
  bool inWindowList_ = true;
  bool ownMinimize_ = false;
  QPointer<QWidget> focusWhileDisabled_;
  Guard focusGivenWhileInactive_;
  QPointer<QWidget> focusWidgetGivenWhileInactive_; // the control's focus proxy, if it has one
};
