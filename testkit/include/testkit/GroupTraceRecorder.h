// Keeps the trace records of one group while it lives: the group is switched on and the records
// go to texts() instead of the trace log; both are put back after.
#pragma once

#include <kytcore/KytAPITrace.h>

#include <string>
#include <vector>

namespace testkit {

class GroupTraceRecorder {
public:
  explicit GroupTraceRecorder(KytAPITrace::TraceGroup group)
      : group_(group), wasActive_(KytAPITrace::isTrace(group)),
        previous_(KytAPITrace::xvtTraceLogFunction()) {
    records().clear();
    KytAPITrace::addTrace(group_);
    KytAPITrace::setXVTTraceLogFunction(record);
  }
  ~GroupTraceRecorder() {
    KytAPITrace::setXVTTraceLogFunction(previous_);
    if (!wasActive_) KytAPITrace::removeTrace(group_);
  }
  GroupTraceRecorder(const GroupTraceRecorder&) = delete;
  GroupTraceRecorder& operator=(const GroupTraceRecorder&) = delete;

  const std::vector<std::string>& texts() const { return records(); }
  void clear() { records().clear(); }

private:
  static std::vector<std::string>& records() {
    static std::vector<std::string> kept;
    return kept;
  }
  static void record(char* text) { records().emplace_back(text ? text : ""); }

  KytAPITrace::TraceGroup group_;
  bool wasActive_;
  KytAPITrace::TraceSink previous_;
};

} // namespace testkit
