// What the controller does with the windows it makes: every one takes the controller and both
// profiles and is initialised; the message type selection dialog and the network-text view have
// a few operations of their own. A window class derives from the interface of its kind, so the
// controller needs none of the window classes themselves.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>
#include <loomkit/HNotificationEvent.h>

class HFrameWindow;
class KytCProfile;
class KytCProfileForFunction;
class KytMWMessageProcessingController;

class KYT_EXPORT KytMWControllerWindow {
public:
  // Raised by the window's frame when it has been closed, and when it asks to be minimized.
  static const HNotificationId closedId;
  static const HNotificationId minimizeEventId;

  virtual ~KytMWControllerWindow();
  virtual HFrameWindow& frame() = 0;
  // Makes the window's connections once its notification is on.
  virtual KytMWControllerWindow& initializePart() = 0;
  virtual void setMessageProcessingController(KytMWMessageProcessingController* controller) = 0;
  virtual void setProfile(KytCProfile* profile) = 0;
  virtual void setProfileForFunction(KytCProfileForFunction* profile) = 0;
  virtual void initializeWindow() = 0;
  // Whether the window may close, asked the way its kind asks; 1: it may.
  virtual int confirmClose() { return 1; }
  // Gives the focus back to where the user was in the window.
  virtual void setFocusToCurrentControl();
  // What the window raises, once a restore has been processed, to set its focus again.
  static const HNotificationId deferSetFocusId;
};

class KYT_EXPORT KytMWControllerSelectionDialog : public KytMWControllerWindow {
public:
  virtual void setTitleText(const HString& text) = 0;
  virtual void addOrRemoveInfoArea() = 0;
  virtual void enableUserActionProcessing(int enable) = 0;
  // Runs the dialog's modal loop; returns when it ends.
  virtual void runModally() = 0;
  // Empties the dialog's selection panel.
  virtual void clearBasePart() {}
};

class KYT_EXPORT KytMWControllerTextView : public KytMWControllerWindow {
public:
  virtual void setMessageType(const HString& type) = 0;
  virtual void setMessageCategory(const HString& category) = 0;
  virtual void setMessageHomeLT(const HString& homeLT) = 0;
  virtual void checkErrorMessage() = 0;
  // Drops the formatted view the text view keeps of the body, after the current event.
  virtual void postDeleteFormattedView() {}
};
