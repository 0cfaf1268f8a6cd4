// The editor's post handler: a posted notification is raised once by its window and goes no
// further, other events pass, a window gone before delivery gets nothing; instance numbers and
// traces. And the minimize handler, which passes every event.
#include <kytedit/KytMWMinimizeMaximizeHandler.h>
#include <kytedit/KytMWPostHandler.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>
#include <kytcore/KytAPILog.h>

#include <testkit/GroupTraceRecorder.h>
#include <testkit/RecordingObserver.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

const HNotificationId deferredId = "KytMWPostHandlerTest::deferred";

// Attached before the post handler, so it sees only what the post handler passes on.
struct PassedHandler : HHandler {
  // Returning false leaves every event unconsumed, so this recorder never changes where an event
  // ends up.
  bool dispatchHandlerEvent(HEvent& event) override {
    passed.push_back(event.eventId());
    return false;
  }
  std::vector<unsigned long> passed;
};

// The frame is declared first and so destroyed last: unless a test resets it early, both handlers
// and the observer go while their window still exists.
struct PostedWindow {
  PostedWindow() : frame(std::make_unique<HFrameWindow>(10600, HWindowSystem::desktopWindow(), nullptr)) {
    // The unique_ptr owns the frame, so closing the window must not delete it as well.
    frame->setDestroyOnClose(false);
    frame->enableNotification();
    frame->addObserver(observer);
    // The order matters: the handler attached last sees an event first. Attached the other way
    // round, the recorder would also log the messages that the post handler consumes.
    passed.handleEventsFor(frame.get());
    post.handleEventsFor(frame.get());
  }
  std::unique_ptr<HFrameWindow> frame;
  testkit::RecordingObserver observer;
  PassedHandler passed;
  KytMWPostHandler post;
};

TEST(PostHandlerTest, APostedNotificationIsRaisedOnceByItsWindowAndGoesNoFurther) {
  PostedWindow w;
  KytMWPostHandler::postNotification(*w.frame, deferredId);
  EXPECT_TRUE(w.observer.ids.empty()) << "raised only once the queued events are done";
  testkit::processPending();
  // Comparing the whole list checks the count too, as a second raise would add a second entry. The
  // ASSERT also guards the index 0 used next.
  ASSERT_EQ(w.observer.ids, std::vector<std::string>{deferredId.text()});
  EXPECT_EQ(w.observer.notifiers[0], w.frame.get());
  EXPECT_TRUE(w.observer.allAttributeEventsWithoutData);
  // Other window events may arrive while the queue is processed, so the loop looks for this one
  // message instead of expecting an empty list.
  for (unsigned long id : w.passed.passed) EXPECT_NE(id, KytAPILog::iWMUserMP);
}

TEST(PostHandlerTest, OtherEventsPassAndStrayParametersRaiseNothing) {
  PostedWindow w;
  HFrameWindow other(11800, HWindowSystem::desktopWindow(), nullptr);
  static int notAWindow = 0;
  // A well-formed message carries the notifier in p1 and the identifier in p2. The last three
  // cases break that, yet are still consumed: the message number alone decides whether an event
  // passes, the parameters only whether something is raised.
  const struct {
    const char* name;
    unsigned long message;
    HEventParameter p1, p2;
    bool consumed;
  } cases[] = {
      {"another message", KytAPILog::iWMUserCLI, HEventParameter(deferredId), HEventParameter(w.frame.get()), false},
      {"any event", 0x0400, HEventParameter(), HEventParameter(), false},
      {"identifier in place of the notifier", KytAPILog::iWMUserMP, HEventParameter(deferredId),
       HEventParameter(w.frame.get()), true},
      {"no identifier", KytAPILog::iWMUserMP, HEventParameter(w.frame.get()), HEventParameter(), true},
      {"not a window", KytAPILog::iWMUserMP, HEventParameter(&notAWindow), HEventParameter(deferredId), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One window serves all cases. Without clearing, the second case would count 2 passed events
    // where 1 is expected.
    w.passed.passed.clear();
    HEvent event(c.message, c.p1, c.p2, w.frame.get());
    EXPECT_EQ(w.frame->sendEvent(event), c.consumed);
    EXPECT_EQ(w.passed.passed.size(), c.consumed ? 0u : 1u);
  }
  EXPECT_TRUE(w.observer.ids.empty());
  // The notifier named is the one that raises, even when the message reached another window.
  HEvent toOther(KytAPILog::iWMUserMP, HEventParameter(w.frame.get()), HEventParameter(deferredId), &other);
  // The handler in w serves only w.frame, so the other window needs its own. The observer listens
  // to w.frame alone, so its single entry shows which window raised.
  KytMWPostHandler otherPost;
  otherPost.handleEventsFor(&other);
  EXPECT_TRUE(other.sendEvent(toOther));
  EXPECT_EQ(w.observer.ids, std::vector<std::string>{deferredId.text()});
}

TEST(PostHandlerTest, AMessageToAWindowDestroyedBeforeDeliveryIsDropped) {
  PostedWindow w;
  KytMWPostHandler::postNotification(*w.frame, deferredId);
  // The message is still queued when its window goes. The observer belongs to w and outlives the
  // frame, so it can still be read afterwards.
  w.frame.reset();
  testkit::processPending();
  EXPECT_TRUE(w.observer.ids.empty());
}

TEST(PostHandlerTest, InstancesAreNumberedByTheLivingOnesAndTraced) {
  testkit::GroupTraceRecorder traces(KytAPITrace::MPObject);
  // Numbers are checked relative to the handlers already alive. With before = 0 the first two get
  // 1 and 2; destroying the first leaves one alive, so the third gets 2 again. A number is
  // therefore not unique among living instances.
  const unsigned long before = KytMWPostHandler::classCounter();
  auto first = std::make_unique<KytMWPostHandler>();
  KytMWPostHandler second;
  EXPECT_EQ(first->instanceNumber(), before + 1);
  EXPECT_EQ(second.instanceNumber(), before + 2);
  first.reset();
  KytMWPostHandler third;
  EXPECT_EQ(third.instanceNumber(), before + 2);
  const auto& texts = traces.texts();
  // Two creations, one destruction and one creation; the second and third handlers are still alive
  // here, so their ends are not traced yet.
  ASSERT_EQ(texts.size(), 4u);
  const auto has = [&](std::size_t i, const std::string& what) {
    EXPECT_NE(texts[i].find(what), std::string::npos) << texts[i];
  };
  has(0, "created: KytMWPostHandler #" + std::to_string(before + 1));
  has(1, "created: KytMWPostHandler #" + std::to_string(before + 2));
  has(2, "destroyed: KytMWPostHandler #" + std::to_string(before + 1));
  has(3, "created: KytMWPostHandler #" + std::to_string(before + 2));
}

TEST(MinimizeHandlerTest, EveryEventPassesAndTheOperationsKeepThePlace) {
  HFrameWindow frame(10600, HWindowSystem::desktopWindow(), nullptr,
                     HRectangle(HPoint(40, 50), HSize(300, 200)));
  frame.setDestroyOnClose(false);
  KytMWMinimizeMaximizeHandler handler(&frame);
  EXPECT_EQ(&handler.handleEventsFor(&frame), &handler);
  // The message that the post handler consumes must pass here, as must any other number.
  for (unsigned long message : {KytAPILog::iWMUserMP, 0x0400UL}) {
    HEvent event(message, HEventParameter(), HEventParameter(), &frame);
    EXPECT_FALSE(handler.dispatchHandlerEvent(event));
  }
  // Taken before minimizing, because restoring must bring back the position as well as the size:
  // from 1 by 1 back to 300 by 200 at (40, 50).
  const HRectangle place = frame.rect();
  HEvent event(0, HEventParameter(), HEventParameter(), &frame);
  EXPECT_TRUE(handler.minimized(event));
  EXPECT_EQ(frame.size(), HSize(1, 1));
  EXPECT_FALSE(handler.restored(event));
  EXPECT_EQ(frame.rect(), place);
}

} // namespace
