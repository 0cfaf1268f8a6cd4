// The notifier part shared by the value objects.
#include <kytcore/KytAPIValuePart.h>

// Stand-in for the part's observer connection list: the value classes add no connection to it.
class KytAPIConnectionList {
public:
  void initialize() { initialized_ = true; }

private:
  bool initialized_ = false;
};

KytAPIValuePart::KytAPIValuePart() : connections_(std::make_unique<KytAPIConnectionList>()) {}

KytAPIValuePart::KytAPIValuePart(const KytAPIValuePart&)
    : connections_(std::make_unique<KytAPIConnectionList>()) {}

KytAPIValuePart::~KytAPIValuePart() = default;

void KytAPIValuePart::notifyObservers(Id id) {
  if (!enabled_)
    return;
  // An observer may remove itself or others while it runs: deliver to a snapshot.
  auto observers = observers_;
  for (auto& [handle, observer] : observers)
    observer(id, *this);
}

int KytAPIValuePart::addObserver(Observer observer) {
  observers_.emplace_back(++nextHandle_, std::move(observer));
  return nextHandle_;
}

void KytAPIValuePart::removeObserver(int handle) {
  std::erase_if(observers_, [handle](const auto& entry) { return entry.first == handle; });
}

void KytAPIValuePart::makeConnections() {
  enableNotification(true);
  connections_->initialize();
}

void KytAPIValuePart::initialize(Id readyId) {
  makeConnections();
  announce(readyId);
}
