// A partner that sends its answer one byte at a time, or stops in the middle of it: the module
// gives up once a CPI-C wait has lasted the connection's time-out (or the wait the
// side-information file gives the destination), whatever byte the trouble starts at.
#include "appc_connection.h"

#include <appc_partner/AppcPartner.h>

#include <chrono>

namespace {

using kytluo_test::AppcConnection;
using kytluo_test::ProfileOptions;
using Delivery = testkit::AppcPartnerOptions::Delivery;

constexpr int kNoWait = -1;
// Far slower than a wait allows for a record, fast enough to keep each case short.
constexpr int kDripMilliseconds = 300;

struct SlowPartner {
  const char* name;
  Delivery delivery;
  unsigned answer; // 0: the CC-PDU, 1: the reply to the first request
  std::size_t fromByte;
  int sideInfoWait; // kNoWait: the file names none
  int cpTimeout;
  uint32_t rc;
  uint32_t rs;
};

// Records as the stand-in frames them: 5 bytes of frame header, then the record. The reply of
// 2000 bytes: its envelope record ends before byte 100.
const SlowPartner kSlowPartners[] = {
    {"stall before the CC-PDU", Delivery::Stall, 0, 0, kNoWait, 1, 21, 50},
    {"drip inside the CC-PDU", Delivery::Drip, 0, 12, kNoWait, 1, 21, 50},
    {"stall inside the CC-PDU", Delivery::Stall, 0, 12, kNoWait, 1, 21, 50},
    {"drip from the first byte of the reply", Delivery::Drip, 1, 0, kNoWait, 1, 50, 28},
    {"stall inside the reply envelope", Delivery::Stall, 1, 9, kNoWait, 1, 50, 28},
    {"drip inside the reply data", Delivery::Drip, 1, 300, kNoWait, 1, 23, 50},
    {"stall inside the reply data", Delivery::Stall, 1, 300, kNoWait, 1, 23, 50},
    {"the side information's wait holds over the time-out", Delivery::Stall, 1, 300, 1, 600, 23,
     50},
};

void PrintTo(const SlowPartner& c, std::ostream* os) { *os << c.name; }

class AppcSlowPartner : public AppcConnection, public ::testing::WithParamInterface<SlowPartner> {
protected:
  void SetUp() override {
    AppcConnection::SetUp();
    const SlowPartner& c = GetParam();
    writeReplies("*\t@size 2000\n");
    ProfileOptions p;
    p.cpTimeout = c.cpTimeout;
    writeProfile(p);
    testkit::AppcPartnerOptions o;
    o.envDir = envDir_;
    o.idleTimeoutSeconds = 10;
    o.delivery = c.delivery;
    o.faultyAnswer = c.answer;
    o.faultFromByte = c.fromByte;
    o.dripIntervalMilliseconds = kDripMilliseconds;
    partner_ = std::make_unique<testkit::AppcPartner>(o);
    std::string error;
    ASSERT_TRUE(partner_->start(&error)) << error;
    writeSideInfo(partner_->port(), c.sideInfoWait);
  }
  void TearDown() override {
    AppcConnection::TearDown();
    partner_->stop();
  }
  std::unique_ptr<testkit::AppcPartner> partner_;
};

TEST_P(AppcSlowPartner, ClientGivesUpWithinTheWait) {
  const SlowPartner& c = GetParam();
  auto start = std::chrono::steady_clock::now();
  uint32_t ret = 0;
  if (c.answer == 0) {
    ret = connect();
  } else {
    ASSERT_EQ(connect(), 0u) << explain();
    start = std::chrono::steady_clock::now();
    ret = send("(REQUEST)");
  }
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(ret, 8u) << explain();
  EXPECT_EQ(eia_.error_type, 4u) << explain();
  EXPECT_EQ(eia_.rc, c.rc) << explain();
  EXPECT_EQ(eia_.rs, c.rs) << explain();
  // A wait of one second for each record still to come at most, and room for a loaded machine.
  EXPECT_LT(took, std::chrono::seconds(5));
}

INSTANTIATE_TEST_SUITE_P(Answers, AppcSlowPartner, ::testing::ValuesIn(kSlowPartners),
                         [](const ::testing::TestParamInfo<SlowPartner>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

} // namespace
