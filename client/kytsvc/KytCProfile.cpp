// The user profile: its parts and events, the sign-on and user sections of its file, and the
// road through the location dialog when the file has no usable place.
#include <kytsvc/KytCProfile.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCProfileLocationView.h>
#include <kytsvc/KytCProfileView.h>

#include <kytsvc/KytCConnections.h>
#include <kytsvc/KytCObjectTrace.h>
#include "KytCProfileValues.h"

#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>

#include <kytcore/KytAPIMessageText.h>
#include <kytcore/KytAPIProfile.h>

#include <halden/HException.h>

using namespace kytc_profile;

// Holds the user's settings, reads and writes them as two sections of one profile file, and opens
// the windows that change them. initializePart must run before show or any question for a
// location, because the connections that put the windows on the screen are made there. The sign-on
// section comes first: getSignonProfile finds the file name, asking the user if need be, and
// getProfile then reads the user section from that file. Failures that leave no way on raise the
// termination request, which observers receive as TerminationRequested.
const HNotificationId KytCProfile::readyId = "KytCProfile::readyId";
const HNotificationId KytCProfile::showEvent = "KytCProfile::showEvent";
const HNotificationId KytCProfile::OwningWindow = "KytCProfile::OwningWindow";
const HNotificationId KytCProfile::UserText = "KytCProfile::UserText";
const HNotificationId KytCProfile::ServerApplicationText = "KytCProfile::ServerApplicationText";
const HNotificationId KytCProfile::TerminationRequested = "KytCProfile::TerminationRequested";
const HNotificationId KytCProfile::LocalIndicator = "KytCProfile::LocalIndicator";

long KytCProfile::classCounter_ = 0;

namespace {

// The user resource texts that mark the two halves of the user section's name as not set yet.
constexpr unsigned long serverApplicationUnset = 1800;
constexpr unsigned long userUnset = 1801;
constexpr unsigned long defaultFilterText = 530;

// A message number of "kytcmsg.dll"; the equal number of userUnset above is a resource text and
// has nothing to do with it.
constexpr unsigned long noLocationMessage = 1801;
constexpr unsigned long signonNotWrittenMessage = 1802;

} // namespace

// ---- the location factory

const HNotificationId KytCProfileProfileLocationViewFactoryFactory::readyId =
    "KytCProfileProfileLocationViewFactoryFactory::readyId";
const HNotificationId KytCProfileProfileLocationViewFactoryFactory::newObjectCreatedId =
    "KytCProfileProfileLocationViewFactoryFactory::newObjectCreatedId";

KytCProfileProfileLocationViewFactoryFactory::KytCProfileProfileLocationViewFactoryFactory(
    unsigned long windowId)
    : windowId_(windowId) {}

KytCProfileProfileLocationViewFactoryFactory&
KytCProfileProfileLocationViewFactoryFactory::setProfileVariable(
    HKzVariablePartPointer<KytCProfile*>* profile) {
  // The variable is kept, not its target, so create uses whatever profile it points to at that
  // time. The variable must outlive the factory's use of it.
  profile_ = profile;
  return *this;
}

// The view gets its profile before initializePart, so that its parts start with a target. The
// announcement comes last: in KytCProfile it is the observer that shows the window modally, so
// create returns only when the window has ended, and the callers here make no use of the pointer.
KytCProfileLocationView* KytCProfileProfileLocationViewFactoryFactory::create() {
  auto* view = new KytCProfileLocationView(windowId_, HWindowSystem::desktopWindow(), nullptr,
                                           KytCProfileLocationView::defaultFramingSpec(),
                                           KytCProfileLocationView::defaultStyle(), nullptr);
  if (profile_) view->profileVariable().setTarget(profile_->target());
  view->setHelpId(KytCProfileLocationView::helpPanel);
  view->enableNotification();
  view->initializePart();
  // The step over HFrameWindow is needed: the receiver casts the void pointer back to exactly that
  // type, and the address of a base part may differ from that of the view.
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(static_cast<HFrameWindow*>(view)))));
  return view;
}

// ---- the notebook factory

const HNotificationId KytCProfileProfileViewFactoryFactory::readyId =
    "KytCProfileProfileViewFactoryFactory::readyId";
const HNotificationId KytCProfileProfileViewFactoryFactory::newObjectCreatedId =
    "KytCProfileProfileViewFactoryFactory::newObjectCreatedId";

KytCProfileProfileViewFactoryFactory::KytCProfileProfileViewFactoryFactory(unsigned long windowId,
                                                                           HPrintSpooler* spooler)
    : windowId_(windowId), spooler_(spooler) {}

KytCProfileProfileViewFactoryFactory& KytCProfileProfileViewFactoryFactory::setProfileVariable(
    HKzVariablePartPointer<KytCProfile*>* profile) {
  profile_ = profile;
  return *this;
}

KytCProfileProfileViewFactoryFactory& KytCProfileProfileViewFactoryFactory::setOwnerVariable(
    HKzVariablePartPointer<HWindow*>* owner) {
  owner_ = owner;
  return *this;
}

KytCProfileProfileViewFactoryFactory& KytCProfileProfileViewFactoryFactory::setLocalIndicatorVariable(
    HKzVariablePartPointer<HKzBooleanPart*>* localIndicator) {
  localIndicator_ = localIndicator;
  return *this;
}

// Works like the location factory, but also takes the owner and the local indicator from their
// variables as they stand at this moment; a variable not set gives null.
KytCProfileView* KytCProfileProfileViewFactoryFactory::create() {
  auto* view = new KytCProfileView(localIndicator_ ? localIndicator_->target() : nullptr, windowId_,
                                   HWindowSystem::desktopWindow(), owner_ ? owner_->target() : nullptr,
                                   KytCProfileView::defaultFramingSpec(),
                                   KytCProfileView::defaultStyle(),
                                   KytCProfileView::defaultTitle().c_str(), spooler_);
  if (profile_) view->profileVariable().setTarget(profile_->target());
  view->setHelpId(KytCProfileView::helpPanel);
  view->enableNotification();
  view->initializePart();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(static_cast<HFrameWindow*>(view)))));
  return view;
}

// ---- construction and parts

KytCProfile::KytCProfile(HWindow* owner, HKzBooleanPart* localIndicator, HPrintSpooler* spooler)
    : HKzPart(readyId), viewFactory_(viewWindowId, spooler), serverApplicationText_(HResourceId(serverApplicationUnset).string()),
      userText_(HResourceId(userUnset).string()),
      profileVariable_(std::make_unique<HKzVariablePartPointer<KytCProfile*>>()),
      locationFactory_(locationWindowId), messageBox_(std::make_unique<KytCMessageBox>(owner)) {
  // The factories get the addresses of this object's variables, so one change of target reaches
  // every window made later.
  locationFactory_.setProfileVariable(profileVariable_.get());
  viewFactory_.setOwnerVariable(&owningWindow_)
      .setProfileVariable(profileVariable_.get())
      .setLocalIndicatorVariable(&localIndicator_);
  // The first targets are set before initializePart makes this object an observer, so they raise
  // none of its events.
  owningWindow_.setTarget(owner);
  localIndicator_.setTarget(localIndicator);
  init();
}

// The parts go before the connections: a part that goes lets its observers forget it.
KytCProfile::~KytCProfile() { term(); }

HKzVariablePartPointer<KytCProfile*>& KytCProfile::profileVariable() { return *profileVariable_; }

void KytCProfile::init() {
  // The number is taken before the trace record, which carries it; term writes the same number at
  // the end.
  instanceNumber_ = ++classCounter_;
  profileVariable_->setTarget(this);
  initSettings();
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

void KytCProfile::term() {
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
  // Pointers handed out by getProfileForFunction end here.
  profilesForFunctions_.clear();
}

// Observing the parts comes first, then the connections; readyId goes out only when both are in
// place, so whoever hears it can call show.
KytCProfile& KytCProfile::initializePart() {
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &owningWindow_, &userText_, &serverApplicationText_, &terminationRequest_,
           &localIndicator_}) {
    part->addObserver(*this);
    part->enableNotification();
  }
  makeConnections();
  notifyObservers(HNotificationEvent(readyId, *this, false));
  return *this;
}

namespace {

// A window that a factory announces (as its frame) becomes the variable's target, takes the focus and is shown
// modally; it deletes itself when it closes, and the variable lets go of it first.
void connectModalWindow(HKzConnectionList& list, HStandardNotifier& factory, HNotificationId created,
                        HKzVariablePartPointer<HFrameWindow*>& variable) {
  auto windowOf = [](const HNotificationEvent& e) {
    return static_cast<HFrameWindow*>(e.eventData().asPointer());
  };
  // The three connections to one event depend on running in the order they are added: the target
  // is set before the focus, and the modal loop, which holds up all that follows, comes last.
  addEventConnection(list, factory, created,
                     [&variable, windowOf](const HNotificationEvent& e) { variable.setTarget(windowOf(e)); });
  addEventConnection(list, factory, created,
                     [windowOf](const HNotificationEvent& e) { windowOf(e)->setFocus(); });
  addEventConnection(list, factory, created, [&variable, windowOf](const HNotificationEvent& e) {
    HFrameWindow* window = windowOf(e);
    // The window may delete itself inside showModally, so the guard, not the pointer, says
    // afterwards whether it still exists.
    const HWindow::Guard alive = window->guard();
    window->showModally();
    // A window ended without its close (a dismiss) still goes.
    if (!alive.get()) return;
    // Another window may have become the target meanwhile; only this one is let go.
    if (variable.target() == window) variable.setTarget(nullptr);
    window->close();
  });
  addEventConnection(list, variable, HFrameWindow::closeId,
                     [&variable](const HNotificationEvent&) { variable.setTarget(nullptr); });
}

} // namespace

void KytCProfile::makeConnections() {
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &viewFactory_, &view_, profileVariable_.get(), &locationView_, &locationFactory_,
           &pathText_})
    part->enableNotification();
  HKzConnectionList& list = connections();
  // The notebook is made anew for each show event and not kept between them.
  addEventConnection(list, *this, showEvent, [this](const HNotificationEvent&) { viewFactory_.create(); });
  connectModalWindow(list, viewFactory_, KytCProfileProfileViewFactoryFactory::newObjectCreatedId, view_);
  connectModalWindow(list, locationFactory_, KytCProfileProfileLocationViewFactoryFactory::newObjectCreatedId,
                     locationView_);
  // Ties the path text to the entry field in both directions, so the user's answer can still be
  // read from pathText_ when the location window is gone.
  list.add(std::make_unique<KytCAttributeBinding>(
      pathText_, HKzDataTypePart::valueId, locationView_, KytCProfileLocationView::EntryFieldText,
      [this] {
        // Without an open location window the cast gives null and nothing is copied.
        if (auto* view = dynamic_cast<KytCProfileLocationView*>(locationView_.target()))
          view->entryFieldTextPart().setText(pathText_.text());
      },
      [this] {
        if (auto* view = dynamic_cast<KytCProfileLocationView*>(locationView_.target()))
          pathText_.setText(view->entryFieldText());
      }));
  makeTraceConnections();
  HKzPart::makeConnections();
}

// Turns the changes of the inner parts into events of the profile itself, so observers need to
// know only this object. The sender's address and the event id together choose the event; anything
// else leaves raised null and is dropped.
HObserver& KytCProfile::dispatchNotificationEvent(const HNotificationEvent& event) {
  const HStandardNotifier* from = &event.notifier();
  const HNotificationId id = event.notificationId();
  HNotificationId raised = nullptr;
  if (from == &owningWindow_ && id == HKzVariable::targetChangedId) raised = OwningWindow;
  else if (from == &localIndicator_ && id == HKzVariable::targetChangedId) raised = LocalIndicator;
  else if (from == &userText_ && id == HKzDataTypePart::valueId) raised = UserText;
  else if (from == &serverApplicationText_ && id == HKzDataTypePart::valueId) raised = ServerApplicationText;
  else if (from == &terminationRequest_ && id == HKzDataTypePart::valueId && terminationRequest_.value())
    raised = TerminationRequested;
  if (raised) notifyObservers(HNotificationEvent(raised, *this, true, event.eventData()));
  return *this;
}

// The two texts are joined without a separator: "SRV" and "ANNA" give the section "SRVANNA".
HString KytCProfile::userSectionName() const {
  return serverApplicationText_.text() + userText_.text();
}

// With no indicator set the profile is not local.
bool KytCProfile::isLocalMode() const {
  return localIndicator_.hasTarget() && localIndicator_.target()->value();
}

// Setting the value is the whole request: the part reports the change and
// dispatchNotificationEvent passes it on. The value stays set, which putSignonProfile relies on to
// stop asking.
void KytCProfile::requestTermination() { terminationRequest_.setValue(true); }

void KytCProfile::showMessage(unsigned long id, const HString& insert1) {
  messageBox_->show(KytAPIMessageText(id, "kytcmsg.dll", insert1), 0);
}

void KytCProfile::showError(const HException& error) {
  messageBox_->show(error.text(), HMessageBox::Style(), 0);
}

KytCProfile& KytCProfile::show() {
  notifyObservers(HNotificationEvent(showEvent, *this, false));
  return *this;
}

// Made at the first request for an id and kept; later calls give the same object with its changes.
// The map owns it, so callers must not delete it.
KytCProfileForFunction* KytCProfile::getProfileForFunction(const HString& id) {
  auto found = profilesForFunctions_.find(id);
  if (found != profilesForFunctions_.end()) return found->second.get();
  auto settings = std::make_unique<KytCProfileForFunction>();
  settings->initializePart();
  settings->setFilterText(HResourceId(defaultFilterText).string());
  // A separate call for each window, so each can get its own place on the screen.
  settings->setMpFmwPos(HFrameWindow::nextShellRect());
  settings->setMpEnvPos(HFrameWindow::nextShellRect());
  settings->setMpMrdPos(HFrameWindow::nextShellRect());
  settings->setFvPos(HFrameWindow::nextShellRect());
  settings->setSmtPos(HFrameWindow::nextShellRect());
  // All eight index setters take the same first value, 1.
  for (auto set : {&KytCProfileForFunction::setSelectMoveToIndex,
                   &KytCProfileForFunction::setSelectCopyToPrintIndex,
                   &KytCProfileForFunction::setCreateMessageApplicationIndex,
                   &KytCProfileForFunction::setCreateMessageCategoryIndex,
                   &KytCProfileForFunction::setCreateMessageTypeIndex,
                   &KytCProfileForFunction::setCreateTemplateApplicationIndex,
                   &KytCProfileForFunction::setCreateTemplateCategoryIndex,
                   &KytCProfileForFunction::setCreateTemplateTypeIndex})
    ((*settings).*set)(1);
  settings->enableCreateFromMessageType(true).enableSortAscending(true);
  settings->setId(id);
  return profilesForFunctions_.emplace(id, std::move(settings)).first->second.get();
}

// ---- asking for a location

bool KytCProfile::askForLocation() {
  // Cleared first, or a path from an earlier round would pass for an answer when the user closes
  // the window without one.
  pathText_.setText("");
  // Runs the window to its end, so the answer can be read in the next line.
  locationFactory_.create();
  const HString answer = pathText_.text();
  if (answer.isEmpty()) {
    // Nothing to store or write: the application ends.
    showMessage(noLocationMessage);
    requestTermination();
    return false;
  }
  HString name = answer;
  // Positions in HString start at 1, so the last character stands at length(). The answer is not
  // empty at this point, so there is one.
  const char last = name.charAt(name.length());
  // With the prefix "ABC", both "/data" and "/data/" give "/data/ABC.INI".
  if (last != '/' && last != '\\') name += '/';
  fileName_ = name + profilePrefix_ + ".INI";
  try {
    setProfilePathToRegistry(fileName_);
  } catch (const HAccessError& error) {
    // The file still serves this session; the next start asks again.
    showError(error);
  }
  return true;
}

// ---- the sign-on section

KytCProfile& KytCProfile::getSignonProfile() {
  // A path that cannot be had or is empty leads to the question for a location; any other failure
  // ends the application, since asking would not mend it.
  try {
    const HString path = getProfilePathFromRegistry();
    // An empty value names no place: it would put the file at the root.
    if (path.isEmpty()) HALDEN_THROW(HAccessError("The profile path is empty."));
    fileName_ = profileFileNameFor(path, profilePrefix_);
  } catch (const HAccessError&) {
    // A newly chosen place gets the section written from the values held now; a section already
    // there is not read first.
    if (askForLocation()) putSignonProfile();
    return *this;
  } catch (...) {
    requestTermination();
    return *this;
  }
  // False means the section is missing, not whole or out of reach, and writing it anew deals with
  // all three.
  if (!readSignonSection()) putSignonProfile();
  return *this;
}

// Returns false only when the section should be written. After an unexpected failure it asks for
// termination and returns true, so that nothing is written on the way out.
bool KytCProfile::readSignonSection() {
  try {
    KytAPIProfile file(fileName_, 1);
    file.setDefaultApplicationName(signonSection);
    startSection();
    // Named whether or not the section is whole: a misspelt key is what leaves it without one.
    // The user keys that local mode neither reads nor writes belong to the section all the same.
    const auto nameStrangers = [&] {
      // The writer of the section serves as the list of its known keys, so a key added there is
      // known here at once.
      traceUnknownKeys(file, [this](KytAPIProfile& written) { writeSignonKeys(written, true); });
    };
    // Read in order up to the first key that is not set; a section without all its keys (a new
    // file, or one written in local mode) is written anew.
    bool whole = readTextIfSet(file, "ProfileAlloc").has_value();
    // In local mode the section is whole with its first key alone.
    if (whole && !isLocalMode()) {
      const std::optional<HString> user = readTextIfSet(file, "DefaultUserid");
      if (user) setDefaultUserid(*user);
      // Each read hangs on the one before it: if the server index is not set, the security user is
      // not read, and whole becomes false. The user id read by then stays in its member and goes
      // into the new section.
      const std::optional<long> server =
          user ? readNumberIfSet(file, "DefaultServerIndex") : std::nullopt;
      if (server) setDefaultServerIndex(*server);
      const std::optional<HString> security =
          server ? readTextIfSet(file, "DefaultCnvSecurityUserid") : std::nullopt;
      if (security) setDefaultCnvSecurityUserid(*security);
      whole = security.has_value();
    }
    // Stands before the return for a section that is not whole, so its unknown keys are traced
    // too.
    nameStrangers();
    if (!whole) return false;
  } catch (const HAccessError&) {
    return false;
  } catch (...) {
    requestTermination();
  }
  return true;
}

KytCProfile& KytCProfile::putSignonProfile() {
  // Each question may change fileName_, so the next round tries the new place. The loop ends when
  // the write succeeds, when termination is requested, or when the user gives no location.
  while (!writeSignonSection()) {
    // Asking again after the application was told to end would only keep it from ending.
    if (isTerminationRequested()) break;
    showMessage(signonNotWrittenMessage, fileName_);
    if (!askForLocation()) break;
  }
  return *this;
}

// The first key has its own name as its value; reading tests only that it is set. A key added here
// must also be read in readSignonSection, or its value is never taken back.
void KytCProfile::writeSignonKeys(KytAPIProfile& file, bool withUser) {
  writeText(file, "ProfileAlloc", "ProfileAlloc");
  if (!withUser) return;
  writeText(file, "DefaultUserid", defaultUserid_);
  writeNumber(file, "DefaultServerIndex", defaultServerIndex_);
  writeText(file, "DefaultCnvSecurityUserid", defaultCnvSecurityUserid_);
}

bool KytCProfile::writeSignonSection() {
  try {
    KytAPIProfile file(fileName_, 1);
    file.setDefaultApplicationName(signonSection);
    writeSignonKeys(file, !isLocalMode());
    // Flushed inside the try block, so that an access error raised here still leads to the
    // question for another place.
    file.flush();
  } catch (const HAccessError&) {
    return false;
  } catch (...) {
  }
  // Only an access error returns false, since only that can be met by choosing another location.
  return true;
}

// ---- the user section

KytCProfile& KytCProfile::getProfile() {
  // Tells a file that could not be opened from one that failed while being read.
  bool opened = false;
  try {
    KytAPIProfile file(fileName_, 0);
    opened = true;
    file.setDefaultApplicationName(userSectionName().c_str());
    readUserSection(file);
  } catch (const HAccessError&) {
    // The standard section is written only when the open failed. After a failed read the file
    // stays as it is, so settings in it are not replaced by the values held here.
    if (!opened) putStandardProfile(1);
  } catch (...) {
    requestTermination();
  }
  return *this;
}

// Until both texts have been replaced, they are the resource texts the constructor put in, and the
// section name made of them would belong to nobody; the call then returns without writing or
// reporting.
KytCProfile& KytCProfile::putStandardProfile(int all) {
  // Written only once destination and user are known.
  if (userText_.text() == HResourceId(userUnset).string() ||
      serverApplicationText_.text() == HResourceId(serverApplicationUnset).string())
    return *this;
  try {
    KytAPIProfile file(fileName_, 1);
    file.setDefaultApplicationName(userSectionName().c_str());
    writeUserSection(file, all);
    file.flush();
  } catch (const HAccessError& error) {
    // Unlike the sign-on section, a failure here does not ask for another place: the user sees the
    // error and the application ends.
    showError(error);
    requestTermination();
  } catch (...) {
  }
  return *this;
}

KytCProfile& KytCProfile::putProfile(int all) { return putStandardProfile(all); }

// Passes through putProfile to putStandardProfile, so the test for a known user and destination
// holds here as well.
KytCProfile& KytCProfile::save(int all) { return putProfile(all); }
