// Bounded waits of window tests.
#include <testkit/WaitFor.h>

#include <QElapsedTimer>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testkit {

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
  return QTest::qWaitFor(condition, milliseconds);
}

bool waitForSettledFrame(QWidget& window, int steadyMilliseconds, int milliseconds) {
  QWidget& top = *window.window();
  QRect frame;
  QElapsedTimer steady;
  steady.start();
  return waitFor(
      [&] {
        // Exposed only once the window manager has mapped it, in its frame where it gives one.
        if (!top.isVisible() || !top.windowHandle() || !top.windowHandle()->isExposed())
          return false;
        const QRect now = top.frameGeometry();
        if (now != frame) {
          frame = now;
          steady.restart();
        }
        return steady.elapsed() >= steadyMilliseconds;
      },
      milliseconds);
}

} // namespace testkit
