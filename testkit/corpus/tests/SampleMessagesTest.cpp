// The installation's own sample messages through the sample rules file: the MT 103 from network
// text into the tree and back byte for byte, also with a system trailer; the one without its
// beneficiary is refused where field 59 must stand.
#include <testkit/SampleMessageFiles.h>
#include <testkit/SampleMessageMapping.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testkit::corpus;

namespace {

std::string sampleMessage(const char* file) { return testkit::sampleMessageText(file); }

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

// The system trailer follows the trailer as a block of its own; its SAC carries nothing and
// comes back empty. Without SAC, the block is refused where SAC must stand.
TEST(SampleMessages, TheSystemTrailerAfterTheTrailerComesBack) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  const std::string mt103 = sampleMessage("MT103.fin");
  ASSERT_FALSE(mt103.empty());
  const std::string cases[] = {"{5:{CHK:7FFE3F15AD50}}{S:{SAC:}{COP:P}}", "{S:{SAC:}{COP:S}}",
                               "{5:{CHK:B7F68E0A014A}}{S:{SAC:}}"};
  // A block S of SAC alone reads, but the tree holds nothing of it to write back.
  const bool back[] = {true, true, false};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::string fault = mapping.roundTrip("103", mt103 + cases[i]);
    if (back[i])
      EXPECT_EQ(fault, "") << cases[i];
    else
      EXPECT_NE(fault.find("not the same text"), std::string::npos) << cases[i] << ": " << fault;
  }

  std::string fault = mapping.roundTrip("103", mt103 + "{S:{COP:P}}");
  EXPECT_NE(fault.find("KYT2227E"), std::string::npos) << fault;
  EXPECT_NE(fault.find("SWSAC"), std::string::npos) << fault;
  fault = mapping.roundTrip("103", mt103 + "{S:{SAC:X}}");
  EXPECT_NE(fault.find("KYT2142E"), std::string::npos) << fault;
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

// The settlement instruction: its blocks, generic fields and repeatable sequences come back byte
// for byte, on the road of a received message too.
TEST(SampleMessages, TheSettlementInstructionMapsChecksAndComesBack) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  const std::string mt540 = sampleMessage("MT540.fin");
  ASSERT_FALSE(mt540.empty());
  EXPECT_EQ(mapping.roundTrip("540", mt540), "");
  SampleMessageMapping::Processed p = mapping.determineCheckAndBack(mt540);
  EXPECT_EQ(p.fault, "");
  EXPECT_EQ(p.checkErrors, 0u) << p.checkReport;
}

// The check rules that the sample tables name run as in the client: each sample message checks
// clean or breaks the rule the table names, at the field it names, with the subfield's text,
// which names the rule's fault too.
TEST(SampleMessages, TheNamedCheckRulesJudgeTheSampleMessages) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  const std::string slashText =
      "KYT8040E: T26: The value must be 1 to 16 characters of the network's character set X; it "
      "must not begin or end with \"/\" nor hold \"//\".";
  struct Case {
    const char* file;
    std::vector<std::string> errors;
  } const cases[] = {
      {"MT103.fin", {}},
      {"MT940.fin", {}},
      {"MT103-T26-double-slash.fin", {"SW20: " + slashText}},
      {"MT940-T26-leading-slash.fin", {"SW21: " + slashText}},
      // Charges borne by the beneficiary want a field 71F: the error points at its sequence.
      {"MT103-charges-ben.fin", {}},
      {"MT103-charges-ben-without-71F.fin",
       {"rs: KYT2193E: Sequence 71F is mandatory and missing."}},
  };
  for (const Case& c : cases) {
    SampleMessageMapping::Processed p = mapping.determineCheckAndBack(sampleMessage(c.file));
    EXPECT_EQ(p.fault, "") << c.file;
    EXPECT_EQ(p.checkTexts, c.errors) << c.file << "\n" << p.checkReport;
  }
}

} // namespace
