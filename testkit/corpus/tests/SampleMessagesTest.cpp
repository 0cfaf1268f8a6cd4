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

// The check rules that the sample tables name, and the network's message rules, run as in the
// client: each sample message checks clean or breaks its rule at the field the rule names, with
// the rule's text.
TEST(SampleMessages, TheNamedCheckRulesJudgeTheSampleMessages) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  const std::string unbalanced =
      "KYT2512E: The closing balance is not the opening balance plus "
      "the statement lines (network rule SW62).";
  const std::string legacyCurrency =
      "KYT2645E: The currency DEM of SW32 is no longer valid at the date 020115 of SW32: it was "
      "replaced by the euro (network rule E76).";
  const std::string slashText =
      "KYT8040E: T26: The value must be 1 to 16 characters of the network's character set X; it "
      "must not begin or end with \"/\" nor hold \"//\".";
  // The rule's refusal names what the rule refuses, beside the format of the line.
  const std::string field72 =
      "KYT8050E: The line is not a line of field 72: the first line begins with a code word "
      "between slashes (/8c/) that the network lists for this message, a reject or return reason "
      "is one of the network's reason codes, later lines begin with a code word or \"//\", each "
      "line 1 to 35 characters of the network's character set X.";
  const std::string narrative =
      "KYT8051E: The line is not a narrative line: an amount code word (/OCMT/, /CHGS/) is "
      "followed by a currency, an amount with the currency's decimals and a closing slash, and the "
      "line is 1 to 65 characters of the network's character set X.";
  const std::string monitoring =
      "KYT8052E: The delivery monitoring does not go with the priority: 2 or none with priority N "
      "(an obsolescence period only with a monitoring), 1 or 3 with priority U; an output header "
      "holds a 12-character address. The value is upper-case letters and digits, 1 to 12 of them.";

  struct Case {
    const char* file;
    std::vector<std::string> errors;
  } const cases[] = {
      {"MT103.fin", {}},
      {"MT940.fin", {}},
      {"MT950.fin", {}},
      {"MT103-T26-double-slash.fin", {"SW20: " + slashText}},
      {"MT940-T26-leading-slash.fin", {"SW21: " + slashText}},
      {"MT940-unbalanced.fin", {"SW62: " + unbalanced}},
      {"MT103-legacy-currency.fin", {"SW32: " + legacyCurrency}},
      // Charges borne by the beneficiary want a field 71F: the error points at its sequence.
      {"MT103-charges-ben.fin", {}},
      {"MT103-charges-ben-without-71F.fin",
       {"rs: KYT8102E: E15: With charges BEN (field 71A), at least one sender's charges field 71F "
        "is mandatory and field 71G is not allowed."}},
      // The narrative and header rules refuse these; the subfield's one text names what its rule
      // refuses.
      {"MT103-field72-free-text.fin", {"SW72: " + field72}},
      {"MT103-field72-reject-reason.fin", {"SW72: " + field72}},
      {"MT103-priority-monitoring.fin", {"SWAH: " + monitoring}},
      {"MT940-ocmt-unclosed.fin", {"SW86: " + narrative}},
      // MT940-ocmt.fin wants the host's currency list: the batch example checks it.
  };
  for (const Case& c : cases) {
    SampleMessageMapping::Processed p = mapping.determineCheckAndBack(sampleMessage(c.file));
    EXPECT_EQ(p.fault, "") << c.file;
    EXPECT_EQ(p.checkTexts, c.errors) << c.file << "\n" << p.checkReport;
  }
}

// A request for transfer dated in 2003 with three transactions: those in legacy currencies are
// refused each at its own field 32B, against the requested execution date of field 30.
TEST(SampleMessages, EachTransactionInALegacyCurrencyIsRefused) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  auto transaction = [](const char* reference, const char* amount) {
    return std::string(":21:") + reference + "\r\n:32B:" + amount +
           "\r\n:59:/123\r\nJANE ROE\r\n:71A:SHA\r\n";
  };
  const std::string mt101 =
      "{1:F01BANKBEBBAXXX0000000000}{2:I101BANKDEFFXXXXN}{4:\r\n:20:REF101\r\n"
      ":28D:1/1\r\n:50H:/123\r\nJOHN DOE\r\n:30:030101\r\n" +
      transaction("TX1", "DEM100,") + transaction("TX2", "EUR100,") + transaction("TX3", "FRF50,") +
      "-}";
  SampleMessageMapping::Processed p = mapping.determineCheckAndBack(mt101);
  EXPECT_EQ(p.fault, "");
  auto refused = [](const char* currency) {
    return std::string("SW32: KYT2645E: The currency ") + currency +
           " of SW32 is no longer valid at the date 030101 of SW30: it was replaced by the euro "
           "(network rule E76).";
  };
  EXPECT_EQ(p.checkTexts, (std::vector<std::string>{refused("DEM"), refused("FRF")}))
      << p.checkReport;
}

} // namespace
