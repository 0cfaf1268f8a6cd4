// Keeps the focus of a frame across deactivation: the control that had it when the frame lost
// activation gets it back, through a posted focus message, when the frame is activated again,
// unless the program gave another control the focus in the meantime.
#pragma once

#include <haldenui/HHandler.h>
#include <haldenui/HWindow.h>

class KYT_EXPORT KytCFrameHandler : public HFrameHandler {
public:
  KytCFrameHandler() = default;
  // Both leave the frame's default processing to go on.
  bool deactivated(HFrameEvent& event) override;
  bool activated(HFrameEvent& event) override;
  // The window itself when it has the focus, else the first of its descendants (depth first, in
  // child order) that has it; null when none.
  static HWindow* detectWindowWithFocus(HWindow* window);

private:
  HWindow::Guard focusWindow_;
};
