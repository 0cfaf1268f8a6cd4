// Window tests on a real X server: the program's own Xvfb and openbox, the checks, the input.
#include <testkit/Display.h>

#include <testkit/WindowTest.h>

#include <haldenui/HHelpWindow.h>
#include <haldenui/HWindow.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testkit::display {

namespace {

// Borrowed, not owned: nothing here deletes it, so whoever set it has to keep the server alive or
// set null again.
const Server* theServer = nullptr;

// A child that the kernel asks to end with this process, whatever ends it; asked, not killed,
// so that the X server takes its lock file and socket with it.
pid_t spawn(const std::vector<std::string>& command, int keepFd = -1) {
  // Taken before the fork, so that the child can compare it with the parent it finds later.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  // The parent leaves here, with the child's id or with -1 when the fork failed. Everything below
  // runs in the child and ends in execvp or _exit, so the child never returns into the caller's
  // code.
  if (pid != 0)
    return pid;
  // The signal is sent only for a parent that dies after this call. Had it died between the fork
  // and here, the child would already have another parent, which is why getppid is compared right
  // after and not before.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent)
    _exit(127);
  // Standard error is left as it is, so the messages of the child still reach the test's output.
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    if (null > STDERR_FILENO)
      close(null);
  }
  // Descriptors inherited from the test program are closed, so that the child does not hold files
  // or pipes open for as long as it runs. keepFd is the one the child is told to write to; with
  // the default of -1 none from 3 to 1023 is spared.
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd)
      close(fd);
  std::vector<char*> argv;
  for (const std::string& word : command)
    argv.push_back(const_cast<char*>(word.c_str()));
  // execvp needs the null at the end. The pointers refer to the strings in command, which stay in
  // place until the program is replaced.
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // Walks the directories between the colons. For "/usr/bin:/bin", 13 characters long, the first
  // part ends at 8 and the next starts at 9; no further colon is found, so the end becomes 13, the
  // start 14, and the loop stops.
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string file = dirs.substr(start, end - start) + "/" + program;
    if (access(file.c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

// Whether the child has ended, leaving it to be reaped by the stop.
bool exited(pid_t pid) {
  // The structure is zeroed because waitid with WNOHANG also returns 0 while the child still runs;
  // si_pid then stays 0 and does not match. WNOWAIT keeps the ended child waitable.
  siginfo_t info{};
  return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// The 0 asks the server to create the atom if no client has named it yet, so a property can be
// asked for before the window manager has used its name. Without a reply the result is
// XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
  const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  free(reply);
  return a;
}

// The window manager is up once it frames a window: naming its check window on the root comes
// before it handles the windows mapped meanwhile, and one mapped then may stay unmapped.
bool windowManagerUp(const std::string& display, pid_t wm, int milliseconds) {
  // A connection of its own, as no Qt application needs to exist at this point. xcb_connect
  // returns an object even on failure, so it is tested for an error and disconnected either way.
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  bool up = false;
  if (!xcb_connection_has_error(c)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 10, 10, 50, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(c, probe);
    xcb_flush(c);
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    QElapsedTimer clock;
    clock.start();
    // Ends on the first of three: the probe is framed, the time is up, or the window manager's
    // process has ended. The last spares a wait of the full time for a manager that failed at
    // once.
    while (!up && clock.elapsed() < milliseconds && !exited(wm)) {
      xcb_get_property_reply_t* property = xcb_get_property_reply(
          c, xcb_get_property(c, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
      // The property holds four 32-bit numbers, one for each side, so a complete one is 16 bytes
      // long. A missing property has length 0.
      up = property && xcb_get_property_value_length(property) == 16;
      free(property);
      if (!up) {
        // A map request made before the manager took the root is lost: asked again.
        xcb_map_window(c, probe);
        xcb_flush(c);
        usleep(50 * 1000);
      }
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
  }
  xcb_disconnect(c);
  return up;
}

// Null without an application and also when Qt runs on a platform other than X11; the callers take
// null to mean that there is no display to ask. The connection is Qt's and must not be closed
// here.
xcb_connection_t* connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The frame of the top-level window on the root as the window manager reports it; empty when
// the window is not mapped or the manager has not framed it.
QRect frameOf(QWidget& top, std::string* why = nullptr) {
  xcb_connection_t* c = connection();
  if (!c) {
    if (why)
      *why = "no X connection";
    return {};
  }
  // winId creates the native window if the widget has none yet.
  const xcb_window_t window = static_cast<xcb_window_t>(top.winId());
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  // The window's own corner 0,0 is translated to the root, because the window manager may have put
  // the window inside a frame window, and its geometry would then be relative to that.
  xcb_translate_coordinates_reply_t* origin =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
  xcb_get_property_reply_t* extents = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
  QRect frame;
  if (!geometry || !origin) {
    if (why)
      *why = "the X server does not know the window";
  } else if (!extents || xcb_get_property_value_length(extents) != 16) {
    if (why)
      *why = "the window manager reports no frame for the window";
  } else {
    // The order in the property is left, right, top, bottom. With the contents at 110,130 sized
    // 400x300 and extents 1, 1, 20, 5 the frame is 109,110 sized 402x325.
    const auto* e = static_cast<const uint32_t*>(xcb_get_property_value(extents));
    const int left = int(e[0]), right = int(e[1]), topBar = int(e[2]), bottom = int(e[3]);
    frame = QRect(origin->dst_x - left, origin->dst_y - topBar, geometry->width + left + right,
                  geometry->height + topBar + bottom);
  }
  free(geometry);
  free(origin);
  free(extents);
  return frame;
}

// Lets the X server and the toolkit hand over what is on its way: a round trip, then the events.
void settle(int milliseconds = 50) {
  // The reply itself is of no interest. The server answers requests in order, so once it is here
  // the server has dealt with what was sent before on this connection. Without a connection only
  // the events are run.
  if (xcb_connection_t* c = connection())
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  QTest::qWait(milliseconds);
  processPending();
}

// A window shown and framed by the window manager, within the time.
bool framed(QWidget& top, int milliseconds = 3000) {
  // Being visible to Qt is not enough: the window must also be exposed by the X server and have a
  // frame reported by the manager. The wait runs the event loop, as the exposure arrives as an
  // event.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) {
    if (top.isVisible() && top.windowHandle() && top.windowHandle()->isExposed() && !frameOf(top).isNull())
      return true;
    settle(20);
  }
  return false;
}

// Position, then size: a rectangle at 10,20 of 300 by 200 reads "10,20 300x200".
std::string describe(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// CPU time of the whole process with all its threads, not the time of day; only the difference of
// two readings is of use.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// What a widget shows of a text that the toolkit takes mnemonics from: "&&" is "&", "&x" is x.
QString shownMnemonicText(const QString& text) {
  // "&Save && exit" gives "Save & exit". An "&" at the very end has nothing to mark and is kept.
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      shown += text[i] == '&' ? QChar('&') : text[i];
    } else {
      shown += text[i];
    }
  }
  return shown;
}

// A marker left in the shown text: "~" or "&" right before a letter or digit.
bool showsMarker(const QString& shown) {
  // "~File" is a marker, "a ~ b" is not, as a space follows. The last character is not tested,
  // having none after it.
  for (qsizetype i = 0; i + 1 < shown.size(); ++i)
    if ((shown[i] == '~' || shown[i] == '&') && shown[i + 1].isLetterOrNumber())
      return true;
  return false;
}

std::string quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

// Goes down into submenus, adding each entry's text to where, so that a fault names the path to
// it. Invisible entries are looked at as well.
void checkMenu(const QList<QAction*>& actions, const std::string& where, std::vector<std::string>& faults) {
  for (QAction* action : actions) {
    if (action->isSeparator())
      continue;
    // The part after a tab is the shortcut shown at the right of the entry and is not examined.
    const QString text = action->text().section('\t', 0, 0);
    if (showsMarker(shownMnemonicText(text)))
      faults.push_back(where + " entry " + quoted(text) + " shows a mnemonic marker");
    if (QMenu* sub = action->menu())
      checkMenu(sub->actions(), where + " " + quoted(text), faults);
  }
}

// The letter that Alt reaches a text by ("&x"), upper-cased; null when it has none.
QChar mnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&')
      continue;
    // Both characters of "&&" are passed over, or the second would be taken as the start of a
    // marker. "Save && E&xit" gives X.
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return text[i + 1].toUpper();
  }
  return QChar();
}

// Keeps who holds each letter of one level; a second holder is a fault.
struct MnemonicLevel {
  std::string where;
  std::map<QChar, std::string> holders;
  // The null letter of a text without a mnemonic is left out, as all such texts would otherwise
  // collide.
  void add(const QString& text, const std::string& holder, std::vector<std::string>& faults) {
    const QChar letter = mnemonicOf(text);
    if (letter.isNull() || letter.isSpace())
      return;
    // emplace leaves an existing holder in place, so a third text with the same letter is again
    // reported against the first.
    auto [at, fresh] = holders.emplace(letter, holder);
    if (!fresh)
      faults.push_back(where + "Alt+" + QString(letter).toStdString() + " is both " + at->second + " and " + holder);
  }
};

void checkMenuMnemonics(QMenu& menu, const std::string& where, std::vector<std::string>& faults) {
  // The entries as the operator sees them: a menu drops and adds entries as it opens.
  QMetaObject::invokeMethod(&menu, "aboutToShow", Qt::DirectConnection);
  // Each menu has a level of its own: the same letter in a menu and in its submenu is no fault,
  // twice in one menu is.
  MnemonicLevel level{where + ": ", {}};
  for (QAction* action : menu.actions()) {
    if (action->isSeparator() || !action->isVisible())
      continue;
    const QString text = action->text().section('\t', 0, 0);
    level.add(text, "the entry \"" + text.toStdString() + "\"", faults);
    if (QMenu* sub = action->menu())
      checkMenuMnemonics(*sub, where + " \"" + text.toStdString() + "\"", faults);
  }
}

// No faults give an empty string, which the checks below return to mean that all is well. Two
// faults "a" and "b" give "a; b".
std::string joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& fault : faults)
    all += (all.empty() ? "" : "; ") + fault;
  return all;
}

// A slash would make a directory of part of the name; the names of parameterised tests contain
// them.
std::string sanitizedName(std::string name) {
  for (char& ch : name)
    if (ch == '/' || ch == ' ')
      ch = '_';
  return name;
}

// xdotool's name of a key, empty for one it has no name for here.
std::string keyName(Qt::Key key) {
  // Relies on the key codes of the letters being consecutive: Key_C is 2 past Key_A and gives "c".
  // The name is lower case because Shift is added by the caller as a modifier.
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return std::string(1, char('a' + (key - Qt::Key_A)));
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return std::string(1, char('0' + (key - Qt::Key_0)));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
    return "F" + std::to_string(key - Qt::Key_F1 + 1);
  switch (key) {
  case Qt::Key_Return: return "Return";
  case Qt::Key_Enter: return "KP_Enter";
  case Qt::Key_Escape: return "Escape";
  case Qt::Key_Tab: return "Tab";
  case Qt::Key_Backtab: return "ISO_Left_Tab";
  case Qt::Key_Space: return "space";
  case Qt::Key_Backspace: return "BackSpace";
  case Qt::Key_Delete: return "Delete";
  case Qt::Key_Home: return "Home";
  case Qt::Key_End: return "End";
  case Qt::Key_Up: return "Up";
  case Qt::Key_Down: return "Down";
  case Qt::Key_Left: return "Left";
  case Qt::Key_Right: return "Right";
  case Qt::Key_PageUp: return "Prior";
  case Qt::Key_PageDown: return "Next";
  default: return "";
  }
}

// Where the pointer is on the screen, as the X server has it.
QPoint pointerAt() {
  xcb_connection_t* c = connection();
  // -1,-1 stands for an unknown position; it lies off the screen, so it matches no place to click
  // on it.
  if (!c)
    return QPoint(-1, -1);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
  const QPoint at = pointer ? QPoint(pointer->root_x, pointer->root_y) : QPoint(-1, -1);
  free(pointer);
  return at;
}

// Runs xdotool with the words and waits for it and for the events it made.
std::string xdotool(const QStringList& words) {
  QProcess process;
  process.start("xdotool", words);
  // Not being started, running past 10 s, crashing and a non-zero exit code all count as failure,
  // and the text returned holds what xdotool wrote to standard error. An empty string means
  // success.
  if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return "xdotool " + words.join(' ').toStdString() + " failed: " +
           process.readAllStandardError().trimmed().toStdString();
  // The exit of xdotool only means that the input was sent; the application has yet to receive and
  // handle it.
  settle(100);
  return "";
}

// The window of target made the active one, as the window manager gives it.
std::string activate(QWidget& target) {
  QWidget* top = target.window();
  if (!framed(*top))
    return "the window is not shown";
  // Already active: nothing is asked for, so the stacking of the windows is left alone.
  if (QGuiApplication::focusWindow() == top->windowHandle())
    return "";
  // Asked again now and then: a request that came while a box of the window was still going
  // away may be dropped by the window manager, and a loaded machine answers late.
  QElapsedTimer clock;
  clock.start();
  // Set one second back so that the first pass asks at once: 0 - (-1000) is 1000. After that a
  // request goes out about once a second, while the focus is looked at on each pass.
  qint64 asked = -1000;
  while (clock.elapsed() < 10000) {
    if (clock.elapsed() - asked >= 1000) {
      top->raise();
      top->activateWindow();
      asked = clock.elapsed();
    }
    if (QGuiApplication::focusWindow() == top->windowHandle())
      return "";
    settle(20);
  }
  return "the window manager did not make the window the active one";
}

} // namespace

// stop may have run before, as it does after a failed start; it then finds no processes left.
Server::~Server() { stop(); }

// Sets DISPLAY, and on success QT_QPA_PLATFORM, in this process. Qt reads them when the
// application object is created, so this has to run before that. On failure reason says why, and
// processes already started are stopped.
bool Server::start(std::string& reason) {
  if (!onPath("Xvfb")) {
    reason = "no X server can be started here: Xvfb is not installed";
    return false;
  }
  if (!onPath("openbox")) {
    reason = "no window manager can be started here: openbox is not installed";
    return false;
  }
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    reason = std::string("no pipe for Xvfb: ") + strerror(errno);
    return false;
  }
  // With -displayfd the server picks a free display number itself and writes it to the pipe, so
  // several test programs can run at once. With -noreset it does not start afresh when its last
  // client disconnects.
  xvfb_ = spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1600x1000x24", "-nolisten",
                 "tcp", "-noreset"},
                pipeFds[1]);
  // Only the child may hold the writing end. If Xvfb ends early, the read below then sees the end
  // of the pipe and does not wait out the 15 s.
  close(pipeFds[1]);
  // The server writes its display number once it takes connections.
  std::string number;
  pollfd wait{pipeFds[0], POLLIN, 0};
  QElapsedTimer clock;
  clock.start();
  // The number may arrive in pieces, so it counts as complete only with its newline. Each poll
  // waits at most 200 ms, which keeps the time limit in force while nothing comes.
  while (number.find('\n') == std::string::npos && clock.elapsed() < 15000) {
    if (poll(&wait, 1, 200) > 0) {
      char buffer[32];
      const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
      if (got <= 0)
        break;
      number.append(buffer, std::size_t(got));
    }
  }
  close(pipeFds[0]);
  // A failed fork also ends up here: with the writing end closed nobody can write, and the loop
  // above ends without a newline.
  if (number.find('\n') == std::string::npos || xvfb_ < 0) {
    reason = "Xvfb did not start (it named no display within 15 s)";
    stop();
    return false;
  }
  // "99" and a newline from the pipe become ":99". The variable is set before openbox is spawned,
  // which inherits it.
  const std::string display = ":" + number.substr(0, number.find('\n'));
  setenv("DISPLAY", display.c_str(), 1);
  // The window manager's own settings, not the user's.
  const std::string config = "/nonexistent-kyt-openbox-config";
  const char* home = std::getenv("XDG_CONFIG_HOME");
  // Kept as a copy, because the pointer from getenv may no longer hold the old value after setenv.
  // The variable is changed only around the spawn, as the child takes its environment at the fork,
  // and one that was unset is unset again.
  const std::string keptHome = home ? home : "";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  wm_ = spawn({"openbox", "--sm-disable"});
  if (home)
    setenv("XDG_CONFIG_HOME", keptHome.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  if (wm_ < 0 || !windowManagerUp(display, wm_, 15000)) {
    reason = "openbox did not start on the X server " + display;
    stop();
    return false;
  }
  // Done last, so that a failed start does not direct Qt to the X platform.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  return true;
}

// The window manager goes first, while its X server still runs. Each id is set to -1 afterwards,
// so a second call does nothing and no signal goes to an id that may since belong to another
// process.
void Server::stop() {
  for (pid_t* pid : {&wm_, &xvfb_}) {
    if (*pid <= 0)
      continue;
    kill(*pid, SIGTERM);
    int status = 0;
    // Gives the process up to 100 times 20 ms, about 2 s, to end by itself and reaps it when it
    // does.
    for (int i = 0; i < 100 && waitpid(*pid, &status, WNOHANG) == 0; ++i)
      usleep(20 * 1000);
    // 0 means still running. A process reaped in the loop above gives -1 here, so it is not sent
    // SIGKILL.
    if (waitpid(*pid, &status, WNOHANG) == 0) {
      kill(*pid, SIGKILL);
      waitpid(*pid, &status, 0);
    }
    *pid = -1;
  }
}

// Both are needed: the platform in use must be xcb and its connection available. Where this is
// false, the key and click functions below send their events through QTest.
bool active() { return QGuiApplication::platformName() == "xcb" && connection() != nullptr; }
const Server* server() { return theServer; }
void setServer(const Server* s) { theServer = s; }

// The whole frame has to fit, not just the contents. On a screen of 1600x1000 a frame at 1300,100
// sized 400x300 is reported, as it reaches to 1700.
std::string frameOutsideScreen(QWidget& window) {
  QWidget& top = *window.window();
  if (!framed(top))
    return "the window was not shown and framed within 3 s";
  // Asked for because the frame can be lost again after the wait; the reason is then returned as
  // the fault.
  std::string why;
  const QRect frame = frameOf(top, &why);
  if (frame.isNull())
    return why;
  QScreen* screen = top.screen() ? top.screen() : QGuiApplication::primaryScreen();
  const QRect available = screen->availableGeometry();
  if (available.contains(frame))
    return "";
  return "the frame " + describe(frame) + " lies outside the screen's available " + describe(available);
}

// Watches for the full time even after a movement, because the CPU time is judged over the same
// span. Only the first movement is reported.
std::string unsteadyGeometry(QWidget& window, int milliseconds) {
  QWidget& top = *window.window();
  if (!framed(top))
    return "the window was not shown and framed within 3 s";
  // Lets the events of showing the window run out, so that they count neither as movement nor as
  // CPU time.
  settle();
  const QRect first = frameOf(top);
  const QRect firstClient = top.geometry();
  std::string moved;
  const double cpuBefore = cpuSeconds();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) {
    QTest::qWait(50);
    if (!moved.empty())
      continue;
    const QRect now = frameOf(top);
    // The contents are compared too: they can change inside a frame that stays the same. If the
    // frame has gone, the message gives the contents' geometry in its place.
    if (now != first || top.geometry() != firstClient)
      moved = "the frame went from " + describe(first) + " to " + describe(now.isNull() ? top.geometry() : now) +
              " within " + std::to_string(clock.elapsed()) + " ms without input";
  }
  const double used = cpuSeconds() - cpuBefore;
  const double elapsed = double(clock.elapsed()) / 1000.0;
  std::vector<std::string> faults;
  if (!moved.empty())
    faults.push_back(moved);
  // The limit is 5 % of the time passed: in 1000 ms, 50 ms of CPU time is already a fault. The
  // queries made by this loop are part of the time used.
  if (used >= 0.05 * elapsed)
    faults.push_back("the client used " + std::to_string(int(used * 1000)) + " ms of CPU time in " +
                     std::to_string(int(elapsed * 1000)) + " ms without input");
  return joined(faults);
}

std::string markersOrCutTexts(QWidget& window) {
  QWidget& top = *window.window();
  std::vector<std::string> faults;
  QList<QWidget*> widgets = top.findChildren<QWidget*>();
  // findChildren does not return the window itself, which may be a widget with a text of its own.
  widgets.prepend(&top);
  for (QWidget* w : widgets) {
    if (!w->isVisible())
      continue;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      const QString text = label->text();
      if (text.isEmpty())
        continue;
      // With AutoText the label decides by the text whether it is rich, so the same test is made
      // here.
      const bool rich = label->textFormat() == Qt::RichText ||
                        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
      // A label without a buddy shows its text as it is.
      const QString shown = rich || !label->buddy() ? text : shownMnemonicText(text);
      // In rich text "&" may begin an entity such as "&amp;", so only "~" is looked for there,
      // wherever it stands.
      if (rich ? text.contains('~') : showsMarker(shown))
        faults.push_back("the label " + quoted(text) + " shows a mnemonic marker");
      const QSize hint = label->sizeHint();
      // A wrapping label is judged by the height it needs at its present width, as its size hint
      // may assume another width. Any other label needs the hint in both directions.
      if (label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                            : label->width() < hint.width() || label->height() < hint.height())
        faults.push_back("the label " + quoted(text) + " is cut: " + std::to_string(label->width()) + "x" +
                         std::to_string(label->height()) + " where it needs " + std::to_string(hint.width()) + "x" +
                         std::to_string(hint.height()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      const QString text = button->text();
      if (text.isEmpty())
        continue;
      const QString shown = shownMnemonicText(text);
      if (showsMarker(shown))
        faults.push_back("the button " + quoted(text) + " shows a mnemonic marker");
      // The text's own room: inside a push button's frame, beside a check or radio button's
      // indicator, under or beside a tool button's icon.
      const QFontMetrics metrics = button->fontMetrics();
      const int advance = metrics.horizontalAdvance(shown);
      // The frame is counted on both sides. With a text of 60 pixels and a frame width of 2, a
      // plain push button needs 64.
      const int frame = 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
      int needed = advance + frame;
      if (auto* tool = qobject_cast<QToolButton*>(button)) {
        const int icon = tool->icon().isNull() ? 0 : tool->iconSize().width();
        // A button that shows its icon alone has no text that could be cut. Without an icon it is
        // still measured.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && icon)
          continue;
        // With the text under the icon the wider of the two decides; side by side they add up,
        // with 4 pixels between. For a text of 40 and an icon of 24 that is 40 or 68, plus the
        // frame.
        needed = (tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon ? qMax(advance, icon)
                  : tool->toolButtonStyle() == Qt::ToolButtonTextOnly    ? advance
                                                                         : advance + icon + 4) +
                 frame;
      } else if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        // Limited by the button's own size hint, so that the sum of indicator, spacing and text
        // never demands more than the style itself asks for.
        needed = qMin(advance + button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                          button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button),
                      button->sizeHint().width());
      } else if (!button->icon().isNull()) {
        needed += button->iconSize().width() + 4;
      }
      if (button->width() < needed || button->height() < metrics.height())
        faults.push_back("the button " + quoted(text) + " is cut: " + std::to_string(button->width()) + "x" +
                         std::to_string(button->height()) + " where its text needs " + std::to_string(needed) + "x" +
                         std::to_string(metrics.height()));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      if (showsMarker(shownMnemonicText(group->title())))
        faults.push_back("the group " + quoted(group->title()) + " shows a mnemonic marker");
    } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
      // Walks the entries whether or not their menus are open, so a menu need not be shown to be
      // examined.
      checkMenu(bar->actions(), "the menu bar", faults);
    } else if (auto* menu = qobject_cast<QMenu*>(w)) {
      checkMenu(menu->actions(), "the menu " + quoted(menu->title()), faults);
    }
  }
  return joined(faults);
}

// Entries of the menu bar, buttons, labels, group titles and tabs share one level, since Alt with
// a letter reaches all of them from the window. The first holder of a letter is kept and each
// later one is reported.
std::string sharedMnemonics(QWidget& window) {
  QWidget& top = *window.window();
  std::vector<std::string> faults;
  MnemonicLevel level{"in the window: ", {}};
  QList<QWidget*> widgets = top.findChildren<QWidget*>();
  widgets.prepend(&top);
  for (QWidget* w : widgets) {
    // Menus are levels of their own; a hidden control (another notebook page) takes no key.
    if (auto* bar = qobject_cast<QMenuBar*>(w)) {
      if (!bar->isVisible())
        continue;
      for (QAction* action : bar->actions()) {
        if (action->isSeparator() || !action->isVisible())
          continue;
        level.add(action->text(), "the menu \"" + action->text().toStdString() + "\"", faults);
        if (QMenu* menu = action->menu())
          checkMenuMnemonics(*menu, "the menu \"" + action->text().toStdString() + "\"", faults);
      }
      continue;
    }
    if (qobject_cast<QMenu*>(w) || !w->isVisible())
      continue;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      // A disabled button does not count as a holder, so the same letter on an enabled one is no
      // fault.
      if (button->isEnabled())
        level.add(button->text(), "the button \"" + button->text().toStdString() + "\"", faults);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      // Only a label with a buddy passes the key on; without one its "&" is plain text.
      if (label->buddy() && label->textFormat() != Qt::RichText)
        level.add(label->text(), "the label \"" + label->text().toStdString() + "\"", faults);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      level.add(group->title(), "the group \"" + group->title().toStdString() + "\"", faults);
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < tabs->count(); ++i)
        level.add(tabs->tabText(i), "the tab \"" + tabs->tabText(i).toStdString() + "\"", faults);
    }
  }
  return joined(faults);
}

std::string unnamedFocusable(QWidget& window) {
  QWidget& top = *window.window();
  std::vector<std::string> faults;
  for (QWidget* w : top.findChildren<QWidget*>()) {
    // A widget with a focus proxy hands the focus to another widget, which is examined in its own
    // right.
    if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus || w->focusProxy())
      continue;
    // The parts of a composite control (a spin box's or combination box's entry) go by its name.
    bool part = false;
    // The climb stops below the window, and any spin box or combination box on the way makes the
    // widget a part of it, however deep it lies.
    for (QWidget* up = w->parentWidget(); up && up != &top; up = up->parentWidget())
      if (qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QComboBox*>(up))
        part = true;
    if (part)
      continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
    if (accessible && !accessible->text(QAccessible::Name).trimmed().isEmpty())
      continue;
    // The class name identifies the widget, with the object name added where there is one, as
    // there is no accessible name to report.
    std::string what = w->metaObject()->className();
    if (!w->objectName().isEmpty())
      what += " \"" + w->objectName().toStdString() + "\"";
    faults.push_back("the " + what + " takes the focus and has no accessible name");
  }
  return joined(faults);
}

std::string missingHelpPanels(QWidget& window) {
  QWidget& top = *window.window();
  std::vector<std::string> faults;
  std::set<unsigned long> named;
  QList<QWidget*> widgets = top.findChildren<QWidget*>();
  widgets.prepend(&top);
  for (QWidget* w : widgets) {
    HWindow* part = HWindow::windowFor(w);
    // Only the widget that the part itself names as its own is examined, so that others leading to
    // the same part are skipped. A help id of 0 means none is set.
    if (!part || part->widget() != w || part->helpId() == 0)
      continue;
    HHelpWindow* help = HHelpWindow::helpWindowFor(part);
    // The insertion stands last so that only ids without a panel are noted. If three controls name
    // the same missing panel, the first is reported and the other two find the id already there.
    if (!help || help->hasPanel(part->helpId()) || !named.insert(part->helpId()).second)
      continue;
    std::string what = w->metaObject()->className();
    if (!w->objectName().isEmpty())
      what += " \"" + w->objectName().toStdString() + "\"";
    faults.push_back("the " + what + " names help panel " + std::to_string(part->helpId()) +
                     ", which its help libraries do not hold");
  }
  return joined(faults);
}

// Follows windows from their events to a settled frame. The filter puts a window on the list when
// it is shown, moved or resized; the timer looks at the list every 50 ms and takes a window off
// once it has been checked or is gone.
struct FrameWatch::Watcher : QObject {
  struct Pending {
    // Becomes null when the window is deleted, so a window destroyed while waiting is noticed and
    // dropped.
    QPointer<QWidget> window;
    QRect frame;
    QElapsedTimer steady;
  };
  std::vector<Pending> pending;
  std::vector<std::string> found;
  // Counts checks, not windows: a window that moves after it was checked goes on the list and is
  // counted again.
  int checks = 0;
  QTimer poll;

  Watcher() {
    // Without the X display nothing is installed, so the list stays empty and no fault is found.
    if (!active()) return;
    // Installed on the application, the filter sees the events of every widget, including windows
    // made later.
    qApp->installEventFilter(this);
    QObject::connect(&poll, &QTimer::timeout, this, [this] { look(); });
    poll.start(50);
  }
  ~Watcher() override {
    // The application may already be gone when the watcher is destroyed.
    if (qApp) qApp->removeEventFilter(this);
  }
  // Popup menus, tool tips and splash screens have other types and are left out: waiting for a
  // frame they do not get would keep them on the list while they are shown.
  static bool framedKind(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
  }
  // Always returns false, so that the events go on to their receivers unchanged.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow() || !framedKind(w) || w->testAttribute(Qt::WA_DontShowOnScreen))
      return false;
    for (Pending& p : pending)
      if (p.window == w) {
        // Already on the list: only its waiting time starts again, so a window is listed once at a
        // time.
        p.steady.restart();
        return false;
      }
    // The empty frame differs from any real one, so the first look that finds a frame records it
    // and starts the time from there.
    pending.push_back({w, QRect(), {}});
    pending.back().steady.start();
    return false;
  }
  // A window settles once the window manager's frame of it has stayed where it is for 400 ms.
  void look() {
    for (auto at = pending.begin(); at != pending.end();) {
      QWidget* w = at->window;
      if (!w || !w->isVisible()) {
        at = pending.erase(at);
        continue;
      }
      const QRect frame = frameOf(*w);
      // A window not framed yet restarts its time as well, so the 400 ms count only from a frame
      // that is there and unchanged.
      if (frame.isNull() || frame != at->frame) {
        at->frame = frame;
        at->steady.restart();
        ++at;
        continue;
      }
      if (at->steady.elapsed() < 400) {
        ++at;
        continue;
      }
      ++checks;
      QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
      const QRect available = screen->availableGeometry();
      if (!available.contains(frame)) {
        std::string what = w->windowTitle().toStdString();
        what = what.empty() ? std::string(w->metaObject()->className()) : "\"" + what + "\"";
        found.push_back("the window " + what + " settled with its frame " + describe(frame) +
                        " outside the screen's available " + describe(available));
      }
      // erase gives the next entry, so the iterator is not advanced here; the branches that keep
      // an entry advance it themselves.
      at = pending.erase(at);
    }
  }
};

FrameWatch::FrameWatch() : watcher_(std::make_unique<Watcher>()) {}
FrameWatch::~FrameWatch() = default;

std::string FrameWatch::faults(int milliseconds) {
  QElapsedTimer clock;
  // The waiting runs the event loop, and with it the timer that empties the list. Windows still
  // unsettled when the time is up are not judged. What was found is kept, so a later call returns
  // it again.
  clock.start();
  while (!watcher_->pending.empty() && clock.elapsed() < milliseconds) settle(50);
  return joined(watcher_->found);
}

int FrameWatch::checked() const { return watcher_->checks; }

// An empty variable counts as unset. Inside a running test a directory named after suite and test
// is added, so equal step names in two tests do not overwrite each other's pictures.
std::string outputDir() {
  std::string dir;
  if (const char* out = std::getenv("KYT_DISPLAY_OUTPUT"); out && *out)
    dir = out;
  else if (const char* build = std::getenv("KYT_TEST_BUILD_DIR"); build && *build)
    dir = std::string(build) + "/Testing/display";
  else
    dir = "Testing/display";
  if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info())
    dir += "/" + sanitizedName(std::string(test->test_suite_name()) + "." + test->name());
  return dir;
}

std::string screenshot(const std::string& step) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen)
    return "";
  // Lets pending painting reach the X server before the screen is read.
  settle();
  const std::string dir = outputDir();
  std::error_code error;
  // The error is not examined here: without the directory the save below fails, and the empty
  // result tells the caller.
  std::filesystem::create_directories(dir, error);
  const std::string file = dir + "/" + sanitizedName(step) + ".png";
  // Window 0 is the whole screen, so other windows and the frames are in the picture.
  return screen->grabWindow(0).save(QString::fromStdString(file)) ? file : "";
}

// Uses EXPECT throughout, so one fault does not hide the next. The first three checks need only
// the widgets; those of frame, steadiness and cut texts, like the picture of the screen, need the
// X display.
void checkStep(QWidget& window, const std::string& file) {
  QWidget& top = *window.window();
  // "main.png" gives the step "main"; a name without the ending is used whole.
  const std::string step = file.substr(0, file.rfind(".png"));
  EXPECT_EQ(sharedMnemonics(top), "") << step;
  EXPECT_EQ(unnamedFocusable(top), "") << step;
  EXPECT_EQ(missingHelpPanels(top), "") << step;
  if (active()) {
    EXPECT_EQ(frameOutsideScreen(top), "") << step;
    EXPECT_EQ(unsteadyGeometry(top), "") << step;
    EXPECT_EQ(markersOrCutTexts(top), "") << step;
    EXPECT_NE(screenshot(step), "") << step << ": no screenshot";
  }
  const char* dir = std::getenv("KYT_SCREENSHOT_DIR");
  if (!dir || !*dir)
    return;
  std::filesystem::create_directories(dir);
  processPending();
  const std::string path = (std::filesystem::path(dir) / file).string();
  // On the display the window as the X server shows it, else as it paints itself.
  QPixmap picture;
  if (active() && top.screen())
    picture = top.screen()->grabWindow(top.winId());
  // Also taken when grabbing from the screen gave nothing.
  if (picture.isNull())
    picture = top.grab();
  EXPECT_TRUE(picture.save(QString::fromStdString(path))) << path;
}

// Runs the step with its failures held back, then sorts them: one whose message contains a mark is
// printed as known, any other is reported again at its own file and line.
void withKnownFaults(std::initializer_list<const char*> marks, const std::function<void()>& step) {
  testing::TestPartResultArray results;
  {
    // Limited to the current thread: a failure in another thread is reported directly. The block
    // ends before the sorting, because a failure reported while this object lives would land in
    // results again.
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    step();
  }
  std::vector<bool> seen(marks.size(), false);
  for (int i = 0; i < results.size(); ++i) {
    const testing::TestPartResult& result = results.GetTestPartResult(i);
    const std::string text = result.message();
    bool known = false;
    std::size_t m = 0;
    for (const char* mark : marks) {
      // The first mark that matches takes the failure, so with overlapping marks a later one is
      // not counted as seen by it.
      if (result.failed() && text.find(mark) != std::string::npos) {
        known = seen[m] = true;
        break;
      }
      ++m;
    }
    if (known)
      std::printf("known fault (%s:%d): %s\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                  text.c_str());
    else if (result.failed())
      ADD_FAILURE_AT(result.file_name() ? result.file_name() : "?", result.line_number()) << text;
  }
  std::size_t m = 0;
  for (const char* mark : marks)
    if (!seen[m++])
      std::printf("known fault \"%s\" did not show: its mark can go\n", mark);
  std::fflush(stdout);
}

std::string pressKey(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if (!active()) {
    // Without the X display the key goes straight to the widget that has the window's focus, or to
    // target if none has. On the display target only selects the window; its focus decides who
    // gets the key.
    QWidget* focus = target.window()->focusWidget();
    QTest::keyClick(focus ? focus : &target, key, modifiers);
    processPending();
    return "";
  }
  const std::string name = keyName(key);
  if (name.empty())
    return "no X name for the key " + std::to_string(int(key));
  if (std::string failure = activate(target); !failure.empty())
    return failure;
  // The modifiers go before the key in the form xdotool reads: F5 with Control and Shift becomes
  // "ctrl+shift+F5".
  std::string chord;
  if (modifiers & Qt::ControlModifier)
    chord += "ctrl+";
  if (modifiers & Qt::AltModifier)
    chord += "alt+";
  if (modifiers & Qt::ShiftModifier)
    chord += "shift+";
  chord += name;
  return xdotool({"key", "--delay", "30", QString::fromStdString(chord)});
}

// Returns an empty string on success, like pressKey. On the display the click goes to a place on
// the screen, so the window is made active first, which also raises it if it was not.
std::string click(QWidget& target) {
  if (!active()) {
    QTest::mouseClick(&target, Qt::LeftButton);
    processPending();
    return "";
  }
  if (std::string failure = activate(target); !failure.empty())
    return failure;
  const QPoint middle = target.mapToGlobal(target.rect().center());
  // Under the window manager a synchronous move to where the pointer already is waits for a
  // motion that never comes: a test run again clicks the same place as its first run.
  if (pointerAt() == middle)
    return xdotool({"click", "1"});
  // Move and click are one command, and --sync holds the click back until the pointer has moved.
  return xdotool({"mousemove", "--sync", QString::number(middle.x()), QString::number(middle.y()), "click", "1"});
}

} // namespace testkit::display
