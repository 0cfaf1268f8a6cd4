// Fuzz target: whatever a partner sends, as KYTIPO reads it after a connect request and after
// a send request. A partner thread on 127.0.0.1 writes the input and ends its side; the
// module must end every primitive with a result, never hang, crash or overrun a buffer.
#include <kyttran/areas.h>
#include <kyttran/pdu.h>
#include <kyttran/services.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

extern "C" uint32_t kytipo(SPPA* sppa, DBD* dbd, EI_A* eia, uint32_t* rc);

namespace {

struct Listener {
  int fd = -1;
  uint16_t port = 0;
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 4);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
};

// Writes the partner's bytes, ends its sending side and reads until the module closes.
void partner(int listener, const uint8_t* data, size_t size) {
  int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  for (size_t done = 0; done < size;) {
    ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::shutdown(fd, SHUT_WR);
  char sink[4096];
  while (::recv(fd, sink, sizeof sink, 0) > 0) {
  }
  ::close(fd);
}

// Network-order bytes of an envelope built in host order.
void appendEnvelope(std::vector<uint8_t>& out, uint8_t* envelope) {
  uint16_t ll = kyttgll(envelope);
  kytthtn(envelope);
  out.insert(out.end(), envelope, envelope + ll);
}

void appendTrailer(std::vector<uint8_t>& out) {
  uint8_t t[KYTT_TRAILER_SIZE];
  kyttran::buildTrailer(t, KYTT_TRAILER_CHANGE_DIRECTION);
  appendEnvelope(out, t);
}

// The first input byte chooses well-formed beginnings, so that the fuzzer reaches the reply:
// bit 0 a CC-PDU with its trailer, bit 1 then an AD-PDU envelope for the next byte's count of
// data bytes. The rest of the input follows as it is.
std::vector<uint8_t> partnerBytes(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  if (size == 0) return out;
  uint8_t mode = data[0];
  ++data;
  --size;
  if ((mode & 1) != 0) {
    SPPA s{};
    s.sp_timeout = 600;
    s.server_sys_type = '2';
    s.server_security_method = KYTT_METHOD_NONE;
    uint8_t envelope[KYTT_ENVELOPE_SIZE] = {};
    kyttran::buildConnectConfirm(envelope, s);
    appendEnvelope(out, envelope);
    appendTrailer(out);
  }
  if ((mode & 2) != 0 && size > 0) {
    SPPA s{};
    s.encryption = KYTT_METHOD_NONE;
    s.authentication = KYTT_METHOD_NONE;
    DBD d{};
    d.data_length = data[0];
    ++data;
    --size;
    uint8_t envelope[KYTT_ENVELOPE_SIZE] = {};
    kyttgad(envelope, &s, &d, "");
    if (d.data_length != 0) appendEnvelope(out, envelope);
  }
  out.insert(out.end(), data, data + size);
  return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Listener listener;
  if (listener.fd < 0) return 0;
  std::vector<uint8_t> bytes = partnerBytes(data, size);
  std::thread far(partner, listener.fd, bytes.data(), bytes.size());

  alignas(8) uint8_t pdu[KYTT_ENVELOPE_SIZE] = {};
  SPPA sppa{};
  std::strcpy(sppa.partner_host, "127.0.0.1");
  sppa.port_number = listener.port;
  sppa.cp_timeout = 1;
  std::strcpy(sppa.local_node_name, "WS01");
  std::strcpy(sppa.local_appl_name, "CLIENT1");
  std::strcpy(sppa.server_node_name, "WS01");
  std::strcpy(sppa.server_appl_name, "SERVER1");
  sppa.local_sys_type = 'N';
  sppa.security_method = KYTT_METHOD_NONE;
  sppa.pdu_envelope = pdu;
  kyttran::buildConnectRequest(pdu, sppa, 0);
  EI_A eia{};
  sppa.primitive = KYTT_CONNECT_REQUEST;
  uint32_t ret = kytipo(&sppa, nullptr, &eia, nullptr);
  if (ret == 0) {
    DBD dbd{};
    dbd.data_size = 1024;
    dbd.data = static_cast<char*>(kyttran_malloc(dbd.data_size));
    std::memcpy(dbd.data, "(PING)", 6);
    dbd.data_length = 6;
    sppa.encryption = KYTT_METHOD_NONE;
    sppa.authentication = KYTT_METHOD_NONE;
    kyttgad(pdu, &sppa, &dbd, "");
    sppa.primitive = KYTT_SEND_REQUEST;
    kytipo(&sppa, &dbd, &eia, nullptr);
    if (dbd.data != nullptr) kyttran_free(dbd.data);
  }
  sppa.primitive = KYTT_DISCONNECT_REQUEST;
  kytipo(&sppa, nullptr, nullptr, nullptr);
  far.join();
  return 0;
}
