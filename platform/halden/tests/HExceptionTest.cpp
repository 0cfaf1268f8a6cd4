// Exception copies keep every text and the group; the trace function sees each piece.
#include <halden/HException.h>

#include <gtest/gtest.h>

#include <vector>

namespace {
// Builds exceptions, copies and throws them, and compares what logging hands to a trace function.
// The recorder copies each piece into a string of its own and counts the closing notice
// separately. It is installed by pointer through a static setter, so a test must put the former
// one back before its recorder goes out of scope.
struct RecordingTrace : HException::TraceFn {
  std::vector<std::string> pieces;
  int logged = 0;
  void write(const char* buffer) override { pieces.emplace_back(buffer); }
  void exceptionLogged() override { ++logged; }
};
} // namespace

TEST(HException, TextStackCountsFromTheTop) {
  HException e("first", 7, HException::recoverable);
  e.setText("second").setText("third");
  EXPECT_EQ(e.textCount(), 3u);
  // Index 0 is the newest text and the oldest has the highest index, while what() keeps giving the
  // first text.
  EXPECT_STREQ(e.text(0), "third");
  EXPECT_STREQ(e.text(2), "first");
  EXPECT_EQ(e.text(3), nullptr);
  EXPECT_STREQ(e.what(), "first");
  EXPECT_TRUE(e.isRecoverable());
}

TEST(HException, CopyKeepsTextsIdSeverityGroupAndLocations) {
  HAccessError e("no such key", 42);
  e.setText("more").setErrorCodeGroup("KYTApiBasics");
  e.addLocation(HExceptionLocation("file", "void f()", 12));
  HAccessError copy(e);
  HException& asBase = copy;
  EXPECT_STREQ(asBase.name(), "HAccessError");
  EXPECT_EQ(copy.textCount(), 2u);
  EXPECT_STREQ(copy.text(0), "more");
  EXPECT_STREQ(copy.text(1), "no such key");
  EXPECT_EQ(copy.errorId(), 42u);
  EXPECT_FALSE(copy.isRecoverable());
  EXPECT_STREQ(copy.errorCodeGroup(), "KYTApiBasics");
  ASSERT_EQ(copy.locationCount(), 1u);
  EXPECT_EQ(copy.locationAtIndex(0)->lineNumber(), 12u);
  EXPECT_EQ(copy.locationAtIndex(1), nullptr);
  try {
    // Throwing copies once more, from the declared type HAccessError, so the handler for the base
    // class still sees the derived name.
    throw copy;
  } catch (const HException& caught) {
    EXPECT_STREQ(caught.name(), "HAccessError");
    EXPECT_STREQ(caught.text(0), "more");
  }
}

TEST(HException, LogExceptionDataReachesTheInstalledTraceFunction) {
  RecordingTrace trace;
  HException::TraceFn* old = HException::setTraceFunction(&trace);
  HEmptyException e("collection is empty", 3);
  e.setErrorCodeGroup("G");
  e.addLocation(HExceptionLocation("HSet", "void HSet::remove()", 5));
  e.logExceptionData();
  // Put back before the checks: a failing ASSERT leaves the test at once and would leave a pointer
  // to the dead recorder installed.
  HException::setTraceFunction(old);
  // The name and location form one piece, followed by the id, the group, a heading and the single
  // text.
  ASSERT_EQ(trace.pieces.size(), 5u);
  EXPECT_EQ(trace.pieces[0],
            "HEmptyException exception thrown.\n   function: void HSet::remove()\n"
            "   file: HSet\n   line: 5");
  EXPECT_EQ(trace.pieces[1], "   Error Id is 3");
  EXPECT_EQ(trace.pieces[2], "   Error Code group is G");
  EXPECT_EQ(trace.pieces[3], "   Exception text is:");
  EXPECT_EQ(trace.pieces[4], "      collection is empty");
  EXPECT_EQ(trace.logged, 1);
  HException none("x");
  none.logExceptionData(); // nothing installed: no effect
  EXPECT_EQ(trace.pieces.size(), 5u);
}

TEST(HException, CollectionFailuresArePreconditionViolations) {
  // EXPECT_THROW also accepts derived types, so a handler for HPreconditionViolation catches both.
  EXPECT_THROW(throw HEmptyException("empty"), HPreconditionViolation);
  EXPECT_THROW(throw HNotContainsKeyException("no key"), HPreconditionViolation);
}
