// The minimize handler of the editor's windows: attached to each, it passes every event on. Its
// minimized and restored operations shrink a window out of sight and give it back its place;
// nothing routes the frame's events to them.
#pragma once

#include <haldenui/HGeometry.h>
#include <haldenui/HHandler.h>

class HFrameWindow;

class KYT_EXPORT KytMWMinimizeMaximizeHandler : public HHandler {
public:
  explicit KytMWMinimizeMaximizeHandler(HFrameWindow* frame) : frame_(frame) {}

  using HHandler::handleEventsFor;
  KytMWMinimizeMaximizeHandler& handleEventsFor(HFrameWindow* frame);
  // False for every event.
  bool dispatchHandlerEvent(HEvent& event) override;
  // Saves the event window's size and position and makes it 1 by 1 at (-1, -1); true.
  virtual bool minimized(HEvent& event);
  // Gives the event window back the saved size and position; false.
  virtual bool restored(HEvent& event);

  HFrameWindow* frame() const { return frame_; }

private:
  HSize savedSize_{0, 0};
  HPoint savedPosition_{0, 0};
  HFrameWindow* frame_;
};
