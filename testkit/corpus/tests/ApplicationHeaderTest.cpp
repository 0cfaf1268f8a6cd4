// The application header of the sample tables in both directions of the network: an input
// header and an output header read into the subfields the rules address and come back as they
// were.
#include <testkit/SampleFieldRules.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace testkit::corpus;

namespace {

// Each case goes through roundTripFirstLine once, and both results are compared: the numbered
// values read from the line, and the line that comes back. A subfield that a form lacks has no
// entry in the map, and comparing whole maps fails on a surplus entry as well as on a missing one.
TEST(ApplicationHeader, InputAndOutputFormsReadIntoTheirSubfieldsAndBack) {
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  SampleFieldRules rules(source ? source : ".");
  ASSERT_TRUE(rules.loaded()) << rules.error();
  struct Case {
    const char* name;
    const char* line;
    // The numbers follow the parts present in each form, so one number can hold different things:
    // 3 is the address BANKDEFFXXXX in an input header, but the input time 1610 in the full output
    // header.
    std::map<int, std::string> values;
  };
  const Case cases[] = {
      {"input, normal priority",
       "I103BANKDEFFXXXXN",
       {{1, "I"}, {2, "103"}, {3, "BANKDEFFXXXX"}, {4, "N"}}},
      {"input with delivery monitoring and obsolescence period",
       "I103BANKDEFFXXXXU3003",
       {{1, "I"}, {2, "103"}, {3, "BANKDEFFXXXX"}, {4, "U"}, {5, "3"}, {6, "003"}}},
      {"output: input time, message input reference, output date and time, priority",
       "O1031610191014BBBBUS3NBXXX63382244921910142210N",
       {{1, "O"},
        {2, "103"},
        {3, "1610"},
        {4, "191014"},
        {5, "BBBBUS3NBXXX"},
        {6, "6338"},
        {7, "224492"},
        {8, "191014"},
        {9, "2210"},
        {10, "N"}}},
      {"output without priority",
       "O9401139050822XYZBUS33AFXO29569650200508221139",
       {{1, "O"},
        {2, "940"},
        {3, "1139"},
        {4, "050822"},
        {5, "XYZBUS33AFXO"},
        {6, "2956"},
        {7, "965020"},
        {8, "050822"},
        {9, "1139"}}},
      {"the short output form of some statements",
       "O940ASNBNL21XXXXN",
       {{1, "O"}, {2, "940"}, {3, "ASNBNL21XXXX"}, {4, "N"}}},
  };
  for (const Case& c : cases) {
    std::map<int, std::string> values;
    std::string back, error;
    // A line that cannot be read ends the whole test here, while a wrong value or text below lets
    // the remaining cases run.
    ASSERT_TRUE(rules.roundTripFirstLine("SWAH", "", c.line, values, back, error))
        << c.name << ": " << error;
    EXPECT_EQ(values, c.values) << c.name;
    EXPECT_EQ(back, c.line) << c.name;
  }
}

} // namespace
