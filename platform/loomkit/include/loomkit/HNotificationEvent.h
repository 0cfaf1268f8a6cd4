// One notification: its identifier, the notifier that raised it, whether it tells of a changed
// attribute, the event's data, and the data the receiving observer registered with.
#pragma once

#include <loomkit/HEventData.h>

#include <cstddef>
#include <iosfwd>
#include <string_view>

// A notification identifier: it points to a static text that lives as long as the process.
// Two identifiers are equal when they point to the same text or to equal texts, since a library
// may hold its own copy of another library's text. The null identifier equals only itself.
// The text stays at hand for traces and posted events; identifiers have no order, since the
// addresses would give one that disagrees with their equality.
class HNotificationId {
public:
  constexpr HNotificationId() = default;
  constexpr HNotificationId(std::nullptr_t) {}
  constexpr HNotificationId(const char* text) : text_(text) {}

  constexpr const char* text() const { return text_; }
  constexpr operator const char*() const { return text_; }

  friend constexpr bool operator==(HNotificationId a, HNotificationId b) { return equal(a.text_, b.text_); }
  // Without it, a comparison with a bare text would be as near to comparing two pointers.
  friend constexpr bool operator==(HNotificationId a, const char* b) { return equal(a.text_, b); }
  friend bool operator<(HNotificationId, HNotificationId) = delete;
  friend bool operator>(HNotificationId, HNotificationId) = delete;
  friend bool operator<=(HNotificationId, HNotificationId) = delete;
  friend bool operator>=(HNotificationId, HNotificationId) = delete;
  friend void operator<=>(HNotificationId, HNotificationId) = delete;

private:
  static constexpr bool equal(const char* a, const char* b) {
    if (a == b) return true;
    return a && b && std::string_view(a) == std::string_view(b);
  }

  const char* text_ = nullptr;
};

// Writes the identifier's text, so that test failures name the notification.
KYT_EXPORT std::ostream& operator<<(std::ostream& out, HNotificationId id);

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
