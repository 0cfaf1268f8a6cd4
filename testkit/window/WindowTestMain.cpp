// The main of window tests: one QApplication for the program, on the offscreen platform unless
// the environment names another, with the DejaVu fonts the set-up installs.
#include "ToolkitLeaks.h"

#include <haldenui/HWindowSystem.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include <cstdlib>

// Read by the leak checker of sanitizer builds at start-up.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return toolkitLeakSuppressions;
}

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // No test prints on paper: the spooler offers its PDF queue alone.
  setenv("KYT_PRINTERS", "pdf", 1);
  testing::InitGoogleTest(&argc, argv);
  int status = 0;
  {
    HWindowSystem windowSystem(argc, argv);
    QApplication::setFont(QFont("DejaVu Sans", 10));
    status = RUN_ALL_TESTS();
  }
  return status;
}
