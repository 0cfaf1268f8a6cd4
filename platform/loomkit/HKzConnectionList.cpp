// Connection lists and the part convention of initializePart and makeConnections.
#include <loomkit/HKzAttributeConnection.h>

#include <halden/HException.h>

namespace {
// A connection's operation failed: logged, never passed on into the notifier that called it.
void logConnectionException(const char* where) {
  HException::logCurrentException(__FILE__, where, __LINE__, "An exception of unknown kind left a connection");
}
} // namespace

HKzConnectionBase::~HKzConnectionBase() = default;

void HKzConnectionBase::initialize() { state_ = idle; }

void HKzConnectionBase::runLogged(const char* where, const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    logConnectionException(where);
  }
}

// Events arriving while fn runs find the state busy and are ignored, so a copy that changes the
// other side does not bounce back. The earlier state is always restored, because runLogged lets no
// exception out.
void HKzConnectionBase::runBusy(const std::function<void()>& fn) {
  const State before = state_;
  state_ = busy;
  runLogged("HKzConnectionBase::runBusy", fn);
  state_ = before;
}

HKzConnection::HKzConnection(HStandardNotifier& source) { observe(source); }

// The defaults make a plain connection inert: checkEvent refuses each event, so perform is not
// reached until a subclass overrides both.
bool HKzConnection::checkEvent(const HNotificationEvent&) { return false; }
void HKzConnection::perform(const HNotificationEvent&) {}

HObserver& HKzConnection::dispatchNotificationEvent(const HNotificationEvent& event) {
  // Events are ignored until initialize() has made the state idle, and again while the connection
  // is busy.
  if (state() != idle) return *this;
  runLogged("HKzConnection::dispatchNotificationEvent", [&] {
    if (checkEvent(event)) perform(event);
  });
  return *this;
}

HKzAttributeConnection::HKzAttributeConnection(HStandardNotifier* source, HStandardNotifier* target) {
  if (source) observe(*source);
  // When both ends are the same notifier it is observed once.
  if (target && target != source) observe(*target);
}

// Any other direction, copyNothing included, does nothing.
void HKzAttributeConnection::copy(int direction) {
  if (direction == copyToTarget) runBusy([this] { copySourceToTarget(); });
  else if (direction == copyToSource) runBusy([this] { copyTargetToSource(); });
}

void HKzAttributeConnection::initialize() {
  // Idle must be set before the copy: runBusy puts back the state it found, so a copy made first
  // would leave the connection deaf to events.
  setState(idle);
  copy(copyToTarget);
}

HObserver& HKzAttributeConnection::dispatchNotificationEvent(const HNotificationEvent& event) {
  if (state() != idle) return *this;
  // If checkEvent throws, direction keeps this value and the copy below does nothing.
  int direction = copyNothing;
  runLogged("HKzAttributeConnection::checkEvent", [&] { direction = checkEvent(event); });
  copy(direction);
  return *this;
}

HKzConnectionList::HKzConnectionList() = default;
HKzConnectionList::~HKzConnectionList() = default;

HKzConnectionList& HKzConnectionList::add(std::unique_ptr<HKzConnectionBase> connection) {
  // A null connection is dropped here, so initialize() can call through each element unchecked.
  if (connection) connections_.push_back(std::move(connection));
  return *this;
}

HKzConnectionList& HKzConnectionList::initialize() {
  initialized_ = true;
  // A connection added after the list was initialized is initialized at the next call. A copy
  // made while one is initialised reaches only those initialised before it.
  for (; initializedCount_ < connections_.size(); ++initializedCount_)
    connections_[initializedCount_]->initialize();
  return *this;
}

HKzPart::HKzPart(HNotificationId readyId)
    : readyId_(readyId), connections_(std::make_unique<HKzConnectionList>()) {}

// The copy takes the ready id but starts with an empty connection list, since the other part's
// connections are bound to that part's own notifiers.
HKzPart::HKzPart(const HKzPart& other)
    : HStandardNotifier(other),
      readyId_(other.readyId_),
      connections_(std::make_unique<HKzConnectionList>()) {}

// Assignment leaves the part's id, observers and connections as they are.
HKzPart& HKzPart::operator=(const HKzPart&) { return *this; }

HKzPart::~HKzPart() = default;

// The ready event goes out last, so an observer that reacts to it finds the connections already
// initialised.
HKzPart& HKzPart::initializePart() {
  makeConnections();
  notifyObservers(readyId_);
  return *this;
}

void HKzPart::makeConnections() {
  // Notification is enabled first; while it is off, notifyObservers drops events, and those raised
  // during initialisation would be lost.
  enableNotification(true);
  connections_->initialize();
}
