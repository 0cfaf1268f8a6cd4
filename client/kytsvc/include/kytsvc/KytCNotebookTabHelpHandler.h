// Help on a notebook page shows the panel whose id the page keeps as its user data.
#pragma once

#include <haldenui/HNotebook.h>

class KYT_EXPORT KytCNotebookTabHelpHandler : public HPageHandler {
public:
  // A page without user data is left to the default help processing.
  bool help(HPageHelpEvent& event) override;
};
