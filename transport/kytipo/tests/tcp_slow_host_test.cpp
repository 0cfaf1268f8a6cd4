// A host that sends its answer one byte at a time, or stops in the middle of it: whatever byte
// the trouble starts at, the client gives up one time-out after the answer's first bytes came
// (or one time-out after its request when none came), with the time-out's codes.
#include "tcp_connection.h"

#include <tcp_host_peer/TcpHostPeer.h>

#include <chrono>

namespace {

using kytipo_test::TcpConnection;
using kytipo_test::TcpProfile;
using Delivery = testkit::TcpHostPeerOptions::Delivery;

constexpr int kTimeoutSeconds = 1;
// Far slower than the time-out allows for a whole answer, fast enough to keep each case short.
constexpr int kDripMilliseconds = 300;

struct SlowHost {
  const char* name;
  Delivery delivery;
  unsigned answer; // 0: the CC-PDU, 1: the reply to the first request
  std::size_t fromByte;
  uint32_t rc;
  uint32_t rs;
};

// The reply of 2000 bytes: its envelope takes less than the first 100 bytes.
const SlowHost kSlowHosts[] = {
    {"drip from the first byte of the CC-PDU", Delivery::Drip, 0, 0, 21, 53},
    {"drip inside the CC-PDU", Delivery::Drip, 0, 12, 21, 53},
    {"stall before the CC-PDU", Delivery::Stall, 0, 0, 21, 53},
    {"stall inside the CC-PDU", Delivery::Stall, 0, 12, 21, 53},
    {"drip from the first byte of the reply", Delivery::Drip, 1, 0, 53, kTimeoutSeconds},
    {"drip inside the reply envelope", Delivery::Drip, 1, 8, 53, kTimeoutSeconds},
    {"drip inside the reply data", Delivery::Drip, 1, 300, 23, 53},
    {"stall inside the reply envelope", Delivery::Stall, 1, 8, 53, kTimeoutSeconds},
    {"stall inside the reply data", Delivery::Stall, 1, 300, 23, 53},
};

void PrintTo(const SlowHost& c, std::ostream* os) { *os << c.name; }

class TcpSlowHost : public TcpConnection, public ::testing::WithParamInterface<SlowHost> {
protected:
  void SetUp() override {
    TcpConnection::SetUp();
    writeReplies("*\t@size 2000\n");
    testkit::TcpHostPeerOptions o;
    o.envDir = envDir_;
    o.delivery = GetParam().delivery;
    o.faultyAnswer = GetParam().answer;
    o.faultFromByte = GetParam().fromByte;
    o.dripIntervalMilliseconds = kDripMilliseconds;
    peer_ = std::make_unique<testkit::TcpHostPeer>(o);
    std::string error;
    ASSERT_TRUE(peer_->start(&error)) << error;
    TcpProfile p;
    p.port = peer_->port();
    p.cpTimeout = kTimeoutSeconds;
    writeProfile(p);
  }
  void TearDown() override {
    TcpConnection::TearDown();
    peer_->stop();
  }
  std::unique_ptr<testkit::TcpHostPeer> peer_;
};

TEST_P(TcpSlowHost, ClientGivesUpWithinTheTimeout) {
  const SlowHost& c = GetParam();
  auto start = std::chrono::steady_clock::now();
  uint32_t ret = 0;
  if (c.answer == 0) {
    ret = connect();
  } else {
    ASSERT_EQ(connect(), 0u) << lines();
    start = std::chrono::steady_clock::now();
    ret = send("(REQUEST)");
  }
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(ret, 8u) << lines();
  EXPECT_EQ(eia_.error_type, 5u) << lines();
  EXPECT_EQ(eia_.rc, c.rc) << lines();
  EXPECT_EQ(eia_.rs, c.rs) << lines();
  // One time-out for the first bytes, one for the rest of the answer, and room for a loaded
  // machine; a time-out that restarted with every byte would take the answer's length in drips.
  EXPECT_LT(took, std::chrono::seconds(2 * kTimeoutSeconds + 3));
}

INSTANTIATE_TEST_SUITE_P(Answers, TcpSlowHost, ::testing::ValuesIn(kSlowHosts),
                         [](const ::testing::TestParamInfo<SlowHost>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

} // namespace
