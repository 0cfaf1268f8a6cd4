// The record writers against the worked records of the table format: every length prefix and
// every placeholder field as the readers take them.
#include "../Records.h"

#include <gtest/gtest.h>

using namespace tablegen;

namespace {

const std::string stamp = "T2024010101A";
// The tail that follows the identifier in a 121 record. It contains the shared forms of the empty
// 120 and 110 records, 0000812000000 and 0000811000000, so a change to the form of either one has
// to be made here as well as in their own rows.
const HString common = "0000900000000000000000081200000000000008110000000000000000";

// Puts the expected 121 part together without calling commonCheckPart, so the 122 to 125 rows do
// not measure that writer against itself. dumpLLString puts a three-digit length before the
// identifier: CS becomes 002CS. The 121 row spells the whole record out.
HString commonPart(const char* id) { return HString("121") + dumpLLString(id) + common; }

struct Golden {
  const char* name;
  HString written;
  HString expected;
};

TEST(Records, MatchTheWorkedRecords) {
  // Texts carry a three-digit length, lists a five-digit count and nested records a five-digit
  // length: in the 110 row, 00003 counts the elements and 00008 the characters of 112002CS.
  // Integers take five digits with any minus sign in front, as in -00003. The writers run while
  // this array is built, so one that throws ends the test before a single row is compared.
  const Golden cases[] = {
      {"016", characterSet("Numeric", "Digits", "0123456789"),
       "016007Numeric00000006Digits0100123456789"},
      {"013 fixed length 6", integerList({6}), "0130000100006"},
      {"013 two integers, one negative", integerList({12, -3}), "0130000200012-00003"},
      {"015", stringList({"SWIFTC1", "SWIFTC2"}), "01500002007SWIFTC1007SWIFTC2"},
      {"015 of the codec", stringList({"ABC", "XY"}), "01500002003ABC002XY"},
      {"110 CS AND LEN", condition({"CS", "LEN", "AND"}),
       "1100000300008112002CS00009112003LEN00003111"},
      {"empty 120 as a shared field", Record().shared(checkList({})), "0000812000000"},
      {"empty 110 as a shared field", Record().shared(condition({})), "0000811000000"},
      {"121 on the value handed in", commonCheckPart("CS"),
       "121002CS0000900000000000000000081200000000000008110000000000000000"},
      {"123 16x", characterSetCheck("CS", "SWIFT", 1, 16),
       "123" + commonPart("CS") + "005SWIFT00000100016"},
      {"123 6!n", characterSetCheckFixed("N6", "Numeric", {6}),
       "123" + commonPart("N6") + "007Numeric1000130130000100006"},
      {"125 YYMMDD", dateCheck("DT", 27), "125" + commonPart("DT") + "00027"},
      {"122 15d", amountCheck("AM", 15, 2), "122" + commonPart("AM") + "000015100002000"},
      {"124", codeWordCheck("CW", "CODES", "CODE71A"),
       "124" + commonPart("CW") + "005CODES007CODE71A"},
      {"011 fixed 6", subfieldNetFixed(6, presenceAlways),
       "01100000031000060001 0000000000000081200000000000008110000000000000000"},
      {"011 rest of the data area", subfieldNetRest(presenceAlways),
       "0110000003000045100000010003210400008120000000000000811000000000008120000000000000811000000"
       "00000000"
       "00"},
      {"003 ends at CR LF", dataAreaNet("", "\\x0D\\x0A", presenceAlways),
       "003000008\\x0D\\x0A03000008120000000000000811000000"},
      {"531 kind 2", networkIdList("SWIFT", 2, subfieldNetFixed(3, presenceAlways)),
       "53100001530005SWIFT00002001100000031000030001 "
       "000000000000008120000000000000811000000000000000000000"},
      {"CST header", HString(characterSetTable(stamp, {})),
       "Zanto_CharacterSet00011T2024010101A01700000"},
      {"APP",
       applicationTable(stamp, {"CHARSETS"},
                        {application("SWIFT", "Interbank network", {"SWIFTC1"})}, {"DETERMIN"}, ""),
       "Zanto_Application00011T2024010101A581000010000001500001008CHARSETS580005SWIFT017Interbank "
       "network00018"
       "01500001007SWIFTC10000001500001008DETERMIN000"},
      {"DMT by exit 1", determinationTable(stamp, {determinationByExit(1, {})}),
       "Zanto_MessageDetermination00011T2024010101A59100001590000010000000100000"},
      {"CDT",
       codeWordTableFile(
           stamp, {codeWordTable("CODE71A",
                                 {{"BEN", "Beneficiary"}, {"OUR", "Ours"}, {"SHA", "Shared"}})}),
       "Zanto_"
       "CodeWord00011T2024010101A19100001190007CODE71A0006501900003018003BEN011Beneficiary018003OUR"
       "004Ours"
       "018003SHA006Shared"},
      {"DST group with one literal setting",
       defaultSettingGroup("HDR103", {defaultSettingLiteral("SWAH", 1, 1, "2", "103")}),
       "561006HDR10300001560000000000004SWAH0000100000100122000000000080130000000000002259500001594"
       "0000000310300"
       "00812000000000000"
       "081100000000000812000000"},
      {"DST header", HString(defaultSettingTable(stamp, {})),
       "Zanto_DefaultSetting00011T2024010101A56200000"},
  };
  // A mismatch does not stop the loop, so one run reports all the rows that differ, each by its
  // name.
  for (const Golden& c : cases) EXPECT_EQ(c.written, c.expected) << c.name;
}

TEST(Records, RefuseWhatATableCannotHold) {
  // An integer has five digits, so 99999 is the largest that fits and 100000 needs a sixth. The
  // minus sign is not counted among the five, which puts the lower limit at -99999.
  EXPECT_THROW(integerList({100000}), std::out_of_range);
  EXPECT_THROW(integerList({-100000}), std::out_of_range);
  // The three-digit length in front of a string cannot express 1000.
  EXPECT_THROW(stringList({HString(1000, 'A')}), std::out_of_range);
  // The longest string a list can hold: its length, 999, still fits the three digits.
  EXPECT_NO_THROW(stringList({HString(999, 'A')}));
}

} // namespace
