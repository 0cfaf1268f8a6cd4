// The installation's own sample messages through the sample rules file: the MT 103 from network
// text into the tree and back byte for byte; the one without its beneficiary is refused where
// field 59 must stand.
#include <testkit/SampleMessageMapping.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace testkit::corpus;

namespace {

std::string sampleMessage(const char* file) {
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/sample/messages/" + file,
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SampleMessages, TheCustomerTransferMapsAndComesBackByteForByte) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  const std::string mt103 = sampleMessage("MT103.fin");
  ASSERT_FALSE(mt103.empty());
  EXPECT_EQ(mapping.roundTrip("103", mt103), "");

  const std::string withoutBeneficiary = sampleMessage("MT103-no-beneficiary.fin");
  ASSERT_FALSE(withoutBeneficiary.empty());
  std::string fault = mapping.roundTrip("103", withoutBeneficiary);
  EXPECT_NE(fault.find("KYT2227E"), std::string::npos) << fault;
  EXPECT_NE(fault.find("SW59"), std::string::npos) << fault;
}

// The road a received message takes: the type comes from the text itself, and the check passes.
TEST(SampleMessages, TheCustomerTransferIsDeterminedChecksAndComesBack) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  SampleMessageMapping::Processed p = mapping.determineCheckAndBack(sampleMessage("MT103.fin"));
  EXPECT_EQ(p.fault, "");
  EXPECT_EQ(p.checkErrors, 0u);

  p = mapping.determineCheckAndBack(sampleMessage("MT103-no-beneficiary.fin"));
  EXPECT_NE(p.fault.find("KYT2227E"), std::string::npos) << p.fault;
}

} // namespace
