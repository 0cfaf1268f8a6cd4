// The 28 date and time formats on valid and invalid values, the leap-year and calendar-change
// rules, and the format names.
#include <kytcheck/CheckDateTime.h>
#include <kytcheck/CheckMessages.h>

#include <kytprim/Literals.h>

#include <gtest/gtest.h>

namespace {

// A value with the format number to test it against and the answer expected: 1 for valid, 0 for
// invalid.
struct DateCase {
  int code;
  const char* value;
  int valid;
};

// Uses EXPECT, so one wrong row does not hide the rest; a failure prints the format number, its
// name and the value.
void expectAll(const std::vector<DateCase>& cases) {
  for (const DateCase& c : cases)
    EXPECT_EQ(CCheckDateTime::checkADateTime(c.value, c.code), c.valid)
        << "format " << c.code << " (" << CCheckDateTime::formatName(c.code) << ") value \""
        << c.value << '"';
}

// Values must have the exact length: format 6 takes "4" but not "04". The parts have their own
// ranges, so "1260" fails in format 4 on its minutes alone. Format 10 has no year to go by and
// therefore takes day 366.
TEST(CheckDateTimeTest, TimesAndCodes) {
  expectAll({
      {0, "00", 1},    {0, "23", 1},    {0, "24", 0},     {0, "2", 0},      {0, "2a", 0},
      {1, "59", 1},    {1, "60", 0},    {1, "00", 1},     {2, "59", 1},     {2, "60", 0},
      {2, "5 ", 0},    {3, "CET", 1},   {3, "Cet", 0},    {3, "CE1", 0},    {3, "CE", 0},
      {3, "CEST", 0},  {4, "2359", 1},  {4, "0000", 1},   {4, "2400", 0},   {4, "1260", 0},
      {4, "959", 0},   {4, "12:30", 0}, {5, "235959", 1}, {5, "235960", 0}, {5, "246000", 0},
      {5, "12300", 0}, {6, "1", 1},     {6, "4", 1},      {6, "5", 0},      {6, "0", 0},
      {6, "04", 0},    {7, "19", 1},    {7, "20", 1},     {7, "21", 0},     {7, "18", 0},
      {7, "190", 0},   {8, "1", 1},     {8, "7", 1},      {8, "0", 0},      {8, "8", 0},
      {8, "11", 0},    {10, "001", 1},  {10, "366", 1},   {10, "000", 0},   {10, "367", 0},
      {10, "1", 0},    {10, "1A0", 0},  {12, "1", 1},     {12, "3", 1},     {12, "4", 0},
      {12, "0", 0},    {13, "1", 1},    {13, "4", 1},     {13, "5", 0},     {14, "1", 1},
      {14, "2", 1},    {14, "3", 0},    {14, "", 0},      {15, "01", 1},    {15, "53", 1},
      {15, "00", 0},   {15, "54", 0},   {15, "1", 0},     {17, "0000", 1},  {17, "2024", 1},
      {17, "202", 0},  {17, "20x4", 0},
  });
}

// Without a year, February is given 29 days: format 23 takes "0229" and refuses "0230". In format
// 22 the last digit allowed depends on the two before it: "113" and "124" pass, "114" does not.
// Format 26 takes year 00 but not month 00.
TEST(CheckDateTimeTest, DatesOfTheDefaultLeapYear) {
  expectAll({
      {9, "31", 1},    {9, "01", 1},    {9, "32", 0},    {9, "00", 0},    {11, "01", 1},
      {11, "12", 1},   {11, "00", 0},   {11, "13", 0},   {16, "00", 1},   {16, "99", 1},
      {16, "9", 0},    {22, "014", 1},  {22, "024", 0},  {22, "120", 0},  {22, "125", 0},
      {22, "133", 0},  {22, "113", 1},  {22, "044", 0},  {22, "064", 0},  {22, "094", 0},
      {22, "114", 0},  {22, "124", 1},  {22, "003", 0},  {23, "0229", 1}, {23, "0230", 0},
      {23, "1301", 0}, {23, "0000", 0}, {23, "0431", 0}, {23, "1231", 1}, {26, "0002", 1},
      {26, "9912", 1}, {26, "9913", 0}, {26, "0000", 0},
  });
}

// Before the calendar change every fourth year is a leap year, so 29 February 1700 is valid, while
// 1800 and 1900 have no such day and 2000 does. In 1752, 2 September is followed by 14 September,
// so "17520903", "17520910" and "17520913" are refused although "17510910" passes. A four-digit
// year 0000 is refused, whereas a two-digit 00 means 2000, a leap year.
TEST(CheckDateTimeTest, LeapYearsAndTheCalendarChange) {
  expectAll({
      // Two-digit years lie in 2000 to 2099.
      {27, "010229", 0},   {27, "000229", 1},   {27, "240229", 1},   {27, "991231", 1},
      {27, "990229", 0},   {21, "290200", 1},   {21, "290201", 0},   {21, "310424", 0},
      {21, "300424", 1},   {24, "022900", 1},   {24, "022901", 0},   {24, "022924", 1},
      {20, "19000229", 0}, {20, "20000229", 1}, {20, "20240229", 1}, {20, "21000229", 0},
      {20, "16000229", 1}, {20, "17000229", 1}, {20, "18000229", 0}, {20, "17520229", 1},
      {20, "00010101", 1}, {20, "00000101", 0}, {20, "99991231", 1}, {20, "17520902", 1},
      {20, "17520903", 0}, {20, "17520910", 0}, {20, "17520913", 0}, {20, "17520914", 1},
      {20, "17510910", 1}, {20, "2024013", 0},  {20, "20241301", 0}, {20, "20240100", 0},
      {19, "202402", 1},   {19, "000001", 0},   {19, "202413", 0},   {18, "2000366", 1},
      {18, "1900366", 0},  {18, "1996366", 1},  {18, "2001366", 0},  {18, "2024366", 1},
      {18, "2001367", 0},  {18, "2001000", 1},  {18, "0000001", 0},  {18, "2001999", 0},
      {25, "00366", 1},    {25, "01366", 0},    {25, "24366", 1},    {25, "01365", 1},
      {25, "01367", 0},    {25, "01000", 1},
  });
}

// The test strings are sized by the format name, which must therefore be as long as the values of
// its format. For "hhmm" they are "11111", one character too long, and "!!!!", right in length, so
// that only its characters can be refused.
TEST(CheckDateTimeTest, EveryFormatRefusesOtherLengthsAndCharacters) {
  for (int code = 0; code < CCheckDateTime::formatCount; ++code) {
    const HString name = CCheckDateTime::formatName(code);
    // An empty name marks an unknown format, so a format without a name would show here.
    EXPECT_FALSE(name.isEmpty()) << code;
    EXPECT_EQ(CCheckDateTime::checkADateTime("", code), 0) << name;
    EXPECT_EQ(CCheckDateTime::checkADateTime(HString(name.length() + 1, '1'), code), 0) << name;
    EXPECT_EQ(CCheckDateTime::checkADateTime(HString(name.length(), '!'), code), 0) << name;
  }
  EXPECT_EQ(CCheckDateTime::formatName(0), "hh");
  EXPECT_EQ(CCheckDateTime::formatName(4), "hhmm");
  EXPECT_EQ(CCheckDateTime::formatName(27), "YYMMDD");
}

// Numbers on both sides of the table are tried, 28 being the first after the last format.
// Acceptance covers the empty value too, which the known formats refuse.
TEST(CheckDateTimeTest, UnknownFormatAcceptsEverything) {
  for (int code : {-1, 28, 1000})
    for (const char* value : {"", "anything", "99999999"}) {
      EXPECT_EQ(CCheckDateTime::checkADateTime(value, code), 1) << code << ' ' << value;
      EXPECT_TRUE(CCheckDateTime::formatName(code).isEmpty());
    }
}

} // namespace

namespace {

// The texts that the date and time check raises name the format and the positions.
TEST(CheckDateTimeTest, MessageTextsCarryTheirInserts) {
  const HString invalid =
      getErrorMessage("kytmp", kytmp::dateTimeInvalid, {CCheckDateTime::formatName(4)});
  EXPECT_TRUE(invalid.startsWith("KYT2177")) << invalid;
  EXPECT_TRUE(invalid.includes("hhmm")) << invalid;
  const HString part = getErrorMessage("kytmp", kytmp::dateTimePartInvalid, {"3", "Last-1", "MM"});
  EXPECT_TRUE(part.startsWith("KYT2178")) << part;
  // Comparing positions in the text catches inserts put in the wrong order. "KYT2178" holds no 3,
  // so the message number cannot be taken for the first insert.
  EXPECT_LT(part.indexOf("3"), part.indexOf("Last-1")) << part;
  EXPECT_LT(part.indexOf("Last-1"), part.indexOf("MM")) << part;
}

} // namespace
