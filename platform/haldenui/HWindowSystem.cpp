// The application object of the window thread over one QApplication.
#include <haldenui/HWindowSystem.h>
#include <haldenui/HWindow.h>

#include "HaldenQt.h"

#include <halden/HApplication.h>
#include <halden/HException.h>
#include <halden/HResource.h>

#include <QApplication>
#include <QtGlobal>
#include <QScreen>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

struct State {
  QApplication* application = nullptr;  // kept to the process's end: exit may come from inside it
  HWindow* desktop = nullptr;
  HString userResourceLibrary = "kytresus";
  unsigned long queueSize = 0;
  int argc = 0;
};

State& state() {
  static State* instance = new State;
  return *instance;
}

// The toolkit wants a runtime directory of the user's own; without XDG_RUNTIME_DIR it warns and
// makes one of its own choosing. The process gets the private directory of the named locks
// instead, which keeps the locks where they were.
void setPrivateRuntimeDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] != '\0') return;
  try {
    const HString dir = HSharedResource::lockDirectory();
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  } catch (const HException&) {
    // No private directory to be had: the toolkit chooses, as it would have.
  }
}

// Platform plug-ins without a window operation (the offscreen one: size hints, raise) say so at
// every window; it tells an operator nothing, so it is dropped and everything else goes on.
QtMessageHandler previousHandler = nullptr;

void filterToolkitMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support ")) &&
      text.endsWith(QLatin1String("()")))
    return;
  if (previousHandler)
    previousHandler(type, context, text);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

bool haldenui::isDesktop(const HWindow* window) { return window && window == state().desktop; }

HWindowSystem::HWindowSystem(int& argc, char** argv, const char* userResourceLibrary) {
  State& s = state();
  HApplication::setArguments(argc, argv);
  if (userResourceLibrary)
    s.userResourceLibrary = userResourceLibrary;
  if (!s.application) {
    s.argc = argc;
    setPrivateRuntimeDirectory();
    static const bool filtering = [] {
      previousHandler = qInstallMessageHandler(filterToolkitMessages);
      return true;
    }();
    (void)filtering;
    s.application = new QApplication(argc, argv);
    // The installed sans-serif family, not whatever the machine's configuration picks first.
    QFont font = QApplication::font();
    font.setFamily(haldenui::installedFamily(QStringLiteral("Sans")));
    QApplication::setFont(font);
  }
  // The toolkit took the locale from the environment; numbers are read and written in "C".
  std::setlocale(LC_NUMERIC, "C");
}

HWindowSystem::~HWindowSystem() {
  State& s = state();
  delete s.desktop;
  s.desktop = nullptr;
  if (s.application) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete s.application;
    s.application = nullptr;
  }
}

bool HWindowSystem::isInitialized() { return state().application != nullptr; }
HString HWindowSystem::userResourceLibrary() { return state().userResourceLibrary; }
void HWindowSystem::setUserResourceLibrary(const char* name) { state().userResourceLibrary = name ? name : ""; }
void HWindowSystem::initializeThread(unsigned long messageQueueSize) { state().queueSize = messageQueueSize; }
unsigned long HWindowSystem::messageQueueSize() { return state().queueSize; }
void HWindowSystem::setHandleCount(unsigned long) {}

int HWindowSystem::run() { return state().application ? QApplication::exec() : 0; }

void HWindowSystem::exit(int code) {
  std::fflush(nullptr);
  std::exit(code);
}

void HWindowSystem::quit(int code) { QCoreApplication::exit(code); }

HWindow* HWindowSystem::desktopWindow() {
  State& s = state();
  if (!s.desktop && s.application) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    s.desktop = new HWindow(0, nullptr, nullptr,
                            HRectangle(HPoint(area.x(), area.y()), HSize(area.width(), area.height())),
                            HStyle());
  }
  return s.desktop;
}

void HWindowSystem::pause(unsigned long milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void HWindowSystem::alarm() { QApplication::beep(); }
