// End to end: a server object of kytconn switched to batch connections loads the installation's
// kytclix.so, whose trace function and trace sink then write to the local server's log.
#include <kytclix/KytXVTClientLogging.h>

#include <kytconn/KytAPIServer.h>

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITraceFunction.h>

#include <halden/HDynamicLinkLibrary.h>
#include <halden/HException.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string serverLog(const testkit::TempDir& dir) {
  std::stringstream text;
  text << std::ifstream(dir.file("server/server.log")).rdbuf();
  return text.str();
}

} // namespace

TEST(BatchConnection, ExceptionsAndTracesOfABatchConnectionGoToTheServerLog) {
  testkit::TempDir installation;
  testkit::TempDir plugins;
  std::filesystem::copy_file(std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/lib/kyt/kytclix.so",
                             plugins.file("kytclix.so"));
  // The server log writes trace records only at a trace level above 0.
  std::filesystem::create_directories(installation.path() / "server");
  std::ofstream(installation.file("server/server.conf")) << "trace_level = 1\n";
  testkit::ScopedEnv kytDir("KYT_DIR", installation.path().c_str());
  testkit::ScopedEnv pluginDir("KYT_PLUGIN_DIR", plugins.path().c_str());
  HException::TraceFn* before =
      HException::setTraceFunction(&KytAPITraceFunctionObject::KytAPITraceFn);
  KytAPILog::setExceptionLogging(1);
  {
    KytAPIServer server("", "");
    server.setConnectionForBatch(1);
    HDynamicLinkLibrary companion(HString(plugins.file("kytclix.so")));
    EXPECT_EQ(HException::traceFunction(), companion.procAddress("KytXVTTraceFn"));

    // The server program is not installed: the communication error of the attach is reported
    // through the companion, its first text line with the error's location.
    try {
      server.attach("ZANTO", "BATCH");
      server.attached();
    } catch (const HException&) {
    }
    std::string logged = serverLog(installation);
    EXPECT_NE(logged.find(" T4VAD 69 0 XXX 0 2 1 KYT..... KytAPICommError "), std::string::npos)
        << logged;

    // A batch program's set-up sends the trace records there too.
    reinterpret_cast<SetXVTClientLoggingFunction>(companion.procAddress("setXVTClientLogging"))(
        (std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/share/kyt/texts").c_str(), 1);
    KytAPITrace::addTrace(KytAPITrace::APIAction);
    KytAPITrace(KytAPITrace::APIAction, "a batch step", 'T');
    KytAPITrace::resetAllTraces();
    logged = serverLog(installation);
    EXPECT_NE(logged.find(" T4VAD 46 0 XXX 0 2 2 KYT.....   :0 "), std::string::npos) << logged;
    EXPECT_NE(logged.find("a batch step"), std::string::npos) << logged;

    server.setConnectionForBatch(0);
    EXPECT_EQ(HException::traceFunction(), &KytAPITraceFunctionObject::KytAPITraceFn);
    KytAPITrace::setXVTTraceLogFunction(nullptr);
  }
  HException::setTraceFunction(before);
}
