// The window of one opened host function: its messages in a container under the host's headings
// and the search key columns, a filter combo box in the tool bar, a status line with the counts,
// the push buttons the function's property words allow, and the activity indication. The window
// fetches the list itself, block by block; every action chosen is stored as a user action for
// the function controller to carry out.
#pragma once

#include <kytdesk/KytCKeyboardHandler.h>
#include <kytdesk/KytCMessageListEntry.h>

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HKzContainerControl.h>
#include <haldenui/HListControls.h>
#include <haldenui/HMenu.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HToolBar.h>
#include <kytconn/KytAPIMessageList.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIFunctionListEntry.h>
#include <kytsvc/KytCFrameHandler.h>
#include <kytsvc/KytCHelpHandler.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCProfile.h>
#include <kytsvc/KytCProfileForFunction.h>
#include <kytsvc/KytCStatusLineResizeHandler.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>

class KytAPIMessageText;
class KytCFunction;
// The container handler below refers to the window before the window's class is complete, so the
// name has to be known here.
class KytCFunctionView;
struct KytCHelpItems;
// The window owns its menu and close handlers through unique_ptr to these merely declared types. A
// source file that constructs or destroys the window therefore needs KytCFunctionViewHandlers.h.
class KytCFunctionViewMenuHandler;
class KytCFunctionViewContainerMenuHandler;
class KytCFunctionViewCloseHandler;
class KytCFunctionViewCloseMessageHandler;

using KytCMessageListContainer =
    HKzContainerControl<KytCMessageListEntry, KytCMessageListSequence, KytCFunctionViewContainerMessageListCnrObj>;

// The container's handler: reaching the last object fetches more, in-use emphasis goes into
// the entry, help shows the window's panel.
class KYT_EXPORT KytCFunctionViewContainerHandler : public HCnrHandler {
public:
  // The same number as KytCFunctionView::frameHelpId, but neither is derived from the other: to
  // keep one panel for the container and the frame, change both.
  static constexpr unsigned long helpId = 1700;
  // Keeps a reference and a plain pointer and owns neither, so the handler must not be used after
  // the view or the help window is gone.
  KytCFunctionViewContainerHandler(KytCFunctionView& view, HHelpWindow* helpWindow)
      : view_(view), helpWindow_(helpWindow) {}
  bool deltaReached(HCnrQueryDeltaEvent& event) override;
  bool inuseChanged(HCnrEmphasisEvent& event) override;
  bool help(HCnrHelpEvent& event) override;

private:
  KytCFunctionView& view_;
  HHelpWindow* helpWindow_;
};

// It is both the frame and an observer: what its parts announce comes in through
// dispatchNotificationEvent, while the menu and close handlers work on it through its public
// accessors. Most operations return the window itself for chaining, so a caller learns nothing
// about success from them; closeAllViews and closeView are the ones that return an outcome.
class KYT_EXPORT KytCFunctionView : public HFrameWindow, public HObserver {
public:
  // The setters and getters pass these values as a plain std::uint8_t, so the compiler does not
  // stop a number outside 0 to 19.
  enum UserAction : std::uint8_t {
    NoAction = 0, Display = 1, Create = 2, Edit = 3, Retype = 4, Authorize = 5, Delete = 6, Dispatch = 7,
    Print = 8, PrintLocal = 9, Templates = 10, MinimizeAll = 11, RestoreAll = 12, CloseAll = 13,
    MinimizeSelected = 14, RestoreSelected = 15, CloseSelected = 16, MoveTo = 17, Authenticate = 18,
    AuthenticateFailed = 19
  };
  enum Offset : unsigned long {
    toolBar = 1, filterLabel = 2, filterBox = 3, container = 4, firstButtons = 5, firstButton = 6,
    // Between firstButton and secondButtons lie the numbers 6 to 18, exactly as many as there are
    // action buttons: 6 + authenticateFailedButton (12) gives 18. A fourteenth button in that run
    // would collide with secondButtons at 19.
    secondButtons = 19, closeButton = 20, helpButton = 21, statusLine = 22, outlineBox = 23, infoArea = 24,
    messageMenu = 28, viewMenu = 29, windowsMenu = 30, helpMenu = 31, sortMenu = 33, refreshItem = 34,
    // The items 36 to 56 must stay one unbroken run that agrees with firstItem and lastItem of the
    // container menu handler. That handler turns an offset into an array index by subtracting 36:
    // popUpDisplay becomes 0 and popUpCloseSelected 20, the last of its 21 places. The menu's own
    // number, 35, lies outside the run.
    popUpMenuId = 35, popUpDisplay = 36, popUpEdit = 37, popUpRetype = 38, popUpAuthorize = 39, popUpDelete = 40,
    popUpDispatch = 41, popUpPrint = 42, popUpPrintLocal = 43, popUpMoveTo = 44, popUpAuthenticate = 45,
    popUpAuthenticateFailed = 46, popUpSeparator1 = 47, popUpSelectAll = 48, popUpDeselectAll = 49,
    popUpMinimizeAll = 50, popUpRestoreAll = 51, popUpCloseAll = 52, popUpSeparator2 = 53,
    popUpMinimizeSelected = 54, popUpRestoreSelected = 55, popUpCloseSelected = 56, minimizeAllItem = 58,
    // The menu bar's message items follow the pop-up's order, each 26 higher: displayItem 62
    // matches popUpDisplay 36, and authenticateFailedItem 72 matches popUpAuthenticateFailed 46.
    // An item added to one run shifts this distance unless the other run gets it too.
    restoreAllItem = 59, closeAllItem = 60, displayItem = 62, editItem = 63, retypeItem = 64, authorizeItem = 65,
    deleteItem = 66, dispatchItem = 67, printItem = 68, printLocalItem = 69, moveToItem = 70,
    authenticateItem = 71, authenticateFailedItem = 72, messageSeparator = 73, minimizeSelectedItem = 74,
    restoreSelectedItem = 75, closeSelectedItem = 76, activityIndicator = 77, ascendingItem = 79,
    descendingItem = 80, generalHelpItem = 82, helpSeparator1 = 83, helpIndexItem = 84, usingHelpItem = 85,
    keysHelpItem = 86, helpSeparator2 = 87
  };
  // The help menu's product information item has an id of its own.
  static constexpr unsigned long productInformationId = 14600;
  static constexpr unsigned long closePromptText = 1502;
  // The thirteen action buttons in their order.
  enum Button : std::size_t {
    // These are array positions, not UserAction values, and the two orders differ: createButton is
    // 0 while Create is 2, and displayButton is 2 while Display is 1. Going from a button to its
    // action needs an explicit mapping, not arithmetic.
    createButton, templatesButton, displayButton, editButton, retypeButton, authorizeButton, deleteButton,
    dispatchButton, printButton, printLocalButton, moveToButton, authenticateButton, authenticateFailedButton,
    // Not a button but their number, 13, which sizes buttons_ and shown_. New buttons go before
    // it, so that both arrays grow with the list.
    actionButtons
  };
  static const HNotificationId readyId;
  static const HNotificationId userActionId;
  static const HNotificationId defaultUserActionId;
  static const HNotificationId activeUserActionId;
  static const HNotificationId closingId;
  static const HNotificationId messageListSequenceModifiedId;
  static const HNotificationId deferSetfocusId;
  static const HNotificationId minimizedId;
  static const HNotificationId mpcMinimizedId;
  static const HNotificationId closeFunctionId;
  static constexpr const char* classId = "KytCFunctionView";
  static constexpr unsigned long canvasId = 32776;
  static constexpr unsigned long frameHelpId = 1700;
  static constexpr unsigned long pageSize = 100;

  // The filter combo box's list entries; any other text is a pattern.
  class KYT_EXPORT KytCMessageListContainerFilter : public HCnrCtl::FilterFn {
  public:
    enum Entry { all = 0, inUse = 1 };
    // The box is read and the counter changed through references, so both must outlive the filter
    // object.
    KytCMessageListContainerFilter(const HBaseComboBox& box, HKzShortPart& counter) : box_(box), counter_(counter) {}
    // Hidden entries are never members and never counted; every other rejected object is.
    bool isMemberOf(HCnrObj* object, HCnrCtl* container) const override;

  private:
    const HBaseComboBox& box_;
    // Being a reference, it can be changed from the const isMemberOf. The filter judges one object
    // per call and has no reset of its own, so the count must be brought to its starting value
    // before a new pass or it adds to the last one.
    HKzShortPart& counter_;
  };

  // The function list and the description are not parameters; they arrive later through
  // setFunctionList and setFunctionDescription. The function pointer is kept plain and can be
  // withdrawn with forgetFunction.
  KytCFunctionView(KytAPIServer* server, KytCProfile* profile, KytAPIMessageList* messageList, KytAPIUser* user,
                   KytCFunction* function, HKzStringPart* functionId, KytCProfileForFunction* profileForFunction,
                   unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = defaultFramingSpec(),
                   const HStyle& style = defaultStyle(), const char* title = nullptr);
  // Must be defined in a source file where the handler classes are complete, because destroying
  // their unique_ptr members needs the full types.
  ~KytCFunctionView() override;

  static HRectangle defaultFramingSpec();
  static HStyle defaultStyle();

  // As a virtual method it reaches a derived class's version only once that object is constructed;
  // called from this constructor, it would run this class's version.
  virtual KytCFunctionView& initializePart();
  virtual std::uint8_t userAction() const { return userAction_; }
  virtual KytCFunctionView& setUserAction(std::uint8_t action);
  virtual std::uint8_t defaultUserAction() const { return defaultUserAction_; }
  virtual KytCFunctionView& setDefaultUserAction(std::uint8_t action);
  virtual std::uint8_t activeUserAction() const { return activeUserAction_; }
  virtual KytCFunctionView& setActiveUserAction(std::uint8_t action);
  // Starts at 0. The close handlers rely on this state to tell a first request, which they hold
  // back, from the close that follows, which they let pass. Mind the opposite results: their
  // prompt returns 0 when the view is now closing, closeView returns 1.
  virtual int isClosing() const { return closing_; }
  virtual KytCFunctionView& enableClosing(int on = 1);
  virtual KytCFunctionView& addOrRemoveInfoArea();
  virtual KytCFunctionView& setTitle();
  virtual KytCFunctionView& fillContainer();
  virtual KytCFunctionView& initializeView();
  virtual KytCFunctionView& processDeselectAllMessageListContainer();
  virtual KytCFunctionView& processSelectAllMessageListContainer();
  virtual KytCFunctionView& setPushButtons();
  virtual KytCFunctionView& updatePushButtons();
  virtual KytCFunctionView& initiateMessageList();
  virtual KytCFunctionView& retrieveMessageList();
  virtual KytCFunctionView& releaseMessageList();
  virtual KytCFunctionView& handleReleasedMessageList();
  virtual KytCFunctionView& handleRetrievedMessageList();
  virtual KytCFunctionView& handleInitiatedMessageList();
  virtual KytCFunctionView& resetContainerCursor();
  virtual KytCFunctionView& handleApiNormalActive();
  virtual KytCFunctionView& handleApiNormalInactive();
  virtual KytCFunctionView& handleApiCriticalInactive();
  virtual KytCFunctionView& handleApiCriticalActive();
  virtual KytCFunctionView& handleSizeChanged();
  virtual KytCFunctionView& saveSelection();
  virtual KytCFunctionView& restoreSelection();
  // 1 when every editor window of the function and the template window could be closed.
  virtual int closeAllViews(int post);
  // 1 when the view is now being closed (the operator agreed, nothing refused).
  virtual int closeView();
  virtual KytCFunctionView& handleSecondaryMinimized();
  virtual KytCFunctionView& handleMinimizedEvent();
  virtual KytCFunctionView& buildStatusLine();
  virtual KytCFunctionView& buildStatusLine(const KytAPIMessageText& text);
  virtual KytCFunctionView& buildStatusLine(const HString& text);
  virtual KytCFunctionView& cleanupMessageListSequence();
  // The filter class takes the box and the counter as references, so neither pointer may be null
  // when a filter is built from them.
  KytCFunctionView& filterMessageListContainer(HCnrCtl* container, HComboBox* combo, HKzShortPart* counter);
  KytCFunctionView& indicateApiCriticalActive();
  KytCFunctionView& indicateApiCriticalInactive();
  KytCFunctionView& indicateApiNormalActive();
  KytCFunctionView& indicateApiNormalInactive();

  // The function list entries whose messages the window shows (set by the view factory).
  KytCFunctionView& setFunctionList(const KytAPIListOfFunctionEntries& functions);
  // Refers to the window's own list, so a later setFunctionList changes what a caller holding this
  // reference sees.
  const KytAPIListOfFunctionEntries& functionList() const { return functions_; }
  // The text part the container's title follows.
  KytCFunctionView& setFunctionDescription(HKzStringPart* description);
  // The controller is gone: the window calls it no more.
  KytCFunctionView& forgetFunction() { function_ = nullptr; return *this; }

  KytCMessageListContainer& messageListContainer() { return container_; }
  // Dereferences its unique_ptr without a test, as do popUpMenu, closeHandler,
  // containerMenuHandler, connections and messageBox. None of them may be called before the object
  // behind it has been made.
  HMenuBar& menuBar() { return *menuBar_; }
  HPopUpMenu& popUpMenu() { return *popUp_; }
  KytCFunctionViewCloseHandler& closeHandler() { return *closeHandler_; }
  KytCFunctionViewContainerMenuHandler& containerMenuHandler() { return *containerMenuHandler_; }
  HKzBooleanPart& sortAscendingFlag() { return sortAscending_; }
  HKzBooleanPart& firstShowFlag() { return firstShow_; }
  HKzFlyText& flyText() { return flyText_; }
  HKzInfoArea& infoAreaControl() { return info_; }
  HHelpWindow& helpWindow() { return helpWindow_; }
  // Asks the pointer part for its present target at each call, so fetch the pointer again rather
  // than keep it across a change.
  KytAPIUser* user() const { return user_.target(); }
  KytCProfile* profile() const { return profile_.target(); }
  KytCProfileForFunction* profileForFunction() const { return profileForFunction_.target(); }
  const HKzConnectionList& connections() const { return *connections_; }
  HComboBox& filterComboBox() { return filter_; }
  HStaticText& statusText() { return status_; }
  // The index is checked: passing actionButtons (13) throws std::out_of_range. The pointer found
  // there is not, so the button must already have been created.
  HPushButton& actionButton(Button button) { return *buttons_.at(button); }
  HPushButton& closePushButton() { return close_; }
  HSetCanvas& firstButtonCanvas() { return firstRow_; }
  HAnimatedButton& activityIndicatorControl() { return indicator_; }
  HMultiCellCanvas& canvas() { return canvas_; }
  KytCMessageBox& messageBox() { return *messageBox_; }
  const KytCMessageListSequence& messageListSequence() const { return sequence_; }
  HKzShortPart& messageListFilterCounter() { return filterCounter_; }
  HKzLongPart& hiddenMessages() { return hidden_; }
  HKzStringPart& refreshTime() { return refreshTime_; }
  HKzBooleanPart& refreshFlag() { return refresh_; }
  KytAPIMessageList* messageList() const { return messageList_.target(); }
  // Null once forgetFunction has run, so test it before each use.
  KytCFunction* function() const { return function_; }
  // Columns count from 1: k = 1 reads keyIds_[0] and k = 4 reads keyIds_[3]. With k = 0 the
  // unsigned subtraction wraps to a huge index, so 0 throws std::out_of_range just as 5 does.
  const HString& keyColumnId(std::size_t k) const { return keyIds_.at(k - 1); }
  bool headingsDone() const { return headingsDone_; }
  short normalActivity() const { return normalCounter_.value(); }
  short criticalActivity() const { return criticalCounter_.value(); }
  int cursorReset() const { return cursorReset_; }
  KytCFunctionView& clearCursorReset() { cursorReset_ = 0; return *this; }
  int multiMessage() const { return multiMessage_; }
  // Any value other than 0 is stored as 1: enableMultiMessage(5) leaves multiMessage() at 1.
  KytCFunctionView& enableMultiMessage(int on = 1) { multiMessage_ = on != 0; return *this; }
  // The default action's text for the status line.
  static unsigned long defaultActionText(std::uint8_t action);

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void makeConnections();
  void connectReady(HKzConnectionList& list);
  void connectMessageList(HKzConnectionList& list);
  void connectMenus(HKzConnectionList& list);
  void connectButtons(HKzConnectionList& list);
  void connectCounters(HKzConnectionList& list);
  void connectProfiles(HKzConnectionList& list);
  void connectFrame(HKzConnectionList& list);
  // Static, so it cannot draw on a window's state. The result type is only declared in this
  // header; the source file that defines or calls this needs its full definition.
  static KytCHelpItems helpItems();
  void buildMenus();
  void makeHandlers();
  void init(unsigned long id);
  void term();
  void sizeStatusLine();
  void postNotification(HWindow& to, HNotificationId id);
  void setHeadings();
  void addNewEntries();
  void toFront();
  void closeAfterError(bool searchList, const HString& text);
  // The body is not in the header, so each use must be in the source file that defines the
  // template, or the instance is missing at link time.
  template <typename Action> bool showApiErrors(Action action, bool stop, HString* text);
  bool hasSearchKeys();

  // Members are constructed in the order they stand here, whatever order an initializer list has,
  // and destroyed in reverse. Keep toolBar_ ahead of the filter controls and canvas_ ahead of the
  // container and button rows, so that a control built on another finds it ready.
  KytCFrameHandler frameHandler_;
  KytCPostHandler postHandler_;
  HKzVariablePartPointer<KytAPIServer*> server_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  HKzVariablePartPointer<KytAPIMessageList*> messageList_;
  HKzVariablePartPointer<KytAPIUser*> user_;
  // A plain pointer that the window does not own, because the controller may go first;
  // forgetFunction then sets it to null.
  KytCFunction* function_;
  HKzVariablePartPointer<HKzStringPart*> functionId_;
  HKzVariablePartPointer<HKzStringPart*> description_;
  HKzVariablePartPointer<KytCProfileForFunction*> profileForFunction_;
  HToolBar toolBar_;
  HStaticText filterLabel_;
  HComboBox filter_;
  HMultiCellCanvas canvas_;
  KytCMessageListContainer container_;
  HSetCanvas firstRow_;
  // Indexed by Button. The places start out empty, and the array deletes its buttons along with
  // the window.
  std::array<std::unique_ptr<HPushButton>, actionButtons> buttons_;
  HSetCanvas secondRow_;
  HPushButton close_;
  HPushButton help_;
  HStaticText status_;
  HOutlineBox outline_;
  HKzInfoArea info_;
  HAnimatedButton indicator_;
  HHelpWindow helpWindow_;
  HKzFlyText flyText_;
  HKzVariableClassPointer<HFlyOverHelpHandler*> flyOverHandler_;
  HTitle title_;
  std::unique_ptr<HMenuBar> menuBar_;
  std::unique_ptr<HPopUpMenu> popUp_;
  KytCStatusLineResizeHandler statusResizeHandler_;
  KytCKeyboardHandler canvasKeys_;
  // Stands after view parts such as container_ and helpWindow_, so it is constructed after them
  // and destroyed before them.
  KytCFunctionViewContainerHandler containerHandler_;
  std::unique_ptr<KytCFunctionViewMenuHandler> menuHandler_;
  std::unique_ptr<KytCFunctionViewContainerMenuHandler> containerMenuHandler_;
  std::unique_ptr<KytCFunctionViewCloseHandler> closeHandler_;
  std::unique_ptr<KytCFunctionViewCloseMessageHandler> closeMessageHandler_;
  std::unique_ptr<KytCHelpHandler> filterHelpHandler_;
  std::unique_ptr<KytCHelpHandler> popUpHelpHandler_;
  std::unique_ptr<KytCMessageBox> messageBox_;
  KytAPIListOfFunctionEntries functions_;
  KytCMessageListSequence sequence_;
  // Like normalCounter_, it holds a number rather than a yes or no, so overlapping activity can be
  // represented: a 2 can fall to 1 without reading as idle.
  HKzShortPart criticalCounter_;
  HKzShortPart normalCounter_;
  HKzStringPart refreshTime_;
  HKzShortPart filterCounter_;
  HKzBooleanPart refresh_;
  HKzLongPart hidden_;
  HKzBooleanPart sortAscending_;
  HKzBooleanPart firstShow_;
  // One identifier per search key column, stored from 0 although keyColumnId counts from 1. The
  // size of 4 is the limit for k there.
  std::array<HString, 4> keyIds_;
  // Holds texts rather than container object pointers, so a saved selection does not dangle when
  // objects are deleted. Being a set, it keeps equal texts once.
  std::set<HString> savedSelection_;
  KytCHelpHandler::HelpTable helpTable_;
  KytCHelpHandler::HelpTable* helpTables_ = nullptr;
  // Declared after the parts and controls above, so the connections are destroyed before the
  // members they may join. Moving it up would reverse that.
  std::unique_ptr<HKzConnectionList> connections_;
  // Runs parallel to buttons_ with the same Button index; the empty braces start every place as
  // false.
  std::array<bool, actionButtons> shown_{};
  std::uint8_t userAction_ = NoAction;
  std::uint8_t defaultUserAction_ = NoAction;
  std::uint8_t activeUserAction_ = NoAction;
  int closing_ = 0;
  int cursorReset_ = 0;
  int multiMessage_ = 0;
  bool headingsDone_ = false;
  bool termed_ = false;
  unsigned long instanceNumber_ = 0;
  // One counter for all windows of the class, while instanceNumber_ belongs to a single window. It
  // is a plain number without lock or atomic, so windows must not be created on several threads at
  // once.
  static unsigned long classCounter_;
};
