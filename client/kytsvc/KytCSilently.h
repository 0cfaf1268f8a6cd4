// Keeps a control's notification off while the code itself sets its value, so that the
// control's own handlers do not run for a change they did not ask for.
#pragma once

#include <loomkit/HStandardNotifier.h>

class KytCSilently {
public:
  explicit KytCSilently(HStandardNotifier& notifier)
      : notifier_(notifier), wasEnabled_(notifier.isEnabledForNotification()) {
    notifier_.disableNotification();
  }
  ~KytCSilently() { notifier_.enableNotification(wasEnabled_); }
  KytCSilently(const KytCSilently&) = delete;
  KytCSilently& operator=(const KytCSilently&) = delete;

private:
  HStandardNotifier& notifier_;
  bool wasEnabled_;
};
