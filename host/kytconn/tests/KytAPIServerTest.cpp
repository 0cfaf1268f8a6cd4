// The server object: attach, check, tables signature and detach over the loop-back with the
// scripted server program and over the batch path; the errors of the server area; the settling
// of pending attach and detach results; the batch switch and the trace function it installs.
#include "LocalServer.h"

#include <kytconn/KytAPIServer.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPITraceFunction.h>

#include <testkit/ScriptedClix.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

using namespace kytconn_test;

namespace {

template <class E, class F>
unsigned long raisedAs(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.errorId();
  }
  return 0;
}

template <class F>
unsigned long serverError(F&& f) {
  return raisedAs<KytAPIServerError>(std::forward<F>(f));
}

// Shows the pending flags of a server.
class ProbeServer : public KytAPIServer {
public:
  using KytAPIServer::KytAPIServer;
  int attachPending() const { return iAttachPending; }
  int detachPending() const { return iDetachPending; }
  void setPending(int attach, int detach) {
    iAttachPending = attach;
    iDetachPending = detach;
  }
};

std::vector<std::string> identifiers(const std::vector<Mailbox::Event>& events) {
  std::vector<std::string> ids;
  for (const Mailbox::Event& e : events) ids.emplace_back(e.identifier);
  return ids;
}

} // namespace

using ServerLoopback = LocalServer;

TEST_F(ServerLoopback, AttachCheckSignatureDetach) {
  writeReplies("SERVERCHECK\t0\nGETTABLESSIGNATURE\t0 \"TABLES 01\"\n*\t@echo\n");
  KytAPIServer server("WS01", "SERVER1");
  EXPECT_EQ(server.asString().std(), "KytAPIServer_" + std::to_string(server.instanceNumber()));
  server.attach();
  EXPECT_EQ(server.attached(), 1);
  EXPECT_EQ(server.tablesName().std(), "VOVIVIDU.QXB");
  // The connect worker announced the four connection attributes in text order.
  EXPECT_EQ(identifiers(Mailbox::instance().drain()),
            (std::vector<std::string>{KytAPIServer::attachedId, KytAPIServer::tablesNameId,
                                      KytAPIServer::timeoutId, KytAPIServer::typeId}));

  server.checkZANTO();
  EXPECT_EQ(server.done(), 1);
  EXPECT_EQ(serverError([&] { server.tablesSignature(); }), KytAPIServerError::TabSigErr);
  server.getTablesSignature();
  EXPECT_EQ(server.tablesSignature().std(), "TABLES 01");
  EXPECT_EQ(identifiers(Mailbox::instance().drain()),
            (std::vector<std::string>{KytAPIServer::doneId, KytAPIServer::doneId,
                                      KytAPIServer::tablesSignatureId}));

  server.detach();
  EXPECT_EQ(server.attached(), 0);
  EXPECT_EQ(raisedId([&] { server.type(); }), KytAPICommError::NotConnected);
}

TEST_F(ServerLoopback, AnEmptySignatureReadsAsEmptyMarker) {
  writeReplies("GETTABLESSIGNATURE\t0 \"\"\n*\t@echo\n");
  KytAPIServer server("WS01", "SERVER1");
  server.attach().getTablesSignature();
  EXPECT_EQ(server.tablesSignature().std(), "-empty-");
}

TEST_F(ServerLoopback, BatchConnectionWithTheCompanionTraceFunction) {
  writeReplies("SERVERCHECK\t0\n*\t@echo\n");
  installKythost(testkit::kScriptedProgram);
  std::filesystem::copy_file(buildPluginDir() + "/" + testkit::kScriptedClixProgram + ".so",
                             plugins_.file("kytclix.so"));
  testkit::ScopedEnv plugins("KYT_PLUGIN_DIR", plugins_.path().c_str());
  testkit::ScopedEnv log(testkit::kScriptedClixLogVariable, dir_.file("clix.log").c_str());
  HException::TraceFn* before =
      HException::setTraceFunction(&KytAPITraceFunctionObject::KytAPITraceFn);

  KytAPIServer server("", "");
  server.setConnectionForBatch(1);
  HException::TraceFn* batch = HException::traceFunction();
  EXPECT_NE(batch, &KytAPITraceFunctionObject::KytAPITraceFn);
  server.setConnectionForBatch(1); // the current value: nothing changes
  EXPECT_EQ(HException::traceFunction(), batch);
  EXPECT_EQ(server.connectionForBatch(), 1);

  // Exception records now go to the companion library.
  HException("logged through the companion").logExceptionData();
  std::stringstream logged;
  logged << std::ifstream(dir_.file("clix.log")).rdbuf();
  EXPECT_NE(logged.str().find("logged through the companion"), std::string::npos) << logged.str();

  // attach asks for both names; the server program in this process is called directly.
  server.attach("ZANTO", "BATCH");
  EXPECT_EQ(server.attached(), 1);
  server.checkZANTO();
  EXPECT_EQ(server.done(), 1);
  server.detach();

  server.setConnectionForBatch(0);
  EXPECT_EQ(HException::traceFunction(), &KytAPITraceFunctionObject::KytAPITraceFn);
  EXPECT_EQ(server.connectionForBatch(), 0);
  HException::setTraceFunction(before);
}

TEST_F(ServerLoopback, TheBatchSwitchWhileConnectedExchangesTheTraceFunctionAndRaises) {
  std::filesystem::create_directories(plugins_.path());
  std::filesystem::copy_file(buildPluginDir() + "/kytclix.so", plugins_.file("kytclix.so"));
  HException::TraceFn* before =
      HException::setTraceFunction(&KytAPITraceFunctionObject::KytAPITraceFn);
  KytAPIServer server("WS01", "SERVER1");
  server.attach();
  ASSERT_EQ(server.attached(), 1);
  {
    testkit::ScopedEnv plugins("KYT_PLUGIN_DIR", plugins_.path().c_str());
    EXPECT_EQ(raisedId([&] { server.setConnectionForBatch(1); }),
              KytAPICommError::TryBatchConnected);
  }
  EXPECT_EQ(server.connectionForBatch(), 0);
  EXPECT_NE(HException::traceFunction(), &KytAPITraceFunctionObject::KytAPITraceFn);
  // The flag is still 0, so switching back to 0 changes nothing; 1 and then 0 put it right.
  server.setConnectionForBatch(0);
  EXPECT_NE(HException::traceFunction(), &KytAPITraceFunctionObject::KytAPITraceFn);
  server.detach();
  {
    testkit::ScopedEnv plugins("KYT_PLUGIN_DIR", plugins_.path().c_str());
    server.setConnectionForBatch(1).setConnectionForBatch(0);
  }
  EXPECT_EQ(HException::traceFunction(), &KytAPITraceFunctionObject::KytAPITraceFn);
  HException::setTraceFunction(before);
}

// In a process of its own: a companion library without the entry stays loaded for the rest of
// the process, as the loader of the batch switch keeps it, and would stand in for the real one
// in every later batch connection.
TEST_F(ServerLoopback, AMissingCompanionLibraryOrEntryChangesNothing) {
  inFreshProcess([&] {
    testkit::ScopedEnv plugins("KYT_PLUGIN_DIR", plugins_.path().c_str());
    std::filesystem::create_directories(plugins_.path());
    HException::setTraceFunction(&KytAPITraceFunctionObject::KytAPITraceFn);
    KytAPIServer server("WS01", "SERVER1");
    EXPECT_THROW(server.setConnectionForBatch(1), HException);
    EXPECT_EQ(server.connectionForBatch(), 0);
    EXPECT_EQ(HException::traceFunction(), &KytAPITraceFunctionObject::KytAPITraceFn);

    std::filesystem::copy_file(buildPluginDir() + "/" + testkit::kScriptedNoEntryProgram + ".so",
                               plugins_.file("kytclix.so"));
    EXPECT_THROW(server.setConnectionForBatch(1), HException);
    EXPECT_EQ(server.connectionForBatch(), 0);
    EXPECT_EQ(HException::traceFunction(), &KytAPITraceFunctionObject::KytAPITraceFn);
  });
}

// The server over a fake transport, for the failure paths.
class ServerFake : public ::testing::Test {
protected:
  FakeTransport fake_;
  unsigned connects() const {
    unsigned n = 0;
    for (const Call& c : fake_.calls) n += c.primitive == 1;
    return n;
  }
};

TEST_F(ServerFake, EveryErrorOfTheServerArea) {
  struct Case {
    const char* name;
    uint32_t id;
    std::function<void(ProbeServer&)> provoke;
  } cases[] = {
      {"attach when attached", KytAPIServerError::AttachConnectedErr,
       [](ProbeServer& s) { s.attach().attach(); }},
      {"attach without a node name", KytAPIServerError::AttachIDErr,
       [](ProbeServer& s) { s.setNodeName("").attach(); }},
      {"detach when detached", KytAPIServerError::DetachConnectedErr,
       [](ProbeServer& s) { s.detach(); }},
      {"check when detached", KytAPIServerError::ChkZantoDisconnErr,
       [](ProbeServer& s) { s.checkZANTO(); }},
      {"check refused by the host", KytAPIServerError::ChkZantoFailure,
       [this](ProbeServer& s) {
         fake_.reply = "4 \"server busy\"";
         s.attach().checkZANTO().done();
       }},
      {"signature when detached", KytAPIServerError::ChkTabDisconnErr,
       [](ProbeServer& s) { s.getTablesSignature(); }},
      {"signature refused by the host", KytAPIServerError::ChkTabFailure,
       [this](ProbeServer& s) {
         fake_.reply = "12 \"no tables\"";
         s.attach().getTablesSignature().tablesSignature();
       }},
      {"detach while signed on", KytAPIServerError::DetachSignedOnErr,
       [](ProbeServer& s) { s.attach().setSignedOn(1).detach(); }},
      {"no instance number free", KytAPIServerError::CreateFailure,
       [](ProbeServer&) {
         KytAPIServer::iNumbers.setCapacity(KytAPIServer::iNumbers.iCounters.numberOfElements());
         struct Restore {
           ~Restore() { KytAPIServer::iNumbers.setCapacity(UINT32_MAX); }
         } restore;
         KytAPIServer another("WS01", "SERVER1");
       }},
      {"signature before any reply", KytAPIServerError::TabSigErr,
       [](ProbeServer& s) { s.tablesSignature(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_.reply = "0 OK";
    ProbeServer server("WS01", "SERVER1");
    try {
      c.provoke(server);
      ADD_FAILURE() << "nothing raised";
    } catch (const KytAPIServerError& e) {
      EXPECT_EQ(e.errorId(), c.id);
      EXPECT_STREQ(e.errorCodeGroup(), "KYTApiServerServices");
      EXPECT_EQ(e.severity(), HException::recoverable);
      bool fromHost =
          c.id == KytAPIServerError::ChkZantoFailure || c.id == KytAPIServerError::ChkTabFailure;
      EXPECT_EQ(e.serverRC() != 0, fromHost);
      if (!fromHost) {
        EXPECT_EQ(e.serverText().std(), "no text available");
      }
    }
    server.setForceDetach(1);
  }
}

TEST_F(ServerFake, AHostRefusalKeepsDoneAndTheSignature) {
  fake_.reply = "0 SIG1";
  KytAPIServer server("WS01", "SERVER1");
  server.attach().getTablesSignature();
  EXPECT_EQ(server.tablesSignature().std(), "SIG1");
  fake_.reply = "4 \"server busy\"";
  server.checkZANTO();
  try {
    server.done();
    ADD_FAILURE() << "nothing raised";
  } catch (const KytAPIServerError& e) {
    EXPECT_EQ(e.serverRC(), 4);
    EXPECT_EQ(e.serverText().std(), "server busy");
  }
  EXPECT_EQ(server.done(), 1);
  EXPECT_EQ(server.tablesSignature().std(), "SIG1");
}

TEST_F(ServerFake, AFailedConnectIsRaisedOnceAndANewAttachStartsAgain) {
  fake_.script = [](SPPA* sppa, DBD*, EI_A* eia) -> uint32_t {
    if (sppa->primitive != 1) return 0;
    FakeTransport::fail(eia, 14, 8, "no route");
    return 8;
  };
  ProbeServer server("WS01", "SERVER1");
  server.attach();
  // The second attach waits for the first connect and raises its failure.
  EXPECT_EQ(raisedId([&] { server.attach(); }), KytAPICommError::RCErrLE);
  EXPECT_EQ(server.attachPending(), 1);
  server.attach(); // the failure was raised once: this one connects again
  EXPECT_EQ(raisedId([&] { server.attached(); }), KytAPICommError::RCErrLE);
  EXPECT_EQ(server.attached(), 0);
  EXPECT_EQ(connects(), 2u);
}

TEST_F(ServerFake, SettersAndReadersTakeOverAPendingAttachFirst) {
  ProbeServer server("WS01", "SERVER1");
  server.attach();
  // Order A: the setter waits for the connect, then the connection refuses the change.
  EXPECT_EQ(raisedId([&] { server.setNodeName("WS02"); }), KytAPICommError::TryIDConnected);
  EXPECT_EQ(server.attachPending(), 0);
  EXPECT_EQ(server.nodeName().std(), "WS01");
  server.setForceDetach(1); // allowed while connected
  EXPECT_EQ(server.forceDetach(), 1);
  EXPECT_EQ(server.type(), 0); // what the fake transport's connect reported
}

TEST_F(ServerFake, SettleOrders) {
  // Whatever the order, a settle leaves attach pending while the connection is down and detach
  // pending while it is up; order A is used by setters and readers, order B by the verbs.
  struct Case {
    const char* name;
    bool connected;
    int attach, detach;
    int attachAfter, detachAfter;
  } cases[] = {
      {"down, both pending", false, 1, 1, 1, 0},
      {"up, both pending", true, 1, 1, 0, 1},
      {"down, detach pending", false, 0, 1, 0, 0},
      {"up, attach pending", true, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeServer a("WS01", "SERVER1");
    ProbeServer b("WS01", "SERVER1");
    for (ProbeServer* s : {&a, &b}) {
      if (c.connected) s->attach().attached();
      s->setPending(c.attach, c.detach);
    }
    a.setForceDetach(0); // order A
    if (c.connected) {
      b.checkZANTO(); // order B
      // The check's reply is taken before the servers go, as a caller would: the worker
      // thread announces it to the server and must be done with it first.
      b.done();
    } else {
      EXPECT_EQ(serverError([&] { b.checkZANTO(); }), KytAPIServerError::ChkZantoDisconnErr);
    }
    for (ProbeServer* s : {&a, &b}) {
      EXPECT_EQ(s->attachPending(), c.attachAfter);
      EXPECT_EQ(s->detachPending(), c.detachAfter);
    }
  }
}

TEST_F(ServerFake, AFailedDetachStaysPendingAndForcedDetachEndsTheConnection) {
  fake_.script = [](SPPA* sppa, DBD*, EI_A* eia) -> uint32_t {
    if (sppa->primitive != 4) return 0;
    FakeTransport::fail(eia, 14, 8, "cannot close");
    return 8;
  };
  ProbeServer server("WS01", "SERVER1");
  server.attach();
  EXPECT_EQ(raisedId([&] { server.detach(); }), KytAPICommError::RCErrLE);
  EXPECT_EQ(server.detachPending(), 1);
  EXPECT_EQ(server.attached(), 1);
  server.setSignedOn(1).setForceDetach(1);
  server.detach(); // forced: the failure is not reported and the connection is ended here
  EXPECT_EQ(server.attached(), 0);
  EXPECT_EQ(server.signedOn(), 1); // signing off is the user object's
}

TEST_F(ServerFake, DestroyingAConnectedServerDetachesAndNeverThrows) {
  {
    KytAPIServer server("WS01", "SERVER1");
    server.attach().checkZANTO();
  }
  ASSERT_FALSE(fake_.calls.empty());
  EXPECT_EQ(fake_.calls.back().primitive, 4u);
  fake_.calls.clear();
  {
    KytAPIServer server("WS01", "SERVER1");
    server.attach().setSignedOn(1);
  } // detach refused inside; the communication object disconnects after all
  ASSERT_FALSE(fake_.calls.empty());
  EXPECT_EQ(fake_.calls.back().primitive, 4u);
}

TEST_F(ServerFake, AssignmentCopiesTheDestinationOnly) {
  KytAPIServer source("WS09", "SERVER9");
  source.setDataBaseZIR("other.prf").setConvSecUserId("CV1").setUserId("USER1").setSignedOn(1);
  KytAPIServer target("WS01", "SERVER1");
  target.setConvSecUserId("CV2").setForceDetach(1);
  target = source;
  EXPECT_EQ(target.nodeName().std(), "WS09");
  EXPECT_EQ(target.applicationName().std(), "SERVER9");
  EXPECT_EQ(target.dataBaseZIR().std(), "other.prf");
  EXPECT_EQ(target.convSecUserId().std(), "CV2");
  EXPECT_EQ(target.forceDetach(), 1);
  EXPECT_TRUE(target.userId().isEmpty());
  EXPECT_EQ(target.signedOn(), 0);
  EXPECT_EQ(target.done(), 0);
  KytAPIServer copy(source);
  EXPECT_EQ(copy.nodeName().std(), "WS09");
  EXPECT_NE(copy.asString(), source.asString());
  source.setForceDetach(1);
}
