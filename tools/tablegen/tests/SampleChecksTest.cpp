// Small messages of the sample types on the road a received message takes: each broken one is
// refused by the one check it breaks, at its field, with a text that names the fault; each sound
// one checks clean. Every subfield of the sample field catalogue names its fault.
#include "SampleText.h"

#include <testkit/SampleMessageMapping.h>

#include <gtest/gtest.h>

#include <string>

using namespace testkit::corpus;

namespace {

using tablegen::sampletext::message;
using tablegen::sampletext::replaced;

const std::string statement =
    ":20:STMT1|:25:BE00123456789|:28C:358/1|:60F:C261222EUR10000,00|"
    ":61:2612231223D1250,00NTRFREF0001//COV0001|:86:TRANSFER|:62F:C261223EUR8750,00";
const std::string transfer101 =
    ":20:REQ1|:28D:1/1|:50H:/BE00123456789|ORDERING "
    "CUSTOMER|:30:261228|:21:TX1|:32B:EUR100,00|:59:/DE00987654321|BENEFICIARY|:71A:SHA";
const std::string bank202 = ":20:COV1|:21:REF1|:32A:261221EUR1250,00|:58A:SAMPDEFFXXX";
const std::string cover202 = bank202 + "|:50K:/BE00123456789|ORDERING CUSTOMER|:59:BENEFICIARY";
const std::string customer103 =
    ":20:REF1|:23B:CRED|:32A:261221EUR1250,00|:50K:/BE00123456789|ORDERING CUSTOMER|"
    ":59:BENEFICIARY|:71A:SHA";

TEST(SampleChecks, SoundMessagesOfEachTypeCheckClean) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  const std::pair<const char*, std::string> cases[] = {
      {"940", statement}, {"101", transfer101}, {"202", bank202},
      {"202", cover202},  {"103", customer103},
  };
  for (const auto& [type, body] : cases) {
    std::string user = body == cover202 ? "{119:COV}" : "";
    SampleMessageMapping::Processed p = mapping.determineCheckAndBack(message(type, body, user));
    EXPECT_EQ(p.fault, "") << type << " " << body;
    EXPECT_EQ(p.checkErrors, 0u) << type << " " << body << "\n" << p.checkReport;
  }
}

// Each broken message: the one error at its field, its text naming the fault.
TEST(SampleChecks, EachBrokenValueIsRefusedWithItsFault) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  struct Case {
    const char* what;
    const char* type;
    std::string body;
    const char* field;
    const char* text;
  } cases[] = {
      {"a balance marked X", "940", replaced(statement, ":60F:C", ":60F:X"), "SW60",
       "T51: The code is not one of those allowed here: C, D."},
      // The balance rule counts a line that is no debit as a credit: the closing balance follows,
      // so that only the mark is at fault.
      {"a statement line marked X", "940",
       replaced(replaced(statement, "1223D1250", "1223X1250"), "EUR8750,00", "EUR11250,00"), "SW61",
       "T51: The code is not one of those allowed here: C, D, RC, RD."},
      {"a transaction type that is no type", "940", replaced(statement, "NTRF", "XTRF"), "SW61",
       "T53: The code is not one of those allowed here: F, N, S."},
      {"a statement date that is no date", "940",
       replaced(statement, ":62F:C261223", ":62F:C261332"), "SW62",
       "T50: The date is not a valid date of the form YYMMDD."},
      {"an execution date that is no date", "101",
       replaced(transfer101, ":30:261228", ":30:261328"), "SW30",
       "T50: The date is not a valid date of the form YYMMDD."},
      {"a transfer currency of digits", "101", replaced(transfer101, "EUR100", "E1R100"), "SW32",
       "T52: The currency code is not valid: it is three letters."},
      {"a value date on the last day of the year", "103",
       replaced(customer103, "261221EUR", "261231EUR"), "", ""},
      {"a value date of February 30", "103", replaced(customer103, "261221EUR", "260230EUR"),
       "SW32", "T50: The date is not a valid date of the form YYMMDD."},
      {"an amount with two commas", "103", replaced(customer103, "1250,00", "1,250,00"), "SW32",
       "T40: The amount is missing or not valid"},
      {"a bank operation code of our own", "103", replaced(customer103, "CRED", "CREX"), "SW23",
       "T36: The code is not one of those allowed here: CRED, CRTS, SPAY, SPRI, SSTD."},
      {"charges no one pays", "103", replaced(customer103, ":71A:SHA", ":71A:ALL"), "SW71",
       "T08: The code is not one of those allowed here: BEN, OUR, SHA."},
      {"a name line that begins with a colon", "103",
       replaced(customer103, "ORDERING CUSTOMER", ":45678"), "SW50",
       "must not begin with \":\" or \"-\""},
      {"a name line that begins with a hyphen", "202",
       replaced(cover202, "ORDERING CUSTOMER", "-ORDERING CUSTOMER"), "SW50",
       "must not begin with \":\" or \"-\""},
  };
  for (const Case& c : cases) {
    SampleMessageMapping::Processed p = mapping.determineCheckAndBack(message(c.type, c.body));
    EXPECT_EQ(p.fault, "") << c.what;
    if (*c.field == 0) {
      EXPECT_EQ(p.checkErrors, 0u) << c.what << "\n" << p.checkReport;
      continue;
    }
    EXPECT_EQ(p.checkErrors, 1u) << c.what << "\n" << p.checkReport;
    EXPECT_NE(p.checkReport.find(std::string(" ") + c.field + " "), std::string::npos)
        << c.what << "\n"
        << p.checkReport;
    EXPECT_NE(p.checkReport.find(c.text), std::string::npos) << c.what << "\n" << p.checkReport;
    EXPECT_EQ(p.checkReport.find("KYT2101E"), std::string::npos) << c.what;
  }
}

// A field the layout demands is refused where it should stand: MT 202 without its beneficiary
// institution, the cover part without its beneficiary customer.
TEST(SampleChecks, AMissingMandatoryFieldIsRefusedWhereItShouldStand) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  SampleMessageMapping::Processed p =
      mapping.determineCheckAndBack(message("202", replaced(bank202, "|:58A:SAMPDEFFXXX", "")));
  EXPECT_NE(p.fault.find("KYT2227E"), std::string::npos) << p.fault;
  EXPECT_NE(p.fault.find("SW58"), std::string::npos) << p.fault;
  p = mapping.determineCheckAndBack(
      message("202", replaced(cover202, "|:59:BENEFICIARY", ""), "{119:COV}"));
  EXPECT_NE(p.fault.find("KYT2227E"), std::string::npos) << p.fault;
  EXPECT_NE(p.fault.find("SW59"), std::string::npos) << p.fault;
}

} // namespace
