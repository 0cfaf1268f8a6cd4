// End to end in one process: the communication object over kyttso, the loop-back module, the
// inbound service and the scripted server program; and the batch path, which calls the
// scripted program's kytasi directly as kythost.
#include "LocalServer.h"

#include <kytcore/KytAPIParser.h>

#include <gtest/gtest.h>

#include <thread>

#include <dlfcn.h>

using namespace kytconn_test;

namespace {

const char* const connectedId = "KytAPIServer::connected";
const char* const replyId = "KytAPIServer::reply";

std::string secondItem(const KytAPITree& tree) {
  if (tree.nodeListC().numberOfElements() < 2) return {};
  return tree.nodeListC().elementAtPosition(2).nodeC().std();
}

} // namespace

using Loopback = LocalServer;

// The process has one transport connection: of two connects started from two threads, one gets
// it and the other the outbound service's refusal, which leaves the first connection alone.
TEST_F(Loopback, SecondConnectionFromAnotherThreadIsRefused) {
  auto first = localComm<ProbeComm>();
  auto second = localComm<ProbeComm>();
  struct Outcome {
    int connected = 0;
    unsigned long errorId = 0;
    long zirClass = 0;
    long zirRC = 0;
  } outcomes[2];
  ProbeComm* comms[2] = {first.get(), second.get()};
  std::thread threads[2];
  for (int i = 0; i < 2; ++i) {
    threads[i] = std::thread([&, i] {
      try {
        comms[i]->setThread(KytAPIClientComm::connect_service, 0);
        outcomes[i].connected = comms[i]->connected(1);
      } catch (const KytAPICommError& e) {
        outcomes[i].errorId = e.errorId();
        outcomes[i].zirClass = e.zirClass();
        outcomes[i].zirRC = e.zirRC();
      }
    });
  }
  for (std::thread& t : threads) t.join();
  ASSERT_EQ(outcomes[0].connected + outcomes[1].connected, 1);
  int winner = outcomes[0].connected == 1 ? 0 : 1;
  const Outcome& refused = outcomes[1 - winner];
  EXPECT_EQ(refused.errorId, KytAPICommError::RCErrLE);
  EXPECT_EQ(refused.zirClass, 3);
  EXPECT_EQ(refused.zirRC, 2);
  // The connection that won is still up and serves requests.
  ProbeComm& up = *comms[winner];
  unsigned long id = up.setRequest(requestTree({"PING"}), 0, {}, nullptr);
  up.setThread(KytAPIClientComm::execute_service, id);
  ASSERT_EQ(up.executed(id), 1);
  EXPECT_EQ(firstItem(up.reply(id)), "PING");
  comms[winner]->setThread(KytAPIClientComm::disconnect_service, 0);
  EXPECT_EQ(comms[winner]->connected(1), 0);
}

TEST_F(Loopback, ConnectSeveralRequestsInSequenceDisconnect) {
  writeReplies(
      "SERVERCHECK\t0 \"server up\"\nGETFUNCTIONLIST\t0 \"2\" ((F1 \"first\") (F2 "
      "\"second\"))\n*\t@echo\n");
  TestHost server("Server_1");
  Recorder recorder;
  server.addObserver(recorder);
  server.enableNotification();
  KytAPIRequestReply::NotifiersList connectIds, replyIds;
  connectIds.add(connectedId);
  replyIds.add(replyId);

  auto c = localComm<ProbeComm>();
  c->setConnectNotifiers(connectIds, &server);
  c->setThread(KytAPIClientComm::connect_service, 0);
  ASSERT_EQ(c->connected(1), 1);
  EXPECT_EQ(c->iKey1, static_cast<char>(testkit::kScriptedKey1));
  EXPECT_EQ(c->iKey2, static_cast<char>(testkit::kScriptedKey2));
  EXPECT_EQ(c->tableName().std(), "VOVIVIDU.QXB"); // the profile's default

  unsigned long previous = 0;
  struct Step {
    KytAPITree request;
    std::string first, second;
  } steps[] = {
      {requestTree({"SERVERCHECK"}), "0", "server up"},
      {requestTree({"GETFUNCTIONLIST"}), "0", "2"},
      {requestTree({"GETMESSAGELIST", "F1", "with blank"}), "GETMESSAGELIST", "F1"},
  };
  for (Step& s : steps) {
    unsigned long id = c->setRequest(s.request, previous, replyIds, &server);
    c->setThread(KytAPIClientComm::execute_service, id);
    // The window thread's part: the posted completion becomes a notification here.
    Mailbox::Event e = Mailbox::instance().take();
    if (e.identifier == connectedId) {
      EXPECT_EQ(KytAPIExecuteNotifier::notifyObserver(e.identifier, e.object), 1);
      e = Mailbox::instance().take();
    }
    EXPECT_EQ(KytAPIExecuteNotifier::notifyObserver(e.identifier, e.object), 1);
    ASSERT_EQ(c->executed(id), 1);
    KytAPITree reply = c->reply(id);
    EXPECT_EQ(firstItem(reply), s.first);
    EXPECT_EQ(secondItem(reply), s.second);
    previous = id; // collected: 0 again
  }
  EXPECT_EQ(recorder.ids, (std::vector<std::string>{connectedId, replyId, replyId, replyId}));

  c->setThread(KytAPIClientComm::disconnect_service, 0);
  EXPECT_EQ(c->connected(1), 0);
  EXPECT_EQ(raisedId([&] { c->type(); }), KytAPICommError::NotConnected);
}

// A transfer the server program fails leaves the connection refusing requests until it is
// connected again; the server program is not asked meanwhile.
TEST_F(Loopback, TransferFailureUntilANewConnect) {
  writeReplies("BROKEN\t@fail 6\n*\t@echo\n");
  auto c = localComm<ProbeComm>();
  c->setThread(KytAPIClientComm::connect_service, 0);
  ASSERT_EQ(c->connected(1), 1);

  unsigned long id = c->setRequest(requestTree({"BROKEN"}), 0, {}, nullptr);
  c->setThread(KytAPIClientComm::execute_service, id);
  unsigned long error = raisedId([&] { c->executed(id); });
  EXPECT_GE(error, KytAPICommError::RCErrWR);
  EXPECT_LE(error, KytAPICommError::RCErrUK);
  KytAPITree failed = c->reply(id);
  EXPECT_EQ(firstItem(failed), "-1");
  EXPECT_EQ(secondItem(failed), "Data Transfer Error");

  id = c->setRequest(requestTree({"FINE"}), 0, {}, nullptr);
  c->setThread(KytAPIClientComm::execute_service, id);
  c->wait("test");
  EXPECT_EQ(raisedId([&] { c->executed(id); }), KytAPICommError::CommStateErr);
  EXPECT_EQ(firstItem(c->reply(id)), "-1");

  c->setThread(KytAPIClientComm::disconnect_service, 0);
  c->setThread(KytAPIClientComm::connect_service, 0);
  ASSERT_EQ(c->connected(1), 1);
  id = c->setRequest(requestTree({"FINE"}), 0, {}, nullptr);
  c->setThread(KytAPIClientComm::execute_service, id);
  ASSERT_EQ(c->executed(id), 1);
  EXPECT_EQ(firstItem(c->reply(id)), "FINE");
}

// The trace shows the sign-on request masked, before the transfer and when it is over, also
// when no reply was parsed; the server program receives the passwords as given.
TEST_F(Loopback, SignOnPasswordsNeverReachTheTrace) {
  // Only the passwords as given are accepted.
  writeReplies("SIGNON USER1 Pw1scrambled (Pw2scrambled)\t0 accepted\n*\t8 refused\n");
  TraceCapture trace({KytAPITrace::APIStream});
  KytAPITree signOn = requestTree({"SIGNON", "USER1", "Pw1scrambled"});
  KytAPITree group(KytAPIParser::ReservedList);
  group.nodeList().add(KytAPITree(HString("Pw2scrambled")));
  signOn.nodeList().add(group);

  auto c = localComm();
  c->setThread(KytAPIClientComm::connect_service, 0);
  ASSERT_EQ(c->connected(1), 1);
  unsigned long id = c->setRequest(signOn, 0, {}, nullptr);
  c->setThread(KytAPIClientComm::execute_service, id);
  ASSERT_EQ(c->executed(id), 1);
  EXPECT_EQ(secondItem(c->reply(id)), "accepted"); // sent unmasked

  // A reply that does not parse: the record keeps no reply, the trace shows the request.
  writeReplies("*\t0 \"unclosed\n");
  c->setThread(KytAPIClientComm::disconnect_service, 0);
  c->setThread(KytAPIClientComm::connect_service, 0);
  ASSERT_EQ(c->connected(1), 1);
  id = c->setRequest(signOn, 0, {}, nullptr);
  c->setThread(KytAPIClientComm::execute_service, id);
  EXPECT_EQ(raisedId([&] { c->executed(id); }), KytAPIParseError::GeneralError);
  c->setThread(KytAPIClientComm::disconnect_service, 0);
  c->connected(1);

  std::string text = trace.joined();
  EXPECT_EQ(text.find("Pw1scrambled"), std::string::npos) << text;
  EXPECT_EQ(text.find("Pw2scrambled"), std::string::npos) << text;
  EXPECT_NE(text.find("********"), std::string::npos) << text;
}

// Without any reply the execute trace would fall back on the request it sent: masked too.
TEST(ExecuteTrace, RequestShownWhenNoReplyWasParsedIsMasked) {
  FakeTransport fake;
  fake.script = [](SPPA* sppa, DBD* dbd, EI_A*) -> uint32_t {
    if (dbd != nullptr && sppa->primitive == KYTT_SEND_REQUEST)
      throw HException("the server program vanished");
    return 0;
  };
  TraceCapture trace({KytAPITrace::APIStream});
  KytAPIClientComm c;
  c.setThread(KytAPIClientComm::connect_service, 0);
  ASSERT_EQ(c.connected(1), 1);
  unsigned long id = c.setRequest(requestTree({"SIGNON", "USER1", "TopSecret1"}), 0, {}, nullptr);
  c.setThread(KytAPIClientComm::execute_service, id);
  EXPECT_THROW(c.executed(id), KytAPICommError); // converted from the platform exception
  std::vector<std::string> records = trace.all();
  bool sawEnd = false;
  for (const std::string& r : records) {
    EXPECT_EQ(r.find("TopSecret1"), std::string::npos) << r;
    if (r.find("done") != std::string::npos)
      sawEnd = r.find("SIGNON USER1 ********") != std::string::npos;
  }
  EXPECT_TRUE(sawEnd) << trace.joined();
}

using Batch = LocalServer;

TEST_F(Batch, ConnectRequestsDisconnectThroughKythost) {
  installKythost(testkit::kScriptedProgram);
  testkit::ScopedEnv plugins("KYT_PLUGIN_DIR", plugins_.path().c_str());
  writeReplies("SERVERCHECK\t0 OK\n*\t@echo\n");
  TraceCapture trace({KytAPITrace::APIStream, KytAPITrace::APIObject});

  auto c = std::make_unique<ProbeComm>();
  c->setConnectionForBatch(1);
  c->setThread(KytAPIClientComm::connect_service, 0);
  ASSERT_EQ(c->connected(1), 1);
  const SPPA& s = c->sppa();
  EXPECT_STREQ(s.server_appl_name, "BATCH");
  EXPECT_STREQ(s.server_node_name, "ZANTO");
  EXPECT_EQ(s.connection_type, KYTT_CONN_LOCAL);
  EXPECT_EQ(s.asl_correlation[0], 0); // traces on, but a batch server is not told
  EXPECT_EQ(s.asl_correlation[3], 1);
  EXPECT_EQ(c->iKey1, static_cast<char>(testkit::kScriptedKey1));
  EXPECT_EQ(c->type(), 0);
  EXPECT_EQ(c->timeout(), 0);
  EXPECT_EQ(c->tableName().std(), "");
  EXPECT_TRUE(c->serverLoaded());

  for (const char* verb : {"SERVERCHECK", "GETFUNCTIONLIST"}) {
    unsigned long id = c->setRequest(requestTree({verb}), 0, {}, nullptr);
    c->setThread(KytAPIClientComm::execute_service, id);
    ASSERT_EQ(c->executed(id), 1);
    EXPECT_EQ(firstItem(c->reply(id)), std::string(verb) == "SERVERCHECK" ? "0" : verb);
  }
  c->setThread(KytAPIClientComm::disconnect_service, 0);
  EXPECT_EQ(c->connected(1), 0);
  EXPECT_FALSE(c->serverLoaded()); // let go after every disconnect
  // The object lets the library go, the process keeps it: its entry may still be in use.
  void* still = dlopen(plugins_.file("kythost.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(still, nullptr);
  if (still != nullptr) dlclose(still); // only the reference taken here
}

TEST_F(Batch, MissingServerProgramOrEntryIsTheConnectError) {
  TestHost server;
  KytAPIRequestReply::NotifiersList ids;
  ids.add(connectedId);
  struct Case {
    const char* name;
    const char* program; // null: no kythost at all
    const char* mentions;
  } cases[] = {{"no library", nullptr, "kythost.so"},
               {"no entry", testkit::kScriptedNoEntryProgram, "kytasi"}};
  for (const Case& k : cases) {
    testkit::TempDir plugins;
    if (k.program)
      std::filesystem::copy_file(buildPluginDir() + "/" + k.program + ".so",
                                 plugins.file("kythost.so"));
    testkit::ScopedEnv env("KYT_PLUGIN_DIR", plugins.path().c_str());
    KytAPIClientComm c;
    c.setConnectionForBatch(1).setConnectNotifiers(ids, &server);
    c.setThread(KytAPIClientComm::connect_service, 0);
    try {
      c.connected(1);
      ADD_FAILURE() << k.name << ": no error";
    } catch (const KytAPICommError& e) {
      EXPECT_NE(std::string(e.text(e.textCount() - 1)).find(k.mentions), std::string::npos)
          << k.name << ": " << e.what();
    }
    EXPECT_EQ(c.connected(1), 0) << k.name;
    EXPECT_EQ(Mailbox::instance().drain().size(), 1u) << k.name; // announced all the same
  }
}

TEST_F(Batch, ServerLibraryLoadsOnceAndUnloadsOnlyWhatIsLoaded) {
  installKythost(testkit::kScriptedProgram);
  testkit::ScopedEnv plugins("KYT_PLUGIN_DIR", plugins_.path().c_str());
  ProbeComm c;
  c.serverLibrary(0);
  EXPECT_FALSE(c.serverLoaded());
  c.serverLibrary(1);
  auto entry = c.serverEntry();
  ASSERT_NE(entry, nullptr);
  c.serverLibrary(1);
  EXPECT_EQ(c.serverEntry(), entry);
  c.serverLibrary(0);
  EXPECT_FALSE(c.serverLoaded());
  EXPECT_EQ(c.serverEntry(), nullptr);
}
