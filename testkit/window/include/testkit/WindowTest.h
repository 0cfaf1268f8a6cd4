// Helpers of window tests: acting on the next modal window once it is up (bounded), and finding
// controls by their window ids.
#pragma once

#include <haldenui/HWindow.h>

#include <QString>
#include <QWidget>

#include <functional>

namespace testkit {

// Runs action on the next modal window to appear, once it is up. The wait is bounded: a modal
// window that does not come within the time, or that is still up that long after the action,
// is a test failure, and the window is then closed so that the test goes on.
void whenModal(std::function<void(QWidget*)> action, int timeoutMilliseconds = 5000);
// The same for the next modal window that passOver does not name: one it names (a window that
// comes and goes by itself, such as the activity window of a host request) is left alone.
void whenModal(std::function<void(QWidget*)> action, std::function<bool(QWidget*)> passOver,
               int timeoutMilliseconds = 5000);

// Presses the button of the next modal message box that answers response (its object name is
// the response's number) and keeps the box's text in text when given; a box without that button
// is closed.
void answerMessageBox(int response, QString* text = nullptr);

// The control with the window id under root (itself included), as the widget type asked for.
template <typename Widget = QWidget> Widget* findControl(QWidget* root, unsigned long id) {
  if (!root)
    return nullptr;
  const QString name = QString::number(id);
  if (root->objectName() == name)
    return qobject_cast<Widget*>(root);
  return root->findChild<Widget*>(name);
}

// The window object with the id under root, depth first.
HWindow* findWindow(HWindow* root, unsigned long id);

// Lets every posted call and deferred deletion run.
void processPending();

} // namespace testkit
