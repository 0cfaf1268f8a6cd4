// Which messages the round trip takes, and the reason given for each one it leaves out.
#include <testkit/CorpusMessages.h>

#include <gtest/gtest.h>

using namespace testkit::corpus;

namespace {

// classify takes the set as an argument, so these tests do not depend on the sample tables. 101 is
// absent, which gives the MT 101 case its type reason.
const std::set<std::string> defined = {"103", "940", "942", "950"};

// Puts the body into block 4 behind headers of the given type. Line ends inside the body stay as
// the case wrote them, which the lone CR and lone LF cases need.
CorpusMessage message(const std::string& body, const char* type = "940") {
  CorpusMessage m;
  m.type = type;
  m.text = wrapStatement(body, type);
  return m;
}

TEST(Classification, ReasonsForEachKindOfMessage) {
  struct Case {
    CorpusMessage m;
    std::string_view reason;
    std::string detail;
  } cases[] = {
      {message(":20:A\r\n:86:/ABC/+,.()'?-:"), "", ""},
      {message(":20:A\r\n\r\n:86:X"), "", ""}, // an empty line is text, not a character
      {message(":20:A", "101"), typeReason, "MT 101"},
      {message(":20:A\r\n:86:M\xC3\xBCller"), charactersReason, "line 3: byte 0xC3"},
      {message(":20:A\r\n:86:TNR:1;X"), charactersReason, "line 3: ';'"},
      {message(":20:A\r\n:86:A\tB"), charactersReason, "line 3: byte 0x09"},
      {message(":20:A\r\n:86:{B}"), charactersReason, "line 3: '{'"},
      {message(":20:A\r:86:B"), charactersReason, "line 2: byte 0x0D"},
      {message(":20:A\n:86:B"), charactersReason, "line 2: byte 0x0A"},
  };
  for (const Case& c : cases) {
    Classification got = classify(c.m, defined);
    EXPECT_EQ(got.reason, c.reason) << c.m.text;
    EXPECT_EQ(got.detail, c.detail) << c.m.text;
  }
}

// The fragment also holds byte 0xC3 and still gets the fragment reason, so wholeness is judged
// before characters. The acknowledgement has no type set, and its detail is a word instead of "MT"
// and a number.
TEST(Classification, FragmentsAndServiceMessagesComeFirst) {
  CorpusMessage fragment = message(":20:A\xC3");
  fragment.fragment = true;
  EXPECT_EQ(classify(fragment, defined).reason, fragmentReason);
  CorpusMessage ackMessage;
  ackMessage.service = true;
  ackMessage.text = "{1:F21BANKBEBBAXXX0001000001}{4:{177:2601011200}{451:0}}";
  Classification got = classify(ackMessage, defined);
  EXPECT_EQ(got.reason, typeReason);
  EXPECT_EQ(got.detail, "acknowledgement");
  EXPECT_TRUE(classify(message(":20:A"), defined).covered());
}

// Where the tables define the acknowledgement, it is covered: its block 4 of tagged fields is
// read as the header blocks are, braces allowed and line ends not.
TEST(Classification, AnAcknowledgementIsCoveredWhereItsTypeIsDefined) {
  CorpusMessage ackMessage;
  ackMessage.service = true;
  ackMessage.type = std::string(acknowledgementType);
  ackMessage.text = "{1:F21BANKBEBBAXXX0001000001}{4:{177:2601011200}{451:0}}";
  std::set<std::string> withAck = defined;
  withAck.insert(std::string(acknowledgementType));
  EXPECT_EQ(classify(ackMessage, defined).detail, "acknowledgement");
  EXPECT_TRUE(classify(ackMessage, withAck).covered());
  // Puts a line end between two tagged fields of block 4, a place where the text block of an
  // ordinary message may have one.
  ackMessage.text.insert(ackMessage.text.find("{451:"), "\r\n");
  EXPECT_EQ(classify(ackMessage, withAck).reason, charactersReason);
}

TEST(Classification, HeaderBlocksMayHoldBracesButNoLineEnds) {
  CorpusMessage m;
  m.type = "103";
  m.text =
      "{1:F01BANKBEBBAXXX0001000001}{2:I103BANKDEFFXXXXN}{3:{108:R}}{4:\r\n:20:A\r\n-}{5:{CHK:1}}";
  EXPECT_TRUE(classify(m, defined).covered());
  m.text.insert(m.text.find("{3:"), "\r\n");
  EXPECT_EQ(classify(m, defined).reason, charactersReason);
}

} // namespace
