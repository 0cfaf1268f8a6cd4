// The connections the windows of this library make between their parts: an event of one
// notifier that runs an action, and the centring of a window's rectangle on its owner.
#pragma once

#include <haldenui/HGeometry.h>
#include <loomkit/HKzConnectionList.h>

#include <functional>
#include <memory>

class HWindow;

namespace kytedit {

// Identifiers are static texts; a host object may raise its own copy of one, so the texts are
// compared.
bool sameNotification(HNotificationId a, HNotificationId b);

class EventConnection : public HKzConnection {
public:
  using Action = std::function<void(const HNotificationEvent&)>;
  EventConnection(HStandardNotifier& source, HNotificationId id, Action action)
      : HKzConnection(source), id_(id), action_(std::move(action)) {}
  bool checkEvent(const HNotificationEvent& event) override;
  void perform(const HNotificationEvent& event) override { action_(event); }

private:
  HNotificationId id_;
  Action action_;
};

inline std::unique_ptr<HKzConnectionBase> onEvent(HStandardNotifier& source, HNotificationId id,
                                                  EventConnection::Action action) {
  return std::make_unique<EventConnection>(source, id, std::move(action));
}

// An action that ignores the event's data.
inline EventConnection::Action run(std::function<void()> action) {
  return [action = std::move(action)](const HNotificationEvent&) { action(); };
}

// rect moved so that its centre lies on the centre of the owner's rectangle.
HRectangle centredOn(HRectangle rect, const HWindow* owner);

} // namespace kytedit
