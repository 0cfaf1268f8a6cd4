// One notification: its identifier, the notifier that raised it, whether it tells of a changed
// attribute, the event's data, and the data the receiving observer registered with.
#pragma once

#include <loomkit/HEventData.h>

// A notification identifier: a pointer to a static text that lives as long as the process.
// Observers compare identifiers with the notifier class's static members.
using HNotificationId = const char*;

class HStandardNotifier;

class KYT_EXPORT HNotificationEvent {
public:
  HNotificationEvent(HNotificationId id, HStandardNotifier& notifier, bool attributeChanged = true,
                     const HEventData& eventData = HEventData());

  HNotificationId notificationId() const { return id_; }
  HStandardNotifier& notifier() const { return *notifier_; }
  bool isAttributeChangedEvent() const { return attributeChanged_; }
  const HEventData& eventData() const { return eventData_; }
  const HEventData& observerData() const { return observerData_; }
  HNotificationEvent& setObserverData(const HEventData& data);

private:
  HNotificationId id_;
  HStandardNotifier* notifier_;
  bool attributeChanged_;
  HEventData eventData_;
  HEventData observerData_;
};
