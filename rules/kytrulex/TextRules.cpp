// The text rules: the sign of an amount, slashes in a reference text and the codes of field 38
// of MT 405.
#include "SubfieldCheck.h"

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>

namespace {

constexpr int lastLiteral = 1001;
constexpr int notEqualLiteral = 1038;

// Whether the number a text begins with is zero: blanks skipped, a sign, digits with one
// decimal point. A text that does not begin with a number counts as zero. Read by hand, so the
// process locale has no say.
bool leadingNumberIsZero(const HString& text) {
  const std::string& s = text.std();
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '1' && c <= '9') {
      return false;
    } else if (c != '0') {
      break;
    }
  }
  return true;
}

long leadingDigits(const HString& text) {
  long number = 0;
  for (char c : text.std()) {
    if (c < '0' || c > '9' || number > 100000000) break;
    number = number * 10 + (c - '0');
  }
  return number;
}

} // namespace

int DXSubfieldCheck::checkT14() {
  const int field = determineFieldId(calledFor_.name());
  const HString letter = letterOption();
  HString amount = "AMNT";
  switch (field) {
    case 37:
      amount = "RA";
      break;
    case 92:
      amount = letter == "A" ? "RATE" : letter == "E" ? "RA" : "AMNT";
      break;
    case 93:
      amount = "BAL";
      break;
    case 98:
      amount = "NOD";
      break;
    case 99:
      amount = "NUM";
      break;
    default:
      break;
  }
  if (value_.isEmpty()) return 1;
  working_.setSubfield(amount);
  KytAPIMessageManipulationReport report;
  HString value;
  read(working_, report, value);
  if (report.subfieldPresent() && leadingNumberIsZero(value.change(",", ".")) && value_ == "N")
    return fail("kytswift", 2621, {"N", "0"});
  if (value_ != "N") return fail("kytmp", 2185, {"N"});
  return 1;
}

int DXSubfieldCheck::checkT26() {
  int result = 1;
  HString text;
  std::size_t from = 0;
  std::size_t to = 0;
  int lineCount = 1;
  int startDataArea = calledFor_.dataArea();
  HString startSubfield = calledFor_.subfield();
  // In the forms of field 95 with a text over lines, the first line is its own subfield and the
  // following lines are checked as one text with it.
  if (calledFor_.name() == "SW95") {
    const HString letter = letterOption();
    if (letter == "Q" || letter == "T" || letter == "U") {
      if (letter != "T" && calledFor_.dataArea() > 2) return 1;
      lineCount = letter == "Q" ? 4 : letter == "T" ? 2 : 3;
      startDataArea = 1;
      startSubfield = "2";
    }
  }
  const bool startIsCalledFor =
      startDataArea == calledFor_.dataArea() && startSubfield == calledFor_.subfield();
  KytAPIMessageManipulationReport report;
  HString value;
  working_.setDataArea(startDataArea);
  working_.setSubfield(startSubfield);
  read(working_, report, value);
  if (report.subfieldPresent()) {
    if (startIsCalledFor) {
      from = text.length() + 1;
      to = text.length() + value.length();
    }
    text = value;
  }
  for (int i = 2; i <= lineCount; ++i) {
    working_.setDataArea(i);
    working_.setSubfield("1");
    read(working_, report, value);
    if (!report.subfieldPresent()) continue;
    if (calledFor_.dataArea() == 2) {
      if (i == 2) from = text.length() + 1;
      to = text.length() + value.length();
    }
    text += value;
  }
  const HString slash = "/";
  if (text.startsWith("/") && startIsCalledFor)
    result = fail("kytmp", 2184, {"1", "1", getLiteral(notEqualLiteral), slash});
  // A pair at the very beginning or end is left to the start and end tests.
  for (HString::Position p = text.indexOf("//"); result == 1 && p != 0;
       p = text.indexOf("//", p + 1)) {
    if (p + 1 >= from && p <= to && p != 1 && p + 1 != text.length())
      result = fail("kytmp", 2186, {"//"});
  }
  if (result == 1 && text.endsWith("/") && from <= text.length() && text.length() <= to)
    result = fail(
        "kytmp", 2184,
        {getLiteral(lastLiteral), getLiteral(lastLiteral), getLiteral(notEqualLiteral), slash});
  return result;
}

int DXSubfieldCheck::checkT75() {
  if (calledFor_.name() != "SW38") return fail("kytswift", 2500, {"13"});
  KytAPIMessageManipulationReport report;
  HString type;
  working_.setName("message");
  read(working_, report, type);
  working_.setName(calledFor_.name());
  if (leadingDigits(type) != 405) return 1;
  HString first;
  HString second;
  HString third;
  working_.setSubfield("1");
  read(working_, report, first);
  working_.setSubfield("2");
  read(working_, report, second);
  working_.setSubfield("3");
  read(working_, report, third);
  if (first == "MONT" && second == "OTHR")
    return report.subfieldPresent() ? 1 : fail("kytswift", 2534, {"MONT/OTHR"});
  if (!first.isEmpty() && !second.isEmpty() && report.subfieldPresent())
    return fail("kytswift", 2559, {first + "/" + second});
  return 1;
}
