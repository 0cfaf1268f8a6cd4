// The formatted window of the message body: the body's screen in a view port.
#pragma once

#include <kytedit/KytMWMessagePartWindow.h>

#include <haldenui/HCanvas.h>

#include <memory>

class KYT_EXPORT KytMWFormattedViewWindow : public KytMWMessagePartWindow {
public:
  static constexpr unsigned long viewPortId = 32776;

  KytMWFormattedViewWindow(unsigned long id, HWindow* parent, HWindow* owner);
  ~KytMWFormattedViewWindow() override;

  // The header lines of the message above the body.
  virtual void fillMessageHeader() {}
  HViewPort& viewPort() { return *viewPort_; }

private:
  std::unique_ptr<HViewPort> viewPort_;
};
