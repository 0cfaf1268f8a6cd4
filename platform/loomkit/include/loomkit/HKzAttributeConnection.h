// A connection that keeps an attribute of two parts alike. It observes both parts; checkEvent
// says what a notification asks for: 0 nothing, 1 copy source to target, 2 copy target to
// source. While it copies it is busy and ignores every notification, so a copy never comes back
// through it. Initialising it makes it idle and copies source to target once.
#pragma once

#include <loomkit/HKzConnectionList.h>

class KYT_EXPORT HKzAttributeConnection : public HKzConnectionBase {
public:
  enum Copy { copyNothing = 0, copyToTarget = 1, copyToSource = 2 };

  // Either may be null for a part that is not a notifier (a plain object).
  HKzAttributeConnection(HStandardNotifier* source, HStandardNotifier* target);

  void initialize() override;
  virtual int checkEvent(const HNotificationEvent& event) = 0;
  virtual void copySourceToTarget() = 0;
  virtual void copyTargetToSource() = 0;

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void copy(int direction);
};
