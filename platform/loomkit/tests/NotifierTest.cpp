// Notification order, the silent-until-enabled rule, the part convention, and observers that
// change the observer list (or destroy the notifier) while being notified.
#include <loomkit/HKzConnectionList.h>

#include <gtest/gtest.h>
#include <testkit/RecordingObserver.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Exercises a notifier through observers that write every event they receive into a log shared by
// the test, so that one comparison of the log checks who was called, in which order and how often.
// Most cases enable the notifier, register recorders, raise an event and compare; a recorder's
// action lets a test change the list, destroy the notifier or throw in the middle of a delivery.
// The part tests check that initialization and copying treat observers, connections and the
// enabled state separately. The last test covers the value type that travels with events.
const char* const changedId = "Sample::value";
const char* const readyId = "Sample::readyId";

// Records "<name>:<id>" for each event and runs an optional action afterwards.
struct Recorder : HObserver {
  // The log is kept by reference and must outlive the recorder; recorders that share one log show
  // their relative order.
  Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    log.push_back(name + ":" + event.notificationId().text());
    lastObserverData = event.observerData();
    lastAttributeChanged = event.isAttributeChangedEvent();
    // The action comes last because it may throw or destroy the notifier: the event is already
    // recorded by then, and nothing reads it afterwards.
    if (action) action();
    return *this;
  }
  std::vector<std::string>& log;
  std::string name;
  std::function<void()> action;
  HEventData lastObserverData;
  bool lastAttributeChanged = false;
};

// Counts into the caller's variable, because the connection itself is handed over to the part's
// list by unique_ptr.
struct Connection : HKzConnection {
  explicit Connection(int& count) : count(count) {}
  void initialize() override { ++count; }
  int& count;
};

} // namespace

TEST(HStandardNotifier, SilentUntilEnabledThenInRegistrationOrder) {
  std::vector<std::string> log;
  HStandardNotifier notifier;
  Recorder a(log, "a"), b(log, "b"), c(log, "c");
  // The order b, a, c differs from both the names and the construction order, so a list sorted
  // either way would fail the comparison below.
  notifier.addObserver(b).addObserver(a, HEventData(7L)).addObserver(c);
  notifier.notifyObservers(changedId);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(notifier.isEnabledForNotification());

  // Enabling does not replay the event raised before it: the log below holds one entry for each
  // observer, not two.
  notifier.enableNotification();
  notifier.notifyObservers(changedId);
  EXPECT_EQ(log,
            (std::vector<std::string>{"b:Sample::value", "a:Sample::value", "c:Sample::value"}));
  EXPECT_EQ(a.lastObserverData.asLong(), 7);
  EXPECT_TRUE(a.lastObserverData == HEventData(7L));
  EXPECT_TRUE(b.lastObserverData.isEmpty());
  EXPECT_TRUE(a.lastAttributeChanged);

  log.clear();
  notifier.disableNotification();
  notifier.notifyObservers(changedId);
  EXPECT_TRUE(log.empty());
}

TEST(HStandardNotifier, AnObserverIsHeldOnceAndLeavesWhenDestroyed) {
  std::vector<std::string> log;
  HStandardNotifier notifier;
  notifier.enableNotification();
  Recorder a(log, "a");
  {
    Recorder gone(log, "gone");
    // Adding a second time makes no second entry but replaces the observer data: the size is 2
    // after three calls, and a later answers "again".
    notifier.addObserver(a).addObserver(gone).addObserver(a, HEventData(HString("again")));
    EXPECT_EQ(notifier.observerList().size(), 2u);
  }
  // The block has ended and destroyed the second recorder, which must have left the list by
  // itself; otherwise this call would reach a dead object.
  notifier.notifyObservers(changedId);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Sample::value"}));
  EXPECT_EQ(a.lastObserverData.asString(), "again");
  {
    HStandardNotifier shortLived;
    shortLived.addObserver(a);
  } // a outlives the notifier and must not reach back into it
  notifier.removeAllObservers();
  EXPECT_TRUE(notifier.observerList().empty());
}

TEST(HStandardNotifier, ObserversMayChangeTheListDuringDelivery) {
  std::vector<std::string> log;
  HStandardNotifier notifier;
  notifier.enableNotification();
  Recorder a(log, "a"), b(log, "b"), c(log, "c"), late(log, "late");
  notifier.addObserver(a).addObserver(b).addObserver(c);
  // a removes itself and c, and adds a newcomer that waits for the next event.
  a.action = [&] {
    // Runs while a is being notified. In this round b is still called, c is skipped although it
    // was registered when delivery began, and the newcomer is not called; the second round reaches
    // b and then late.
    notifier.removeObserver(a).removeObserver(c);
    notifier.addObserver(late);
  };
  notifier.notifyObservers(changedId);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Sample::value", "b:Sample::value"}));
  log.clear();
  notifier.notifyObservers(changedId);
  EXPECT_EQ(log, (std::vector<std::string>{"b:Sample::value", "late:Sample::value"}));
}

TEST(HStandardNotifier, AnObserverMayDestroyTheNotifierOrThrow) {
  std::vector<std::string> log;
  auto notifier = std::make_unique<HStandardNotifier>();
  notifier->enableNotification();
  Recorder a(log, "a"), b(log, "b");
  notifier->addObserver(a).addObserver(b);
  // Destroys the notifier inside its own notifyObservers. Delivery must end there without touching
  // the notifier's members again, so b hears nothing.
  a.action = [&] { notifier.reset(); };
  notifier->notifyObservers(changedId);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Sample::value"}));

  HStandardNotifier other;
  other.enableNotification();
  other.addObserver(a).addObserver(b);
  a.action = [&] {
    // The removal happens before the throw and must survive it: the list afterwards holds a alone,
    // with no leftover of the interrupted delivery.
    other.removeObserver(b);
    throw std::runtime_error("observer failed");
  };
  EXPECT_THROW(other.notifyObservers(changedId), std::runtime_error);
  EXPECT_EQ(other.observerList(), (std::vector<HObserver*>{&a}));
}

TEST(HKzPart, InitializePartMakesConnectionsAndRaisesOnlyTheReadyEvent) {
  std::vector<std::string> log;
  int initialized = 0;
  HKzPart part(readyId);
  part.connections().add(std::make_unique<Connection>(initialized));
  Recorder a(log, "a");
  part.addObserver(a);
  part.notifyObservers(changedId);
  EXPECT_TRUE(log.empty());

  // This one call initializes the connection, enables the part and raises the identifier given to
  // the constructor. The event raised before it was dropped, so the log holds the ready event
  // alone.
  part.initializePart();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Sample::readyId"}));
  EXPECT_TRUE(part.isEnabledForNotification());
  EXPECT_TRUE(part.connections().isInitialized());
  EXPECT_EQ(initialized, 1);

  // A copy starts without observers, connections or the enabled state, although the source has all
  // three.
  HKzPart copy(part);
  EXPECT_TRUE(copy.observerList().empty());
  EXPECT_FALSE(copy.isEnabledForNotification());
  EXPECT_EQ(copy.connections().numberOfConnections(), 0u);
  copy = part;
  EXPECT_FALSE(copy.isEnabledForNotification());
  // Assignment is checked in both directions: an enabled source does not enable its target, and a
  // source without observers does not clear the target's.
  part = copy;
  EXPECT_EQ(part.observerList().size(), 1u);
}

TEST(HStandardNotifier, AttributeEventsCarryTheNotifierAndNoData) {
  HStandardNotifier notifier;
  testkit::RecordingObserver observer;
  // Observer data belongs to the registration and is not the event's own data, so the event below
  // still counts as one without data.
  notifier.addObserver(observer, HEventData(HString("registration")));
  notifier.enableNotification().notifyObservers(changedId);
  EXPECT_EQ(observer.ids, (std::vector<std::string>{"Sample::value"}));
  EXPECT_EQ(observer.notifiers, (std::vector<HStandardNotifier*>{&notifier}));
  EXPECT_TRUE(observer.allAttributeEventsWithoutData);
  // An event built by hand with a long as its data turns the flag, which shows that the flag does
  // react to what arrives.
  notifier.notifyObservers(HNotificationEvent(changedId, notifier, false, HEventData(1L)));
  EXPECT_FALSE(observer.allAttributeEventsWithoutData);
}

TEST(HEventData, HoldsOneKindAndAnswersEmptyForTheOthers) {
  int target = 0;
  struct Case {
    HEventData data;
    // At most one flag is true in a row. The literal 0 must count as a long, although it could
    // also convert to a null pointer.
    bool isLong, isPointer, isString;
  } cases[] = {
      {HEventData(), false, false, false},
      {HEventData(0), true, false, false},
      {HEventData(&target), false, true, false},
      {HEventData(HString("text")), false, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.data.isLong(), c.isLong);
    EXPECT_EQ(c.data.isPointer(), c.isPointer);
    EXPECT_EQ(c.data.isString(), c.isString);
    // Asking for a kind that is not held gives a neutral value. A held 0 gives the same answer, so
    // only isLong tells the two apart.
    if (!c.isLong) {
      EXPECT_EQ(c.data.asLong(), 0);
    }
    if (!c.isPointer) {
      EXPECT_EQ(c.data.asPointer(), nullptr);
    }
    if (!c.isString) {
      EXPECT_EQ(c.data.asString(), "");
    }
  }
  EXPECT_EQ(HEventData(&target).asPointer(), &target);
  // Equality takes the kind into account: a held 0 is not the empty value.
  EXPECT_FALSE(HEventData(0) == HEventData());
}
