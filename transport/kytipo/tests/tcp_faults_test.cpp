// Partners that break off, stall or misbehave, an address nobody listens on and a host name
// nobody knows: every case ends within the time-out with the module's error codes.
#include "tcp_connection.h"
#include "wire_peer.h"

#include <kyttran/errors.h>

#include <dlfcn.h>

namespace {

using kytipo_test::Bytes;
using kytipo_test::connectConfirm;
using kytipo_test::errorReport;
using kytipo_test::head;
using kytipo_test::operator+;
using kytipo_test::replyEnvelope;
using kytipo_test::TcpConnection;
using kytipo_test::TcpProfile;
using kytipo_test::trailer;
using kytipo_test::WirePeer;

enum class Then { Close, Hold };

struct ConnectFault {
  const char* name;
  Bytes answer; // sent after the CR-PDU
  Then then;
  uint32_t ret;
  uint32_t rc;
  uint32_t rs;
};

const Bytes kCc = connectConfirm();
const Bytes kTrailer = trailer();

const ConnectFault kConnectFaults[] = {
    {"closed before the CC-PDU", {}, Then::Close, 8, 21, 54},
    {"closed after one byte", head(kCc, 1), Then::Close, 8, 21, 54},
    {"closed mid-segment", head(kCc, 10), Then::Close, 8, 21, 57},
    {"closed mid-trailer of the CC-PDU", kCc + head(kTrailer, 3), Then::Close, 8, 21, 51},
    {"closed mid lone trailer", head(kTrailer, 3), Then::Close, 8, 21, 56},
    {"no answer in time", {}, Then::Hold, 8, 21, 53},
    {"stops mid-segment", head(kCc, 10), Then::Hold, 8, 21, 53},
    {"stops mid-trailer", kCc + head(kTrailer, 3), Then::Hold, 8, 21, 53},
    {"segment length out of range", Bytes{0x00, 0x03, 0x81, 0xFF}, Then::Hold, 8, 21, 50},
    {"segment that is no envelope", Bytes{0x00, 0x08, 0x12, 0x34, 1, 2, 3, 4} + kTrailer,
     Then::Hold, 8, 21, 55},
    {"lone trailer is an empty error report", kTrailer, Then::Hold, 9, 99, 0},
};

// A wait that is meant to run out is kept short; any other is long enough for a partner thread
// that a loaded machine schedules late, so that its answer, not the clock, decides the case.
constexpr int kExpiringTimeout = 1;
constexpr int kAmpleTimeout = 60;

int timeoutFor(uint32_t rs) { return rs == 53 ? kExpiringTimeout : kAmpleTimeout; }

class TcpFaults : public TcpConnection {
protected:
  void useProfile(uint16_t port, int cpTimeout = kAmpleTimeout) {
    TcpProfile p;
    p.port = port;
    p.cpTimeout = cpTimeout;
    p.authentication = "NONE";
    writeProfile(p);
  }
};

TEST_F(TcpFaults, PartnerBreaksOffOrStallsDuringConnect) {
  for (const ConnectFault& c : kConnectFaults) {
    SCOPED_TRACE(c.name);
    WirePeer peer([&c](WirePeer& p) {
      if (!p.readMessage()) return;
      p.write(c.answer);
      if (c.then == Then::Hold) p.hold();
    });
    useProfile(peer.port(), timeoutFor(c.rs));
    resetArea();
    EXPECT_EQ(connect(), c.ret);
    EXPECT_EQ(eia_.error_type, 5u) << lines();
    EXPECT_EQ(eia_.rc, c.rc);
    EXPECT_EQ(eia_.rs, c.rs);
    if (c.rs == 53) {
      EXPECT_EQ(eia_.ec, 1u);
      EXPECT_EQ(line(2), "Server process did not respond in time");
      EXPECT_EQ(line(3), "TCP/IP read timeout of 1 seconds has been used");
    }
    // The failed connect closed the socket: the disconnect has nothing to send.
    EXPECT_EQ(disconnect(), 0u);
  }
}

TEST_F(TcpFaults, ErrorReportForTheConnectCarriesThePartnersValues) {
  EI_A report{};
  report.error_type = 13;
  report.rc = 11;
  report.rs = 2;
  report.ec = 3;
  kyttran::setErrorLine(report, 0, "Error reported by the host");
  kyttran::setErrorLine(report, 4, "Server node not defined");
  WirePeer peer([&](WirePeer& p) {
    if (!p.readMessage()) return;
    p.write(errorReport(report) + kTrailer);
    p.hold();
  });
  useProfile(peer.port());
  EXPECT_EQ(connect(), 9u);
  EXPECT_EQ(eia_.error_type, 13u);
  EXPECT_EQ(eia_.rc, 11u);
  EXPECT_EQ(eia_.rs, 2u);
  EXPECT_EQ(eia_.ec, 3u);
  EXPECT_EQ(line(0), "Error reported by the host");
  EXPECT_EQ(line(4), "Server node not defined");
}

struct ReplyFault {
  const char* name;
  Bytes answer; // sent after the request
  Then then;
  uint32_t rc;
  uint32_t rs;
};

const Bytes kData = Bytes(10, 'x');

const ReplyFault kReplyFaults[] = {
    {"closed before the reply", {}, Then::Close, 54, 0},
    {"closed mid-data", replyEnvelope(1000) + kData, Then::Close, 23, 58},
    {"stops mid-data", replyEnvelope(1000) + kData, Then::Hold, 23, 53},
    {"closed mid-trailer after the data", replyEnvelope(10) + kData + head(kTrailer, 4),
     Then::Close, 23, 51},
    {"stops mid-trailer after the data", replyEnvelope(10) + kData + head(kTrailer, 4), Then::Hold,
     23, 53},
    // The function byte is no reason code.
    {"trailer function unknown", replyEnvelope(10) + kData + Bytes{0x00, 0x05, 0x81, 0xFF, 0xF3},
     Then::Hold, 34, 0},
    {"data where the trailer belongs", replyEnvelope(10) + kData + kData, Then::Hold, 23, 51},
};

TEST_F(TcpFaults, PartnerBreaksOffOrStallsDuringTheReply) {
  for (const ReplyFault& c : kReplyFaults) {
    SCOPED_TRACE(c.name);
    WirePeer peer([&c](WirePeer& p) {
      if (!p.readMessage()) return;
      p.write(kCc + kTrailer);
      if (!p.readMessage()) return;
      p.write(c.answer);
      if (c.then == Then::Hold) p.hold();
    });
    useProfile(peer.port());
    resetArea();
    ASSERT_EQ(connect(), 0u) << lines();
    sppa_.cp_timeout = timeoutFor(c.rs); // only the wait for the reply may run out
    EXPECT_EQ(send("(PING)"), 8u);
    EXPECT_EQ(eia_.error_type, 5u) << lines();
    EXPECT_EQ(eia_.rc, c.rc);
    EXPECT_EQ(eia_.rs, c.rs);
    EXPECT_EQ(disconnect(), 0u);
  }
}

TEST_F(TcpFaults, TerminationTrailerFromThePartnerEndsTheConnection) {
  WirePeer peer([](WirePeer& p) {
    if (!p.readMessage()) return;
    p.write(kCc + kTrailer);
    if (!p.readMessage()) return;
    p.write(trailer(KYTT_TRAILER_TERMINATION));
    p.hold();
  });
  useProfile(peer.port());
  ASSERT_EQ(connect(), 0u) << lines();
  EXPECT_EQ(send("(PING)"), 0u) << lines();
  EXPECT_EQ(reply_, "(PING)"); // an empty reply leaves the descriptor as it was
  EXPECT_EQ(send("(PING)"), 8u);
  EXPECT_EQ(eia_.error_type, 5u);
  EXPECT_EQ(eia_.rc, 8u);
  EXPECT_EQ(line(1), "TCP/IP connection not available");
}

TEST_F(TcpFaults, EmptyReplyDataForADescriptorWithoutBuffer) {
  Bytes reply = replyEnvelope(1);
  reply[11] = 0; // content length 0, in network order
  WirePeer peer([&reply](WirePeer& p) {
    if (!p.readMessage()) return;
    p.write(kCc + kTrailer);
    if (!p.readMessage()) return;
    p.write(reply + kTrailer);
    p.hold();
  });
  TcpProfile profile;
  profile.port = peer.port();
  profile.authentication = "NONE";
  profile.traceLevel = "2";
  writeProfile(profile);
  ASSERT_EQ(connect(), 0u) << lines();
  DBD dbd{};
  sppa_.primitive = KYTT_SEND_REQUEST;
  EXPECT_EQ(kyttso(&sppa_, &dbd, &eia_, nullptr), 0u) << lines();
  EXPECT_EQ(dbd.data_length, 0u);
  kyttran_free(dbd.data);
}

// A port bound here and never listened on: a connect to it is refused, and while the socket
// stays bound no test running beside this one can start listening there.
class RefusingPort {
public:
  RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return;
    port_ = ntohs(addr.sin_port);
  }
  ~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  uint16_t port() const { return port_; }

private:
  int fd_;
  uint16_t port_ = 0;
};

TEST_F(TcpFaults, ConnectionRefused) {
  RefusingPort refusing;
  ASSERT_NE(refusing.port(), 0);
  useProfile(refusing.port());
  EXPECT_EQ(connect(), 8u);
  EXPECT_EQ(eia_.error_type, 5u);
  EXPECT_EQ(eia_.rc, 13u);
  EXPECT_EQ(eia_.rs, 10061u);
  EXPECT_EQ(line(1), "Connect TCP/IP socket failed");
  EXPECT_EQ(line(2), "TCP/IP error: Connection refused");
}

TEST_F(TcpFaults, UnknownHostName) {
  TcpProfile p;
  p.host = "no-such-host.invalid";
  RefusingPort refusing;
  p.port = refusing.port();
  writeProfile(p);
  EXPECT_EQ(connect(), 8u);
  EXPECT_EQ(eia_.error_type, 5u);
  EXPECT_EQ(eia_.rc, 10u);
  // Not found, or no name server to ask: either way a resolver number of the texts.
  EXPECT_GE(eia_.rs, 11001u);
  EXPECT_LE(eia_.rs, 11004u);
  EXPECT_EQ(line(1), "Partner host name is unknown");
}

TEST_F(TcpFaults, DottedAddressIsUsedWithoutLookup) {
  // 127.0.0.2 is loopback too; no name server knows it, and none is needed.
  WirePeer peer(
      [](WirePeer& p) {
        if (!p.readMessage()) return;
        p.write(kCc + kTrailer);
        p.readMessage();
      },
      "127.0.0.2");
  TcpProfile p;
  p.host = "127.0.0.2";
  p.port = peer.port();
  p.authentication = "NONE";
  writeProfile(p);
  ASSERT_EQ(connect(), 0u) << lines();
  EXPECT_EQ(disconnect(), 0u);
}

// The module's entry, from the same plug-in the outbound service loads.
KYTT_ENTRY moduleEntry() {
  std::string path = kyttran::pluginDirectory() + "/KYTIPO.so";
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  return reinterpret_cast<KYTT_ENTRY>(dlsym(handle, "kytipo"));
}

TEST(KytipoEntry, PrimitivesWithoutAConnection) {
  KYTT_ENTRY kytipo = moduleEntry();
  ASSERT_NE(kytipo, nullptr);
  uint8_t pdu[KYTT_ENVELOPE_SIZE] = {};
  struct Case {
    uint16_t primitive;
    uint32_t ret;
    uint32_t rc;
    uint32_t rs;
  } cases[] = {
      {KYTT_DISCONNECT_REQUEST, 0, 0, 0},
      {KYTT_SEND_REQUEST, 8, 8, 0},
      {3, 8, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.primitive);
    SPPA sppa{};
    sppa.primitive = c.primitive;
    sppa.pdu_envelope = pdu;
    DBD dbd{};
    EI_A eia{};
    uint32_t rc = 77;
    EXPECT_EQ(kytipo(&sppa, &dbd, &eia, &rc), c.ret);
    EXPECT_EQ(rc, c.ret);
    EXPECT_EQ(eia.rc, c.rc);
    EXPECT_EQ(eia.rs, c.rs);
    if (c.rc != 0) {
      EXPECT_EQ(eia.error_type, 5u);
    }
  }
  EXPECT_EQ(kytipo(nullptr, nullptr, nullptr, nullptr), 8u);
  // Without the service's PDU buffer there is no envelope to send.
  SPPA sppa{};
  sppa.primitive = KYTT_CONNECT_REQUEST;
  EI_A eia{};
  EXPECT_EQ(kytipo(&sppa, nullptr, &eia, nullptr), 8u);
  EXPECT_EQ(eia.rc, 30u);
}

} // namespace
