// The dialog that starts a new message: from a message type of the rules' title lists or from
// one of the function's templates, both picked in the type selection panel. It keeps the mode
// and the positions of both modes in the function's profile, and hands the choice on to the
// editor controller, which closes it once the message was created.
#pragma once

#include <kytedit/KytMWSelectTypeBasePart.h>
#include <kytedit/KytMWTemplateList.h>

#include <kytsvc/KytCProfile.h>
#include <kytsvc/KytCProfileForFunction.h>

#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHandler.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <memory>

class DMessageApplicationList;
class HException;
class HGroupBox;
class HHelpWindow;
class HMultiCellCanvas;
class HPushButton;
class HRadioButton;
class HSetCanvas;
class KytCFrameHandler;
class KytCPostHandler;
class KytMWSelectMessageTypeController;
class KytMWSelectMessageTypeDialog;

// The system menu's close: swallowed while a choice is handed on, else the positions are saved
// and the panel cleared before the close goes on.
class KYT_EXPORT KytMWSelectMessageTypeCommandHandler : public HCommandHandler {
public:
  bool systemCommand(HCommandEvent& event) override;
  virtual KytMWSelectMessageTypeCommandHandler& handleClosingOf(KytMWSelectMessageTypeDialog& dialog);
};

// F5 refreshes the templates.
class KYT_EXPORT KytMWSelectMessageTypeMessageTypeKeyboardHandler : public HKeyboardHandler {
public:
  explicit KytMWSelectMessageTypeMessageTypeKeyboardHandler(KytMWSelectMessageTypeDialog* dialog)
      : dialog_(dialog) {}
  bool virtualKeyPress(HKeyboardEvent& event) override;

private:
  KytMWSelectMessageTypeDialog* dialog_;
};

class KYT_EXPORT KytMWSelectMessageTypeDialog : public HFrameWindow, public HObserver {
public:
  static const HNotificationId readyId;
  static const HNotificationId messageApplicationListId;
  static const HNotificationId messageTypeModeId;
  static const HNotificationId userActionProcessingId;
  static const HNotificationId stdAddressId;
  // Feature identifiers: the first three are raised when that part gets a new target.
  static const HNotificationId messageProcessingControllerId;
  static const HNotificationId profileId;
  static const HNotificationId profileForFunctionId;
  static const HNotificationId selectBasePartId;
  static const HNotificationId messageTypeRadioButtonId;
  static const HNotificationId selectMessageTypeHelpWindowId;
  static constexpr unsigned long clientId = 32776;
  static constexpr unsigned long iconId = 502;

  KytMWSelectMessageTypeDialog(unsigned long id, HWindow* parent, HWindow* owner,
                               const HRectangle& rect = defaultFramingSpec(),
                               const HFrameWindow::Style& style = defaultStyle(),
                               const char* title = nullptr);
  ~KytMWSelectMessageTypeDialog() override;

  static HRectangle defaultFramingSpec();
  static HFrameWindow::Style defaultStyle();

  // What the controller's selection factory does: the dialog 10300 over the desktop, owned by
  // owner, pointed at the controller and its title lists, ready. The caller owns it.
  static std::unique_ptr<KytMWSelectMessageTypeDialog> create(
      KytMWSelectMessageTypeController& controller, DMessageApplicationList* titles,
      HWindow* owner);

  virtual KytMWSelectMessageTypeDialog& initializePart();
  virtual DMessageApplicationList* messageApplicationList() const { return list_; }
  virtual KytMWSelectMessageTypeDialog& setMessageApplicationList(DMessageApplicationList* list);
  virtual int isMessageTypeMode() const { return messageTypeMode_; }
  virtual KytMWSelectMessageTypeDialog& enableMessageTypeMode(int on);
  virtual int isUserActionProcessing() const { return userActionProcessing_; }
  virtual KytMWSelectMessageTypeDialog& enableUserActionProcessing(int on);
  virtual KytMWSelectMessageTypeDialog* stdAddress() const { return stdAddress_; }
  virtual void handleMessageTypes();
  virtual void handleTemplates();
  virtual void refreshTemplates();
  virtual void handleRetrievedTemplates();
  virtual void handleSelection();
  virtual void handleRectangleChanged();
  virtual void clearBasePart();
  virtual void confirmClose();
  virtual int createFromGivenMessageType();
  virtual void initializeWindow();
  virtual void saveSelectionPositions();
  virtual void setTitleText();
  virtual void initializeFlyOverHelp();
  virtual void addOrRemoveInfoArea();
  virtual void init();
  virtual void term();
  virtual void showException(const HException& exception);
  void resetFlyOverHelp();

  KytMWSelectMessageTypeDialog& setMessageProcessingController(KytMWSelectMessageTypeController* c);
  KytMWSelectMessageTypeController* messageProcessingController() const { return controller_; }
  KytMWSelectMessageTypeDialog& setProfile(KytCProfile* profile);
  KytMWSelectMessageTypeDialog& setProfileForFunction(KytCProfileForFunction* profile);
  KytCProfileForFunction* profileForFunction() const { return functionProfile_.target(); }

  KytMWSelectTypeBasePart& panel() const { return *panel_; }
  HRadioButton& messageTypeRadioButton() const { return *messageTypeRadio_; }
  HRadioButton& templateRadioButton() const { return *templateRadio_; }
  HPushButton& okButton() const { return *ok_; }
  HPushButton& cancelButton() const { return *cancel_; }
  HPushButton& refreshButton() const { return *refresh_; }
  HKzInfoArea& infoArea() const { return *infoArea_; }
  HKzFlyText& flyText() const { return *flyText_; }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void build();
  void fail(const HException& exception);
  void showCurrentFailure();
  void requestFailed();
  bool takeTemplateList();
  void setMode(int messageTypeMode);
  void waiting(bool on);
  void selectTypedKey();
  void selectShownType();
  void addProfileBindings();

  DMessageApplicationList* list_ = nullptr;
  int messageTypeMode_ = 1;
  int userActionProcessing_ = 0;
  KytMWSelectMessageTypeDialog* stdAddress_ = nullptr;
  KytMWSelectMessageTypeController* controller_ = nullptr;
  HKzVariablePartPointer<KytAPITemplateList*> templateList_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  HKzVariablePartPointer<KytCProfileForFunction*> functionProfile_;
  bool requestPending_ = false;

  std::unique_ptr<HMultiCellCanvas> client_;
  std::unique_ptr<HGroupBox> group_;
  std::unique_ptr<HRadioButton> messageTypeRadio_, templateRadio_;
  std::unique_ptr<KytMWSelectTypeBasePart> panel_;
  std::unique_ptr<HSetCanvas> buttons_;
  std::unique_ptr<HPushButton> ok_, cancel_, refresh_, help_;
  std::unique_ptr<HHelpWindow> helpWindow_;
  std::unique_ptr<HKzInfoArea> infoArea_;
  std::unique_ptr<HKzFlyText> flyText_;
  std::unique_ptr<KytCFrameHandler> frameHandler_;
  std::unique_ptr<KytCPostHandler> postHandler_;
  std::unique_ptr<KytMWSelectMessageTypeCommandHandler> commandHandler_;
  std::unique_ptr<KytMWSelectMessageTypeMessageTypeKeyboardHandler> keyboardHandler_;
  HKzConnectionList connections_;
};
