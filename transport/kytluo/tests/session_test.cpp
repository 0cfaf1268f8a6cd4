// Whole APPC sessions: kyttso, KYTLUO and the CPI-C stand-in to the APPC partner, which hands
// the application data to the inbound service and the scripted server program.
#include "appc_connection.h"

#include <appc_partner/AppcPartner.h>
#include <testkit/EntryFault.h>

TESTKIT_DEFINE_ENTRY_FAULT

namespace {

using kytluo_test::AppcConnection;
using kytluo_test::ProfileOptions;

// The partner belongs to the fixture but is started by each test, once the test has written the
// profile and replies it needs.
class AppcSession : public AppcConnection {
protected:
  void startPartner(testkit::AppcPartnerOptions o = {}) {
    // Replaces whatever the caller put there, so that the partner works with the environment
    // directory of this session.
    o.envDir = envDir_;
    partner_ = std::make_unique<testkit::AppcPartner>(o);
    std::string error;
    // A fatal failure leaves only this helper, not the test that called it; the connect that
    // follows then fails as well.
    ASSERT_TRUE(partner_->start(&error)) << error;
    // Must follow the start, as the port is asked of the running partner.
    writeSideInfo(partner_->port());
  }
  void TearDown() override {
    AppcConnection::TearDown();
    // The client side is torn down first, then the partner it talks to. The pointer is empty if a
    // test never got as far as starting one.
    if (partner_) partner_->stop();
  }
  std::unique_ptr<testkit::AppcPartner> partner_;
};

TEST_F(AppcSession, ConnectRequestsAndDisconnect) {
  ProfileOptions o;
  o.traceLevel = "3";
  o.clientUser = "ALICE";
  o.clientPassword = "Pw4Appc";
  writeProfile(o);
  // Each line pairs a request with its reply, separated by a tab. The last one matches any other
  // request and sends it back, which the large request below relies on.
  writeReplies("(PING)\t(PONG)\n(BIG)\t@size 70000\n*\t@echo\n");
  testkit::AppcPartnerOptions po;
  po.userId = "ALICE";
  po.password = "Pw4Appc";
  startPartner(po);

  ASSERT_EQ(connect(), 0u) << explain();
  EXPECT_EQ(sppa_.server_sys_type, '2');
  EXPECT_EQ(sppa_.asl_correlation[1], testkit::kScriptedKey1);
  EXPECT_EQ(sppa_.asl_correlation[2], testkit::kScriptedKey2);
  // The destination as initialized, blank filled; the password handed over and overwritten.
  EXPECT_STREQ(sppa_.symb_destination, "APPC1   ");
  EXPECT_STREQ(sppa_.partner_tp_name, "KYTPTNR");
  EXPECT_EQ(sppa_.client_password[0], '\0');
  // Compares the whole field of nine bytes, since a zero in the first alone would leave the rest
  // of the password in memory.
  EXPECT_EQ(std::string(sppa_.client_password, sizeof sppa_.client_password), std::string(9, '\0'));
  EXPECT_EQ(partner_->lastUserId(), "ALICE");

  EXPECT_EQ(send("(PING)"), 0u) << explain();
  EXPECT_EQ(reply_, "(PONG)");
  // A reply of three records, into a grown buffer.
  ASSERT_EQ(send("(BIG)"), 0u) << explain();
  EXPECT_EQ(reply_.size(), 70000u);
  // The last ten of 70000 bytes: a piece lost or put in the wrong place between records would
  // shift the digits.
  EXPECT_EQ(reply_.substr(69990), "0123456789");
  // The buffer grows in steps of 4096, so 70000 bytes need at least 18 steps, or 73728 bytes.
  EXPECT_EQ(replySize_ % 4096, 0u);
  EXPECT_GE(replySize_, 70000u);
  // A request of three records.
  std::string large(70000, 'q');
  ASSERT_EQ(send(large), 0u) << explain();
  EXPECT_EQ(reply_, large);
  // The empty status PDU is answered by one.
  EXPECT_EQ(send(""), 0u) << explain();
  EXPECT_EQ(reply_, "");
  EXPECT_EQ(disconnect(), 0u);

  // Read after the disconnect, because the deallocation message looked for below is written only
  // then.
  std::string t = traces();
  EXPECT_NE(t.find("KYTLUO_alc Conv. security type  is  CM_SECURITY_PROGRAM"), std::string::npos);
  EXPECT_NE(t.find("KYTLUO_alc Conversation has been successfully allocated"), std::string::npos);
  EXPECT_NE(t.find("KYTLUO_cms APPC data sent (32000 bytes)"), std::string::npos);
  EXPECT_NE(t.find("KYTLUO_drq Deallocate request successfully sent"), std::string::npos);
  // The password travelled in this session at trace level 3, yet neither the traces nor the side
  // information may contain it.
  EXPECT_EQ(t.find("Pw4Appc"), std::string::npos);
  std::ifstream si(dir_.file(cpic::kSideInfoFileName));
  std::string side((std::istreambuf_iterator<char>(si)), std::istreambuf_iterator<char>());
  EXPECT_EQ(side.find("Pw4Appc"), std::string::npos);

  // A second connection reuses the loaded module.
  resetArea();
  ASSERT_EQ(connect(), 0u) << explain();
  EXPECT_EQ(send("(PING)"), 0u) << explain();
  EXPECT_EQ(reply_, "(PONG)");
  EXPECT_EQ(disconnect(), 0u);
}

TEST_F(AppcSession, WrongPasswordIsARefusedAllocation) {
  ProfileOptions o;
  o.clientUser = "ALICE";
  o.clientPassword = "wrong";
  writeProfile(o);
  testkit::AppcPartnerOptions po;
  po.userId = "ALICE";
  po.password = "Pw4Appc";
  startPartner(po);
  // The module itself reports the refusal, hence 8 and type 4, with the CPI-C return code as the
  // reason code.
  EXPECT_EQ(connect(), 8u);
  EXPECT_EQ(eia_.error_type, 4u) << explain();
  EXPECT_EQ(eia_.rc, 12u);
  EXPECT_EQ(eia_.rs, static_cast<uint32_t>(CM_SECURITY_NOT_VALID));
  EXPECT_STREQ(eia_.error_lines[1], "Allocate APPC conversation failed");
  EXPECT_STREQ(eia_.error_lines[2], "APPC security not valid");
  // The password has to be overwritten after a failed connect too, not just after a successful
  // one.
  EXPECT_EQ(sppa_.client_password[0], '\0');
}

TEST_F(AppcSession, ConnectionsWithoutConversationSecurity) {
  startPartner();
  ASSERT_EQ(connect(), 0u) << explain();
  EXPECT_EQ(send("(HELLO)"), 0u) << explain();
  EXPECT_EQ(reply_, "(HELLO)");
  EXPECT_EQ(disconnect(), 0u);
  resetArea();
  ASSERT_EQ(connect(), 0u) << explain();
  EXPECT_EQ(disconnect(), 0u);
  // Stopped before the count is read, so that both conversations are finished. The second counts
  // although it carried no request.
  partner_->stop();
  EXPECT_EQ(partner_->conversationsServed(), 2u);
}

TEST_F(AppcSession, DataTraceShowsNoSignOnPasswordOfTheReply) {
  ProfileOptions o;
  o.traceLevel = "3";
  writeProfile(o);
  startPartner();
  ASSERT_EQ(connect(), 0u) << explain();
  // The partner echoes the request, so the word passes through the trace in both directions.
  ASSERT_EQ(send("(SIGNON (PASSWORD SECRET99))"), 0u) << explain();
  EXPECT_EQ(reply_, "(SIGNON (PASSWORD SECRET99))");
  EXPECT_EQ(disconnect(), 0u);
  std::string t = traces();
  // Shows that the reply really was traced; without this the absence of the word would also hold
  // for an empty trace.
  EXPECT_NE(t.find("KYTLUO_rap Application Data PDU received"), std::string::npos);
  EXPECT_EQ(t.find("SECRET99"), std::string::npos);
}

TEST_F(AppcSession, ServerProgramFailureComesBackAsErrorReport) {
  writeReplies("(BAD)\t@fail 2\n*\t@echo\n");
  startPartner();
  ASSERT_EQ(connect(), 0u) << explain();
  EXPECT_EQ(send("(BAD)"), 9u);
  // The partner's EI_A: the server program reported first.
  EXPECT_EQ(eia_.error_type, 14u) << explain();
  EXPECT_EQ(eia_.rc, 2u);
  // An error report ends the request but not the conversation, so the next request works without
  // another connect.
  EXPECT_EQ(send("(GOOD)"), 0u) << explain();
  EXPECT_EQ(reply_, "(GOOD)");
}

// A throw inside the module fails the request and keeps the conversation; one inside a CPI-C call
// ends the conversation, as a product-specific error does, and the next connect starts afresh.
TEST_F(AppcSession, AnEntryThatThrowsFailsTheRequest) {
  ProfileOptions o;
  o.authentication = "NONE";
  writeProfile(o);
  startPartner();
  struct Case {
    const char* entry;
    bool keepsConversation;
  } cases[] = {{"KYTLUO", true}, {"cmsend", false}, {"cmrcv", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Every case needs a fresh area, because the one before may have left its conversation ended.
    resetArea();
    ASSERT_EQ(connect(), 0u) << explain();
    {
      // The fault lasts only for this block. It is set after the connect, so that the connect
      // succeeds, and is gone before the next send shows what became of the conversation.
      testkit::ThrowInside fault(c.entry);
      EXPECT_NE(send("(PING)"), 0u);
    }
    EXPECT_NE(eia_.error_type, 0u) << explain();
    if (c.keepsConversation) {
      EXPECT_EQ(std::string(eia_.error_lines[4]), "KYTLUO internal error: fake failure in KYTLUO");
      EXPECT_EQ(send("(PING)"), 0u) << explain();
      EXPECT_EQ(reply_, "(PING)");
    } else {
      // Return code 8 is the answer to a request without a conversation, the same as after an
      // ended one in the fault tests.
      EXPECT_EQ(send("(PING)"), 8u);
      EXPECT_EQ(eia_.rc, 8u) << explain();
    }
    // The result is ignored, since two of the three cases have nothing left to disconnect.
    disconnect();
  }
}

} // namespace
