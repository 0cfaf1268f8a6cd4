// The timer part: the interval rule and its announcement, start and stop on the window timer
// (through a recording double), the ready event, and ticks arriving through the message loop.
#include <kytsvc/KytCTimer.h>

#include <testkit/RecordingObserver.h>

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps what the part asked of its window timer; the log outlives the timer.
class RecordingTimer : public KytCTimer::WindowTimer {
public:
  explicit RecordingTimer(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
  void start(Tick tick, unsigned long milliseconds) override {
    tick_ = std::move(tick);
    started_ = true;
    log_->push_back("start " + std::to_string(milliseconds));
  }
  void stop() override {
    started_ = false;
    log_->push_back("stop");
  }
  bool isStarted() const override { return started_; }
  // Plays one elapsed interval by calling the tick that start() kept. stop() leaves tick_ in
  // place, so started_ is what keeps a stopped timer silent.
  void expire() {
    if (started_)
      tick_(7);
  }

private:
  std::shared_ptr<std::vector<std::string>> log_;
  Tick tick_;
  bool started_ = false;
};

struct RecordedTimer {
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  // Members are initialised in this order: the log, the double that writes to it, then the part
  // that takes ownership of the double. The raw pointer remains for expire() and dangles once
  // timer is reset.
  RecordingTimer* windowTimer = new RecordingTimer(log);
  std::unique_ptr<KytCTimer> timer{new KytCTimer(std::unique_ptr<KytCTimer::WindowTimer>(windowTimer))};
  testkit::RecordingObserver observer;
  RecordedTimer() {
    // The observer is added before initializePart(), otherwise the ready event would be missed.
    timer->addObserver(observer);
    timer->initializePart();
  }
};

using Log = std::vector<std::string>;

TEST(TimerTest, IntervalsKeepTheirMillisecondsAndOnlyChangesAreAnnounced) {
  struct Case {
    long set;
    long stored;
    bool announced;
  };
  // In sequence on one timer.
  const Case steps[] = {{500, 500, true},   {500, 500, false},    {1, 1, true},     {999, 999, true},
                        {1001, 1001, true}, {0, 0, true},        {0, 0, false},    {-20, -20, true},
                        {-20, -20, false},  {60000, 60000, true}};
  RecordedTimer t;
  EXPECT_EQ(t.observer.ids, std::vector<std::string>({"KytCTimer::readyId"}));
  EXPECT_EQ(t.timer->interval(), 0);
  // Each step is judged against the value left by the one before: 0 after 1001 is announced, a
  // second 0 is not. Negative values are stored as given.
  for (const Case& c : steps) {
    SCOPED_TRACE(c.set);
    t.observer.clear();
    t.timer->setInterval(c.set);
    EXPECT_EQ(t.timer->interval(), c.stored);
    EXPECT_EQ(t.observer.ids, c.announced ? std::vector<std::string>({"KytCTimer::interval"})
                                          : std::vector<std::string>());
  }
  EXPECT_TRUE(t.log->empty()) << "setting the interval starts nothing";
}

TEST(TimerTest, StartNeedsAnIntervalAndRestartsARunningTimer) {
  RecordedTimer t;
  t.timer->start();
  EXPECT_TRUE(t.log->empty());
  EXPECT_FALSE(t.timer->isStarted());

  t.timer->setInterval(2000).start();
  // Starting a running timer stops it first, so the second call adds "stop" and "start 2000" to
  // the log.
  t.timer->start();
  EXPECT_EQ(*t.log, Log({"start 2000", "stop", "start 2000"}));

  t.timer->setInterval(0).start();
  EXPECT_TRUE(t.timer->isStarted()) << "interval 0 leaves a running timer running";

  // A negative interval makes start() stop the running timer without starting it again, so the log
  // grows by a single "stop" to four entries.
  t.timer->setInterval(-5).start();
  EXPECT_EQ(*t.log, Log({"start 2000", "stop", "start 2000", "stop"}));
  EXPECT_FALSE(t.timer->isStarted()) << "a negative interval runs no timer";

  t.timer->stop();
  EXPECT_EQ(t.log->size(), 4u) << "stopping a stopped timer asks nothing";
}

TEST(TimerTest, EachExpiryIsATickAndDestroyingARunningTimerStopsItFirst) {
  RecordedTimer t;
  t.timer->setInterval(1000).start();
  // Drops the ready and interval events, so that just the ticks are compared.
  t.observer.clear();
  t.windowTimer->expire();
  t.windowTimer->expire();
  EXPECT_EQ(t.observer.ids, std::vector<std::string>({"KytCTimer::tick", "KytCTimer::tick"}));
  // The log is shared, so it can still be read after the part and its window timer are gone.
  t.timer.reset();
  EXPECT_EQ(*t.log, Log({"start 1000", "stop"}));
}

TEST(TimerTest, TicksArriveThroughTheMessageLoop) {
  KytCTimer timer;
  testkit::RecordingObserver observer;
  timer.addObserver(observer);
  timer.initializePart();
  // This part was built without a double, so the ticks need a running message loop; the wait below
  // provides it for up to five seconds and ends at the first event.
  timer.setInterval(10).start();
  ASSERT_TRUE(timer.isStarted());
  observer.clear();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !observer.ids.empty(); }, 5000));
  EXPECT_EQ(observer.ids.front(), "KytCTimer::tick");
  timer.stop();
  EXPECT_FALSE(timer.isStarted());
}

TEST(TimerTest, InstancesAreCounted) {
  // The counter belongs to the class and other tests create timers too, so the numbers are
  // compared with its value beforehand: from 12, the next two would be 13 and 14.
  const unsigned long before = KytCTimer::classCounter();
  KytCTimer first;
  KytCTimer second;
  EXPECT_EQ(first.instanceNumber(), before + 1);
  EXPECT_EQ(second.instanceNumber(), before + 2);
}

} // namespace
