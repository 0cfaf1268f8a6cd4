// Help requested anywhere in a container shows one fixed panel.
#pragma once

#include <haldenui/HCnrCtl.h>

class HHelpWindow;

class KYT_EXPORT KytCContainerHelpHandler : public HCnrHandler {
public:
  KytCContainerHelpHandler(HHelpWindow* helpWindow, long helpId) : helpWindow_(helpWindow), helpId_(helpId) {}
  // Shows the panel when both the help window and the panel are set.
  bool help(HCnrHelpEvent& event) override;

private:
  HHelpWindow* helpWindow_;
  long helpId_;
};
