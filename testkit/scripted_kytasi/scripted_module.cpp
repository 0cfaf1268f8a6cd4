// A scripted outbound module for the outbound service's tests: it answers a connect with a
// CC-PDU and a send with a reply envelope, each shaped by an environment variable, so that
// every way a partner's answer can be wrong reaches the service. Built as KYTLUO.so in a
// directory of its own; tests point KYT_PLUGIN_DIR there.
//
// KYT_SCRIPTED_CONNECT: ok (default), wrong-id, bad-format, no-systype, no-key, key8, appl,
//                       no-asl, or "fail N" (return N; with 9 the EI_A gets partner values).
// KYT_SCRIPTED_SEND:    ok (default: empty status reply), wrong-id, no-asl, no-enckey,
//                       no-authkey, bad-auth, or "fail N".
#include <kyttran/areas.h>
#include <kyttran/de.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class Builder {
public:
  explicit Builder(void* buffer) : start_(static_cast<uint8_t*>(buffer)), p_(start_ + 4) {}

  void element(uint16_t id, const void* data, std::size_t n) {
    kyttsh(p_, static_cast<uint16_t>(n + 4), id);
    std::memcpy(p_ + 4, data, n);
    p_ += n + 4;
  }
  void byte(uint16_t id, char c) { element(id, &c, 1); }
  void finish(uint16_t id) { kyttsh(start_, static_cast<uint16_t>(p_ - start_), id); }

private:
  uint8_t* start_;
  uint8_t* p_;
};

std::string mode(const char* variable) {
  const char* v = std::getenv(variable);
  return v != nullptr && *v != '\0' ? v : "ok";
}

uint32_t scriptedFailure(const std::string& m, EI_A* eia) {
  if (m.rfind("fail ", 0) != 0) return 0;
  uint32_t n = static_cast<uint32_t>(std::strtoul(m.c_str() + 5, nullptr, 10));
  if (n == KYTT_RC_PARTNER && eia != nullptr && eia->rc == 0) {
    // As an error report of the partner system would leave it.
    eia->error_type = 99;
    eia->rc = 77;
    eia->rs = 66;
    std::strcpy(eia->error_lines[0], "Partner reported an error");
  }
  return n;
}

void connectConfirm(SPPA& sppa, const std::string& m) {
  Builder b(sppa.pdu_envelope);
  uint32_t timeout = 321;
  b.element(KYTT_DE_NUMBER, &timeout, sizeof timeout);
  uint8_t asl[8] = {0, 0x11, 0x22, 0, 0, 0, 0, 0};
  if (m != "no-asl") b.element(KYTT_DE_ASL_CORRELATION, asl, sizeof asl);
  if (m != "no-systype") b.byte(KYTT_DE_SYSTEM_TYPE, 'C');
  const uint8_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  if (m == "no-key") b.byte(KYTT_DE_SECURITY_METHOD, '1');
  if (m == "key8") {
    b.byte(KYTT_DE_SECURITY_METHOD, '1');
    b.element(KYTT_DE_SECURITY_KEY, key, 8);
  }
  if (m == "appl") {
    b.byte(KYTT_DE_SECURITY_METHOD, '2');
    b.element(KYTT_DE_SECURITY_KEY, key, 4);
  }
  b.finish(m == "wrong-id" ? KYTT_DE_AD_PDU : KYTT_DE_CC_PDU);
  // An element that claims more than its envelope holds.
  if (m == "bad-format") kyttsh(static_cast<uint8_t*>(sppa.pdu_envelope) + 4, 200, KYTT_DE_NUMBER);
}

void replyData(SPPA& sppa, DBD* dbd, const std::string& m) {
  if (m == "ok") {
    kyttsh(sppa.pdu_envelope, 0, 0);
    return;
  }
  Builder b(sppa.pdu_envelope);
  uint32_t length = dbd != nullptr ? dbd->data_length : 0;
  b.element(KYTT_DE_NUMBER, &length, sizeof length);
  if (m != "no-asl") b.element(KYTT_DE_ASL_CORRELATION, sppa.asl_correlation, 8);
  b.byte(KYTT_DE_REQUEST, 'R');
  b.byte(KYTT_DE_FORMAT, '0');
  b.byte(KYTT_DE_ENCRYPTION_METHOD, m == "no-enckey" ? '2' : '0');
  bool authenticated = m == "no-authkey" || m == "bad-auth";
  b.byte(KYTT_DE_AUTHENTICATION_METHOD, authenticated || m == "no-enckey" ? '1' : '0');
  if (m == "bad-auth") {
    uint8_t value[16] = {};
    b.element(KYTT_DE_AUTHENTICATION_KEY, value, sizeof value);
  }
  if (m == "no-enckey") {
    uint8_t value[16] = {};
    b.element(KYTT_DE_AUTHENTICATION_KEY, value, sizeof value);
  }
  b.finish(m == "wrong-id" ? KYTT_DE_CC_PDU : KYTT_DE_AD_PDU);
}

} // namespace

extern "C" __attribute__((visibility("default"))) uint32_t kytluo(SPPA* sppa, DBD* dbd, EI_A* eia,
                                                                  uint32_t* rc) {
  uint32_t ret = 0;
  if (sppa->primitive == KYTT_CONNECT_REQUEST) {
    std::string m = mode("KYT_SCRIPTED_CONNECT");
    ret = scriptedFailure(m, eia);
    if (ret == 0) connectConfirm(*sppa, m);
  } else if (sppa->primitive == KYTT_SEND_REQUEST) {
    std::string m = mode("KYT_SCRIPTED_SEND");
    ret = scriptedFailure(m, eia);
    if (ret == 0) replyData(*sppa, dbd, m);
  }
  if (rc != nullptr) *rc = ret;
  return ret;
}
