// Event and attribute connections: the initialisation order of a connection list, no echo while
// a copy runs, and connections through variable parts.
#include <loomkit/HKzAttributeConnection.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>

#include <gtest/gtest.h>
#include <testkit/RecordingObserver.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A stored profile of a view: its rectangle and its sort order, each a separate event.
struct Profile : HKzPart {
  // Connections match these by text, not by address, because a bare text converts to
  // HNotificationId.
  static constexpr const char* rectId = "Profile::rect";
  static constexpr const char* sortId = "Profile::sortAscending";
  // Notification starts off, and nothing is delivered until it is on; enabling it here spares the
  // tests a call to initializePart.
  Profile() : HKzPart("Profile::ready") { enableNotification(); }
  long rect = 0;
  bool ascending = false;
  int writes = 0;
  // The field is stored before the event is raised: delivery is synchronous, so a copy started by
  // it already reads the new value. An equal value neither counts as a write nor notifies.
  void setRect(long r) { if (r != rect) { rect = r; ++writes; notifyObservers(rectId); } }
  void setAscending(bool a) { if (a != ascending) { ascending = a; ++writes; notifyObservers(sortId); } }
};

// A view whose rectangle tells of size and position changes.
struct View : HKzPart {
  static constexpr const char* sizeId = "View::size";
  static constexpr const char* positionId = "View::position";
  View() : HKzPart("View::ready") { enableNotification(); }
  long rect = 0;
  int sizeChanges = 0;
  // A change raises two events, size first and then position, so a handler connected to both runs
  // twice for one move.
  void moveSizeTo(long r) {
    if (r == rect) return;
    rect = r;
    notifyObservers(sizeId);
    notifyObservers(positionId);
  }
  void handleSizeChanged() { ++sizeChanges; }
};

// An attribute connection made of two getters and setters and the two events that start a copy.
struct Attribute : HKzAttributeConnection {
  // A one-way connection passes a null targetEvent and leaves toSource empty.
  Attribute(HStandardNotifier* source, HStandardNotifier* target, HNotificationId sourceEvent,
            HNotificationId targetEvent, std::function<void()> toTarget,
            std::function<void()> toSource = {})
      : HKzAttributeConnection(source, target), sourceEvent(sourceEvent), targetEvent(targetEvent),
        toTarget(std::move(toTarget)), toSource(std::move(toSource)) {}
  // Only the identifier is tested, not the notifier, so sourceEvent and targetEvent must differ
  // for a two-way copy. The check of toSource keeps an empty function from ever being called,
  // which would throw.
  int checkEvent(const HNotificationEvent& event) override {
    if (event.notificationId() == sourceEvent) return copyToTarget;
    if (targetEvent && event.notificationId() == targetEvent && toSource) return copyToSource;
    return copyNothing;
  }
  void copySourceToTarget() override { ++copies; toTarget(); }
  void copyTargetToSource() override { ++copies; toSource(); }
  HNotificationId sourceEvent;
  HNotificationId targetEvent;
  std::function<void()> toTarget;
  std::function<void()> toSource;
  int copies = 0;
};

struct Event : HKzConnection {
  // The base constructor already observes the source, but perform stays unreachable until the
  // connection is initialised. An empty test lets every event with the identifier pass.
  Event(HStandardNotifier& source, HNotificationId id, std::function<void(const HNotificationEvent&)> fn,
        std::function<bool(const HNotificationEvent&)> test = {})
      : HKzConnection(source), id(id), fn(std::move(fn)), test(std::move(test)) {}
  bool checkEvent(const HNotificationEvent& event) override {
    return event.notificationId() == id && (!test || test(event));
  }
  void perform(const HNotificationEvent& event) override { fn(event); }
  HNotificationId id;
  std::function<void(const HNotificationEvent&)> fn;
  std::function<bool(const HNotificationEvent&)> test;
};

// The sort and rectangle wiring of a list view, in creation order: the stored rectangle to the
// view, the stored sort order and the sort flag both ways, the flag to the two menu check
// marks, the size and position handling, and a changed flag asking for a refresh.
struct Wiring {
  // The callbacks capture this, so a Wiring must stay where it was built; the list, which cannot
  // be copied, sees to that. Being declared last, the list is destroyed first, while the parts its
  // connections observe still exist.
  Profile profile;
  View view;
  HKzBooleanPart sortAscending;
  HKzBooleanPart refresh;
  bool checkAscending = false;
  bool checkDescending = false;
  HKzConnectionList list;

  Wiring(long storedRect, bool storedAscending) {
    // The stored values go straight into the fields, not through the setters, so that writes is
    // still 0 when the list is initialised.
    profile.rect = storedRect;
    profile.ascending = storedAscending;
    sortAscending.enableNotification();
    refresh.enableNotification();
    list.add(std::make_unique<Attribute>(&profile, &view, Profile::rectId, nullptr,
                                         [this] { view.moveSizeTo(profile.rect); }));
    // The initial copy may change the flag, whose value event comes back here while this
    // connection is busy and is ignored. That is why the profile is not written at start.
    list.add(std::make_unique<Attribute>(
        &profile, &sortAscending, Profile::sortId, HKzDataTypePart::valueId,
        [this] { sortAscending.setValue(profile.ascending); },
        [this] { profile.setAscending(sortAscending.value()); }));
    // The target is a plain bool that cannot notify, hence the null. The two check mark
    // connections come after the one that loads the flag, so their own initial copies read the
    // stored order.
    list.add(std::make_unique<Attribute>(&sortAscending, nullptr, HKzDataTypePart::valueId, nullptr,
                                         [this] { checkDescending = !sortAscending.value(); }));
    list.add(std::make_unique<Attribute>(&sortAscending, nullptr, HKzDataTypePart::valueId, nullptr,
                                         [this] { checkAscending = sortAscending.value(); }));
    // These two must stay behind the rectangle connection: its initial copy moves the view while
    // they are not yet initialised, so the move is not counted.
    list.add(std::make_unique<Event>(view, View::sizeId, [this](auto&) { view.handleSizeChanged(); }));
    list.add(std::make_unique<Event>(view, View::positionId, [this](auto&) { view.handleSizeChanged(); }));
    // Placed last for the same reason: loading a stored true into the flag raises its value event
    // before this connection listens.
    list.add(std::make_unique<Event>(sortAscending, HKzDataTypePart::valueId,
                                     [this](auto&) { refresh.setValue(true); }));
  }
};

} // namespace

TEST(HKzConnectionList, InitialCopiesReachOnlyConnectionsInitialisedBefore) {
  struct Case {
    long storedRect;
    bool storedAscending;
  };
  // With 0 and false the parts already hold the stored values and the initial copies raise no
  // events; with 42 and true both the view and the flag change and notify.
  for (const Case& c : {Case{0, false}, Case{0, true}, Case{42, false}, Case{42, true}}) {
    SCOPED_TRACE(std::to_string(c.storedRect) + (c.storedAscending ? " ascending" : " descending"));
    Wiring w(c.storedRect, c.storedAscending);
    w.list.initialize();
    EXPECT_EQ(w.view.rect, c.storedRect) << "the stored rectangle is taken at start";
    EXPECT_EQ(w.view.sizeChanges, 0) << "and does not reach the size handling";
    EXPECT_EQ(w.sortAscending.value(), c.storedAscending);
    EXPECT_EQ(w.checkAscending, c.storedAscending);
    // For a stored false the flag never changes, so this mark is set by the connection's own
    // initial copy and not by an event.
    EXPECT_EQ(w.checkDescending, !c.storedAscending);
    EXPECT_FALSE(w.refresh.value()) << "the initial sort order asks for no refresh";
    EXPECT_EQ(w.profile.writes, 0) << "nothing is written back at start";

    // Later changes travel the whole chain, each connection once.
    w.sortAscending.setValue(!c.storedAscending);
    EXPECT_EQ(w.profile.ascending, !c.storedAscending);
    EXPECT_EQ(w.checkAscending, !c.storedAscending);
    EXPECT_EQ(w.checkDescending, c.storedAscending);
    EXPECT_TRUE(w.refresh.value());
    // The flag's event writes the profile once. The profile's sort event then finds the connection
    // busy, so there is no second round.
    EXPECT_EQ(w.profile.writes, 1);
    w.view.moveSizeTo(c.storedRect + 1);
    // One move counts twice, once for the size event and once for the position event.
    EXPECT_EQ(w.view.sizeChanges, 2);
    EXPECT_EQ(w.profile.rect, c.storedRect) << "the stored rectangle is copied one way only";
  }
}

TEST(HKzAttributeConnection, BothWaysCopyDoesNotEchoWhileBusy) {
  HKzLongPart a, b;
  a.enableNotification();
  b.enableNotification();
  a.setValue(5);
  struct TwoWay : HKzAttributeConnection {
    TwoWay(HKzLongPart& a, HKzLongPart& b) : HKzAttributeConnection(&a, &b), a(a), b(b) {}
    int checkEvent(const HNotificationEvent& e) override {
      // Each change of a part raises three events: value, zero or not zero, and text. Reacting to
      // the first alone gives one copy per change.
      if (e.notificationId() != HKzDataTypePart::valueId) return copyNothing;
      seenBusy = seenBusy || state() == busy;
      // Both parts raise the same identifier, so only the notifier tells the direction.
      return &e.notifier() == &a ? copyToTarget : copyToSource;
    }
    void copySourceToTarget() override { ++copies; b.setValue(a.value()); }
    void copyTargetToSource() override { ++copies; a.setValue(b.value()); }
    HKzLongPart& a;
    HKzLongPart& b;
    int copies = 0;
    bool seenBusy = false;
  };
  auto owned = std::make_unique<TwoWay>(a, b);
  // The list takes ownership below; this reference stays valid as long as the list lives.
  TwoWay& twoWay = *owned;
  a.setValue(6);
  EXPECT_EQ(b.value(), 0) << "a connection not initialised ignores notifications";
  EXPECT_EQ(twoWay.state(), HKzConnectionBase::notInitialized);
  HKzConnectionList list;
  list.add(std::move(owned));
  list.initialize();
  EXPECT_EQ(b.value(), 6);
  EXPECT_EQ(twoWay.copies, 1) << "the initial copy does not come back";
  b.setValue(9);
  EXPECT_EQ(a.value(), 9);
  a.setValue(3);
  EXPECT_EQ(b.value(), 3);
  // One initial copy, one for the 9 from b and one for the 3 from a.
  EXPECT_EQ(twoWay.copies, 3);
  EXPECT_FALSE(twoWay.seenBusy) << "nothing reaches the test while the connection copies";
  EXPECT_EQ(twoWay.state(), HKzConnectionBase::idle);
}

TEST(HKzConnection, AFailingActionIsLoggedAndTheConnectionStaysIdle) {
  HKzBooleanPart flag;
  flag.enableNotification();
  int calls = 0;
  Event failing(flag, HKzDataTypePart::valueNotZeroId, [&](auto&) {
    ++calls;
    throw std::runtime_error("the action failed");
  });
  // Without a list the connection has to be initialised by hand, or it would ignore the flag.
  failing.initialize();
  EXPECT_NO_THROW(flag.setValue(true));
  // Setting true again would tell nothing, so the flag goes back first. That raises the zero
  // event, which this connection does not pass.
  flag.setValue(false);
  EXPECT_NO_THROW(flag.setValue(true));
  // The second call shows that the connection went back to idle after the first throw; left busy,
  // it would have ignored the event.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(failing.state(), HKzConnectionBase::idle);
}

TEST(HKzDataTypePart, EventsOfAChangedValue) {
  testkit::RecordingObserver seen;
  HKzShortPart counter;
  // Added before initializePart, which enables notification and raises the ready event, so that
  // the ready event is seen too.
  counter.addObserver(seen);
  counter.initializePart();
  counter.setValue(2);
  counter.setValue(2);
  counter.setValue(0);
  // Seven events: ready, three for the change to 2, none for the repeated 2, and three for the
  // change to 0.
  EXPECT_EQ(seen.ids, (std::vector<std::string>{
                          "HKzDataTypePart::readyId", "HKzDataTypePart::value",
                          "HKzDataTypePart::valueNotZero", "HKzDataTypePart::text",
                          "HKzDataTypePart::value", "HKzDataTypePart::valueZero",
                          "HKzDataTypePart::text"}));

  // Keeps copies of the data, since the event is only handed over for the duration of the call.
  struct Last : HObserver {
    HObserver& dispatchNotificationEvent(const HNotificationEvent& e) override {
      if (e.notificationId() == HKzDataTypePart::valueId) value = e.eventData();
      if (e.notificationId() == HKzDataTypePart::textId) text = e.eventData().asString();
      ids.push_back(e.notificationId().text());
      return *this;
    }
    HEventData value;
    HString text;
    std::vector<std::string> ids;
  } last;
  HKzStringPart name;
  name.enableNotification();
  name.addObserver(last);
  name.setText("EUR");
  EXPECT_EQ(last.value.asString(), "EUR");
  EXPECT_EQ(last.text, "EUR");
  EXPECT_EQ(last.ids.size(), 2u) << "a text has no zero events";
  HKzLongPart amount;
  amount.enableNotification();
  amount.addObserver(last);
  amount.setValue(-12);
  EXPECT_EQ(last.value.asLong(), -12);
  EXPECT_EQ(last.text, "-12");
}

TEST(HKzVariablePartPointer, PassesOnTheTargetsNotificationsOnlyWithATarget) {
  HKzBooleanPart first, second;
  first.enableNotification();
  second.enableNotification();
  HKzVariablePartPointer<HKzBooleanPart*> variable;
  // The variable raises its target's events as its own, so its own notification must be on as well
  // as the target's.
  variable.enableNotification();
  testkit::RecordingObserver seen;
  variable.addObserver(seen);

  first.setValue(true);
  EXPECT_TRUE(seen.ids.empty()) << "silent without a target";
  variable.setTarget(&first);
  first.setValue(false);
  second.setValue(true);
  variable.setTarget(&second);
  // The variable stopped observing first when its target changed, so this adds nothing to the list
  // below.
  first.setValue(true);
  second.setValue(false);
  variable.setTarget(nullptr);
  second.setValue(true);
  // Three target changes, the last one to null, and three events for each of the two changes made
  // to the current target.
  EXPECT_EQ(seen.ids, (std::vector<std::string>{
                          "HKzVariable::targetChanged", "HKzDataTypePart::value",
                          "HKzDataTypePart::valueZero", "HKzDataTypePart::text",
                          "HKzVariable::targetChanged", "HKzDataTypePart::value",
                          "HKzDataTypePart::valueZero", "HKzDataTypePart::text",
                          "HKzVariable::targetChanged"}));
  for (HStandardNotifier* notifier : seen.notifiers) EXPECT_EQ(notifier, &variable);

  {
    HKzBooleanPart gone;
    gone.enableNotification();
    // This raises one more target change, which is why the recorder is cleared before the last
    // check.
    variable.setTarget(&gone);
  }
  // The target went: the variable must not be left pointing at it for notifications.
  seen.clear();
  // A real change, from true to false, but the variable left second when its target was set to
  // null.
  second.setValue(false);
  EXPECT_TRUE(seen.ids.empty());
}

TEST(HKzVariable, ClassPointerValueAndFactoryTellOfChanges) {
  struct Plain { int n = 0; };
  Plain plain;
  HKzVariableClassPointer<Plain*> pointer;
  HKzVariableClass<long> value;
  HKzFactory<Plain> factory;
  testkit::RecordingObserver seen;
  for (HStandardNotifier* n : std::vector<HStandardNotifier*>{&pointer, &value, &factory}) {
    n->enableNotification();
    n->addObserver(seen);
  }
  pointer.setTarget(&plain);
  // The same pointer again tells nothing, so the pointer adds a single event to the list below.
  pointer.setTarget(&plain);
  EXPECT_EQ(pointer.target(), &plain);
  // Unlike the pointer variables, a value variable does not compare first: each setTarget
  // notifies, even with an equal value.
  value.setTarget(7);
  EXPECT_EQ(value.target(), 7);
  struct Created : HObserver {
    HObserver& dispatchNotificationEvent(const HNotificationEvent& e) override {
      object = e.eventData().asPointer();
      return *this;
    }
    void* object = nullptr;
  } created;
  factory.addObserver(created);
  // The object is announced before createObject returns, so created already holds its address when
  // the caller takes ownership here.
  std::unique_ptr<Plain> made(factory.createObject());
  EXPECT_EQ(created.object, made.get());
  EXPECT_EQ(seen.ids, (std::vector<std::string>{"HKzVariable::targetChanged",
                                                "HKzVariable::targetChanged",
                                                "HKzFactoryPart::newObjectCreated"}));
}
