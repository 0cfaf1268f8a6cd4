// The timer part: a non-visual part with an interval attribute, start and stop actions and a tick
// event, over a window timer whose expiries arrive on the window thread. The logon window uses
// one as the host inactivity timer.
#pragma once

#include <loomkit/HKzConnectionList.h>

#include <functional>
#include <memory>

class KYT_EXPORT KytCTimer : public HKzPart {
public:
  // The window timer the part drives; the window layer's by default.
  class KYT_EXPORT WindowTimer {
  public:
    using Tick = std::function<void(unsigned long timerId)>;
    virtual ~WindowTimer();
    // Starts, or restarts a running timer, so the next tick comes a full interval from now.
    virtual void start(Tick tick, unsigned long milliseconds) = 0;
    virtual void stop() = 0;
    virtual bool isStarted() const = 0;
  };

  static const HNotificationId readyId;
  static const HNotificationId intervalId;
  static const HNotificationId tickId;
  static constexpr const char* classId = "KytCTimer";

  KytCTimer();
  explicit KytCTimer(std::unique_ptr<WindowTimer> timer);
  ~KytCTimer() override;
  KytCTimer(const KytCTimer&) = delete;
  KytCTimer& operator=(const KytCTimer&) = delete;

  virtual long interval() const { return interval_; }
  // Kept to the millisecond; a change is announced.
  virtual KytCTimer& setInterval(long milliseconds);
  // Interval 0 starts nothing (a running timer keeps running); otherwise (re)starts.
  virtual KytCTimer& start();
  virtual KytCTimer& stop();
  bool isStarted() const { return timer_->isStarted(); }
  // The timer's expiry: raises tickId.
  void timerTickFunc(unsigned long timerId);

  unsigned long instanceNumber() const { return instanceNumber_; }
  static unsigned long classCounter() { return classCounter_; }

private:
  void init();
  void term();

  unsigned long instanceNumber_ = 0;
  long interval_ = 0;
  std::unique_ptr<WindowTimer> timer_;

  static unsigned long classCounter_;
};
