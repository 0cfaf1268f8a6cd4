/*
 * Moves a window's rectangle so it is centred on its owner; without a valid owner it stays put.
 */
#include "PartConnections.h"

#include <haldenui/HWindow.h>

namespace kytedit {

HRectangle centredOn(HRectangle rect, const HWindow* owner) {
  if (!HWindow::isValid(owner))
    return rect;
  const HPoint target = owner->rect().center();
  const HPoint centre = rect.center();
  return rect.moveBy(HPoint(target.x() - centre.x(), target.y() - centre.y()));
}

} // namespace kytedit
