// The text rules on fixture messages: the sign of an amount, slashes in reference texts, the
// codes of field 38 of MT 405 and the trailers of input messages.
#include "RuleExitFixture.h"

#include <kytrulex/SubfieldCheckExit.h>

#include <kytprim/Literals.h>

#include <string>

namespace {

using namespace rulex_test;

// Reads clear the report, and tell whether the subfield is there and the last data area of the
// field; an address that holds nothing reads as empty.
class MessageFake : public RecordingProcessing {
public:
  int readMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport& report, HString& data) override {
    report = KytAPIMessageManipulationReport();
    if (!RecordingProcessing::readMessageData(reasonCode, part, reference, report, data))
      data = HString();
    report.setSubfieldPresent(data.isEmpty() ? 0 : 1);
    const std::string field = part.std() + " " + reference.name().std() + " " +
                              std::to_string(reference.position()) + " ";
    int last = 0;
    for (const auto& [address, value] : items)
      if (address.rfind(field, 0) == 0)
        last = std::max(last, std::stoi(address.substr(field.size() + 2)));
    report.setLastDataArea(last);
    return 1;
  }
};

struct Outcome {
  int result;
  int verdict;
  HString text;
};

class TextRulesTest : public RuleExitTest {
protected:
  Outcome check(int rule, const HString& value, const KytAPIFieldReference& reference) {
    Outcome o{0, 1, HString()};
    o.result = KytXSubfieldCheck(rule, "", message_.processing(), "KytMPBody", value, reference,
                                 o.verdict, o.text);
    return o;
  }
  static HString text(const char* library, int number, std::vector<HString> inserts) {
    return getErrorMessage(library, number, inserts);
  }
  void expect(const Outcome& o, int verdict, const HString& text) {
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.verdict, verdict);
    EXPECT_EQ(o.text, text);
  }

  MessageFake message_;
};

TEST_F(TextRulesTest, T14AllowsOnlyTheSignNAndNoSignWithAZeroValue) {
  struct Case {
    const char* field;
    const char* letter;
    const char* amountSubfield;
    const char* amount;
    const char* sign;
    int verdict;
    HString text;
  } const cases[] = {
      {"SW19", "", "AMNT", "0,00", "N", 0, text("kytswift", 2621, {"N", "0"})},
      {"SW19", "", "AMNT", "0,01", "N", 1, ""},
      {"SW19", "", "AMNT", " 0,", "N", 0, text("kytswift", 2621, {"N", "0"})},
      {"SW19", "", "AMNT", "10,", "N", 1, ""},
      {"SW19", "", "AMNT", "0,00", "X", 0, text("kytmp", 2185, {"N"})},
      {"SW19", "", "AMNT", "5,", "n", 0, text("kytmp", 2185, {"N"})},
      {"SW19", "", "AMNT", "0,00", "", 1, ""},
      {"SW19", "", "OTHER", "0,00", "N", 1, ""},
      {"SW37", "", "RA", "0,", "N", 0, text("kytswift", 2621, {"N", "0"})},
      {"SW92", "A", "RATE", "0,", "N", 0, text("kytswift", 2621, {"N", "0"})},
      {"SW92", "A", "AMNT", "0,", "N", 1, ""},
      {"SW92", "E", "RA", "0,", "N", 0, text("kytswift", 2621, {"N", "0"})},
      {"SW92", "B", "AMNT", "0,", "N", 0, text("kytswift", 2621, {"N", "0"})},
      {"SW92", "B", "RATE", "0,", "N", 1, ""},
      {"SW93", "", "BAL", "0,", "N", 0, text("kytswift", 2621, {"N", "0"})},
      {"SW98", "", "NOD", "000", "N", 0, text("kytswift", 2621, {"N", "0"})},
      {"SW99", "", "NUM", "007", "N", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + c.letter + " " + c.amountSubfield + " [" + c.amount +
                 "] [" + c.sign + "]");
    message_.items.clear();
    message_.letterOptions.clear();
    message_.putLetterOption(std::string(c.field) + " 1", c.letter);
    message_.put(std::string("KytMPBody ") + c.field + " 1 0 1 " + c.amountSubfield, c.amount);
    expect(check(11, c.sign, fieldReference(c.field, 1, "SIGN")), c.verdict, c.text);
  }
}

TEST_F(TextRulesTest, T26RejectsSlashesAtTheEndsAndDoubleSlashesOfASubfield) {
  const HString start = text("kytmp", 2184, {"1", "1", getLiteral(1038), "/"});
  const HString end =
      text("kytmp", 2184, {getLiteral(1001), getLiteral(1001), getLiteral(1038), "/"});
  const HString twice = text("kytmp", 2186, {"//"});
  struct Case {
    const char* value;
    int verdict;
    HString text;
  } const cases[] = {
      {"ABC/", 0, end}, {"/ABC", 0, start}, {"A//B", 0, twice}, {"//AB", 0, start},
      {"A/B", 1, ""},   {"", 1, ""},        {"AB//", 0, end},   {"A///B", 0, twice},
      {"/", 0, start},  {"REF0001", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    message_.items.clear();
    message_.put("KytMPBody SW20 1 0 1 1", c.value);
    expect(check(26, c.value, fieldReference("SW20")), c.verdict, c.text);
  }
}

// Field 95 in the forms Q and U: the first line is its own subfield's, the following lines are
// checked together by the check on data area 2.
TEST_F(TextRulesTest, T26ReadsTheLinesOfField95AsOneText) {
  const HString twice = text("kytmp", 2186, {"//"});
  const HString end =
      text("kytmp", 2184, {getLiteral(1001), getLiteral(1001), getLiteral(1038), "/"});
  message_.putLetterOption("SW95 1", "Q");
  message_.put("KytMPBody SW95 1 0 1 1", "BUYR");
  message_.put("KytMPBody SW95 1 0 1 2", "NAME");
  message_.put("KytMPBody SW95 1 0 2 1", "STREET");
  message_.put("KytMPBody SW95 1 0 3 1", "CITY//X");
  message_.put("KytMPBody SW95 1 0 4 1", "LAND");
  expect(check(26, "NAME", fieldReference("SW95", 1, "2", 1)), 1, "");
  expect(check(26, "STREET", fieldReference("SW95", 1, "1", 2)), 0, twice);
  expect(check(26, "CITY//X", fieldReference("SW95", 1, "1", 3)), 1, "");
  expect(check(26, "LAND", fieldReference("SW95", 1, "1", 4)), 1, "");
  // The end of the first line runs into the second: no end there, but the joined text's end is
  // the check on data area 2's.
  message_.put("KytMPBody SW95 1 0 3 1", "CITY");
  message_.put("KytMPBody SW95 1 0 4 1", "LAND/");
  message_.put("KytMPBody SW95 1 0 1 2", "NAME/");
  expect(check(26, "NAME/", fieldReference("SW95", 1, "2", 1)), 1, "");
  expect(check(26, "STREET", fieldReference("SW95", 1, "1", 2)), 0, end);
  // Another form is the subfield alone.
  message_.putLetterOption("SW95 1", "P");
  expect(check(26, "NAME/", fieldReference("SW95", 1, "2", 1)), 0, end);
}

TEST_F(TextRulesTest, T75WantsTheThirdSubfieldOfField38ExactlyWithMONTAndOTHR) {
  const auto field38 = [this](const char* type, const char* first, const char* second,
                              const char* third) {
    message_.items.clear();
    message_.messageTypes.clear();
    message_.putMessageType(type);
    message_.put("KytMPBody SW38 1 0 1 1", first);
    message_.put("KytMPBody SW38 1 0 1 2", second);
    message_.put("KytMPBody SW38 1 0 1 3", third);
    return check(13, first, fieldReference("SW38"));
  };
  expect(field38("103", "MONT", "OTHR", ""), 1, "");
  expect(field38("405", "MONT", "OTHR", ""), 0, text("kytswift", 2534, {"MONT/OTHR"}));
  expect(field38("405", "MONT", "OTHR", "12"), 1, "");
  expect(field38("405", "YEAR", "ANNU", "12"), 0, text("kytswift", 2559, {"YEAR/ANNU"}));
  expect(field38("405", "YEAR", "ANNU", ""), 1, "");
  expect(field38("405", "", "", "12"), 1, "");
  expect(check(13, "MONT", fieldReference("SW39")), 0, text("kytswift", 2500, {"13"}));
}

class TrailerTest : public TextRulesTest {
protected:
  TrailerTest() {
    message_.put("KytMPBody category 1 0 0 ", "SWIFTC1");
    message_.put("KytMPBody SWAH 1 0 1 1", "I");
    message_.put("KytMPBody SWBH 1 0 1 3", "BANKBEB0AXXX");
  }
  // The trailers of the field, one per data area; checks the one at data area at.
  Outcome trailers(std::vector<HString> values, int at) {
    std::erase_if(message_.items,
                  [](const auto& item) { return item.first.find(" SWTRL ") != std::string::npos; });
    for (std::size_t i = 0; i < values.size(); ++i)
      message_.put("KytMPBody SWTRL 1 0 " + std::to_string(i + 1) + " 1", values[i]);
    return check(14, values[std::size_t(at) - 1], fieldReference("SWTRL", 1, "1", at));
  }
};

TEST_F(TrailerTest, EachTrailerHasAKnownCodeAndTheFormatOfIt) {
  const auto fault = [](int number, const char* code) { return text("kytswift", number, {code}); };
  struct Case {
    const char* trailer;
    int verdict;
    HString text;
  } const cases[] = {
      {"MAC:0123ABCD", 1, ""},
      {"MAC:0123abcd", 0, fault(2639, "MAC")},
      {"MAC:0123ABC", 0, fault(2639, "MAC")},
      {"MAC:0123ABCG", 0, fault(2639, "MAC")},
      {"PAC:89ABCDEF", 1, ""},
      {"CHK:0123456789AB", 1, ""},
      {"CHK:0123ABCD", 0, fault(2639, "CHK")},
      {"XYZ:0123ABCD", 0, fault(2634, "XYZ")},
      {"MA", 0, fault(2634, "MA ")},
      {"MAC0123ABCD", 0, fault(2635, "MAC")},
      {"MAC", 0, fault(2635, "MAC")},
      {"PDE:", 1, ""},
      {"PDE:1230261227BANKBEB0AXXX0000123456", 1, ""},
      {"PDE:1260261227BANKBEB0AXXX0000123456", 0, fault(2639, "PDE")},
      {"PDE:1230261327BANKBEB0AXXX0000123456", 0, fault(2639, "PDE")},
      {"PDE:1230261227BANKBEBBAXXX0000123456", 0, fault(2639, "PDE")},
      {"PDE:1230261227BANKBEB0AXXX00001234X6", 0, fault(2639, "PDE")},
      {"PDE:123", 0, fault(2639, "PDE")},
      {"TNG:", 1, ""},
      {"TNG:X", 0, fault(2639, "TNG")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trailer);
    expect(trailers({c.trailer}, 1), c.verdict, c.text);
  }
  message_.put("KytMPBody SWBH 1 0 1 3", "BANKBEBBAXXX");
  expect(trailers({"TNG:"}, 1), 0, fault(2636, "TNG"));
}

TEST_F(TrailerTest, OnlyInputMessagesOfTheNetworkCategoriesAreJudged) {
  message_.put("KytMPBody category 1 0 0 ", "SWIFTC0");
  expect(trailers({"XYZ"}, 1), 1, "");
  message_.put("KytMPBody category 1 0 0 ", "SWIFTC9");
  message_.put("KytMPBody SWAH 1 0 1 1", "O");
  expect(trailers({"XYZ"}, 1), 1, "");
  message_.put("KytMPBody SWAH 1 0 1 1", "I");
  expect(trailers({"XYZ"}, 1), 0, text("kytswift", 2634, {"XYZ"}));
}

// Order and uniqueness are judged on the last trailer, in its code's name.
TEST_F(TrailerTest, TheLastTrailerJudgesTheirOrderAndUniqueness) {
  const HString order = text("kytswift", 2638, {"MAC"});
  expect(trailers({"CHK:0123456789AB", "MAC:0123ABCD"}, 1), 1, "");
  expect(trailers({"CHK:0123456789AB", "MAC:0123ABCD"}, 2), 0, order);
  expect(trailers({"MAC:0123ABCD", "PAC:0123ABCD", "CHK:0123456789AB", "TNG:", "PDE:"}, 5), 1, "");
  expect(trailers({"PDE:", "PDE:"}, 2), 1, "");
  expect(trailers({"MAC:0123ABCD", "MAC:0123ABCD"}, 2), 0, text("kytswift", 2637, {"MAC"}));
  expect(trailers({"PDE:", "TNG:"}, 2), 0, text("kytswift", 2638, {"TNG"}));
  expect(trailers({"MAC:0123ABCD", "PDE:", "CHK:0123456789AB"}, 3), 0,
         text("kytswift", 2638, {"CHK"}));
}

} // namespace
