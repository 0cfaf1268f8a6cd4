// The notifier part shared by the value objects.
#include <kytcore/KytAPIValuePart.h>

KytAPIValuePart::KytAPIValuePart() : connections_(std::make_unique<HKzConnectionList>()) {}

// A copy starts with a new connection list of its own; the other part's connections are not
// carried over.
KytAPIValuePart::KytAPIValuePart(const KytAPIValuePart& other)
    : HStandardNotifier(other), connections_(std::make_unique<HKzConnectionList>()) {}

KytAPIValuePart::~KytAPIValuePart() = default;

void KytAPIValuePart::makeConnections() {
  enableNotification(true);
  connections_->initialize();
}

// Connections come first, so notification is already enabled when readyId goes out.
void KytAPIValuePart::initialize(Id readyId) {
  makeConnections();
  announce(readyId);
}

void KytAPIValuePart::announce(Id id) {
  notifyObservers(HNotificationEvent(id, *this, true, HEventData()));
}
