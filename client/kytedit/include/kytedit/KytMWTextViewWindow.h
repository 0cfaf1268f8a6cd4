// The network-text view of the editor: the message body as network text in an editable area,
// the error area while a mapping error is pending, the cursor-position line and the push
// buttons; the edited text goes back to the controller when the operator returns to the
// formatted layout or asks for another network layout. The window never closes itself: the
// controller closes it after the user action it asks for.
#pragma once

#include <kytedit/KytMWControllerWindow.h>
#include <kytedit/KytMWFindDialog.h>
#include <kytedit/KytMWTextViewController.h>
#include <kytedit/KytMWTextViewSearch.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HToolBar.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <memory>

class HGroupBox;
class HException;
class HKzInfoArea;
class HMenuBar;
class HMultiCellCanvas;
class HMultiLineEdit;
class HPushButton;
class HSetCanvas;
class HStaticText;
class HTitle;
class HToolBar;
class KytCProfile;
class KytCProfileForFunction;
class KytCStatusLineResizeHandler;
class KytMWMinimizeMaximizeHandler;
class KytMWPostHandler;
class KytMWTextViewCommandHandler;
class KytMWTextViewHelpHandler;
class KytMWTextViewKeyboardHandler;
class KytMWTextViewMenuHandler;
struct KytCHelpItems;
class KytMWTextViewMouseHandler;

namespace kytedit {
class EditorDialogParts;
}

class KYT_EXPORT KytMWTextViewWindow : public HFrameWindow,
                                       public HObserver,
                                       public KytMWControllerTextView,
                                       public KytMWFindDialogTextView {
public:
  static constexpr const char* classId = "KytMWTextViewWindow";
  static const HNotificationId readyId;
  static const HNotificationId findDialogAddressId;
  static const HNotificationId textViewAddressId;
  static const HNotificationId minimizeEventId;
  static const HNotificationId deleteFormattedViewEventId;
  static const HNotificationId deferSetFocusId;
  static const HNotificationId profileId;
  static const HNotificationId profileForFunctionId;
  // Posted by the keyboard and mouse handlers: the area has taken the event by then.
  static const HNotificationId keyHandledId;
  static const HNotificationId mouseHandledId;
  static constexpr unsigned long productInformationId = 14600;
  static constexpr unsigned long findDialogOffset = 43;

  // Controls and menu items, relative to the window identifier.
  enum Offset : unsigned long {
    textGroup = 0, textArea = 2, errorGroup = 3, errorArea = 4, buttonCanvas = 5, formattedButton = 6,
    rejectButton = 7, closeButton = 8, helpButton = 9, cursorLine = 10, infoArea = 11, editToolBar = 12,
    cutTool = 13, copyTool = 14, pasteTool = 15, findToolBar = 16, findTool = 17, editMenu = 19, viewMenu = 20,
    envelopesMenu = 21, helpMenu = 22, cutItem = 24, copyItem = 25, pasteItem = 26, findItem = 28,
    relatedDataItem = 30, envelopesItem = 31, formattedItem = 33, closeItem = 34, helpIndexItem = 36,
    generalHelpItem = 38, helpOnHelpItem = 39, keysHelpItem = 40, firstEnvelopeItem = 46, lastEnvelopeItem = 50,
    envelopePlaceholder = 51
  };
  // Request kinds and allowed actions of the queue related data.
  static constexpr const char* display = "KytMQDisplay";
  static constexpr const char* dispatch = "KytMQDispatch";
  static constexpr const char* retype = "KytMQRetype";
  static constexpr const char* authorize = "KytMQAuthorize";
  static constexpr const char* rejectAllowed = "KytMActReject";
  static constexpr const char* checkTemplate = "KytMActCheckTemplate";
  static constexpr int returnToFormattedLayout = 20;
  static constexpr int cancelAction = 3;

  KytMWTextViewWindow(unsigned long id, HWindow* parent, HWindow* owner,
                      const HRectangle& rect = defaultFramingSpec(), const Style& style = defaultStyle(),
                      const char* title = nullptr);
  ~KytMWTextViewWindow() override;

  static HRectangle defaultFramingSpec();
  static Style defaultStyle();

  // KytMWControllerWindow and KytMWControllerTextView.
  HFrameWindow& frame() override { return *this; }
  KytMWTextViewWindow& initializePart() override;
  void setMessageProcessingController(KytMWMessageProcessingController* controller) override;
  void setProfile(KytCProfile* profile) override;
  void setProfileForFunction(KytCProfileForFunction* profile) override;
  void initializeWindow() override;
  void setMessageType(const HString& type) override { messageType_ = type; }
  void setMessageCategory(const HString& category) override { messageCategory_ = category; }
  void setMessageHomeLT(const HString& homeLT) override { messageHomeLT_ = homeLT; }
  void checkErrorMessage() override;

  // The controller the window works for; a controller given here stays the caller's.
  void setTextViewController(KytMWTextViewController* controller);
  KytMWTextViewController* textViewController() const { return controller_; }
  KytCProfile* profile() const;
  KytCProfileForFunction* profileForFunction() const { return profileForFunction_; }

  KytMWFindDialog* findDialogAddress() const { return findDialog_; }
  void setFindDialogAddress(KytMWFindDialog* dialog) override;
  KytMWTextViewWindow* textViewAddress() { return this; }
  int isChanged() const { return changed_; }
  void enableChanged(int changed = 1);
  void addOrRemoveEnvelope(unsigned long itemId);
  void cut();
  void copy();
  void paste();
  void handleMessageTextMouseEvents();
  void handleChanges();
  void handleRectangleChanged();
  void switchToFormattedLayout(int screenPosition);
  void switchToTextViewLayout(int networkPosition);
  int findString(const HString& text, char startMode, int direction, int ignoreCase) override;
  void indicateNotFound(int flag) override;
  void messageTextSetFocus() override;
  HString findTitleObjectText() const override;
  // 1 when the window may close (Cancel has then gone to the controller), 0 when it stays.
  int confirmClose() override;
  void rejectClose();
  void postDeleteFormattedView() override;
  void deleteFormattedView();
  void setTitleText();
  void showToolBars(HToolBar::Location location);
  void addOrRemoveInfoArea();
  void startFindDialog();
  void showException(const HException& exception);
  void updateCursorPositionField();
  void resetFlyOverHelp();
  // The system close: asks when the message was changed, whatever the profile says.
  void systemClose();

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

  // The parts, for the handlers and the tests.
  HMultiLineEdit& messageTextArea() const { return *text_; }
  HMultiLineEdit& errorTextArea() const { return *error_; }
  HGroupBox& textGroupBox() const { return *textGroup_; }
  HGroupBox& errorGroupBox() const { return *errorGroup_; }
  HStaticText& cursorPositionLine() const { return *cursorLine_; }
  HPushButton& formattedLayoutButton() const { return *formatted_; }
  HPushButton& rejectPushButton() const { return *reject_; }
  HPushButton& closePushButton() const { return *close_; }
  HPushButton& helpPushButton() const { return *help_; }
  HSetCanvas& buttonCanvasControl() const { return *buttons_; }
  HMenuBar& menuBar() const { return *menuBar_; }
  HToolBar& editTools() const { return *editTools_; }
  HToolBar& findTools() const { return *findTools_; }
  HKzInfoArea& infoAreaControl() const;
  HTitle& title() const { return *title_; }
  bool isErrorAreaShown() const { return errorAreaShown_; }
  bool isInitialized() const { return initialized_; }
  bool isEditingToolsRemoved() const { return editingToolsRemoved_; }
  unsigned long lastCursorPosition() const { return lastCursorPosition_; }
  const HRectangle& savedRectangle() const { return savedRectangle_; }
  const KytMWTextViewSearch& search() const { return search_; }
  unsigned long instanceNumber() const { return instanceNumber_; }
  static unsigned long classCounter() { return classCounter_; }

private:
  void build();
  void buildMenuBar();
  void buildToolBars();
  void buildErrorArea();
  void placeWithErrorArea();
  void placeWithoutErrorArea();
  void setGridTracks();
  void loadTextArea(const HString& body);
  void clipboardKeys(bool copyKeys, bool cutKey, bool pasteKey);
  void updateClipboardTools();
  void showClipboardError();
  bool mapBack();
  // True for a disabled frame, which is then brought to the front, and without a controller.
  bool isLocked();
  bool isAuthorize() const;
  bool hasKey(const char* key) const;
  void init();
  void term();
  void makeConnections();
  void connectCommands(HKzConnectionList& list);
  static KytCHelpItems helpItems();
  void makeControllerConnections();

  KytMWTextViewController* controller_ = nullptr;
  std::unique_ptr<KytMWTextViewController> ownController_;
  KytCProfileForFunction* profileForFunction_ = nullptr;
  KytMWFindDialog* findDialog_ = nullptr;
  HWindow::Guard findDialogGuard_;
  KytMWTextViewSearch search_;
  int changed_ = 0;
  bool initialized_ = false;
  unsigned long lastCursorPosition_ = 99999999;
  bool errorAreaShown_ = true;
  bool editingToolsRemoved_ = false;
  HString messageType_, messageCategory_, messageHomeLT_;
  HRectangle savedRectangle_;
  unsigned long instanceNumber_ = 0;
  static unsigned long classCounter_;

  std::unique_ptr<HMultiCellCanvas> canvas_;
  std::unique_ptr<HGroupBox> textGroup_, errorGroup_;
  std::unique_ptr<HMultiLineEdit> text_, error_;
  std::unique_ptr<HSetCanvas> buttons_;
  std::unique_ptr<HPushButton> formatted_, reject_, close_, help_;
  std::unique_ptr<HStaticText> cursorLine_;
  std::unique_ptr<HMenuBar> menuBar_;
  std::unique_ptr<HToolBar> editTools_, findTools_;
  std::unique_ptr<kytedit::EditorDialogParts> parts_;
  std::unique_ptr<HTitle> title_;
  std::unique_ptr<KytMWTextViewCommandHandler> commandHandler_;
  std::unique_ptr<KytMWTextViewHelpHandler> helpHandler_;
  std::unique_ptr<KytMWTextViewMenuHandler> menuHandler_;
  std::unique_ptr<KytMWTextViewMouseHandler> mouseHandler_;
  std::unique_ptr<KytMWTextViewKeyboardHandler> keyboardHandler_;
  std::unique_ptr<KytMWPostHandler> postHandler_;
  std::unique_ptr<KytMWMinimizeMaximizeHandler> minimizeHandler_;
  std::unique_ptr<KytCStatusLineResizeHandler> statusResize_;
  HKzConnectionList connections_;
  std::unique_ptr<HKzConnectionList> controllerConnections_;
  friend class KytMWTextViewMenuHandler;
};
