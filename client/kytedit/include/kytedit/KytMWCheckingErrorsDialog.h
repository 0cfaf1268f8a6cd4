// The checking errors dialog of the formatted editor: one row per error of the last check of the
// body or of the envelopes, the field in error and its text. Opening a row moves the focus of the
// formatted window to the field in error, on its envelope page first; closing gives the focus
// back to the window that opened the dialog.
#pragma once

#include <haldenui/HCanvas.h>
#include <haldenui/HCnrCtl.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHandler.h>
#include <haldenui/HKzContainerControl.h>
#include <kytsvc/KytCProfile.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <memory>
#include <vector>

class DMessage;
class HException;
class HHelpWindow;
class HPushButton;
class KytAPIMPMessageErrorList;
class KytMWCheckingErrorMessage;
class KytMWCheckingErrorsDialog;

namespace kytedit {
class EditorDialogParts;
}

// What the dialog reads of the editor controller of the message.
class KYT_EXPORT KytMWCheckingErrorsController {
public:
  virtual ~KytMWCheckingErrorsController();
  // The data tree of the named message part; null when the controller has none.
  virtual DMessage* messagePartData(const HString& partName) = 0;
  // The notebook page of the envelope from the envelope page list; false when it is not there.
  virtual bool envelopePageHandle(const HString& envelopeId, unsigned long& pageHandle) const = 0;
  virtual int formattedViewAvailable() const = 0;
  virtual int textViewAvailable() const = 0;
  virtual int envelopeViewAvailable() const = 0;
};

// What the dialog does with the window that opened it: the formatted body window or the
// envelope window.
class KYT_EXPORT KytMWCheckingErrorsCallingWindow {
public:
  virtual ~KytMWCheckingErrorsCallingWindow();
  // The open dialog, null once it is closed.
  virtual void setCheckingErrorsDialogAddress(KytMWCheckingErrorsDialog* dialog) = 0;
  virtual void setFocusToCurrentControl() = 0;
  // The envelope window brings the envelope's page to the top; the body window has none.
  virtual void setTopEnvelope(unsigned long pageHandle);
  // The envelope window keeps the envelope in error that the dialog names; the body window not.
  virtual void setMessagePartInErrorFromDialog(const HString&) {}
};

// The list's object of one row.
class KYT_EXPORT KytMWCheckingErrorsDialogCheckingErrorsContainerCnrObj : public HKzContainerObject {
public:
  static constexpr std::size_t fieldNameColumn = 0;
  static constexpr std::size_t errorMessageColumn = 1;
  explicit KytMWCheckingErrorsDialogCheckingErrorsContainerCnrObj(KytMWCheckingErrorMessage* row);
  void refreshFromObject() override;
  KytMWCheckingErrorMessage* row() const { return row_; }
  HString fieldName() const { return fieldName_; }
  HString errorMessage() const { return errorMessage_; }

private:
  KytMWCheckingErrorMessage* row_;
  HString fieldName_;
  HString errorMessage_;
};

// The system menu's Close empties the list and tells the calling window first; the frame then
// closes as usual.
class KYT_EXPORT KytMWCheckingErrorsDialogCommandHandler : public HCommandHandler {
public:
  explicit KytMWCheckingErrorsDialogCommandHandler(KytMWCheckingErrorsDialog& dialog) : dialog_(dialog) {}
  bool systemCommand(HCommandEvent& event) override;

private:
  KytMWCheckingErrorsDialog& dialog_;
};

// Help on the list shows the dialog's panel in its help window.
class KYT_EXPORT KytMWCheckingErrorsDialogContainerHandler : public HCnrHandler {
public:
  explicit KytMWCheckingErrorsDialogContainerHandler(unsigned long helpId) : helpId_(helpId) {}
  void setCedAddress(KytMWCheckingErrorsDialog* dialog) { dialog_ = dialog; }
  bool help(HCnrHelpEvent& event) override;

private:
  unsigned long helpId_;
  KytMWCheckingErrorsDialog* dialog_ = nullptr;
};

class KYT_EXPORT KytMWCheckingErrorsDialog : public HFrameWindow, public HObserver {
public:
  using Rows = std::vector<KytMWCheckingErrorMessage*>;
  using List = HKzContainerControl<KytMWCheckingErrorMessage, Rows,
                                   KytMWCheckingErrorsDialogCheckingErrorsContainerCnrObj>;

  static const HNotificationId readyId;
  static const HNotificationId errorListId;
  static const HNotificationId cedAddressId;
  static const HNotificationId messagePartInErrorId;
  static const HNotificationId messageProcessingController;
  static const HNotificationId profile;
  static const HNotificationId envelopeViewWindow;
  static const HNotificationId formattedViewWindow;
  static const HNotificationId checkingErrorsHelpWindow;
  static constexpr unsigned long canvasId = 32776;
  static constexpr unsigned long frameHelpId = 12500;

  KytMWCheckingErrorsDialog(unsigned long id, HWindow* parent, HWindow* owner,
                            const HRectangle& rect = defaultFramingSpec(),
                            const Style& style = defaultStyle(), const char* title = nullptr);
  ~KytMWCheckingErrorsDialog() override;

  static HRectangle defaultFramingSpec();
  static Style defaultStyle();

  virtual KytMWCheckingErrorsDialog& initializePart();
  virtual KytAPIMPMessageErrorList* errorList() const { return errorList_; }
  // Announced every time, also for the same list.
  virtual KytMWCheckingErrorsDialog& setErrorList(KytAPIMPMessageErrorList* list);
  virtual KytMWCheckingErrorsDialog* cedAddress() const { return cedAddress_; }
  virtual KytMWCheckingErrorsDialog& setCedAddress(KytMWCheckingErrorsDialog* dialog);
  virtual HString messagePartInError() const { return messagePartInError_; }
  virtual KytMWCheckingErrorsDialog& setMessagePartInError(const HString& name);
  virtual void fillContainer();
  virtual void clearContainer();
  virtual void handleEnvelopeInError();
  // position: 1-based, the row's and its error's.
  virtual void showFieldInError(std::size_t position);
  virtual void initializeWindow();
  virtual void initializeFlyOverHelp();
  virtual void addOrRemoveInfoArea();
  virtual void setFocusBackToCallingWindow();
  virtual KytMWCheckingErrorsDialog& setCloseWithoutSettingFocusBack(int on = 1);
  virtual void showException(const HException& exception);

  KytMWCheckingErrorsDialog& setMessageProcessingController(KytMWCheckingErrorsController* controller);
  KytMWCheckingErrorsDialog& setFormattedViewWindow(KytMWCheckingErrorsCallingWindow* window);
  KytMWCheckingErrorsDialog& setEnvelopeViewWindow(KytMWCheckingErrorsCallingWindow* window);
  HKzVariablePartPointer<KytCProfile*>& profileVariable();

  const Rows& rows() const { return rows_; }
  List& list() const { return *list_; }
  HPushButton& closeButton() const { return *close_; }
  HPushButton& helpButton() const { return *help_; }
  HKzInfoArea& infoArea() const;
  HHelpWindow* helpWindow() const;

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void build();
  void init();
  void term();
  void makeConnections();
  void resetFlyOverHelp();
  // The whole error text of the row at index (0-based) in the info area.
  void showErrorTextOf(std::size_t index);
  // Runs action; a failure of the class library is shown and closes the dialog.
  template <typename Action> void guarded(Action action);

  KytAPIMPMessageErrorList* errorList_ = nullptr;
  KytMWCheckingErrorsDialog* cedAddress_ = nullptr;
  HString messagePartInError_;
  int closeWithoutSettingFocusBack_ = 0;
  KytMWCheckingErrorsController* controller_ = nullptr;
  KytMWCheckingErrorsCallingWindow* formattedView_ = nullptr;
  KytMWCheckingErrorsCallingWindow* envelopeView_ = nullptr;
  Rows rows_;
  std::unique_ptr<HMultiCellCanvas> canvas_;
  std::unique_ptr<List> list_;
  std::unique_ptr<HSetCanvas> buttonRow_;
  std::unique_ptr<HPushButton> close_, help_;
  std::unique_ptr<kytedit::EditorDialogParts> parts_;
  std::unique_ptr<KytMWCheckingErrorsDialogCommandHandler> commandHandler_;
  std::unique_ptr<KytMWCheckingErrorsDialogContainerHandler> containerHandler_;
  HKzConnectionList connections_;
};

// What the body and envelope windows' factories do: create the dialog over owner for the error
// list, with the controller, the calling window, the part in error and the profile, and show it.
// The dialog lives until the operator closes it.
KYT_EXPORT KytMWCheckingErrorsDialog* openCheckingErrorsDialog(
    unsigned long id, HWindow* owner, KytAPIMPMessageErrorList* errors,
    KytMWCheckingErrorsController* controller, KytMWCheckingErrorsCallingWindow* formattedView,
    KytMWCheckingErrorsCallingWindow* envelopeView, const HString& messagePartInError,
    KytCProfile* profile);
