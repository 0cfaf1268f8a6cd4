#include "PartConnections.h"

#include <haldenui/HWindow.h>

#include <cstring>

namespace kytedit {

bool sameNotification(HNotificationId a, HNotificationId b) {
  return a == b || (a && b && std::strcmp(a, b) == 0);
}

bool EventConnection::checkEvent(const HNotificationEvent& event) {
  return sameNotification(event.notificationId(), id_);
}

HRectangle centredOn(HRectangle rect, const HWindow* owner) {
  if (!HWindow::isValid(owner))
    return rect;
  const HPoint target = owner->rect().center();
  const HPoint centre = rect.center();
  return rect.moveBy(HPoint(target.x() - centre.x(), target.y() - centre.y()));
}

} // namespace kytedit
