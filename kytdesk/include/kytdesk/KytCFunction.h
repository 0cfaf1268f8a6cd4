// The controller of one opened host function: it owns the function's host message list and its
// window, keeps the function's entries, key search items and settings, and reports host errors
// for the function and its messages.
#pragma once

#include <kytdesk/KytCActiveMessage.h>
#include <kytdesk/KytCFunctionListView.h>
#include <kytdesk/KytCFunctionView.h>
#include <kytdesk/KytCSelectQueueView.h>

#include <kytconn/KytAPIMessageList.h>
#include <kytcore/KytAPIFunctionListEntry.h>
#include <kytcore/KytAPIKeySearch.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>
#include <halden/HSortedCollection.h>

#include <cstdint>
#include <functional>
#include <memory>

class DMessageApplicationList;
class HCnrObj;
class HException;
class HFrameWindow;
class KytAPICommError;
class KytAPIException;
class KytAPIMessageError;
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
  // Carrying out the operator's actions comes with the message actions; the request is taken.
  virtual KytCFunction& processUserAction();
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

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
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
