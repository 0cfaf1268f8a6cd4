// Runs an action and tells whether a modal box came up meanwhile; one that does is closed, so the
// test ends either way.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kytsvctest {

inline bool showsModalBox(const std::function<void()>& action) {
  bool shown = false;
  // A modal box runs its own loop, which runs the timer.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shown = true;
      modal->close();
    }
  });
  guard.start(0);
  action();
  QCoreApplication::processEvents();
  return shown;
}

} // namespace kytsvctest
