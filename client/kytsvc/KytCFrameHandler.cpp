// The focus kept across a frame's deactivation.
#include <kytsvc/KytCFrameHandler.h>

#include <haldenui/HFrameWindow.h>
#include <kytsvc/KytCPostHandler.h>

HWindow* KytCFrameHandler::detectWindowWithFocus(HWindow* window) {
  if (!window)
    return nullptr;
  if (window->hasFocus())
    return window;
  for (HWindow* child : window->children())
    if (HWindow* found = detectWindowWithFocus(child))
      return found;
  return nullptr;
}

bool KytCFrameHandler::deactivated(HFrameEvent& event) {
  HWindow* focus = detectWindowWithFocus(event.window());
  focusWindow_ = focus && !focus->isFrameWindow() ? focus->guard() : HWindow::Guard();
  return false;
}

bool KytCFrameHandler::activated(HFrameEvent& event) {
  HWindow* focus = focusWindow_.get();
  focusWindow_ = HWindow::Guard();
  auto* frame = dynamic_cast<HFrameWindow*>(event.window());
  // A control that the program chose while the frame was inactive (the field to correct, after
  // a message box) is the one to have the focus, not the one that had it before.
  if (HWindow* chosen = frame ? frame->focusGivenWhileInactive() : nullptr)
    focus = chosen;
  // Posted, since the window system sets its own focus while the activation is handled.
  if (focus && HWindow::isValid(focus) && frame && !frame->isMinimized())
    KytCPostHandler::postFocus(*frame, *focus);
  return false;
}
