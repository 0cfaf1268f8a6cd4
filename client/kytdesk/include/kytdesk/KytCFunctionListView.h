// The main window of the desktop after sign-on: the signed-on user's functions in a container
// (icon, id, first information text, message count), a filter combo box in the tool bar, a
// status line with the counts and the time of the last fetch, the open, find, close and help
// buttons and an activity indicator. The window opens no function itself: every command is
// stored as a user action and announced for the function list controller to carry out.
#pragma once

#include <kytdesk/KytCFunctionListEntry.h>
#include <kytdesk/KytCKeyboardHandler.h>

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HKzContainerControl.h>
#include <haldenui/HListControls.h>
#include <haldenui/HMenu.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HTextControl.h>
#include <haldenui/HToolBar.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytsvc/KytCFrameHandler.h>
#include <kytsvc/KytCHelpHandler.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCProfile.h>
#include <kytsvc/KytCStatusLineResizeHandler.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>

class KytAPIMessageText;
class KytCFunctionList;
class KytCFunctionListView;
struct KytCHelpItems;

// Each showing of the functions and windows pull-downs offers what the selection and the opened
// functions allow.
class KYT_EXPORT KytCFunctionListViewMenuHandler : public HMenuHandler {
public:
  explicit KytCFunctionListViewMenuHandler(KytCFunctionListView& view) : view_(view) {}
  bool menuShowing(HMenuEvent& event, HSubmenu& submenu) override;

private:
  KytCFunctionListView& view_;
};

// Rebuilds the container's pop-up menu for the object under the pointer, or for the empty area.
class KYT_EXPORT KytCFunctionListViewContainerMenuHandler : public HMenuHandler {
public:
  static constexpr std::size_t entries = 12;  // the pop-up's entries, separators included
  explicit KytCFunctionListViewContainerMenuHandler(KytCFunctionListView& view) : view_(view) { present_.fill(true); }
  bool makePopUpMenu(HMenuEvent& event) override;

private:
  KytCFunctionListView& view_;
  std::array<bool, entries> present_;
  bool open_ = false;
  bool find_ = false;
  HCnrObj* object_ = nullptr;
};

// The system menu's close asks for the sign-off first; its minimize is reported; the product
// information command shows its dialog.
class KYT_EXPORT KytCFunctionListViewCloseHandler : public HCommandHandler {
public:
  explicit KytCFunctionListViewCloseHandler(KytCFunctionListView& view) : view_(view) {}
  bool command(HCommandEvent& event) override;
  bool systemCommand(HCommandEvent& event) override;
  // Asks for the sign-off; true when the window may close.
  static bool prompt(KytCFunctionListView& view);

private:
  KytCFunctionListView& view_;
};

// The close message (also from the close entry and the close button) asks for the sign-off first.
class KYT_EXPORT KytCFunctionListViewCloseMessageHandler : public HHandler {
public:
  explicit KytCFunctionListViewCloseMessageHandler(KytCFunctionListView& view) : view_(view) {}
  bool dispatchHandlerEvent(HEvent& event) override;

private:
  KytCFunctionListView& view_;
};

using KytCFunctionListContainer =
    HKzContainerControl<KytCFunctionListEntry, KytCFunctionListSequence, KytCFunctionListViewContainerFunctionListCnrObj>;

// The container's handler: in-use emphasis goes into the entry, help shows its panel.
class KYT_EXPORT KytCFunctionListViewContainerHandler : public HCnrHandler {
public:
  KytCFunctionListViewContainerHandler(HHelpWindow* helpWindow, unsigned long panel)
      : helpWindow_(helpWindow), panel_(panel) {}
  bool inuseChanged(HCnrEmphasisEvent& event) override;
  bool help(HCnrHelpEvent& event) override;

private:
  HHelpWindow* helpWindow_;
  unsigned long panel_;
};

class KYT_EXPORT KytCFunctionListView : public HFrameWindow, public HObserver {
public:
  // What the operator asked for; the controller carries it out.
  enum UserAction : std::uint8_t {
    NoAction = 0, OpenFunction = 1, OpenSelected = 2, FindInSelected = 3, MinimizeAll = 4, RestoreAll = 5,
    CloseAll = 6, MinimizeSelected = 7, RestoreSelected = 8, CloseSelected = 9, Settings = 10
  };
  enum Offset : unsigned long {
    infoArea = 1, toolBar = 2, filterLabel = 3, filterBox = 4, container = 8, statusLine = 9, firstRow = 10,
    openButton = 11, findButton = 12, secondRow = 13, closeButton = 14, helpButton = 15, outlineBox = 16,
    firstMenu = 20, functionsMenu = 21, viewMenu = 22, windowsMenu = 23, helpMenu = 24, closeItem = 26,
    settingsItem = 27, exitItem = 29, openItem = 31, findItem = 32, minimizeSelectedItem = 34,
    restoreSelectedItem = 35, closeSelectedItem = 36, minimizeAllItem = 38, restoreAllItem = 39, closeAllItem = 40,
    sortMenu = 42, refreshItem = 43, popUp = 44, popUpOpen = 45, popUpFind = 46, popUpSelectAll = 48,
    popUpDeselectAll = 49, popUpMinimizeAll = 50, popUpRestoreAll = 51, popUpCloseAll = 52,
    popUpMinimizeSelected = 54, popUpRestoreSelected = 55, popUpCloseSelected = 56, ascendingItem = 58,
    descendingItem = 59, generalHelpItem = 62, helpIndexItem = 64, usingHelpItem = 65, keysHelpItem = 66,
    activityIndicator = 60
  };
  static constexpr unsigned long productInformationItem = 14600;
  static const HNotificationId readyId;
  static const HNotificationId userActionId;
  static const HNotificationId functionListSequenceModifiedId;
  static const HNotificationId closingId;
  static const HNotificationId functionViewMinimizedId;
  static const HNotificationId visibleId;
  static const HNotificationId closeFunctionListId;
  static constexpr const char* classId = "KytCFunctionListView";
  static constexpr unsigned long canvasId = 32776;
  static constexpr unsigned long frameHelpId = 1300;
  // The filter combo box's own panel, where its help library has none for it.
  static constexpr unsigned long filterHelpId = 1307;

  // The filter combo box's list entries (texts 1202 to 1210 of the user resource library).
  class KYT_EXPORT KytCFunctionListContainerFilter : public HCnrCtl::FilterFn {
  public:
    enum Entry { all = 0, allActive = 1, allFilled = 2, allResults = 3, firstProperty = 4, entries = 9 };
    KytCFunctionListContainerFilter(const HBaseComboBox& box, HKzShortPart& counter) : box_(box), counter_(counter) {}
    // Counts every object it hides.
    bool isMemberOf(HCnrObj* object, HCnrCtl* container) const override;
    // The list entry chosen, or -1 when the text was typed.
    static long chosenEntry(const HBaseComboBox& box);
    // The word each entry stands for; entries 4 to 8 are property words.
    static const char* word(long entry);

  private:
    bool decides(const KytCFunctionListViewContainerFunctionListCnrObj& object, long entry) const;
    const HBaseComboBox& box_;
    HKzShortPart& counter_;
  };

  KytCFunctionListView(KytAPIUser* user, KytAPIServer* server, KytCFunctionList* functionList, unsigned long id,
                       HWindow* parent, HWindow* owner, const HRectangle& rect = defaultFramingSpec(),
                       const HStyle& style = defaultStyle(), const char* title = nullptr);
  ~KytCFunctionListView() override;

  static HRectangle defaultFramingSpec();
  static HStyle defaultStyle();

  virtual KytCFunctionListView& initializePart();
  virtual std::uint8_t userAction() const { return userAction_; }
  virtual KytCFunctionListView& setUserAction(std::uint8_t action);
  virtual int isClosing() const { return closing_; }
  virtual KytCFunctionListView& enableClosing(int on = 1);
  virtual KytCFunctionListView& addOrRemoveInfoArea();
  virtual KytCFunctionListView& initializeView();
  virtual KytCFunctionListView& setTitle();
  virtual KytCFunctionListView& fillFunctionListContainer();
  virtual KytCFunctionListView& processSelectAllFunctionListContainer();
  virtual KytCFunctionListView& processDeselectAllFunctionListContainer();
  virtual KytCFunctionListView& buildStatusLine();
  virtual KytCFunctionListView& buildStatusLine(const KytAPIMessageText& text);
  virtual KytCFunctionListView& buildStatusLine(const HString& text);
  virtual KytCFunctionListView& retrieveFunctionList();
  virtual KytCFunctionListView& filterFunctionListContainer(KytCFunctionListContainer& container, HBaseComboBox& box,
                                                           HKzShortPart& counter);
  virtual KytCFunctionListView& sortFunctionListSequence(int ascending);
  virtual KytCFunctionListView& indicateApiNormalActive();
  virtual KytCFunctionListView& indicateApiNormalInactive();
  virtual KytCFunctionListView& indicateApiCriticalActive();
  virtual KytCFunctionListView& indicateApiCriticalInactive();
  virtual KytCFunctionListView& saveSelection();
  virtual KytCFunctionListView& restoreSelection();
  virtual KytCFunctionListView& resetContainerCursor();
  virtual KytCFunctionListView& updatePushButtons();
  virtual KytCFunctionListView& handleSizeChanged();
  // Minimizing the list itself asks nothing of the functions' windows.
  virtual KytCFunctionListView& handleMinimizedEvent() { return *this; }
  virtual KytCFunctionListView& handleSecondaryMinimizedEvent();
  virtual KytCFunctionListView& cleanupFunctionListSequence();
  // Asks every opened function's window to close; true when none is left open.
  virtual bool closeAllViews(int post);
  // The sign-off was confirmed (or needs no question): the window may close.
  bool isSignOffAllowed() const { return signOffAllowed_; }
  KytCFunctionListView& allowSignOff() { signOffAllowed_ = true; return *this; }
  // An entry of the controller's own (a find's results), taken over.
  KytCFunctionListView& appendFunctionListEntry(KytCFunctionListEntry* entry);
  // The first entry of the id goes, with its container object.
  KytCFunctionListView& removeFunctionListEntry(const HString& id);
  KytCFunctionList* functionList() const { return functionList_; }
  HMenuBar& menuBar() { return *menuBar_; }
  HFlyOverHelpHandler& flyOverHelp() { return flyOver_; }
  HPopUpMenu& popUpMenu() { return *popUp_; }
  // A pop-up entry as first built: identifier offset, text and help panel.
  struct PopUpEntry {
    unsigned long offset;
    unsigned long text;
    unsigned long help;
  };
  static const std::array<PopUpEntry, KytCFunctionListViewContainerMenuHandler::entries>& popUpEntries();
  // Carries out a command of the menu bar or the pop-up menu; false for another command.
  bool menuCommand(unsigned long command);
  static KytCHelpItems helpItems();
  // Byte-wise order of the ids, as zero-terminated strings.
  static int sequenceCompareAscending(const KytCFunctionListEntry* a, const KytCFunctionListEntry* b);
  static int sequenceCompareDescending(const KytCFunctionListEntry* a, const KytCFunctionListEntry* b);

  KytCFunctionListContainer& functionContainer() { return container_; }
  HComboBox& filterComboBox() { return filter_; }
  HStaticText& statusText() { return status_; }
  HPushButton& openPushButton() { return open_; }
  HPushButton& findPushButton() { return find_; }
  HPushButton& closePushButton() { return close_; }
  HAnimatedButton& activityIndicatorControl() { return indicator_; }
  HMultiCellCanvas& canvas() { return canvas_; }
  KytCMessageBox& messageBox() { return *messageBox_; }
  const KytCFunctionListSequence& functionListSequence() const { return sequence_; }
  HKzShortPart& functionListFilterCounter() { return filterCounter_; }
  HKzBooleanPart& sortDescendingValue() { return sortOrder_; }
  HKzStringPart& refreshTime() { return refreshTime_; }
  short normalActivity() const { return normalCounter_.value(); }
  short criticalActivity() const { return criticalCounter_.value(); }
  bool isAnimating() const { return indicator_.isAnimating(); }
  bool useSelection() const { return useSelection_ != 0; }
  KytCFunctionListView& clearUseSelection() { useSelection_ = 0; return *this; }
  KytCFunctionListView& setProfile(KytCProfile* profile);
  // The controller is gone: the window calls it no more.
  KytCFunctionListView& forgetFunctionList() { functionList_ = nullptr; return *this; }
  KytCProfile* profile() const { return profile_.target(); }
  KytAPIUser* user() const { return user_.target(); }
  unsigned long instanceNumber() const { return instanceNumber_; }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void init(unsigned long id);
  void term();
  void ready();
  void buildMenus();
  void checkSortItems();
  void sizeStatusLine();
  void postNotification(HNotificationId id);
  void handleFillError(const HString& text);
  template <typename Action> bool showApiErrors(Action action, HString* text);

  KytCFrameHandler frameHandler_;
  KytCPostHandler postHandler_;
  KytCFunctionListViewCloseHandler closeHandler_;
  KytCFunctionListViewCloseMessageHandler closeMessageHandler_;
  HKzVariablePartPointer<KytAPIUser*> user_;
  HKzVariablePartPointer<KytAPIServer*> server_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  KytCFunctionList* functionList_;
  HToolBar toolBar_;
  HStaticText filterLabel_;
  HComboBox filter_;
  HMultiCellCanvas canvas_;
  KytCFunctionListContainer container_;
  HStaticText status_;
  HSetCanvas firstRow_;
  HPushButton open_;
  HPushButton find_;
  HSetCanvas secondRow_;
  HPushButton close_;
  HPushButton help_;
  HOutlineBox outline_;
  HAnimatedButton indicator_;
  HKzInfoArea info_;
  HFlyOverHelpHandler flyOver_;
  HHelpWindow helpWindow_;
  HTitle title_;
  KytCStatusLineResizeHandler statusResizeHandler_;
  KytCKeyboardHandler canvasKeys_;
  KytCKeyboardHandler containerKeys_;
  KytCFunctionListViewContainerHandler containerHandler_;
  // The pop-up entries' panels, for the help of the entry under the pointer; the filter's
  // handler gives the filter's panel and, for any other control, the window's.
  KytCHelpHandler::HelpTable popUpHelpTable_;
  KytCHelpHandler::HelpTable* popUpHelpTables_ = &popUpHelpTable_;
  KytCHelpHandler filterHelpHandler_;
  KytCHelpHandler popUpHelpHandler_;
  KytCFunctionListViewMenuHandler menuHandler_;
  KytCFunctionListViewContainerMenuHandler containerMenuHandler_;
  std::unique_ptr<HMenuBar> menuBar_;
  std::unique_ptr<HPopUpMenu> popUp_;
  std::unique_ptr<KytCMessageBox> messageBox_;
  KytCFunctionListSequence sequence_;
  HKzStringPart refreshTime_;
  HKzBooleanPart sortOrder_;  // true means ascending
  HKzShortPart filterCounter_;
  HKzShortPart normalCounter_;
  HKzShortPart criticalCounter_;
  std::set<HString> savedSelection_;
  std::uint8_t userAction_ = NoAction;
  int useSelection_ = 0;
  int closing_ = 0;
  int firstFill_ = 0;
  bool signOffAllowed_ = false;
  bool closeReported_ = false;
  bool termed_ = false;
  unsigned long instanceNumber_ = 0;
  static unsigned long classCounter_;
};
