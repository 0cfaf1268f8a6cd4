// Observers leave the notifiers they observe when they go.
#include <loomkit/HObserver.h>
#include <loomkit/HStandardNotifier.h>

HObserver::HObserver() = default;
HObserver::HObserver(const HObserver&) {}
HObserver& HObserver::operator=(const HObserver&) { return *this; }

HObserver::~HObserver() {
  // forget() does not touch observed_, so the walk is safe.
  for (HStandardNotifier* notifier : observed_) notifier->forget(*this);
}
