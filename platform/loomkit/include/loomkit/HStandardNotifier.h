// The notifier base of parts and value objects. Delivery is synchronous, on the caller's thread,
// in the order the observers were added, and nothing is delivered until notification is enabled.
// An observer may add or remove observers, or destroy the notifier, while it is being notified.
#pragma once

#include <loomkit/HNotificationEvent.h>
#include <loomkit/HObserver.h>

#include <atomic>
#include <memory>
#include <vector>

class KYT_EXPORT HStandardNotifier {
public:
  HStandardNotifier();
  // A copy has no observers and notification off; assignment keeps the target's own.
  HStandardNotifier(const HStandardNotifier&);
  HStandardNotifier& operator=(const HStandardNotifier&);

  virtual ~HStandardNotifier();
  virtual HString asString() const;
  virtual HString asDebugInfo() const;
  virtual HStandardNotifier& enableNotification(bool enable = true);
  virtual HStandardNotifier& disableNotification();
  virtual bool isEnabledForNotification() const;
  // Delivers the event to each observer added before the call and still there when its turn
  // comes, with that observer's registration data; nothing while notification is off.
  virtual HStandardNotifier& notifyObservers(const HNotificationEvent& event);
  // An attribute-changed event of this notifier with the identifier and no data.
  virtual HStandardNotifier& notifyObservers(HNotificationId id);
  // An observer is held once; adding it again replaces its data and keeps its place.
  virtual HStandardNotifier& addObserver(HObserver& observer,
                                         const HEventData& data = HEventData());
  virtual HStandardNotifier& removeObserver(HObserver& observer);
  virtual HStandardNotifier& removeAllObservers();
  // The observers in the order of delivery.
  virtual std::vector<HObserver*> observerList() const;

private:
  struct Entry {
    HObserver* observer; // null once removed during a delivery
    HEventData data;
  };
  void forget(HObserver& observer);
  void compact();

  friend class HObserver;
  std::vector<Entry> observers_;
  std::atomic<bool> enabled_{false}; // read by other threads that decide whether to deliver
  int delivering_ = 0;
  std::shared_ptr<bool> alive_;
};
