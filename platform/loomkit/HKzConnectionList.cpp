// Connection lists and the part convention of initializePart and makeConnections.
#include <loomkit/HKzConnectionList.h>

HKzConnection::~HKzConnection() = default;

HKzConnectionList::HKzConnectionList() = default;
HKzConnectionList::~HKzConnectionList() = default;

HKzConnectionList& HKzConnectionList::add(std::unique_ptr<HKzConnection> connection) {
  if (connection) connections_.push_back(std::move(connection));
  return *this;
}

HKzConnectionList& HKzConnectionList::initialize() {
  initialized_ = true;
  // A connection added after the list was initialized is initialized at the next call.
  for (; initializedCount_ < connections_.size(); ++initializedCount_)
    connections_[initializedCount_]->initialize();
  return *this;
}

HKzPart::HKzPart(HNotificationId readyId)
    : readyId_(readyId), connections_(std::make_unique<HKzConnectionList>()) {}

HKzPart::HKzPart(const HKzPart& other)
    : HStandardNotifier(other),
      readyId_(other.readyId_),
      connections_(std::make_unique<HKzConnectionList>()) {}

HKzPart& HKzPart::operator=(const HKzPart&) { return *this; }

HKzPart::~HKzPart() = default;

HKzPart& HKzPart::initializePart() {
  makeConnections();
  notifyObservers(readyId_);
  return *this;
}

void HKzPart::makeConnections() {
  enableNotification(true);
  connections_->initialize();
}
