// The value comparison: each of the nine value types under all six operators, the signs, the
// EBCDIC order, and the operands that cannot be compared (which hold).
#include <kytcheck/Check.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The expected answers of the operators 0 to 5 (equal, not equal, less, less or equal,
// greater or equal, greater) as six digits.
constexpr const char* lessThan = "011100";
// Equal values satisfy operators 0, 3 and 4: equal, less or equal, greater or equal.
constexpr const char* equalTo = "100110";
constexpr const char* greaterThan = "010011";
// Equal and not equal hold at once here, which no comparable pair can give. The pattern therefore
// shows that an operand was refused and not merely ordered.
constexpr const char* cannotCompare = "111111";

// The sign is kept apart from the digits: positiveA and positiveB are 1 for plus and 0 for minus,
// so "5" with 0 stands for -5. A sign character inside the text is a different matter and makes a
// number unusable.
struct CompareCase {
  const char* name;
  int type;
  const char* a;
  int positiveA;
  const char* b;
  int positiveB;
  const char* expected;
};

// Runs each case under the six operators and compares the answers as one string, so a failure
// shows at once which operators are off. The expectation does not stop the loop, and later cases
// still run.
void expectAll(const std::vector<CompareCase>& cases) {
  for (const CompareCase& c : cases) {
    std::string got;
    // Counting up relies on the operators being numbered 0 to 5 without a gap, in the order of the
    // digits. The answer is added to '0', so a result other than 0 or 1 becomes another character
    // and fails.
    for (int op = CCheck::equal; op <= CCheck::greater; ++op)
      got +=
          static_cast<char>('0' + CCheck::compare(c.positiveA, c.a, c.positiveB, c.b, op, c.type));
    EXPECT_EQ(got, c.expected) << c.name << ": type " << c.type << " \"" << c.a << "\" / \"" << c.b
                               << '"';
  }
}

// The alphanumeric type checks its characters before it orders: "A B" and "AB" differ at the
// second character, yet every operator holds because of the blank. Plain text takes such bytes and
// compares them unsigned: 0xE9 is 233 and above "z" with 122, while as a signed char it would be
// negative and sort below.
TEST(CompareTest, TextAndAlphanumeric) {
  expectAll({
      {"prefix is smaller", CCheck::string, "AB", 1, "ABC", 1, lessThan},
      {"first difference decides", CCheck::string, "B", 1, "ABC", 1, greaterThan},
      {"small letters above capitals", CCheck::string, "a", 1, "Z", 1, greaterThan},
      {"same text", CCheck::string, "x y", 1, "x y", 1, equalTo},
      {"bytes are unsigned", CCheck::string, "\xe9", 1, "z", 1, greaterThan},
      {"signs ignored", CCheck::string, "A", 0, "A", 1, equalTo},
      {"blank below letters", CCheck::string, " A", 1, "A", 1, lessThan},
      {"alnum prefix", CCheck::alphanumeric, "AB", 1, "ABC", 1, lessThan},
      {"alnum first difference", CCheck::alphanumeric, "B", 1, "ABC", 1, greaterThan},
      {"alnum code order", CCheck::alphanumeric, "a", 1, "A", 1, greaterThan},
      {"alnum digits below letters", CCheck::alphanumeric, "0", 1, "A", 1, lessThan},
      {"alnum blank", CCheck::alphanumeric, "A B", 1, "AB", 1, cannotCompare},
      {"alnum sign in b", CCheck::alphanumeric, "AB", 1, "A-B", 1, cannotCompare},
      {"alnum byte above 127", CCheck::alphanumeric, "A\xc4", 1, "AB", 1, cannotCompare},
  });
}

// Small letters come before capitals and capitals before digits; within a class the character code
// decides. The first differing pair settles the order, so "b" is above "aZZ", and length counts
// only when one text is the start of the other.
TEST(CompareTest, EbcdicOrder) {
  expectAll({
      {"small below capital", CCheck::alphanumericEbcdic, "a", 1, "A", 1, lessThan},
      {"capital below digit", CCheck::alphanumericEbcdic, "Z", 1, "0", 1, lessThan},
      {"small below digit", CCheck::alphanumericEbcdic, "z", 1, "0", 1, lessThan},
      {"same class by code", CCheck::alphanumericEbcdic, "ab", 1, "ac", 1, lessThan},
      {"digits by code", CCheck::alphanumericEbcdic, "9", 1, "1", 1, greaterThan},
      {"equal", CCheck::alphanumericEbcdic, "ab", 1, "ab", 1, equalTo},
      {"longer is greater", CCheck::alphanumericEbcdic, "AB1", 1, "AB", 1, greaterThan},
      {"shorter is smaller", CCheck::alphanumericEbcdic, "AB", 1, "ABa", 1, lessThan},
      {"first pair decides over length", CCheck::alphanumericEbcdic, "b", 1, "aZZ", 1, greaterThan},
      {"blank is not alphanumeric", CCheck::alphanumericEbcdic, "A ", 1, "A", 1, cannotCompare},
      {"sign is not alphanumeric", CCheck::alphanumericEbcdic, "A", 1, "A+", 1, cannotCompare},
  });
  // The same pair orders the other way in code values.
  EXPECT_EQ(CCheck::compare(1, "a", 1, "A", CCheck::less, CCheck::alphanumericEbcdic), 1);
  // In plain codes "a" is 97 and "A" is 65, so the same question gets the answer 0.
  EXPECT_EQ(CCheck::compare(1, "a", 1, "A", CCheck::less, CCheck::alphanumeric), 0);
}

// Values are compared as signed numbers of 64 bits. Hexadecimal 100000000 is one above FFFFFFFF,
// and a cut to 32 bits would turn it into 0. The limit is on the value, not on the number of
// digits: leading zeros do no harm, but 8000000000000000 is one too large. A number beyond the
// limit is refused even where the signs alone would settle the order.
TEST(CompareTest, Integers) {
  expectAll({
      {"hex leading zero", CCheck::hexadecimal, "FF", 1, "0FF", 1, equalTo},
      {"hex either case", CCheck::hexadecimal, "ff", 1, "FF", 1, equalTo},
      {"hex by value", CCheck::hexadecimal, "FF", 1, "100", 1, lessThan},
      {"hex letter G", CCheck::hexadecimal, "G", 1, "1", 1, cannotCompare},
      {"hex letter g in b", CCheck::hexadecimal, "1", 1, "1g", 1, cannotCompare},
      {"hex negative", CCheck::hexadecimal, "A", 0, "1", 1, lessThan},
      {"hex both negative", CCheck::hexadecimal, "A", 0, "1", 0, lessThan},
      {"hex minus zero", CCheck::hexadecimal, "0", 0, "0", 1, equalTo},
      {"hex beyond 32 bits", CCheck::hexadecimal, "100000000", 1, "FFFFFFFF", 1, greaterThan},
      {"hex largest", CCheck::hexadecimal, "7FFFFFFFFFFFFFFF", 1, "7FFFFFFFFFFFFFFE", 1,
       greaterThan},
      {"hex largest negated", CCheck::hexadecimal, "7FFFFFFFFFFFFFFF", 0, "1", 0, lessThan},
      {"hex beyond 64 bits", CCheck::hexadecimal, "8000000000000000", 1, "1", 1, cannotCompare},
      {"hex many leading zeros", CCheck::hexadecimal, "000000000000000000000001", 1, "1", 1,
       equalTo},
      {"decimal leading zeros", CCheck::decimal, "007", 1, "7", 1, equalTo},
      {"decimal signs", CCheck::decimal, "7", 0, "3", 1, lessThan},
      {"decimal both negative", CCheck::decimal, "5", 0, "3", 0, lessThan},
      {"decimal by value not text", CCheck::decimal, "10", 1, "9", 1, greaterThan},
      {"decimal point", CCheck::decimal, "1.5", 1, "1", 1, cannotCompare},
      {"decimal sign character", CCheck::decimal, "-1", 1, "1", 1, cannotCompare},
      {"decimal blank", CCheck::decimal, "1", 1, " 1", 1, cannotCompare},
      {"decimal hex digit", CCheck::decimal, "1A", 1, "1", 1, cannotCompare},
      {"decimal beyond 32 bits", CCheck::decimal, "4294967296", 1, "2147483647", 1, greaterThan},
      {"decimal beyond 32 bits negated", CCheck::decimal, "2147483648", 0, "2147483647", 0,
       lessThan},
      {"decimal largest", CCheck::decimal, "9223372036854775807", 1, "9223372036854775806", 1,
       greaterThan},
      {"decimal beyond 64 bits", CCheck::decimal, "9223372036854775808", 1, "1", 1, cannotCompare},
      {"decimal far beyond", CCheck::decimal, "1", 1, "99999999999999999999999", 0, cannotCompare},
  });
}

// The decimal sign is required: "10," is a European amount and "1" is not. Zeros at the end do not
// count, so "1,5" equals "1,50". In the types with delimiters, "1234,5" is refused for lack of
// grouping, while "999,9" needs none. The long pair has 30 digits before the comma and differs
// only behind it, so a conversion to a machine number would lose the difference.
TEST(CompareTest, Amounts) {
  expectAll({
      {"european scale", CCheck::europeanAmount, "1,5", 1, "1,50", 1, equalTo},
      {"european longer integer", CCheck::europeanAmount, "10,", 1, "9,999", 1, greaterThan},
      {"european negatives", CCheck::europeanAmount, "5,", 0, "3,", 0, lessThan},
      {"european across signs", CCheck::europeanAmount, "1,", 1, "2,", 0, greaterThan},
      {"european zero signs", CCheck::europeanAmount, "0,", 0, "0,00", 1, equalTo},
      {"european refuses point", CCheck::europeanAmount, "1.234,5", 1, "1,", 1, cannotCompare},
      {"european refuses integer", CCheck::europeanAmount, "1,", 1, "1", 1, cannotCompare},
      {"european refuses blank", CCheck::europeanAmount, "1,5 ", 1, "1,", 1, cannotCompare},
      {"american", CCheck::americanAmount, "1.5", 1, "1.25", 1, greaterThan},
      {"american refuses comma", CCheck::americanAmount, "1,5", 1, "1.5", 1, cannotCompare},
      {"european delimited", CCheck::europeanAmountWithDelimiters, "1.234,5", 1, "999,9", 1,
       greaterThan},
      {"european delimited ungrouped", CCheck::europeanAmountWithDelimiters, "1.234,5", 1, "1234,5",
       1, cannotCompare},
      {"american delimited", CCheck::americanAmountWithDelimiters, "1,234.5", 1, "1,234.50", 1,
       equalTo},
      {"american delimited negative", CCheck::americanAmountWithDelimiters, "1,234.5", 0, "1.", 1,
       lessThan},
      {"long amounts", CCheck::europeanAmount, "123456789012345678901234567890,1", 1,
       "123456789012345678901234567890,01", 1, greaterThan},
  });
}

// Covers the cases in which compare() answers 1 without regard to order: an empty operand, an
// unknown type, an unknown operator.
TEST(CompareTest, WhatCannotBeComparedHolds) {
  const int types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  for (int type : types)
    for (int op = 0; op <= 5; ++op) {
      // This goes for text too. An empty text is not treated as the smallest one: "equal" holds
      // against "1,", and "not equal" holds for two empty operands.
      EXPECT_EQ(CCheck::compare(1, "", 1, "1,", op, type), 1) << "empty a, type " << type;
      EXPECT_EQ(CCheck::compare(1, "1,", 1, "", op, type), 1) << "empty b, type " << type;
      EXPECT_EQ(CCheck::compare(1, "", 1, "", op, type), 1) << "both empty, type " << type;
    }
  // Unknown types and operators; the operands would give 0 for every known relation but one.
  for (int type : {-1, 9, 100})
    for (int op = 0; op <= 5; ++op) EXPECT_EQ(CCheck::compare(1, "1", 1, "2", op, type), 1) << type;
  // "1," and "2," are valid as text and as European amounts, so for these types the answer depends
  // on the operator alone. The values -1 and 6 lie just outside the known range.
  for (int type : types)
    for (int op : {-1, 6, 1000})
      EXPECT_EQ(CCheck::compare(1, "1,", 1, "2,", op, type), 1) << type << ' ' << op;
}

} // namespace
