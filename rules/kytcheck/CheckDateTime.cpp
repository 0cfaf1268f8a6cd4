// The date and time formats: each format takes fields from fixed positions of the value into a
// date and time that starts at noon of 1 January 2004, then ends with its own test, the date
// test or the time test.
#include <kytcheck/CheckDateTime.h>

#include <kytprim/Literals.h>

#include <string_view>

namespace {

// The format names are the literals from this number on, in the order of the codes.
constexpr int firstFormatLiteral = 50;

struct Fields {
  int century = 20;
  int yearOfCentury = 4; // 2004 is a leap year, so a format without a year accepts 29 February
  int month = 1;
  int day = 1;
  int hour = 12;
  int minute = 0;
  int second = 0;

  int year() const { return century * 100 + yearOfCentury; }
};

bool digitsOfLength(std::string_view value, std::size_t length) {
  if (value.size() != length) return false;
  for (char c : value)
    if (c < '0' || c > '9') return false;
  return true;
}

// The digits at 1-based position, count of them, as a number (the caller checked the digits).
int number(std::string_view value, std::size_t position, std::size_t count) {
  int n = 0;
  for (char c : value.substr(position - 1, count)) n = n * 10 + (c - '0');
  return n;
}

// A value of the range's length that lies between the two texts.
bool inTextRange(std::string_view value, std::string_view low, std::string_view high) {
  return value.size() == low.size() && value >= low && value <= high;
}

bool isLeapYear(int year) {
  if (year % 4 != 0) return false;
  if (year < 1752) return true;
  return year % 100 != 0 || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year)) return 29;
  return days[month - 1];
}

bool dateTest(const Fields& f) {
  const int year = f.year();
  if (year == 0 || f.month < 1 || f.month > 12) return false;
  if (f.day < 1 || f.day > daysInMonth(year, f.month)) return false;
  // The calendar change left out these days.
  if (year == 1752 && f.month == 9 && f.day >= 3 && f.day <= 13) return false;
  return true;
}

bool timeTest(const Fields& f) { return f.hour <= 23 && f.minute <= 59 && f.second <= 59; }

bool dayOfYearTest(std::string_view dayOfYear, int year) {
  if (dayOfYear > std::string_view("366")) return false;
  return dayOfYear != "366" || isLeapYear(year);
}

bool threeUpperCaseLetters(std::string_view value) {
  if (value.size() != 3) return false;
  for (char c : value)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

bool oneOf(std::string_view value, std::initializer_list<std::string_view> choices) {
  for (std::string_view c : choices)
    if (value == c) return true;
  return false;
}

// The tenth of a month: 1 to 3, or 4 in a month of 31 days.
bool tenthOfMonthTest(const Fields& f, char tenth) {
  if (tenth < '1' || tenth > '4') return false;
  if (tenth != '4') return true;
  return f.month != 2 && f.month != 4 && f.month != 6 && f.month != 9 && f.month != 11;
}

} // namespace

HString CCheckDateTime::formatName(int formatCode) {
  if (formatCode < 0 || formatCode >= formatCount) return HString();
  return getLiteral(firstFormatLiteral + formatCode);
}

int CCheckDateTime::checkADateTime(HString value, int formatCode) {
  const std::string_view v = value.view();
  Fields f;
  switch (formatCode) {
    case 0: // hh
      if (!digitsOfLength(v, 2)) return 0;
      f.hour = number(v, 1, 2);
      return timeTest(f);
    case 1: // mm
      if (!digitsOfLength(v, 2)) return 0;
      f.minute = number(v, 1, 2);
      return timeTest(f);
    case 2: // ss
      if (!digitsOfLength(v, 2)) return 0;
      f.second = number(v, 1, 2);
      return timeTest(f);
    case 3: // zzz
      return threeUpperCaseLetters(v);
    case 4: // hhmm
      if (!digitsOfLength(v, 4)) return 0;
      f.hour = number(v, 1, 2);
      f.minute = number(v, 3, 2);
      return timeTest(f);
    case 5: // hhmmss
      if (!digitsOfLength(v, 6)) return 0;
      f.hour = number(v, 1, 2);
      f.minute = number(v, 3, 2);
      f.second = number(v, 5, 2);
      return timeTest(f);
    case 6: // A
      return oneOf(v, {"1", "2", "3", "4"});
    case 7: // CC
      return oneOf(v, {"19", "20"});
    case 8: // D
      return inTextRange(v, "1", "7");
    case 9: // DD
      if (!digitsOfLength(v, 2)) return 0;
      f.day = number(v, 1, 2);
      return dateTest(f);
    case 10: // DDD
      return digitsOfLength(v, 3) && inTextRange(v, "001", "366");
    case 11: // MM
      if (!digitsOfLength(v, 2)) return 0;
      f.month = number(v, 1, 2);
      return dateTest(f);
    case 12: // P
      return inTextRange(v, "1", "3");
    case 13: // Q
      return inTextRange(v, "1", "4");
    case 14: // S
      return inTextRange(v, "1", "2");
    case 15: // WW
      return digitsOfLength(v, 2) && inTextRange(v, "01", "53");
    case 16: // YY
      if (!digitsOfLength(v, 2)) return 0;
      f.yearOfCentury = number(v, 1, 2);
      return dateTest(f);
    case 17: // CCYY
      return digitsOfLength(v, 4);
    case 18: // CCYYDDD
      if (!digitsOfLength(v, 7)) return 0;
      f.century = number(v, 1, 2);
      f.yearOfCentury = number(v, 3, 2);
      return dayOfYearTest(v.substr(4, 3), f.year()) && dateTest(f);
    case 19: // CCYYMM
      if (!digitsOfLength(v, 6)) return 0;
      f.century = number(v, 1, 2);
      f.yearOfCentury = number(v, 3, 2);
      f.month = number(v, 5, 2);
      return dateTest(f);
    case 20: // CCYYMMDD
      if (!digitsOfLength(v, 8)) return 0;
      f.century = number(v, 1, 2);
      f.yearOfCentury = number(v, 3, 2);
      f.month = number(v, 5, 2);
      f.day = number(v, 7, 2);
      return dateTest(f);
    case 21: // DDMMYY
      if (!digitsOfLength(v, 6)) return 0;
      f.day = number(v, 1, 2);
      f.month = number(v, 3, 2);
      f.yearOfCentury = number(v, 5, 2);
      return dateTest(f);
    case 22: // MMA
      if (!digitsOfLength(v, 3)) return 0;
      f.month = number(v, 1, 2);
      return tenthOfMonthTest(f, v[2]) && dateTest(f);
    case 23: // MMDD
      if (!digitsOfLength(v, 4)) return 0;
      f.month = number(v, 1, 2);
      f.day = number(v, 3, 2);
      return dateTest(f);
    case 24: // MMDDYY
      if (!digitsOfLength(v, 6)) return 0;
      f.month = number(v, 1, 2);
      f.day = number(v, 3, 2);
      f.yearOfCentury = number(v, 5, 2);
      return dateTest(f);
    case 25: // YYDDD
      if (!digitsOfLength(v, 5)) return 0;
      f.yearOfCentury = number(v, 1, 2);
      return dayOfYearTest(v.substr(2, 3), f.year()) && dateTest(f);
    case 26: // YYMM
      if (!digitsOfLength(v, 4)) return 0;
      f.yearOfCentury = number(v, 1, 2);
      f.month = number(v, 3, 2);
      return dateTest(f);
    case 27: // YYMMDD
      if (!digitsOfLength(v, 6)) return 0;
      f.yearOfCentury = number(v, 1, 2);
      f.month = number(v, 3, 2);
      f.day = number(v, 5, 2);
      return dateTest(f);
    default:
      // Takes no field; the defaults pass.
      return 1;
  }
}
