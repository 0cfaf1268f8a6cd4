// An observer of notifiers. An observer that is destroyed leaves every notifier it observes, and
// a notifier that is destroyed lets its observers forget it, so neither is left dangling.
#pragma once

#include <loomkit/HNotificationEvent.h>

#include <vector>

class KYT_EXPORT HObserver {
public:
  HObserver();
  // A copy observes nothing.
  HObserver(const HObserver&);
  HObserver& operator=(const HObserver&);
  virtual ~HObserver();

  // Receives each event of the notifiers it observes, on the thread that raised it.
  virtual HObserver& dispatchNotificationEvent(const HNotificationEvent& event) = 0;

private:
  friend class HStandardNotifier;
  std::vector<HStandardNotifier*> observed_;
};
