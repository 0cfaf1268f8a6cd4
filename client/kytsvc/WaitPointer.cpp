// The wait pointer of a frame window, with the frame disabled while it shows.
#include <kytsvc/WaitPointer.h>

#include <haldenui/HFrameWindow.h>

void setPointerToWait(HFrameWindow* frame) {
  if (!frame)
    return;
  frame->setWaitPointer(true);
  frame->disable();
}

void resetPointer(HFrameWindow* frame) {
  if (!frame)
    return;
  frame->enable(true);
  frame->setWaitPointer(false);
}
