// The communication object over a fake transport: numbering, parameters, the request
// bookkeeping, errors stored by workers and raised once on the caller's thread, the transfer
// failure state, the transport area and the buffers a request is sent in.
#include <kytconn/KytAPIClientComm.h>

#include <testkit/CommFixture.h>

#include <kytcore/KytAPIParser.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace kytconn_test;

namespace {

// The identifiers given to the objects under test as their notifiers. The tests compare them with
// what the mailbox received, so a wrong, missing or extra announcement changes the compared text.
const char* const connectedId = "KytAPIServer::connected";
const char* const disconnectedId = "KytAPIServer::disconnected";
const char* const replyId = "KytAPIUser::reply";

// The tests share one pattern: setRequest records a request and gives its ID, setThread runs a
// service on a worker, executed or connected with 1 waits for that worker and raises what it
// stored, and reply takes the result. An error therefore shows up at the collecting call, not at
// setThread.
class ClientComm : public ::testing::Test {
protected:
  void SetUp() override {
    // Announcements posted by workers land in the mailbox instead of reaching observers, so a test
    // can read them afterwards on its own thread.
    KytAPIExecuteNotifier::setNotifyFn(&Mailbox::post);
    // The mailbox is one shared instance. Events left by an earlier test would otherwise appear in
    // the exact comparisons of this one.
    Mailbox::instance().drain();
  }

  // setThread only starts the worker; connected(1) waits for it. The ASSERT leaves this helper
  // alone, not the calling test, so a test goes on after a failed connect.
  void connect(KytAPIClientComm& c) {
    c.setThread(KytAPIClientComm::connect_service, 0);
    ASSERT_EQ(c.connected(1), 1);
  }
  // Sends one request and collects its reply as a host object does.
  KytAPITree roundTrip(KytAPIClientComm& c, const KytAPITree& request) {
    // The 0 says that no earlier record is replaced. The ID needs a variable of its own because
    // reply sets it back to 0.
    unsigned long id = c.setRequest(request, 0, {}, nullptr);
    c.setThread(KytAPIClientComm::execute_service, id);
    EXPECT_EQ(c.executed(id), 1);
    return c.reply(id);
  }

  // As a member of the fixture the fake outlives the local objects of a test body, so the
  // disconnect a communication object makes in its destructor still reaches it. That call runs the
  // script too, hence scripts have to cope with it.
  FakeTransport fake;
};

// Each name is followed by ";", in order of arrival: two events give "a;b;" and none gives the
// empty text.
std::string namesOf(const std::vector<Mailbox::Event>& events) {
  std::string out;
  for (const auto& e : events) out += std::string(e.identifier) + ";";
  return out;
}

} // namespace

TEST_F(ClientComm, InstanceNumbersSkipLiveOnesAndWrapToOne) {
  // The counter is shared by all instances, so it is set here to make the numbers independent of
  // the objects created by other tests.
  KytAPIClientComm::iCount0 = 0;
  auto first = std::make_unique<KytAPIClientComm>();
  EXPECT_EQ(first->asString().std(), "KytAPIClientComm_1");
  KytAPIClientComm second;
  EXPECT_EQ(second.asString().std(), "KytAPIClientComm_2");
  first.reset();
  KytAPIClientComm::iCount0 = 0; // 1 is free again, 2 is still in use
  KytAPIClientComm again;
  EXPECT_EQ(again.asString().std(), "KytAPIClientComm_1");
  // The counter stands at 1 after the previous object; 2 is still held by second, so the next free
  // number is 3.
  KytAPIClientComm third;
  EXPECT_EQ(third.asString().std(), "KytAPIClientComm_3");
  // The step past the largest value wraps round, and 0 is not given out as a number. 1, 2 and 3
  // belong to live objects, which leaves 4.
  KytAPIClientComm::iCount0 = UINT32_MAX;
  KytAPIClientComm wrapped; // after the largest number 1 and 2 and 3 are taken
  EXPECT_EQ(wrapped.asString().std(), "KytAPIClientComm_4");
}

TEST_F(ClientComm, RequestIdsStartAtOneAndSkipRecordedIdsAfterTheWrap) {
  ProbeComm c;
  EXPECT_EQ(c.setRequest(requestTree({"A"}), 0, {}, nullptr), 1u);
  EXPECT_EQ(c.setRequest(requestTree({"B"}), 0, {}, nullptr), 2u);
  // One below the largest value, so the next request still gets the largest ID and the one after
  // it has to wrap.
  c.setRequestCounter(UINT32_MAX - 1);
  EXPECT_EQ(c.setRequest(requestTree({"C"}), 0, {}, nullptr), UINT32_MAX);
  // After the wrap 1 and 2 are still recorded for A and B, so D gets 3.
  EXPECT_EQ(c.setRequest(requestTree({"D"}), 0, {}, nullptr), 3u);
  // Proves that the request was stored under the ID that was returned, not only that the number is
  // right.
  EXPECT_EQ(firstItem(c.request(3)), "D");
}

TEST_F(ClientComm, SetRequestReplacesThePreviousRecordAndNeverReusesItsId) {
  ProbeComm c;
  c.setRequestCounter(4);
  unsigned long five = c.setRequest(requestTree({"FIVE"}), 0, {}, nullptr);
  ASSERT_EQ(five, 5u);
  c.setRequestCounter(4); // the counter would give 5 again: it is still recorded
  // The new ID is chosen while record 5 still exists, so the counter passes over 5 to 6; only then
  // does record 5 go. A caller holding the old ID can therefore not meet the new request by
  // accident.
  unsigned long next = c.setRequest(requestTree({"SIX"}), five, {}, nullptr);
  EXPECT_EQ(next, 6u);
  EXPECT_EQ(raisedId([&] { c.request(5); }), KytAPICommError::TryRepCountErr);
  // Naming a previous record that does not exist raises the exception of the collection, not a
  // communication error.
  EXPECT_THROW(c.setRequest(requestTree({"X"}), 99, {}, nullptr), HNotContainsKeyException);
}

TEST_F(ClientComm, ParametersRefuseChangesWhileConnected) {
  KytAPIClientComm c;
  EXPECT_EQ(c.dataBaseZIR().std(), "kyttdts.prf");
  c.setNodeName("NODE1").setApplicationName("APPL1").setConvSecUserId("U").setConvSecPassword("P");
  // The server type is known only from a connection, so asking before one is an error and not a
  // default value.
  EXPECT_EQ(raisedId([&] { c.type(); }), KytAPICommError::NotConnected);
  connect(c);
  // The error column holds what raisedId returns, 0 meaning that nothing was raised. The batch
  // flag has an error of its own, and force detach is the one setting here that may change during
  // a connection.
  struct Case {
    const char* name;
    std::function<void()> call;
    unsigned long error;
  } cases[] = {
      {"node", [&] { c.setNodeName("OTHER"); }, KytAPICommError::TryIDConnected},
      {"application", [&] { c.setApplicationName("OTHER"); }, KytAPICommError::TryIDConnected},
      {"user", [&] { c.setConvSecUserId("OTHER"); }, KytAPICommError::TryIDConnected},
      {"password", [&] { c.setConvSecPassword("OTHER"); }, KytAPICommError::TryIDConnected},
      {"profile", [&] { c.setDataBaseZIR("OTHER"); }, KytAPICommError::TryIDConnected},
      {"batch", [&] { c.setConnectionForBatch(1); }, KytAPICommError::TryBatchConnected},
      {"force detach", [&] { c.setForceDetach(1); }, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(raisedId(k.call), k.error) << k.name;
  // A refused setter must leave the old value in place; raising the error after the assignment
  // would fail here.
  EXPECT_EQ(c.nodeName().std(), "NODE1");
  EXPECT_EQ(c.connectionForBatch(), 0);
  EXPECT_EQ(c.forceDetach(), 1);
}

TEST_F(ClientComm, ConnectReportsWhatTheTransportReturnedAndAnnounces) {
  TestHost server("Server_1");
  KytAPIRequestReply::NotifiersList ids;
  ids.add(connectedId);
  // The script also sees the disconnect made when the object is destroyed; it lets that one
  // succeed and leaves its area alone.
  fake.script = [](SPPA* sppa, DBD*, EI_A*) -> uint32_t {
    if (sppa->primitive != KYTT_CONNECT_REQUEST) return 0;
    sppa->server_sys_type = 'A';
    sppa->sp_timeout = 300;
    // The area keeps only the pointer, so the text has to outlive the script call; static storage
    // provides that.
    static char table[] = "VOVIVIDU.QXB";
    sppa->msg_proc_table = table;
    sppa->asl_correlation[1] = 0x21;
    sppa->asl_correlation[2] = 0x43;
    return 0;
  };
  ProbeComm c;
  c.setConnectNotifiers(ids, &server);
  // With 0 the call reports the present state without waiting, here before any connect was
  // started.
  EXPECT_EQ(c.connected(0), 0);
  connect(c);
  EXPECT_EQ(c.type(), 'A');
  EXPECT_EQ(c.timeout(), 300);
  EXPECT_EQ(c.tableName().std(), "VOVIVIDU.QXB");
  EXPECT_EQ(c.iKey1, 0x21);
  EXPECT_EQ(c.iKey2, 0x43);
  EXPECT_EQ(namesOf(Mailbox::instance().drain()), std::string(connectedId) + ";");
  // The area was cleared before the call, so no transport trace was open and the level was 0.
  ASSERT_EQ(fake.calls.size(), 1u);
  EXPECT_EQ(fake.calls[0].sppa.trace_level, 0);
  // A connect carries no data buffer; the scripts of other tests rely on this to tell it from a
  // send.
  EXPECT_FALSE(fake.calls[0].hadDbd);
}

// A connect that fails stores the transport error, closes the half-open connection and still
// announces; the error is raised once, and a second call returns the flag.
TEST_F(ClientComm, FailedConnectIsRaisedOnceAfterCleanUp) {
  TestHost server;
  KytAPIRequestReply::NotifiersList ids;
  ids.add(connectedId);
  fake.script = [](SPPA* sppa, DBD*, EI_A* eia) -> uint32_t {
    if (sppa->primitive != KYTT_CONNECT_REQUEST) return 0;
    FakeTransport::fail(eia, 5, 86, "Host not reachable");
    // The return value takes part in choosing the error: 8 is expected as RCErrLE here, while the
    // tests whose scripts return 9 expect RCErrPE.
    return 8;
  };
  KytAPIClientComm c;
  c.setConnectNotifiers(ids, &server);
  c.setThread(KytAPIClientComm::connect_service, 0);
  try {
    c.connected(1);
    FAIL() << "no error raised";
  } catch (const KytAPICommError& e) {
    EXPECT_EQ(e.errorId(), KytAPICommError::RCErrLE);
    EXPECT_STREQ(e.errorCodeGroup(), "KYTApiCommunications");
    EXPECT_EQ(e.zirClass(), 5);
    EXPECT_EQ(e.zirRC(), 86);
    EXPECT_EQ(e.zirRS(), 7);
    EXPECT_EQ(e.zirEC(), 3);
    std::string text = e.what();
    EXPECT_NE(text.find("Host not reachable"), std::string::npos) << text;
  }
  // The stored error was used up by the first call, so this one just answers that there is no
  // connection.
  EXPECT_EQ(c.connected(1), 0);
  // The failed connect and the disconnect that cleans up after it.
  ASSERT_EQ(fake.calls.size(), 2u);
  EXPECT_EQ(fake.calls[1].primitive, KYTT_DISCONNECT_REQUEST);
  EXPECT_EQ(namesOf(Mailbox::instance().drain()), std::string(connectedId) + ";");
}

TEST_F(ClientComm, ConnectAndDisconnectErrorsAreRaisedConnectFirst) {
  KytAPIClientComm c;
  connect(c);
  c.setThread(KytAPIClientComm::connect_service, 0);    // already connected: TryConnErr
  c.setThread(KytAPIClientComm::disconnect_service, 0); // runs after it
  c.wait("test");
  // Both were stored by workers; the caller sees them one by one, connect first.
  EXPECT_EQ(raisedId([&] { c.connected(1); }), KytAPICommError::TryConnErr);
  EXPECT_EQ(raisedId([&] { c.connected(1); }), 0u);
  // This disconnect fails, the connect after it succeeds and the second connect fails, which
  // leaves one stored error of each sort.
  c.setThread(KytAPIClientComm::disconnect_service, 0); // not connected any more
  c.setThread(KytAPIClientComm::connect_service, 0);
  c.setThread(KytAPIClientComm::connect_service, 0);
  c.wait("test");
  // The disconnect error arose earlier, yet the connect error is raised first: the order is fixed
  // by the kind of error, not by time. Each call raises one, so a caller may need several calls
  // before it gets an answer.
  EXPECT_EQ(raisedId([&] { c.type(); }), KytAPICommError::TryConnErr);
  EXPECT_EQ(raisedId([&] { c.type(); }), KytAPICommError::TryDisconnErr);
  EXPECT_EQ(c.type(), 0);
}

TEST_F(ClientComm, ForceDetachEndsAFailingDisconnectLocally) {
  fake.script = [](SPPA* sppa, DBD*, EI_A* eia) -> uint32_t {
    if (sppa->primitive != KYTT_DISCONNECT_REQUEST) return 0;
    FakeTransport::fail(eia, 3, 2, "refused");
    return 9;
  };
  KytAPIClientComm plain;
  connect(plain);
  plain.setThread(KytAPIClientComm::disconnect_service, 0);
  EXPECT_EQ(raisedId([&] { plain.connected(1); }), KytAPICommError::RCErrPE);
  // A refused disconnect without force detach leaves the object connected.
  EXPECT_EQ(plain.connected(1), 1);

  TraceCapture trace({KytAPITrace::APIStream});
  KytAPIClientComm forced;
  connect(forced);
  forced.setForceDetach(1);
  forced.setThread(KytAPIClientComm::disconnect_service, 0);
  // The same refusal raises nothing now: the connection counts as ended and the failure is left to
  // the trace.
  EXPECT_EQ(forced.connected(1), 0);
  EXPECT_NE(trace.joined().find("forced"), std::string::npos);

  // Not connected, but forced: the transport is still called.
  std::size_t before = fake.calls.size();
  forced.setThread(KytAPIClientComm::disconnect_service, 0);
  EXPECT_EQ(forced.connected(1), 0);
  EXPECT_EQ(fake.calls.size(), before + 1);
  // This object is still connected and the script still refuses. With the flag set, the disconnect
  // in its destructor ends locally as well.
  plain.setForceDetach(1);
}

TEST_F(ClientComm, SeveralRequestsInSequenceGetTheirReplies) {
  fake.script = [](SPPA*, DBD* dbd, EI_A*) -> uint32_t {
    // Connect and disconnect come without a data buffer, so they have nothing to answer.
    if (dbd == nullptr) return 0;
    // The length is needed because the request text is sent without a terminator.
    std::string request(dbd->data, dbd->data_length);
    // For SERVERCHECK the reply is 0 "done SERVERCHECK". The quotes keep the blank inside one
    // word, so the parsed reply has two nodes, not three.
    FakeTransport::setReply(*dbd, "0 \"done " + request + "\"");
    return 0;
  };
  KytAPIClientComm c;
  connect(c);
  for (const char* verb : {"SERVERCHECK", "GETFUNCTIONLIST", "SIGNOFF"}) {
    KytAPITree reply = roundTrip(c, requestTree({verb}));
    ASSERT_EQ(reply.nodeListC().numberOfElements(), 2u) << verb;
    EXPECT_EQ(reply.nodeListC().elementAtPosition(2).nodeC().std(), std::string("done ") + verb);
  }
}

TEST_F(ClientComm, ExecutedAndReplyWithoutARequest) {
  KytAPIClientComm c;
  // A variable and not a literal, since reply takes the ID by reference in order to reset it.
  unsigned long none = 0;
  EXPECT_EQ(raisedId([&] { c.executed(0); }), KytAPICommError::ReqNotSetErr);
  EXPECT_EQ(raisedId([&] { c.reply(none); }), KytAPICommError::ReqNotSetErr);
  unsigned long missing = 42;
  try {
    c.reply(missing);
    FAIL();
  } catch (const KytAPICommError& e) {
    EXPECT_EQ(e.errorId(), KytAPICommError::TryRepCountErr);
    EXPECT_NE(std::string(e.what()).find("42"), std::string::npos) << e.what();
  }
  // For an unknown ID executed lets the exception of the collection through, whereas reply turns
  // the same case into an error that names the ID.
  EXPECT_THROW(c.executed(42), HNotContainsKeyException);
}

// A worker started for an ID that has no record stores the error in the object; the next
// collecting call raises it once, and setRequest discards one that nobody collected.
TEST_F(ClientComm, WorkerForAnIdWithoutARecord) {
  KytAPIClientComm c;
  connect(c);
  unsigned long id = c.setRequest(requestTree({"A"}), 0, {}, nullptr);
  c.setThread(KytAPIClientComm::execute_service, 77);
  c.wait("test");
  try {
    // The ID passed here is valid; the error comes from the worker for 77, as it is stored in the
    // object and not in a record.
    c.executed(id);
    FAIL();
  } catch (const KytAPICommError& e) {
    EXPECT_EQ(e.errorId(), KytAPICommError::ReqNotSetErr);
  }
  EXPECT_EQ(c.executed(id), 0); // raised once; the record was never sent
  c.setThread(KytAPIClientComm::execute_service, 0);
  c.wait("test");
  c.setRequest(requestTree({"B"}), 0, {}, nullptr); // discards the stored error
  // The first request is still recorded and unsent, so it can be executed now, and the discarded
  // error does not come up again.
  c.setThread(KytAPIClientComm::execute_service, id);
  EXPECT_EQ(c.executed(id), 1);
}

// After a failed transfer the record holds the error and the error reply; every later request
// fails at once without reaching the transport, until the next connect.
TEST_F(ClientComm, TransferFailureRefusesLaterRequestsUntilReconnect) {
  TestHost user("User_1");
  KytAPIRequestReply::NotifiersList ids;
  ids.add(replyId);
  // Declared before the communication object, so the script can still refer to it when that object
  // disconnects in its destructor.
  int sends = 0;
  fake.script = [&](SPPA* sppa, DBD* dbd, EI_A* eia) -> uint32_t {
    if (sppa->primitive != KYTT_SEND_REQUEST) return 0;
    // Only the first send fails. Later ones would succeed, so a later failure can come only from
    // the object's own refusal.
    if (++sends == 1) {
      FakeTransport::fail(eia, 13, 22, "partner gone");
      return 9;
    }
    FakeTransport::setReply(*dbd, "0 OK");
    return 0;
  };
  ProbeComm c;
  connect(c);
  unsigned long id = c.setRequest(requestTree({"GETMESSAGELIST"}), 0, ids, &user);
  c.setThread(KytAPIClientComm::execute_service, id);
  try {
    c.executed(id);
    FAIL();
  } catch (const KytAPICommError& e) {
    EXPECT_EQ(e.errorId(), KytAPICommError::RCErrPE);
    EXPECT_EQ(e.zirClass(), 13);
    EXPECT_NE(std::string(e.what()).find("partner gone"), std::string::npos);
  }
  EXPECT_EQ(c.executed(id), 1); // the record stays, its error is gone
  // The error was already raised by executed, so reply hands out the substitute reply, -1 with a
  // text, and resets the ID to 0.
  KytAPITree reply = c.reply(id);
  EXPECT_EQ(id, 0u);
  ASSERT_EQ(reply.nodeListC().numberOfElements(), 2u);
  EXPECT_EQ(firstItem(reply), "-1");
  EXPECT_EQ(reply.nodeListC().elementAtPosition(2).nodeC().std(), "Data Transfer Error");
  EXPECT_TRUE(c.transferFailed());
  EXPECT_EQ(namesOf(Mailbox::instance().drain()), std::string(replyId) + ";");

  // Refused at once: a reply on the caller's thread raises the error and drops the record.
  unsigned long next = c.setRequest(requestTree({"SERVERCHECK"}), 0, ids, &user);
  c.setThread(KytAPIClientComm::execute_service, next);
  c.wait("test");
  // Here executed was not called first, so the error is still in the record and reply raises it.
  // The record goes and the ID is reset all the same.
  EXPECT_EQ(raisedId([&] { c.reply(next); }), KytAPICommError::CommStateErr);
  EXPECT_EQ(next, 0u);
  // The count still stands at the failed send, which shows that the refused request did not reach
  // the transport.
  EXPECT_EQ(sends, 1);
  // A refused request is announced like an answered one; a caller waiting for the notification is
  // not left without it.
  EXPECT_EQ(namesOf(Mailbox::instance().drain()), std::string(replyId) + ";");

  c.setThread(KytAPIClientComm::connect_service, 0);
  EXPECT_EQ(raisedId([&] { c.connected(1); }), KytAPICommError::TryConnErr); // still connected
  // A transfer failure does not end the connection by itself, so a connect alone is refused.
  // Disconnecting first lets the new connect succeed and lift the failure state.
  c.setThread(KytAPIClientComm::disconnect_service, 0);
  c.setThread(KytAPIClientComm::connect_service, 0);
  EXPECT_EQ(c.connected(1), 1);
  EXPECT_EQ(firstItem(roundTrip(c, requestTree({"SERVERCHECK"}))), "0");
}

TEST_F(ClientComm, RefusalsInOrderWithTheErrorReply) {
  KytAPIClientComm c;
  // A request can be recorded without a connection; the check comes only when the worker executes
  // it.
  unsigned long id = c.setRequest(requestTree({"A"}), 0, {}, nullptr);
  c.setThread(KytAPIClientComm::execute_service, id);
  EXPECT_EQ(raisedId([&] { c.executed(id); }), KytAPICommError::TryReqConnErr);
  connect(c);
  c.setThread(KytAPIClientComm::execute_service, id); // executed already
  c.wait("test"); // the record says executed: executed() would not wait for this worker
  EXPECT_EQ(raisedId([&] { c.executed(id); }), KytAPICommError::TryReqExecErr);
  // Both refusals have been raised by now, so the reply can be taken and is the error reply.
  EXPECT_EQ(firstItem(c.reply(id)), "-1");
  EXPECT_TRUE(fake.calls.size() == 1u); // only the connect reached the transport
}

TEST_F(ClientComm, ReplyThatDoesNotParseIsRaisedOnTheCallersThread) {
  // The unclosed groups make the parser descend once for each bracket, so this text reaches its
  // depth limit long before its end.
  const std::string deep = std::string(100000, '(') + "0";
  struct Case {
    const char* name;
    std::string reply;
  } cases[] = {
      {"unclosed quote", "0 \"open"},
      {"nested deeper than the parser allows", deep},
  };
  for (const Case& k : cases) {
    fake.reply = k.reply;
    KytAPIClientComm c;
    connect(c);
    unsigned long id = c.setRequest(requestTree({"GETMESSAGELIST"}), 0, {}, nullptr);
    c.setThread(KytAPIClientComm::execute_service, id);
    unsigned long error = 0;
    try {
      c.executed(id);
    } catch (const KytAPICommError& e) {
      error = e.errorId();
    }
    // The error is caught as a communication error but carries the ID of the parse error.
    EXPECT_EQ(error, KytAPIParseError::GeneralError) << k.name;
    // The error is raised once, and the record still counts as executed.
    EXPECT_EQ(c.executed(id), 1) << k.name;
  }
}

// The buffer is the smallest multiple of 1024 above the text's length; the text goes without
// terminator, the character and the encrypted flag are '0'.
TEST_F(ClientComm, RequestBufferSizes) {
  KytAPIClientComm c;
  connect(c);
  struct Case {
    std::size_t length;
    uint32_t buffer;
  } cases[] = {{0, 1024}, {1023, 1024}, {1024, 2048}, {3000, 3072}};
  // The multiple must lie strictly above the length: 1023 fits into 1024, but 1024 already needs
  // 2048, and 3000 needs 3 times 1024.
  for (const Case& k : cases) {
    KytAPITree request(KytAPIParser::ReservedRoot);
    // A tree with nothing under its root becomes the empty text, which covers length 0. A single
    // word of plain letters is sent as it is, so its length is the length of the text.
    if (k.length > 0) request.nodeList().add(KytAPITree(HString(std::string(k.length, 'x'))));
    // Drops the record of the connect and of the previous case, so that index 0 is the send of
    // this one.
    fake.calls.clear();
    roundTrip(c, request);
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].text.size(), k.length);
    EXPECT_EQ(fake.calls[0].bufferSize, k.buffer) << k.length;
    EXPECT_EQ(fake.calls[0].primitive, KYTT_SEND_REQUEST);
  }
}

TEST_F(ClientComm, TransportAreaForAConnection) {
  TraceCapture trace({KytAPITrace::Develope, KytAPITrace::APIObject, KytAPITrace::APIZanto,
                      KytAPITrace::APIExec, KytAPITrace::APIStream});
  struct Case {
    const char* appl;
    const char* expected;
  } cases[] = {{"SERVER01", "SERVER01"}, {"SERVER0123", "SERVER01"}, {"S1", "S1"}};
  // The names lie above, at and below the eight characters the area takes: SERVER0123 is cut to
  // SERVER01, S1 stays short.
  for (const Case& k : cases) {
    ProbeComm c;
    c.setApplicationName(k.appl)
        .setNodeName("NODE")
        .setConvSecUserId("USERID0123")
        .setDataBaseZIR("my.prf");
    fake.calls.clear();
    connect(c);
    // at raises an exception if the connect made no call, where plain indexing would read past the
    // end.
    const SPPA& s = fake.calls.at(0).sppa;
    EXPECT_EQ(std::string(s.server_appl_name, kyttran::fieldLength(s.server_appl_name)),
              k.expected);
    EXPECT_EQ(s.server_appl_name[8], '\0'); // the ninth byte is never written; the area was cleared
    EXPECT_EQ(std::string(s.client_user_id, 8), "USERID01");
    EXPECT_EQ(s.client_password[0], '\0');
    EXPECT_STREQ(s.profile_file, "my.prf");
    EXPECT_EQ(s.asl_correlation[0], 0x1F);
    EXPECT_EQ(s.asl_correlation[3], 0);
  }
}

TEST_F(ClientComm, DestroyingAConnectedObjectDisconnectsAndAnnounces) {
  TestHost server;
  KytAPIRequestReply::NotifiersList ids;
  ids.add(disconnectedId);
  {
    KytAPIClientComm c;
    // Only the disconnect has notifiers, so the connect adds nothing to the mailbox and exactly
    // one name is expected.
    c.setDisConnectNotifiers(ids, &server);
    connect(c);
  }
  ASSERT_EQ(fake.calls.size(), 2u);
  EXPECT_EQ(fake.calls[1].primitive, KYTT_DISCONNECT_REQUEST);
  EXPECT_EQ(namesOf(Mailbox::instance().drain()), std::string(disconnectedId) + ";");
}

// setThread waits for the worker still running; services run strictly one after the other.
TEST_F(ClientComm, NextServiceWaitsForTheRunningWorker) {
  // Atomic because the test's threads and the worker use both flags at the same time.
  std::atomic<bool> release{false};
  std::atomic<bool> firstDone{false};
  fake.script = [&](SPPA*, DBD* dbd, EI_A*) -> uint32_t {
    if (dbd == nullptr) return 0;
    std::string request(dbd->data, dbd->data_length);
    if (request == "FIRST") {
      while (!release) std::this_thread::yield();
      firstDone = true;
    }
    FakeTransport::setReply(*dbd, "0");
    return 0;
  };
  KytAPIClientComm c;
  connect(c);
  unsigned long first = c.setRequest(requestTree({"FIRST"}), 0, {}, nullptr);
  unsigned long second = c.setRequest(requestTree({"SECOND"}), 0, {}, nullptr);
  c.setThread(KytAPIClientComm::execute_service, first);
  // If this call waited for the worker the test would hang, because nothing has released the first
  // request yet.
  EXPECT_EQ(c.connected(0), 1); // answers at once while the worker runs
  // The release has to come from another thread: the next setThread blocks this one until the
  // first request has ended.
  std::thread releaser([&] { release = true; });
  c.setThread(KytAPIClientComm::execute_service, second);
  // Checked directly after setThread returns, before anything else could have waited for the first
  // worker.
  EXPECT_TRUE(firstDone);
  releaser.join();
  EXPECT_EQ(c.executed(second), 1);
  ASSERT_EQ(fake.calls.size(), 3u);
  EXPECT_EQ(fake.calls[1].text, "FIRST");
  EXPECT_EQ(fake.calls[2].text, "SECOND");
}

// Whatever the disconnect of a dying object meets, the destructor returns normally.
TEST_F(ClientComm, DestructorSurvivesAFailingDisconnect) {
  TestHost server;
  KytAPIRequestReply::NotifiersList ids;
  ids.add(disconnectedId);
  struct Case {
    const char* name;
    std::function<uint32_t(EI_A*)> onDisconnect;
  } cases[] = {
      {"transport error",
       [](EI_A* eia) -> uint32_t {
         FakeTransport::fail(eia, 3, 2, "gone");
         return 8;
       }},
      {"platform exception", [](EI_A*) -> uint32_t { throw HAccessError("no module"); }},
      {"other exception", [](EI_A*) -> uint32_t { throw std::runtime_error("broken"); }},
  };
  for (const Case& k : cases) {
    // The script refers to the current case, which holds because the object is destroyed within
    // the same pass of the loop.
    fake.script = [&](SPPA* sppa, DBD*, EI_A* eia) -> uint32_t {
      return sppa->primitive == KYTT_DISCONNECT_REQUEST ? k.onDisconnect(eia) : 0;
    };
    auto c = std::make_unique<KytAPIClientComm>();
    c->setDisConnectNotifiers(ids, &server);
    connect(*c);
    EXPECT_NO_THROW(c.reset()) << k.name;
    // The disconnect is announced once even when it fails or throws. Draining also empties the
    // mailbox for the next case.
    EXPECT_EQ(Mailbox::instance().drain().size(), 1u) << k.name;
  }
}
