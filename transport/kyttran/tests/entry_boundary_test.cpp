// The boundary of the transport's C entries: a body that throws gives its caller the entry's
// failure, the exception's text in the trace and in line 5 of the EI_A, and leaves the
// connection as usable as it was.
#include "local_connection.h"

#include <testkit/EntryFault.h>

#include <filesystem>
#include <fstream>
#include <sstream>

TESTKIT_DEFINE_ENTRY_FAULT

namespace {

using kyttran_test::LocalConnection;
using kyttran_test::ProfileOptions;

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(LocalConnection, AnEntryThatThrowsFailsTheRequestAndKeepsTheConnection) {
  ProfileOptions o;
  o.traceLevel = "2";
  // Without authentication a request lost on the way does not put the security index out of step.
  o.clientAuthentication = o.serverAuthentication = "NONE";
  writeProfile(o);
  writeReplies("*\t@echo\n");
  ASSERT_EQ(connect(), 0u) << line(1);
  // Each layer of a local request in turn: the outbound service, the module, the inbound service.
  for (const char* entry : {"KYTTSO", "KYTLBO", "KYTTSI"}) {
    SCOPED_TRACE(entry);
    {
      testkit::ThrowInside fault(entry);
      EXPECT_NE(send("(PING)"), 0u);
    }
    EXPECT_NE(eia_.error_type, 0u);
    EXPECT_EQ(line(4), std::string(entry) + " internal error: " + testkit::fakeFailureText(entry));
    EXPECT_EQ(send("(PING)"), 0u) << line(1) << " / " << line(4);
    EXPECT_EQ(reply_, "(PING)");
  }
  EXPECT_EQ(disconnect(), 0u);
  std::string trace = readAll(dir_.path() / "SERVER1.000");
  for (const char* entry : {"KYTTSO", "KYTLBO", "KYTTSI"}) {
    EXPECT_NE(trace.find(std::string(entry) +
                         " Internal error, request abandoned: " + testkit::fakeFailureText(entry)),
              std::string::npos)
        << entry;
  }
}

TEST_F(LocalConnection, AConnectThatThrowsLeavesTheProcessFreeToConnect) {
  {
    testkit::ThrowInside fault("KYTTSO");
    EXPECT_EQ(connect(), 8u);
  }
  EXPECT_EQ(eia_.error_type, 3u);
  EXPECT_EQ(line(4), "KYTTSO internal error: " + testkit::fakeFailureText("KYTTSO"));
  resetArea();
  ASSERT_EQ(connect(), 0u) << line(1);
  EXPECT_EQ(disconnect(), 0u);
}

} // namespace
