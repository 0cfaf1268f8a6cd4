// The controller of one opened host function: it owns the function's host message list and its
// window, keeps the function's entries, key search items and settings, and reports host errors
// for the function and its messages.
#pragma once

#include <kytdesk/KytCActiveMessage.h>
#include <kytdesk/KytCFunctionListView.h>
#include <kytdesk/KytCFunctionView.h>
#include <kytdesk/KytCSelectQueueView.h>

#include <kytconn/KytAPIMessageList.h>
#include <kytedit/KytEditMessageWindows.h>
#include <kytcore/KytAPIFunctionListEntry.h>
#include <kytcore/KytAPIKeySearch.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>
#include <halden/HSortedCollection.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DMessageApplicationList;
class HCnrObj;
class HException;
class HFrameWindow;
class KytAPICommError;
class KytAPIException;
class KytAPIMessageError;
class KytAPIAuditInfo;
class KytAPIMessageListEntry;
class KytAPIMessageProcessing;
class KytAPIMessageQueueing;
class KytAPIMPUserExitAnchorList;
class KytCFunction;
class KytMWMessageProcessingController;
class KytCTemplateListView;
class KytMWTemplateList;

// Makes the function's window with the controller's parts.
class KYT_EXPORT KytCFunctionFunctionViewFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  static constexpr unsigned long windowId = 13000;
  static constexpr unsigned long helpId = 1700;
  explicit KytCFunctionFunctionViewFactoryFactory(KytCFunction& self) : self_(self) {}
  KytCFunctionView* create();

private:
  KytCFunction& self_;
};

// Makes the function's host message list: a page of 100 and the controller's key search items.
class KYT_EXPORT KytCFunctionMessageListFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  explicit KytCFunctionMessageListFactoryFactory(KytCFunction& self) : self_(self) {}
  KytAPIMessageList* create();

private:
  KytCFunction& self_;
};

// Makes the select-queue dialog over the function's window with the controller's queue names and
// prompt; the chosen name and position go into the controller's parts.
class KYT_EXPORT KytCFunctionSelectQueueViewFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  explicit KytCFunctionSelectQueueViewFactoryFactory(KytCFunction& self) : self_(self) {}
  KytCSelectQueueView* create();

private:
  KytCFunction& self_;
};

// Makes the queueing object of the next host request for the controller's message list entry.
class KYT_EXPORT KytCFunctionMessageQueueingFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  explicit KytCFunctionMessageQueueingFactoryFactory(KytCFunction& self) : self_(self) {}
  KytAPIMessageQueueing* create();

private:
  KytCFunction& self_;
};

// Makes an editor controller with the function's settings; the active message that takes the
// controller and the function's queueing object over is made with it. The way every editor run
// of the function starts.
class KYT_EXPORT KytCFunctionMpcFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  explicit KytCFunctionMpcFactoryFactory(KytCFunction& self) : self_(self) {}
  KytMWMessageProcessingController* create();

private:
  KytCFunction& self_;
};

// Makes the active message of the controller just made, over the function's queueing object.
class KYT_EXPORT KytCFunctionActiveMessageFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  explicit KytCFunctionActiveMessageFactoryFactory(KytCFunction& self) : self_(self) {}
  KytCActiveMessage* create();

private:
  KytCFunction& self_;
};

class KYT_EXPORT KytCFunction : public HStandardNotifier, public HObserver {
public:
  static const HNotificationId readyId;
  static const HNotificationId workingStorageId;
  static const HNotificationId messageApplicationListId;
  static const HNotificationId userExitAnchorListId;
  static const HNotificationId ServerId;
  static const HNotificationId ProfileId;
  static const HNotificationId FunctionViewId;
  static const HNotificationId UserId;
  static const HNotificationId messageListId;
  static const HNotificationId OwningWindowId;
  static const HNotificationId functionListViewId;
  static const HNotificationId FunctionViewCloseEvent;
  static const HNotificationId FunctionViewMinimized;
  static constexpr const char* classId = "KytCFunction";
  static constexpr unsigned long errorForMessageText = 1239;

  KytCFunction(KytAPIServer* server, KytCProfile* profile, KytAPIListOfFunctionEntries functions, KytAPIUser* user,
               KytAPIListOfKeySearchItems* keys, HKzStringPart* id, HKzStringPart* description,
               HFrameWindow* owner, int executeFind);
  ~KytCFunction() override;
  KytCFunction(const KytCFunction&) = delete;
  KytCFunction& operator=(const KytCFunction&) = delete;

  virtual KytCFunction& initializePart();
  virtual void* workingStorage() const { return workingStorage_; }
  virtual KytCFunction& setWorkingStorage(void* storage);
  virtual DMessageApplicationList* messageApplicationList() const { return applications_; }
  virtual KytCFunction& setMessageApplicationList(DMessageApplicationList* list);
  virtual KytAPIMPUserExitAnchorList* userExitAnchorList() const { return anchors_; }
  virtual KytCFunction& setUserExitAnchorList(KytAPIMPUserExitAnchorList* list);
  virtual KytCFunction& processActiveMessagesModified();
  // The operator's choice in the function window: refused, confirmed, or sent to the host.
  virtual KytCFunction& processUserAction();
  // The host answered the request in progress: the editor starts, or the selection goes on.
  virtual KytCFunction& handleServerActionCompleted();
  virtual KytCFunction& updateNumberOfMessages();
  virtual KytCFunction& init();
  virtual KytCFunction& term();
  virtual KytCFunction& handleExceptionOccurred(const KytAPICommError& error, HCnrObj* object);
  virtual KytCFunction& handleExceptionOccurred(const KytAPIException& error, HCnrObj* object);
  virtual KytCFunction& handleExceptionOccurred(const HException& error, HCnrObj* object);
  virtual KytCFunction& handleExceptionOccurred(const KytAPIMessageError& error, HCnrObj* object);
  virtual KytCFunction& setFmwTitle();
  // The final actions the editor may offer on a message of the function functionId opened by the
  // request (one of the view's user actions); civServer for the host edition of types C, I and V.
  static HSet<HString> allowedUserActions(const KytAPIListOfFunctionEntries& functions, const HString& functionId,
                                          std::uint8_t request, bool civServer);
  // Gives the controller a new set of them for the view's active request. The set stays with the
  // controller: whoever deletes the controller deletes its set.
  virtual KytCFunction& setAllowedUserActions(KytMWMessageProcessingController& controller,
                                              const HString& functionId);
  virtual KytCFunction& freeAllActiveMessages();
  // The Templates action: the function's template window, made on first use.
  virtual KytCFunction& openTemplateListView();

  KytCFunctionView* functionView() const { return view_.target(); }
  KytAPIMessageList* messageList() const { return messageList_.target(); }
  KytCMessageBox* messageBox() const;
  KytCFunctionListView* functionListView() const { return functionListView_.target(); }
  KytCTemplateListView* templateListView() const;
  bool isTemplateListViewOpen() const { return templateViewOpen_; }
  KytCFunction& setFunctionListView(KytCFunctionListView* view);
  // The window closed and deletes itself: the controller forgets it.
  void functionViewEnded(KytCFunctionView* view);
  const KytAPIListOfFunctionEntries& functionList() const { return functions_; }
  const KytAPIListOfKeySearchItems& keySearchItems() const { return keys_; }
  const HString& id() const { return id_.text(); }
  const HString& titleObjectText() const { return titleObjectText_.text(); }
  bool isExecuteFind() const { return executeFind_.value(); }
  bool isServerTypeFlag() const { return serverType_; }
  KytCProfileForFunction* profileForFunction() const { return profileForFunction_.target(); }
  // The select-queue dialog: the names offered and the prompt, the factory that opens it modally
  // (create returns once it closed), the dialog until the next one or the controller's end, and
  // the choice (an empty name when cancelled).
  KytCFunction& setQueueList(KytAPIItemList* queues);
  KytCFunction& setQueueDialogPrompt(const HString& prompt);
  KytCFunctionSelectQueueViewFactoryFactory& selectQueueViewFactory() { return selectQueueViewFactory_; }
  KytCSelectQueueView* selectQueueView() const { return selectQueueView_.get(); }
  const HString& chosenQueue() const { return chosenQueue_.text(); }
  long chosenQueueIndex() const { return chosenQueueIndex_.value(); }
  unsigned long instanceNumber() const { return instanceNumber_; }
  // The editor runs (KytCFunctionActiveMessages.cpp). mpcFactory().create() starts one: it makes
  // the controller (then the target of mpc()) and its active message (then activeMessage(), and
  // the last of activeMessages()), which takes the queueing object set here over; the function
  // forgets that object with setMessageQueueing(nullptr) once the editor is started.
  KytCFunctionMpcFactoryFactory& mpcFactory() { return mpcFactory_; }
  KytCFunctionActiveMessageFactoryFactory& activeMessageFactory() { return activeMessageFactory_; }
  KytMWMessageProcessingController* mpc() const { return mpc_.target(); }
  KytCActiveMessage* activeMessage() const { return activeMessage_.target(); }
  KytCFunction& setActiveMessage(KytCActiveMessage* message);
  KytCActiveMessages& activeMessages() { return activeMessages_; }
  KytAPIMessageQueueing* messageQueueing() const { return messageQueueing_.target(); }
  KytCFunction& setMessageQueueing(KytAPIMessageQueueing* queueing);

  // The requests on one message and what they share with the host's answers.
  virtual int isMessageStarted(KytAPIMessageListEntry* entry);
  virtual KytCFunction& restoreView(KytAPIMessageListEntry* entry);
  virtual KytCFunction& retrieveMessage(KytAPIMessageListEntry* entry, const KytAPIAuditInfo& audit);
  virtual KytCFunction& deleteMessage(KytAPIMessageListEntry* entry);
  virtual KytCFunction& printMessage(KytAPIMessageListEntry* entry);
  virtual KytCFunction& printLocalMessage(KytAPIMessageListEntry* entry);
  virtual KytCFunction& updatePrintedMessage(int printed);
  virtual HString getPrintTime();
  virtual KytCFunction& processHiddenElements();
  virtual KytCFunction& handleExceptionOccurredInProcessUserAction(const HException& error, HCnrObj* object);
  virtual KytCFunction& handleExceptionOccurredInProcessUserAction(const KytAPIException& error, HCnrObj* object);
  virtual KytCFunction& handleExceptionOccurredInProcessUserAction(const KytAPICommError& error, HCnrObj* object);
  // The message box of an authentication's answer: its number, and for 1248 the reason.
  struct AuthenticationResult {
    unsigned long number;
    HString reason;
  };
  static AuthenticationResult authenticationResult(long serverResult);
  // The steps of a selection action.
  enum SelectionStep : std::uint8_t {
    nextEntry = 0, moveSent = 1, lockedRetrieveSent = 2, authenticateSent = 3, markAsFailedSent = 4,
    deleteSent = 5, hostPrintSent = 6, localPrintRetrieveSent = 7, printReportSent = 8
  };
  KytCFunctionMessageQueueingFactoryFactory& messageQueueingFactory() { return messageQueueingFactory_; }
  // The queueing object of the request in progress, made by the factory, goes to its new owner;
  // the controller hears its answers no more.
  std::unique_ptr<KytAPIMessageQueueing> takeMessageQueueing();
  KytAPIMessageListEntry* messageListEntry() const { return messageListEntry_; }
  KytCFunction& setMessageListEntry(KytAPIMessageListEntry* entry) { messageListEntry_ = entry; return *this; }
  std::uint8_t selectionStep() const { return selectionStep_; }
  // The action the selection in progress runs, whatever the operator chose since; 0 without one.
  std::uint8_t selectionAction() const { return selectionAction_; }
  const std::vector<HCnrObj*>& pendingEntries() const { return pending_; }
  const std::vector<HCnrObj*>& processedEntries() const { return processed_; }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  friend class KytCFunctionMessageQueueingFactoryFactory;
  // The queueing object's answers; false when the event is not one of them.
  bool dispatchServerAction(const HNotificationEvent& event);
  // The queueing object the factory made becomes the request's; the one before is retired.
  void ownMessageQueueing(std::unique_ptr<KytAPIMessageQueueing> queueing);
  // At the end: a step still waiting has its answer collected, and what it holds is released.
  void endServerActions();
  // The branches of a choice and of an answer.
  void startSingleMessage(std::uint8_t action, HCnrObj* object);
  void startCreate();
  void startSelection(std::uint8_t action, HCnrObj* object);
  bool chooseQueue(std::uint8_t action, HCnrObj* object);
  void actOnEditorWindows(std::uint8_t action, HCnrObj* object);
  // True when a new message is already being made: its editor windows come back.
  bool restoreCreateInProgress();
  void completeSingleMessage(std::uint8_t action);
  void completeSelectionStep(std::uint8_t action);
  void finishSelection(std::uint8_t action);
  void finishEntry();
  void startEntry(std::uint8_t action, HCnrObj* object);
  void answerStep(std::uint8_t action, HCnrObj* object);
  void answerAuthentication(HCnrObj* object);
  void printLocally(HCnrObj* object);
  // The entry leaves the list at the end of the selection.
  void hideWhenFinished(HCnrObj* object);
  template <typename Error> void stopSelection(const Error& error, HCnrObj* object);
  template <typename Error> void resetAfter(const Error& error, HCnrObj* object);
  // The editor on the message the host gave for the request.
  void startEditor(std::uint8_t action);
  void ensureTemplateList();
  // The active message and editor controller of the start in progress.
  void forgetActiveMessage();
  void invalidateActiveMessage();
  void forgetEditorStart();
  // Runs a host request of a choice or of an answer, with the reset after a failure.
  void guarded(HCnrObj* object, const std::function<void()>& action);

  KytCFunctionMessageQueueingFactoryFactory messageQueueingFactory_{*this};
  std::unique_ptr<KytAPIMessageQueueing> queueing_;
  // Queueing objects replaced while one of their own answers is being heard: they go later.
  std::vector<std::unique_ptr<KytAPIMessageQueueing>> retired_;
  KytAPIMessageListEntry* messageListEntry_ = nullptr;
  // The queues the select-queue dialog offers for the choice in progress.
  KytAPIItemList queueChoices_;
  std::vector<HCnrObj*> pending_;
  std::vector<HCnrObj*> processed_;
  std::uint8_t selectionStep_ = nextEntry;
  std::uint8_t selectionAction_ = 0;
  // The windows of the local printout's processing object (activity windows over the view);
  // declared first, so that it outlives the object.
  KytEditMessageWindowHandler printWindows_;
  std::unique_ptr<KytAPIMessageProcessing> printProcessing_;
  int printerState_ = 0;
  int severalMessages_ = 0;
  int printCancelled_ = 0;

  friend class KytCFunctionFunctionViewFactoryFactory;
  friend class KytCFunctionMessageListFactoryFactory;
  friend class KytCFunctionSelectQueueViewFactoryFactory;
  friend class KytCFunctionMpcFactoryFactory;
  friend class KytCFunctionActiveMessageFactoryFactory;
  // The factories' created events of the editor runs; true when the event was one of them.
  bool dispatchActiveMessageEvent(const HNotificationEvent& event);
  // The common steps of the four error reports; text is the message box's text of the error.
  void reportError(HCnrObj* object, const HString& text, bool stop, bool endActivity);
  template <typename Error> void showError(const Error& error, HCnrObj* object, bool stop, bool endActivity);

  HKzVariablePartPointer<KytAPIServer*> server_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  HKzVariablePartPointer<KytAPIMessageList*> messageList_;
  KytCFunctionFunctionViewFactoryFactory viewFactory_;
  HKzVariablePartPointer<KytCFunctionView*> view_;
  KytCFunctionMessageListFactoryFactory messageListFactory_;
  KytAPIListOfFunctionEntries functions_;
  HKzVariablePartPointer<KytAPIUser*> user_;
  KytAPIListOfKeySearchItems keys_;
  HKzStringPart id_;
  HKzStringPart description_;
  HKzVariablePartPointer<HFrameWindow*> owningWindow_;
  HKzVariablePartPointer<KytCFunctionListView*> functionListView_;
  HKzVariablePartPointer<KytCProfileForFunction*> profileForFunction_;
  HKzStringPart titleObjectText_;
  HKzBooleanPart executeFind_;
  std::unique_ptr<KytAPIMessageList> ownList_;
  HKzVariableClassPointer<KytAPIItemList*> queueList_;
  HKzStringPart queueDialogPrompt_;
  KytCFunctionSelectQueueViewFactoryFactory selectQueueViewFactory_;
  std::unique_ptr<KytCSelectQueueView> selectQueueView_;
  HKzStringPart chosenQueue_;
  HKzLongPart chosenQueueIndex_;
  std::unique_ptr<KytMWTemplateList> templateList_;
  // The window deletes itself with its frame; the guard learns of it.
  HWindow::Guard templateView_;
  KytCFunctionMpcFactoryFactory mpcFactory_{*this};
  KytCFunctionActiveMessageFactoryFactory activeMessageFactory_{*this};
  HKzVariablePartPointer<KytMWMessageProcessingController*> mpc_;
  HKzVariablePartPointer<KytCActiveMessage*> activeMessage_;
  HKzVariablePartPointer<KytAPIMessageQueueing*> messageQueueing_;
  KytCActiveMessages activeMessages_{100};
  bool templateViewOpen_ = false;
  void deleteTemplateListView();
  // Runs action, reporting a host error as the function's, with no message.
  void reportingErrors(const std::function<void()>& action);
  void* workingStorage_ = nullptr;
  DMessageApplicationList* applications_ = nullptr;
  KytAPIMPUserExitAnchorList* anchors_ = nullptr;
  unsigned long instanceNumber_ = 0;
  bool serverType_ = false;
  bool termed_ = false;
  static unsigned long classCounter_;
};
