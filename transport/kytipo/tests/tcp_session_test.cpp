// Whole sessions over TCP on 127.0.0.1: kyttso and KYTIPO on one side, the TCP host peer with
// the inbound service and the scripted server program on the other.
#include "tcp_connection.h"

#include <tcp_host_peer/TcpHostPeer.h>
#include <testkit/EntryFault.h>

#include <kyttran/errors.h>

#include <filesystem>
#include <fstream>
#include <sstream>

TESTKIT_DEFINE_ENTRY_FAULT

namespace {

using kytipo_test::sizedText;
using kytipo_test::TcpConnection;
using kytipo_test::TcpProfile;

constexpr uint32_t kFourMB = 4u * 1024u * 1024u;

class TcpSession : public TcpConnection {
protected:
  void SetUp() override {
    TcpConnection::SetUp();
    testkit::TcpHostPeerOptions o;
    o.envDir = envDir_;
    peer_ = std::make_unique<testkit::TcpHostPeer>(o);
    std::string error;
    ASSERT_TRUE(peer_->start(&error)) << error;
    profile_.port = peer_->port();
    writeProfile(profile_);
  }
  void TearDown() override {
    TcpConnection::TearDown();
    peer_->stop();
  }

  TcpProfile profile_;
  std::unique_ptr<testkit::TcpHostPeer> peer_;
};

TEST_F(TcpSession, ConnectRequestsEmptyRequestAndDisconnect) {
  writeReplies("(PING)\t(PONG)\n*\t@echo\n");
  ASSERT_EQ(connect(), 0u) << lines();
  EXPECT_EQ(sppa_.server_sys_type, '2');
  EXPECT_EQ(sppa_.sp_timeout, 600);
  EXPECT_EQ(sppa_.asl_correlation[0], 8);
  EXPECT_EQ(sppa_.asl_correlation[1], testkit::kScriptedKey1);
  EXPECT_EQ(sppa_.asl_correlation[2], testkit::kScriptedKey2);

  EXPECT_EQ(send("(PING)"), 0u) << lines();
  EXPECT_EQ(reply_, "(PONG)");
  EXPECT_EQ(send("(LIST (FUNCTIONS))"), 0u) << lines();
  EXPECT_EQ(reply_, "(LIST (FUNCTIONS))");
  // An empty buffer travels as the empty status PDU and is answered by one.
  uint32_t index = sppa_.ad_security_index;
  EXPECT_EQ(send(""), 0u) << lines();
  EXPECT_EQ(reply_, "");
  EXPECT_EQ(sppa_.ad_security_index, index);
  EXPECT_EQ(send("(PING)"), 0u) << lines();
  EXPECT_EQ(reply_, "(PONG)");
  EXPECT_EQ(disconnect(), 0u);

  // A second connection of the process reuses the loaded module.
  resetArea();
  ASSERT_EQ(connect(), 0u) << lines();
  EXPECT_EQ(send("(PING)"), 0u) << lines();
  EXPECT_EQ(reply_, "(PONG)");
  EXPECT_EQ(disconnect(), 0u);
}

struct ReplyCase {
  const char* name;
  uint32_t replyLength;
  uint32_t bufferSize;   // the caller's DBD
  uint32_t expectedSize; // data_size afterwards
  bool moved;
};

// Sizes at and just over the piece size, the growth step and the 4 MB limit.
const ReplyCase kReplyCases[] = {
    {"fits exactly in the caller's buffer", 4096, 4096, 4096, false},
    {"one byte over the buffer grows it by the step", 4097, 4096, 8192, true},
    {"5000 bytes in 4096 take a buffer of 8192", 5000, 4096, 8192, true},
    {"exactly one piece", 28672, 1024, 28672, true},
    {"one byte over a piece", 28673, 1024, 28672 + 4096, true},
    {"exactly 4 MB", kFourMB, 1024, kFourMB, true},
};

TEST_F(TcpSession, RepliesAtPieceBufferAndSizeBoundaries) {
  std::string table;
  for (const ReplyCase& c : kReplyCases) {
    table += "(SIZE " + std::to_string(c.replyLength) + ")\t@size " +
             std::to_string(c.replyLength) + "\n";
  }
  writeReplies(table);
  ASSERT_EQ(connect(), 0u) << lines();
  for (const ReplyCase& c : kReplyCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(send("(SIZE " + std::to_string(c.replyLength) + ")", c.bufferSize), 0u) << lines();
    ASSERT_EQ(reply_.size(), c.replyLength);
    EXPECT_TRUE(reply_ == sizedText(c.replyLength));
    EXPECT_EQ(replySize_, c.expectedSize);
    // A new buffer may reuse the old address, so only a kept buffer is checked by address.
    if (!c.moved) {
      EXPECT_FALSE(replyBufferMoved_);
    }
  }
}

TEST_F(TcpSession, ReplyOneByteOverFourMegabytesIsRefused) {
  writeReplies("(HUGE)\t@size 4194305\n");
  ASSERT_EQ(connect(), 0u) << lines();
  EXPECT_EQ(send("(HUGE)"), 8u);
  EXPECT_EQ(eia_.error_type, 5u);
  EXPECT_EQ(eia_.rc, 23u);
  EXPECT_EQ(eia_.rs, 33u);
  // The length is no code: nothing is left for a fourth line to explain.
  EXPECT_EQ(eia_.ec, 0u);
  EXPECT_EQ(line(1), "Receive Application Data PDU failed");
  EXPECT_EQ(line(2), "Content length must not exceed 4 MB");
  EXPECT_EQ(line(3), "");
  EXPECT_EQ(disconnect(), 0u);
}

TEST_F(TcpSession, LargeRequestsTravelWhole) {
  ASSERT_EQ(connect(), 0u) << lines();
  // 40000 bytes go out in two pieces; 4 MB in many.
  for (uint32_t n : {40000u, 28672u, kFourMB}) {
    std::string request = "(" + sizedText(n - 2) + ")";
    ASSERT_EQ(send(request), 0u) << n << ": " << lines();
    EXPECT_TRUE(reply_ == request) << n;
  }
}

TEST_F(TcpSession, ServerProgramFailureArrivesAsTheErrorReport) {
  writeReplies("(BAD)\t@fail 5\n*\t@echo\n");
  ASSERT_EQ(connect(), 0u) << lines();
  EXPECT_EQ(send("(BAD)"), 9u);
  // The server program reported first; its values travel in the ER-PDU.
  EXPECT_EQ(eia_.error_type, 14u);
  EXPECT_EQ(eia_.rc, 5u);
  EXPECT_NE(line(4).find("Scripted server program"), std::string::npos) << lines();
  // The connection survives a reported error.
  EXPECT_EQ(send("(AGAIN)"), 0u) << lines();
  EXPECT_EQ(reply_, "(AGAIN)");
}

TEST_F(TcpSession, RefusedConnectIndicationIsReportedByThePartner) {
  writeReplies("@connect\t@fail 6\n");
  EXPECT_EQ(connect(), 9u);
  EXPECT_EQ(eia_.error_type, 14u);
  EXPECT_EQ(eia_.rc, 6u);
  // The socket was closed at once: a disconnect has nothing left to send.
  EXPECT_EQ(disconnect(), 0u);
}

TEST_F(TcpSession, DataTraceShowsNoSignOnPassword) {
  profile_.traceLevel = "3";
  writeProfile(profile_);
  ASSERT_EQ(connect(), 0u) << lines();
  ASSERT_EQ(send("(SIGNON (PASSWORD SECRET99))"), 0u) << lines();
  EXPECT_EQ(reply_, "(SIGNON (PASSWORD SECRET99))");
  EXPECT_EQ(disconnect(), 0u);
  std::string trace;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    if (entry.path().filename().string().rfind("SERVER1.", 0) != 0) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    trace += text.str();
  }
  ASSERT_FALSE(trace.empty());
  EXPECT_NE(trace.find("KYTIPO_rap Application Data PDU received"), std::string::npos);
  EXPECT_NE(trace.find("KYTIPO_drq Deallocate request successfully sent"), std::string::npos);
  EXPECT_EQ(trace.find("SECRET99"), std::string::npos);
}

TEST_F(TcpSession, AModuleThatThrowsFailsTheRequestAndKeepsTheConnection) {
  // Without authentication a request lost on the way does not put the security index out of step.
  profile_.authentication = "NONE";
  writeProfile(profile_);
  ASSERT_EQ(connect(), 0u) << lines();
  {
    testkit::ThrowInside fault("KYTIPO");
    EXPECT_EQ(send("(PING)"), 8u);
  }
  EXPECT_EQ(eia_.error_type, 3u) << lines();
  EXPECT_EQ(eia_.rc, 87u);
  EXPECT_EQ(line(4), "KYTIPO internal error: " + testkit::fakeFailureText("KYTIPO"));
  EXPECT_EQ(send("(PING)"), 0u) << lines();
  EXPECT_EQ(reply_, "(PING)");
}

} // namespace
