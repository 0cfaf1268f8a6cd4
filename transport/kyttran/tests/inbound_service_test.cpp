// The inbound service called directly, as a peer that is not the loop-back module would call
// it: refused primitives and envelopes, incomplete connect requests, the profile check, and
// the loop-back module's own codes.
#include "local_connection.h"

#include <kyttran/de.h>
#include <kyttran/pdu.h>

#include <dlfcn.h>

namespace {

using kyttran_test::LocalConnection;

class InboundService : public LocalConnection {
protected:
  // A server-side area holding a connect indication built from a client's view.
  void prepareIndication() {
    std::memset(&server_, 0, sizeof server_);
    server_.primitive = KYTT_CONNECT_INDICATION;
    server_.connection_type = KYTT_CONN_LOCAL;
    server_.profile_file = profileName_;
    server_.pdu_envelope = envelope_;
    SPPA client{};
    std::strcpy(client.local_appl_name, "CLIENT1");
    std::strcpy(client.local_node_name, "WS01");
    std::strcpy(client.server_appl_name, "SERVER1");
    std::strcpy(client.server_node_name, "WS01");
    client.local_sys_type = 'N';
    client.security_method = KYTT_METHOD_NONE;
    kyttran::buildConnectRequest(envelope_, client, 1000);
  }
  // Removes the first element of the envelope with this identifier.
  void dropElement(uint16_t id) {
    uint8_t* e = static_cast<uint8_t*>(kyttlde(envelope_, id));
    ASSERT_NE(e, nullptr);
    uint16_t ll = kyttgll(e);
    uint16_t total = kyttgll(envelope_);
    std::size_t tail = total - static_cast<std::size_t>(e + ll - envelope_);
    std::memmove(e, e + ll, tail);
    kyttsh(envelope_, static_cast<uint16_t>(total - ll), kyttgid(envelope_));
  }
  uint32_t indicate() {
    std::memset(&eia_, 0, sizeof eia_);
    uint32_t rc = 77;
    uint32_t ret = kyttsi(&server_, nullptr, &eia_, &rc);
    EXPECT_EQ(ret, rc);
    return ret;
  }

  SPPA server_{};
  alignas(8) uint8_t envelope_[KYTT_ENVELOPE_SIZE] = {};
};

TEST_F(InboundService, RefusedPrimitiveAndMissingEnvelope) {
  prepareIndication();
  server_.primitive = 8;
  EXPECT_EQ(indicate(), 8u);
  EXPECT_EQ(eia_.error_type, static_cast<uint32_t>(KYTT_CLASS_KYTTSI));
  EXPECT_EQ(eia_.rc, 1u);
  EXPECT_EQ(eia_.rs, 8u);

  prepareIndication();
  server_.pdu_envelope = nullptr;
  EXPECT_EQ(indicate(), 8u);
  EXPECT_EQ(eia_.rc, 30u);

  prepareIndication();
  server_.primitive = KYTT_DELIVER_INDICATION;
  server_.pdu_envelope = nullptr;
  EXPECT_EQ(indicate(), 8u);
  EXPECT_EQ(eia_.rc, 30u);
  // Without an EI_A the return code still arrives.
  EXPECT_EQ(kyttsi(&server_, nullptr, nullptr, nullptr), 8u);
}

TEST_F(InboundService, IncompleteConnectRequests) {
  struct Case {
    const char* name;
    uint16_t drop[2];
    uint32_t rc;
  };
  const Case cases[] = {
      {"only the correlation data missing", {KYTT_DE_ASL_CORRELATION, 0}, 50},
      // The later check replaces the earlier RC.
      {"correlation data and system type", {KYTT_DE_ASL_CORRELATION, KYTT_DE_SYSTEM_TYPE}, 42},
      {"server address", {KYTT_DE_SERVER_ADDRESS, 0}, 33},
      {"client address", {KYTT_DE_CLIENT_ADDRESS, 0}, 32},
  };
  for (const auto& c : cases) {
    prepareIndication();
    for (uint16_t id : c.drop) {
      if (id != 0) dropElement(id);
    }
    EXPECT_EQ(indicate(), 8u) << c.name;
    EXPECT_EQ(eia_.rc, c.rc) << c.name;
  }
  prepareIndication();
  kyttsh(envelope_, kyttgll(envelope_), KYTT_DE_CC_PDU);
  EXPECT_EQ(indicate(), 8u);
  EXPECT_EQ(eia_.rc, 5u);
  EXPECT_EQ(eia_.rs, static_cast<uint32_t>(KYTT_DE_CC_PDU));
}

TEST_F(InboundService, MissingProfileStopsALocalConnectIndication) {
  std::filesystem::remove(dir_.file("kyttdts.prf"));
  prepareIndication();
  EXPECT_EQ(indicate(), 8u);
  // The profile check reported first.
  EXPECT_EQ(eia_.error_type, static_cast<uint32_t>(KYTT_CLASS_KYTTDC));
  EXPECT_EQ(eia_.rc, 5u);
}

TEST_F(InboundService, ConnectIndicationAnswersWithAConnectConfirm) {
  prepareIndication();
  ASSERT_EQ(indicate(), 0u) << eia_.error_lines[1];
  EXPECT_EQ(kyttgid(envelope_), KYTT_DE_CC_PDU);
  // The profile's client application asks for authentication: the server's own key.
  EXPECT_EQ(server_.server_security_method, KYTT_METHOD_OWN);
  EXPECT_EQ(server_.security_key_length, 4);
  ASSERT_NE(server_.program_name, nullptr);
  EXPECT_STREQ(server_.program_name, testkit::kScriptedProgram);
  EXPECT_EQ(server_.asl_correlation[1], testkit::kScriptedKey1);
  server_.primitive = KYTT_DISCONNECT_INDICATION;
  EXPECT_EQ(indicate(), 0u);
}

TEST_F(LocalConnection, LoopbackModuleCodes) {
  std::string path = kyttran::pluginDirectory() + "/KYTLBO.so";
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto entry = reinterpret_cast<KYTT_ENTRY>(dlsym(handle, "kytlbo"));
  ASSERT_NE(entry, nullptr);
  sppa_.primitive = 3;
  uint32_t rc = 0;
  EXPECT_EQ(entry(&sppa_, nullptr, &eia_, &rc), 8u);
  EXPECT_EQ(rc, 8u);
  EXPECT_EQ(eia_.error_type, static_cast<uint32_t>(KYTT_CLASS_KYTLBO));
  EXPECT_EQ(eia_.rc, 1u);
  EXPECT_EQ(eia_.rs, 3u);
  // An empty send request is confirmed without anything else.
  DBD empty{};
  sppa_.primitive = KYTT_SEND_REQUEST;
  std::memset(&eia_, 0, sizeof eia_);
  EXPECT_EQ(entry(&sppa_, &empty, &eia_, &rc), 0u);
  dlclose(handle);
}

TEST_F(LocalConnection, FailingProfileCheckArrivesAsAPartnerError) {
  std::filesystem::remove(dir_.file("kyttdts.prf"));
  std::strcpy(sppa_.local_appl_name, "CLIENT1");
  std::strcpy(sppa_.local_node_name, "WS01");
  EXPECT_EQ(connect(), 9u);
  EXPECT_EQ(eia_.error_type, static_cast<uint32_t>(KYTT_CLASS_KYTTDC));
  // The connect was handed to the module, so the clean-up disconnect reaches the server side.
  disconnect();
}

} // namespace
