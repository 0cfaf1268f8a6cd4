// KYTLUO against scripted partners: the send type of each record, the turn after a trailer,
// refused allocations, the partner ending or failing mid-conversation, the return codes of the
// reply decoding and records at and over their limits.
#include "appc_connection.h"
#include "scripted_partner.h"

#include <atomic>
#include <chrono>

namespace {

using kytluo_test::AppcConnection;
using kytluo_test::PartnerSide;
using kytluo_test::ProfileOptions;
using kytluo_test::Record;
using kytluo_test::replyEnvelope;
using kytluo_test::ScriptedPartner;
using kytluo_test::trailer;
using kytluo_test::Wire;

// Sends the server's error report of type and return code with text as its first line.
void sendErrorReport(PartnerSide& p, uint32_t type, uint32_t rc, const char* text) {
  // The text is copied without a length check and must fit error_lines[0] with its terminator. The
  // report is built in host order and then turned to network order in place, so n is taken from
  // the builder before kytthtn runs.
  EI_A e{};
  e.error_type = type;
  e.rc = rc;
  std::strcpy(e.error_lines[0], text);
  uint8_t er[KYTT_ENVELOPE_SIZE];
  std::size_t n = kyttran::buildErrorReport(er, e);
  kytthtn(er);
  p.send(std::string(reinterpret_cast<char*>(er), n));
}

// Runs without authentication, which agrees with the method '0' that the scripted confirmation and
// replies carry.
class AppcFaults : public AppcConnection {
protected:
  void SetUp() override {
    AppcConnection::SetUp();
    ProfileOptions o;
    o.authentication = "NONE";
    writeProfile(o);
  }
  void TearDown() override {
    AppcConnection::TearDown();
    // Joined after the base teardown, since a script may still be reading from the client. The
    // join also releases a partner that withholds its answer, and does nothing if no thread was
    // started.
    partner_.join();
  }
  ScriptedPartner partner_;
};

TEST_F(AppcFaults, EachPieceTravelsWithTheSendTypeOfItsPlace) {
  // The partner's thread fills these through references, so the test may read them only after the
  // join.
  std::vector<Record> connectMsg, requestMsg, endMsg;
  writeSideInfo(partner_.port());
  partner_.run([&](PartnerSide& p) {
    connectMsg = p.readMessage();
    // The confirmation is spelled out instead of calling confirmConnect, because that helper
    // discards the connect message this test wants to inspect.
    PartnerSide& side = p;
    SPPA s{};
    s.sp_timeout = 600;
    s.server_sys_type = '2';
    s.server_security_method = '0';
    uint8_t cc[KYTT_ENVELOPE_SIZE];
    std::size_t n = kyttran::buildConnectConfirm(cc, s);
    kytthtn(cc);
    side.send(std::string(reinterpret_cast<char*>(cc), n));
    side.turn();
    requestMsg = p.readMessage();
    // The reply's trailer with buffer-data, the turn on a record of its own.
    p.send(replyEnvelope(2));
    p.send("ok");
    p.send(trailer(KYTT_TRAILER_CHANGE_DIRECTION));
    // An empty record that only passes the turn: the client must accept the trailer as buffer-data
    // and still find itself in send state afterwards.
    p.send("", CM_SEND_AND_PREPARE_TO_RECEIVE);
    // Two receives are needed for the end: the first yields the termination trailer, the second
    // the deallocation code without data.
    endMsg.push_back(p.receive());
    endMsg.push_back(p.receive());
  });
  ASSERT_EQ(connect(), 0u) << explain();
  ASSERT_EQ(send(std::string(70000, 'x')), 0u) << explain();
  EXPECT_EQ(reply_, "ok");
  EXPECT_EQ(disconnect(), 0u);
  // This join makes the three vectors complete and visible to this thread. TearDown joins again
  // without effect.
  partner_.join();

  ASSERT_EQ(connectMsg.size(), 2u);
  EXPECT_EQ(connectMsg[0].status, CM_NO_STATUS_RECEIVED); // envelope: buffer-data
  EXPECT_EQ(connectMsg[1].data, trailer(KYTT_TRAILER_CHANGE_DIRECTION));
  EXPECT_EQ(connectMsg[1].status, CM_SEND_RECEIVED); // send-and-prepare-to-receive
  // Envelope, data and trailer: 70000 bytes are cut into 32000 + 32000 + 6000, which makes five
  // records in all.
  ASSERT_EQ(requestMsg.size(), 5u);
  EXPECT_EQ(requestMsg[1].data.size(), 32000u);
  EXPECT_EQ(requestMsg[2].data.size(), 32000u);
  EXPECT_EQ(requestMsg[3].data.size(), 6000u);
  // The envelope and the three data records must not pass the turn; only the trailer at index 4
  // does.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(requestMsg[i].status, CM_NO_STATUS_RECEIVED) << i;
  EXPECT_EQ(requestMsg[4].status, CM_SEND_RECEIVED);
  // The termination trailer: send-and-deallocate.
  ASSERT_EQ(endMsg.size(), 2u);
  EXPECT_EQ(endMsg[0].data, trailer(KYTT_TRAILER_TERMINATION));
  EXPECT_EQ(endMsg[1].rc, CM_DEALLOCATED_NORMAL);
}

// The return value tells who reported: 8 goes with an error the module found itself, 9 with an
// answer that stands for the partner's error report, even an empty one.
struct ConnectCase {
  const char* name;
  CM_INT32 answer; // the partner's answer to the attach; -1: none
  int waitSeconds;
  std::function<void(PartnerSide&)> script;
  uint32_t ret;
  uint32_t type; // the error type in the EI_A: 4, or the partner's
  uint32_t rc;
  uint32_t rs;
};

TEST_F(AppcFaults, RefusedAllocationsAndFailedConnects) {
  ConnectCase cases[] = {
      {"partner program not recognized", CM_TPN_NOT_RECOGNIZED, 20, nullptr, 8, 4, 12, 9},
      {"attach never answered: unsuccessful", -1, 1, nullptr, 8, 4, 12, CM_UNSUCCESSFUL},
      {"error report instead of the confirmation", CM_OK, 20,
       [](PartnerSide& p) {
         p.readMessage();
         // The type 13 and return code 9 sent here must reach the EI_A unchanged, while the reason
         // code stays 0.
         sendErrorReport(p, 13, 9, "Profile check failed");
         p.turn();
         p.drain();
       },
       9, 13, 9, 0},
      {"lone trailer: empty error report", CM_OK, 20,
       [](PartnerSide& p) {
         p.readMessage();
         // turn() sends nothing but a change-direction trailer. With no report to copy from, the
         // module fills in type 4 and return code 99.
         p.turn();
         p.drain();
       },
       9, 4, 99, 0},
      {"partner ends instead of confirming", CM_OK, 20,
       [](PartnerSide& p) {
         p.readMessage();
         p.deallocate(CM_DEALLOCATE_SYNC_LEVEL);
       },
       8, 4, 21, 54},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPartner partner;
    writeSideInfo(partner.port(), c.waitSeconds);
    // A null script is fine for the first two cases, because run() returns before calling it
    // unless the answer is CM_OK. The wait applies to both ends, so one second in the unanswered
    // case keeps the test short.
    partner.run(c.script, c.answer, c.waitSeconds);
    resetArea();
    EXPECT_EQ(connect(), c.ret) << explain();
    EXPECT_EQ(eia_.rc, c.rc) << explain();
    EXPECT_EQ(eia_.rs, c.rs) << explain();
    EXPECT_EQ(eia_.error_type, c.type) << explain();
    // The result is not checked, as most of these cases leave no conversation to end.
    disconnect();
    // For the answer -1 this is what lets the partner's thread finish, so it must follow the
    // connect; an earlier join would send a refusal and turn the case into the first one.
    partner.join();
  }
}

TEST_F(AppcFaults, ConnectWithoutAPartnerToReach) {
  // The return code separates the stages: 13 when the side information is missing, 10 when the
  // destination is not in it, 12 when the allocation itself fails.
  struct Case {
    const char* name;
    std::function<void()> prepare;
    uint32_t rc;
    uint32_t rs;
  } cases[] = {
      {"no side information", [] {}, 13, 1},
      {"destination not in the side information",
       [this] { writeSideInfo(partner_.port(), 20, "OTHER"); }, 10, CM_PROGRAM_PARAMETER_CHECK},
      {"nobody listening", [this] { writeSideInfo(1, 20); }, 12, CM_ALLOCATE_FAILURE_RETRY},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed before each case, so that the file of the former one cannot supply a destination.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(dir_.file(cpic::kSideInfoFileName));
    c.prepare();
    resetArea();
    EXPECT_EQ(connect(), 8u);
    EXPECT_EQ(eia_.error_type, 4u) << explain();
    EXPECT_EQ(eia_.rc, c.rc) << explain();
    EXPECT_EQ(eia_.rs, c.rs) << explain();
    disconnect();
  }
}

// Each script starts with the turn in the partner's hands, after the connect was confirmed and the
// request read in full.
struct ReplyCase {
  const char* name;
  std::function<void(PartnerSide&)> reply;
  uint32_t ret;
  uint32_t rc; // the module's RC in the EI_A (error class 4 unless the partner reported)
  uint32_t rs;
  bool ended; // the conversation is gone afterwards
  // Left at 0 by the failing cases, whose reply length is not compared with it.
  std::size_t replyLength = 0;
};

TEST_F(AppcFaults, RepliesAndTheirReturnCodes) {
  std::string limitData(32000, 'd');
  ReplyCase cases[] = {
      {"partner deallocates while the reply is awaited",
       [](PartnerSide& p) { p.deallocate(CM_DEALLOCATE_SYNC_LEVEL); }, 8, 54, 0, true},
      {"partner program error purges and abends",
       [](PartnerSide& p) {
         p.programError();
         p.deallocate(CM_DEALLOCATE_SYNC_LEVEL);
       },
       8, 98, 22, true},
      {"partner abends in the middle of the reply data",
       [](PartnerSide& p) {
         // The envelope announces 100 bytes and only 40 follow, so the abend arrives while the
         // module still waits for data.
         p.send(replyEnvelope(100));
         p.send(std::string(40, 'a'));
         p.deallocate(CM_DEALLOCATE_ABEND);
       },
       8, 23, 50, true},
      {"error report",
       [](PartnerSide& p) {
         sendErrorReport(p, 14, 3, "Server program failed");
         p.turn();
         p.drain();
       },
       9, 3, 0, false},
      {"envelope of another kind",
       [](PartnerSide& p) {
         // A well-formed envelope with no elements. Its ID is known but is not that of a reply,
         // and it comes back as the reason code.
         p.send(Wire().envelope(KYTT_DE_CR_PDU));
         p.turn();
         p.drain();
       },
       8, 25, KYTT_DE_CR_PDU, false},
      {"no envelope at all",
       [](PartnerSide& p) {
         // The ID 0x1234 is reported as the reason code here too, but with return code 55 instead
         // of 25.
         p.send(Wire().envelope(0x1234));
         p.drain();
       },
       8, 55, 0x1234, false},
      {"record shorter than its envelope",
       [](PartnerSide& p) {
         // The header gives a length of 44 (4 for itself, 8 + 12 + 4 * 5 for the elements), while
         // the record carries only 20 bytes.
         p.send(replyEnvelope(2).substr(0, 20));
         p.drain();
       },
       8, 56, 0, false},
      {"content length missing",
       [](PartnerSide& p) {
         Wire w;
         uint8_t asl[8] = {};
         // The correlation is the only element. Without KYTT_DE_NUMBER the module cannot know how
         // much data to expect.
         w.element(KYTT_DE_ASL_CORRELATION, asl, sizeof asl);
         p.send(w.envelope(KYTT_DE_AD_PDU));
         p.drain();
       },
       8, 23, 32, false},
      {"content above 4 MB",
       [](PartnerSide& p) {
         // One byte more than 4 * 1024 * 1024. The announced length alone is enough for the
         // refusal; no data is sent.
         p.send(replyEnvelope(4194305));
         p.drain();
       },
       8, 23, 33, false},
      {"trailer of unknown function",
       [](PartnerSide& p) {
         p.send(replyEnvelope(3));
         p.send("abc");
         // Length and marker bytes are those of a proper trailer and only the function byte is
         // unknown, which separates this case from the two that follow.
         p.send(trailer(0xF3), CM_SEND_AND_PREPARE_TO_RECEIVE);
         p.drain();
       },
       8, 34, 0, false},
      {"trailer record too long",
       [](PartnerSide& p) {
         p.send(replyEnvelope(3));
         p.send("abc");
         // Six bytes instead of five. Unlike a wrong trailer of the right size, this ends the
         // conversation.
         p.send(trailer(KYTT_TRAILER_CHANGE_DIRECTION) + "!", CM_SEND_AND_PREPARE_TO_RECEIVE);
         p.drain();
       },
       8, 23, 51, true},
      {"no trailer after the data",
       [](PartnerSide& p) {
         p.send(replyEnvelope(3));
         p.send("abc");
         // Five bytes like a trailer, but the fourth is 0x00 and not 0xFF. The explicit length is
         // needed because the literal contains zero bytes.
         p.send(std::string("\x00\x05\x81\x00\xF7", 5), CM_SEND_AND_PREPARE_TO_RECEIVE);
         p.drain();
       },
       8, 23, 52, false},
      {"envelope record over 1024 bytes",
       [](PartnerSide& p) {
         std::string env = replyEnvelope(3, 1024);
         // The padded envelope is exactly 1024 bytes, so the extra character makes a record of
         // 1025.
         p.send(env + "x");
         p.drain();
       },
       8, 56, 0, true},
      {"data record over 32000 bytes",
       [](PartnerSide& p) {
         p.send(replyEnvelope(32001));
         // The envelope announces the same 32001 bytes, so only the size of the single record is
         // wrong.
         p.send(std::string(32001, 'd'));
         p.drain();
       },
       8, 23, 56, true},
      {"envelope of 1024 and a data record of 32000: at the limits",
       [limitData](PartnerSide& p) {
         // The elements take 40 bytes, the filler element 4 + 976 and the header 4, which gives
         // 1024. Both limits are inclusive, so this case must succeed.
         std::string env = replyEnvelope(32000, 1024);
         EXPECT_EQ(env.size(), 1024u);
         p.send(env);
         p.send(limitData);
         p.turn();
         p.drain();
       },
       0, 0, 0, false, 32000},
      {"lone trailer: empty reply",
       [](PartnerSide& p) {
         // The expected length 5 is that of the request "(REQ)", which stays in the descriptor
         // when no reply data comes.
         p.turn();
         p.drain();
       },
       0, 0, 0, false, 5},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPartner partner;
    writeSideInfo(partner.port());
    // Capturing the loop variable by reference holds because the partner is joined before the next
    // case begins.
    partner.run([&c](PartnerSide& p) {
      p.confirmConnect();
      // Takes in the request up to its trailer; only then may the partner send.
      p.readMessage();
      c.reply(p);
    });
    resetArea();
    ASSERT_EQ(connect(), 0u) << explain();
    EXPECT_EQ(send("(REQ)"), c.ret) << explain();
    EXPECT_EQ(eia_.rc, c.rc) << explain();
    EXPECT_EQ(eia_.rs, c.rs) << explain();
    // The error report case returns 9 and carries the partner's own type 14, so type 4 is required
    // only for 8.
    if (c.ret == 8) {
      EXPECT_EQ(eia_.error_type, 4u) << explain();
    }
    // A content length or a trailer function is no reason code.
    if (c.rc == 34 || c.rs == 33) {
      EXPECT_EQ(eia_.ec, 0u) << explain();
    }
    // An empty reply leaves the request in the descriptor.
    EXPECT_EQ(reply_.size(), c.ret == 0 ? c.replyLength : reply_.size());
    // After an ended conversation a further send must fail with return code 8 instead of reaching
    // the partner. The other cases do not try a second request.
    if (c.ended) {
      EXPECT_EQ(send("(AGAIN)"), 8u);
      EXPECT_EQ(eia_.error_type, 4u) << explain();
      EXPECT_EQ(eia_.rc, 8u) << explain();
    }
    disconnect();
    partner.join();
  }
}

TEST_F(AppcFaults, SilentPartnerEndsTheWaitAsUnsuccessful) {
  // The client waits one second while the partner's side is given 20, so it is the client's wait
  // that runs out.
  writeSideInfo(partner_.port(), 1);
  std::atomic<bool> done{false};
  partner_.run(
      [&done](PartnerSide& p) {
        p.confirmConnect();
        p.readMessage();
        // Holds the turn and says nothing until the client has given up.
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      },
      CM_OK, 20);
  ASSERT_EQ(connect(), 0u) << explain();
  EXPECT_EQ(send("(REQ)"), 8u);
  EXPECT_EQ(eia_.rc, 50u) << explain();
  EXPECT_EQ(eia_.rs, static_cast<uint32_t>(CM_UNSUCCESSFUL)) << explain();
  EXPECT_EQ(eia_.ec, 0u);
  EXPECT_EQ(send("(AGAIN)"), 8u);
  EXPECT_EQ(eia_.rc, 8u) << explain();
  // Set only after the second send, so that the partner stays silent through both. It must come
  // before the join, which would otherwise wait for the loop in the script.
  done = true;
  partner_.join();
}

} // namespace
