#include "SubfieldCheck.h"

#include "ControlDataLines.h"

#include <kytprim/Literals.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int noSubfieldRule = 2156;

// The control data up to its first line end.
HString firstLine(const HString& controlData) {
  const HString::Position end = controlData.indexOf("\r\n");
  return end == 0 ? controlData : controlData.subString(1, end - 1);
}

bool isWhite(const HString& text) { return HString(text).strip().isEmpty(); }

} // namespace

DXSubfieldCheck::DXSubfieldCheck(int ruleNumber, const HString& controlData, HString value,
                                 HString& errorText)
    : ruleNumber_(ruleNumber),
      controlData_(controlData),
      value_(std::move(value)),
      errorText_(errorText) {}

// Only the rules over the value and the control data are built in; the rules that read the
// qualifier tables or further data of the part answer as numbers without a rule.
int DXSubfieldCheck::control() {
  switch (ruleNumber_) {
    case 15:
      return checkBlankLine();
    case 20:
      return checkAllBlanks();
    case 21:
      return checkSW41D();
    case 99:
      return checkEnvironment();
    default:
      errorText_ = getErrorMessage("kytmp", noSubfieldRule, {HString(ruleNumber_)});
      return 0;
  }
}

int DXSubfieldCheck::checkBlankLine() {
  if (!controlData_.isEmpty()) {
    const long limit = firstLine(controlData_).asLong();
    if (limit >= 0 && long(value_.length()) > limit) return 0;
  }
  return isWhite(value_) ? 1 : 0;
}

int DXSubfieldCheck::checkAllBlanks() {
  HString rest = value_;
  if (!controlData_.isEmpty()) {
    long from = firstLine(controlData_).asLong();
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
  const std::size_t next = end + 2;
  const char c = next <= value_.length() ? value_.charAt(next) : ' ';
  return c == ':' || c == '-' ? 0 : 1;
}

// The variable is read at every call, so a changed setting counts at once.
int DXSubfieldCheck::checkEnvironment() {
  std::vector<HString> lines = controlDataLines(controlData_);
  if (lines.size() != 2) return 0;
  const char* set = std::getenv(lines[0].upperCased().c_str());
  const HString value = set ? HString(set).upperCased() : HString();
  return value == lines[1].upperCased() ? 1 : 0;
}
