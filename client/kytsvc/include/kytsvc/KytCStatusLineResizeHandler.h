// Keeps a status-line text on a multi-cell canvas as wide as the canvas lets it and as tall as
// its wrapped text needs, whenever the canvas width changes. Attach it to the canvas.
#pragma once

#include <haldenui/HHandler.h>

class HMultiCellCanvas;
class HStaticText;

class KYT_EXPORT KytCStatusLineResizeHandler : public HResizeHandler {
public:
  static constexpr const char* classId = "KytCStatusLineResizeHandler";

  KytCStatusLineResizeHandler(HMultiCellCanvas* canvas, HStaticText* statusText);
  ~KytCStatusLineResizeHandler() override;

  // Leaves the canvas's own processing to go on.
  bool windowResize(HResizeEvent& event) override;

  unsigned long instanceNumber() const { return instanceNumber_; }
  static unsigned long classCounter() { return classCounter_; }

private:
  void fitCanvas(long canvasWidth);
  unsigned long instanceNumber_;
  HMultiCellCanvas* canvas_;
  HStaticText* statusText_;
  static unsigned long classCounter_;
};
