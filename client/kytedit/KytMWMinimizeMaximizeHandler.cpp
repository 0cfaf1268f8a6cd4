// The editor windows' minimize handler.
#include <kytedit/KytMWMinimizeMaximizeHandler.h>

#include <haldenui/HFrameWindow.h>

KytMWMinimizeMaximizeHandler& KytMWMinimizeMaximizeHandler::handleEventsFor(HFrameWindow* frame) {
  HHandler::handleEventsFor(frame);
  return *this;
}

bool KytMWMinimizeMaximizeHandler::dispatchHandlerEvent(HEvent&) { return false; }

// Remembers the frame's rectangle for restored, then shrinks the frame to one unit just outside
// the origin. The size and position must be read before the move, which would otherwise be what
// restored brings back.
bool KytMWMinimizeMaximizeHandler::minimized(HEvent& event) {
  HWindow* window = event.window();
  if (!HWindow::isValid(window))
    return true;
  savedSize_ = window->size();
  savedPosition_ = window->position();
  window->moveSizeTo(HRectangle(HPoint(-1, -1), HSize(1, 1)));
  return true;
}

bool KytMWMinimizeMaximizeHandler::restored(HEvent& event) {
  HWindow* window = event.window();
  if (HWindow::isValid(window))
    window->moveSizeTo(HRectangle(savedPosition_, savedSize_));
  return false;
}
