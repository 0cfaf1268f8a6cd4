// The corpus loader on small texts of each framing: where one message ends and the next begins,
// what is dropped, and the network text each message becomes.
#include <testkit/CorpusMessages.h>

#include <gtest/gtest.h>

using namespace testkit::corpus;

namespace {

const std::string ack = "{1:F21BANKBEBBAXXX0001000001}{4:{177:2601011200}{451:0}}";
const std::string head103 =
    "{1:F01BANKBEBBAXXX0001000001}{2:O1031200260101BANKDEFFXXXX00010000012601011200N}";

TEST(CorpusLoader, LineEndsBecomeCrLfAndNothingElseChanges) {
  EXPECT_EQ(networkLineEnds("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(networkLineEnds("\n"), "\r\n");
  EXPECT_EQ(networkLineEnds("a\rb"), "a\rb"); // a lone CR stays, for the classification to see
  EXPECT_EQ(networkLineEnds(""), "");
}

TEST(CorpusLoader, BlocksOneAfterTheOtherWithAnAcknowledgementBeforeItsMessage) {
  std::string text =
      ack + head103 + "{3:{108:REF}}{4:\n:20:ONE\n-}{5:{CHK:ABC}}\n" + head103 + "{4:\n:20:TWO\n-}";
  CorpusFile f = loadCorpusText(text);
  EXPECT_EQ(f.framing, Framing::blocks);
  ASSERT_EQ(f.messages.size(), 3u);
  EXPECT_TRUE(f.messages[0].service);
  EXPECT_EQ(f.messages[0].type, acknowledgementType);
  EXPECT_EQ(f.messages[0].text, ack);
  EXPECT_EQ(f.messages[1].type, "103");
  EXPECT_EQ(f.messages[1].text, head103 + "{3:{108:REF}}{4:\r\n:20:ONE\r\n-}{5:{CHK:ABC}}");
  EXPECT_EQ(f.messages[1].trailing, "\n");
  EXPECT_EQ(f.messages[2].text, head103 + "{4:\r\n:20:TWO\r\n-}");
  for (const CorpusMessage& m : f.messages) EXPECT_FALSE(m.fragment);
}

TEST(CorpusLoader, RjeSeparatorsOnTheirOwnLineOrStraightAfterABlock) {
  std::string one = head103 + "{4:\n:20:ONE\n-}";
  std::string two = head103 + "{4:\n:20:TWO $5\n-}";
  // "$" after "-}", on a line of its own, after an acknowledgement's "}"; a "$" inside a field
  // separates nothing.
  std::string text = one + "$" + two + "\n$\n" + ack + one + "{\n$" + ack + "$";
  CorpusFile f = loadCorpusText(text);
  EXPECT_EQ(f.framing, Framing::rje);
  ASSERT_EQ(f.messages.size(), 5u);
  EXPECT_EQ(f.messages[1].text, networkLineEnds(two));
  EXPECT_TRUE(f.messages[2].service);
  EXPECT_EQ(f.messages[3].text, networkLineEnds(one));
  EXPECT_EQ(f.messages[3].trailing, "{\n"); // the stray brace is kept apart, not in the message
  EXPECT_TRUE(f.messages[4].service);
}

TEST(CorpusLoader, DosPccFramesWithPaddingAfterEachEtx) {
  std::string one = head103 + "{4:\n:20:ONE\n-}";
  std::string text = "\x01" + ack + one + "\x03" + std::string(40, ' ') + "\x01" + one + "\x03   ";
  CorpusFile f = loadCorpusText(text);
  EXPECT_EQ(f.framing, Framing::dosPcc);
  ASSERT_EQ(f.messages.size(), 3u);
  EXPECT_TRUE(f.messages[0].service);
  EXPECT_EQ(f.messages[1].text, networkLineEnds(one));
  EXPECT_EQ(f.messages[2].text, networkLineEnds(one));
  EXPECT_EQ(f.droppedLines, 0u);
}

TEST(CorpusLoader, DosPccFramedStatementText) {
  CorpusFile f =
      loadCorpusText("\x01\n:20:A\n:25:B\n:28C:1\n:60F:C260101EUR1,\n:62F:C260101EUR1,\n-\x03");
  EXPECT_EQ(f.framing, Framing::dosPcc);
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_TRUE(f.messages[0].wrapped);
  EXPECT_EQ(f.messages[0].type, "940");
}

TEST(CorpusLoader, StatementTextIsSplitAndWrapped) {
  std::string text =
      "BANKHEAD\n940\n:20:A\n:25:1\n:28C:1\n:60F:C260101EUR1,\n:61:2601010101C1,NTRFX\n"
      ":86:X\n\n:62F:C260101EUR2,\n \n-\nBANKHEAD\n:20:B\r\n:25:1\r\n:28C:2\r\n:34F:EURD1,\r\n"
      ":13D:2601011200+0100\r\n\r\n:20:C\n:25:1\n:60F:C260101EUR1,\n";
  CorpusFile f = loadCorpusText(text);
  EXPECT_EQ(f.framing, Framing::statementText);
  ASSERT_EQ(f.messages.size(), 3u);
  EXPECT_EQ(f.droppedLines, 3u); // the bank's header lines
  const CorpusMessage& a = f.messages[0];
  EXPECT_EQ(a.type, "940");
  // The blank line inside stays; the space-only line before "-" goes.
  EXPECT_EQ(a.text, std::string(wrappingBasicHeader) + wrappingApplicationHeader("940") +
                        "{4:\r\n:20:A\r\n:25:1\r\n:28C:1\r\n:60F:C260101EUR1,\r\n"
                        ":61:2601010101C1,NTRFX\r\n:86:X\r\n\r\n:62F:C260101EUR2,\r\n-}");
  EXPECT_EQ(f.messages[1].type, "942");
  EXPECT_NE(f.messages[1].text.find(":13D:2601011200+0100\r\n-}"), std::string::npos);
  // No closing balance: not a whole statement.
  EXPECT_TRUE(f.messages[2].fragment);
  EXPECT_FALSE(f.messages[2].wrapped);
}

TEST(CorpusLoader, WrappingHeadersStandWhereDeterminationLooksForThem) {
  std::string text = wrapStatement(":20:A", "942");
  EXPECT_EQ(text.find("{2:"), 29u); // block 1 is 29 characters
  EXPECT_EQ(text.substr(33, 3), "942");
  EXPECT_EQ(text.substr(text.size() - 3), "\n-}");
}

TEST(CorpusLoader, TextsWithoutAWholeMessage) {
  struct Case {
    const char* text;
    std::size_t messages;
    bool fragment;
  } cases[] = {
      {"", 0, false},
      {"1\n2\n3\n", 0, false},
      {":60F:C260101EUR1,\n:60F:C260101EUR1,12\n", 0, false},
      {":20:A\n:25:B\n", 1, true},
      // A block that never closes; a message without its text block.
      {"{1:F01BANKBEBBAXXX0001000001}{2:I103BANKDEFFXXXXN}{4:\n:20:A\n", 1, true},
      {"{1:F01BANKBEBBAXXX0001000001}{2:I103BANKDEFFXXXXN}", 1, true},
  };
  for (const Case& c : cases) {
    CorpusFile f = loadCorpusText(c.text);
    ASSERT_EQ(f.messages.size(), c.messages) << c.text;
    if (c.messages) {
      EXPECT_EQ(f.messages[0].fragment, c.fragment) << c.text;
    }
  }
}

TEST(CorpusLoader, WhatFollowsTheLastBlockIsKeptApart) {
  CorpusFile f = loadCorpusText(head103 + "{4:\n:20:A\n-}};" + std::string(5, ' '));
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].text, head103 + "{4:\r\n:20:A\r\n-}");
  EXPECT_EQ(f.messages[0].trailing, "};     ");
}

TEST(CorpusLoader, FirstLinesOfAFieldInTheTextBlock) {
  std::string text = wrapStatement(":20:A\r\n:61:ONE\r\nTWO\r\n:86:X\r\n:61:THREE", "940");
  EXPECT_EQ(fieldFirstLines(text, "61"), (std::vector<std::string>{"ONE", "THREE"}));
  EXPECT_TRUE(fieldFirstLines(text, "62").empty());
  // A tag inside a line is no field; a colon line without a tag of one to three is none either.
  EXPECT_TRUE(fieldFirstLines(wrapStatement(":86:X :61:Y", "940"), "61").empty());
  using Fields = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(textBlockFields(wrapStatement(":20:A\r\n::X\r\n:ABCD:Y\r\n:28C:1/2\r\n:86:", "940")),
            (Fields{{"20", "A"}, {"28C", "1/2"}, {"86", ""}}));
  EXPECT_TRUE(textBlockFields(":20:A").empty()); // no text block
}

} // namespace
