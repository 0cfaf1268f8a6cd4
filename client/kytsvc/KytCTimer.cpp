// The timer part over the window layer's timer.
#include <kytsvc/KytCTimer.h>

#include <haldenui/HTimer.h>
#include <kytsvc/KytCObjectTrace.h>

namespace {

class LayerTimer : public KytCTimer::WindowTimer {
public:
  void start(Tick tick, unsigned long milliseconds) override { timer_.start(std::move(tick), milliseconds); }
  void stop() override { timer_.stop(); }
  bool isStarted() const override { return timer_.isStarted(); }

private:
  HTimer timer_;
};

} // namespace

const HNotificationId KytCTimer::readyId = "KytCTimer::readyId";
const HNotificationId KytCTimer::intervalId = "KytCTimer::interval";
const HNotificationId KytCTimer::tickId = "KytCTimer::tick";
unsigned long KytCTimer::classCounter_ = 0;

KytCTimer::WindowTimer::~WindowTimer() = default;

KytCTimer::KytCTimer() : KytCTimer(std::make_unique<LayerTimer>()) {}

KytCTimer::KytCTimer(std::unique_ptr<WindowTimer> timer) : HKzPart(readyId), timer_(std::move(timer)) {
  init();
}

KytCTimer::~KytCTimer() { term(); }

void KytCTimer::init() {
  instanceNumber_ = ++classCounter_;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

void KytCTimer::term() {
  stop();
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

KytCTimer& KytCTimer::setInterval(long milliseconds) {
  // The window timer counts milliseconds, so an interval below a second stays as it is.
  const long value = milliseconds;
  if (value == interval_)
    return *this;
  interval_ = value;
  notifyObservers(intervalId);
  return *this;
}

KytCTimer& KytCTimer::start() {
  const long milliseconds = interval();
  if (milliseconds == 0)
    return *this;
  stop();
  // A negative interval is kept as set, but no window timer runs for it.
  if (milliseconds > 0)
    timer_->start([this](unsigned long timerId) { timerTickFunc(timerId); },
                  static_cast<unsigned long>(milliseconds));
  return *this;
}

KytCTimer& KytCTimer::stop() {
  if (timer_->isStarted())
    timer_->stop();
  return *this;
}

void KytCTimer::timerTickFunc(unsigned long) { notifyObservers(tickId); }
