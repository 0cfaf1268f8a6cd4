// The tagged texts of the reference-data exits: the request texts byte for byte, the library by
// server type, and the reading rule on the replies the host may send, well formed or not.
#include <kytrulex/TaggedExitText.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(TaggedExitTextTest, RequestTextsByteForByte) {
  EXPECT_EQ(tagged::expandRequest("ABCDEFGH").std(), ":REQTYP:GET:CODE:ABCDEFGH");
  EXPECT_EQ(tagged::listRequest("BANK").std(), ":REQTYP:LIST:CODE:BANK");
  EXPECT_EQ(tagged::currencyRequest().std(), ":REQTYP:LIST");
  // A terminal of 12 characters is cut to 8, one of 6 is sent as 6.
  EXPECT_EQ(tagged::authenticationRequest(tagged::terminalOf("ABCDEFGHXXXX"),
                                          tagged::terminalOf("BANKBE"))
                .std(),
            ":REQTYP:CHECK:HOMELT:ABCDEFGH:CORRLT:BANKBE");
  EXPECT_EQ(tagged::terminalOf("AB CD   XYZ").std(), "AB CD");
}

TEST(TaggedExitTextTest, LibraryByServerType) {
  struct Case {
    char type;
    const char* library;
  } const cases[] = {{'C', "qor2lux"}, {'I', "qor2lux"}, {'V', "qor2lux"}, {'2', "qor2lux"},
                     {'A', "qorclux"}, {'N', "qorclux"}, {'X', ""},        {'\0', ""},
                     {'n', ""}};
  for (const Case& c : cases) EXPECT_EQ(tagged::userExitLibrary(c.type).std(), c.library) << c.type;
}

TEST(TaggedExitTextTest, SendableValues) {
  for (const char* refused : {"AB:CD", "AB\rCD", "AB\nCD", "AB\xFF"})
    EXPECT_FALSE(tagged::sendable(refused)) << refused;
  EXPECT_TRUE(tagged::sendable("ABCDEFGHXXX"));
  EXPECT_TRUE(tagged::sendable(""));
}

TEST(TaggedExitTextTest, ReadingRule) {
  const tagged::TemplateItem S = tagged::TemplateItem::slot();
  // A missing marker gives the slot before it the rest and every later slot nothing.
  EXPECT_EQ(tagged::read("a:X:b", {S, {":X:"}, S, {":Y:"}, S}), (Lines{"a", "b", ""}));
  // A marker standing first skips what is before it; two markers skip what is between them.
  EXPECT_EQ(tagged::read("junk:X:a:Y:skipped:Z:c", {{":X:"}, S, {":Y:"}, {":Z:"}, S}),
            (Lines{"a", "c"}));
  EXPECT_EQ(tagged::read("", {S, {":X:"}, S}), (Lines{"", ""}));
}

std::string fullExpansion(const std::string& rc, const std::string& bic) {
  return "junk:RC:" + rc + ":BIC:" + bic + "\r\n:NAME:BANK ONE\r\nBRUSSELS\r\n" +
         ":TXADDRESS:BANK ONE\r\nTELEX DEPT\r\n:TXNUMBER1:12345\r\n:TXNUMBER2:67890\r\n" +
         ":TXAB1:BANKONE B\r\n:TXAB2:BANKTWO B\r\n:TXLIN:L1\r\n:TXTK:Y\r\n";
}

TEST(TaggedExitTextTest, ExpansionReply) {
  tagged::CorrespondentReply r = tagged::readCorrespondent(fullExpansion("00", "ABCDEFGHXXX"));
  EXPECT_EQ(r.returnCode, "00");
  EXPECT_EQ(r.bic, "ABCDEFGHXXX");
  EXPECT_EQ(r.name, (Lines{"BANK ONE", "BRUSSELS"}));
  EXPECT_EQ(r.telexAddress, (Lines{"BANK ONE", "TELEX DEPT"}));
  EXPECT_EQ(r.telexNumber1, "12345");
  EXPECT_EQ(r.telexNumber2, "67890");
  EXPECT_EQ(r.telexAnswerBack1, "BANKONE B");
  EXPECT_EQ(r.telexAnswerBack2, "BANKTWO B");
  EXPECT_EQ(r.telexLine, "L1");
  EXPECT_EQ(r.telexTestKeyCalculation, "Y");

  // Seven name lines with a blank second one: five lines read, the blank dropped.
  r = tagged::readCorrespondent(
      ":RC:00:BIC:X\r\n:NAME:L1\r\n\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\n:TXADDRESS:T1\r\n");
  EXPECT_EQ(r.name, (Lines{"L1", "L3", "L4", "L5"}));
  EXPECT_EQ(r.telexAddress, (Lines{"T1"}));

  // Without ":TXADDRESS:" the name takes the rest and everything later is empty.
  r = tagged::readCorrespondent(":RC:00:BIC:X\r\n:NAME:N1\r\nN2:TXNUMBER1:1\r\n");
  EXPECT_EQ(r.name, (Lines{"N1", "N2:TXNUMBER1:1"}));
  EXPECT_TRUE(r.telexAddress.empty());
  EXPECT_EQ(r.telexNumber1, "");
  EXPECT_EQ(r.telexTestKeyCalculation, "");
}

TEST(TaggedExitTextTest, ExpansionReturnCodes) {
  struct Case {
    const char* rc;
    const char* bic;
    bool answered;
    const char* result;
    int found;
  } const cases[] = {
      {"00", "ABCDEFGHXXX", true, "ABCDEFGHXXX", 1},
      {"00", "", true, "ABCDEFGH", 0}, // an empty BIC is not found whatever the code
      {"04", "ZZZ", true, "ABCDEFGH", 0},
      {"12", "ZZZ", true, "ABCDEFGH", 0},
      {"13", "ZZZ", false, "ZZZ", 0},
      {"00 ", "ZZZ", false, "ZZZ", 0}, // codes compare whole
      {"", "ZZZ", false, "ZZZ", 0},
  };
  for (const Case& c : cases) {
    tagged::CorrespondentReply r = tagged::readCorrespondent(fullExpansion(c.rc, c.bic));
    EXPECT_EQ(tagged::correspondentAnswered(r.returnCode), c.answered) << c.rc;
    int found = -1;
    EXPECT_EQ(tagged::correspondentBic(r, "ABCDEFGH", found), c.result) << c.rc;
    EXPECT_EQ(found, c.found) << c.rc;
  }
}

TEST(TaggedExitTextTest, CurrencyReply) {
  tagged::CurrencyReply r = tagged::readCurrencies(
      ":RC:00:CURRENCIES::CODE:EUR\r\n:FRACTION:2\r\n\xFF:CODE:JPY\r\n:DESCR:YEN\r\n"
      ":FRACTION:0\r\n");
  EXPECT_EQ(r.returnCode, "00");
  ASSERT_EQ(r.currencies.size(), 2u);
  EXPECT_EQ(r.currencies[0].code, "EUR");
  EXPECT_EQ(r.currencies[0].fraction, "2");
  EXPECT_TRUE(r.currencies[0].description.empty());
  EXPECT_EQ(r.currencies[1].code, "JPY");
  EXPECT_EQ(r.currencies[1].description, Lines{"YEN"});
  EXPECT_EQ(r.currencies[1].fraction, "0");

  // An entry without a code ends the list; a reply without the list has none.
  r = tagged::readCurrencies(":RC:00:CURRENCIES::CODE:USD\r\n:FRACTION:2\r\n\xFF\xFF:CODE:CHF");
  ASSERT_EQ(r.currencies.size(), 1u);
  r = tagged::readCurrencies(":RC:08");
  EXPECT_EQ(r.returnCode, "08");
  EXPECT_TRUE(r.currencies.empty());
}

TEST(TaggedExitTextTest, CorrespondentListReply) {
  std::vector<tagged::CorrespondentEntry> entries = tagged::readCorrespondentList(
      ":RC:00:ADDRESS::BIC:BANKBEBBXXX:NAME:BANK ONE\r\n:BRANCH:\r\n:CITY:BRUSSELS\r\n\xFF"
      ":BIC:BANKDEFFXXX:NAME:BANK TWO:BRANCH:MAIN:CITY:FRANKFURT\xFF");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].bic, "BANKBEBBXXX");
  EXPECT_EQ(entries[0].name, "BANK ONE");
  EXPECT_EQ(entries[0].branch, "");
  EXPECT_EQ(entries[0].city, "BRUSSELS");
  EXPECT_EQ(entries[1].city, "FRANKFURT");
  EXPECT_TRUE(tagged::readCorrespondentList(":RC:04:BIC:X").empty());
}

TEST(TaggedExitTextTest, AuthenticationReply) {
  struct Case {
    const char* reply;
    int found;
    int suspended;
  } const cases[] = {{":RC:00", 1, 0}, {":RC:04", 0, 0}, {":RC:05", 1, 1}, {":RC:06", 1, 1},
                     {":RC:09", 0, 0}, {":RC:99", 0, 0}, {":RC:00\r\n", 0, 0}, {"", 0, 0}};
  for (const Case& c : cases) {
    int found = -1;
    int suspended = -1;
    tagged::authenticationFlags(tagged::readAuthenticationCode(c.reply), found, suspended);
    EXPECT_EQ(found, c.found) << c.reply;
    EXPECT_EQ(suspended, c.suspended) << c.reply;
  }
  EXPECT_EQ(tagged::readAuthenticationCode("x:RC:08"), "08");
}

} // namespace
