// The instance trace records of the counted client services: one at creation and one at the
// end, with the class name and the instance number.
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCStatusLineResizeHandler.h>
#include <kytsvc/KytCTimer.h>

#include <kytcore/KytAPITrace.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> traced;
void recordTrace(char* text) { traced.emplace_back(text); }

// Traces of the group go to the recorder while it lives.
class TraceRecorder {
public:
  TraceRecorder() : wasActive_(KytAPITrace::isTrace(KytAPITrace::CLObject)), previous_(KytAPITrace::xvtTraceLogFunction()) {
    traced.clear();
    KytAPITrace::addTrace(KytAPITrace::CLObject);
    KytAPITrace::setXVTTraceLogFunction(recordTrace);
  }
  ~TraceRecorder() {
    KytAPITrace::setXVTTraceLogFunction(previous_);
    if (!wasActive_)
      KytAPITrace::removeTrace(KytAPITrace::CLObject);
  }

private:
  bool wasActive_;
  KytAPITrace::TraceSink previous_;
};

TEST(ObjectTraceTest, CreationAndEndAreTracedWithTheInstanceNumber) {
  struct Case {
    const char* classId;
    // Makes one object and tells its instance number; the object ends with the function.
    std::function<unsigned long()> live;
  };
  const Case cases[] = {
      {"KytCMessageBox", [] { return KytCMessageBox(nullptr).instanceNumber(); }},
      {"KytCTimer", [] { return KytCTimer().instanceNumber(); }},
      {"KytCPostHandler", [] { return KytCPostHandler().instanceNumber(); }},
      {"KytCStatusLineResizeHandler",
       [] { return KytCStatusLineResizeHandler(nullptr, nullptr).instanceNumber(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classId);
    unsigned long number = 0;
    {
      TraceRecorder recorder;
      number = c.live();
    }
    ASSERT_EQ(traced.size(), 2u);
    const std::string instance = std::string(c.classId) + " #" + std::to_string(number);
    EXPECT_NE(traced[0].find("created: " + instance), std::string::npos) << traced[0];
    EXPECT_NE(traced[1].find("destroyed: " + instance), std::string::npos) << traced[1];
  }
}

TEST(ObjectTraceTest, NothingIsWrittenWhileTheGroupIsOff) {
  TraceRecorder recorder;
  KytAPITrace::removeTrace(KytAPITrace::CLObject);
  KytCTimer timer;
  EXPECT_TRUE(traced.empty());
}

} // namespace
