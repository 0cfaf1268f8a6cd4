// The logon window: the first window of the client. It lists the destinations of the transport
// directory, takes the user ID, the password and, for TCP/IP destinations that ask for it, the
// conversation security user ID and password, and owns what lives as long as the client: the
// user profile, the password and activity dialogs' factories, the API inactivity timer and the
// process-wide statics through which host completions reach the window thread and the
// application is ended.
#pragma once

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHandler.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HListControls.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HTextControl.h>
#include <kytdesk/KytCDeskContext.h>
#include <kytdesk/KytCDestinationDirectory.h>
#include <kytdesk/KytCLogonProfile.h>
#include <kytsvc/KytCFrameHandler.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCTimer.h>
#include <loomkit/HKzDataTypePart.h>

#include <atomic>
#include <memory>

class KytAPICommError;
class KytAPIException;
class KytAPIServer;
class KytAPIServerError;
class KytAPIUserError;
class KytCBase;
class KytCLogonView;
class KytCLogonViewChangePW;
class KytCLogonViewMismatchPW;
class KytCLogonActivityWindow;

// Raises the host completions that workers posted to the logon window, on the window thread.
class KYT_EXPORT KytCPostApiHandler : public HHandler {
public:
  bool dispatchHandlerEvent(HEvent& event) override;
};

// The system menu's close command: the destination list is freed; the close goes on.
class KYT_EXPORT KytCLogonViewCloseHandler : public HCommandHandler {
public:
  explicit KytCLogonViewCloseHandler(KytCLogonView& view) : view_(view) {}
  bool systemCommand(HCommandEvent& event) override;

private:
  KytCLogonView& view_;
};

// The close message: the destination list is freed; the close goes on.
class KYT_EXPORT KytCLogonViewCloseMessageHandler : public HHandler {
public:
  explicit KytCLogonViewCloseMessageHandler(KytCLogonView& view) : view_(view) {}
  bool dispatchHandlerEvent(HEvent& event) override;

private:
  KytCLogonView& view_;
};

class KYT_EXPORT KytCLogonView : public HFrameWindow, public HObserver {
public:
  static const HNotificationId readyId;
  static const HNotificationId deferFocusPWId;
  static const HNotificationId deferFocusUSRId;
  static const HNotificationId deferFocusServerId;
  static const HNotificationId SignonButtonClickEventId;
  static const HNotificationId UseridId;
  static const HNotificationId PasswordId;
  static const HNotificationId NewPasswordId;
  static const HNotificationId LogonViewFrameWindowTitleObjectTextId;
  static const HNotificationId IniFileNameId;
  static const HNotificationId LocalIndicatorId;
  static constexpr const char* classId = "KytCLogonView";
  static constexpr unsigned long canvasId = 32776;
  static constexpr unsigned long frameHelpId = 1100;

  // The control identifiers, counted from the window's own.
  enum Offset : unsigned long {
    useridLabel = 1, passwordLabel = 2, destinationLabel = 3, useridField = 4, cnvSecUseridField = 5,
    passwordField = 6, cnvSecPasswordField = 7, destinationBox = 8, buttonRow = 9, signonButton = 10,
    changePasswordButton = 11, cancelButton = 12, helpButton = 13, logonHeading = 14,
    cnvSecHeading = 15, picture = 17, infoArea = 18, changePasswordDialog = 19, mismatchDialog = 22
  };

  KytCLogonView(bool local, unsigned long id, HWindow* parent, HWindow* owner,
                const HRectangle& rect = defaultFramingSpec(), const HStyle& style = defaultStyle(),
                const char* title = nullptr);
  // context: what the window and its client base make in place of their own profile and function list.
  KytCLogonView(const KytCDeskContext& context, bool local, unsigned long id, HWindow* parent, HWindow* owner,
                const HRectangle& rect = defaultFramingSpec(), const HStyle& style = defaultStyle(),
                const char* title = nullptr);
  ~KytCLogonView() override;

  static HRectangle defaultFramingSpec();
  static HStyle defaultStyle();

  virtual KytCLogonView& initializePart();
  virtual KytCLogonView& setTitle();
  virtual KytCLogonView& initializeView();
  virtual KytCLogonView& handleSelection();
  virtual KytCLogonView& handleServerEnterEvent();
  virtual KytCLogonView& initiateAttachToServer(HBaseComboBox& destinations);
  // Attaches the destination, or reuses the attached one, and signs on once attached.
  virtual KytCLogonView& initiateAttachToServer(const HString& application, const HString& node);
  virtual KytCLogonView& initiateUserLogon(const HString& userid, const HString& password,
                                           const HString& newPassword);
  // The server's time-out (seconds) as the inactivity interval: 8 of every 10 whole seconds; 0
  // leaves the interval alone, and an interval of 0 stops the timer.
  KytCLogonView& applyServerTimeout(unsigned timeout);
  // The end of a sign-on, or of the session after a sign-off.
  virtual KytCLogonView& handleUserLoggedOn();
  virtual KytCLogonView& handleEntryFieldsOnException(const KytAPIUserError& error);
  virtual KytCLogonView& handleEntryFieldsOnException(const KytAPICommError& error);
  virtual KytCLogonView& handleExceptionOccurred(const HException& exception);
  virtual KytCLogonView& handleExceptionOccurred(const KytAPICommError& exception);
  virtual KytCLogonView& handleExceptionOccurred(const KytAPIException& exception);
  virtual KytCLogonView& handleExceptionOccurred(const KytAPIServerError& exception);
  virtual KytCLogonView& handleExceptionOccurred(const KytAPIUserError& exception);
  virtual KytCLogonView& initiateLocalLogon();
  virtual KytCLogonView& initiateCheckServer();
  virtual KytCLogonView& handlePasswordChanged();
  virtual KytCLogonView& init();
  virtual KytCLogonView& term();
  virtual KytCLogonView& cleanupCollections();

  // The factories' products: each shown at once (the password dialogs modally).
  KytCLogonViewChangePW* createChangePasswordDialog();
  KytCLogonViewMismatchPW* createMismatchDialog();
  KytCLogonActivityWindow* createActivityWindow();

  // Host completions from the workers: posted to the queue handler window, dropped without one.
  static void postApiProcessing(const char* identifier, HStandardNotifier* notifier);
  // Ends the application; with ask, only when the operator answers message 1701 with yes.
  static void abortApplication(bool ask);
  // Ends the application after a communication error: message 1812, force detach, exit 0.
  [[noreturn]] static void stopApi(HWindow* owner);
  static void restartApiInactivityTimer();
  static void stopApiInactivityTimer();

  static KytAPIServer* staticServer;
  static KytCMessageBox* staticMessageBox;
  static KytCTimer* staticApiInactivityTimer;
  static std::atomic<KytCLogonView*> iPmQueueHandlerWindow;

  HEntryField& useridEntry() { return userid_; }
  HEntryField& passwordEntry() { return password_; }
  HEntryField& cnvSecUseridEntry() { return cnvSecUserid_; }
  HEntryField& cnvSecPasswordEntry() { return cnvSecPassword_; }
  HComboBox& destinationCombo() { return destinations_; }
  HPushButton& signonPushButton() { return signon_; }
  HPushButton& changePasswordPushButton() { return changePassword_; }
  HPushButton& cancelPushButton() { return cancel_; }
  HStaticText& cnvSecHeadingText() { return cnvSecHeading_; }
  HBitmapControl& pictureControl() { return picture_; }
  HKzInfoArea& information() { return info_; }
  HMultiCellCanvas& canvas() { return canvas_; }
  HKzStringPart& newPassword() { return newPassword_; }
  HKzStringPart& systemPassword() { return systemPassword_; }
  HKzStringPart& programName() { return programName_; }
  HKzBooleanPart& localIndicator() { return localIndicator_; }
  HTitle& titleParts() { return title_; }
  KytCLogonProfile* profile() const { return profile_.get(); }
  const kytdesk::Destinations& destinationList() const { return list_; }
  KytCMessageBox* messageBox() const { return messageBox_.get(); }
  KytCTimer& apiInactivityTimer() { return timer_; }
  KytCBase* clientBase() const { return base_.get(); }
  // Made at the first attach, with the profile and this window.
  KytCBase* createClientBase();
  unsigned long instanceNumber() const { return instanceNumber_; }
  static unsigned long classCounter() { return classCounter_; }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void ready();
  void createProfile();
  void updateButtons();
  const KytCServerDescription* selected() const;
  void bindDialogPart(HWindow& dialog);
  void restoreWindow();
  void deferFocus(HNotificationId id);
  void closeInLocalMode();
  void takeTraceFileFromProfile();
  template <typename Action> void guarded(Action action, bool closeAfterAny);

  KytCFrameHandler frameHandler_;
  KytCPostHandler postHandler_;
  KytCPostApiHandler postApiHandler_;
  KytCLogonViewCloseHandler closeHandler_;
  KytCLogonViewCloseMessageHandler closeMessageHandler_;
  HMultiCellCanvas canvas_;
  HStaticText useridLabel_;
  HStaticText passwordLabel_;
  HStaticText destinationLabel_;
  HEntryField userid_;
  HEntryField cnvSecUserid_;
  HEntryField password_;
  HEntryField cnvSecPassword_;
  HComboBox destinations_;
  HSetCanvas buttons_;
  HPushButton signon_;
  HPushButton changePassword_;
  HPushButton cancel_;
  HPushButton help_;
  HStaticText logonHeading_;
  HStaticText cnvSecHeading_;
  HBitmapControl picture_;
  HKzInfoArea info_;
  HHelpWindow helpWindow_;
  HTitle title_;
  HKzStringPart newPassword_;
  HKzStringPart systemPassword_;
  HKzStringPart programName_;
  HKzBooleanPart localIndicator_;
  KytCDeskContext context_;
  std::unique_ptr<KytCLogonProfile> profile_;
  kytdesk::Destinations list_;
  KytCTimer timer_;
  std::unique_ptr<KytCMessageBox> messageBox_;
  HWindow::Guard openDialog_;
  HWindow::Guard activityWindow_;
  std::unique_ptr<KytCBase> base_;
  bool cnvSecShown_ = false;
  bool logonInProgress_ = false;
  bool binding_ = false;
  bool termed_ = false;
  unsigned long instanceNumber_ = 0;
  static unsigned long classCounter_;
};
