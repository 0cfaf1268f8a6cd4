// The formatted window of the host related data: its screen in a view port.
#pragma once

#include <kytedit/KytMWMessagePartWindow.h>

#include <haldenui/HCanvas.h>

#include <memory>

class KYT_EXPORT KytMWZantoDataViewWindow : public KytMWMessagePartWindow {
public:
  static constexpr unsigned long viewPortId = 32776;

  KytMWZantoDataViewWindow(unsigned long id, HWindow* parent, HWindow* owner);
  ~KytMWZantoDataViewWindow() override;

  HViewPort& viewPort() { return *viewPort_; }

private:
  std::unique_ptr<HViewPort> viewPort_;
};
