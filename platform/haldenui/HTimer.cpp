// The window timer over a QTimer of the window thread.
#include <haldenui/HTimer.h>

#include "HaldenQt.h"

#include <QTimer>

#include <atomic>

namespace {
std::atomic<unsigned long> nextTimerId{1};
int runningCallbacks = 0;  // a timer deleted by its own function goes after the running event
} // namespace

HTimer::HTimer() : timer_(new QTimer), id_(nextTimerId++) {
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
    const Function function = function_;  // the function may restart or delete the timer
    const unsigned long id = id_;
    ++runningCallbacks;
    haldenui::guarded("HTimer", [&] { function(id); });
    --runningCallbacks;
  });
}

HTimer::~HTimer() {
  timer_->stop();
  QObject::disconnect(timer_, nullptr, nullptr, nullptr);
  if (runningCallbacks > 0)
    timer_->deleteLater();
  else
    delete timer_;
}

HTimer& HTimer::start(Function function, unsigned long milliseconds) {
  interval_ = milliseconds;
  if (milliseconds == 0 || !function)
    return stop();  // an interval of 0 would run without pause
  function_ = std::move(function);
  timer_->start(static_cast<int>(std::min<unsigned long>(milliseconds, 0x7FFFFFFF)));
  return *this;
}

HTimer& HTimer::stop() {
  timer_->stop();
  return *this;
}

bool HTimer::isStarted() const { return timer_->isActive(); }
