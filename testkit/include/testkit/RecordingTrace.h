// An exception trace function that keeps every piece written to it, installed as the process's
// trace function for its lifetime (the previous one is put back after).
#pragma once

#include <halden/HException.h>

#include <mutex>
#include <string>
#include <vector>

namespace testkit {

class RecordingTrace : public HException::TraceFn {
public:
  RecordingTrace() : previous_(HException::setTraceFunction(this)) {}
  ~RecordingTrace() override { HException::setTraceFunction(previous_); }
  RecordingTrace(const RecordingTrace&) = delete;
  RecordingTrace& operator=(const RecordingTrace&) = delete;

  void write(const char* buffer) override {
    std::lock_guard<std::mutex> guard(mutex_);
    pieces_.emplace_back(buffer ? buffer : "");
  }
  void exceptionLogged() override {
    std::lock_guard<std::mutex> guard(mutex_);
    ++logged_;
  }
  std::vector<std::string> pieces() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return pieces_;
  }
  int exceptionsLogged() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return logged_;
  }

private:
  HException::TraceFn* previous_;
  mutable std::mutex mutex_;
  std::vector<std::string> pieces_;
  int logged_ = 0;
};

} // namespace testkit
