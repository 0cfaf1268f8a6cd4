// The receiving end of the client's posted window messages: a deferred notification
// (KytAPILog::iWMUserCLI) is raised by the window part that posted it, and a deferred focus
// change (KytAPILog::iWMUserCLIf) focuses its window, each only while that window still exists.
// The posting functions are the one way to send them, so the parameters are always in order.
#pragma once

#include <haldenui/HHandler.h>
#include <loomkit/HNotificationEvent.h>

class HWindow;

class KYT_EXPORT KytCPostHandler : public HHandler {
public:
  static constexpr const char* classId = "KytCPostHandler";

  KytCPostHandler();
  ~KytCPostHandler() override;

  // True for the two messages served here, even when their window is gone.
  bool dispatchHandlerEvent(HEvent& event) override;

  // Has part raise id once the current event is done: iWMUserCLI to the window to (which has a
  // post handler) with the identifier as parameter 1 and the part as parameter 2.
  static void postNotification(const HWindow& to, HWindow& part, HNotificationId id);
  // Focuses target once the current event is done: iWMUserCLIf to frame with target as
  // parameter 1 and 0 as parameter 2.
  static void postFocus(const HWindow& frame, HWindow& target);

  unsigned long instanceNumber() const { return instanceNumber_; }
  static unsigned long classCounter() { return classCounter_; }

private:
  unsigned long instanceNumber_;
  static unsigned long classCounter_;
};
