// One message of an opened function while the editor works on it: it owns the message's host
// queueing object and its editor controller, opens the small dialogs some final actions need,
// keeps the routing words of the host's edition, carries the editor's final action out on the
// host and tells the function, through its attributes, when it is finished and whether the
// message leaves the list.
#pragma once

#include <kytdesk/KytCFunctionView.h>
#include <kytdesk/KytCParameterView.h>
#include <kytdesk/KytCSaveTemplateView.h>
#include <kytdesk/KytCSelectQueueView.h>

#include <kytconn/KytAPIMessageQueueing.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIItemList.h>
#include <kytconn/KytAPITemplate.h>
#include <kytedit/KytMWMessageProcessingController.h>
#include <kytsvc/KytCProfile.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <functional>
#include <memory>

class HException;
class HWindow;
class KytAPICommError;
class KytAPIException;
class KytCActiveMessage;

using KytCActiveMessages = HSequence<KytCActiveMessage*>;

// The parameter dialog of Accept with parameter, shown modally: create returns once it closed.
class KYT_EXPORT KytCActiveMessageParameterViewFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  static constexpr unsigned long windowId = 13600;
  static constexpr unsigned long helpId = 2500;
  explicit KytCActiveMessageParameterViewFactoryFactory(KytCActiveMessage& self) : self_(self) {}
  KytCParameterView* create();

private:
  KytCActiveMessage& self_;
};

// The save-as-template dialog, shown modally: create returns once it closed.
class KYT_EXPORT KytCActiveMessageSaveTemplateViewFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  static constexpr unsigned long windowId = 13900;
  static constexpr unsigned long helpId = 2700;
  explicit KytCActiveMessageSaveTemplateViewFactoryFactory(KytCActiveMessage& self) : self_(self) {}
  KytCSaveTemplateView* create();

private:
  KytCActiveMessage& self_;
};

// The host template of a save as template, with the name and description entered.
class KYT_EXPORT KytCActiveMessageTemplateFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  explicit KytCActiveMessageTemplateFactoryFactory(KytCActiveMessage& self) : self_(self) {}
  KytAPITemplate* create();

private:
  KytCActiveMessage& self_;
};

// The select-queue dialog of move and copy to print over the editor, shown modally: create
// returns once it closed, the choice in chosenQueue and queuePosition.
class KYT_EXPORT KytCActiveMessageSelectQueueViewFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  static constexpr unsigned long helpId = 3100;
  explicit KytCActiveMessageSelectQueueViewFactoryFactory(KytCActiveMessage& self) : self_(self) {}
  KytCSelectQueueView* create();

private:
  KytCActiveMessage& self_;
};

class KYT_EXPORT KytCActiveMessage : public HKzPart, public HObserver {
public:
  using Controller = KytMWMessageProcessingController;
  static constexpr const char* classId = "KytCActiveMessage";
  static const HNotificationId readyId;
  static const HNotificationId activeMessagesId;
  static const HNotificationId validId;
  static const HNotificationId removeFromViewId;
  static const HNotificationId oldMessageIdId;
  static const HNotificationId mpcId;
  static const HNotificationId FunctionViewId;
  static const HNotificationId MessageQueueingId;
  static const HNotificationId ServerId;
  static const HNotificationId UserId;
  static const HNotificationId ProfileId;
  static const HNotificationId IdId;

  // The words the host's edition routes with, chosen by the server's platform code; all empty
  // for a code the desktop does not know.
  struct RoutingWords {
    HString accept, store, cancel, deleteByRouting, reject, routeToEdit, routeToTelex, incomplete;
  };
  static RoutingWords routingWordsFor(char platformCode);

  // Takes over the queueing object and the controller; runs init.
  KytCActiveMessage(KytAPIMessageQueueing* queueing, KytAPIServer* server, KytAPIUser* user,
                    KytCActiveMessages* activeMessages, Controller* mpc, KytCFunctionView* functionView);
  ~KytCActiveMessage() override;
  KytCActiveMessage(const KytCActiveMessage&) = delete;
  KytCActiveMessage& operator=(const KytCActiveMessage&) = delete;

  HString asString() const override { return classId; }
  // Observes the seven variables, makes the connections and raises ready, which fetches the
  // function's profile section.
  KytCActiveMessage& initializePart() override;

  virtual KytCActiveMessages* activeMessages() const { return activeMessages_; }
  virtual KytCActiveMessage& setActiveMessages(KytCActiveMessages* messages);
  virtual bool isValid() const { return valid_; }
  virtual KytCActiveMessage& enableValid(int valid = 1);
  virtual bool isRemoveFromView() const { return removeFromView_; }
  virtual KytCActiveMessage& enableRemoveFromView(int remove = 1);
  // The host's answer to the final action left the message in the function listed (a store or
  // replace into it): its list is read again.
  bool isLeftInFunction() const { return leftInFunction_; }
  virtual const HString& oldMessageId() const { return oldMessageId_; }
  virtual KytCActiveMessage& setOldMessageId(const HString& id);

  // The editor's final action carried out on the host, and the host's answers to it.
  virtual void handleMessageProcessed(const HNotificationEvent* event);
  virtual void handleMessageServerActionCompleted();
  virtual void handleTemplateServerActionCompleted();
  // The editor's printout on the workstation, with the host's print flag.
  virtual void handlePrintMessage();
  // The editor's windows were minimized: the function window hears of it in a later turn.
  virtual void handleMpcMinimizedEvent();
  virtual void init();
  virtual void term();

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

  // The message identifier of the queueing object: what collections find an active message by.
  static HString key(const KytCActiveMessage& message);

  KytAPIMessageQueueing* messageQueueing() const { return queueing_.target(); }
  Controller* mpc() const { return mpc_.target(); }
  KytCFunctionView* functionView() const { return functionView_.target(); }
  KytAPIServer* server() const { return server_.target(); }
  KytAPIUser* user() const { return user_.target(); }
  KytCProfile* profile() const { return profile_.target(); }
  KytCProfileForFunction* functionProfile() const { return functionProfile_.target(); }
  KytAPITemplate* templateObject() const { return templateObject_.get(); }
  const RoutingWords& routingWords() const { return words_; }
  unsigned long instanceNumber() const { return instanceNumber_; }
  // Set by the function's factory before initializePart.
  KytCActiveMessage& setProfile(KytCProfile* profile);
  KytCActiveMessage& setId(HKzStringPart* id);

  // The dialogs' factories and what they leave behind.
  KytCActiveMessageParameterViewFactoryFactory& parameterDialogFactory() { return parameterDialogFactory_; }
  KytCActiveMessageSaveTemplateViewFactoryFactory& templateDialogFactory() { return templateDialogFactory_; }
  KytCActiveMessageTemplateFactoryFactory& templateObjectFactory() { return templateObjectFactory_; }
  KytCActiveMessageSelectQueueViewFactoryFactory& queueDialogFactory() { return queueDialogFactory_; }
  HKzStringPart& parameterEntry() { return parameterEntry_; }
  HKzStringPart& newTemplateName() { return newTemplateName_; }
  HKzStringPart& newTemplateDescription() { return newTemplateDescription_; }
  HKzStringPart& chosenQueue() { return chosenQueue_; }
  HKzStringPart& queueDialogTitle() { return queueDialogTitle_; }
  HKzLongPart& queuePosition() { return queuePosition_; }
  KytCActiveMessage& setQueueChoices(KytAPIItemList* queues);
  KytCSelectQueueView* queueDialog() const { return queueDialog_.get(); }
  KytCParameterView* parameterDialog() const { return parameterDialog_.get(); }
  KytCSaveTemplateView* templateDialog() const;
  HWindow* dialogOwner() const { return dialogOwner_; }

private:
  friend class KytCActiveMessageParameterViewFactoryFactory;
  friend class KytCActiveMessageSaveTemplateViewFactoryFactory;
  friend class KytCActiveMessageTemplateFactoryFactory;
  friend class KytCActiveMessageSelectQueueViewFactoryFactory;
  void makeConnections();

  // The steps of the final actions (KytCActiveMessageResult.cpp).
  using Handler = void (KytCActiveMessage::*)();
  Handler handlerFor(const HString& requestKind, Controller::UserAction action) const;
  HString requestKind() const;
  HString mpFunctionAsString() const;
  // Tells the editor the outcome: completeProcessingOfMessage with the message's reference.
  void answer(Controller::Response response, const HString& text);
  void handleStoreMessage(const KytAPIMessageRouting& routing, const HString& word);
  void routeMessageWithMsgok(const HString& word);
  void writeMSGOK(const HString& word);
  HString readTOBIC();
  void setMessageTypeInfo();
  void setStandardAuditInfo();
  // The message type information, the message and the standard audit information on the
  // queueing object, ready for its verb.
  void handOverMessage();
  void endHold();
  void handleStoreAccepted();
  void handleStoreSaved();
  void handleAcceptMessage();
  void handleRejectMessage();
  void handleDeleteMessage();
  void handleDeleteByRoutingMessage();
  void handleSaveMessage();
  void handleCancelMessage();
  void handleCancelSelectMessageType();
  void handleReplaceMessage();
  void handleRequeueMessage();
  void handleRouteToTelexMessage();
  void handleRouteToEditMessage();
  void handleAcceptWithParametersMessage();
  void handleMoveToMessage();
  void handleAuthenticateMessage();
  void handleMarkAsFailedMessage();
  void handleCopyToPrintMessage();
  void handleSaveAsTemplateMessage();
  // Move, authenticate and mark as failed: the locked retrieve first, the verb once it is in.
  void retrieveLockedThen(Controller::UserAction action, std::function<void()> verb);
  // The queueing object for a final action's verb, whose completion answers the editor; done
  // events before it (a reply collected earlier, the block of a local print) are none.
  KytAPIMessageQueueing& host();
  // No verb is needed: the completion answers at once.
  void completeAtOnce();
  void printWithoutQueue();
  void finishCompletion();
  void handleExceptionOccurred(const KytAPICommError& error);
  void handleExceptionOccurred(const KytAPIException& error);
  void handleExceptionOccurred(const HException& error);
  // Runs a host step under the three handlers.
  void guarded(const std::function<void()>& step);

  KytCActiveMessages* activeMessages_ = nullptr;
  bool valid_ = false;
  bool removeFromView_ = false;
  bool leftInFunction_ = false;
  HString oldMessageId_;
  // A final action's verb was sent (or none is needed) and its completion answers the editor.
  bool awaitingReply_ = false;
  bool removeOnCompletion_ = false;
  bool finishOnCompletion_ = false;
  bool blockedForPrint_ = false;
  bool qelEdition_ = false, platform2_ = false, platformA_ = false, platformN_ = false;
  bool termed_ = false;
  unsigned long instanceNumber_ = 0;
  RoutingWords words_;
  // The verb to send once the locked retrieve before it has completed.
  std::function<void()> afterRetrieve_;
  Controller::UserAction processedAction_ = Controller::NoAction;
  static unsigned long classCounter_;

  // The sub-parts, in the order of creation.
  HKzVariablePartPointer<KytAPIMessageQueueing*> queueing_;
  HKzVariablePartPointer<Controller*> mpc_;
  std::unique_ptr<KytAPITemplate> templateObject_;
  HKzVariablePartPointer<KytAPITemplate*> templateVariable_;
  HKzVariablePartPointer<KytCFunctionView*> functionView_;
  KytCActiveMessageParameterViewFactoryFactory parameterDialogFactory_;
  std::unique_ptr<KytCParameterView> parameterDialog_;
  KytCActiveMessageSaveTemplateViewFactoryFactory templateDialogFactory_;
  HWindow::Guard templateDialog_;
  KytCActiveMessageTemplateFactoryFactory templateObjectFactory_;
  HKzVariablePartPointer<KytAPIServer*> server_;
  HKzStringPart newTemplateDescription_;
  HKzStringPart newTemplateName_;
  HKzStringPart parameterEntry_;
  HWindow* dialogOwner_ = nullptr;
  HKzVariablePartPointer<KytAPIUser*> user_;
  KytCActiveMessageSelectQueueViewFactoryFactory queueDialogFactory_;
  std::unique_ptr<KytCSelectQueueView> queueDialog_;
  HKzVariableClassPointer<KytAPIItemList*> queueChoices_;
  KytAPIItemList queueCopy_;
  HKzStringPart chosenQueue_;
  HKzStringPart queueDialogTitle_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  HKzLongPart queuePosition_;
  HKzVariablePartPointer<KytCProfileForFunction*> functionProfile_;
  HKzVariablePartPointer<HKzStringPart*> id_;
};
