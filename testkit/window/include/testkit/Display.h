// Window tests on a real X server: the server and window manager a test program owns, the
// checks an operator's eyes make on every window, and input that goes through the X server.
//
// A program started with KYT_TEST_DISPLAY=xvfb runs its own Xvfb (on a display number the
// server picks) and openbox on it, on Qt's xcb platform; both end with the program, by their
// process ids when it ends and by the kernel when it is killed. Where they cannot be started,
// every test of the program skips with the reason. Without KYT_TEST_DISPLAY the program runs
// offscreen and the checks below are not made (pictures for KYT_SCREENSHOT_DIR still are).
#pragma once

#include <Qt>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <sys/types.h>

class QWidget;

namespace testkit::display {

// The X server and window manager of a test program (the window-test main makes one).
class Server {
public:
  Server() = default;
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Starts both and sets DISPLAY and QT_QPA_PLATFORM; false with the reason when they could
  // not be had.
  bool start(std::string& reason);
  pid_t serverPid() const { return xvfb_; }
  pid_t windowManagerPid() const { return wm_; }

private:
  void stop();
  pid_t xvfb_ = -1;
  pid_t wm_ = -1;
};

// Whether the program runs on the X server of its Server.
bool active();
// The Server of the window-test main, or null.
const Server* server();
void setServer(const Server* server);

// Each check returns what the operator would see wrong with the window (its top-level window),
// empty when it passes.
// The frame, title bar included as the window manager reports it, outside the screen's
// available geometry.
std::string frameOutsideScreen(QWidget& window);
// The geometry changing within the time without input, or the program's CPU time growing by
// 5 % of the time or more.
std::string unsteadyGeometry(QWidget& window, int milliseconds = 2000);
// Labels, buttons, group titles and menus that show a mnemonic marker ("~" or a lone "&"
// before a character), and texts cut where the widget's size hint would hold them.
std::string markersOrCutTexts(QWidget& window);

// Checks that hold on any platform, offscreen too:
// Two controls of the window, or two entries of one menu, that the same Alt+letter reaches (the
// menu bar's titles and the window's shown buttons, labels with a buddy, group titles and tabs
// are one level; each menu is one of its own).
std::string sharedMnemonics(QWidget& window);
// Shown, enabled widgets that take the focus and give a screen reader no name.
std::string unnamedFocusable(QWidget& window);
// Help panels that the window or one of its controls names and that the help window of its frame
// does not hold (a window without a help window names none that could be asked for).
std::string missingHelpPanels(QWidget& window);

// Every top-level window shown, moved or resized while the watch lives, checked on the display
// once it has settled (its frame, title bar included, unchanged for a while): a frame outside the
// screen's available geometry then is a fault. A window that only passes through a wrong place
// is not one; one that stays there, however briefly it is shown, is. Offscreen it sees nothing.
class FrameWatch {
public:
  FrameWatch();
  ~FrameWatch();
  FrameWatch(const FrameWatch&) = delete;
  FrameWatch& operator=(const FrameWatch&) = delete;
  // The faults found, once the windows still settling have settled or the time is up.
  std::string faults(int milliseconds = 3000);
  // How many times a settled window was checked.
  int checked() const;

private:
  struct Watcher;
  std::unique_ptr<Watcher> watcher_;
};

// Where the pictures of the running test go: KYT_DISPLAY_OUTPUT (or Testing/display of the
// build tree) and the test's full name below it.
std::string outputDir();
// The whole screen as the operator sees it, written as <outputDir>/<step>.png; the file's
// path, or empty when it could not be written.
std::string screenshot(const std::string& step);

// One step of a road: on the display every check above over the window as test failures and
// the screen's picture of the step; on any platform the checks of any platform, and the window
// alone, at its own size, as KYT_SCREENSHOT_DIR/<file> when that is set. file is the picture's name ("road-logon.png").
void checkStep(QWidget& window, const std::string& file);

// A step whose failures that hold one of the marks are faults known to the road and mended
// elsewhere: those are printed as known faults instead of failing the test, and a mark that no
// failure showed is printed too (its mark can go); every other failure of the step stands.
void withKnownFaults(std::initializer_list<const char*> marks, const std::function<void()>& step);

// A key with modifiers pressed and released on the window that has the focus: on the display
// through the X server (XTest), after the window of target is made the active one; offscreen
// on the focus widget of target's window. Empty, or what went wrong.
std::string pressKey(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A left click in the middle of the widget, through the X server on the display.
std::string click(QWidget& target);

} // namespace testkit::display
