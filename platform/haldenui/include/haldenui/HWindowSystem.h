// The application object of the window thread: one QApplication made from the program's
// arguments, the user resource library's name, the message loop and the process's end.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class HWindow;

class KYT_EXPORT HWindowSystem {
public:
  // Makes the QApplication (once per process) and keeps the arguments; the numeric locale goes
  // back to "C", since nothing of the system may depend on the user's locale.
  HWindowSystem(int& argc, char** argv, const char* userResourceLibrary = "kytresus");
  ~HWindowSystem();
  HWindowSystem(const HWindowSystem&) = delete;
  HWindowSystem& operator=(const HWindowSystem&) = delete;

  static bool isInitialized();
  static HString userResourceLibrary();
  static void setUserResourceLibrary(const char* name);
  // Accepted for the window thread's start-up; the queue of Qt has no fixed size.
  static void initializeThread(unsigned long messageQueueSize = 0);
  static unsigned long messageQueueSize();
  // Accepted for the process's start-up; open files and windows are not counted here.
  static void setHandleCount(unsigned long count);

  // Runs the message loop until exit or the loop's end; returns the loop's code.
  static int run();
  // Ends the process with code, from anywhere on the window thread, handlers included.
  [[noreturn]] static void exit(int code);
  // Ends the running message loop (and the nested ones) with code; run returns it.
  static void quit(int code = 0);

  // The window that stands for the screen: the parent of top-level frames.
  static HWindow* desktopWindow();
  // Pauses the calling thread.
  static void pause(unsigned long milliseconds);
  // The alarm beep.
  static void alarm();
};
