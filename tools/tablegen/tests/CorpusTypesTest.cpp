// The types of the public corpus and the network's common free format and confirmation types,
// one small message each, on the road a received message takes: the sound one is determined,
// checks clean and comes back byte for byte; the broken one is refused, by the mapping where a
// mandatory field or the field's network form is missing, else by the check of the field.
#include "SampleText.h"

#include <testkit/SampleMessageMapping.h>

#include <gtest/gtest.h>

#include <string>

using namespace testkit::corpus;

namespace {

using tablegen::sampletext::message;
using tablegen::sampletext::replaced;

// In these texts "|" stands for the line end between fields; the rows in cases() already search
// for "\r\n" in its place. The strings are initialized from top to bottom, so the two shared parts
// must stay above the strings that add them.
const std::string partiesAB = ":82A:BANKBEBB|:87A:SAMPDEFF";
// Only for types where 22C follows 22A directly. MT 320 has 22B between the two and MT 305 has
// other fields there, so both write their references out.
const std::string commonReference = ":22A:NEWT|:22C:BANKBE1234SAMPDE";

// Serves types 199, 299 and 999. The second line of field 79 is the one the 999 row makes too
// long.
const std::string free199 = ":20:FREE1|:21:REL1|:79:FIRST LINE OF TEXT|SECOND LINE";
const std::string debit900 = ":20:DEB1|:21:REL1|:25:123456789|:32A:261221EUR1250,00";
const std::string credit910 =
    ":20:CRE1|:21:REL1|:25:123456789|:32A:261221EUR1250,00|:50K:ORDERING CUSTOMER|"
    ":52A:SAMPDEFF";
// Field 57A comes twice, once behind each amount, so its place tells the two apart. The amounts
// agree with the rate: 1000000 at 1,1 is 1100000.
const std::string fx300 = ":15A:|:20:FX1|" + commonReference + "|" + partiesAB +
                          "|:15B:|:30T:20261221|:30V:20261223|:36:1,1|:32B:EUR1000000,|"
                          ":57A:BANKBEBB|:33B:USD1100000,|:57A:SAMPDEFF";
const std::string option305 =
    ":15A:|:20:OPT1|:21:NEW|:22:NEW/BANKBE1234SAMPDE|:23:BUY/CALL/E/USD|" + partiesAB +
    "|:30:261221|:31G:270321/1000/BRUSSELS|:32B:USD1000000,|:36:1,1|:33B:EUR909090,91|"
    ":37K:EUR1,5|:34P:261223EUR15000,|:57A:SAMPDEFF";
const std::string exotic306 = ":15A:|:20:EXO1|" + commonReference +
                              "|:12F:VANI|:12E:EURO|:17A:N|:17F:N|" + partiesAB +
                              "|:77H:ISDA|:15B:|:17V:B|:30T:20261221|:30X:20270321|"
                              ":34B:USD15000,|:15D:|:26F:PRINCIPAL|:32B:USD1000000,|:36:1,1|"
                              ":33B:EUR909090,91";
// The interest fits the other fields: 3 percent of 1000000 over the 90 days from 20261223 to
// 20270323, on a 360-day year, is 7500.
const std::string deposit320 = ":15A:|:20:DEP1|:22A:NEWT|:22B:CONF|:22C:BANKBE1234SAMPDE|" +
                               partiesAB +
                               "|:15B:|:17R:L|:30T:20261221|:30V:20261223|:30P:20270323|"
                               ":32B:EUR1000000,|:34E:NEUR7500,|:37G:3,|:14D:ACT/360|"
                               ":15C:|:57A:BANKBEBB|:15D:|:57A:SAMPDEFF";
// Field 18A holds the number of 22B fields behind it, here 2 for BEBR and DEFR. Change both
// together.
const std::string fra340 = ":15A:|:20:FRA1|" + commonReference + "|:23D:FIXEDFIXED|" + partiesAB +
                           "|:77H:ISDA|:15B:|:30T:20261221|:32B:EUR1000000,|:30F:20270321|"
                           ":30P:20270621|:37M:3,|:14F:EUR-EURIBOR|:38G:3M/6M|:14D:ACT/360|"
                           ":18A:2|:22B:BEBR|:22B:DEFR|:15C:|:57A:BANKBEBB|:15D:|:57A:SAMPDEFF";
// The settlement amount is the rate difference, 3,25 less 3, on 1000000 for a quarter of a year:
// 625.
const std::string settlement341 = ":15A:|:20:FRAS1|" + commonReference + "|:23D:FIXEDFIXED|" +
                                  partiesAB +
                                  "|:15B:|:30T:20261221|:32B:EUR1000000,|:30F:20270321|"
                                  ":30P:20270621|:37M:3,|:15C:|:37R:3,25|:34E:EUR625,|"
                                  ":57A:SAMPDEFF";
// Stops before the parties because MT 361 puts its second amount, 33B, between 32B and 82A, while
// MT 360 goes straight on to the parties.
const std::string swapGeneral = ":15A:|:20:IRS1|" + commonReference +
                                "|:23A:FIXEDFLOAT/NET|:30T:20261221|:30V:20261223|:30P:20311223|"
                                ":32B:EUR10000000,";
// Each 18A counts the repetitions that follow it: 18A:2 stands before two 30F dates, 18A:1 before
// a single date or business centre.
const std::string swap360 = swapGeneral + "|" + partiesAB +
                            "|:77H:ISDA|:15B:|:37U:3,|:18A:1|:30F:20271223|:14D:30/360|:18A:1|"
                            ":22B:BEBR|:15D:|:57A:BANKBEBB|:15F:|:14F:EUR-EURIBOR|:14J:FIRST|"
                            ":38E:6M|:18A:2|:30F:20270623|:30F:20271223|:14D:ACT/360|:18A:1|"
                            ":22B:BEBR|:15G:|:57A:SAMPDEFF";
// Two fixed legs, each with its own yearly amount: 3 percent of EUR 10000000 is 300000, 4 percent
// of USD 11000000 is 440000.
const std::string swap361 = swapGeneral + "|:33B:USD11000000,|" + partiesAB +
                            "|:77H:ISDA|:15B:|:37U:3,|:18A:1|:30F:20271223|:32M:EUR300000,|"
                            ":18A:1|:22B:BEBR|:15D:|:57A:BANKBEBB|:15E:|:37U:4,|:18A:1|"
                            ":30F:20271223|:32M:USD440000,|:18A:1|:22B:USNY|:15G:|:57A:SAMPDEFF";
// The 362 row expects its refusal at position 301, so adding or dropping characters ahead of field
// 57A shifts that number. The amount is 2,5 percent of 10000000 for half a year, 125000.
const std::string reset362 = ":15A:|:20:RST1|" + commonReference +
                             "|:23A:FIXEDFLOAT/NET|:30V:20261223|:30P:20311223|" + partiesAB +
                             "|:15B:|:33F:EUR10000000,|:30X:20261223|:37G:2,5|:30F:20270623|"
                             ":15C:|:18A:1|:30F:20270623|:32M:EUR125000,|:57A:SAMPDEFF";
// Each 16R is closed by a 16S of the same name, innermost first: SETPRTY within TRANSDET within
// TRAN within STAT. LINK closes before TRANSDET opens.
const std::string statement537 =
    ":16R:GENL|:28E:1/ONLY|:20C::SEME//STMT1|:23G:NEWM|:98A::STAT//20261221|:22H::STST//STAT|"
    ":22F::SFRE//DAIL|:97A::SAFE//222S|:17B::ACTI//Y|:16S:GENL|:16R:STAT|:25D::IPRC//PACK|"
    ":16R:TRAN|:16R:LINK|:20C::RELA//REL1|:16S:LINK|:16R:TRANSDET|:35B:ISIN BE0003470755|"
    ":36B::PSTT//UNIT/100,|:22F::SETR//TRAD|:22H::REDE//RECE|:98A::SETT//20261223|"
    ":16R:SETPRTY|:95P::DEAG//SAMPDEFF|:16S:SETPRTY|:16S:TRANSDET|:16S:TRAN|:16S:STAT";
// Written out whole, without message(): block 4 holds fields in braces instead of lines of text,
// so "|" has no use here.
const std::string ack = "{1:F21SAMPBEBBAXXX0001000001}{4:{177:2612211200}{451:0}}";
// Same type as the acknowledgement, told apart by 451:1 and the added 405 with the error code.
const std::string nak = "{1:F21SAMPBEBBAXXX0001000001}{4:{177:2612211200}{451:1}{405:T27}}";

// The sound message of the type, and the broken one made of it by one replacement.
struct Case {
  // Passed to roundTrip and printed on failure. determineCheckAndBack gets the text alone.
  const char* type;
  std::string sound; // network text
  // Searched for in the finished network text, so line ends are "\r\n" here, not "|".
  const char* from;
  // Empty to drop a field; from must then include the field's line end.
  std::string to;
  // Name without the option letter: a fault in 22B is looked for as SW22.
  const char* field; // where the broken one is refused
  // May be just the start of the text, such as "T50", since it is searched for as a substring.
  const char* fault; // in the mapping's refusal, or in the check's report
};

// A replacement should break a single rule, because a second check error fails the row. For 999,
// 51 letters exceed the limit of 50 by one; for 900, day 32 keeps the six digits but is no date.
std::vector<Case> cases() {
  return {
      {"199", message("199", free199), ":79:", ":72:", "SW79", "KYT2227E"},
      {"299", message("299", free199), ":20:FREE1\r\n", "", "SW20", "KYT2227E"},
      {"999", message("999", free199), "SECOND LINE", std::string(51, 'X'), "SW79",
       "The line must be 1 to 50 characters"},
      {"900", message("900", debit900), "261221EUR", "261232EUR", "SW32",
       "T50: The date is not a valid date of the form YYMMDD."},
      {"910", message("910", credit910), ":21:REL1\r\n", "", "SW21", "KYT2227E"},
      {"300", message("300", fx300), "NEWT", "NEWX", "SW22",
       "T36: The code is not one of those allowed here: AMND, CANC, DUPL, EXOP, NEWT."},
      {"305", message("305", option305), ":31G:270321/1000/BRUSSELS\r\n", "", "SW31", "KYT2227E"},
      {"306", message("306", exotic306), "VANI", "VANX", "SW12",
       "T36: The code is not one of those allowed here"},
      // Field 22B of MT 320 is the type of event; in MT 340, 360 and 361 a business centre.
      {"320", message("320", deposit320), ":22B:CONF", ":22B:BEBR", "SW22",
       "T36: The code is not one of those allowed here: CONF, MATU, ROLL."},
      {"340", message("340", fra340), ":15D:\r\n:57A:SAMPDEFF\r\n", "", "SW15", "KYT2227E"},
      {"341", message("341", settlement341), "EUR625,", "EUR6,25,", "SW34", "T40"},
      {"360", message("360", swap360), "20311223", "20311232", "SW30", "T50"},
      {"361", message("361", swap361), "USD440000", "U5D440000", "SW32", "T52"},
      // As in the corpus's MT 362: a second BIC line in field 57A, refused at that field.
      {"362", message("362", reset362), ":57A:SAMPDEFF", ":57A:SAMPDEFF\r\nSAMPDEFF", "SW57",
       "KYT2272E: Position 301: the field SW57 has 2 lines, at most 1."},
      {"537", message("537", statement537), ":97A::SAFE//222S\r\n", "", "SW97", "KYT2227E"},
      {"ACK", ack, "{451:0}", "{451:2}", "SW451",
       "T36: The code is not one of those allowed here: 0, 1."},
      {"ACK", nak, "{177:2612211200}", "", "SW177", "KYT2227E"},
  };
}

TEST(CorpusTypes, EachTypeMapsASoundMessageAndRefusesABrokenOne) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  for (const Case& c : cases()) {
    SampleMessageMapping::Processed sound = mapping.determineCheckAndBack(c.sound);
    EXPECT_EQ(sound.fault, "") << c.type;
    EXPECT_EQ(sound.checkErrors, 0u) << c.type << "\n" << sound.checkReport;
    EXPECT_EQ(mapping.roundTrip(c.type, c.sound), "") << c.type;

    // Fatal, unlike the expectations around it: a from that does not occur ends the test, and the
    // rows after it do not run.
    ASSERT_NE(c.sound.find(c.from), std::string::npos) << c.type << ": " << c.from;
    SampleMessageMapping::Processed broken =
        mapping.determineCheckAndBack(replaced(c.sound, c.from, c.to));
    // Joined so that a row need not say whether the mapping or the check refuses its message.
    const std::string said = broken.fault + broken.checkReport;
    // Without a refusal by the mapping there must be exactly one check error; none or two fail the
    // row.
    EXPECT_TRUE(!broken.fault.empty() || broken.checkErrors == 1u) << c.type << ": " << said;
    EXPECT_NE(said.find(c.fault), std::string::npos) << c.type << ": " << said;
    EXPECT_NE(said.find(c.field), std::string::npos) << c.type << ": " << said;
  }
}

} // namespace
