// A whole local connection in one process: kyttso, KYTLBO, kyttsi and the scripted server
// program, with the security variants, reply growth, the server program's errors and the
// transport trace file.
#include "local_connection.h"

#include <kyttran/security.h>
#include <kyttran/trace.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using kyttran_test::LocalConnection;
using kyttran_test::ProfileOptions;

TEST_F(LocalConnection, ConnectRequestsAndDisconnect) {
  writeReplies("(PING)\t(PONG)\n*\t@echo\n");
  ASSERT_EQ(connect(), 0u) << line(0) << " / " << line(1) << " / " << line(4);
  // What the caller may rely on after a connect: the server's values.
  EXPECT_EQ(sppa_.server_sys_type, '2');
  EXPECT_EQ(sppa_.sp_timeout, 600);
  EXPECT_EQ(sppa_.asl_correlation[0], 8);
  EXPECT_EQ(sppa_.asl_correlation[1], testkit::kScriptedKey1);
  EXPECT_EQ(sppa_.asl_correlation[2], testkit::kScriptedKey2);
  ASSERT_NE(sppa_.msg_proc_table, nullptr);
  EXPECT_STREQ(sppa_.msg_proc_table, "VOVIVIDU.QXB");

  EXPECT_EQ(send("(PING)"), 0u) << line(1);
  EXPECT_EQ(reply_, "(PONG)");
  EXPECT_EQ(send("(LIST (FUNCTIONS))"), 0u);
  EXPECT_EQ(reply_, "(LIST (FUNCTIONS))");
  EXPECT_EQ(disconnect(), 0u);

  // A second connection works and reuses the loaded module.
  resetArea();
  ASSERT_EQ(connect(), 0u) << line(1);
  EXPECT_EQ(send("(PING)"), 0u);
  EXPECT_EQ(reply_, "(PONG)");
  EXPECT_EQ(disconnect(), 0u);
}

TEST_F(LocalConnection, ReplyLargerThanTheRequestBufferGrowsIt) {
  writeReplies("(BIG)\t@size 5000\n(EXACT)\t@size 1024\n");
  ASSERT_EQ(connect(), 0u) << line(1);
  ASSERT_EQ(send("(BIG)"), 0u) << line(1);
  EXPECT_EQ(reply_.size(), 5000u);
  EXPECT_EQ(reply_.substr(0, 12), "012345678901");
  EXPECT_TRUE(replyBufferMoved_);
  EXPECT_GT(replySize_, 5000u);
  EXPECT_EQ(replySize_ % 1024, 0u);
  // A reply of exactly the buffer's size still needs a larger buffer.
  ASSERT_EQ(send("(EXACT)"), 0u);
  EXPECT_EQ(reply_.size(), 1024u);
  EXPECT_EQ(replySize_, 2048u);
}

TEST_F(LocalConnection, EmptyRequestIsConfirmedWithoutReachingTheServer) {
  writeReplies("@disconnect\t@echo\n"); // any request would fail: no entry
  ASSERT_EQ(connect(), 0u);
  uint32_t index = sppa_.ad_security_index;
  EXPECT_EQ(send(""), 0u) << line(1);
  EXPECT_EQ(reply_, "");
  EXPECT_EQ(sppa_.ad_security_index, index);
}

struct SecurityCase {
  const char* name;
  const char* clientEncryption;
  const char* clientAuthentication;
  const char* serverEncryption;
  const char* serverAuthentication;
  uint32_t connectRet;
  uint32_t sendRet;
  uint32_t sendRc;  // the outbound service's RC after the request
  uint32_t innerRc; // what the first reporting layer left in the EI_A
  char securityMethod;
};

class SecurityVariants : public LocalConnection,
                         public ::testing::WithParamInterface<SecurityCase> {};

TEST_P(SecurityVariants, NegotiatedSecurityCarriesTheRequest) {
  const SecurityCase& c = GetParam();
  ProfileOptions o;
  o.clientEncryption = c.clientEncryption;
  o.clientAuthentication = c.clientAuthentication;
  o.serverEncryption = c.serverEncryption;
  o.serverAuthentication = c.serverAuthentication;
  writeProfile(o);
  writeReplies("(SECRET)\t(ANSWER)\n");
  ASSERT_EQ(connect(), c.connectRet) << line(0) << " / " << line(1) << " / " << line(2);
  if (c.connectRet != 0) return;
  EXPECT_EQ(sppa_.security_method, c.securityMethod);
  EXPECT_EQ(send("(SECRET)"), c.sendRet) << line(0) << " / " << line(1) << " / " << line(2);
  EXPECT_EQ(eia_.rc, c.innerRc);
  if (c.sendRet == 0) {
    EXPECT_EQ(reply_, "(ANSWER)");
    // A second request keeps both sides' security indexes in step.
    EXPECT_EQ(send("(SECRET)"), 0u) << line(1);
    EXPECT_EQ(reply_, "(ANSWER)");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Loopback, SecurityVariants,
    ::testing::Values(
        SecurityCase{"Authentication", "NONE", "QTX", "NONE", "QTX", 0, 0, 0, 0, '1'},
        SecurityCase{"EncryptionAndAuthentication", "QTX", "QTX", "QTX", "QTX", 0, 0, 0, 0, '1'},
        // Encryption alone raises the authentication on both sides.
        SecurityCase{"EncryptionRaisesAuthentication", "QTX", "NONE", "QTX", "NONE", 0, 0, 0, 0,
                     '1'},
        // No security on either side: the request carries no authentication value, and
        // that is accepted.
        SecurityCase{"NoSecurity", "NONE", "NONE", "NONE", "NONE", 0, 0, 0, 0, '0'},
        // The server wants encrypted text and gets plain text.
        SecurityCase{"PlainTextRefused", "NONE", "QTX", "QTX", "QTX", 0, 9, 92, 3, '1'},
        SecurityCase{"EncryptedTextRefused", "QTX", "QTX", "NONE", "QTX", 0, 9, 92, 3, '1'},
        // The server requires an authentication value that the client does not send.
        SecurityCase{"AuthenticationMissing", "NONE", "NONE", "NONE", "QTX", 0, 9, 92, 59, '0'},
        // Application defined security is refused on the client before anything is sent.
        SecurityCase{"ApplicationDefinedOnClient", "APPL", "NONE", "NONE", "QTX", 8, 0, 0, 0, '2'},
        // ... and by the server at the connect indication.
        SecurityCase{"ApplicationDefinedOnServer", "NONE", "QTX", "APPL", "QTX", 9, 0, 0, 0, '1'}),
    [](const ::testing::TestParamInfo<SecurityCase>& info) { return info.param.name; });

TEST_F(LocalConnection, ApplicationDefinedOnServerReportsTheInboundService) {
  ProfileOptions o;
  o.serverEncryption = "APPL";
  writeProfile(o);
  EXPECT_EQ(connect(), 9u);
  EXPECT_EQ(eia_.error_type, static_cast<uint32_t>(KYTT_CLASS_KYTTSI));
  EXPECT_EQ(eia_.rc, 8u);
  EXPECT_STREQ(eia_.error_lines[1], "Application defined security method is not supported");
}

TEST_F(LocalConnection, SpoiledReplyFailsTheClientsAuthentication) {
  writeReplies("(X)\t@spoil (Y)\n");
  ASSERT_EQ(connect(), 0u);
  EXPECT_EQ(send("(X)"), 8u);
  EXPECT_EQ(eia_.error_type, static_cast<uint32_t>(KYTT_CLASS_KYTTSO));
  EXPECT_EQ(eia_.rc, 5u);
  EXPECT_EQ(eia_.rs, static_cast<uint32_t>(KYTT_AMT_MISMATCH));
  EXPECT_STREQ(eia_.error_lines[1], "Application data authentication failed");
}

struct ServerFailureCase {
  const char* name;
  const char* program;
  const char* replies;
  uint32_t connectRet; // inbound return code + 1
  uint32_t errorType;
  uint32_t rc;
  uint32_t rs;
};

class ServerProgramFailures : public LocalConnection,
                              public ::testing::WithParamInterface<ServerFailureCase> {};

TEST_P(ServerProgramFailures, ConnectReportsTheFirstLayer) {
  const ServerFailureCase& c = GetParam();
  ProfileOptions o;
  o.program = c.program;
  writeProfile(o);
  writeReplies(c.replies);
  EXPECT_EQ(connect(), c.connectRet);
  EXPECT_EQ(eia_.error_type, c.errorType) << line(0);
  EXPECT_EQ(eia_.rc, c.rc) << line(1);
  EXPECT_EQ(eia_.rs, c.rs) << line(2);
  EXPECT_NE(line(0), "");
  // The module was called: the clean-up disconnect releases the connection (its own result
  // may report that no server program is there to tell).
  disconnect();
  ProfileOptions good;
  writeProfile(good);
  writeReplies("*\t@echo\n");
  resetArea();
  EXPECT_EQ(connect(), 0u) << line(1);
}

INSTANTIATE_TEST_SUITE_P(
    Loopback, ServerProgramFailures,
    ::testing::Values(ServerFailureCase{"MissingProgram", "nosuchprogram", "", 9, KYTT_CLASS_KYTTSI,
                                        15, 2},
                      ServerFailureCase{"MissingEntry", testkit::kScriptedNoEntryProgram, "", 9,
                                        KYTT_CLASS_KYTTSI, 15, 38},
                      ServerFailureCase{"ProgramRefusesConnect", testkit::kScriptedProgram,
                                        "@connect\t@fail 6\n", 7, KYTT_CLASS_KYTASI, 6, 0}),
    [](const ::testing::TestParamInfo<ServerFailureCase>& info) { return info.param.name; });

TEST_F(LocalConnection, MissingEntryIsExplained) {
  ProfileOptions o;
  o.program = testkit::kScriptedNoEntryProgram;
  writeProfile(o);
  EXPECT_EQ(connect(), 9u);
  EXPECT_STREQ(eia_.error_lines[0], "Error reported by QTX ZIR program KYTTSI:");
  EXPECT_STREQ(eia_.error_lines[1], "Load server application program failed");
  EXPECT_STREQ(eia_.error_lines[2], "NT : Function not implemented");
}

TEST_F(LocalConnection, ServerProgramFailingARequestKeepsItsErrorType) {
  writeReplies("(BAD)\t@fail 2\n*\t@echo\n");
  ASSERT_EQ(connect(), 0u);
  // The program's 2 is passed up by kyttsi and arrives from KYTLBO as 3.
  EXPECT_EQ(send("(BAD)"), 3u);
  EXPECT_EQ(eia_.error_type, static_cast<uint32_t>(KYTT_CLASS_KYTASI));
  EXPECT_EQ(eia_.rc, 2u);
  EXPECT_STREQ(eia_.error_lines[1], "Exceptional condition detected");
  // The connection stays usable.
  EXPECT_EQ(send("(GOOD)"), 0u);
  EXPECT_EQ(reply_, "(GOOD)");
}

TEST_F(LocalConnection, UserListAdmitsOnlyItsUsers) {
  ProfileOptions o;
  o.userList = "ALICE BOB";
  o.clientUser = "CAROL";
  o.clientPassword = "SECRET1";
  writeProfile(o);
  EXPECT_EQ(connect(), 9u);
  EXPECT_EQ(eia_.error_type, static_cast<uint32_t>(KYTT_CLASS_KYTTSI));
  EXPECT_EQ(eia_.rc, 20u);
  EXPECT_STREQ(eia_.error_lines[4], "Client user CAROL is not authorized to access SERVER1");
  disconnect();

  o.clientUser = "BOB";
  writeProfile(o);
  resetArea();
  EXPECT_EQ(connect(), 0u) << line(1);
}

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(LocalConnection, TraceFileOfASessionMasksPasswords) {
  ProfileOptions o;
  o.traceLevel = "3";
  o.clientUser = "OPER1";
  o.clientPassword = "TOPSECR";
  writeProfile(o);
  ASSERT_EQ(connect(), 0u) << line(1);
  EXPECT_EQ(send("(SIGNON OPER1 PASSW0RD)"), 0u);
  EXPECT_EQ(reply_, "(SIGNON OPER1 PASSW0RD)");
  EXPECT_EQ(disconnect(), 0u);

  std::filesystem::path trace = dir_.path() / "SERVER1.000";
  ASSERT_TRUE(std::filesystem::exists(trace));
  std::string text = readAll(trace);
  EXPECT_NE(text.find("Zanto Family Client process start"), std::string::npos);
  EXPECT_NE(text.find("Passing a connect indication to kyttsi"), std::string::npos);
  EXPECT_NE(text.find("Deliver indication received"), std::string::npos);
  EXPECT_NE(text.find("Elapsed time is"), std::string::npos);
  EXPECT_EQ(text.find("TOPSECR"), std::string::npos);
  EXPECT_EQ(text.find("PASSW0RD"), std::string::npos);
  EXPECT_EQ(text.find("PASSW"), std::string::npos);
  EXPECT_NE(text.find("(SIGNON ****"), std::string::npos);
  // The connect request's dump shows stars for the scrambled password.
  std::size_t begin = text.find("KYTTSO_gcr PDU segment data begin");
  std::size_t end = text.find("KYTTSO_gcr PDU segment data end");
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  EXPECT_NE(text.substr(begin, end - begin).find("2A2A2A2A"), std::string::npos);
}

// One connection per process, one primitive at a time: of two connects from two threads, one
// connects and the other is refused for the state the first left.
TEST_F(LocalConnection, SecondConnectFromAnotherThreadIsRefused) {
  SPPA areas[2] = {sppa_, sppa_};
  EI_A eias[2] = {};
  uint32_t rets[2] = {77, 77};
  std::thread threads[2];
  for (int i = 0; i < 2; ++i) {
    threads[i] = std::thread([&, i] {
      areas[i].primitive = KYTT_CONNECT_REQUEST;
      rets[i] = kyttso(&areas[i], nullptr, &eias[i], nullptr);
    });
  }
  for (std::thread& t : threads) t.join();
  ASSERT_EQ((rets[0] == 0) + (rets[1] == 0), 1) << rets[0] << " " << rets[1];
  int winner = rets[0] == 0 ? 0 : 1;
  int loser = 1 - winner;
  EXPECT_EQ(rets[loser], 8u);
  EXPECT_EQ(eias[loser].error_type, 3u);
  EXPECT_EQ(eias[loser].rc, 2u);
  EXPECT_STREQ(eias[loser].error_lines[1], "Service primitive invalid in the current state");
  areas[winner].primitive = KYTT_DISCONNECT_REQUEST;
  EXPECT_EQ(kyttso(&areas[winner], nullptr, nullptr, nullptr), 0u);
}

} // namespace
