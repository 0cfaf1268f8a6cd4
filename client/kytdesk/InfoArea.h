// The information area of a desktop window stands below its client while the profile shows the
// long fly-over texts.
#pragma once

#include <haldenui/HFrameWindow.h>

namespace kytdesk_detail {

inline void placeInfoArea(HFrameWindow& frame, HWindow& area, bool wanted,
                          HFrameWindow::Separator separator = HFrameWindow::noSeparator) {
  if (wanted && !frame.isExtension(&area))
    frame.addExtension(&area, HFrameWindow::belowClient, separator);
  else if (!wanted && frame.isExtension(&area))
    frame.removeExtension(&area);
}

} // namespace kytdesk_detail
