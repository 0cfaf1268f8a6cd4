// The non-visual part that runs the editor for one message: it keeps the editor's state as
// attributes the windows observe, and opens its windows through factories when its open
// attributes become 1. Every attribute x raises xId ("KytMWMessageProcessingController::x") by
// its rule: on change, on a change to 1, or on every call.
#pragma once

#include <kytedit/KytEditMessageWindows.h>
#include <kytedit/KytMWControllerWindowFactory.h>
#include <kytedit/KytMWEnvelopeItems.h>
#include <kytedit/KytMWEnvelopeViewWindow.h>
#include <kytedit/KytMWFormattedViewWindow.h>
#include <kytedit/KytMWMessageProcessingVocabulary.h>
#include <kytedit/KytMWZantoDataViewWindow.h>

#include <kytconn/KytAPITemplate.h>
#include <kytsvc/KytCProfile.h>

#include <haldenui/HFont.h>
#include <kytdata/DMessageView.h>
#include <kytdata/KytMAPI.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzVariable.h>

#include <halden/HSortedCollection.h>
#include <halden/HString.h>

#include <memory>
#include <vector>
#include <type_traits>

class DMessage;
class DMessageApplicationList;
class HException;
class HFrameWindow;
class KytAPIMessage;
class KytAPIMessageProcessing;
class KytAPIMPMessageErrorList;
class KytAPIServer;
class KytAPIUser;
class KytAPIMPUserExitAnchorList;
class KytMWTemplateList;

// Flags: event name + "Id", getter is + Name, setter enable + Name (an int, non-zero is 1);
// initial value; rule.
#define KYTMW_CONTROLLER_FLAGS(X)                                                                \
  X(bodyOnlyFieldsWithData, BodyOnlyFieldsWithData, 0, change)                                   \
  X(zantoRelatedDataOnlyFieldsWithData, ZantoRelatedDataOnlyFieldsWithData, 0, change)           \
  X(envelopesOnlyFieldsWithData, EnvelopesOnlyFieldsWithData, 0, change)                         \
  X(bodyExpanded, BodyExpanded, 1, change)                                                       \
  X(zantoRelatedDataExpanded, ZantoRelatedDataExpanded, 1, change)                               \
  X(envelopesExpanded, EnvelopesExpanded, 1, change)                                             \
  X(messagePrinted, MessagePrinted, 0, toOne)                                                    \
  X(messageToPrint, MessageToPrint, 0, toOne)                                                    \
  X(checkingErrorsBody, CheckingErrorsBody, 0, toOne)                                            \
  X(checkingErrorsEnvelopes, CheckingErrorsEnvelopes, 0, toOne)                                  \
  X(selectMessageTypeClosed, SelectMessageTypeClosed, 0, toOne)                                  \
  X(formattedViewClosed, FormattedViewClosed, 0, toOne)                                          \
  X(textViewClosed, TextViewClosed, 0, toOne)                                                    \
  X(zantoDataViewClosed, ZantoDataViewClosed, 0, toOne)                                          \
  X(envelopeViewClosed, EnvelopeViewClosed, 0, toOne)                                            \
  X(openSelectMessageType, OpenSelectMessageType, 0, toOne)                                      \
  X(openFormattedView, OpenFormattedView, 0, toOne)                                              \
  X(openTextView, OpenTextView, 0, toOne)                                                        \
  X(openZantoDataView, OpenZantoDataView, 0, toOne)                                              \
  X(openEnvelopeView, OpenEnvelopeView, 0, toOne)                                                \
  X(messageBodyViewClosing, MessageBodyViewClosing, 0, change)                                   \
  X(automaticPopupOfCommentAfterReject, AutomaticPopupOfCommentAfterReject, 0, change)           \
  X(envelopeActionsEnabled, EnvelopeActionsEnabled, 1, change)                                   \
  X(messageTypeSelected, MessageTypeSelected, 0, toOne)                                          \
  X(messageViewedSuccessfully, MessageViewedSuccessfully, 0, everyOne)

// Other plain attributes: type, getter, setter set + Name, rule. Their initial values are the
// type's empty value, but for the font (the default font) and the request kind (display).
#define KYTMW_CONTROLLER_VALUES(X)                                                               \
  X(HString, titleObjectText, TitleObjectText, change)                                           \
  X(HString, titleViewText, TitleViewText, change)                                               \
  X(HFrameWindow*, owningWindow, OwningWindow, change)                                           \
  X(HFrameWindow*, owningWindowOfSelectMessageTypeDialog, OwningWindowOfSelectMessageTypeDialog, \
    change)                                                                                      \
  X(HFont, messageProcessingFont, MessageProcessingFont, always)                                 \
  X(DMessageApplicationList*, messageApplicationList, MessageApplicationList, change)            \
  X(HSet<HString>*, queueRelatedData, QueueRelatedData, change)                                  \
  X(KytMAPI::RequestType, requestType, RequestType, change)                                      \
  X(HString, environment, Environment, change)                                                   \
  X(KytAPIMessage*, message, Message, always)                                                    \
  X(HString, templateInfo, TemplateInfo, change)                                                 \
  X(HString, formattingErrorMessage, FormattingErrorMessage, change)

class KYT_EXPORT KytMWMessageProcessingController : public HKzPart,
                                                    public HObserver,
                                                    public KytMWMessageProcessingVocabulary {
public:
  static constexpr const char* classId = "KytMWMessageProcessingController";
  static constexpr const char* bodyPartName = "KytMPBody";
  static constexpr const char* relatedDataPartName = "KytMPRelData";
  static constexpr const char* envelopePartName = "KytMPEnv";
  static const HNotificationId readyId;
  static const HNotificationId minimizeEventId;
  static const HNotificationId templateListId;
  static const HNotificationId profileId;
  static const HNotificationId profileForFunctionId;
  static const HNotificationId formattedViewWindowCloseEventId;

#define KYTMW_DECLARE_FLAG(name, Name, initial, rule)                                            \
  static const HNotificationId name##Id;                                                         \
  virtual bool is##Name() const { return name##_; }                                              \
  virtual KytMWMessageProcessingController& enable##Name(int value = 1);
  KYTMW_CONTROLLER_FLAGS(KYTMW_DECLARE_FLAG)
#undef KYTMW_DECLARE_FLAG
#define KYTMW_DECLARE_VALUE(Type, name, Name, rule)                                              \
  static const HNotificationId name##Id;                                                         \
  virtual Type name() const { return name##_; }                                                  \
  virtual KytMWMessageProcessingController& set##Name(const std::type_identity_t<Type>& value);
  KYTMW_CONTROLLER_VALUES(KYTMW_DECLARE_VALUE)
#undef KYTMW_DECLARE_VALUE

  static const HNotificationId userActionId;
  static const HNotificationId checkingErrorBodyMessageListId;
  static const HNotificationId checkingErrorEnvelopesMessageListId;
  static const HNotificationId envelopeMenuListId;
  static const HNotificationId envelopePageListId;
  static const HNotificationId currentViewId;
  static const HNotificationId selectMessageTypeAvailableId;
  static const HNotificationId formattedViewAvailableId;
  static const HNotificationId textViewAvailableId;
  static const HNotificationId zantoDataViewAvailableId;
  static const HNotificationId envelopeViewAvailableId;

  // Builds the sub-parts in their order and runs init. The formatted views are made by screens,
  // by default the formatted editor's roots.
  KytMWMessageProcessingController();
  // windows: what the controller makes in place of its selection dialog, text view and the body
  // window's dialogs.
  explicit KytMWMessageProcessingController(const ScreenMessageMaker& screens, const KytMWWindowMakers& windows = {});
  explicit KytMWMessageProcessingController(const KytMWWindowMakers& windows);
  const ScreenMessageMaker& screenMessageMaker() const { return screens_; }
  // term, then the sub-parts in reverse order.
  ~KytMWMessageProcessingController() override;
  KytMWMessageProcessingController(const KytMWMessageProcessingController&) = delete;
  KytMWMessageProcessingController& operator=(const KytMWMessageProcessingController&) = delete;

  HString asString() const override { return classId; }
  // Observes the variables whose events become the controller's own, makes the connections
  // and raises ready.
  KytMWMessageProcessingController& initializePart() override;
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

  UserAction userAction() const { return userAction_; }

  // The body and envelopes checking errors; the controller owns them and frees a replaced one.
  KytAPIMPMessageErrorList* checkingErrorBodyMessageList() const { return checkingErrorsBodyList_.get(); }
  KytMWMessageProcessingController& setCheckingErrorBodyMessageList(KytAPIMPMessageErrorList* list);
  KytAPIMPMessageErrorList* checkingErrorEnvelopesMessageList() const { return checkingErrorsEnvelopesList_.get(); }
  KytMWMessageProcessingController& setCheckingErrorEnvelopesMessageList(KytAPIMPMessageErrorList* list);

  // The items belong to the controller.
  const KytMWEnvelopeMenuList& envelopeMenuList() const { return envelopeMenuList_; }
  KytMWMessageProcessingController& setEnvelopeMenuList(const KytMWEnvelopeMenuList& list);
  const KytMWEnvelopePageList& envelopePageList() const { return envelopePageList_; }
  KytMWMessageProcessingController& setEnvelopePageList(const KytMWEnvelopePageList& list);

  CurrentView currentView() const { return currentView_; }
  // Announces a changed view; changed or not, the host-data and envelope windows get the owner
  // again.
  virtual KytMWMessageProcessingController& setCurrentView(CurrentView view);

  // The windows; each setter registers a part window with the processing object (see the .cpp).
  KytMWControllerSelectionDialog* selectMessageTypeAvailable() const { return selectionDialog_; }
  virtual KytMWMessageProcessingController& setSelectMessageTypeAvailable(KytMWControllerSelectionDialog* dialog);
  KytMWFormattedViewWindow* formattedViewAvailable() const { return formattedView_; }
  virtual KytMWMessageProcessingController& setFormattedViewAvailable(KytMWFormattedViewWindow* window);
  KytMWControllerTextView* textViewAvailable() const { return textView_; }
  virtual KytMWMessageProcessingController& setTextViewAvailable(KytMWControllerTextView* window);
  KytMWZantoDataViewWindow* zantoDataViewAvailable() const { return zantoDataView_; }
  virtual KytMWMessageProcessingController& setZantoDataViewAvailable(KytMWZantoDataViewWindow* window);
  KytMWEnvelopeViewWindow* envelopeViewAvailable() const { return envelopeView_; }
  virtual KytMWMessageProcessingController& setEnvelopeViewAvailable(KytMWEnvelopeViewWindow* window);
  // A closed body window is deleted once its closed event is through; a body window deleted
  // otherwise tells the controller first, which then forgets it.
  static const HNotificationId deleteClosedFormattedViewId;
  virtual void deleteClosedFormattedViewLater(KytMWFormattedViewWindow* window);
  virtual void forgetFormattedView(KytMWFormattedViewWindow* window);
  // When the window exists, its owner becomes the owning window.
  virtual void setZantoDataViewOwner();
  virtual void setEnvelopeViewOwner();

  // The profiles and the template list, through the variables the windows are tied to.
  KytCProfile* profile() const { return profile_.target(); }
  KytMWMessageProcessingController& setProfile(KytCProfile* profile);
  KytCProfileForFunction* profileForFunction() const { return profileForFunction_.target(); }
  KytMWMessageProcessingController& setProfileForFunction(KytCProfileForFunction* profile);
  KytMWTemplateList* templateList() const { return templateList_.target(); }
  KytMWMessageProcessingController& setTemplateList(KytMWTemplateList* list);

  // The three values together; no event.
  void setPrintInformation(const HString& functionId, const HString& text, unsigned long number);
  const HString& printFunctionId() const { return printFunctionId_; }
  const HString& printText() const { return printText_; }
  unsigned long printNumber() const { return printNumber_; }

  // The change marks of the parts and the message; no event.
  virtual void enableMessageChanged(const HString& part, int changed, int extra);
  virtual int isMessageChanged() const { return messageChanged_ || extraChanged_; }
  virtual int isMessageBodyChanged() const { return bodyChanged_; }
  virtual int isZantoRelatedDataChanged() const { return relatedDataChanged_; }
  virtual int isEnvelopesChanged() const { return envelopesChanged_; }
  virtual int isPrintFlagChanged() const { return printFlagChanged_; }
  virtual void enablePrintFlagChanged(int changed) { printFlagChanged_ = changed != 0; }

  KytAPIServer* server() const { return server_; }
  KytAPIMessageProcessing* messageProcessingAPI() const { return processing_.get(); }
  KytMWMessageProcessingController* mpcAddress() const { return mpcAddress_; }
  unsigned long instanceNumber() const { return instanceNumber_; }
  // The controllers made in the process so far.
  static unsigned long classCounter() { return classCounter_; }

  // Forward to the processing object, when there is one.
  virtual void lockMessageWindows(int lock);
  virtual void setMessageProcessingAPIOwningWindow(HFrameWindow* window);
  virtual void setMessageProcessingAPIMessagePartWindow(const HString& part, HFrameWindow* window);

  // The customer exit codes of a user action and of the queue related data.
  virtual CustomerUserAction mapUserActionToCustomer(const UserAction action);
  virtual HSet<CustomerQueueAttribute> mapQueueAttributesToCustomer(const HSet<HString>& queueRelatedData);

  // The start of the editor (KytMWControllerStart.cpp): the processing object for the server,
  // and one request operation, which maps the host message and opens the first window.
  virtual void createMessageProcessingAPI(void* workingStorage, KytAPIServer* server, KytAPIUser* user,
                                          KytAPIMPUserExitAnchorList* anchors);
  virtual void createMessage();
  virtual void displayMessage();
  virtual void editMessage();
  // Edit, or complete when the user's function list names the print function for completion.
  virtual void editMessage(KytAPIUser* user);
  virtual void retypeMessage();
  virtual void authorizeMessage();
  virtual void dispatchMessage();
  virtual void displayTemplate();
  virtual void editTemplate();
  // What tells the request operations apart (defined with them).
  struct RequestOperation;

  // The user's final action (KytMWControllerUserActions.cpp): checked, mapped and offered to
  // the customer's completion exit as its group asks, then reported as messageProcessed.
  virtual void setUserAction(UserAction action);
  // 1 when the customer exit accepts the action; text receives the exit's message.
  virtual int callUserExitMPCompleted(const UserAction action, HString& text);
  // Records the action as messageProcessed and raises messageProcessedId on every call; the
  // window in front waits for the desktop's answer.
  static const HNotificationId messageProcessedId;
  UserAction messageProcessed() const { return messageProcessed_; }
  virtual void setMessageProcessed(UserAction action);

  // The desktop's answer to a reported action (KytMWControllerCompletion.cpp): tells the user,
  // gives the windows back and, when the message is done, closes them.
  virtual void completeProcessingOfMessage(HString name, HString detail, Response response, HString text);
  virtual void completeProcessingOnError(HString name, HString detail, Response response, HString text);
  // A window of the message has closed: what comes next.
  virtual void returnToCaller();

  // The new message from the selection dialog's choice (KytMWControllerCreate.cpp). From a type:
  // 1 once it was made and messageTypeSelected raised, 0 after the refusal was shown and the
  // dialog's user action processing reset; the fourth text goes to the processing object as it
  // is. From a template: the template is read from the host and, once there, becomes the message.
  virtual int createFromGivenMessageType(const HString& application, const HString& category,
                                         const HString& messageType, const HString& fourth);
  virtual void createFromGivenTemplate(const HString& templateId, const HString& functionId,
                                       const HString& unused1, const HString& unused2);
  virtual void finishCreateFromGivenTemplate();

  // Checking and mapping (KytMWControllerChecking.cpp). Unexpected failures become one
  // HException with text 2040 of "kytmpeu_" and the number of the place as insert.
  // 1: the body has no checking errors; the errors go to checkingErrorBodyMessageList.
  virtual int checkMessageBody(int showResult, int showErrors);
  // 1: no envelope has errors; the check stops at the first envelope in error.
  virtual int checkMessageEnvelopes(int showResult);
  // As above without the envelope window having to be open; mandatory envelopes are added.
  virtual int checkMessageEnvelopesInBackground(int showErrors);
  // Nonzero when the focused control's value reached the part's data tree; a part shown in no
  // formatted window has nothing to read, which is success.
  virtual int readCurrentControl(const HString& part);
  virtual int mapMessageToNet(HFrameWindow* owner);
  virtual int mapMessageFromNet(HFrameWindow* owner);
  virtual int mapMessagePartToNet(const HString& part, const HString& layout, HFrameWindow* owner);
  virtual int mapMessagePartFromNet(const HString& part, const HString& layout, HFrameWindow* owner);
  // The part's changed flag after taking in a change its data tree reports.
  virtual int isMessageBodyChanged(HFrameWindow* owner);
  virtual int isZantoRelatedDataChanged(HFrameWindow* owner);
  virtual int isEnvelopesChanged(HFrameWindow* owner);
  virtual void saveZantoRelatedData();
  // Records the exception in the process-wide trace, then shows it; showException only shows.
  virtual void logAndShowException(HException& exception, HFrameWindow* owner);
  virtual void showException(const HException& exception, HFrameWindow* owner);
  const HString& messageBodyNetworkLayout() const { return messageBodyNetworkLayout_; }
  // The network layout the body is mapped to and from next; no event.
  void setMessageBodyNetworkLayout(const HString& layout) { messageBodyNetworkLayout_ = layout; }

  // Views of the message (KytMWControllerViews.cpp).
  virtual void buildFormattedView(const HString& part);
  virtual void buildEnvelopesFormattedView();
  virtual void showEnvelopes();
  virtual void showZantoRelatedData();
  virtual void closeCurrentView();
  virtual int closeViews();
  virtual int closeDependentWindows();
  virtual void minimizeViews();
  virtual void restoreViews();
  virtual void handleMinimizeEvents(HFrameWindow* frame);
  virtual void copy(const HString& part);
  virtual void cut(const HString& part);
  virtual void paste(const HString& part);
  virtual void expandOrCollapseMessagePart(const HString& part, int expand);
  // The window that owns the controller's boxes: the body window or the text view by the current
  // view, else the owning window.
  HFrameWindow* mainWindow() const;
  unsigned long& nextControlIdEnvelopes() { return envelopeCounter_; }
  // Set while the user switches between the formatted view and the text view: closing the main
  // window then leaves the envelope and related-data windows open.
  int isKeepDependentWindows() const { return keepDependentWindows_; }
  void enableKeepDependentWindows(int keep = 1) { keepDependentWindows_ = keep != 0; }
  const HString& messageBodyLayout() const { return messageBodyLayout_; }
  void setMessageBodyLayout(const HString& layout) { messageBodyLayout_ = layout; }

  // The envelope lists (KytMWControllerEnvelopes.cpp).
  virtual void initializeEnvelopeMenuList();
  virtual void initializeEnvelopePageList();
  virtual void addEnvelope(const HString& envelopeId);
  virtual void removeEnvelope(const HString& envelopeId);
  virtual void addEnvelopePage(const HString& envelopeId);
  virtual void removeEnvelopePage(const HString& envelopeId);

  // Information and printout (KytMWControllerInformation.cpp).
  struct MessageInstanceInformation {
    HString applicationId, category, messageType, version, release;
    unsigned char unknown = 1;
  };
  virtual void getMessageInfoLinesContent(HString& line1, HString& line2);
  virtual MessageInstanceInformation getMessageInstanceInformation();
  virtual HString messageType() const;
  virtual HString messageCategory() const;
  virtual HString messageHomeLT() const;
  virtual HString messageReference() const;
  // Null when the message has no such part.
  virtual KytMAPI* messagePartData(const HString& part) const;
  virtual void formatPrintout(int mappingFailed, const HString& mappingErrorText);
  virtual HString getMessageToPrint();
  virtual HString printMessage(int unused);

  // The factories and the variables the connections store the windows in.
  KytMWMessageProcessingControllerselectMessageTypeFactory& selectMessageTypeFactory() { return selectMessageTypeFactory_; }
  KytMWMessageProcessingControllerformattedViewFactory& formattedViewFactory() { return formattedViewFactory_; }
  KytMWMessageProcessingControllertextViewFactory& textViewFactory() { return textViewFactory_; }
  KytMWMessageProcessingControllerzantoDataViewFactory& zantoDataViewFactory() { return zantoDataViewFactory_; }
  KytMWMessageProcessingControllerenvelopeViewFactory& envelopeViewFactory() { return envelopeViewFactory_; }
  KytMWMessageProcessingControllerdummyPromptCorrespondentFactory& dummyPromptCorrespondentFactory() {
    return dummyPromptCorrespondentFactory_;
  }
  HKzVariablePartPointer<KytAPITemplate*>& templateVariable() { return template_; }

  void init();
  void term();

protected:
  // Takes the processing object over (the start of the editor makes it).
  void adoptMessageProcessingAPI(KytAPIMessageProcessing* processing, KytAPIServer* server);
  void makeConnections();

private:
  enum Rule { change, toOne, always, everyOne };
  template <typename W>
  void setPartWindow(W*& member, W* window, const HString& part, HNotificationId id,
                     KytMWControllerWindow* otherBodyView);
  template <typename T> void setAttribute(T& member, const T& value, HNotificationId id, Rule rule);
  void setFlag(bool& member, int value, HNotificationId id, Rule rule);
  void giveWindowTheController(KytMWControllerWindow* window);
  void forEachWindow(const std::function<void(KytMWControllerWindow&)>& action);
  void openSelectMessageType();
  void openTextView();
  // Drops the formatted screens of every part before their windows go.
  void deletePartViews();
  void startRequest(const RequestOperation& operation, KytMAPI::RequestType type);
  // The steps of setUserAction.
  void mapAndReport(UserAction action, HString& exitText);
  void report(UserAction action, HString& exitText);
  UserAction checkThenMapAndReport(UserAction action, HString& exitText);
  UserAction askForAlternative(const char* insert);
  // The body window, the text view or the selection dialog, by the current view.
  HFrameWindow* frontWindow() const;
  void giveWindowsBack();
  void focusCurrentView();
  // The selection dialog's frame, or null; its user action processing switched off.
  HFrameWindow* selectionFrame() const;
  void resetSelection();
  void dropTemplate();
  // The title of a failure box: the template titles in template processing.
  HString failureTitle() const;
  // A refusal of the processing object, shown with its text.
  void showRefusal(const HString& error);
  // Records a change that one of the parts' data trees reports as the change of flagPart.
  void takeInChange(const std::vector<HString>& parts, const char* flagPart, int insert, HFrameWindow* owner);
  // A check's part window and its open checking errors dialog, closed without the focus.
  void closeCheckingErrorsDialog(KytMWMessagePartWindow* window);
  HFrameWindow* partWindow(const HString& part) const;
  HFrameWindow* clipboardOwner(const HString& part) const;
  int readEnvelopes(bool onlyWithWindow);
  int checkEnvelopes(HFrameWindow* owner, bool withWindow, int showErrors, int restore);
  void reportEnvelopeInError(const HString& part);
  void clipboard(const HString& part, int insert, void (DMessage::*command)());
  HString readField(const HString& part, const HString& name, int position, int dataArea,
                    const HString& subfield) const;

#define KYTMW_FLAG_MEMBER(name, Name, initial, rule) bool name##_ = initial;
  KYTMW_CONTROLLER_FLAGS(KYTMW_FLAG_MEMBER)
#undef KYTMW_FLAG_MEMBER
#define KYTMW_VALUE_MEMBER(Type, name, Name, rule) Type name##_{};
  KYTMW_CONTROLLER_VALUES(KYTMW_VALUE_MEMBER)
#undef KYTMW_VALUE_MEMBER

  UserAction userAction_ = NoAction;
  UserAction messageProcessed_ = NoAction;
  std::unique_ptr<KytAPIMPMessageErrorList> checkingErrorsBodyList_;
  std::unique_ptr<KytAPIMPMessageErrorList> checkingErrorsEnvelopesList_;
  KytMWEnvelopeMenuList envelopeMenuList_;
  KytMWEnvelopePageList envelopePageList_;
  CurrentView currentView_ = NoView;
  KytMWControllerSelectionDialog* selectionDialog_ = nullptr;
  KytMWFormattedViewWindow* formattedView_ = nullptr;
  KytMWControllerTextView* textView_ = nullptr;
  KytMWZantoDataViewWindow* zantoDataView_ = nullptr;
  KytMWEnvelopeViewWindow* envelopeView_ = nullptr;
  std::vector<KytMWFormattedViewWindow*> closedFormattedViews_;

  KytAPIServer* server_ = nullptr;
  // The message windows of the processing object it makes: real windows, so it outlives that object.
  KytEditMessageWindowHandler windowHandler_;
  std::unique_ptr<KytAPIMessageProcessing> processing_;
  KytMWMessageProcessingController* mpcAddress_ = nullptr;
  unsigned long instanceNumber_ = 0;
  static unsigned long classCounter_;
  HString printFunctionId_, printText_;
  unsigned long printNumber_ = 0;
  bool bodyChanged_ = false, relatedDataChanged_ = false, envelopesChanged_ = false;
  bool messageChanged_ = false, extraChanged_ = false, printFlagChanged_ = false;
  std::unique_ptr<KytAPIMessage> printedMessage_; // the message to print
  std::unique_ptr<KytAPIMessage> templateMessage_; // a template's message when the desktop handed none
  HString messageBodyNetworkLayout_, messageBodyLayout_;
  HString printout_;
  unsigned long bodyCounter_ = 0, envelopeCounter_ = 0;
  ScreenMessageMaker screens_;
  bool keepDependentWindows_ = false;
  bool takingTemplateIn_ = false;

  // The sub-parts, in the order of creation.
  KytMWMessageProcessingControllerselectMessageTypeFactory selectMessageTypeFactory_;
  HKzVariablePartPointer<HFrameWindow*> selectMessageTypeVariable_;
  KytMWMessageProcessingControllerformattedViewFactory formattedViewFactory_;
  KytMWMessageProcessingControllertextViewFactory textViewFactory_;
  HKzVariablePartPointer<KytMWFormattedViewWindow*> formattedViewVariable_;
  HKzVariablePartPointer<HFrameWindow*> textViewVariable_;
  KytMWMessageProcessingControllerzantoDataViewFactory zantoDataViewFactory_;
  KytMWMessageProcessingControllerenvelopeViewFactory envelopeViewFactory_;
  HKzVariablePartPointer<KytMWZantoDataViewWindow*> zantoDataViewVariable_;
  HKzVariablePartPointer<KytMWEnvelopeViewWindow*> envelopeViewVariable_;
  HKzVariableClassPointer<KytMWTemplateList*> templateList_;
  HKzVariablePartPointer<KytAPITemplate*> template_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  HKzVariablePartPointer<KytCProfileForFunction*> profileForFunction_;
  KytMWMessageProcessingControllerdummyPromptCorrespondentFactory dummyPromptCorrespondentFactory_;
};
