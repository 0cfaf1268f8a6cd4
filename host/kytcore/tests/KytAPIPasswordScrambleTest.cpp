// The sign-on password scramble: digit counts, the inverse for every key pair and every byte.
#include <kytcore/KytAPIPasswordScramble.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace KytAPIPasswordScramble;

namespace {

char key(int value) { return static_cast<char>(static_cast<unsigned char>(value)); }

TEST(Double2Hex, DigitCountFollowsTheLimitAndValuesAreWrittenInCapitals) {
  struct Case {
    double value, limit;
    const char* expected;
  } cases[] = {
      {300, 16, "2C"},
      {10, 255, "00A"},
      {7, 15, "7"},
      {255, 240, "FF"},
      {255, 241, "0FF"},
      {0, 16, "00"},
      {0x1ABC, 61440, "1ABC"},
      {0x1ABC, 65535, "01ABC"},
      {0x123, 16, "23"}, // digits beyond the count are dropped
      {-1, 16, "0?"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(double2hex(c.value, c.limit), c.expected) << c.value << " limit " << c.limit;
}

TEST(Hex2Double, ReadsEitherCaseAndCountsOtherCharactersAsZero) {
  EXPECT_EQ(hex2double("1f"), 31);
  EXPECT_EQ(hex2double("1F"), 31);
  EXPECT_EQ(hex2double("1G"), 16);
  EXPECT_EQ(hex2double(""), 0);
  EXPECT_EQ(hex2double("A "), 160);
}

TEST(Encrypt, FirstKeyZeroLeavesTheTextAndEmptyTextStaysEmpty) {
  EXPECT_EQ(encrypt("Sesame42", 0, key(77)), "Sesame42");
  EXPECT_EQ(decrypt("Sesame42", 0, key(77)), "Sesame42");
  EXPECT_EQ(encrypt("", key(3), key(4)), "");
  EXPECT_EQ(decrypt("", key(3), key(4)), "");
}

TEST(Encrypt, EveryCharacterHasTheDigitCountOfTheLimit) {
  const char k1 = key(200), k2 = key(17);
  const int digits = digitCount(widthLimit(k1, k2));
  HString out = encrypt("Sesame42", k1, k2);
  EXPECT_EQ(out.length(), 8u * static_cast<std::size_t>(digits));
  EXPECT_TRUE(out.isHexDigits());
  EXPECT_EQ(out.upperCased(), out);
}

TEST(Encrypt, PhasesTurnAtTheirBoundsWithoutRepeatingThem) {
  // 2P + 2 characters: phases 0..P, back down to 0, then 1.
  std::vector<int> phases;
  int p = 0;
  bool up = true;
  for (int i = 0; i < 2 * P + 2; ++i) {
    phases.push_back(p);
    p = nextPhase(p, up);
  }
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 0, 1}));

  // The same character at the same phase gives the same digits.
  const char k1 = key(9), k2 = key(250);
  const std::size_t w = static_cast<std::size_t>(digitCount(widthLimit(k1, k2)));
  HString out = encrypt(HString(std::size_t(2 * P + 2), 'x'), k1, k2);
  EXPECT_EQ(out.subString(1, w), out.subString(8 * w + 1, w));     // phase 0 twice
  EXPECT_EQ(out.subString(w + 1, w), out.subString(9 * w + 1, w)); // phase 1 twice
  EXPECT_NE(out.subString(1, w), out.subString(w + 1, w));
}

// Every value of every byte at every phase fits the digits of its key pair's limit, so that no
// two bytes share a scrambled text.
TEST(Encrypt, EveryValueFitsItsDigitsForEveryNonZeroKeyPair) {
  long misfits = 0;
  for (int k1 = 1; k1 <= 255; ++k1)
    for (int k2 = 1; k2 <= 255; ++k2) {
      const double capacity = std::pow(16.0, digitCount(widthLimit(key(k1), key(k2))));
      for (int phase = 0; phase <= P; ++phase) {
        double previous = -1;
        for (int x = 0; x <= 255; ++x) {
          double v = scrambleValue(static_cast<unsigned char>(x), key(k1), key(k2), phase);
          if (v >= capacity || v <= previous) ++misfits;
          previous = v;
        }
      }
    }
  EXPECT_EQ(misfits, 0);
}

// decrypt inverts encrypt for every non-zero key pair and every byte at every phase; the first
// key bytes are split into groups so that the runs can go side by side.
class ScrambleRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(ScrambleRoundTrip, DecryptGivesBackEveryByteAtEveryPhase) {
  // Each byte 2P times in a row takes every phase of the cycle.
  HString text;
  for (int x = 0; x <= 255; ++x) text += HString(std::size_t(2 * P), static_cast<char>(x));
  const int first = GetParam();
  for (int k1 = first; k1 < first + 17 && k1 <= 255; ++k1)
    for (int k2 = 1; k2 <= 255; ++k2) {
      HString scrambled = encrypt(text, key(k1), key(k2));
      ASSERT_EQ(decrypt(scrambled, key(k1), key(k2)), text) << "keys " << k1 << " " << k2;
    }
}

INSTANTIATE_TEST_SUITE_P(FirstKeys, ScrambleRoundTrip, ::testing::Range(1, 256, 17));

TEST(Decrypt, ForeignTextGivesBytesWithoutFailing) {
  // Not hexadecimal, a short last group, huge values: each group still yields one byte.
  const char k1 = key(1), k2 = key(1);
  const std::size_t w = static_cast<std::size_t>(digitCount(widthLimit(k1, k2)));
  EXPECT_EQ(decrypt(HString(w * 2 + 1, 'Z'), k1, k2).length(), 3u);
  EXPECT_EQ(decrypt(HString(w, 'F'), k1, k2).length(), 1u);
}

} // namespace
