// The template maintenance window of one opened function: the host's templates of the function
// as application, category and template in the type selection panel, a status line, refresh,
// the one-time offer to delete templates the loaded rules cannot show, and display, edit and
// delete of templates through the editor, several at once through the delete-templates dialog.
// The window closes only in order: it asks while a host action is pending, closes what depends
// on it and releases the list before the frame goes.
#pragma once

#include <kytdesk/KytCDeleteTemplatesDialog.h>

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHandler.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>
#include <haldenui/HStaticControls.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPITemplate.h>
#include <kytconn/KytAPIUser.h>
#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWSelectTypeBasePart.h>
#include <kytedit/KytMWTemplateList.h>
#include <kytsvc/KytCFrameHandler.h>
#include <kytsvc/KytCHelpHandler.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCProfile.h>
#include <kytsvc/KytCProfileForFunction.h>
#include <kytsvc/KytCStatusLineResizeHandler.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>

#include <cstdint>
#include <functional>
#include <memory>

struct KytCHelpItems;
class DMessageApplicationList;
class KytAPICommError;
class KytAPIException;
class KytAPIMPUserExitAnchorList;
class KytCTemplateListView;

// Makes the window's one template object for the entry the window names (none in a deletion
// run, whose entries carry their ids).
class KYT_EXPORT KytCTemplateListViewTemplateFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  explicit KytCTemplateListViewTemplateFactoryFactory(KytCTemplateListView& view) : view_(view) {}
  KytAPITemplate* create();

private:
  KytCTemplateListView& view_;
};

// Makes the editor of a template with the window's profiles, the window as its owner and the
// editor title the window keeps.
class KYT_EXPORT KytCTemplateListViewMpcFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  explicit KytCTemplateListViewMpcFactoryFactory(KytCTemplateListView& view) : view_(view) {}
  KytMWMessageProcessingController* create();

private:
  KytCTemplateListView& view_;
};

// Makes the delete-templates dialog over the window with its title and the profile.
class KYT_EXPORT KytCTemplateListViewDeleteTemplatesFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  explicit KytCTemplateListViewDeleteTemplatesFactoryFactory(KytCTemplateListView& view) : view_(view) {}
  KytCDeleteTemplatesDialog* create();

private:
  KytCTemplateListView& view_;
};

class KYT_EXPORT KytCTemplateListViewCloseHandler : public HCommandHandler {
public:
  static constexpr const char* classId = "KytCTemplateListViewCloseHandler";
  KytCTemplateListViewCloseHandler();
  ~KytCTemplateListViewCloseHandler() override;
  // The product information item.
  bool command(HCommandEvent& event) override;
  // The system menu's close and minimize.
  bool systemCommand(HCommandEvent& event) override;
  // 0 when the window is now closing; not 0 when the close was refused or it was closing already.
  virtual int prompt(KytCTemplateListView* view);
  int isCloseConfirmed() const { return closeConfirmed_; }

private:
  unsigned long instanceNumber_;
  int closeConfirmed_ = 0;
  static unsigned long classCounter_;
};

class KYT_EXPORT KytCTemplateListViewCloseMessageHandler : public HHandler {
public:
  static constexpr const char* classId = "KytCTemplateListViewCloseMessageHandler";
  KytCTemplateListViewCloseMessageHandler();
  ~KytCTemplateListViewCloseMessageHandler() override;
  // The window's close message.
  bool dispatchHandlerEvent(HEvent& event) override;
  virtual int prompt(KytCTemplateListView* view);
  int isCloseConfirmed() const { return closeConfirmed_; }

private:
  int closeConfirmed_ = 0;
  unsigned long instanceNumber_;
  static unsigned long classCounter_;
};

class KYT_EXPORT KytCTemplateListView : public HFrameWindow, public HObserver {
public:
  enum USERACTION : std::uint8_t { NoAction, Display, Edit, SelectForDelete, Delete, DeleteList };
  enum PendingAction : std::uint8_t {
    NoPendingAction = 0, RetrievingList = 1, RetrievingTemplate = 2, PurgingTemplate = 4, ReleasingTemplate = 5,
    ReplacingTemplate = 6, TemplateInEditor = 7, DeletingList = 8, LockingListTemplate = 9
  };
  // Control and menu ids are the window's id plus these.
  enum Offset : unsigned long {
    outlineBox = 0, actionButtons = 2, displayButton = 3, editButton = 4, deleteButton = 5, refreshButton = 6,
    windowButtons = 7, closeButton = 8, helpButton = 9, selectionPanel = 10, statusLine = 11, infoArea = 12,
    activityIndicator = 13, templateMenu = 15, listMenu = 16, helpMenu = 17, displayItem = 19, editItem = 20,
    deleteItem = 21, deleteTemplatesItem = 23, refreshItem = 24, generalHelpItem = 29, helpSeparator1 = 30,
    helpIndexItem = 31, usingHelpItem = 32, keysHelpItem = 33, helpSeparator2 = 34
  };
  static constexpr unsigned long productInformationId = 14600;
  static constexpr unsigned long canvasId = 32776;
  static constexpr unsigned long windowId = 13300;
  static constexpr unsigned long frameHelpId = 3500;
  static constexpr unsigned long closePromptText = 1602;
  static constexpr const char* classId = "KytCTemplateListView";

  static const HNotificationId messageApplicationListId;
  static const HNotificationId userActionId;
  static const HNotificationId workingStorageId;
  static const HNotificationId userExitAnchorListId;
  static const HNotificationId closingId;
  static const HNotificationId TemplateList;
  static const HNotificationId Server;
  static const HNotificationId User;
  static const HNotificationId OwningWindow;
  static const HNotificationId Profile;
  static const HNotificationId ProfileForFunction;
  static const HNotificationId readyId;
  static const HNotificationId mpcMinimizedId;
  static const HNotificationId deleteMpcId;
  static const HNotificationId minimizedId;
  static const HNotificationId closeTemplateListId;

  KytCTemplateListView(HFrameWindow* owningWindow, KytMWTemplateList* templateList, KytAPIServer* server,
                       unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = defaultFramingSpec(),
                       const HStyle& style = defaultStyle(), const char* title = nullptr);
  ~KytCTemplateListView() override;

  static HRectangle defaultFramingSpec();
  static HStyle defaultStyle();
  static HString defaultTitle();

  virtual KytCTemplateListView& initializePart();
  virtual DMessageApplicationList* messageApplicationList() const { return applications_; }
  virtual KytCTemplateListView& setMessageApplicationList(DMessageApplicationList* list);
  virtual USERACTION userAction() const { return userAction_; }
  // Announced on every call, the same value too: each call is an action of the operator.
  virtual KytCTemplateListView& setUserAction(USERACTION action);
  virtual void* workingStorage() const { return workingStorage_; }
  virtual KytCTemplateListView& setWorkingStorage(void* storage);
  virtual KytAPIMPUserExitAnchorList* userExitAnchorList() const { return anchors_; }
  virtual KytCTemplateListView& setUserExitAnchorList(KytAPIMPUserExitAnchorList* list);
  virtual int isClosing() const { return closing_; }
  virtual KytCTemplateListView& enableClosing(int on = 1);
  virtual KytCTemplateListView& setTitle();
  virtual KytCTemplateListView& handleApiCriticalInactive();
  virtual KytCTemplateListView& handleApiCriticalActive();
  virtual KytCTemplateListView& processUserAction();
  virtual KytCTemplateListView& retrieveTemplateList();
  virtual KytCTemplateListView& releaseTemplateList();
  virtual KytCTemplateListView& handleRetrievedTemplateList();
  // A template request has been answered, or a step of a deletion run is due.
  virtual KytCTemplateListView& handleServerActionCompleted();
  // The editor reported the operator's final action on the template.
  virtual KytCTemplateListView& handleTemplateProcessed();
  virtual KytCTemplateListView& handleSizeChanged();
  virtual KytCTemplateListView& addOrRemoveInfoArea();
  virtual KytCTemplateListView& handleDeleteMpc();
  virtual KytCTemplateListView& handleMpcMinimizedEvent();
  virtual KytCTemplateListView& handleMinimizedEvent();
  // 1 when the window is now closing.
  virtual int closeView();
  // 1 when the window may close; 0 while a host request is under way.
  virtual int closeAllViews();
  virtual KytCTemplateListView& m_deleteMore();
  virtual KytCTemplateListView& m_display();
  virtual KytCTemplateListView& m_delete();
  virtual KytCTemplateListView& m_edit();
  virtual KytCTemplateListView& init();
  virtual KytCTemplateListView& term();
  virtual KytCTemplateListView& handleExceptionOccurred(const KytAPICommError& error);
  virtual KytCTemplateListView& handleExceptionOccurred(const KytAPIException& error);
  virtual KytCTemplateListView& handleExceptionOccurred(const HException& error);

  KytCTemplateListView& indicateApiCriticalActive();
  KytCTemplateListView& indicateApiCriticalInactive();
  KytCTemplateListView& buildStatusLine();
  KytCTemplateListView& buildStatusLine(const HString& text);
  // Takes the purged template's row out of the panel and its tree.
  KytCTemplateListView& deleteTemplateEntry();

  std::uint8_t pendingAction() const { return pendingAction_; }
  short apiCriticalCounter() const { return criticalCounter_.value(); }
  int invalidTemplatesPrompted() const { return invalidTemplatesPrompted_; }
  const KytAPIListOfTemplateEntries& deleteList() const { return deleteList_; }
  const HString& lastRetrievalTime() const { return lastRetrievalTime_.text(); }
  const HString& deleteDialogTitleText() const { return deleteDialogTitleText_.text(); }
  HString titleText() const { return title_.text(); }
  unsigned long instanceNumber() const { return instanceNumber_; }

  KytMWTemplateList* templateList() const { return templateList_.target(); }
  KytAPIServer* server() const { return server_.target(); }
  KytAPITemplate* templateObject() const { return template_.target(); }
  KytMWMessageProcessingController* controller() const { return controller_.target(); }
  KytCDeleteTemplatesDialog* deleteDialog() const { return deleteDialog_.target(); }
  KytMWMessageType* messageTypeEntry() const { return messageType_.target(); }
  const HString& editorTitleText() const { return editorTitleText_.text(); }
  KytCTemplateListViewTemplateFactoryFactory& templateFactory() { return templateFactory_; }
  KytCTemplateListViewMpcFactoryFactory& controllerFactory() { return controllerFactory_; }
  KytCTemplateListViewDeleteTemplatesFactoryFactory& deleteDialogFactory() { return deleteDialogFactory_; }
  HKzVariablePartPointer<KytCProfile*>& profileVariable() { return profile_; }
  HKzVariablePartPointer<KytCProfileForFunction*>& profileForFunctionVariable() { return profileForFunction_; }
  HKzVariablePartPointer<KytAPIUser*>& userVariable() { return user_; }
  KytMWSelectTypeBasePart& selectionPanelControl() { return panel_; }
  HStaticText& statusLineControl() { return status_; }
  HKzInfoArea& infoAreaControl() { return info_; }
  HAnimatedButton& activityIndicatorControl() { return indicator_; }
  HPushButton& displayPushButton() { return display_; }
  HPushButton& editPushButton() { return edit_; }
  HPushButton& deletePushButton() { return delete_; }
  HPushButton& refreshPushButton() { return refresh_; }
  HPushButton& closePushButton() { return close_; }
  HMenuBar& menuBar() { return *menuBar_; }
  KytCMessageBox& messageBox() { return *messageBox_; }
  KytCTemplateListViewCloseHandler& closeHandler() { return *closeHandler_; }
  KytCTemplateListViewCloseMessageHandler& closeMessageHandler() { return *closeMessageHandler_; }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void buildMenus();
  void makeConnections();
  void onReady();
  void onCommand(unsigned long command);
  static KytCHelpItems helpItems();
  void clearPanel();
  void setActionButtons(bool on);
  void bringForward();
  bool selectTypedTemplate();
  // 1604 while a host action is pending, else the typed key; 1605 when nothing is chosen.
  bool startingChecks();
  void promptUndisplayable(const HString& report, const KytAPIListOfTemplateEntries& undisplayable);
  void startDeleteList();
  // Runs a host request under the three catches; false when one caught. beforeReport runs
  // first in a catch (it sets what the error is reported against).
  bool guarded(const std::function<void()>& action, const std::function<void()>& beforeReport = {});
  // The template object with the function and the template id, made on first use.
  KytAPITemplate& templateFor(KytMWMessageType* entry, const HString& templateId);
  // Sends the fetch of the chosen template; pendingAction stays idle when it never left.
  void fetchChosenTemplate(KytAPILockOptions lock);
  // Takes the reply in; its own announcement is not a second reply.
  int collectTemplateReply();
  // A template left locked by a failed step goes: its end gives the lock back.
  void dropLockedTemplate();
  void openEditor();
  void completeEditorResult();
  void completeDeleteOne();
  void runDeleteList();
  void closeEditor(const HString& reference);
  void deleteController();
  template <typename E> void reportError(const E& error);
  void takeNewObject(HStandardNotifier* factory, void* made);

  HKzVariablePartPointer<HFrameWindow*> owningWindow_;
  std::unique_ptr<HMenuBar> menuBar_;
  HMultiCellCanvas canvas_;
  HOutlineBox outline_;
  HSetCanvas actionRow_;
  HPushButton display_, edit_, delete_, refresh_;
  HSetCanvas windowRow_;
  HPushButton close_, help_;
  KytMWSelectTypeBasePart panel_;
  HStaticText status_;
  HKzInfoArea info_;
  HAnimatedButton indicator_;
  HKzVariableClassPointer<KytMWTemplateList*> templateList_;
  HKzVariablePartPointer<KytAPITemplateList*> apiTemplateList_;
  std::unique_ptr<KytCMessageBox> messageBox_;
  HKzStringPart lastRetrievalTime_;
  HKzShortPart criticalCounter_;
  KytCTemplateListViewTemplateFactoryFactory templateFactory_{*this};
  HKzVariablePartPointer<KytAPITemplate*> template_;
  std::unique_ptr<KytAPITemplate> ownTemplate_;
  HKzVariablePartPointer<KytAPIServer*> server_;
  KytCTemplateListViewMpcFactoryFactory controllerFactory_{*this};
  // What the editor holds by pointer: the template's message and the keys; they outlive it.
  std::unique_ptr<KytAPIMessage> editorMessage_;
  std::unique_ptr<HSet<HString>> editorKeys_;
  HKzVariablePartPointer<KytMWMessageProcessingController*> controller_;
  std::unique_ptr<KytMWMessageProcessingController> ownController_;
  HKzVariablePartPointer<KytMWMessageType*> messageType_;
  HKzVariablePartPointer<KytAPIUser*> user_;
  HKzFlyText flyText_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  HKzStringPart editorTitleText_;
  HKzVariablePartPointer<KytCProfileForFunction*> profileForFunction_;
  HHelpWindow helpWindow_;
  HTitle title_;
  HKzVariablePartPointer<KytCDeleteTemplatesDialog*> deleteDialog_;
  KytCTemplateListViewDeleteTemplatesFactoryFactory deleteDialogFactory_{*this};
  HKzStringPart deleteDialogTitleText_;
  KytCStatusLineResizeHandler statusResizeHandler_;
  KytCFrameHandler frameHandler_;
  KytCPostHandler postHandler_;
  std::unique_ptr<KytCTemplateListViewCloseHandler> closeHandler_;
  std::unique_ptr<KytCTemplateListViewCloseMessageHandler> closeMessageHandler_;
  std::unique_ptr<KytCHelpHandler> helpHandler_;
  DMessageApplicationList* applications_ = nullptr;
  void* workingStorage_ = nullptr;
  KytAPIMPUserExitAnchorList* anchors_ = nullptr;
  KytAPIListOfTemplateEntries deleteList_;
  USERACTION userAction_ = NoAction;
  std::uint8_t pendingAction_ = NoPendingAction;
  int closing_ = 0;
  int invalidTemplatesPrompted_ = 0;
  // The list's retrieved event is taken as the reply only while a request of ours is out.
  bool awaitingList_ = false;
  // Likewise the template's done event, while a template request is out.
  bool awaitingTemplate_ = false;
  bool takingTemplateReply_ = false;
  bool termed_ = false;
  unsigned long instanceNumber_ = 0;
  static unsigned long classCounter_;
  friend class KytCTemplateListViewTemplateFactoryFactory;
  friend class KytCTemplateListViewMpcFactoryFactory;
  friend class KytCTemplateListViewDeleteTemplatesFactoryFactory;
};
