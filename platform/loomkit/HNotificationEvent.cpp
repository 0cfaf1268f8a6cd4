// A notification event; the notifier sets the observer data for each observer it delivers to.
#include <loomkit/HNotificationEvent.h>

#include <ostream>

HNotificationEvent::HNotificationEvent(HNotificationId id, HStandardNotifier& notifier,
                                       bool attributeChanged, const HEventData& eventData)
    : id_(id), notifier_(&notifier), attributeChanged_(attributeChanged), eventData_(eventData) {}

HNotificationEvent& HNotificationEvent::setObserverData(const HEventData& data) {
  observerData_ = data;
  return *this;
}

std::ostream& operator<<(std::ostream& out, HNotificationId id) {
  return out << (id ? id.text() : "(null)");
}
