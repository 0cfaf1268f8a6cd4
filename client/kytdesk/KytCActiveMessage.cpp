/*
 * Holds everything that belongs to one message being worked on: its queueing object, its
 * controller, its dialogs and the template saved from it. The object parts are kept in variables,
 * whose change of target dispatchNotificationEvent raises again under the message's own ids. A
 * factory's create builds a dialog or template from the message's stored texts and announces it;
 * the connection made in makeConnections then takes it over and, for a dialog, shows it modally.
 * Profile and id must be set before initializePart, because the function's settings are looked up
 * when readyId is raised there. term deletes the queueing object and the controller.
 */
#include <kytdesk/KytCActiveMessage.h>

#include <kytdesk/KytCFunctionView.h>
#include <kytdesk/KytCParameterView.h>
#include <kytdesk/KytCSaveTemplateView.h>

#include <haldenui/HWindowSystem.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIMessage.h>
#include <kytsvc/KytCConnections.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCProfile.h>

const HNotificationId KytCActiveMessageParameterViewFactoryFactory::newObjectCreatedId =
    "KytCActiveMessageParameterViewFactoryFactory::newObjectCreatedId";
const HNotificationId KytCActiveMessageSaveTemplateViewFactoryFactory::newObjectCreatedId =
    "KytCActiveMessageSaveTemplateViewFactoryFactory::newObjectCreatedId";
const HNotificationId KytCActiveMessageTemplateFactoryFactory::newObjectCreatedId =
    "KytCActiveMessageTemplateFactoryFactory::newObjectCreatedId";
const HNotificationId KytCActiveMessageSelectQueueViewFactoryFactory::newObjectCreatedId =
    "KytCActiveMessageSelectQueueViewFactoryFactory::newObjectCreatedId";
const HNotificationId KytCActiveMessage::readyId = "KytCActiveMessage::readyId";
const HNotificationId KytCActiveMessage::activeMessagesId = "KytCActiveMessage::activeMessages";
const HNotificationId KytCActiveMessage::validId = "KytCActiveMessage::valid";
const HNotificationId KytCActiveMessage::removeFromViewId = "KytCActiveMessage::removeFromView";
const HNotificationId KytCActiveMessage::oldMessageIdId = "KytCActiveMessage::oldMessageId";
const HNotificationId KytCActiveMessage::mpcId = "KytCActiveMessage::mpc";
const HNotificationId KytCActiveMessage::FunctionViewId = "KytCActiveMessage::FunctionView";
const HNotificationId KytCActiveMessage::MessageQueueingId = "KytCActiveMessage::MessageQueueing";
const HNotificationId KytCActiveMessage::ServerId = "KytCActiveMessage::Server";
const HNotificationId KytCActiveMessage::UserId = "KytCActiveMessage::User";
const HNotificationId KytCActiveMessage::ProfileId = "KytCActiveMessage::Profile";
const HNotificationId KytCActiveMessage::IdId = "KytCActiveMessage::Id";
unsigned long KytCActiveMessage::classCounter_ = 0;

// Gives the words for a server type. '2' differs from 'A' and 'N' only in the fourth word, CANCEL
// instead of DELETE. Any other code, such as the ' ' that init uses when there is no server, gives
// a value-initialised set.
KytCActiveMessage::RoutingWords KytCActiveMessage::routingWordsFor(char platformCode) {
  switch (platformCode) {
  case 'A':
  case 'N':
    return {"OK", "OK", "CANCEL", "DELETE", "FAILED", "EDIT", "OK", "INCOMPLT"};
  case '2':
    return {"OK", "OK", "CANCEL", "CANCEL", "FAILED", "EDIT", "OK", "INCOMPLT"};
  case 'C':
  case 'I':
  case 'V':
    return {"YES", "", "", "DELETE", "NO", "EDIT", "", ""};
  default:
    return {};
  }
}

// The dialogs' texts reach the active message through its observing them (the two-way
// connections): the entered text is copied as it is confirmed.
KytCParameterView* KytCActiveMessageParameterViewFactoryFactory::create() {
  auto* dialog = new KytCParameterView(windowId, HWindowSystem::desktopWindow(), self_.dialogOwner_,
                                       KytCParameterView::defaultFramingSpec(), KytCParameterView::defaultStyle());
  // Profile and help id are set before initializePart, so they are in place while the dialog
  // builds itself.
  dialog->setProfile(self_.profile_.target());
  dialog->setHelpId(helpId);
  dialog->enableNotification();
  dialog->initializePart();
  // The stored text goes in before the message starts observing, so this first fill does not come
  // back as an entered text. A text confirmed earlier is offered again.
  dialog->setEntryFieldText(self_.parameterEntry_.text());
  dialog->addObserver(self_);
  // The connection on this id takes ownership and shows the dialog modally inside this call, so
  // what follows waits until the dialog has ended.
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(dialog))));
  return dialog;
}

KytCSaveTemplateView* KytCActiveMessageSaveTemplateViewFactoryFactory::create() {
  auto* dialog = new KytCSaveTemplateView(windowId, HWindowSystem::desktopWindow(), self_.dialogOwner_,
                                          KytCSaveTemplateView::defaultFramingSpec(),
                                          KytCSaveTemplateView::defaultStyle());
  dialog->setProfile(self_.profile_.target());
  dialog->setHelpId(helpId);
  dialog->enableNotification();
  dialog->initializePart();
  // As with the parameter text, both fields are filled before the message observes the dialog;
  // from then on its changes flow back into newTemplateName_ and newTemplateDescription_.
  dialog->setTemplateName(self_.newTemplateName_.text());
  dialog->setTemplateDescription(self_.newTemplateDescription_.text());
  dialog->addObserver(self_);
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(dialog))));
  return dialog;
}

KytAPITemplate* KytCActiveMessageTemplateFactoryFactory::create() {
  // Made with blank id and info, then filled from the texts the save dialog left behind, so those
  // must be confirmed before this is called. Notification is enabled before the announcement, so
  // that the template's doneId can be heard through templateVariable_.
  auto* made = new KytAPITemplate(self_.server_.target(), "", "");
  made->setInfo(self_.newTemplateDescription_.text());
  made->setTemplateId(self_.newTemplateName_.text());
  made->enableNotification();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(made))));
  return made;
}

KytCSelectQueueView* KytCActiveMessageSelectQueueViewFactoryFactory::create() {
  auto* dialog = new KytCSelectQueueView(self_.queueChoices_.target(), KytCSelectQueueView::editorWindowId,
                                         HWindowSystem::desktopWindow(), self_.dialogOwner_,
                                         KytCSelectQueueView::defaultFramingSpec(), KytCSelectQueueView::defaultStyle());
  // The dialog gets the addresses of chosenQueue_ and queuePosition_, not copies. That is why the
  // message does not observe this dialog as it does the other two, and why both parts must outlive
  // it.
  dialog->setSelectedQueue(&self_.chosenQueue_);
  dialog->setTitleText(self_.queueDialogTitle_.text());
  dialog->setSelectionIndex(&self_.queuePosition_);
  dialog->setProfile(self_.profile_.target());
  dialog->setHelpId(helpId);
  dialog->enableNotification();
  dialog->initializePart();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(dialog))));
  return dialog;
}

KytCActiveMessage::KytCActiveMessage(KytAPIMessageQueueing* queueing, KytAPIServer* server, KytAPIUser* user,
                                     KytCActiveMessages* activeMessages, Controller* mpc,
                                     KytCFunctionView* functionView)
    : HKzPart(readyId), activeMessages_(activeMessages), parameterDialogFactory_(*this),
      templateDialogFactory_(*this), templateObjectFactory_(*this), queueDialogFactory_(*this) {
  // The message does not observe its variables until initializePart, so filling them here raises
  // none of its ids. The server must be set before init, which reads its type.
  queueing_.setTarget(queueing);
  server_.setTarget(server);
  mpc_.setTarget(mpc);
  functionView_.setTarget(functionView);
  user_.setTarget(user);
  init();
}

KytCActiveMessage::~KytCActiveMessage() {
  // term runs first, while the variables are still observed; the observer is taken off afterwards,
  // before the members themselves are destroyed.
  term();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &mpc_, &functionView_, &queueing_, &server_, &user_, &profile_, &id_})
    part->removeObserver(*this);
  // term does nothing on a second run, so a template made after an early term is let go here,
  // before templateObject_ deletes it.
  templateVariable_.setTarget(nullptr);
}

void KytCActiveMessage::init() {
  instanceNumber_ = ++classCounter_;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
  enableValid(1);
  enableRemoveFromView(0);
  awaitingReply_ = blockedForPrint_ = false;
  qelEdition_ = platform2_ = platformA_ = platformN_ = false;
  // The type is read once, here. For 'V' only qelEdition_ becomes true, for 'A' only platformA_;
  // without a server all four flags stay false.
  const char code = server_.hasTarget() ? server_->type() : ' ';
  qelEdition_ = code == 'C' || code == 'I' || code == 'V';
  platform2_ = code == '2';
  platformA_ = code == 'A';
  platformN_ = code == 'N';
  words_ = routingWordsFor(code);
}

// Ends what the message owns, once. The queueing object and the controller were handed in as plain
// pointers but are deleted here; server, user, profile and function view are only let go and
// belong to others.
void KytCActiveMessage::term() {
  if (termed_)
    return;
  termed_ = true;
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
  if (KytAPIMessageQueueing* queueing = queueing_.target()) {
    // Emptied before the delete, so that the variable never points at a deleted object while its
    // observers are told.
    queueing_.setTarget(nullptr);
    try {
      // term also runs from the destructor, where an escaping exception would end the program.
      delete queueing;
    } catch (...) {
      // The controller still goes: a queueing object that cannot end cleanly is forgotten.
    }
  }
  // Only these two dialogs are owned. The template dialog deletes itself, and templateDialog_ is a
  // mere guard on it.
  queueDialog_.reset();
  parameterDialog_.reset();
  templateVariable_.setTarget(nullptr);
  templateObject_.reset();
  if (Controller* controller = mpc_.target()) {
    mpc_.setTarget(nullptr);
    // The message and the queue data are reachable only through the controller, so they are
    // fetched before it is deleted. They go after it, in case it still uses them while ending.
    // Either may be null, which delete accepts.
    KytAPIMessage* message = controller->message();
    HSet<HString>* queueData = controller->queueRelatedData();
    delete controller;
    delete message;
    delete queueData;
  }
}

KytCActiveMessage& KytCActiveMessage::initializePart() {
  // The same seven variables that the destructor leaves and that dispatchNotificationEvent knows
  // by address; a new one has to be added in all three places.
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &mpc_, &functionView_, &queueing_, &server_, &user_, &profile_, &id_})
    part->addObserver(*this);
  makeConnections();
  // Raised last, because one of the connections just made answers it by looking up the function's
  // settings.
  notifyObservers(readyId);
  return *this;
}

// Enables the parts and fills the connection list before the base class makes its own connections.
// Connections to a variable name an event of its target, such as doneId on templateVariable_, so
// they keep working when the target is replaced.
void KytCActiveMessage::makeConnections() {
  enableNotification();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &queueing_, &mpc_, &templateVariable_, &functionView_, &parameterDialogFactory_, &templateDialogFactory_,
           &templateObjectFactory_, &server_, &newTemplateDescription_, &newTemplateName_, &parameterEntry_, &user_,
           &queueDialogFactory_, &queueChoices_, &chosenQueue_, &queueDialogTitle_, &profile_, &queuePosition_,
           &functionProfile_, &id_})
    part->enableNotification();
  HKzConnectionList& list = connections();
  addEventConnection(list, mpc_, Controller::messageProcessedId,
                     [this](const HNotificationEvent& event) { handleMessageProcessed(&event); });
  addEventConnection(list, queueing_, KytAPIMessageQueueing::doneId,
                     [this](const HNotificationEvent&) { handleMessageServerActionCompleted(); });
  // Each dialog a factory makes is the message's own and is shown modally at once.
  addEventConnection(list, parameterDialogFactory_, KytCActiveMessageParameterViewFactoryFactory::newObjectCreatedId,
                     [this](const HNotificationEvent& event) {
                       auto* dialog = static_cast<KytCParameterView*>(event.eventData().asPointer());
                       // Deletes the dialog of an earlier run, if there is one, before the new one
                       // is shown.
                       parameterDialog_.reset(dialog);
                       dialog->setFocus();
                       dialog->showModally();
                     });
  addEventConnection(list, templateDialogFactory_,
                     KytCActiveMessageSaveTemplateViewFactoryFactory::newObjectCreatedId,
                     [this](const HNotificationEvent& event) {
                       // The dialog deletes itself once its window is closed.
                       auto* dialog = static_cast<KytCSaveTemplateView*>(event.eventData().asPointer());
                       // A guard instead of ownership: it can tell that the dialog has gone,
                       // whereas a second owner would delete it twice.
                       templateDialog_ = dialog->guard();
                       dialog->setFocus();
                       dialog->showModally();
                     });
  addEventConnection(list, templateObjectFactory_, KytCActiveMessageTemplateFactoryFactory::newObjectCreatedId,
                     [this](const HNotificationEvent& event) {
                       // The variable lets go of the old template before it is deleted.
                       templateVariable_.setTarget(nullptr);
                       templateObject_.reset(static_cast<KytAPITemplate*>(event.eventData().asPointer()));
                       templateVariable_.setTarget(templateObject_.get());
                     });
  addEventConnection(list, templateVariable_, KytAPITemplate::doneId,
                     [this](const HNotificationEvent&) { handleTemplateServerActionCompleted(); });
  addEventConnection(list, queueDialogFactory_, KytCActiveMessageSelectQueueViewFactoryFactory::newObjectCreatedId,
                     [this](const HNotificationEvent& event) {
                       auto* dialog = static_cast<KytCSelectQueueView*>(event.eventData().asPointer());
                       queueDialog_.reset(dialog);
                       dialog->setFocus();
                       dialog->showModally();
                     });
  // Once ready, the message reads its function's settings from the user's profile.
  addEventConnection(list, *this, readyId, [this](const HNotificationEvent&) {
    // Both are needed: the profile holds the settings and the id names the function. If either is
    // missing, functionProfile_ keeps the target it had.
    if (profile_.hasTarget() && id_.hasTarget())
      functionProfile_.setTarget(profile_->getProfileForFunction(id_->text()));
  });
  addEventConnection(list, mpc_, Controller::messageToPrintId,
                     [this](const HNotificationEvent&) { handlePrintMessage(); });
  addEventConnection(list, mpc_, Controller::minimizeEventId,
                     [this](const HNotificationEvent&) { handleMpcMinimizedEvent(); });
  HKzPart::makeConnections();
}

KytCActiveMessage& KytCActiveMessage::setActiveMessages(KytCActiveMessages* messages) {
  if (messages != activeMessages_) {
    activeMessages_ = messages;
    notifyObservers(activeMessagesId);
  }
  return *this;
}

KytCActiveMessage& KytCActiveMessage::enableValid(int valid) {
  // Any non-zero number counts as true, so enableValid(5) on a valid message is no change and
  // stays silent.
  if ((valid != 0) != valid_) {
    valid_ = valid != 0;
    notifyObservers(validId);
  }
  return *this;
}

KytCActiveMessage& KytCActiveMessage::enableRemoveFromView(int remove) {
  if ((remove != 0) != removeFromView_) {
    removeFromView_ = remove != 0;
    notifyObservers(removeFromViewId);
  }
  return *this;
}

KytCActiveMessage& KytCActiveMessage::setOldMessageId(const HString& id) {
  if (id != oldMessageId_) {
    oldMessageId_ = id;
    notifyObservers(oldMessageIdId);
  }
  return *this;
}

KytCActiveMessage& KytCActiveMessage::setProfile(KytCProfile* profile) {
  // Nothing is raised here by hand. The variable reports its new target, and
  // dispatchNotificationEvent passes that on as ProfileId once initializePart has run; setId works
  // the same way with IdId.
  profile_.setTarget(profile);
  return *this;
}

KytCActiveMessage& KytCActiveMessage::setId(HKzStringPart* id) {
  // Keeps the pointer, not the text, and term does not delete it, so the caller's string part must
  // outlive its use here.
  id_.setTarget(id);
  return *this;
}

KytCActiveMessage& KytCActiveMessage::setQueueChoices(KytAPIItemList* queues) {
  // Read when the queue dialog is made, so the choices must be set before that. The message does
  // not observe this variable, so no id of its own follows.
  queueChoices_.setTarget(queues);
  return *this;
}

// The key is the message id of the queueing object, so it turns empty once term has let that
// object go.
HString KytCActiveMessage::key(const KytCActiveMessage& message) {
  KytAPIMessageQueueing* queueing = message.messageQueueing();
  return queueing ? queueing->messageId() : HString();
}

void KytCActiveMessage::handleMpcMinimizedEvent() {
  // Posted in the view's own name, so the view's observers hear it as an event of the view.
  // Without a view the event is dropped.
  if (KytCFunctionView* view = functionView_.target())
    KytCPostHandler::postNotification(*view, *view, KytCFunctionView::mpcMinimizedId);
}

// Dialogs are recognised by type, since each run makes a new one; the lasting variables are
// recognised by address. An event from a dialog ends here even when it is not one of the text ids.
HObserver& KytCActiveMessage::dispatchNotificationEvent(const HNotificationEvent& event) {
  const HStandardNotifier* from = &event.notifier();
  // The texts confirmed in the dialogs.
  if (auto* dialog = dynamic_cast<const KytCParameterView*>(from)) {
    // The text is kept in parameterEntry_, which outlives the dialog and fills the next one.
    if (event.notificationId() == KytCParameterView::EntryFieldTextId)
      parameterEntry_.setText(dialog->entryFieldText());
    return *this;
  }
  if (auto* dialog = dynamic_cast<const KytCSaveTemplateView*>(from)) {
    if (event.notificationId() == KytCSaveTemplateView::TemplateNameId)
      newTemplateName_.setText(dialog->templateName());
    else if (event.notificationId() == KytCSaveTemplateView::TemplateDescriptionId)
      newTemplateDescription_.setText(dialog->templateDescription());
    return *this;
  }
  // Variables also pass on their targets' events, such as the controller's. Those are left to the
  // connections; only a change of target goes further.
  if (event.notificationId() != HKzVariable::targetChangedId)
    return *this;
  // A new profile, for example, arrives from profile_ as targetChangedId and leaves as ProfileId
  // with the same data. Any other sender gives nullptr and raises nothing.
  const HNotificationId forwarded = from == &mpc_             ? mpcId
                                    : from == &functionView_  ? FunctionViewId
                                    : from == &queueing_      ? MessageQueueingId
                                    : from == &server_        ? ServerId
                                    : from == &user_          ? UserId
                                    : from == &profile_       ? ProfileId
                                    : from == &id_            ? IdId
                                                              : nullptr;
  if (forwarded)
    notifyObservers(HNotificationEvent(forwarded, *this, event.isAttributeChangedEvent(), event.eventData()));
  return *this;
}
