// 1-based helpers at their edges: position 0, past the end, empty strings.
#include <halden/HString.h>

#include <gtest/gtest.h>

#include <climits>
#include <set>

// Pins down what HString gives at the edges, mostly through tables of input and expected result.
// Positions count from 1, and a search answers 0 when it finds nothing. Input out of range leads
// to a value and not to an exception: texts are padded or come out empty, and numbers are clamped.
// Texts are handled as bytes, so values above 7F and zero bytes are covered as well.
TEST(HString, IndexOfCountsFromOneAndGivesZeroWhenMissing) {
  struct Case {
    const char* text;
    const char* needle;
    HString::Position start;
    HString::Position expected;
  };
  // Start 0 works like 1, and an empty needle is found at the start. From 3 the search passes over
  // the b at 2 and finds the one at 5. The last text is written as two literals because a b
  // directly after \xff would be read as another hex digit.
  const Case cases[] = {
      {"abcabc", "b", 1, 2},
      {"abcabc", "b", 0, 2},
      {"abcabc", "b", 3, 5},
      {"abcabc", "b", 6, 0},
      {"abcabc", "b", 99, 0},
      {"", "b", 1, 0},
      {"abc", "c", 3, 3},
      {"abc", "abcd", 1, 0},
      {"abc", "", 1, 1},
      {"a\xff"
       "b",
       "\xff", 1, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HString(c.text).indexOf(c.needle, c.start), c.expected)
        << c.text << " / " << c.needle << " from " << c.start;
}

TEST(HString, LastIndexOfSearchesBackwardsFromStart) {
  HString s("a|b|c");
  EXPECT_EQ(s.lastIndexOf('|'), 4u);
  // The bars stand at 2 and 4; searching back from 3 skips the later one.
  EXPECT_EQ(s.lastIndexOf('|', 3), 2u);
  EXPECT_EQ(s.lastIndexOf('|', 1), 0u);
  EXPECT_EQ(s.lastIndexOf('|', 0), 0u);
  EXPECT_EQ(HString().lastIndexOf('|'), 0u);
  EXPECT_EQ(s.lastIndexOfAnyOf("bc"), 5u);
}

TEST(HString, SubStringPadsPastTheEnd) {
  struct Case {
    const char* text;
    HString::Position start;
    std::size_t length;
    const char* expected;
  };
  // The result has exactly the length asked for: "abc" from 2 for 4 gives "bc" and two blanks, and
  // a start past the end gives blanks only.
  const Case cases[] = {
      {"abcdef", 2, 3, "bcd"}, {"abcdef", 0, 2, "ab"}, {"abc", 2, 4, "bc  "},
      {"abc", 5, 2, "  "},     {"", 1, 3, "   "},      {"abc", 1, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HString(c.text).subString(c.start, c.length), c.expected)
        << c.text << " " << c.start << "," << c.length;
  EXPECT_EQ(HString("abc").subString(2, 4, '*'), "bc**");
  // Without a length the rest of the text is taken and nothing is padded.
  EXPECT_EQ(HString("abc").subString(2), "bc");
  EXPECT_EQ(HString("abc").subString(4), "");
}

TEST(HString, StripRemovesTheSixWhiteSpaceBytesOnly) {
  EXPECT_EQ(HString(" \t\n\v\f\rx y\r\n").strip(), "x y");
  EXPECT_EQ(HString("  x  ").stripLeading(), "x  ");
  EXPECT_EQ(HString("  x  ").stripTrailing(), "  x");
  EXPECT_EQ(HString(" \t ").strip(), "");
  // A0 is the no-break space of Latin-1 and is not among the six bytes, so it stays.
  EXPECT_EQ(HString("\xa0x").strip(), "\xa0x");
  EXPECT_EQ(HString("00120").stripLeadingCharacters("0"), "120");
  EXPECT_EQ(HString("xx").stripTrailingCharacters("x"), "");
}

TEST(HString, CaseAndClassesAreAsciiOnly) {
  EXPECT_EQ(HString("abc\xe4z").upperCase(), "ABC\xe4Z");
  EXPECT_EQ(HString("ABC").lowerCase(), "abc");
  EXPECT_TRUE(HString("0123").isDigits());
  // An empty text has no digit and is refused, so a caller need not test for it separately.
  EXPECT_FALSE(HString("").isDigits());
  EXPECT_FALSE(HString("12a").isDigits());
  EXPECT_FALSE(HString(" 1").isDigits());
  EXPECT_TRUE(HString("09afAF").isHexDigits());
  EXPECT_FALSE(HString("0g").isHexDigits());
}

TEST(HString, IsLikeMatchesStarAndQuestionMark) {
  struct Case {
    const char* text;
    const char* pattern;
    bool expected;
  };
  // A star takes any run, even an empty one, and a question mark exactly one character; the
  // pattern must cover the whole text. For "abcbc" and "*bc" the first bc leaves text over, so the
  // star has to grow to "abc" before the rest fits.
  const Case cases[] = {
      {"MT103", "MT*", true},
      {"MT103", "MT1?3", true},
      {"MT103", "MT?", false},
      {"", "*", true},
      {"", "?", false},
      {"abc", "", false},
      {"", "", true},
      {"abcbc", "*bc", true},
      {"abcbd", "*bc", false},
      {"a*c", "a*c", true},
      {"axxxbyyyc", "a*b*c", true},
      {"ab", "a**b", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HString(c.text).isLike(c.pattern), c.expected) << c.text << " ~ " << c.pattern;
}

TEST(HString, NumbersReadAsStrtolAndClampTo32Bits) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  // Reading stops at the first character that does not belong to the number. In "- 5" the blank
  // parts the sign from the digit, so nothing is read and the result is 0.
  const Case cases[] = {
      {"42", 42},
      {"  -17xyz", -17},
      {"+5", 5},
      {"abc", 0},
      {"", 0},
      {"- 5", 0},
      {"2147483648", INT32_MAX},
      {"-2147483649", INT32_MIN},
      {"99999999999999999999999", INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(HString(c.text).asInt(), c.expected) << c.text;
  // This magnitude is one more than INT64_MAX, so it cannot be read as a positive number and
  // negated afterwards.
  EXPECT_EQ(HString("-9223372036854775808").asLong(), INT64_MIN);
  const std::pair<const char*, std::int64_t> longs[] = {
      {"0", 0},
      {"007", 7},
      {"123456789012345678", 123456789012345678},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", INT64_MAX},
      {"12a", 12},
      {"12 ", 12},
      {"-0", 0},
  };
  for (const auto& [text, expected] : longs) EXPECT_EQ(HString(text).asLong(), expected) << text;
  EXPECT_EQ(HString("4294967296").asUnsigned(), UINT32_MAX);
  // strtoul of 32 bits: a magnitude past the range clamps whatever the sign, a smaller one is
  // negated.
  EXPECT_EQ(HString("-4294967296").asUnsigned(), UINT32_MAX);
  EXPECT_EQ(HString("-99999999999999999999999").asUnsigned(), UINT32_MAX);
  // The magnitude still fits in 32 bits and is negated modulo 4294967296, which leaves 1.
  EXPECT_EQ(HString("-4294967295").asUnsigned(), 1u);
  EXPECT_EQ(HString("-1").asUnsigned(), UINT32_MAX);
}

TEST(HString, HexConversionsRoundTrip) {
  EXPECT_EQ(HString("A\xff").c2x(), "41FF");
  EXPECT_EQ(HString("41ff").x2c(), "A\xff");
  // The odd last digit makes no full byte and is dropped.
  EXPECT_EQ(HString("41F").x2c(), "A");
  EXPECT_EQ(HString("255").d2x(), "FF");
  EXPECT_EQ(HString("ff").x2d(), "255");
  std::string all;
  // Includes the zero byte, so the round trip also fails if a conversion stops at a terminator.
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(HString(all).c2x().x2c(), HString(all));
}

TEST(HString, EditingHelpers) {
  EXPECT_EQ(HString("a--b--c").change("--", "-"), "a-b-c");
  // The search goes on behind the replacement: the first two letters become one and the third is
  // kept. Scanning the result again would end at "a".
  EXPECT_EQ(HString("aaa").change("aa", "a"), "aa");
  // The number says how many characters stay in front of the insertion, whereas remove and
  // overlayWith name the first position affected.
  EXPECT_EQ(HString("abc").insert("X", 1), "aXbc");
  // Two blanks fill the text up to four characters before the X.
  EXPECT_EQ(HString("ab").insert("X", 4), "ab  X");
  EXPECT_EQ(HString("abcdef").remove(2, 2), "adef");
  EXPECT_EQ(HString("abc").remove(9, 2), "abc");
  EXPECT_EQ(HString("abc").overlayWith("XY", 2), "aXY");
  EXPECT_EQ(HString("ab").overlayWith("X", 4), "ab X");
  EXPECT_EQ(HString("7").rightJustify(3, '0'), "007");
  // A text that is too long loses its left end.
  EXPECT_EQ(HString("12345").rightJustify(3), "345");
  EXPECT_EQ(HString("ab").leftJustify(4), "ab  ");
  EXPECT_EQ(HString(" one  two ").numWords(), 2u);
  EXPECT_EQ(HString(" one  two ").word(2), "two");
  EXPECT_EQ(HString(" one  two ").word(3), "");
}

TEST(HString, ComparesBytesAsUnsignedValues) {
  // The set sorts with the string's own less-than, so FF comes last even where char is signed.
  std::set<HString> ordered{HString("b"), HString("\xff"), HString("B"), HString("a"),
                            HString("ab")};
  std::vector<HString> got(ordered.begin(), ordered.end());
  std::vector<HString> expected{HString("B"), HString("a"), HString("ab"), HString("b"),
                                HString("\xff")};
  EXPECT_EQ(got, expected);
  // The length comes from the std::string, so the zero byte counts and does not end the text.
  EXPECT_EQ(HString(std::string("a\0b", 3)).length(), 3u);
  EXPECT_EQ(HString(static_cast<const char*>(nullptr)), "");
}
