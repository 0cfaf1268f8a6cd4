// The plug-in kytclix.so as kytconn and batch programs load it: its exports, the exception
// report pieces that become error records of the server log, and the trace sink.
#include <kytclix/KytXVTClientLogging.h>

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPITrace.h>

#include <halden/HDynamicLinkLibrary.h>
#include <halden/HException.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Loads the built plug-in and drives it through the entries looked up by name, then reads back the
// log file or captured standard output. A fixture gives each test its own KYT_DIR, so the records
// counted are those of that test. The exception logging switch, trace function and trace sink are
// process-wide state, which the fixture puts back afterwards. AbcError supplies an exception with
// a known name for the expected records.
HALDEN_DECLARE_EXCEPTION(AbcError, HException);
AbcError::AbcError(const char* text, unsigned long errorId, Severity severity)
    : HException(text, errorId, severity) {}
AbcError::~AbcError() = default;
const char* AbcError::name() const { return "AbcError"; }

std::string pluginPath() {
  return std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/lib/kyt/kytclix.so";
}

class TraceBridge : public ::testing::Test {
protected:
  TraceBridge()
      : library_(HString(pluginPath())),
        traceFn_(static_cast<HException::TraceFn*>(library_.procAddress("KytXVTTraceFn"))),
        setLogging_(reinterpret_cast<SetXVTClientLoggingFunction>(
            library_.procAddress("setXVTClientLogging"))),
        traceLog_(
            reinterpret_cast<KytXVTTraceLogFunction>(library_.procAddress("kytXVTTraceLog"))) {
    // The server log writes trace records only at a trace level above 0.
    std::filesystem::create_directories(dir_.path() / "server");
    std::ofstream(dir_.file("server/server.conf")) << "trace_level = 1\n";
  }
  // The body runs before the members are destroyed, so the sink and the trace function are taken
  // out while the plug-in they point into is still held by library_.
  ~TraceBridge() override {
    KytAPITrace::setXVTTraceLogFunction(nullptr);
    KytAPILog::setExceptionLogging(1);
    HException::setTraceFunction(before_);
  }

  // The records of the server log, one a line.
  std::vector<std::string> records() const {
    std::vector<std::string> lines;
    // If no log was written the stream fails to open and the result is empty, which the test for
    // printed pieces relies on.
    std::ifstream in(dir_.file("server/server.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Members are initialised in this order: the directory exists before KYT_DIR names it, before_
  // is read before the plug-in loads, and library_ comes before the three pointers looked up in
  // it.
  testkit::TempDir dir_;
  testkit::ScopedEnv kytDir_{"KYT_DIR", dir_.path().c_str()};
  HException::TraceFn* before_ = HException::traceFunction();
  HDynamicLinkLibrary library_;
  HException::TraceFn* traceFn_;
  SetXVTClientLoggingFunction setLogging_;
  KytXVTTraceLogFunction traceLog_;
};

} // namespace

TEST_F(TraceBridge, OnlyTheThreeEntriesAreExported) {
  // These are mangled C++ names, such as that of kytclix::readPiece. An exported one would be
  // found, and the expected HAccessError would not come.
  for (const char* hidden :
       {"_ZN19KytXVTTraceFunction5writeEPKc", "_ZN25KytXVTTraceFunctionObject13KytXVTTraceFnE",
        "_ZN7kytclix9readPieceERK7HString", "_ZN12KytAPIServerC1Ev"})
    EXPECT_THROW(library_.procAddress(hidden), HAccessError) << hidden;
}

TEST_F(TraceBridge, AnExceptionReportBecomesOneErrorRecordPerTextLine) {
  KytAPILog::setExceptionLogging(1);
  AbcError error("first line", 17);
  error.setText("second line");
  error.addLocation(HExceptionLocation("abc", "Abc::run(int)", 42));
  traceFn_->logData(error);

  std::vector<std::string> logged = records();
  ASSERT_EQ(logged.size(), 2u);
  // The texts come oldest first; the first carries the location, the second none.
  EXPECT_NE(
      logged[0].find(" T4VAD 69 0 XXX 0 2 1 KYT..... AbcError run abc   line: 42:42 first line"),
      std::string::npos)
      << logged[0];
  EXPECT_NE(logged[1].find(" T4VAD 69 0 XXX 0 2 1 KYT.....   :0 second line"), std::string::npos)
      << logged[1];
}

TEST_F(TraceBridge, DigitLinesAreSkippedAndAnEmptyLineIsWritten) {
  KytAPILog::setExceptionLogging(1);
  // Two writes, one record: the digits are dropped without a trace, while the blank piece counts
  // as text.
  traceFn_->write("      1234");
  traceFn_->write("      ");
  std::vector<std::string> logged = records();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].substr(logged[0].size() - 3), ":0 ") << logged[0];
}

TEST_F(TraceBridge, WithExceptionLoggingOffEveryPieceIsPrinted) {
  KytAPILog::setExceptionLogging(0);
  testing::internal::CaptureStdout();
  traceFn_->write("   Error Id is 3");
  traceFn_->write("a\n\nb\r");
  // The heading appears too, because write tests the logging switch before it sorts the piece.
  // Cleaning still applies: the newline pair shrinks to one, the carriage return goes, and write
  // adds a line end to each piece.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "   Error Id is 3\na\nb\n");
  EXPECT_TRUE(records().empty());
}

TEST_F(TraceBridge, SetUpSwitchesTheExceptionLoggingAndTheTraceSink) {
  setLogging_(dir_.path().c_str(), 1);
  EXPECT_EQ(HException::traceFunction(), traceFn_);
  EXPECT_EQ(KytAPILog::exceptionLogging(), 1);
  EXPECT_EQ(KytAPITrace::xvtTraceLogFunction(), traceLog_);
  // The directory is given without a final slash and comes back with one.
  EXPECT_EQ(KytAPILog::nlsDir(), HString(dir_.path().string() + "/"));

  // Any value other than 1 counts as off and is stored as 0; the trace function stays installed,
  // since it also does the printing.
  setLogging_(dir_.path().c_str(), 2);
  EXPECT_EQ(HException::traceFunction(), traceFn_);
  EXPECT_EQ(KytAPILog::exceptionLogging(), 0);
  EXPECT_EQ(KytAPITrace::xvtTraceLogFunction(), nullptr);
}

TEST_F(TraceBridge, ATraceTextIsWrittenUnchanged) {
  // An array rather than a literal, as the entry takes a non-const char*. The percent signs
  // survive because the text is passed as an argument to "%s", not as the format.
  char text[] = "100% of %s and %n done";
  traceLog_(text);
  std::vector<std::string> logged = records();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find(" T4VAD 46 0 XXX 0 2 2 KYT.....   :0 100% of %s and %n done"),
            std::string::npos)
      << logged[0];
}

TEST_F(TraceBridge, ReportsOfSeveralThreadsAllReachTheLog) {
  KytAPILog::setExceptionLogging(1);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([this, t] {
      for (int i = 0; i < 25; ++i) {
        AbcError error(("thread " + std::to_string(t)).c_str());
        error.addLocation(HExceptionLocation("abc", "Abc::run(int)", 42));
        traceFn_->logData(error);
      }
    });
  // All writers must have finished before the log is read and counted.
  for (std::thread& t : threads) t.join();
  std::vector<std::string> logged = records();
  // 4 threads times 25 exceptions, each with a single text line, give 100 records.
  ASSERT_EQ(logged.size(), 100u);
  // Just the text is checked, since reports read at the same time can exchange locations.
  for (const std::string& line : logged)
    EXPECT_NE(line.find(" thread "), std::string::npos) << line;
}
