// A window timer: calls its function on the window thread at each expiry of the interval.
#pragma once

#include <kyt/Export.h>

#include <functional>

class QTimer;

class KYT_EXPORT HTimer {
public:
  using Function = std::function<void(unsigned long timerId)>;
  HTimer();
  ~HTimer();
  HTimer(const HTimer&) = delete;
  HTimer& operator=(const HTimer&) = delete;

  // Starts, or restarts a running timer, so the next call comes a full interval from now. An
  // interval of 0 starts nothing (a running timer stops).
  HTimer& start(Function function, unsigned long milliseconds);
  HTimer& stop();
  bool isStarted() const;
  unsigned long interval() const { return interval_; }
  unsigned long timerId() const { return id_; }

private:
  QTimer* timer_;
  Function function_;
  unsigned long interval_ = 0;
  unsigned long id_;
};
