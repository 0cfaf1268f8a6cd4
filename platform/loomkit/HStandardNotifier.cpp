// Synchronous notification in registration order. Removal during a delivery only marks the
// entry, so that the positions of the walk stay valid; the list is compacted when the outermost
// delivery ends.
#include <loomkit/HStandardNotifier.h>

#include <algorithm>

namespace {
// Keeps two lists in step: a notifier's entries name its observers, and each observer's observed_
// names its notifiers, so whichever goes first can take itself out of the other. notifyObservers
// walks the entries by position while delivering_ counts the deliveries in progress, nested ones
// included. Removal therefore only nulls an entry, and compact() runs once the count is back at
// zero. A shared flag outlives the notifier and ends the walk if an observer destroys it.
void eraseOne(std::vector<HStandardNotifier*>& list, HStandardNotifier* notifier) {
  auto found = std::find(list.begin(), list.end(), notifier);
  if (found != list.end()) list.erase(found);
}
} // namespace

HStandardNotifier::HStandardNotifier() : alive_(std::make_shared<bool>(true)) {}
// A copy starts with no observers, notification at its default and a flag of its own; sharing the
// flag would let one object's end stop the other's deliveries.
HStandardNotifier::HStandardNotifier(const HStandardNotifier&) : HStandardNotifier() {}
HStandardNotifier& HStandardNotifier::operator=(const HStandardNotifier&) { return *this; }

HStandardNotifier::~HStandardNotifier() {
  *alive_ = false;
  for (Entry& entry : observers_)
    if (entry.observer) eraseOne(entry.observer->observed_, this);
}

HString HStandardNotifier::asString() const { return "HStandardNotifier"; }

HString HStandardNotifier::asDebugInfo() const {
  return asString() + " (observers " + HString(static_cast<unsigned long>(observerList().size())) +
         ", notification " + (enabled_ ? "on" : "off") + ")";
}

HStandardNotifier& HStandardNotifier::enableNotification(bool enable) {
  enabled_ = enable;
  return *this;
}

HStandardNotifier& HStandardNotifier::disableNotification() { return enableNotification(false); }

bool HStandardNotifier::isEnabledForNotification() const { return enabled_; }

HStandardNotifier& HStandardNotifier::notifyObservers(const HNotificationEvent& event) {
  if (!enabled_) return *this;
  // An observer may destroy this notifier: the shared flag tells the walk to stop touching it.
  std::shared_ptr<bool> alive = alive_;
  // The count is lowered in a destructor so that it also happens when an observer throws. With a
  // nested delivery the count goes 2, 1, 0, and only the last step compacts. A destroyed notifier
  // is not touched.
  struct Delivery {
    HStandardNotifier& notifier;
    std::shared_ptr<bool> alive;
    ~Delivery() {
      if (*alive && --notifier.delivering_ == 0) notifier.compact();
    }
  } delivery{*this, alive};
  ++delivering_;
  std::size_t count = observers_.size(); // observers added during the walk wait for the next event
  // Positions are used rather than iterators because an observer may add another and make the
  // vector reallocate. Nothing shrinks the list while delivering_ is above zero, so count stays in
  // range.
  for (std::size_t i = 0; i < count && *alive; ++i) {
    HObserver* observer = observers_[i].observer;
    if (!observer) continue;
    // Each observer gets its own copy, as the observer data differs from entry to entry and the
    // caller's event is const.
    HNotificationEvent delivered(event);
    delivered.setObserverData(observers_[i].data);
    observer->dispatchNotificationEvent(delivered);
  }
  return *this;
}

HStandardNotifier& HStandardNotifier::notifyObservers(HNotificationId id) {
  return notifyObservers(HNotificationEvent(id, *this, true));
}

HStandardNotifier& HStandardNotifier::addObserver(HObserver& observer, const HEventData& data) {
  for (Entry& entry : observers_) {
    if (entry.observer != &observer) continue;
    // Adding an observer again only replaces its data; it keeps its place in the order and still
    // gets each event once.
    entry.data = data;
    return *this;
  }
  observers_.push_back(Entry{&observer, data});
  // The back link lets the observer's destructor find this notifier; without it the entry would
  // dangle.
  observer.observed_.push_back(this);
  return *this;
}

HStandardNotifier& HStandardNotifier::removeObserver(HObserver& observer) {
  for (Entry& entry : observers_) {
    if (entry.observer != &observer) continue;
    eraseOne(observer.observed_, this);
    entry.observer = nullptr;
    break;
  }
  if (delivering_ == 0) compact();
  return *this;
}

HStandardNotifier& HStandardNotifier::removeAllObservers() {
  for (Entry& entry : observers_) {
    if (entry.observer) eraseOne(entry.observer->observed_, this);
    entry.observer = nullptr;
  }
  if (delivering_ == 0) compact();
  return *this;
}

std::vector<HObserver*> HStandardNotifier::observerList() const {
  std::vector<HObserver*> out;
  // Entries nulled during a delivery are still in the vector and are skipped here.
  for (const Entry& entry : observers_)
    if (entry.observer) out.push_back(entry.observer);
  return out;
}

// Called from the observer's destructor, which is walking observed_, so unlike removeObserver this
// leaves that list alone.
void HStandardNotifier::forget(HObserver& observer) {
  for (Entry& entry : observers_)
    if (entry.observer == &observer) entry.observer = nullptr;
  if (delivering_ == 0) compact();
}

// Call only with delivering_ at zero: erasing shifts later entries, and a running walk would skip
// observers or read past the end.
void HStandardNotifier::compact() {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                  [](const Entry& e) { return !e.observer; }),
                   observers_.end());
}
