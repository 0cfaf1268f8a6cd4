// The string pair part: two attributes announced on change, and the part's ready event.
#include <kytprim/KytMWStringPair.h>

// Keeps two strings and sends an event for each one that really changes. initializePart enables
// notification and sets up the connections before it announces that the part is ready.
const HNotificationId KytMWStringPair::readyId = "KytMWStringPair::readyId";
const HNotificationId KytMWStringPair::string1Id = "KytMWStringPair::string1";
const HNotificationId KytMWStringPair::string2Id = "KytMWStringPair::string2";

KytMWStringPair::KytMWStringPair() : connections_(std::make_unique<HKzConnectionList>()) {}

// The notifier base is constructed anew, not copied from the other part, and connections_ stays
// null, which makeConnections allows for.
KytMWStringPair::KytMWStringPair(const KytMWStringPair& other) : HStandardNotifier() {
  *this = other;
}

KytMWStringPair::~KytMWStringPair() = default;

// Assigns through the setters, so each string that differs is announced separately.
// Self-assignment does nothing, as both setters return on equal text.
KytMWStringPair& KytMWStringPair::operator=(const KytMWStringPair& other) {
  setString1(other.string1());
  setString2(other.string2());
  return *this;
}

KytMWStringPair& KytMWStringPair::initializePart() {
  makeConnections();
  announce(readyId);
  return *this;
}

void KytMWStringPair::makeConnections() {
  enableNotification(true);
  // A copy has no connection list, and nothing to connect.
  if (connections_) connections_->initialize();
}

KytMWStringPair& KytMWStringPair::setString1(const HString& text) {
  if (text == string1_) return *this;
  // Stored before the announcement, so an observer that reads the attribute gets the new text.
  string1_ = text;
  announce(string1Id);
  return *this;
}

KytMWStringPair& KytMWStringPair::setString2(const HString& text) {
  if (text == string2_) return *this;
  string2_ = text;
  announce(string2Id);
  return *this;
}

void KytMWStringPair::announce(HNotificationId id) {
  notifyObservers(HNotificationEvent(id, *this, true, HEventData()));
}
