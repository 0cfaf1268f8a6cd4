/*
 * Controls the function list window and the resources behind it. Construction loads the message
 * tables into shared memory and narrows the application titles to the user's message types;
 * initializePart then observes the parts and raises readyId, on which the view factory creates the
 * window. After that the work is driven by notifications through dispatchNotificationEvent: new
 * functions, user actions, the server's replies and the request to close. Errors from the server
 * checks meet in showSignatureError, which decides whether the API is stopped. term releases
 * everything once, from the destructor or from a constructor that failed.
 */
#include <kytdesk/KytCFunctionList.h>

#include <kytdesk/KytCFunctionListView.h>
#include <kytdesk/KytCLogonView.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>
#include <halden/HException.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytdata/MessageProcessing.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytrulex/CustomerExitEntryPoint.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCObjectTrace.h>

#include <cstdlib>

namespace {

constexpr unsigned long tablesCheckFailed = 1816;

const HExceptionLocation signatureLocation("kytcfl", "KytCFunctionList::handleCheckTableSignatureComplete()");

} // namespace

const HNotificationId KytCFunctionListFunctionListViewFactoryFactory::newObjectCreatedId =
    "KytCFunctionListFunctionListViewFactoryFactory::newObjectCreated";

const HNotificationId KytCFunctionList::readyId = "KytCFunctionList::readyId";
const HNotificationId KytCFunctionList::ProfileId = "KytCFunctionList::Profile";
const HNotificationId KytCFunctionList::ServerId = "KytCFunctionList::Server";
const HNotificationId KytCFunctionList::UserId = "KytCFunctionList::User";
const HNotificationId KytCFunctionList::OwningWindowId = "KytCFunctionList::OwningWindow";
const HNotificationId KytCFunctionList::activeFunctionsId = "KytCFunctionList::activeFunctions";
const HNotificationId KytCFunctionList::TerminationRequestedValueTrueEvent =
    "KytCFunctionList::TerminationRequestedValueTrueEvent";
const HNotificationId KytCFunctionList::functionListViewCloseFunctionList =
    "KytCFunctionList::functionListViewCloseFunctionList";
const HNotificationId KytCFunctionList::ServerDescriptionId = "KytCFunctionList::serverDescription";
const HNotificationId KytCFunctionList::visibleId = "KytCFunctionList::visible";
unsigned long KytCFunctionList::classCounter_ = 0;

// The window deletes itself when closed, so its creator does not own it. Observers get the pointer
// only after initializePart, when the view has its profile and help id.
KytCFunctionListView* KytCFunctionListFunctionListViewFactoryFactory::create() {
  auto* view = new KytCFunctionListView(self_.user(), self_.server(), &self_, windowId,
                                        HWindowSystem::desktopWindow(), self_.owningWindow(),
                                        KytCFunctionListView::defaultFramingSpec(), KytCFunctionListView::defaultStyle());
  view->deleteWhenClosed();
  view->setProfile(self_.profile());
  view->setHelpId(helpId);
  view->enableNotification();
  view->initializePart();
  // The pointer travels as void*, so the receiver has to cast it back to exactly this type, as the
  // dispatcher does.
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(view))));
  return view;
}

KytCFunctionList::KytCFunctionList(KytAPIUser* user, KytAPIServer* server, KytCProfile* profile,
                                   HFrameWindow* owningWindow)
    : HKzPart(readyId), viewFactory_(*this), functionFactory_(*this), activeFunctionFactory_(*this),
      findFactory_(*this) {
  // The targets come first because init reads the server, the user and the owning window.
  profile_.setTarget(profile);
  server_.setTarget(server);
  user_.setTarget(user);
  owningWindow_.setTarget(owningWindow);
  // An exception from a constructor means the destructor does not run, so term has to be called
  // here.
  try {
    init();
  } catch (...) {
    // No controller: what init loaded goes with it.
    term();
    throw;
  }
}

KytCFunctionList::~KytCFunctionList() { term(); }

// Adds a slash only where the path has none at its end: "/opt/kyt" and "/opt/kyt/" both give
// "/opt/kyt/TABLES/". An empty path gives "/TABLES/".
HString KytCFunctionList::tablesDirectory(const HString& installation) {
  const std::string dir = installation.std();
  return HString((dir + (!dir.empty() && dir.back() == '/' ? "TABLES/" : "/TABLES/")).c_str());
}

KytCFunctionList& KytCFunctionList::init() {
  instanceNumber_ = ++classCounter_;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
  const char type = server_.hasTarget() ? server_->type() : ' ';
  // For these server types no tables signature is requested.
  signatureFree_ = type == 'C' || type == 'I' || type == 'V';
  // Picks the message box in three steps: that of the logon window, then the static one, then a
  // new one owned here. The first two are borrowed and must not be deleted.
  KytCMessageBox* box = nullptr;
  // The cast gives null for no owning window as well as for one that is not a logon view, and both
  // go on to the next choice.
  if (auto* logon = dynamic_cast<KytCLogonView*>(owningWindow_.target()))
    box = logon->messageBox();
  if (!box)
    box = KytCLogonView::staticMessageBox;
  if (!box) {
    ownMessageBox_ = std::make_unique<KytCMessageBox>(owningWindow_.target());
    box = ownMessageBox_.get();
  }
  messageBox_.setTarget(box);
  // Null before the load, as term releases whatever this pointer holds, also when the load throws.
  workingStorage_ = nullptr;
  initializeWorkingStorage();
  return *this;
}

// A failure here throws out of init and so makes the construction of the controller fail.
KytCFunctionList& KytCFunctionList::initializeWorkingStorage() {
  const char* installation = std::getenv("KYT_DIR");
  if (!installation)
    throw HException(KytAPIMessageText(1804, "kytcmsg.dll").text().c_str(), 0, HException::unrecoverable);
  const HString directory = tablesDirectory(installation);
  // Handed in as 1024 blanks and read only when the call reports failure.
  HString error(std::string(1024, ' ').c_str());
  if (!KytAPIMessageProcessing::initializeWorkingStorageInSharedMemory(directory, server_->tablesName(),
                                                                       &workingStorage_, error))
    throw HException(error.c_str(), 0, HException::unrecoverable);
  // Builds the full list of titles from the loaded tables, then keeps those that the user's
  // message types let through.
  DMessageApplicationList all;
  static_cast<const CMessageProcessing*>(workingStorage_)->buildTitleList(all, 1);
  applications_ = all.filter(user_->messageTypes());
  return *this;
}

// readyId goes out last: it makes the dispatcher create the window, and the factory's answer
// arrives only if the factory is already observed.
KytCFunctionList& KytCFunctionList::initializePart() {
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &profile_, &server_, &user_, &owningWindow_, &view_, &viewFactory_, &functionFactory_, &function_,
           &activeFunctionFactory_, &findFactory_, &terminationRequested_, &closeRequested_, &messageBox_}) {
    part->enableNotification();
    part->addObserver(*this);
  }
  addObserver(*this);
  notifyObservers(readyId);
  return *this;
}

KytCFunctionList& KytCFunctionList::setServerDescription(const KytCServerDescription& description) {
  // An equal description changes nothing and sends no notification.
  if (description == description_)
    return *this;
  description_.takeValuesOf(description);
  notifyObservers(ServerDescriptionId);
  return *this;
}

// Runs once the view is set. From then on messages appear in the view's message box instead of the
// one chosen in init, and the anchor list that the signature check passes on exists.
KytCFunctionList& KytCFunctionList::initializeEnvironment() {
  if (KytCFunctionListView* view = view_.target())
    messageBox_.setTarget(&view->messageBox());
  anchors_ = std::make_unique<KytAPIMPUserExitAnchorList>();
  return *this;
}

// Rethrows the error to sort it by type. A communication failure stops the API in any case and a
// refused tables check does not; for the others stopOnAny decides.
void KytCFunctionList::showSignatureError(const std::exception_ptr& error, bool stopOnAny) {
  KytCMessageBox& box = *messageBox_.target();
  bool stop = stopOnAny;
  // Handlers are tried in the order written, so the two specific kinds have to stand before the
  // general ones.
  try {
    std::rethrow_exception(error);
  } catch (const KytAPICommError& failure) {
    box.show(failure, 0);
    stop = true;
  } catch (const KytAPIServerError& failure) {
    // The host refused its tables signature: the connection is up, only the check is missing,
    // whichever completion collected the reply.
    if (failure.errorId() == KytAPIServerError::ChkTabFailure) {
      box.show(KytAPIMessageText(tablesCheckFailed, "kytcmsg.dll", failure.serverText()), 0);
      return;
    }
    box.show(failure, 0);
  } catch (const KytAPIException& failure) {
    box.show(failure, 0);
  } catch (const HException& failure) {
    box.show(failure, 0);
  }
  if (stop)
    KytCLogonView::stopApi(owningWindow_.target());
}

// Only starts the request; the reply comes back as tablesSignatureId and is handled in
// handleCheckTableSignatureComplete. An error in starting it is shown, and only a communication
// failure stops the API.
KytCFunctionList& KytCFunctionList::initiateCheckTableSignature() {
  if (signatureFree_)
    return *this;
  try {
    server_->getTablesSignature();
  } catch (const HException&) {
    showSignatureError(std::current_exception(), false);
  }
  return *this;
}

KytCFunctionList& KytCFunctionList::handleCheckTableSignatureComplete() {
  try {
    const char type = server_->type();
    if (type == 'C' || type == 'I' || type == 'V')
      return *this;
    // Until the request is done there is no reply to look at. An error raised by this call goes to
    // the handler at the end.
    if (!server_->done())
      return *this;
    HString error;
    // A null entry leaves the reason in error, which is logged and shown before the API is
    // stopped.
    void* entry = customerUserExitEntryPoint(libraryIdEntry, error, 0);
    if (!entry) {
      HException failure(error.c_str(), 0, HException::unrecoverable);
      failure.addLocation(signatureLocation);
      failure.logExceptionData();
      messageBox_->show(failure, 0);
      KytCLogonView::stopApi(owningWindow_.target());
      // Not reached while the stop ends the process; without an entry there is nothing to call.
      return *this;
    }
    // The cast is unchecked: the entry must really be a function without parameters that returns
    // an HString. Both sides are put in upper case, so the comparison ignores case.
    const std::string identification = reinterpret_cast<HString (*)()>(entry)().upperCased().std();
    std::string stem = server_->tablesName().std();
    // Cuts the name at its first dot: "mtabs.dat" becomes "MTABS". Without a dot, find returns
    // npos and the whole name is used.
    stem = HString(stem.substr(0, stem.find('.'))).upperCased().std();
    // The exit library must name the tables in its identification. A mismatch is logged and shown,
    // but the signature check below still runs.
    if (identification.find(stem) == std::string::npos) {
      HException failure(KytAPIMessageText(1005, "kytmpap_.dll").text().c_str(), 1005, HException::unrecoverable);
      failure.addLocation(signatureLocation);
      failure.logExceptionData();
      messageBox_->show(failure, 0);
    }
    const HString signature = server_->tablesSignature();
    // The text was also used for the entry lookup, so it is cleared before the check fills it.
    error = HString();
    if (!signature.isEmpty()) {
      KytAPIMessageProcessing processing(workingStorage_, server_.target(), user_.target(), anchors_.get());
      // The exception lands in the handler below, which shows it without stopping the API.
      if (!processing.checkMessageRulesSignature(signature, error))
        throw HException(error.c_str(), 0, HException::unrecoverable);
    }
  } catch (const HException&) {
    showSignatureError(std::current_exception(), false);
  }
  return *this;
}

// Calls done for the exception it may raise and ignores its result. With stopOnAny true an error
// stops the API, except for a refused tables check.
KytCFunctionList& KytCFunctionList::handleCheckServerComplete() {
  try {
    server_->done();
  } catch (const HException&) {
    showSignatureError(std::current_exception(), true);
  }
  return *this;
}

KytCFunctionList& KytCFunctionList::handleFunctionListViewVisible() {
  notifyObservers(visibleId);
  return *this;
}

KytCFunctionList& KytCFunctionList::term() {
  // Makes a second call do nothing, so the resources are released only once.
  if (termed_)
    return *this;
  termed_ = true;
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
  // The sequence is emptied before the functions are deleted, so code that runs during a delete
  // finds no half-deleted entries in it.
  KytCActiveFunctionSequence copy = std::move(activeFunctions_);
  activeFunctions_.clear();
  function_.setTarget(nullptr);
  for (KytCActiveFunction* active : copy) {
    // Switched off first so that observers get no events from an object being deleted.
    active->disableNotification();
    delete active;
  }
  // The anchor list ends before the working storage, which is used together with it in the
  // signature check.
  if (anchors_) {
    anchors_->terminateAnchorList();
    anchors_.reset();
  }
  if (workingStorage_) {
    HString error;
    KytAPIMessageProcessing::terminateWorkingStorageInSharedMemory(workingStorage_, error);
    workingStorage_ = nullptr;
  }
  HString text;
  customerUserExitEntryPoint(libraryIdEntry, text, 1);
  // The window lives on its own; it must not call back into a controller that is gone.
  if (KytCFunctionListView* view = view_.target()) {
    view->forgetFunctionList();
    view_.setTarget(nullptr);
  }
  return *this;
}

// Clears view_ only for the window it still points to, so the end of an older window cannot drop a
// newer one.
void KytCFunctionList::functionListViewEnded(KytCFunctionListView* view) {
  if (view_.target() == view)
    view_.setTarget(nullptr);
}

HObserver& KytCFunctionList::dispatchNotificationEvent(const HNotificationEvent& event) {
  HStandardNotifier* from = &event.notifier();
  const HNotificationId id = event.notificationId();
  if (from == this) {
    if (id == readyId)
      viewFactory_.create();
  } else if (from == &viewFactory_ && id == KytCFunctionListFunctionListViewFactoryFactory::newObjectCreatedId) {
    // The view must be set first, as initializeEnvironment takes its message box.
    view_.setTarget(static_cast<KytCFunctionListView*>(event.eventData().asPointer()));
    initializeEnvironment();
  } else if (from == &functionFactory_ && id == KytCFunctionListFunctionFactoryFactory::newObjectCreatedId) {
    function_.setTarget(static_cast<KytCFunction*>(event.eventData().asPointer()));
  } else if (from == &activeFunctionFactory_ &&
             id == KytCFunctionListActiveFunctionFactoryFactory::newObjectCreatedId) {
    activeFunctions_.push_back(static_cast<KytCActiveFunction*>(event.eventData().asPointer()));
    notifyObservers(activeFunctionsId);
  } else if (from == &findFactory_ && id == KytCFunctionListFunctionFindFactoryFactory::newObjectCreatedId) {
    runFindDialog(static_cast<KytCFunctionFind*>(event.eventData().asPointer()));
  } else if (from == &view_) {
    if (id == KytCFunctionListView::userActionId)
      processUserAction();
    else if (id == KytCFunctionListView::functionListSequenceModifiedId)
      processActiveFunctionsModified();
    else if (id == KytCFunctionListView::visibleId)
      handleFunctionListViewVisible();
    else if (id == KytCFunctionListView::closeFunctionListId) {
      // Setting the value starts a chain: closeRequested_ leads to terminationRequested_, and that
      // to the event which tells observers to end.
      closeRequested_.setValue(true);
      notifyObservers(HNotificationEvent(functionListViewCloseFunctionList, *this, false, event.eventData()));
    }
  } else if (from == &closeRequested_ && id == HKzDataTypePart::valueId) {
    // With active functions still in the sequence the request goes no further here; only an empty
    // sequence leads on to termination.
    if (closeRequested_.value() && activeFunctions_.empty())
      terminationRequested_.setValue(true);
  } else if (from == &terminationRequested_ && id == HKzDataTypePart::valueId) {
    if (terminationRequested_.value())
      notifyObservers(TerminationRequestedValueTrueEvent);
  } else if (from == &server_) {
    if (id == KytAPIServer::tablesSignatureId)
      handleCheckTableSignatureComplete();
    else if (id == KytAPIServer::doneId)
      handleCheckServerComplete();
    else if (id == HKzVariable::targetChangedId)
      notifyObservers(HNotificationEvent(ServerId, *this, true, event.eventData()));
  } else if (from == &profile_ && id == HKzVariable::targetChangedId) {
    notifyObservers(HNotificationEvent(ProfileId, *this, true, event.eventData()));
  } else if (from == &user_ && id == HKzVariable::targetChangedId) {
    notifyObservers(HNotificationEvent(UserId, *this, true, event.eventData()));
  } else if (from == &owningWindow_ && id == HKzVariable::targetChangedId) {
    notifyObservers(HNotificationEvent(OwningWindowId, *this, true, event.eventData()));
  }
  return *this;
}
