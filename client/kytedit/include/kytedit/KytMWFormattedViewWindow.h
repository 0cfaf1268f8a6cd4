// The formatted editor of the message body: menus, the editing and view tool bars, the header
// with type, title and reference, the view port the body's screen is built into, the push
// buttons, the information area and the two information lines of the message.
#pragma once

#include <kytedit/KytMWCheckingErrorsDialog.h>
#include <kytedit/KytMWFormattedViewFactories.h>
#include <kytedit/KytMWMessagePartWindow.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HToolBar.h>
#include <loomkit/HObserver.h>

#include <cstdint>
#include <functional>
#include <memory>

struct KytCHelpItems;
template <class View>
class KytCCommands;
class CMessage;
class DMessage;
class HException;
class HHelpWindow;
class HKzInfoArea;
class HMenuBar;
class HPushButton;
class HStaticText;
class HTitle;

namespace kytedit {
class EditorDialogParts;
}

class KytMWDeleteInsertDialog;
class KytMWFormattedViewMenuHandler;
class KytMWFormattedViewCommandHandler;
class KytMWFormattedViewClientKeyboardHandler;
class KytMWFormattedViewHelpHandler;
class KytMWPromptDialog;

class KYT_EXPORT KytMWFormattedViewWindow : public KytMWMessagePartWindow,
                                            public HObserver,
                                            public KytMWCheckingErrorsCallingWindow {
public:
  static constexpr const char* classId = "KytMWFormattedViewWindow";
  static constexpr unsigned long viewPortId = 32776;
  static constexpr unsigned long productInformationId = 14600;
  static const HNotificationId deleteId;
  static const HNotificationId insertId;
  static const HNotificationId openDeleteInsertDialogId;
  static const HNotificationId readCurrentControlFailedId;
  static const HNotificationId userActionProcessingId;
  static constexpr unsigned long checkingErrorsDialogOffset = 91, promptDialogOffset = 93,
                                 deleteInsertDialogOffset = 94;

  // Controls and menu entries, relative to the window identifier.
  enum Offset : unsigned long {
    editToolBar = 1, cutTool = 2, copyTool = 3, pasteTool = 4, viewToolBar = 5, expandTool = 6,
    collapseTool = 7, clientViewPort = 8, buttonCanvas = 9, acceptButton = 10, routeToTelexButton = 11,
    saveButton = 12, rejectButton = 13, cancelMessageButton = 14, cancelTemplateButton = 15,
    helpButton = 16, headerCanvas = 17, typeLabel = 18, referenceLabel = 19, typeValue = 20,
    referenceValue = 21, infoArea = 22, secondInfoLine = 23, firstInfoLine = 24,
    messageMenu = 26, editMenu = 27, viewMenu = 28, envelopesMenu = 29, helpMenu = 30,
    acceptItem = 32, acceptWithParmItem = 33, rejectItem = 34, routeToEditItem = 36,
    copyToPrintItem = 37, routeToTelexItem = 38, moveToItem = 39, authenticateItem = 40,
    markAsFailedItem = 41, checkItem = 43, printItem = 44, saveItem = 46, saveAsTemplateItem = 47,
    replaceItem = 48, requeueItem = 49, deleteMessageItem = 50, deleteByRoutingItem = 51,
    saveTemplateItem = 52, printTemplateItem = 53, checkTemplateItem = 54, deleteTemplateItem = 55,
    closeMessageItem = 57, closeTemplateItem = 58, cutItem = 60, copyItem = 61, pasteItem = 62,
    deleteItem = 64, insertItem = 65, undoItem = 66, relatedDataItem = 68, envelopesItem = 69,
    onlyFieldsWithDataItem = 71, expandItem = 72, collapseItem = 73, textViewItem = 75,
    firstEnvelopeItem = 77, lastEnvelopeItem = 81, envelopePlaceholder = 82, helpIndexItem = 84,
    generalHelpItem = 86, helpOnHelpItem = 87, keysHelpItem = 88
  };

  // The user's requests, each passed on as one user action of the controller.
  enum UserRequest : std::uint8_t {
    acceptRequest = 1, acceptWithParmRequest = 2, cancelRequest = 3, deleteRequest = 4,
    deleteByRoutingRequest = 5, moveToRequest = 6, authenticateRequest = 7, markAsFailedRequest = 8,
    rejectRequest = 9, replaceRequest = 10, requeueRequest = 11, routeToEditRequest = 12,
    copyToPrintRequest = 13, routeToTelexRequest = 14, saveRequest = 15, saveAsTemplateRequest = 16,
    printRequest = 17
  };

  // dialogs: what the window makes in place of its checking-errors, prompt and delete/insert dialogs.
  KytMWFormattedViewWindow(unsigned long id, HWindow* parent, HWindow* owner,
                           const HRectangle& rect = defaultFramingSpec(), const Style& style = defaultStyle(),
                           const char* title = nullptr, const KytMWBodyDialogMakers& dialogs = {});
  ~KytMWFormattedViewWindow() override;

  // 553 by 482, 34 from the desktop's left and 36 above its bottom.
  static HRectangle defaultFramingSpec();
  static Style defaultStyle();

  KytMWFormattedViewWindow& initializePart() override;
  void setProfile(KytCProfile* profile) override;
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

  // The flags of the delete/insert dialog and of the user's requests.
  int isDelete() const { return delete_; }
  void enableDelete(int on = 1);
  int isInsert() const { return insert_; }
  void enableInsert(int on = 1);
  int isOpenDeleteInsertDialog() const { return openDeleteInsertDialog_; }
  // A pulse: each call with 1 announces once and leaves the flag 0.
  void enableOpenDeleteInsertDialog(int on = 1);
  int isReadCurrentControlFailed() const { return readCurrentControlFailed_; }
  void enableReadCurrentControlFailed(int on = 1);
  int isUserActionProcessing() const { return userActionProcessing_; }
  // Setting 1 locks the message's windows first; 0 leaves them locked.
  void enableUserActionProcessing(int on = 1);
  int isAuthorizeLayout() const { return authorizeLayout_; }

  // Adapts the window to the request kind and the allowed actions of the queue related data.
  void initializeWindow() override;
  void setHelpIds();
  void setTitleText();
  void fillMessageHeader();
  void fillMessageInfoLines() override;
  void addOrRemoveInfoArea();
  void showToolBars(HToolBar::Location location);
  void handleRectangleChanged();
  void resetFlyOverHelp();
  void showException(const HException& exception);

  // The user's requests (KytMWFormattedViewRequests.cpp): the value being typed is taken over
  // first, a window of the message waiting for input is brought forward instead.
  void setUserAction(UserRequest request);
  void checkMessage();
  // 1: the window may close, Cancel has been passed to the controller.
  int confirmClose() override;
  // byRouting 0 deletes, 1 deletes by routing; the question is always asked.
  void confirmDelete(int byRouting);
  void formatPrintout();
  // 1 when the operator answers Yes to leaving the changed message or template.
  int askLeave();
  // The controller minimizes the message's windows on it.
  void announceMinimize();
  // Clicks the push button of the mnemonic letter; 0 when the letter is no button's.
  int clickPushButton(char letter);
  // Appends the body's network text and, when passed is 0, its checking errors to the file
  // ZANTO_SAVE_CHECK names.
  void SaveCheck(int passed);

  // The view commands (KytMWFormattedViewViews.cpp). Those that need the value being typed take
  // the current control over first and stop when it is refused.
  void readCurrentControl();
  void setOnlyFieldsWithData();
  void expandMessage();
  void collapseMessage();
  void cut();
  void copy();
  void paste();
  // item: the envelope menu entry, W+77 onwards.
  void addOrRemoveEnvelope(unsigned long item);
  void showEnvelopes();
  void showZantoRelatedData();
  // position: 1-based in the body definition's screen layouts.
  void switchToFormattedLayout(int position);
  // position: 1-based in the body definition's network layouts, 0 for the default.
  void switchToTextViewLayout(int position);
  void setFocusToCurrentControl() override;
  void setMessageProcessingAPIOwningWindow();
  void setPromptDialogParameters();
  void setDeleteInsertDialogParameters();
  // The body's screen objects go; the window stays.
  void deleteFormattedView();
  void handleActivateEvent();
  void handleGotFocusEvent();
  void setCheckingErrorsDialogAddress(KytMWCheckingErrorsDialog* dialog) override;
  KytMWCheckingErrorsDialog* checkingErrorsDialogAddress() const;

  KytMWFormattedViewWindowcheckingErrorsFactoryFactory& checkingErrorsFactory() { return checkingErrorsFactory_; }
  KytMWFormattedViewWindowpromptFactory& promptFactory() { return promptFactory_; }
  KytMWFormattedViewWindowdeleteInsertFactory& deleteInsertFactory() { return deleteInsertFactory_; }
  // The dialogs last made by the factories, while they exist.
  KytMWCheckingErrorsDialog* checkingErrorsDialogMade() const;
  KytMWPromptDialog* promptDialog() const;
  KytMWDeleteInsertDialog* deleteInsertDialog() const;

  HViewPort& viewPort() { return *viewPort_; }
  HMenuBar& menuBar() const { return *menuBar_; }
  HToolBar& editTools() const { return *editTools_; }
  HToolBar& viewTools() const { return *viewTools_; }
  HSetCanvas& buttonCanvasControl() const { return *buttons_; }
  // The push button at its offset (acceptButton .. helpButton).
  HPushButton& pushButton(unsigned long offset) const;
  HStaticText& headerText(unsigned long offset) const;
  HKzInfoArea& infoAreaControl() const;
  HKzInfoArea& firstInfoLineControl() const { return *firstLine_; }
  HKzInfoArea& secondInfoLineControl() const { return *secondLine_; }
  HTitle& title() const { return *title_; }
  // Null when the help library could not be found.
  HHelpWindow* helpWindow() const;
  const HRectangle& windowRectangle() const { return rectangle_; }
  unsigned long instanceNumber() const { return instanceNumber_; }
  static unsigned long classCounter() { return classCounter_; }

private:
  void buildMenuBar();
  void buildAccelerators();
  void buildToolBars();
  void buildClient();
  void hideButton(HPushButton& button);
  bool hasKey(const HString& key) const;
  bool isTemplate() const;
  void init();
  void term();
  void makeConnections();
  void makeDialogConnections();
  void makeControllerConnections();
  DMessage* bodyTree() const;
  const CMessage* bodyDefinition() const;
  // Reads the current control; false (and the flag reset) when it was refused.
  bool currentControlTakenOver();
  // True when a disabled host-data or envelope window was brought forward in place of the request.
  bool redirectedToWaitingWindow();
  void unlockWindows();
  int askQuestion(unsigned long title, unsigned long text);
  void makeRequestConnections();
  void expandOrCollapse(int expand);
  void onCommand(unsigned long offset, std::function<void()> action);
  void connectCommands(const KytCCommands<KytMWFormattedViewWindow>& commands, HStandardNotifier* source);
  static KytCHelpItems helpItems();
  void applyStatusFont(KytCProfile& profile);
  void applyButtonView(KytCProfile& profile);
  void applyToolBarLocation(KytCProfile& profile);
  void applyProfile(KytCProfile& profile);

  std::unique_ptr<HMenuBar> menuBar_;
  std::unique_ptr<KytMWFormattedViewMenuHandler> menuHandler_;
  std::unique_ptr<KytMWFormattedViewCommandHandler> commandHandler_;
  std::unique_ptr<KytMWFormattedViewClientKeyboardHandler> keyboardHandler_;
  std::unique_ptr<KytMWFormattedViewHelpHandler> helpHandler_;
  std::unique_ptr<HToolBar> editTools_, viewTools_;
  std::unique_ptr<HMultiCellCanvas> canvas_;
  std::unique_ptr<HViewPort> viewPort_;
  std::unique_ptr<HSetCanvas> buttons_;
  std::unique_ptr<HPushButton> push_[7];
  std::unique_ptr<HMultiCellCanvas> header_;
  std::unique_ptr<HStaticText> headerTexts_[4];
  std::unique_ptr<kytedit::EditorDialogParts> parts_;
  std::unique_ptr<HKzInfoArea> secondLine_, firstLine_;
  std::unique_ptr<HTitle> title_;
  KytMWFormattedViewWindowcheckingErrorsFactoryFactory checkingErrorsFactory_;
  KytMWFormattedViewWindowpromptFactory promptFactory_;
  KytMWFormattedViewWindowdeleteInsertFactory deleteInsertFactory_;
  // The dialogs close and delete themselves: they are held by guards.
  HWindow::Guard checkingErrorsDialog_, promptDialog_, deleteInsertDialog_, checkingErrorsDialogAddress_;
  std::unique_ptr<HKzConnectionList> controllerConnections_;
  HRectangle rectangle_;
  int openDeleteInsertDialog_ = 0, insert_ = 0, delete_ = 0, authorizeLayout_ = 0;
  int readCurrentControlFailed_ = 0, userActionProcessing_ = 0;
  unsigned long instanceNumber_ = 0;
  static unsigned long classCounter_;
};
