// The outbound service's return codes: state and primitive errors, connect preparation, module
// loading per connection type, and (through the scripted outbound module) every way a
// partner's CC-PDU or reply envelope can be wrong.
#include "local_connection.h"

#include <sys/stat.h>
#include <kyttran/errors.h>
#include <kyttran/trace.h>

#include <unistd.h>

#include <cerrno>

#include <filesystem>

namespace {

using kyttran_test::LocalConnection;

// The return code travels twice, as the function's result and through the optional fourth
// argument. The second call leaves that argument null too, so the code must arrive without any
// place to store it.
TEST(OutboundService, NullAreaGivesEightAndTouchesNothing) {
  uint32_t rc = 0;
  EXPECT_EQ(kyttso(nullptr, nullptr, nullptr, &rc), 8u);
  EXPECT_EQ(rc, 8u);
  EXPECT_EQ(kyttso(nullptr, nullptr, nullptr, nullptr), 8u);
}

// A refusal for the state has one pattern in these tests: rc is 2, rs holds the state (0 idle, 2
// connected) and ec the refused primitive (1 for connect, 2 for send, 4 for disconnect).
TEST_F(LocalConnection, SendBeforeConnectIsRefusedInTheIdleState) {
  EXPECT_EQ(send("(PING)"), 8u);
  EXPECT_EQ(eia_.error_type, static_cast<uint32_t>(KYTT_CLASS_KYTTSO));
  EXPECT_EQ(eia_.rc, 2u);
  EXPECT_EQ(eia_.rs, 0u);
  EXPECT_EQ(eia_.ec, 2u);
  EXPECT_STREQ(eia_.error_lines[0], "Error reported by QTX ZIR program KYTTSO:");
  EXPECT_STREQ(eia_.error_lines[1], "Service primitive invalid in the current state");
  EXPECT_STREQ(eia_.error_lines[2], "");
  // Without an EI_A the return code still arrives.
  sppa_.primitive = KYTT_SEND_REQUEST;
  EXPECT_EQ(kyttso(&sppa_, nullptr, nullptr, nullptr), 8u);
}

// Two refusals are told apart here. The unknown primitive 3 gives rc 1 with its own value in rs,
// while a known primitive in the wrong state gives rc 2. The closing send shows that neither ended
// the connection.
TEST_F(LocalConnection, InvalidPrimitiveAndSecondConnectLeaveTheConnectionAlone) {
  ASSERT_EQ(connect(), 0u) << line(1);
  sppa_.primitive = 3;
  uint32_t rc = 0;
  EXPECT_EQ(kyttso(&sppa_, nullptr, &eia_, &rc), 8u);
  EXPECT_EQ(eia_.rc, 1u);
  EXPECT_EQ(eia_.rs, 3u);
  EXPECT_EQ(connect(), 8u);
  EXPECT_EQ(eia_.rc, 2u);
  EXPECT_EQ(eia_.rs, 2u); // connected
  EXPECT_EQ(eia_.ec, 1u);
  EXPECT_EQ(send("(STILL THERE)"), 0u);
  EXPECT_EQ(reply_, "(STILL THERE)");
}

TEST_F(LocalConnection, DisconnectWithoutConnectionDoesNothingOrIsRefused) {
  // A connect that failed before the module leaves nothing to release: the clean-up
  // disconnect does nothing.
  sppa_.encryption = KYTT_METHOD_APPL;
  EXPECT_EQ(connect(), 8u);
  EXPECT_EQ(disconnect(), 0u);
  resetArea();
  ASSERT_EQ(connect(), 0u);
  EXPECT_EQ(disconnect(), 0u);
  // This is the opposite of the quiet clean-up above: once a disconnect has ended a real
  // connection, a further one is refused in state 0.
  sppa_.primitive = KYTT_DISCONNECT_REQUEST;
  EXPECT_EQ(kyttso(&sppa_, nullptr, &eia_, nullptr), 8u);
  EXPECT_EQ(eia_.rc, 2u);
  EXPECT_EQ(eia_.rs, 0u);
  EXPECT_EQ(eia_.ec, 4u);
}

// Runs a connect from a scratch current directory, where a trace without a directory lands.
class InScratchDirectory {
public:
  // The old directory is saved in the initializer list, before the body changes it. The current
  // directory belongs to the whole process, so it must be put back for the tests that follow.
  explicit InScratchDirectory(const std::filesystem::path& dir)
      : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InScratchDirectory() { std::filesystem::current_path(old_); }

private:
  std::filesystem::path old_;
};

TEST_F(LocalConnection, MissingEnvironmentDirectoryFailsAndTheNextConnectWorks) {
  testkit::TempDir scratch;
  {
    // The inner block limits the change to the connect. The process is back in its old directory
    // before the checks run and before scratch is destroyed.
    InScratchDirectory cwd(scratch.path());
    ::unsetenv("KYT_DIR");
    EXPECT_EQ(connect(), 8u);
  }
  EXPECT_EQ(eia_.error_type, static_cast<uint32_t>(KYTT_CLASS_KYTTSO));
  EXPECT_EQ(eia_.rc, 7u);
  EXPECT_STREQ(eia_.error_lines[1], "QTX environment directory variable is invalid");
  // The setting is named beside the system's words.
  EXPECT_STREQ(eia_.error_lines[4], "KYT_DIR is not set (the installation's directory is expected)");
  // The path is built from scratch.path() because the current directory has already been restored;
  // a bare file name would be looked up in the wrong place.
  EXPECT_TRUE(std::filesystem::exists(scratch.path() / "kyttso.000"));

  // The failed connect did not reach the module: the service is idle again.
  ::setenv("KYT_DIR", envDir_.c_str(), 1);
  resetArea();
  EXPECT_EQ(connect(), 0u) << line(1);
}

TEST_F(LocalConnection, MissingTraceDirectoryFailsTheConnect) {
  // The path sits in a local array that lives until the test ends, so the pointer stored in the
  // area remains valid during the connect.
  char missing[] = "/nonexistent/kyt-trace";
  sppa_.trace_dir = missing;
  sppa_.trace_level = KYTT_TRACE_SERVICE;
  EXPECT_EQ(connect(), 8u);
  EXPECT_EQ(eia_.rc, 9u);
  EXPECT_STREQ(eia_.error_lines[4], "Trace file: /nonexistent/kyt-trace");
  resetArea();
  EXPECT_EQ(connect(), 0u) << line(1);
}

TEST_F(LocalConnection, ApplicationDefinedSecurityIsRefusedBeforeTheModule) {
  sppa_.encryption = KYTT_METHOD_APPL;
  EXPECT_EQ(connect(), 8u);
  EXPECT_EQ(eia_.rc, 8u);
  // The refused method is still visible in the area, so security_method is set even though the
  // connect fails with rc 8.
  EXPECT_EQ(sppa_.security_method, KYTT_METHOD_APPL);
  resetArea();
  EXPECT_EQ(connect(), 0u) << line(1);
}

TEST_F(LocalConnection, MissingOutboundModuleGivesFifteen) {
  // An empty but acceptable directory gets past the directory checks, so the failure comes from
  // the load itself and rs carries the system's ENOENT.
  testkit::TempDir empty;
  ::setenv("KYT_PLUGIN_DIR", empty.path().c_str(), 1);
  sppa_.connection_type = KYTT_CONN_TCPIP;
  EXPECT_EQ(connect(), 8u);
  EXPECT_EQ(eia_.rc, 15u);
  EXPECT_EQ(eia_.rs, static_cast<uint32_t>(ENOENT));
  EXPECT_STREQ(eia_.error_lines[1], "Load QTX RTS program failed");
  EXPECT_STREQ(eia_.error_lines[4], "QTX RTS program path is kytipo");
  ::unsetenv("KYT_PLUGIN_DIR");
  resetArea();
  EXPECT_EQ(connect(), 0u) << line(1);
}

TEST_F(LocalConnection, PluginDirectoryThatIsRelativeOrOpenToOthersIsRefused) {
  testkit::TempDir open;
  ::chmod(open.path().c_str(), 0777);
  // A real module is put into the open directory. Without it the load could fail for a missing
  // file, and the case would not show that the directory's mode alone causes the refusal.
  std::filesystem::copy_file(kyttran::pluginDirectory() + "/KYTIPO.so", open.file("KYTIPO.so"));
  struct Case {
    const char* name;
    std::string dir;
    uint32_t rs;
    const char* says;
  } cases[] = {
      {"relative directory", "lib/kyt", EINVAL, "KYT_PLUGIN_DIR must be an absolute path: lib/kyt"},
      {"directory writable by others", open.path().string(), EPERM,
       "which can be written by other users"},
  };
  for (const Case& c : cases) {
    ::setenv("KYT_PLUGIN_DIR", c.dir.c_str(), 1);
    resetArea();
    sppa_.connection_type = KYTT_CONN_TCPIP;
    EXPECT_EQ(connect(), 8u) << c.name;
    EXPECT_EQ(eia_.rc, 15u) << c.name;
    EXPECT_EQ(eia_.rs, c.rs) << c.name;
    // The wording is searched for in all lines, so the case does not depend on which line holds
    // it. The bar between lines keeps a match from running across two of them.
    std::string lines;
    for (const auto& l : eia_.error_lines) lines += std::string(l) + "|";
    EXPECT_NE(lines.find(c.says), std::string::npos) << c.name << ": " << lines;
  }
  ::unsetenv("KYT_PLUGIN_DIR");
}

// The scripted outbound module stands in for the SNA module.
class ScriptedPartner : public LocalConnection {
protected:
  void SetUp() override {
    LocalConnection::SetUp();
    const char* build = std::getenv("KYT_TEST_BUILD_DIR");
    // GTEST_SKIP returns from SetUp at once and the test body is not run, but TearDown still is.
    // It only unsets variables there, which does no harm when they were never set.
    if (build == nullptr) GTEST_SKIP() << "KYT_TEST_BUILD_DIR not set";
    modules_ = std::string(build) + "/tests/scripted-modules";
    ::setenv("KYT_PLUGIN_DIR", modules_.c_str(), 1);
    sppa_.connection_type = KYTT_CONN_SNA;
  }
  // The base class already removes KYT_PLUGIN_DIR, so only the two script variables are cleared
  // here. Left set, they would steer the scripted module in a later test of the same process.
  void TearDown() override {
    LocalConnection::TearDown();
    ::unsetenv("KYT_SCRIPTED_CONNECT");
    ::unsetenv("KYT_SCRIPTED_SEND");
  }
  // The connection type has to be chosen again after resetArea(), or the next connect would not be
  // bound for the scripted module.
  void reset() {
    resetArea();
    sppa_.connection_type = KYTT_CONN_SNA;
  }
  std::string modules_;
};

// The mode reaches the module through an environment variable. ret is the result of the call and
// rc the code in the EI_A; the struct serves the connect and the send tables alike.
struct ConnectCase {
  const char* mode;
  uint32_t ret;
  uint32_t rc;
};

TEST_F(ScriptedPartner, ConnectConfirmDecodeErrors) {
  const ConnectCase cases[] = {
      {"ok", 0, 0},          {"wrong-id", 8, 6}, {"bad-format", 8, 31},
      {"no-systype", 8, 42}, {"no-key", 8, 44},  {"key8", 8, 45},
      {"appl", 8, 46},       {"no-asl", 8, 50},  {"fail 8", 8, 81},
  };
  for (const auto& c : cases) {
    ::setenv("KYT_SCRIPTED_CONNECT", c.mode, 1);
    reset();
    EXPECT_EQ(connect(), c.ret) << c.mode;
    EXPECT_EQ(eia_.rc, c.rc) << c.mode;
    if (c.rc != 0) {
      EXPECT_EQ(eia_.error_type, static_cast<uint32_t>(KYTT_CLASS_KYTTSO)) << c.mode;
    }
    // Every one of them reached the module, so a disconnect ends the connection.
    EXPECT_EQ(disconnect(), 0u) << c.mode;
  }
}

// Compare "fail 8" in the table above: there the outbound service reports in its own name with rc
// 81. With 9 the partner's EI_A passes through untouched, even an error type of 99.
TEST_F(ScriptedPartner, PartnerErrorReportKeepsThePartnersValues) {
  ::setenv("KYT_SCRIPTED_CONNECT", "fail 9", 1);
  EXPECT_EQ(connect(), 9u);
  EXPECT_EQ(eia_.error_type, 99u);
  EXPECT_EQ(eia_.rc, 77u);
  EXPECT_STREQ(eia_.error_lines[0], "Partner reported an error");
}

TEST_F(ScriptedPartner, ReplyEnvelopeDecodeErrors) {
  const ConnectCase cases[] = {
      {"ok", 0, 0},          {"wrong-id", 8, 6}, {"no-asl", 8, 50}, {"no-enckey", 8, 58},
      {"no-authkey", 8, 59}, {"bad-auth", 8, 5}, {"fail 8", 8, 82},
  };
  // One connection serves the whole table. Each bad reply must leave it connected, since otherwise
  // the next send would be refused with rc 2 instead of the code listed.
  ASSERT_EQ(connect(), 0u) << line(1);
  EXPECT_EQ(sppa_.server_sys_type, 'C');
  EXPECT_EQ(sppa_.sp_timeout, 321);
  for (const auto& c : cases) {
    ::setenv("KYT_SCRIPTED_SEND", c.mode, 1);
    EXPECT_EQ(send("(REQUEST)"), c.ret) << c.mode;
    EXPECT_EQ(eia_.rc, c.rc) << c.mode;
  }
}

TEST_F(ScriptedPartner, EachConnectionTypeKeepsItsOwnModule) {
  ASSERT_EQ(connect(), 0u) << line(1);
  EXPECT_EQ(sppa_.server_sys_type, 'C'); // the scripted module answered
  EXPECT_EQ(disconnect(), 0u);

  // A LOCAL connection after it goes through the loop-back module, not the first one loaded.
  ::unsetenv("KYT_PLUGIN_DIR");
  resetArea();
  sppa_.connection_type = KYTT_CONN_LOCAL;
  ASSERT_EQ(connect(), 0u) << line(1);
  EXPECT_EQ(sppa_.server_sys_type, '2');
  EXPECT_EQ(send("(PING)"), 0u);
  EXPECT_EQ(reply_, "(PING)");
  EXPECT_EQ(disconnect(), 0u);

  // KYT_PLUGIN_DIR is no longer set at this point, so the 'C' below shows that the module loaded
  // for this type earlier is used again, and not looked up anew.
  reset();
  ASSERT_EQ(connect(), 0u);
  EXPECT_EQ(sppa_.server_sys_type, 'C');
}

} // namespace
