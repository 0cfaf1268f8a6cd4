// What the three formatted windows of a message (body, envelopes, host related data) have in
// common: the frame with its post and minimize handlers, the notification part the screen of the
// part raises its events on, the fly-over help, the controller and both profiles, the checking
// errors dialog, and the closed and minimize events.
#pragma once

#include <kytedit/KytMWControllerWindow.h>
#include <kytedit/KytMWMinimizeMaximizeHandler.h>
#include <kytedit/KytMWPostHandler.h>

#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <kytdefs/KytMWMessageProcessingNotification.h>
#include <loomkit/HKzConnectionList.h>

class KYT_EXPORT KytMWMessagePartWindow : public HFrameWindow, public KytMWControllerWindow {
public:
  static const HNotificationId readyId;
  static const HNotificationId messageProcessingControllerId;
  static const HNotificationId profileId;
  static const HNotificationId profileForFunctionId;

  KytMWMessagePartWindow(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
                         const Style& style = HFrameWindow::defaultStyle(), const char* title = nullptr);
  ~KytMWMessagePartWindow() override;

  HFrameWindow& frame() override { return *this; }
  // Makes the connections, then raises ready.
  KytMWMessagePartWindow& initializePart() override;
  void initializeWindow() override {}

  KytMWMessageProcessingController* messageProcessingController() const { return controller_; }
  void setMessageProcessingController(KytMWMessageProcessingController* controller) override;
  KytCProfile* profile() const { return profile_; }
  void setProfile(KytCProfile* profile) override;
  KytCProfileForFunction* profileForFunction() const { return profileForFunction_; }
  void setProfileForFunction(KytCProfileForFunction* profile) override;

  KytMWMessageProcessingNotification& notification() { return notification_; }
  HFlyOverHelpHandler& flyOverHelpHandler() { return flyOverHelp_; }
  KytMWPostHandler& postHandler() { return postHandler_; }
  KytMWMinimizeMaximizeHandler& minimizeHandler() { return minimizeHandler_; }
  HFrameWindow* checkingErrorsDialog() const { return checkingErrorsDialog_; }
  void setCheckingErrorsDialog(HFrameWindow* dialog) { checkingErrorsDialog_ = dialog; }

  // Gives the focus back to the control that had it last; the client until the screen is built.
  void setFocusToCurrentControl() override;
  // The information lines of the message, in the windows that show them.
  virtual void fillMessageInfoLines() {}

protected:
  HKzConnectionList& connections() { return connections_; }

private:
  KytMWMessageProcessingController* controller_ = nullptr;
  KytCProfile* profile_ = nullptr;
  KytCProfileForFunction* profileForFunction_ = nullptr;
  HFrameWindow* checkingErrorsDialog_ = nullptr;
  KytMWMessageProcessingNotification notification_;
  HFlyOverHelpHandler flyOverHelp_;
  KytMWPostHandler postHandler_;
  KytMWMinimizeMaximizeHandler minimizeHandler_;
  HKzConnectionList connections_;
};
