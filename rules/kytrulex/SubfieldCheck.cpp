/*
 * Runs one numbered check on a subfield value. The control method stores the result of the rule
 * chosen by number in the caller's return code and also returns it. Some rules judge the value
 * alone, partly steered by the control data, while helpers fetch other items of the message
 * through one shared working reference. Because the helpers change that reference in place, its
 * state carries over from one read to the next.
 */
#include "SubfieldCheck.h"

#include "ControlDataLines.h"

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytprim/Literals.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int noSubfieldRule = 2156;

// The control data up to its first line end.
HString firstLine(const HString& controlData) {
  // Positions count from 1, so 0 means that no line end was found and the whole control data is
  // the line.
  const HString::Position end = controlData.indexOf("\r\n");
  return end == 0 ? controlData : controlData.subString(1, end - 1);
}

// Strips a copy, so the caller's text stays as it is; an empty text counts as white too.
bool isWhite(const HString& text) { return HString(text).strip().isEmpty(); }

} // namespace

// The control data, processing object, part name, return code and error text are held by
// reference, so they must outlive the check. Since working_ is declared before calledFor_, it
// copies the reference before calledFor_ moves from it; keep that order of the members.
DXSubfieldCheck::DXSubfieldCheck(int ruleNumber, const HString& controlData, HString value,
                                 const KytAPIMessageProcessing& processing, const HString& partName,
                                 KytAPIFieldReference reference, int& returnCode,
                                 HString& errorText)
    : ruleNumber_(ruleNumber),
      controlData_(controlData),
      value_(std::move(value)),
      processing_(processing),
      partName_(partName),
      working_(reference),
      returnCode_(returnCode),
      errorText_(errorText),
      calledFor_(std::move(reference)) {
  working_.setOption(0);
}

int DXSubfieldCheck::control() {
  // If a rule throws, the caller's return code keeps its earlier value.
  returnCode_ = rule();
  return returnCode_;
}

int DXSubfieldCheck::rule() {
  switch (ruleNumber_) {
    case 1:
      return checkPartyFieldOptionJ();
    case 2:
      return checkRejtRetnX();
    case 3:
      return checkIsitC35B();
    case 6:
      return checkField72C();
    case 7:
      return checkIsitC8XYZ();
    case 9:
      return checkSumOfSW68A();
    case 10:
      return checkGenericQualifier();
    case 11:
      return checkT14();
    case 13:
      return checkT75();
    case 14:
      return checkSWIFT_Trailers();
    case 15:
      return checkBlankLine();
    case 16:
      return checkERI_FLD(lineBreak);
    case 17:
      return checkField16RS();
    case 18:
      return checkFieldSWAHSF5();
    case 19:
      return checkIBAN();
    case 20:
      return checkAllBlanks();
    case 21:
      return checkSW41D();
    case 23:
      return checkAdditionalGeneric();
    case 26:
      return checkT26();
    case 99:
      return checkEnvironment();
    default:
      return noRule();
  }
}

int DXSubfieldCheck::noRule() {
  errorText_ = getErrorMessage("kytmp", noSubfieldRule, {HString(ruleNumber_)});
  return 0;
}

int DXSubfieldCheck::determineFieldId(const HString& name) {
  int number = 0;
  for (std::size_t i = 2; i < name.length(); ++i) {
    const char c = name.std()[i];
    if (c < '0' || c > '9') break;
    // Stops before the multiplication can overflow: from at most 100000000 the next step reaches
    // at most 1000000009, which fits a 32-bit int.
    if (number > 100000000) break;
    number = number * 10 + (c - '0');
  }
  return number;
}

int DXSubfieldCheck::read(KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
                          HString& value) const {
  value = HString();
  // The processing object is looked up among the live ones at each read; if it is not found, the
  // result is 0 and the value stays empty.
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing_);
  if (!access) return 0;
  int reasonCode = 0;
  return access->readMessageData(reasonCode, partName_, reference, report, value);
}

// The array must hold at least count elements. The first failed read ends the loop, and the
// working reference stays on subfield "1" of the last area tried.
int DXSubfieldCheck::readLines(HString* lines, int count) {
  KytAPIMessageManipulationReport report;
  working_.setSubfield("1");
  for (int area = 1; area <= count; ++area) {
    working_.setDataArea(area);
    if (!read(working_, report, lines[area - 1])) return 0;
  }
  return 1;
}

long DXSubfieldCheck::messageType() {
  KytAPIMessageManipulationReport report;
  HString type;
  const HString name = working_.name();
  working_.setName("message");
  read(working_, report, type);
  // Later reads through the working reference need the field name back in place of "message".
  working_.setName(name);
  return type.asLong();
}

HString DXSubfieldCheck::letterOption() {
  KytAPIMessageManipulationReport report;
  HString letter;
  working_.setOption(1);
  read(working_, report, letter);
  // Returns to option 0, the state set by the constructor, so that later reads do not ask for the
  // letter again.
  working_.setOption(0);
  return letter;
}

int DXSubfieldCheck::fail(const char* library, int number, std::initializer_list<HString> inserts) {
  errorText_ = getErrorMessage(library, number, std::vector<HString>(inserts));
  return 0;
}

int DXSubfieldCheck::checkBlankLine() {
  if (!controlData_.isEmpty()) {
    const long limit = firstLine(controlData_).asLong();
    // A negative limit switches the length test off. With limit 3, four blanks fail although they
    // are all white.
    if (limit >= 0 && long(value_.length()) > limit) return 0;
  }
  return isWhite(value_) ? 1 : 0;
}

int DXSubfieldCheck::checkAllBlanks() {
  HString rest = value_;
  if (!controlData_.isEmpty()) {
    long from = firstLine(controlData_).asLong();
    // The start position counts from 1, and 0 is taken as 1. A negative start or one beyond the
    // end leaves nothing to test, so the check holds; with "5", "ABCD  " holds because only its
    // two blanks are tested.
    if (from == 0) from = 1;
    if (from < 0 || std::size_t(from) > value_.length())
      rest = HString();
    else
      rest = value_.subString(std::size_t(from));
  }
  return isWhite(rest) ? 1 : 0;
}

int DXSubfieldCheck::checkSW41D() {
  const HString::Position end = value_.indexOf("\r\n");
  if (end == 0) return 0;
  // Skips the two characters of the line end. In "A\r\n:5" end is 2 and next is 4, the colon, so
  // the check gives 0; if nothing follows the line end, a blank stands in and it gives 1.
  const std::size_t next = end + 2;
  const char c = next <= value_.length() ? value_.charAt(next) : ' ';
  return c == ':' || c == '-' ? 0 : 1;
}

// The variable is read at every call, so a changed setting counts at once.
int DXSubfieldCheck::checkEnvironment() {
  std::vector<HString> lines = controlDataLines(controlData_);
  if (lines.size() != 2) return 0;
  const char* set = std::getenv(lines[0].upperCased().c_str());
  // An unset variable compares like an empty one, and upper-casing both sides makes the comparison
  // ignore case.
  const HString value = set ? HString(set).upperCased() : HString();
  return value == lines[1].upperCased() ? 1 : 0;
}
