// The receiving end of the editor's deferred notifications: the registered "MessageProcessing"
// message (KytAPILog::iWMUserMP) is raised as a notification of the window it names, after the
// events already queued for the window. postNotification is the one way to send it, so the
// notifier and the identifier never change places.
#pragma once

#include <haldenui/HHandler.h>
#include <loomkit/HNotificationEvent.h>

class HWindow;

class KYT_EXPORT KytMWPostHandler : public HHandler {
public:
  static constexpr const char* classId = "KytMWPostHandler";

  KytMWPostHandler();
  ~KytMWPostHandler() override;

  // True for the message, also when its window is gone (then nothing is raised).
  bool dispatchHandlerEvent(HEvent& event) override;

  // Has notifier raise id once the events queued for it are done: the message goes to notifier
  // (which has a post handler) with the notifier as parameter 1 and the identifier as 2.
  static void postNotification(const HWindow& notifier, HNotificationId id);

  unsigned long instanceNumber() const { return instanceNumber_; }
  // The living instances.
  static unsigned long classCounter() { return classCounter_; }

private:
  unsigned long instanceNumber_;
  static unsigned long classCounter_;
};
