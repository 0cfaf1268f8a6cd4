// The shared helpers of the window layer's sources.
#include "HaldenQt.h"

#include <haldenui/HResourceId.h>
#include <haldenui/HWindow.h>
#include <halden/HException.h>

#include <QDialog>
#include <QPointer>

#include <exception>

namespace haldenui {

HString fromQt(const QString& text) {
  // Latin-1 holds only U+0000 to U+00FF; a character beyond that does not survive the conversion.
  const QByteArray bytes = text.toLatin1();
  return HString(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void logEscapedException(const char* where) {
  HException::logCurrentException(__FILE__, where, __LINE__, "An exception of unknown kind left a window event");
}

const HWindow* frameOf(const HWindow* window) {
  // Validity is asked before isFrameWindow or parent is called, so a stale pointer ends the walk
  // without being followed.
  while (window && HWindow::isValid(window) && !window->isFrameWindow())
    window = window->parent();
  return window && HWindow::isValid(window) ? window : nullptr;
}

std::optional<int> runDialog(QDialog* dialog, const std::function<void(QDialog*)>& inspect) {
  // exec runs a nested event loop in which the owner may delete the dialog; the QPointer then
  // reads null, and neither inspect nor delete touches it.
  QPointer<QDialog> alive(dialog);
  const int result = dialog->exec();
  if (!alive)
    return std::nullopt;
  if (inspect)
    inspect(dialog);
  delete dialog;
  return result;
}

HString layerText(unsigned long number) { return HResourceId(number, "haldenui").string(); }

} // namespace haldenui
