// Help windows and the help request road.
//
// A help window belongs to one frame (its associated frame) and shows numbered panels of its
// help libraries. A library "x.hlp" is the panel catalogue x.msg, found the way text libraries
// are; each panel is one text of it.
//
// A help request (F1 anywhere in the frame, or a push button of the help style) goes:
//   1. the focused control's help id, when it has one;
//   2. else the frame's HHelpHandlers are offered subitemNotFound with the frame's id as topic
//      and the focused control's id as subtopic; one that returns true has dealt with it;
//   3. else the frame's own help id.
// Help on a highlighted menu item goes the same road with the item's help id, the item's id as
// subtopic and the event marked as a menu item's.
// Keys help (kind keys) asks the handlers' keysHelpId for the panel. A panel that cannot be
// shown goes to the handlers' handleError; unless one returns true, a message says so.
#pragma once

#include <haldenui/HEvent.h>
#include <haldenui/HHandler.h>
#include <haldenui/HStyle.h>
#include <haldenui/HWindow.h>
#include <loomkit/HStandardNotifier.h>

#include <memory>
#include <vector>

class HFrameWindow;
class HMenu;
class HMultiCellCanvas;
class HMultiLineEdit;
class HPushButton;

class KYT_EXPORT HHelpEvent : public HEvent {
public:
  enum Kind { subitemNotFound, keysHelp, error };
  static constexpr unsigned long helpMessage = 0x0053;

  HHelpEvent(Kind kind, HWindow* frame, unsigned long topic = 0, unsigned long subtopic = 0);
  Kind kind() const { return kind_; }
  // subitemNotFound: the frame's id and the focused control's id (0 when none), or the menu
  // item's id.
  unsigned long topicId() const { return parameter1().asUnsignedLong(); }
  unsigned long subtopicId() const { return parameter2().asUnsignedLong(); }
  bool isMenuItem() const { return menuItem_; }
  HHelpEvent& setMenuItem(bool on = true) { menuItem_ = on; return *this; }
  // keysHelp: the panel a handler names; error: the panel that could not be shown.
  unsigned long helpId() const { return helpId_; }
  HHelpEvent& setHelpId(unsigned long helpId) { helpId_ = helpId; return *this; }
  // error: what went wrong, as the message would say it.
  const HString& errorText() const { return errorText_; }
  HHelpEvent& setErrorText(const HString& text) { errorText_ = text; return *this; }

private:
  Kind kind_;
  unsigned long helpId_ = 0;
  HString errorText_;
  bool menuItem_ = false;
};

// The names handlers' events go by.
using HHelpSubitemNotFoundEvent = HHelpEvent;
using HHelpErrorEvent = HHelpEvent;

// Attach to the associated frame (handleEventsFor(frame)) to take part in its help requests.
class KYT_EXPORT HHelpHandler : public HHandler {
public:
  bool dispatchHandlerEvent(HEvent& event) override;
  // No help id was found for the focused control: true when the handler dealt with the request
  // (showed a panel itself); false lets the frame's help id be shown.
  virtual bool subitemNotFound(HHelpEvent& event);
  // Keys help asked for: set the panel with event.setHelpId (or as the event's result) and return
  // true.
  virtual bool keysHelpId(HHelpEvent& event);
  // A panel could not be shown: true means no message is shown.
  virtual bool handleError(HHelpEvent& event);
};

class KYT_EXPORT HHelpWindow : public HStandardNotifier {
public:
  enum Kind { general = 0, index = 1, keys = 3, helpOnHelp = 4 };

  // The style the client's start-up gives help windows; it selects no look of its own here, and
  // a style without a frame look (title bar, borders) gets the default one.
  static constexpr HStyle compatible{1ull << 20};
  // Class-wide default style of the help frame.
  static HStyle defaultStyle();
  static void setDefaultStyle(const HStyle& style);

  // libraries: names separated by blanks ("kytcli.hlp other.hlp"); each must be found, else
  // HInvalidRequest is thrown. The window is associated with frame (null: none yet).
  HHelpWindow(HFrameWindow* frame, const char* libraries, const char* title = nullptr,
              const HStyle& style = defaultStyle());
  ~HHelpWindow() override;
  HHelpWindow(const HHelpWindow&) = delete;
  HHelpWindow& operator=(const HHelpWindow&) = delete;

  // The help window associated with the window's frame (the window itself, or the first frame
  // up its parents); null when there is none. Any pointer may be asked.
  static HHelpWindow* helpWindowFor(const HWindow* window);
  static bool hasHelpWindow(const HWindow* window) { return helpWindowFor(window) != nullptr; }

  // A frame has at most one help window: associating takes it from any other.
  HHelpWindow& associate(HFrameWindow* frame);
  HHelpWindow& dissociate();
  HFrameWindow* associatedFrame() const;

  // Replaces the libraries; throws HInvalidRequest (and keeps the old ones) when one is missing.
  HHelpWindow& setLibraries(const char* libraries);
  // Adds libraries after the ones there; throws HInvalidRequest (and keeps the old ones) when
  // one is missing.
  HHelpWindow& addLibraries(const char* libraries);
  const std::vector<HString>& libraries() const { return libraries_; }
  HHelpWindow& setTitle(const char* title);
  HString title() const;

  // Whether one of the libraries holds the panel.
  bool hasPanel(unsigned long panelId) const {
    bool found = false;
    panelText(panelId, &found);
    return found;
  }
  // Shows the panel; an unknown one goes to the handlers' handleError. False when not shown.
  bool show(unsigned long panelId);
  // general: the associated frame's help id; index: panel 0 of the first library (its index);
  // keys: the panel keysHelpId names; helpOnHelp: how to use help.
  bool show(Kind kind);
  bool isShowing() const;
  HHelpWindow& hide();
  // The panel shown last (0 for help on help or none) and its text.
  unsigned long shownPanel() const { return shownPanel_; }
  HString shownText() const;

  // The help request of the window's frame, from the window that has the focus there.
  static bool requestHelp(HWindow* from);
  // The help request on a menu item (of a menu whose owner is in a frame with a help window).
  static bool requestMenuHelp(const HMenu& menu, unsigned long itemId);

private:
  // The road of a help request once the help id and subtopic are known.
  bool request(unsigned long helpId, unsigned long subtopic, bool menuItem);
  HString panelText(unsigned long panelId, bool* found) const;
  bool showText(unsigned long panelId, const HString& text);
  bool reportError(unsigned long panelId, const HString& text);

  class Closer;
  std::unique_ptr<HFrameWindow> frame_;
  std::unique_ptr<HMultiCellCanvas> canvas_;
  std::unique_ptr<HMultiLineEdit> text_;
  std::unique_ptr<HPushButton> close_;
  std::unique_ptr<Closer> closer_;
  std::vector<HString> libraries_;
  std::vector<std::string> paths_;
  HWindow::Guard associated_;
  unsigned long shownPanel_ = 0;
};
