// The formatted window of the envelopes: one notebook page per envelope of the message, the
// push buttons Accept, Save, Cancel and Help, the clipboard and expand tool bars, the envelope,
// edit, view and help menus, and the operations they call. The data work is the controller's;
// the window decides when, on which envelope and what the operator is asked.
#pragma once

#include <kytedit/KytMWCheckingErrorsDialog.h>
#include <kytedit/KytMWMessagePartWindow.h>

#include <haldenui/HNotebook.h>
#include <haldenui/HToolBar.h>
#include <loomkit/HObserver.h>

#include <functional>
#include <memory>

class DMessage;
class HException;
class HMenuBar;
class HMultiCellCanvas;
class HPushButton;
class HSetCanvas;
class HTitle;
class KytMWEnvelopePageHandler;
class KytMWEnvelopeViewClientKeyboardHandler;
class KytMWEnvelopeViewCommandHandler;
struct KytCHelpItems;
class KytMWEnvelopeViewHelpHandler;
class KytMWEnvelopeViewMenuHandler;

namespace kytedit {
class EditorDialogParts;
}

class KYT_EXPORT KytMWEnvelopeViewWindow : public KytMWMessagePartWindow,
                                           public HObserver,
                                           public KytMWCheckingErrorsCallingWindow {
public:
  static constexpr const char* classId = "KytMWEnvelopeViewWindow";
  static const HNotificationId checkingErrorsId;
  static const HNotificationId readCurrentControlFailedId;
  static const HNotificationId pageInErrorId;
  static const HNotificationId messagePartInErrorId;
  static const HNotificationId checkingErrorsDialogAddressId;
  static const HNotificationId notifierId;
  // Never raised: the address is set once, when the window is made.
  static const HNotificationId evwAddressId;
  // The exposed features: a change of each is announced with the new target as its data.
  static const HNotificationId messageProcessingControllerId;
  static const HNotificationId notebookId;
  static const HNotificationId messageProcessingNotifierId;
  static const HNotificationId profileId;
  static const HNotificationId profileForFunctionId;
  static const HNotificationId flyOverHelpHandlerId;
  static constexpr unsigned long canvasId = 32776;
  static constexpr unsigned long productInformationId = 14600;

  // Controls, menus and commands, relative to the window identifier.
  enum Offset : unsigned long {
    buttonCanvas = 0, acceptButton = 2, saveButton = 3, cancelButton = 4, helpButton = 5, notebookOffset = 6,
    clipboardToolBar = 7, cutTool = 8, copyTool = 9, pasteTool = 10, expandToolBar = 11, expandTool = 12,
    collapseTool = 13, infoAreaOffset = 14, cutItem = 17, copyItem = 18, pasteItem = 19, fourthEditItem = 20,
    helpIndexItem = 22, generalHelpItem = 24, helpOnHelpItem = 25, keysHelpItem = 26, actionsMenu = 29,
    editMenu = 30, viewMenu = 31, helpMenu = 32, onlyFieldsWithDataItem = 35, expandItem = 36,
    collapseItem = 37, checkingErrorsFactoryOffset = 38, acceptItem = 40, checkItem = 41, saveItem = 42,
    closeItem = 44, promptFactoryOffset = 45, firstLetterKey = 60
  };
  // Alt plus these letters, in this order from firstLetterKey: the buttons and the page moves.
  static constexpr const char* letterKeys = "ASCHNP";
  // Request kinds and permissions of the queue related data.
  static constexpr const char* authorize = "KytMQAuthorize";
  static constexpr const char* display = "KytMQDisplay";
  static constexpr const char* retype = "KytMQRetype";
  static constexpr const char* dispatch = "KytMQDispatch";
  static constexpr const char* checkTemplate = "KytMActCheckTemplate";
  static constexpr const char* telexTestKey = "KytTelexTestkey";
  static constexpr const char* telexEditKey = "KytMEnvEditenvTelex";
  static constexpr const char* telexPart = "KytMPEnvenvTelex";

  // What the two dialog factories do; tests put recorders in their place.
  using CheckingErrorsMaker = std::function<KytMWCheckingErrorsDialog*(KytMWEnvelopeViewWindow& window)>;
  using PromptMaker = std::function<bool(KytMWEnvelopeViewWindow& window, DMessage* telexEnvelope)>;

  KytMWEnvelopeViewWindow(unsigned long id, HWindow* parent, HWindow* owner);
  ~KytMWEnvelopeViewWindow() override;

  static HRectangle defaultFramingSpec();
  static Style defaultStyle();
  // The style the window was made with: its default style.
  using HFrameWindow::style;

  KytMWEnvelopeViewWindow& initializePart() override;
  void setProfile(KytCProfile* profile) override;
  void setProfileForFunction(KytCProfileForFunction* profile) override;
  void setMessageProcessingController(KytMWMessageProcessingController* controller) override;

  // The attributes; a setter announces only a change.
  int isCheckingErrors() const { return checkingErrors_; }
  void enableCheckingErrors(int on = 1);
  int isReadCurrentControlFailed() const { return readCurrentControlFailed_; }
  void enableReadCurrentControlFailed(int on = 1);
  unsigned long pageInError() const { return pageInError_; }
  void setPageInError(unsigned long page);
  const HString& messagePartInError() const { return partInError_; }
  void setMessagePartInError(const HString& part);
  KytMWCheckingErrorsDialog* checkingErrorsDialogAddress() const { return checkingErrorsDialogAddress_; }
  void setCheckingErrorsDialogAddress(KytMWCheckingErrorsDialog* dialog) override;
  // The notification the screens of the envelopes report through; the window's own to start.
  KytMWMessageProcessingNotification* notifier() const { return notifier_; }
  void setNotifier(KytMWMessageProcessingNotification* notifier);
  // The window itself, for those that hold it as a value (the checking errors dialog).
  KytMWEnvelopeViewWindow* evwAddress() const { return evwAddress_; }
  // The dialog's envelope in error comes back to the window.
  void setMessagePartInErrorFromDialog(const HString& part) override { setMessagePartInError(part); }
  int isClipboardToolBarHidden() const { return clipboardToolBarHidden_; }
  const HRectangle& restoreRectangle() const { return restoreRectangle_; }

  // The operations.
  void initializeWindow() override;
  void acceptEnvelopesData();
  void saveEnvelopesData();
  void checkEnvelopes();
  // The Close command and Cancel: 1 when the window goes, 0 when it stays.
  int confirmClose() override;
  // Alt plus a letter; nonzero when the letter was handled.
  int clickPushButton(char letter);
  HString getCurrentEnvelope();
  void setTopEnvelope(unsigned long pageHandle) override;
  void expandEnvelopes();
  void collapseEnvelopes();
  void setOnlyFieldsWithData();
  void cut();
  void copy();
  void paste();
  void readCurrentControl();
  void setFocusToCurrentControl() override;
  void deleteFormattedView();
  void setMessageProcessingAPIOwningWindow();
  void setTitleText();
  void showToolBars(HToolBar::Location location);
  void addOrRemoveInfoArea();
  void handleRectangleChanged();
  void handleActivateEvent() {}
  void handleGotFocusEvent() { setFocusToCurrentControl(); }
  // What the prompt dialog works on: the telex envelope's data tree, null without one.
  DMessage* promptDialogMessage() const;
  void showException(const HException& exception);
  void resetFlyOverHelp();

  HObserver& dispatchNotificationEvent(const HNotificationEvent&) override { return *this; }

  // Membership in the controller's queue related data.
  bool hasKey(const char* key) const;

  void setCheckingErrorsMaker(CheckingErrorsMaker maker) { checkingErrorsMaker_ = std::move(maker); }
  void setPromptMaker(PromptMaker maker) { promptMaker_ = std::move(maker); }

  // The parts, for the handlers and the tests.
  HNotebook& notebook() { return *notebook_; }
  HMenuBar& menuBar() const { return *menuBar_; }
  HToolBar& clipboardTools() const { return *clipboardTools_; }
  HToolBar& expandTools() const { return *expandTools_; }
  HPushButton& acceptPushButton() const { return *accept_; }
  HPushButton& savePushButton() const { return *save_; }
  HPushButton& cancelPushButton() const { return *cancel_; }
  HPushButton& helpPushButton() const { return *help_; }
  HSetCanvas& buttonCanvasControl() const { return *buttons_; }
  HKzInfoArea& infoAreaControl() const;
  HKzFlyText& flyOverText() const;
  HTitle& title() const { return *title_; }
  KytMWEnvelopeViewCommandHandler& commandHandler() const { return *commandHandler_; }
  unsigned long instanceNumber() const { return instanceNumber_; }

private:
  void build();
  void buildMenuBar();
  void buildToolBars();
  void init();
  void term();
  void makeConnections();
  void connectCommands(HKzConnectionList& list);
  static KytCHelpItems helpItems();
  void openCheckingErrorsDialog();
  void openPromptDialog();
  // True when the read guard stopped the operation (the refusal is then cleared).
  bool readGuardStops();
  // The work of an operation that begins with the read guard; its failures are shown.
  void afterReadGuard(const std::function<void(KytMWMessageProcessingController&)>& work);
  // Brings a disabled window to the front; true when it was disabled.
  bool isLocked();
  void hideButton(HPushButton& button);
  void dropKey(HKeyboardEvent::VirtualKey key, unsigned modifiers = 0);
  void checkOnlyFieldsWithData(bool on);
  // Accept and Save: maps the envelopes into the host message and closes.
  void storeEnvelopes(unsigned long menuItem, bool check);
  // The walk of the page list: the handle of the page before or after the top one, 0 for none.
  unsigned long neighbourPage(bool next) const;

  int checkingErrors_ = 0;
  int readCurrentControlFailed_ = 0;
  int clipboardToolBarHidden_ = 0;
  unsigned long pageInError_ = 0;
  unsigned long windowIdentifier_ = 0;
  HString partInError_;
  KytMWCheckingErrorsDialog* checkingErrorsDialogAddress_ = nullptr;
  KytMWMessageProcessingNotification* notifier_ = nullptr;
  KytMWEnvelopeViewWindow* evwAddress_ = nullptr;
  HRectangle restoreRectangle_;
  unsigned long instanceNumber_ = 0;
  static unsigned long classCounter_;
  CheckingErrorsMaker checkingErrorsMaker_;
  PromptMaker promptMaker_;
  std::unique_ptr<KytMWCheckingErrorsController> dialogController_;
  std::unique_ptr<HKzConnectionList> controllerConnections_;

  std::unique_ptr<HMenuBar> menuBar_;
  std::unique_ptr<HMultiCellCanvas> canvas_;
  std::unique_ptr<HSetCanvas> buttons_;
  std::unique_ptr<HPushButton> accept_, save_, cancel_, help_;
  std::unique_ptr<HNotebook> notebook_;
  std::unique_ptr<HToolBar> clipboardTools_, expandTools_;
  std::unique_ptr<kytedit::EditorDialogParts> parts_;
  std::unique_ptr<HTitle> title_;
  std::unique_ptr<KytMWEnvelopeViewMenuHandler> menuHandler_;
  std::unique_ptr<KytMWEnvelopeViewCommandHandler> commandHandler_;
  std::unique_ptr<KytMWEnvelopeViewHelpHandler> helpHandler_;
  std::unique_ptr<KytMWEnvelopeViewClientKeyboardHandler> keyboardHandler_;
  std::unique_ptr<KytMWEnvelopePageHandler> pageHandler_;
};
