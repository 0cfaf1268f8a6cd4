// The window: ids as object names, children in creation order, validity, its notifier, and the
// posted messages with their guarded targets.
#include "WindowFixture.h"

#include <haldenui/HEntryField.h>
#include <haldenui/HHandler.h>
#include <haldenui/HTextControl.h>
#include <halden/HException.h>
#include <loomkit/HObserver.h>

#include <testkit/RecordingTrace.h>

#include <QLineEdit>

#include <atomic>
#include <thread>

namespace {

class Recorder : public HObserver {
public:
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    events.push_back({event.notificationId(), event.eventData().asLong()});
    return *this;
  }
  long count(HNotificationId id) const {
    return std::count_if(events.begin(), events.end(), [id](const auto& e) { return e.first == id; });
  }
  long last(HNotificationId id) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->first == id)
        return it->second;
    return -1;
  }
  std::vector<std::pair<HNotificationId, long>> events;
};

// Records the posted messages it receives; a message naming a window checks it first.
class PostRecorder : public HHandler {
public:
  bool dispatchHandlerEvent(HEvent& event) override {
    if (event.eventId() < 0xC000)
      return false;
    received.push_back({event.eventId(), event.parameter1().asUnsignedLong()});
    second.push_back(event.parameter2().asPointer());
    if (event.eventId() == 0xC001 && HWindow::isValid(event.parameter2().asPointer()))
      static_cast<HWindow*>(event.parameter2().asPointer())->setFocus();
    return true;
  }
  std::vector<std::pair<unsigned long, unsigned long>> received;
  std::vector<void*> second;
};

} // namespace

TEST_F(WindowTest, IdsNameTheWidgetsAndChildrenKeepCreationOrder) {
  auto* first = add<HEntryField>(3);
  auto* second = add<HStaticText>(1);
  auto* third = add<HEntryField>(2);
  EXPECT_EQ(frame->widget()->objectName(), "100");
  EXPECT_EQ(testkit::findControl<QLineEdit>(frame->widget(), 2), third->widget());
  EXPECT_EQ(canvas->children(), (std::vector<HWindow*>{first, second, third}));
  EXPECT_EQ(testkit::findWindow(frame.get(), 1), second);
  EXPECT_EQ(HWindow::windowFor(third->widget()), third);
  EXPECT_EQ(first->owner(), canvas.get());
  EXPECT_EQ(first->parent(), canvas.get());
  EXPECT_EQ(frame->owner(), nullptr);  // the desktop owns no frame
}

TEST_F(WindowTest, AWindowMovedToAnotherParentLeavesTheOldOnesChildrenAndKeepsItsVisibility) {
  activate();
  HSetCanvas buttons(40, canvas.get(), canvas.get());
  auto first = std::make_unique<HEntryField>(41, &buttons, &buttons);
  auto second = std::make_unique<HEntryField>(42, &buttons, &buttons);
  second->hide();
  // As a window puts a push button it does not offer out of its canvas.
  second->setParent(HWindowSystem::desktopWindow());
  EXPECT_EQ(buttons.children(), (std::vector<HWindow*>{first.get()}));
  EXPECT_EQ(second->parent(), HWindowSystem::desktopWindow());
  EXPECT_TRUE(second->widget()->isWindow());
  EXPECT_FALSE(second->isVisible()) << "hidden stays hidden";
  first->setParent(canvas.get());
  EXPECT_EQ(first->widget()->parentWidget(), canvas->widget());
  EXPECT_TRUE(first->isVisible()) << "shown stays shown";
  EXPECT_TRUE(buttons.children().empty());
  EXPECT_EQ(canvas->children().back(), first.get());
  second->setParent(&buttons);
  EXPECT_EQ(buttons.children(), (std::vector<HWindow*>{second.get()}));
  EXPECT_FALSE(second->widget()->isWindow());
  first.reset();
  EXPECT_EQ(canvas->children(), (std::vector<HWindow*>{&buttons}));
}

TEST_F(WindowTest, ValidityFollowsTheObjectAndItsWidget) {
  auto field = std::make_unique<HEntryField>(5, canvas.get(), canvas.get());
  HWindow* raw = field.get();
  EXPECT_TRUE(HWindow::isValid(raw));
  field.reset();
  EXPECT_FALSE(HWindow::isValid(raw));
  EXPECT_FALSE(HWindow::isValid(nullptr));
  int notAWindow = 0;
  EXPECT_FALSE(HWindow::isValid(&notAWindow));

  // A child whose widget went with its parent's is no longer valid, though its object lives on.
  auto* child = add<HEntryField>(6);
  canvas.reset();
  EXPECT_FALSE(HWindow::isValid(child));
  EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(WindowTest, NotifierAnnouncesChangesOnlyWhileEnabled) {
  auto* field = add<HEntryField>(7);
  activate();
  Recorder recorder;
  field->addObserver(recorder);
  field->setText("silent");
  field->disable();
  EXPECT_TRUE(recorder.events.empty());  // notification is off until enabled

  field->enableNotification();
  field->enable();
  EXPECT_EQ(recorder.last(HWindow::enableId), 1);
  field->setText("heard");
  EXPECT_EQ(recorder.count(HTextControl::textId), 1);
  field->setFocus();
  EXPECT_TRUE(waitFor([&] { return recorder.last(HWindow::focusId) == 1; }));
  frame->enableNotification();
  Recorder frameRecorder;
  frame->addObserver(frameRecorder);
  frame->sizeTo(HSize(420, 310));
  EXPECT_TRUE(waitFor([&] { return frameRecorder.count(HWindow::sizeId) > 0; }));
  field->setFont(HFont("DejaVu Sans Mono", 14));
  EXPECT_EQ(recorder.count(HWindow::fontId), 1);
}

TEST_F(WindowTest, WorkerPostsArriveInOrderOnTheWindowThread) {
  PostRecorder handler;
  handler.handleEventsFor(frame.get());
  const std::thread::id windowThread = std::this_thread::get_id();
  std::atomic<bool> sameThread{false};
  std::thread worker([&] {
    sameThread = std::this_thread::get_id() == windowThread;
    for (unsigned long i = 0; i < 200; ++i)
      frame->postEvent(0xC000, i);
  });
  worker.join();
  EXPECT_FALSE(sameThread);
  ASSERT_TRUE(waitFor([&] { return handler.received.size() == 200; }));
  for (unsigned long i = 0; i < 200; ++i)
    EXPECT_EQ(handler.received[i].second, i);
}

TEST_F(WindowTest, MessagesForAWindowThatWentAreDropped) {
  auto doomed = std::make_unique<HFrameWindow>(200);
  PostRecorder onDoomed;
  onDoomed.handleEventsFor(doomed.get());
  doomed->postEvent(0xC000, 1UL);
  doomed.reset();  // gone between post and delivery

  // A window named by a message is checked before use: the focus goes only to one that lives.
  PostRecorder onFrame;
  onFrame.handleEventsFor(frame.get());
  auto field = std::make_unique<HEntryField>(8, canvas.get(), canvas.get());
  frame->postEvent(0xC001, 0UL, field.get());
  field.reset();
  frame->postEvent(0xC000, 2UL);
  ASSERT_TRUE(waitFor([&] { return onFrame.received.size() == 2; }));
  EXPECT_TRUE(onDoomed.received.empty());
  EXPECT_EQ(onFrame.received[1].second, 2u);
  EXPECT_EQ(onFrame.second[0], nullptr);  // the window it named had gone: it arrives as none

  // A living window named by a message arrives as itself.
  auto living = std::make_unique<HEntryField>(9, canvas.get(), canvas.get());
  frame->postEvent(0xC000, 3UL, living.get());
  ASSERT_TRUE(waitFor([&] { return onFrame.received.size() == 3; }));
  EXPECT_EQ(onFrame.second[2], living.get());
}

TEST_F(WindowTest, AnExceptionInAHandlerIsLoggedAndTheLoopGoesOn) {
  testkit::RecordingTrace trace;
  struct Thrower : HHandler {
    bool dispatchHandlerEvent(HEvent& event) override {
      if (event.eventId() == 0xC000)
        throw HException("handler failed");
      return false;
    }
  } thrower;
  PostRecorder after;
  after.handleEventsFor(frame.get());
  thrower.handleEventsFor(frame.get());  // asked first, and throws
  frame->postEvent(0xC000, 1UL);
  frame->postEvent(0xC002, 2UL);
  ASSERT_TRUE(waitFor([&] { return after.received.size() == 1; }));
  // The throw counted as handled: the earlier handler never saw the first message.
  EXPECT_EQ(after.received[0].first, 0xC002u);
  EXPECT_EQ(trace.exceptionsLogged(), 1);
  const auto pieces = trace.pieces();
  EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(),
                          [](const std::string& p) { return p.find("handler failed") != std::string::npos; }));
}
