// The entry: failure kinds and their EI_A texts, the reply buffer, trace lines by level, key
// bytes, and a local connection over the local server product.
#include "FakeLibrary.h"

#include <kythost/KytAPIServerComm.h>
#include <kythost/kytasi.h>

#include <kytcore/KytAPIPasswordScramble.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace kythosttest;

namespace {

std::string line(const EI_A& e, int n) { return e.error_lines[n]; }

class EntryTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kythost-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ::setenv("KYT_DIR", dir_.c_str(), 1);
    ::setenv("KYT_SAMPLE_PASSWORD", "Sesame42", 1);
    std::memset(&s_, 0, sizeof s_);
    std::memset(&e_, 0, sizeof e_);
    std::snprintf(s_.local_appl_name, sizeof s_.local_appl_name, "APPL");
    std::snprintf(s_.local_node_name, sizeof s_.local_node_name, "NODE");
    s_.connection_type = KYTT_CONN_LOCAL;
    s_.trace_level = '3';
    trace_ = std::tmpfile();
    s_.trace_stream = trace_;
  }
  void TearDown() override {
    if (kythost::currentExecutor()) call(KYTT_DISCONNECT_INDICATION);
    std::fclose(trace_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  uint32_t call(uint16_t primitive, DBD* dbd = nullptr) {
    s_.primitive = primitive;
    status_ = 77;
    return kytasi(&s_, dbd, &e_, &status_);
  }
  std::string traced() {
    std::fflush(trace_);
    std::string text;
    std::rewind(trace_);
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, trace_)) text.append(buffer, n);
    return text;
  }
  // The reply of one request through a fresh malloc'd buffer of the given size.
  std::string deliver(const std::string& request) {
    DBD d{};
    d.data_size = static_cast<uint32_t>(request.size() + 1);
    d.data = static_cast<char*>(std::malloc(d.data_size));
    std::memcpy(d.data, request.data(), request.size());
    d.data_length = static_cast<uint32_t>(request.size());
    EXPECT_EQ(call(KYTT_DELIVER_INDICATION, &d), 0u) << line(e_, 0);
    std::string reply(d.data, d.data_length);
    std::free(d.data);
    return reply;
  }

  std::string dir_;
  SPPA s_;
  EI_A e_;
  uint32_t status_ = 0;
  std::FILE* trace_ = nullptr;
};

TEST_F(EntryTest, WithoutServicePrimitiveAreaNothingIsTraced) {
  EXPECT_EQ(kytasi(nullptr, nullptr, &e_, &status_), 9u);
  EXPECT_EQ(status_, 4u);
  EXPECT_EQ(e_.error_type, 14u);
  EXPECT_EQ(e_.rc, 4u);
  EXPECT_EQ(line(e_, 0), "No service primitive parameter area provided to the inbound function.");
  EXPECT_EQ(kytasi(nullptr, nullptr, nullptr, nullptr), 9u);
  EXPECT_EQ(traced(), "");
}

TEST_F(EntryTest, FailureKindsAndTheirTexts) {
  EXPECT_EQ(call(8), 9u);
  EXPECT_EQ(status_, 3u);
  EXPECT_EQ(e_.rs, 512u);
  EXPECT_EQ(line(e_, 0), "KYT0512E: The server program received the unknown service primitive 8.");

  EXPECT_EQ(call(KYTT_DELIVER_INDICATION), 9u);
  EXPECT_EQ(status_, 4u);
  EXPECT_EQ(line(e_, 0), "No data buffer descriptor provided to the inbound function.");

  DBD d{};
  EXPECT_EQ(call(KYTT_DELIVER_INDICATION, &d), 9u); // no executor before a connect
  EXPECT_EQ(status_, 1u);
  EXPECT_EQ(e_.rs, 511u);
  EXPECT_EQ(line(e_, 0), "KYT0511E: The server program could not get storage for the reply.");
}

TEST_F(EntryTest, RegistrationFailsWhenTheSignalLibraryCannotBeLoaded) {
  FakeLibraryScope library;
  kythost::ServerLibrary l = kythost::serverLibrary();
  l.signalLibraryPath = "/nonexistent/qornoos.so";
  kythost::setServerLibrary(l);
  EXPECT_EQ(call(KYTT_CONNECT_INDICATION), 9u);
  EXPECT_EQ(status_, 5u);
  EXPECT_EQ(line(e_, 0), "Error during registration at the Zanto Windows NT daemon.");
  EXPECT_EQ(line(e_, 1), "Function: ");
  EXPECT_EQ(line(e_, 2).substr(0, 24), "daemonRC=9997, daemonRS=");
  EXPECT_EQ(line(e_, 3), "ZIR tp/rc/rs/ec = 14/5/0/0");
  EXPECT_EQ(traced().find("Inbound function completed."), std::string::npos);
}

TEST_F(EntryTest, ServerStartFailureIsKindSix) {
  FakeLibraryScope library;
  fake().initServerRc = 131;
  EXPECT_EQ(call(KYTT_CONNECT_INDICATION), 9u);
  EXPECT_EQ(status_, 6u);
  EXPECT_EQ(e_.rs, 513u);
  EXPECT_EQ(e_.ec, 131u);
  EXPECT_EQ(line(e_, 0), "KYT0513E: The local server could not be started.");
}

TEST_F(EntryTest, ServerStartFailureTellsTheServersReason) {
  FakeLibraryScope library;
  fake().initServerRc = 130;
  kythost::ServerLibrary l = kythost::serverLibrary();
  l.startError = [] { return "/k/server/qorseed.txt line 3: unknown seed record \"queue\""; };
  kythost::setServerLibrary(l);
  EXPECT_EQ(call(KYTT_CONNECT_INDICATION), 9u);
  EXPECT_EQ(e_.rs, 513u);
  // The text runs on over the next line, broken at a blank.
  auto trimmed = [](std::string t) { return t.substr(0, t.find_last_not_of(' ') + 1); };
  std::string text = trimmed(line(e_, 0)) + " " + trimmed(line(e_, 1));
  EXPECT_EQ(text,
            "KYT0513E: The local server could not be started. /k/server/qorseed.txt line 3: "
            "unknown seed record \"queue\"");
  std::ifstream log(dir_ + "/server/server.log");
  std::string logged((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(logged.find("qorseed.txt line 3: unknown seed record \"queue\""), std::string::npos)
      << logged;
}

TEST_F(EntryTest, ExceptionOfTheExecutorIsKindTwo) {
  FakeLibraryScope library;
  ASSERT_EQ(call(KYTT_CONNECT_INDICATION), 0u);
  DBD d{};
  d.data = static_cast<char*>(std::malloc(16));
  d.data_size = 16;
  d.data_length = 0; // an empty request has no verb
  EXPECT_EQ(call(KYTT_DELIVER_INDICATION, &d), 9u);
  EXPECT_EQ(status_, 2u);
  std::free(d.data);
}

TEST_F(EntryTest, SetEiAFillsLinesOf79Characters) {
  EI_A e{};
  setEiA(&e, HString(std::size_t(79), 'a'));
  EXPECT_EQ(line(e, 0), std::string(79, 'a'));
  EXPECT_EQ(line(e, 1), "");
  setEiA(&e, HString(std::size_t(79), 'a') + "b");
  EXPECT_EQ(line(e, 1), "b");
  setEiA(&e, HString(std::size_t(500), 'c'));
  EXPECT_EQ(line(e, 4), std::string(79, 'c'));
}

TEST_F(EntryTest, SetEiABreaksLinesAtBlanks) {
  auto trimmed = [](std::string t) { return t.substr(0, t.find_last_not_of(' ') + 1); };
  const std::string reason =
      "KYT0513E: The local server could not be started. /home/user/kyt/server/qorstore.db cannot "
      "be read as the store (database disk image is malformed); it is left as it is: restore the "
      "store from a copy";
  EI_A e{};
  setEiA(&e, HString(reason));
  std::string joined;
  for (int k = 0; k < KYTT_EI_A_LINES; ++k) {
    const std::string l = trimmed(line(e, k));
    if (l.empty()) continue;
    EXPECT_LE(l.size(), 79u);
    EXPECT_NE(l.front(), ' ') << k;
    joined += (joined.empty() ? "" : " ") + l;
  }
  EXPECT_EQ(joined, reason); // no word cut, none lost
}

TEST_F(EntryTest, KeyBytesAreNeverZero) {
  for (int i = 0; i < 10000; ++i) ASSERT_NE(generateKey(), 0);
}

TEST_F(EntryTest, ReplyBufferGrowsOnlyWhenTooSmall) {
  FakeLibraryScope library;
  ASSERT_EQ(call(KYTT_CONNECT_INDICATION), 0u);
  struct {
    uint32_t size, expected;
  } cases[] = {{1, 1025}, {2, 2}}; // the reply "0" is one byte
  for (auto c : cases) {
    DBD d{};
    d.data_size = c.size;
    d.data = static_cast<char*>(std::malloc(16));
    std::memcpy(d.data, "SERVERCHECK", 11);
    d.data_size = c.size;
    d.data_length = 11;
    ASSERT_EQ(call(KYTT_DELIVER_INDICATION, &d), 0u);
    EXPECT_EQ(d.data_size, c.expected);
    EXPECT_EQ(std::string(d.data, d.data_length), "0");
    std::free(d.data);
  }
}

TEST_F(EntryTest, TraceLinesByLevel) {
  FakeLibraryScope library;
  struct {
    char level;
    char type;
    std::vector<const char*> present, absent;
  } cases[] = {
      {'0', KYTT_CONN_TCPIP, {}, {"KYTASI"}},
      {'1',
       KYTT_CONN_TCPIP,
       {"KYTASI_con Function called for request \"CONNECT\" from client \"APPL at NODE "
        "[abc.defghij]\"\n\n"},
       {"Inbound function entered", "Registered with"}},
      {'2',
       KYTT_CONN_TCPIP,
       {"Registered with Zanto Windows NT daemon successfully:\n",
        "Client log file name on server is \"abc_defg.log\".",
        "Client log semaphore on server with alias 'kytalock' and appendix '.abc_defg'"},
       {"Executor created."}},
      {'3',
       KYTT_CONN_LOCAL,
       {"KYTASI_ini Inbound function entered.", "KYTASI_con Security keys generated.",
        "KYTASI_trm Inbound function completed.\n\n",
        "KYTASI_con Function called for request \"CONNECT\" from client \"APPL at NODE [LOCAL]\""},
       {}},
      {'2', KYTT_CONN_SNA, {"Client log file name on server is \"A_LU0001.log\"."}, {}},
  };
  for (const auto& c : cases) {
    std::fclose(trace_);
    trace_ = std::tmpfile();
    s_.trace_stream = trace_;
    s_.trace_level = c.level;
    s_.connection_type = c.type;
    std::snprintf(s_.partner_host, sizeof s_.partner_host, "abc.defghij");
    std::snprintf(s_.symb_destination, sizeof s_.symb_destination, "NETA.LU0001");
    ASSERT_EQ(call(KYTT_CONNECT_INDICATION), 0u) << line(e_, 0) << line(e_, 1) << line(e_, 2);
    ASSERT_EQ(call(KYTT_DISCONNECT_INDICATION), 0u);
    std::string text = traced();
    for (const char* p : c.present)
      EXPECT_NE(text.find(p), std::string::npos) << c.level << c.type << " lacks " << p << "\n"
                                                 << text;
    for (const char* a : c.absent)
      EXPECT_EQ(text.find(a), std::string::npos) << c.level << c.type << " has " << a << "\n"
                                                 << text;
  }
}

// A local connection on the local server product: attach, sign-on, functions, sign-off at the end.
TEST_F(EntryTest, LocalConnectionSignsOnAndListsFunctions) {
  ASSERT_EQ(call(KYTT_CONNECT_INDICATION), 0u) << line(e_, 0) << line(e_, 1) << line(e_, 2);
  EXPECT_EQ(s_.server_sys_type, 'N');
  const char k1 = static_cast<char>(s_.asl_correlation[1]),
             k2 = static_cast<char>(s_.asl_correlation[2]);
  ASSERT_NE(k1, 0);
  ASSERT_NE(k2, 0);
  EXPECT_EQ(deliver("SERVERCHECK"), "101 \"\""); // the product refuses every call before sign-on
  std::string reply = deliver("SIGNON SAMPLE " + encrypt("Sesame42", k1, k2).std() + " ()");
  EXPECT_EQ(reply.substr(0, 2), "0 ") << reply;
  ASSERT_NE(kythost::currentExecutor(), nullptr);
  EXPECT_EQ(kythost::currentExecutor()->signedOn(), 1);
  EXPECT_EQ(deliver("SERVERCHECK"), "0");
  reply = deliver("GETFUNCTIONLIST");
  EXPECT_EQ(reply.substr(0, 10), "0 ((CREATE") << reply;
  EXPECT_EQ(deliver("GETTEMPLATELIST REPAIR").substr(0, 2), "0 ");
  ASSERT_EQ(call(KYTT_DISCONNECT_INDICATION), 0u);
  EXPECT_NE(traced().find("KYTASI_dis Initiate sign off."), std::string::npos);
  EXPECT_EQ(kythost::currentExecutor(), nullptr);
}

TEST_F(EntryTest, SignalHandlerEndsTheProcessWithCode99) {
  EXPECT_EXIT(signalHandler(15), ::testing::ExitedWithCode(99), "");
}

} // namespace
