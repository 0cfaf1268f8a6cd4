// The amount value: the four notations in and out, normalisation, order across signs and scales,
// and the signed sums and differences.
#include <kytcheck/KytMAmount.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// European text needs its comma even for a whole amount, so callers write "5," and not "5". The
// check is EXPECT_EQ because ASSERT_EQ cannot be used in a function that returns a value; after a
// refused text the test goes on with the amount as it stood.
KytMAmount amount(const char* european, bool negative = false) {
  KytMAmount a;
  EXPECT_EQ(a.setEuropean(european), 1) << european;
  a.setNegative(negative);
  return a;
}

// european() writes the digits without a sign, so the minus is put in front here, and the tables
// can state sign and value in one text such as "-1,9". A zero shows none, as isNegative() answers
// 0 for it.
std::string shown(const KytMAmount& a) { return (a.isNegative() ? "-" : "") + a.european().std(); }

enum Setter { european, american, europeanDelimited, americanDelimited };

int set(KytMAmount& a, Setter s, const HString& text) {
  switch (s) {
    case european:
      return a.setEuropean(text);
    case american:
      return a.setAmerican(text);
    case europeanDelimited:
      return a.setEuropeanWithDelimiters(text);
    // Stands for americanDelimited and ends every path in a return. A further enumerator without a
    // case of its own would be read as American delimited text.
    default:
      return a.setAmericanWithDelimiters(text);
  }
}

TEST(KytMAmountTest, NotationsReadAndNormalize) {
  struct {
    Setter setter;
    const char* text;
    // The setter's own answer, 1 or 0. Rows with 0 leave the two part columns empty, since these
    // are not compared for them.
    int accepted;
    // The parts after normalisation: "0012,500" gives "12" and "5", while "000,000" keeps one zero
    // before the separator and nothing behind it.
    const char* integerPart;
    const char* decimalPart;
  } cases[] = {
      {european, "1234,5", 1, "1234", "5"},
      {european, "0012,500", 1, "12", "5"},
      {european, "000,000", 1, "0", ""},
      {european, "0,", 1, "0", ""},
      {european, "100,", 1, "100", ""},
      {european, "1234", 0, "", ""},
      {european, "1.234,5", 0, "", ""},
      {european, "1234,5 ", 0, "", ""},
      {european, "1234.5", 0, "", ""},
      {american, "1234.5", 1, "1234", "5"},
      {american, "0.05", 1, "0", "05"},
      {american, "1,234.5", 0, "", ""},
      {europeanDelimited, "1.234.567,89", 1, "1234567", "89"},
      {europeanDelimited, "123,", 1, "123", ""},
      {europeanDelimited, "1234,5", 0, "", ""},
      {americanDelimited, "1,234.5", 1, "1234", "5"},
      {americanDelimited, "12,345,678.000", 1, "12345678", ""},
      {americanDelimited, "1234.5", 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each row starts from -77,7, a value no row yields, so a refusal that still altered the
    // digits would show, and so would a setter that cleared the sign.
    KytMAmount a = amount("77,7", true);
    EXPECT_EQ(set(a, c.setter, c.text), c.accepted);
    if (!c.accepted) {
      // A refused text changes nothing.
      EXPECT_EQ(a.integerPart(), "77");
      EXPECT_EQ(a.decimalPart(), "7");
      continue;
    }
    EXPECT_EQ(a.integerPart(), c.integerPart);
    EXPECT_EQ(a.decimalPart(), c.decimalPart);
    // Setters leave the sign alone.
    EXPECT_EQ(a.isNegative(), a.integerPart() == "0" && a.decimalPart().isEmpty() ? 0 : 1);
  }
}

// The longest text accepted here has 997 + 1 + 1 = 999 characters; one more decimal makes 1000 and
// is refused.
TEST(KytMAmountTest, LimitsOfTheSetters) {
  KytMAmount a;
  const std::string digits997(997, '9');
  EXPECT_EQ(a.setEuropean(HString(digits997 + ",5")), 1);
  EXPECT_EQ(a.integerPart().length(), 997u);
  EXPECT_EQ(a.setEuropean(HString(digits997 + ",55")), 0);
}

// The separator is written even when no decimals follow, and a delimiter stands only between full
// groups of three: 123456 gives "123.456," with none in front.
TEST(KytMAmountTest, NotationsWritten) {
  struct {
    const char* european;
    const char* europeanOut;
    const char* americanOut;
    const char* europeanDelimitedOut;
    const char* americanDelimitedOut;
  } cases[] = {
      {"0,", "0,", "0.", "0,", "0."},
      {"1234567,5", "1234567,5", "1234567.5", "1.234.567,5", "1,234,567.5"},
      {"123,45", "123,45", "123.45", "123,45", "123.45"},
      {"1234,", "1234,", "1234.", "1.234,", "1,234."},
      {"123456,", "123456,", "123456.", "123.456,", "123,456."},
      {"12,0010", "12,001", "12.001", "12,001", "12.001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.european);
    // Flagged negative although no expected text has a minus: the four writers give the magnitude
    // only.
    KytMAmount a = amount(c.european, true);
    EXPECT_EQ(a.european(), c.europeanOut);
    EXPECT_EQ(a.american(), c.americanOut);
    EXPECT_EQ(a.europeanWithDelimiters(), c.europeanDelimitedOut);
    EXPECT_EQ(a.americanWithDelimiters(), c.americanDelimitedOut);
    // What is written reads back to the same amount.
    KytMAmount back;
    ASSERT_EQ(back.setEuropeanWithDelimiters(a.europeanWithDelimiters()), 1);
    // The sign was lost in writing and has to be set again before comparing. For the "0," row it
    // makes no difference, as zeros are equal under either sign.
    back.setNegative(1);
    EXPECT_TRUE(back == a);
  }
}

TEST(KytMAmountTest, NormalizeStripsTheZeros) {
  KytMAmount a;
  // Zeros go from the outer ends only: "000120" keeps its last zero and "0300" its first, which
  // carry the value.
  ASSERT_EQ(a.split("000120,0300", ',', HString()), 1);
  EXPECT_EQ(a.integerPart(), "120");
  EXPECT_EQ(a.decimalPart(), "03");
  // Without a separator the text is refused, and the 120 of the call before stands.
  EXPECT_EQ(a.split("1234", ',', HString()), 0);
  EXPECT_EQ(a.integerPart(), "120");
  // The third argument is a delimiter taken out of the integer part wherever it stands, with no
  // check for groups of three. The first comma divides the text, so the second stays in the
  // decimal part.
  ASSERT_EQ(a.split("1x234x5,6,7", ',', "x"), 1);
  EXPECT_EQ(a.integerPart(), "12345");
  EXPECT_EQ(a.decimalPart(), "6,7");
}

TEST(KytMAmountTest, OrderAcrossSignsAndScales) {
  struct {
    const char* a;
    bool aNegative;
    const char* b;
    bool bNegative;
    // One number per row, from which the loop derives the answers of all six operators. The rows
    // include pairs that a plain text or digit count comparison gets wrong: 10 is above 9,999
    // though '1' sorts before '9', and 0,5 is above 0,25 though 5 is below 25.
    int order; // -1 a < b, 0 equal, 1 a > b
  } cases[] = {
      {"5,", true, "5,", true, 0},        {"3,", true, "5,", true, 1},
      {"0,5", false, "0,25", false, 1},   {"10,", false, "9,999", false, 1},
      {"1,", false, "1,0001", false, -1}, {"1,", true, "1,0001", true, 1},
      {"0,", true, "0,", false, 0},       {"0,", true, "0,001", true, 1},
      {"1,", false, "100,", true, 1},     {"100,", true, "1,", false, -1},
      {"12,5", false, "12,50", false, 0}, {"999,", false, "1000,", false, -1},
  };
  for (const auto& c : cases) {
    // The first piece is made a std::string so that + joins texts; two character pointers cannot
    // be added.
    SCOPED_TRACE(std::string(c.aNegative ? "-" : "") + c.a + " / " + (c.bNegative ? "-" : "") +
                 c.b);
    KytMAmount a = amount(c.a, c.aNegative);
    KytMAmount b = amount(c.b, c.bNegative);
    EXPECT_EQ(a == b, c.order == 0);
    EXPECT_EQ(a != b, c.order != 0);
    EXPECT_EQ(a > b, c.order > 0);
    EXPECT_EQ(a >= b, c.order >= 0);
    EXPECT_EQ(a < b, c.order < 0);
    EXPECT_EQ(a <= b, c.order <= 0);
    EXPECT_EQ(b > a, c.order < 0);
  }
}

TEST(KytMAmountTest, SignedSumsAndDifferences) {
  struct {
    const char* a;
    bool aNegative;
    const char* b;
    bool bNegative;
    // Texts as shown() gives them, comma included. The rows of 21 and 22 digits lie beyond 64-bit
    // integers, so the sums cannot go through a built-in integer type.
    const char* sum;
    const char* difference;
  } cases[] = {
      {"99,99", false, "0,01", false, "100,", "99,98"},
      {"5,1", false, "7,", false, "12,1", "-1,9"},
      {"3,", true, "3,", false, "0,", "-6,"},
      {"3,", true, "3,", true, "-6,", "0,"},
      {"3,", false, "3,", true, "0,", "6,"},
      {"0,5", false, "0,25", false, "0,75", "0,25"},
      {"10,", true, "0,001", false, "-9,999", "-10,001"},
      {"0,", false, "0,", true, "0,", "0,"},
      {"999999999999999999999,9", false, "0,1", false, "1000000000000000000000,",
       "999999999999999999999,8"},
      {"1,", false, "1000000000000000000000,", false, "1000000000000000000001,",
       "-999999999999999999999,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.aNegative ? "-" : "") + c.a + " / " + (c.bNegative ? "-" : "") +
                 c.b);
    KytMAmount a = amount(c.a, c.aNegative);
    KytMAmount b = amount(c.b, c.bNegative);
    EXPECT_EQ(shown(a + b), c.sum);
    // Uses the same a and b as the sum, so operator+ must leave its operands as they were: had a
    // become 100, in the first row, the difference would be 99,99 and not 99,98.
    EXPECT_EQ(shown(a - b), c.difference);
  }
}

// The digits are added and taken in place, position by position across both parts: carries and
// borrows cross the decimal separator and amounts of different scales line up.
TEST(KytMAmountTest, CarriesAndBorrowsAcrossTheParts) {
  struct {
    const char* a;
    bool aNegative;
    const char* b;
    bool bNegative;
    // In the first row the carry starts at the third decimal and runs through all the nines to a
    // new leading digit, 999,995 + 0,005 = 1000,000, whose decimal zeros are then stripped. In the
    // second, 1000 - 0,001 borrows the whole way back to 999,999.
    const char* sum;
    const char* difference;
  } cases[] = {
      {"999,995", false, "0,005", false, "1000,", "999,99"},
      {"1000,", false, "0,001", false, "1000,001", "999,999"},
      {"0,999", false, "0,001", false, "1,", "0,998"},
      {"12,5", false, "12,50", false, "25,", "0,"},
      {"12,5", true, "12,50", false, "0,", "-25,"},
      {"0,0001", false, "1234,", true, "-1233,9999", "1234,0001"},
      {"5,", false, "5,", true, "0,", "10,"},
      {"123456789012345678,123456789", false, "876543210987654321,876543211", false,
       "1000000000000000000,", "-753086421975308643,753086422"},
      {"0,", false, "0,", false, "0,", "0,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.aNegative ? "-" : "") + c.a + " / " + (c.bNegative ? "-" : "") +
                 c.b);
    KytMAmount a = amount(c.a, c.aNegative);
    KytMAmount b = amount(c.b, c.bNegative);
    EXPECT_EQ(shown(a + b), c.sum);
    EXPECT_EQ(shown(a - b), c.difference);
  }
}

// split takes what it is given: a decimal part that holds the separator again is added as the
// text it is, the digits' own values counted from '0'.
TEST(KytMAmountTest, SumsOfSplitTextsBeyondDigits) {
  KytMAmount odd;
  ASSERT_EQ(odd.split("12,6,7", ',', HString()), 1);
  // A comma counts as 44 - 48 = -4 from '0'. Adding 0 to it gives -4 again, which is written back
  // as a comma, with no carry.
  EXPECT_EQ(shown(odd + amount("0,")), "12,6,7");
  EXPECT_EQ(shown(odd + amount("1,1")), "13,7,7");
  // From the right: 7 stays; the comma's -4 borrows and becomes 6; 6 - 7 - 1 = -2 borrows and
  // becomes 8; 12 - 1 = 11. Hence "11,867".
  EXPECT_EQ(shown(odd - amount("0,7")), "11,867");
  // Two dots make a comma in the integer digits of the sum, where the sum is split again.
  KytMAmount dotted;
  ASSERT_EQ(dotted.split("1.,", ',', HString()), 1);
  // A dot counts as 46 - 48 = -2, so two make -4, the comma. The sum's text "2,," is divided at
  // its first comma, which leaves "2" and a decimal part of ",".
  EXPECT_EQ(shown(dotted + dotted), "2,,");
}

TEST(KytMAmountTest, MagnitudeOperationsIgnoreSigns) {
  KytMAmount a = amount("2,5", true);
  KytMAmount b = amount("7,25", false);
  // By magnitude 2,5 + 7,25 = 9,75, where operator+ would heed the minus and give 4,75.
  EXPECT_EQ(shown(KytMAmount::add(a, b)), "9,75");
  // The sign of the result comes from the order of the arguments alone: the smaller magnitude
  // first gives a negative difference, whatever flags the operands carry.
  EXPECT_EQ(shown(KytMAmount::sub(a, b)), "-4,75");
  EXPECT_EQ(shown(KytMAmount::sub(b, a)), "4,75");
  EXPECT_EQ(shown(KytMAmount::sub(a, a)), "0,");
  // Zero flagged negative equals zero and writes no sign.
  KytMAmount zero;
  zero.setNegative(1);
  EXPECT_EQ(zero.isNegative(), 0);
  EXPECT_TRUE(zero == KytMAmount());
}

} // namespace
