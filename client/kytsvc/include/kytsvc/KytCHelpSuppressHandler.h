// Swallows the help window's error messages, for windows whose help requests may name no panel.
#pragma once

#include <haldenui/HHelpWindow.h>

class KYT_EXPORT KytCHelpSuppressHandler : public HHelpHandler {
public:
  bool handleError(HHelpEvent& event) override;
};
