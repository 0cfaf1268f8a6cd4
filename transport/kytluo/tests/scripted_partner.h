// Test fixture: a partner written directly on the CPI-C stand-in, run on a thread, that answers
// the module's records as a case prescribes, including the ways a host can get them wrong.
#pragma once

#include <cpic/Listener.h>
#include <cpic/cpic.h>
#include <kyttran/areas.h>
#include <kyttran/de.h>
#include <kyttran/pdu.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kytluo_test {

struct Record {
  CM_INT32 rc = 0;
  CM_INT32 status = 0;
  std::string data;
};

// Elements in network order, appended one after another.
class Wire {
public:
  Wire& element(uint16_t id, const void* data, std::size_t n) {
    put16(static_cast<uint16_t>(n + 4));
    put16(id);
    const auto* p = static_cast<const char*>(data);
    bytes.append(p, n);
    return *this;
  }
  Wire& number(uint16_t id, uint32_t v) {
    uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    return element(id, b, 4);
  }
  Wire& byte(uint16_t id, char c) { return element(id, &c, 1); }
  // The envelope: a header with ID and the length of what was appended (or a given LL).
  std::string envelope(uint16_t id, int ll = -1) const {
    Wire w;
    w.put16(static_cast<uint16_t>(ll >= 0 ? ll : bytes.size() + 4));
    w.put16(id);
    return w.bytes + bytes;
  }
  void put16(uint16_t v) {
    bytes += static_cast<char>(v >> 8);
    bytes += static_cast<char>(v & 0xFF);
  }
  std::string bytes;
};

inline std::string trailer(uint8_t function) {
  return std::string("\x00\x05\x81\xFF", 4) + static_cast<char>(function);
}

// A reply AD-PDU envelope in network order for content bytes, without data security.
inline std::string replyEnvelope(uint32_t content, std::size_t padTo = 0) {
  Wire w;
  w.number(KYTT_DE_NUMBER, content);
  uint8_t asl[8] = {8, 1, 2, 0, 0, 0, 0, 0};
  w.element(KYTT_DE_ASL_CORRELATION, asl, sizeof asl);
  w.byte(KYTT_DE_REQUEST, 'R').byte(KYTT_DE_FORMAT, '0');
  w.byte(KYTT_DE_ENCRYPTION_METHOD, '0').byte(KYTT_DE_AUTHENTICATION_METHOD, '0');
  if (padTo > w.bytes.size() + 8) {
    // An element the catalogue does not know passes the check unexamined.
    std::string fill(padTo - w.bytes.size() - 8, 'p');
    w.element(0xF00F, fill.data(), fill.size());
  }
  return w.envelope(KYTT_DE_AD_PDU);
}

class PartnerSide {
public:
  explicit PartnerSide(const unsigned char* id) { std::memcpy(id_, id, sizeof id_); }

  Record receive(CM_INT32 max = 40000) {
    Record r;
    std::vector<char> buffer(static_cast<std::size_t>(max));
    CM_INT32 dataReceived = 0, length = 0, rts = 0;
    cmrcv(id_, buffer.data(), &max, &dataReceived, &length, &r.status, &rts, &r.rc);
    if (length > 0) r.data.assign(buffer.data(), static_cast<std::size_t>(length));
    return r;
  }
  // The client's records up to the one that hands the turn over (or an ending code).
  std::vector<Record> readMessage() {
    std::vector<Record> out;
    for (int i = 0; i < 1000; ++i) {
      out.push_back(receive());
      if (out.back().rc != CM_OK || out.back().status == CM_SEND_RECEIVED) break;
    }
    return out;
  }
  CM_INT32 send(const std::string& data, CM_INT32 type = CM_BUFFER_DATA) {
    CM_INT32 rc = 0, rts = 0;
    cmsst(id_, &type, &rc);
    CM_INT32 n = static_cast<CM_INT32>(data.size());
    cmsend(id_, data.data(), &n, &rts, &rc);
    return rc;
  }
  CM_INT32 turn() {
    return send(trailer(KYTT_TRAILER_CHANGE_DIRECTION), CM_SEND_AND_PREPARE_TO_RECEIVE);
  }
  void confirmConnect() {
    readMessage();
    SPPA s{};
    s.sp_timeout = 600;
    s.server_sys_type = '2';
    s.server_security_method = '0';
    s.asl_correlation[0] = 8;
    uint8_t cc[KYTT_ENVELOPE_SIZE];
    std::size_t n = kyttran::buildConnectConfirm(cc, s);
    kytthtn(cc);
    send(std::string(reinterpret_cast<char*>(cc), n));
    turn();
  }
  void deallocate(CM_INT32 type) {
    CM_INT32 rc = 0;
    cmsdt(id_, &type, &rc);
    cmdeal(id_, &rc);
  }
  void programError() {
    CM_INT32 rc = 0, rts = 0;
    cmserr(id_, &rts, &rc);
  }
  // Reads until the conversation ends (the client's termination or abend, or the wait bound).
  void drain() {
    for (int i = 0; i < 1000; ++i) {
      Record r = receive();
      if (r.rc != CM_OK) return;
      if (r.status == CM_SEND_RECEIVED) turn();
    }
  }

private:
  unsigned char id_[CPIC_CONVERSATION_ID_SIZE];
};

class ScriptedPartner {
public:
  ScriptedPartner() { listener_.open(); }
  ~ScriptedPartner() { join(); }
  uint16_t port() const { return listener_.port(); }

  // Accepts one allocate, answers it and runs the script on the partner's thread.
  void run(std::function<void(PartnerSide&)> script, CM_INT32 answer = CM_OK,
           int waitSeconds = 20) {
    thread_ = std::thread([this, script, answer, waitSeconds] {
      unsigned char id[CPIC_CONVERSATION_ID_SIZE];
      cpic::Attach attach;
      if (listener_.accept(id, attach, 20, waitSeconds) != CM_OK) return;
      if (answer < 0) {
        // Takes the allocate and answers it only when the test is done with it.
        while (!release_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        cpic::answerAttach(id, CM_TPN_NOT_RECOGNIZED);
        return;
      }
      if (cpic::answerAttach(id, answer) != CM_OK || answer != CM_OK) return;
      PartnerSide side(id);
      script(side);
    });
  }
  void join() {
    release_ = true;
    if (thread_.joinable()) thread_.join();
  }

private:
  cpic::Listener listener_;
  std::thread thread_;
  std::atomic<bool> release_{false};
};

} // namespace kytluo_test
