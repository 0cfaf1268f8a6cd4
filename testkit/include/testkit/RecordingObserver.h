// An observer that keeps the identifier texts of the events it receives, in order, and checks
// what the value objects promise of an attribute event (attribute-changed flag, no event data).
#pragma once

#include <loomkit/HStandardNotifier.h>

#include <string>
#include <vector>

namespace testkit {

class RecordingObserver : public HObserver {
public:
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    ids.emplace_back(event.notificationId() ? event.notificationId().text() : "");
    notifiers.push_back(&event.notifier());
    allAttributeEventsWithoutData = allAttributeEventsWithoutData &&
                                    event.isAttributeChangedEvent() && event.eventData().isEmpty();
    return *this;
  }
  void clear() {
    ids.clear();
    notifiers.clear();
    allAttributeEventsWithoutData = true;
  }

  std::vector<std::string> ids;
  std::vector<HStandardNotifier*> notifiers;
  bool allAttributeEventsWithoutData = true;
};

} // namespace testkit
