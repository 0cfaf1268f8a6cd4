// Sign-on, function retrieval and sign-off through whole connections in this process: the
// loop-back module with the scripted server program, and the real server program kythost over
// the seeded sample store, both over the local connection (kyttso, KYTLBO, kyttsi, kythost) and
// as a batch connection (kythost called directly), over TCP/IP to the host peer program and over
// APPC (KYTLUO, the CPI-C stand-in) to the APPC partner program, both of which serve through
// their own inbound service and kythost. A wrong password is refused with the server's code and
// text, and no password reaches a trace or a file of the installation.
#include "ApiValues.h"
#include "KythostSession.h"
#include "LocalServer.h"

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytconn/KytAPIUserExit.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIPasswordScramble.h>
#include <kytcore/KytAPITrace.h>

#include <testkit/ScriptedClix.h>

#include <kyttran/services.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace kytconn_test;

namespace {

const char* const samplePassword = kSamplePassword;
// The sample store's code for an unknown user or a wrong password (not told apart).
constexpr long signOnRefused = 102;

} // namespace

// The scripted server program accepts the password only in the form the connection's key bytes
// give it.
class UserScripted : public LocalServer {
protected:
  void SetUp() override {
    LocalServer::SetUp();
    std::string scrambled = encrypt("Secret99", static_cast<char>(testkit::kScriptedKey1),
                                    static_cast<char>(testkit::kScriptedKey2))
                                .std();
    writeReplies("SIGNON USER1 " + scrambled +
                 " ()\t0 SAMPBEBBXXX \"Sample Operator\" ENGLISH ((FIN ((CAT1 (MT101 MT103)))))\n"
                 "GETFUNCTIONLIST\t0 ((REPAIR 3 Repair \"\" (Display) ((1 Reference (EQ))) "
                 "(PRINT1))) (PRINT1) (VERIFY)\n"
                 "SIGNOFF\t0\n"
                 "EXECUTEUSEREXIT CURR kytcust EUR\t0 \"Euro, 2 decimals\"\n"
                 "*\t102 \"Password not valid\"\n");
  }

  void run(KytAPIServer& server) {
    ASSERT_EQ(server.attached(), 1);
    KytAPIUser user(&server);
    user.signOnId("USER1", "wrong", "");
    KytAPIUserError e = raised<KytAPIUserError>([&] { user.signedOn(); });
    EXPECT_EQ(e.errorId(), KytAPIUserError::SignOnRCErr);
    EXPECT_EQ(e.serverRC(), 102);
    EXPECT_EQ(e.serverText().std(), "Password not valid");

    user.signOn("Secret99", "");
    ASSERT_EQ(user.signedOn(), 1);
    EXPECT_EQ(user.name().std(), "Sample Operator");
    EXPECT_EQ(user.messageTypes().numberOfElements(), 1u);
    user.retrieveFunctions();
    ASSERT_EQ(user.retrieved(), 1);
    ASSERT_NE(user.functions().locate("REPAIR"), nullptr);
    EXPECT_EQ(user.functions().locate("REPAIR")->msgCount(), 3u);
    EXPECT_EQ(words(user.moveToQueues()), (std::vector<std::string>{"VERIFY"}));

    KytAPIUserExit exit(&server, "CURR", "kytcust");
    exit.setInputData("EUR").execute();
    EXPECT_EQ(exit.outputData().std(), "Euro, 2 decimals");

    user.signOff();
    EXPECT_EQ(user.signedOn(), 0);
    server.detach();
    EXPECT_EQ(server.attached(), 0);
  }
};

TEST_F(UserScripted, OverTheLoopBack) {
  KytAPIServer server("WS01", "SERVER1");
  server.attach();
  run(server);
}

TEST_F(UserScripted, AsABatchConnection) {
  ASSERT_EQ(missingPlugin({"kytclix.so"}), "") << "not built";
  installKythost(testkit::kScriptedProgram);
  std::filesystem::copy_file(buildPluginDir() + "/kytclix.so", plugins_.file("kytclix.so"));
  runOnABatchConnection(plugins_.path(), "ZANTO", "BATCH",
                        [&](KytAPIServer& server) { run(server); });
}

// The real server program over the sample store, with the user's own checks of what it leaves.
class UserKythost : public KythostTest {
protected:
  void run(KytAPIServer& server) {
    ASSERT_EQ(server.attached(), 1);
    const KytAPIClientComm& comm = *server.clientComm();
    for (const char* secret : {samplePassword, "Wrong123"})
      secrets_.push_back(encrypt(secret, comm.iKey1, comm.iKey2).std());
    KytAPIUser user(&server);
    {
      TraceCapture trace({KytAPITrace::Develope, KytAPITrace::APIAction, KytAPITrace::APIObject,
                          KytAPITrace::APIStream, KytAPITrace::APIExec, KytAPITrace::APIEvent,
                          KytAPITrace::APIZanto});
      user.signOnId("SAMPLE", "Wrong123", "");
      KytAPIUserError e = raised<KytAPIUserError>([&] { user.signedOn(); });
      EXPECT_EQ(e.errorId(), KytAPIUserError::SignOnRCErr);
      // The store's refusal of an unknown user or a wrong password; the server program has
      // texts only for codes of its own, so the reply's text is empty and the error says so.
      EXPECT_EQ(e.serverRC(), signOnRefused);
      EXPECT_EQ(e.serverText().std(), "no text available");
      std::string text = e.text(e.textCount() - 1);
      EXPECT_NE(text.find("return code 102"), std::string::npos) << text;

      user.signOn(samplePassword, "");
      ASSERT_EQ(user.signedOn(), 1);
      traces_ = trace.joined();
    }
    EXPECT_EQ(user.id().std(), "SAMPLE");
    EXPECT_EQ(user.name().std(), "Sample Operator");
    EXPECT_EQ(user.origin().std(), "SAMPBEBBAXXX");
    EXPECT_EQ(user.language().std(), "ENGLISH");
    const KytAPIMsgTypeAppEntry* fin = user.messageTypes().locate("SWIFTFIN");
    ASSERT_NE(fin, nullptr);
    const KytAPIMsgTypeCatEntry* cat9 = fin->categories().locate("SWIFTC9");
    ASSERT_NE(cat9, nullptr);
    EXPECT_EQ(words(cat9->types()), (std::vector<std::string>{"940", "950"}));

    user.retrieveFunctions();
    ASSERT_EQ(user.retrieved(), 1);
    const KytAPIListOfFunctionEntries& functions = user.functions();
    std::vector<std::string> ids;
    for (const KytAPIFunctionListEntry& f : functions) ids.push_back(f.id().std());
    EXPECT_EQ(ids, (std::vector<std::string>{"AUTHOR", "CREATE", "EXCEPT", "OUTBOX", "REPAIR", "SMCREATE", "VERIFY"}));
    const KytAPIFunctionListEntry* repair = functions.locate("REPAIR");
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(repair->keys().numberOfElements(), 4u);
    EXPECT_TRUE(repair->properties().contains(HString("MoveTo")));
    EXPECT_EQ(words(user.printQueues()), (std::vector<std::string>{"LISTING", "PRINT1"}));
    EXPECT_EQ(words(user.moveToQueues()), (std::vector<std::string>{"REPAIR", "VERIFY"}));

    user.signOff();
    EXPECT_EQ(user.signedOn(), 0);
    server.detach();
    EXPECT_EQ(server.attached(), 0);
  }

  // Neither the client's traces nor any file the connection left in KYT_DIR (transport traces,
  // the server's log) holds a password, clear or scrambled; the mask stands in the traces.
  void expectNoPasswords() {
    EXPECT_NE(traces_.find("********"), std::string::npos) << traces_;
    for (const std::string& secret : secrets_)
      EXPECT_EQ(traces_.find(secret), std::string::npos) << secret << " in\n" << traces_;
    std::size_t scanned = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
      if (!entry.is_regular_file()) continue;
      ++scanned;
      std::string text = fileText(entry.path());
      for (const std::string& secret : secrets_)
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << entry.path();
    }
    EXPECT_GE(scanned, 3u); // the profile, the server's log and its store at least
  }

  std::string traces_;
  // The passwords, clear and in the connection's scramble.
  std::vector<std::string> secrets_{samplePassword, "Wrong123"};
};

TEST_F(UserKythost, OverTheLocalConnection) {
  KytAPIServer server("NodeName", "KYTHOST");
  server.attach();
  run(server);
  expectNoPasswords();
}

TEST_F(UserKythost, OverTCPIPThroughTheHostPeer) {
  startPeer();
  if (HasFatalFailure()) return;
  KytAPIServer server("NodeName", "KYTHTCP");
  server.attach();
  run(server);
  expectNoPasswords();
}

TEST_F(UserKythost, OverAPPCThroughThePartnerProgram) {
  ASSERT_EQ(missingPlugin({"KYTLUO.so"}), "") << "not built";
  startAppcPartner();
  if (HasFatalFailure()) return;
  KytAPIServer server("NodeName", "KYTHAPPC");
  server.attach();
  run(server);
  expectNoPasswords();
  // The client's transport trace shows that the requests went through an APPC conversation.
  std::string traced;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    if (entry.is_regular_file()) traced += fileText(entry.path());
  EXPECT_NE(traced.find("KYTLUO_alc Conversation has been successfully allocated"),
            std::string::npos);
}

TEST_F(UserKythost, AsABatchConnection) {
  overABatchConnection([&](KytAPIServer& server) { run(server); });
  expectNoPasswords();
}

namespace {

// The outbound transport with a connect that takes its time, as a remote host's may.
uint32_t slowConnect(SPPA* sppa, DBD* dbd, EI_A* eia, uint32_t* rc) {
  if (sppa->primitive == KYTT_CONNECT_REQUEST)
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return kyttso(sppa, dbd, eia, rc);
}

} // namespace

// A sign-on sent while the attach is still under way waits for it, so that the password goes
// scrambled with the key bytes of this connection.
TEST_F(UserKythost, SignOnSentBeforeTheAttachHasCompletedWaitsForIt) {
  KytAPIClientComm::TransportEntry previous = KytAPIClientComm::setOutboundEntry(&slowConnect);
  {
    KytAPIServer server("NodeName", "KYTHOST");
    server.attach();
    KytAPIUser user(&server);
    user.signOnId("SAMPLE", samplePassword, "");
    EXPECT_EQ(user.signedOn(), 1);
    EXPECT_EQ(server.attached(), 1);
    if (user.signedOn() == 1) {
      user.signOff();
      EXPECT_EQ(user.signedOn(), 0);
    }
    server.detach();
  }
  KytAPIClientComm::setOutboundEntry(previous);
}
